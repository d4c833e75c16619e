#include "banking/u_copia_config_boleto.h"

#include "banking/controles_banco.h"
#include "core/u_datamodule_library.h"
#include "core/u_funcoes_bd.h"
#include "forms/c_pesquisa_global.h"

namespace {
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
}

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(TComponent *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Copia_Config_Boleto"));
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    SetBounds(0, 0, 480, 170);
    NovoRotulo(this, this, QStringLiteral("Banco Origem"), 12, 44);
    L_BancoOrigem = NovoControle<TLabel>(this, this, "L_BancoOrigem", 120, 44, 340, 16);
    NovoRotulo(this, this, QStringLiteral("Tipo CodBar"), 12, 70);
    L_TipoCodBar = NovoControle<TLabel>(this, this, "L_TipoCodBar", 120, 70, 340, 16);
    NovoRotulo(this, this, QStringLiteral("Banco Destino"), 12, 100);
    E_BancoDestino = NovoControle<TEdit>(this, this, "E_BancoDestino", 120, 96, 60, 21);
    b_banco = NovoControle<TSpeedButton>(this, this, "b_banco", 184, 96, 23, 21);
    b_banco->SetCaption(QStringLiteral("..."));
    L_NomeBancoDestino = NovoControle<TLabel>(this, this, "L_NomeBancoDestino", 212, 100, 250, 16);

    E_BancoDestino->OnKeyPress = [](TObject *, char16_t &Key) {
        if (Key != 8 && (Key < u'0' || Key > u'9'))
            Key = 0;
    };
    E_BancoDestino->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            b_banco->Click();
        }
    };
    E_BancoDestino->OnExit = [this](TObject *s) { E_BancoDestinoExit(s); };
    b_banco->OnClick = [this](TObject *s) { b_bancoClick(s); };
}

int TF_Copia_Config_Boleto::BancoDestino() const
{
    return E_BancoDestino->Text().trimmed().toInt();
}

void TF_Copia_Config_Boleto::E_BancoDestinoExit(TObject *)
{
    const int codigo = BancoDestino();
    L_NomeBancoDestino->SetCaption(codigo == 0
                                       ? QString()
                                       : VarToStr(BuscaValor(QStringLiteral("KORVA_FIN.Banco"), QStringLiteral("NOME"),
                                                             QStringLiteral("codigo_banco"), QString(), codigo)));
}

void TF_Copia_Config_Boleto::b_bancoClick(TObject *)
{
    F_PesquisaGlobal->Query->SQL->Clear();
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral("SELECT Nome \"Nome\", codigo_banco \"Código\""));
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral("  FROM KORVA_FIN.Banco"));
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral(" WHERE Nome like :WordSearch"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    E_BancoDestino->SetText(QString::number(codigo.toLongLong()));
    E_BancoDestinoExit(E_BancoDestino);
}

void TF_Copia_Config_Boleto::B_OKClick(TObject *Sender)
{
    const int destino = BancoDestino();
    if (ValorConsulta(QStringLiteral("SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"),
                      {{QStringLiteral("CODIGO_BANCO"), destino}})
            .isNull()) {
        MessageBox(QStringLiteral("Banco Destino informado (") + E_BancoDestino->Text() +
                       QStringLiteral(") não encontrado !\nInforme um Banco válido!"),
                   kAdvertencia, MB_OK | MB_ICONWARNING);
        SetActiveControl(E_BancoDestino);
        Abort();
    }
    TDatabase *db = DataModule_Library->Database1;
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        Copia(destino);
        db->Commit();
    } catch (const Exception &e) {
        try {
            if (db->InTransaction())
                db->Rollback();
        } catch (...) {}
        MessageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\n\n") + e.Message, kAdvertencia,
                   MB_OK | MB_ICONWARNING);
    }
    TFilter::B_OKClick(Sender);
}

void TF_Copia_Config_Boleto::Copia(int Destino)
{
    TQuery tipo;
    tipo.SetDatabaseName(QStringLiteral("Data_Base"));
    tipo.SQL->SetText(QStringLiteral("SELECT DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ID"));
    tipo.ParamByName(QStringLiteral("ID"))->SetAsInteger(idTipoCodBarOrigem);
    tipo.Open();
    if (tipo.IsEmpty())
        return;
    const double novo = ProximoValorSequencia(QStringLiteral("korva_fin.sq_tipo_codbar"));
    TQuery grava;
    grava.SetDatabaseName(QStringLiteral("Data_Base"));
    grava.SQL->SetText(QStringLiteral("INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) "
                                      "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO)"));
    grava.ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(novo);
    grava.ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsInteger(Destino);
    grava.ParamByName(QStringLiteral("DESCRICAO"))->SetValue(tipo.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    grava.ExecSQL();

    TQuery campos;
    campos.SetDatabaseName(QStringLiteral("Data_Base"));
    campos.SQL->SetText(QStringLiteral("SELECT ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO "
                                       "FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID "
                                       "ORDER BY TIPO, ORDEM, SEQUENCIAL_CONFIG_BOLETO"));
    campos.ParamByName(QStringLiteral("ID"))->SetAsInteger(idTipoCodBarOrigem);
    campos.Open();
    grava.SQL->SetText(QStringLiteral(
        "INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, "
        "DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (korva_fin.sq_config_boleto.NEXTVAL, :ID_TIPO_CODBAR, "
        ":CODIGO_BANCO, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)"));
    grava.ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsFloat(novo);
    grava.ParamByName(QStringLiteral("CODIGO_BANCO"))->SetAsInteger(Destino);
    for (campos.First(); !campos.Eof(); campos.Next()) {
        for (const char *c : {"ORDEM", "DESCRICAO", "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO"})
            grava.ParamByName(QString::fromLatin1(c))->SetValue(campos.FieldByName(QString::fromLatin1(c))->Value());
        grava.ExecSQL();
    }
}
