#include "banking/u_tipocodbar.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "banking/u_config_boleto.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_entry_grid2.h"

namespace {
const QString kCampos = QStringLiteral(
    "SELECT SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO,\n"
    "       TIPO, DESCRICAO_TIPO\n"
    "  FROM korva_fin.V_Config_Boleto\n"
    " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR\n"
    " ORDER BY TIPO, ORDEM");
const QString kInsereCampo = QStringLiteral(
    "INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, DESCRICAO,\n"
    "  NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
    "VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO,\n"
    "  :TAMANHO, :TIPO)");
const QString kAlteraCampo = QStringLiteral(
    "UPDATE KORVA_FIN.CONFIG_BOLETO SET ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO,\n"
    "  POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO\n"
    " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
const QString kExcluiCampo = QStringLiteral(
    "DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
const QString kChaveCampo = QStringLiteral("SEQUENCIAL_CONFIG_BOLETO");
} // namespace

TF_TipoCodBar::TF_TipoCodBar(TComponent *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_TipoCodBar"));
    SetCaption(QStringLiteral("Tipo de CodBar"));
    SetBounds(0, 0, 560, 400);
    DS_TipoCodBar = Fonte(this, "DS_TipoCodBar", nullptr);
    Rotulo(this, this, QStringLiteral("Código"), 12, 44);
    E_Codigo = Campo<TDBEdit>(this, this, "E_Codigo", DS_TipoCodBar, "ID_TIPO_CODBAR", 90, 40, 80);
    HabilitaCampoEdicao(E_Codigo, false);
    Rotulo(this, this, QStringLiteral("Descrição"), 12, 72);
    E_Descricao = Campo<TDBEdit>(this, this, "E_Descricao", DS_TipoCodBar, "DESCRICAO", 90, 68, 330);
    CB_Padrao = CaixaUmZero(this, this, "CB_Padrao", QStringLiteral("Padrão"), DS_TipoCodBar, "CODIGO_BARRA_PADRAO",
                            440, 70, 90);

    Q_Config_Boleto =
        ConsultaGravavel(this, "Q_Config_Boleto", kCampos, U_Config_Boleto, kInsereCampo, kAlteraCampo, kExcluiCampo);
    DS_Config_Boleto = Fonte(this, "DS_Config_Boleto", Q_Config_Boleto);
    DBGrid1 = CriaControle<TDBGrid>(this, this, "DBGrid1", 12, 100, 440, 280);
    DBGrid1->SetDataSource(DS_Config_Boleto);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"));
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Campo"));
    DBGrid1->AddColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"));
    DBGrid1->AddColumn(QStringLiteral("POSICAO"), QStringLiteral("Posição"));
    DBGrid1->AddColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"));
    // The kind is the database's text; the list is already split by it.
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"))->SetVisible(false);
    bt_Adiciona = CriaControle<TSpeedButton>(this, this, "bt_Adiciona", 462, 100, 85, 25);
    bt_Adiciona->SetCaption(QStringLiteral("Adiciona"));
    bt_Modifica = CriaControle<TSpeedButton>(this, this, "bt_Modifica", 462, 130, 85, 25);
    bt_Modifica->SetCaption(QStringLiteral("Modifica"));
    bt_Excluir = CriaControle<TSpeedButton>(this, this, "bt_Excluir", 462, 160, 85, 25);
    bt_Excluir->SetCaption(QStringLiteral("Exclui"));
    for (TSpeedButton *b : {bt_Adiciona, bt_Modifica, bt_Excluir})
        b->OnClick = [this](TObject *s) { ChamaCadastroConfigBoleto(s); };
    DBGrid1->OnDblClick = [this](TObject *) { bt_Modifica->Click(); };
    Q_Config_Boleto->OnNewRecord = [this](TDataSet *d) { Q_Config_BoletoNewRecord(d); };
    FirstTabField = E_Descricao;

    F_Config_Boleto = CreateForm<TF_Config_Boleto>(this);
    F_Config_Boleto->Liga(Q_Config_Boleto);
    OnDestroy = [this](TObject *s) { FormDestroy(s); };
}

void TF_TipoCodBar::Liga(TQuery *Q_TipoCodBar)
{
    DS_TipoCodBar->SetDataSet(Q_TipoCodBar);
}

void TF_TipoCodBar::FormDestroy(TObject *)
{
    F_Config_Boleto->Free();
    F_Config_Boleto = nullptr;
}

void TF_TipoCodBar::AbreCampos()
{
    Q_Config_Boleto->Close();
    Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value());
    Q_Config_Boleto->Open();
}

void TF_TipoCodBar::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    AbreCampos();
    if (!Q_Config_Boleto->IsEmpty())
        Q_Config_Boleto->First();
}

void TF_TipoCodBar::Q_Config_BoletoNewRecord(TDataSet *DataSet)
{
    const QVariant tipo = MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    DataSet->FieldByName(kChaveCampo)->SetValue(ProximoValorSequencia(QStringLiteral("KORVA_FIN.SQ_CONFIG_BOLETO")));
    DataSet->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(tipo);
    DataSet->FieldByName(QStringLiteral("TIPO"))->SetAsInteger(0);
    // Numbered after every field of the type, whatever kind each was given.
    const QVariant ordem = ValorConsulta(
        QStringLiteral("SELECT NVL(MAX(ORDEM), 0) + 1 FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :TIPO"),
        {{QStringLiteral("TIPO"), tipo}});
    DataSet->FieldByName(QStringLiteral("ORDEM"))->SetAsInteger(ordem.toLongLong());
}

void TF_TipoCodBar::ChamaCadastroConfigBoleto(TObject *Sender)
{
    if (Sender == bt_Excluir) {
        if (Q_Config_Boleto->IsEmpty())
            return;
        F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        VoltaEdicao(MainTable);
        return;
    }
    if (Sender == bt_Modifica && Q_Config_Boleto->IsEmpty())
        return;
    // A type shown for reading is not saved: its fields are opened as the rights allow.
    if (EmEdicao(MainTable) && !SomenteLeitura()) {
        Grava();
        Altera();
    }
    const QVariant atual = Q_Config_Boleto->IsEmpty() ? QVariant() : Q_Config_Boleto->FieldByName(kChaveCampo)->Value();
    if (Sender == bt_Adiciona)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    AbreCampos();
    if (!atual.isNull())
        Q_Config_Boleto->Locate(kChaveCampo, atual);
}
