/*
 * Edits one row of a bar-code type's field list and keeps its NOME_CAMPO a real column of
 * TITULO_PAGAR_MODALIDADE. Liga must supply the list's query before the controls show data, as the
 * data source starts without one. The name can be typed or picked from a search; E_CampoExit warns
 * about a bad one and Grava refuses it, both through CampoDaModalidade. The search and the check
 * read the same dictionary view, so a picked name passes the check.
 */
#include "banking/u_config_boleto.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"

namespace {
const QString kCampoInvalido = QStringLiteral("Nome de Campo Inválido!");
}

// BuscaValor looks the name up and a null result means no such column. ALL_TAB_COLUMNS shows what
// the connected user may access, so without rights on the table even a real column is reported as
// missing. An empty name is refused without a query.
bool CampoDaModalidade(const QString &Nome)
{
    if (Nome.isEmpty())
        return false;
    return !BuscaValor(QStringLiteral("ALL_TAB_COLUMNS"), QStringLiteral("COLUMN_NAME"), QStringLiteral("COLUMN_NAME"),
                       QStringLiteral("OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'"), Nome)
                .isNull();
}

TF_Config_Boleto::TF_Config_Boleto(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Config_Boleto"));
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    SetBounds(0, 0, 430, 250);
    DS_Config_Boleto = Fonte(this, "DS_Config_Boleto", nullptr);
    Rotulo(this, this, QStringLiteral("Ordem"), 12, 44);
    E_Ordem = Campo<TDBEdit>(this, this, "E_Ordem", DS_Config_Boleto, "ORDEM", 100, 40, 60);
    Rotulo(this, this, QStringLiteral("Campo"), 12, 72);
    E_Campo = Campo<TDBEdit>(this, this, "E_Campo", DS_Config_Boleto, "NOME_CAMPO", 100, 68, 220);
    B_Campo = CriaControle<TSpeedButton>(this, this, "B_Campo", 324, 68, 23, 21);
    B_Campo->SetCaption(QStringLiteral("..."));
    Rotulo(this, this, QStringLiteral("Descrição"), 12, 100);
    E_Descricao = Campo<TDBEdit>(this, this, "E_Descricao", DS_Config_Boleto, "DESCRICAO", 100, 96, 300);
    Rotulo(this, this, QStringLiteral("Posição"), 12, 128);
    E_Posicao = Campo<TDBEdit>(this, this, "E_Posicao", DS_Config_Boleto, "POSICAO", 100, 124, 60);
    Rotulo(this, this, QStringLiteral("Tamanho"), 180, 128);
    E_Tamanho = Campo<TDBEdit>(this, this, "E_Tamanho", DS_Config_Boleto, "TAMANHO", 250, 124, 60);
    RG_Tipo = Campo<TDBRadioGroup>(this, this, "RG_Tipo", DS_Config_Boleto, "TIPO", 12, 156, 300, 50);
    RG_Tipo->SetCaption(QStringLiteral(" Tipo "));
    RG_Tipo->SetItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    // Values run parallel to the items: "Código Barra" stores "0" in TIPO and "Linha Digitável"
    // stores "1". Reordering one list alone would change the meaning of stored rows.
    RG_Tipo->Values = {QStringLiteral("0"), QStringLiteral("1")};
    FirstTabField = E_Campo;

    E_Campo->OnExit = [this](TObject *s) { E_CampoExit(s); };
    E_Campo->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            B_Campo->Click();
        }
    };
    B_Campo->OnClick = [this](TObject *s) { B_CampoClick(s); };
}

void TF_Config_Boleto::Liga(TQuery *Q_Config_Boleto)
{
    DS_Config_Boleto->SetDataSet(Q_Config_Boleto);
}

// A wrong name gives a warning and leaves the row as it is; the refusal is left to Grava. On a new
// row a valid name also fills an empty description: VALOR typed with no description gives
// DESCRICAO = VALOR. Rows being edited keep theirs, even when blank.
void TF_Config_Boleto::E_CampoExit(TObject *)
{
    const QString nome = E_Campo->Text();
    if (nome.isEmpty() || !MainTable)
        return;
    if (!CampoDaModalidade(nome)) {
        MessageDlg(kCampoInvalido, mtWarning, mbOK);
        return;
    }
    TField *descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO"));
    if (MainTable->State() == dsInsert && descricao->AsString().isEmpty())
        descricao->SetAsString(nome);
}

void TF_Config_Boleto::Grava()
{
    ExecutaOnExit();
    // The name is taken from the table's field, not from the edit box, so a name set by the search
    // is checked as well. Abort leaves the method, so the base class does not save.
    if (!CampoDaModalidade(TabelaEmEdicao(MainTable)->FieldByName(QStringLiteral("NOME_CAMPO"))->AsString())) {
        MessageDlg(kCampoInvalido, mtWarning, mbOK);
        Abort();
    }
    TF_DetailGrid2::Grava();
}

void TF_Config_Boleto::B_CampoClick(TObject *)
{
    F_PesquisaGlobal->Query->SQL->Clear();
    F_PesquisaGlobal->Query->SQL->Add(
        QStringLiteral("SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS "
                       "WHERE OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' ORDER BY COLUMN_NAME"));
    F_PesquisaGlobal->ResultField = 1;
    // This query has no :WordSearch parameter; it lists the table's columns whole.
    F_PesquisaGlobal->WordSearch = false;
    const QVariant nome = F_PesquisaGlobal->Open();
    if (nome.isNull() || !MainTable)
        return;
    // A field can be written only while the table is in edit or insert state, so a browsing table
    // is put in edit first. An insert under way is left as it is.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->SetAsString(nome.toString());
}
