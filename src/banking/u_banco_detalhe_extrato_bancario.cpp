/*
 * Builds the edit window for one bank statement history: its description, a credit and a debit
 * history code, an update flag and the search mode. Liga attaches the caller's query to the
 * window's data source, while the handlers read and write through MainTable. Both code edits share
 * one exit handler and both buttons share one search handler; each tells credit from debit by the
 * Sender. A code picked in the search goes through the same check as a typed one, and Grava
 * refuses an empty description before the inherited save.
 */
#include "banking/u_banco_detalhe_extrato_bancario.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"

namespace {
// What differs between the credit and debit sides, so that one handler serves both. Descricao
// names the dataset field that receives the text found, Tipo is the movement type the history must
// have, and Mensagem is shown when it has another.
struct TLadoHistorico {
    const char *Campo;
    const char *Descricao;
    const char *Tipo;
    const char *Mensagem;
};
const TLadoHistorico kCredito{"CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE", "C",
                              "Histórico Bancário não é do tipo 'Crédito'."};
const TLadoHistorico kDebito{"CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB", "D",
                             "Histórico Bancário não é do tipo 'Débito'."};
} // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    SetCaption(QStringLiteral("Banco Extrato Bancário"));
    SetBounds(0, 0, 520, 260);
    // Created without a dataset; the bound edits have nothing to show until Liga supplies the
    // query.
    DS_Extrato = Fonte(this, "DS_Extrato", nullptr);
    Rotulo(this, this, QStringLiteral("Descrição"), 12, 44);
    E_Descricao = Campo<TDBEdit>(this, this, "E_Descricao", DS_Extrato, "HISTORICO_CORRESPONDENTE", 180, 40, 320);
    Rotulo(this, this, QStringLiteral("Histórico Bancário Crédito"), 12, 72);
    E_HistoricoCredito =
        Campo<TDBEdit>(this, this, "E_HistoricoCredito", DS_Extrato, "CODIGO_HISTORICO_BANCARIO", 180, 68, 60);
    B_HistoricoCredito = CriaControle<TSpeedButton>(this, this, "B_HistoricoCredito", 244, 68, 23, 21);
    E_DescHistCredito = Campo<TDBEdit>(this, this, "E_DescHistCredito", DS_Extrato, "DESC_HIST_CRE", 270, 68, 230);
    Rotulo(this, this, QStringLiteral("Histórico Bancário Débito"), 12, 100);
    E_HistoricoDebito =
        Campo<TDBEdit>(this, this, "E_HistoricoDebito", DS_Extrato, "CODIGO_HISTORICO_BANCARIO_DEB", 180, 96, 60);
    B_HistoricoDebito = CriaControle<TSpeedButton>(this, this, "B_HistoricoDebito", 244, 96, 23, 21);
    E_DescHistDebito = Campo<TDBEdit>(this, this, "E_DescHistDebito", DS_Extrato, "DESC_HIST_DEB", 270, 96, 230);
    // The two descriptions are filled from the code lookup, so they are not open to typing.
    for (TDBEdit *e : {E_DescHistCredito, E_DescHistDebito})
        HabilitaCampoEdicao(e, false);
    CB_AtualizaExtrato = CaixaUmZero(this, this, "CB_AtualizaExtrato", QStringLiteral("Atualiza Extrato"), DS_Extrato,
                                     "ATUALIZA_EXTRATO", 12, 130, 150);
    RG_FormaBusca =
        Campo<TDBRadioGroup>(this, this, "RG_FormaBusca", DS_Extrato, "FORMA_BUSCA_HIST_BANCARIO", 180, 124, 320, 60);
    RG_FormaBusca->SetCaption(QStringLiteral("Forma Busca"));
    RG_FormaBusca->SetItems({QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por")});
    // Values pair with the items by position: "Texto Exato" stores 0 and "Texto Iniciado Por"
    // stores 1.
    RG_FormaBusca->Values = {QStringLiteral("0"), QStringLiteral("1")};
    FirstTabField = E_Descricao;

    for (TDBEdit *e : {E_HistoricoCredito, E_HistoricoDebito}) {
        TSpeedButton *b = e == E_HistoricoCredito ? B_HistoricoCredito : B_HistoricoDebito;
        b->SetCaption(QStringLiteral("..."));
        b->OnClick = [this](TObject *s) { B_HistoricoClick(s); };
        e->OnExit = [this](TObject *s) { E_HistoricoExit(s); };
        // The button is captured by value because b ends with each pass of the loop, while the
        // handler runs much later. Zeroing Key marks F3 as handled.
        e->OnKeyDown = [b](TObject *, WORD &Key, TShiftState) {
            if (Key == VK_F3) {
                Key = 0;
                b->Click();
            }
        };
    }
}

void TF_Banco_Detalhe_Extrato_Bancario::Liga(TQuery *Q_Extrato)
{
    DS_Extrato->SetDataSet(Q_Extrato);
}

// Checks the code just left and copies its description into the record. An empty code is accepted;
// an unknown one, or one of the wrong type, shows a message, returns the focus to the edit and
// aborts.
void TF_Banco_Detalhe_Extrato_Bancario::E_HistoricoExit(TObject *Sender)
{
    const bool credito = Sender == E_HistoricoCredito;
    const TLadoHistorico &lado = credito ? kCredito : kDebito;
    TDBEdit *edit = credito ? E_HistoricoCredito : E_HistoricoDebito;
    if (!MainTable)
        return;
    TField *descricao = MainTable->FieldByName(QString::fromLatin1(lado.Descricao));
    const QString codigo = edit->Text().trimmed();
    if (codigo.isEmpty()) {
        // A field can be written only while the record is being edited or inserted, so in browse
        // state an empty code leaves the record untouched.
        if (MainTable->State() != dsBrowse)
            descricao->Clear();
        return;
    }
    // Abort raises a silent exception, so nothing after a call to recusa runs and a refused code
    // never reaches the description.
    const auto recusa = [&](const QString &Mensagem) {
        MessageDlg(Mensagem, mtInformation, mbOK);
        SetActiveControl(edit);
        Abort();
    };
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The LEFT JOIN keeps a history that has no movement type: it still returns a row, with a null
    // TIPO, and is refused for its type rather than reported as nonexistent.
    q.SQL->SetText(QStringLiteral("SELECT H.DESCRICAO, E.TIPO FROM korva_fin.historico_bancario H\n"
                                  "  LEFT JOIN korva_fin.especie_movimento E\n"
                                  "    ON E.codigo_especie_movimento = H.codigo_especie_movimento\n"
                                  " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        recusa(QStringLiteral("Histórico Bancário Inexistente."));
    // For example, a code typed on the credit side whose TIPO is "D" is refused with the credit
    // message. That message has accented letters, hence the UTF-8 conversion.
    if (q.FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String(lado.Tipo))
        recusa(QString::fromUtf8(lado.Mensagem));
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    descricao->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

// Searches histories of the clicked button's type only, then stores the chosen code and runs the
// exit check by hand to fill the description.
void TF_Banco_Detalhe_Extrato_Bancario::B_HistoricoClick(TObject *Sender)
{
    const bool credito = Sender == B_HistoricoCredito;
    TDBEdit *edit = credito ? E_HistoricoCredito : E_HistoricoDebito;
    F_PesquisaGlobal->Query->SQL->Clear();
    F_PesquisaGlobal->Query->SQL->Add(
        QStringLiteral("SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""));
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral("  FROM korva_fin.historico_bancario H"));
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral("  JOIN korva_fin.especie_movimento E"));
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral("    ON E.codigo_especie_movimento = H.codigo_especie_movimento"));
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral(" WHERE E.tipo = '") + QLatin1String(credito ? "C" : "D") +
                                      QStringLiteral("' AND UPPER(H.DESCRICAO) LIKE :WordSearch"));
    // The result is the second selected column, the code; changing the column order in the SELECT
    // means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    // A null result means nothing was chosen, and the record stays as it was.
    if (codigo.isNull() || !MainTable)
        return;
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(edit->DataField())->SetValue(codigo);
    // The check reads the edit's text, not the field, so it must come after the field has been
    // set.
    E_HistoricoExit(edit);
}

void TF_Banco_Detalhe_Extrato_Bancario::Grava()
{
    ExecutaOnExit();
    // The description is the only field tested here; Abort leaves before the inherited Grava, so a
    // record without one is not saved.
    if (TabelaEmEdicao(MainTable)->FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE"))->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Campo descrição precisa ser preenchido."), mtInformation, mbOK);
        Abort();
    }
    TF_DetailGrid2::Grava();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(TObject *Sender)
{
    TF_DetailGrid2::B_NovoClick(Sender);
    // The inherited handler runs first, then typing starts at the description. The test avoids
    // focusing a control that is hidden or disabled, which would raise an error.
    if (E_Descricao->CanFocus())
        SetActiveControl(E_Descricao);
}
