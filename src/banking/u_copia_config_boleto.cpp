/*
 * Asks for a destination bank and copies one bar-code type, with its field rows, to that bank as a
 * new type. The caller sets idTipoCodBarOrigem before showing the window. The bank code is typed
 * or picked from a search, and both ways end in E_BancoDestinoExit, which shows the name.
 * B_OKClick checks that the bank exists, opens a transaction if none is open, and runs Copia
 * inside it.
 */
#include "banking/u_copia_config_boleto.h"

#include "platform/ui/comctrls.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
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
    Rotulo(this, this, QStringLiteral("Banco Origem"), 12, 44);
    L_BancoOrigem = CriaControle<TLabel>(this, this, "L_BancoOrigem", 120, 44, 340, 16);
    Rotulo(this, this, QStringLiteral("Tipo CodBar"), 12, 70);
    L_TipoCodBar = CriaControle<TLabel>(this, this, "L_TipoCodBar", 120, 70, 340, 16);
    Rotulo(this, this, QStringLiteral("Banco Destino"), 12, 100);
    E_BancoDestino = CriaControle<TEdit>(this, this, "E_BancoDestino", 120, 96, 60, 21);
    b_banco = CriaControle<TSpeedButton>(this, this, "b_banco", 184, 96, 23, 21);
    b_banco->SetCaption(QStringLiteral("..."));
    L_NomeBancoDestino = CriaControle<TLabel>(this, this, "L_NomeBancoDestino", 212, 100, 250, 16);

    // Key 8 is Backspace. Besides it just the digits pass; setting Key to 0 swallows the
    // character, so "7" is typed and "a" is not.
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

// toInt gives 0 for text it cannot convert, so an empty box and a number too large for an int,
// such as 3000000000, both come out as bank 0.
int TF_Copia_Config_Boleto::BancoDestino() const
{
    return E_BancoDestino->Text().trimmed().toInt();
}

// Code 0 stands for no bank: the name is cleared without asking the database.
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
    F_PesquisaGlobal->Query->SQL->Add(QStringLiteral(" WHERE Upper(Nome) like :WordSearch"));
    // The code is the second column of the query, after the name, and it is the value wanted back.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    E_BancoDestino->SetText(QString::number(codigo.toLongLong()));
    // Setting the text from code does not leave the field, so the exit handler is called by hand
    // to show the bank's name.
    E_BancoDestinoExit(E_BancoDestino);
}

void TF_Copia_Config_Boleto::B_OKClick(TObject *Sender)
{
    // The bank is checked before any transaction starts. When it is missing, Abort leaves the
    // method ahead of the base handler, with the focus back on the code to be corrected.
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
    // A transaction that is already open is joined instead of starting a second one on the same
    // connection; the Commit below then ends that one.
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        Copia(destino);
        db->Commit();
    } catch (const Exception &e) {
        // The rollback has its own try, because it can fail too, for instance on a lost
        // connection. Swallowing that second error keeps the first one, held in e, for the
        // message.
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
    // One block: the database undoes the whole copy when any row of it fails.
    TQuery copia;
    copia.SetDatabaseName(QStringLiteral("Data_Base"));
    // NEXTVAL numbers the new type and CURRVAL hands the same number to its fields: if the type
    // becomes 57, the copied rows all carry ID_TIPO_CODBAR 57, with keys from their own sequence.
    // CURRVAL belongs to the session, so copies made elsewhere do not disturb it. If the source
    // type is gone, the first insert adds nothing and draws no number; the EXISTS test then keeps
    // its leftover fields from being attached to an older CURRVAL.
    copia.SQL->SetText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)\n"
        "  SELECT korva_fin.sq_tipo_codbar.NEXTVAL, :DESTINO, DESCRICAO\n"
        "    FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ORIGEM;\n"
        "  INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM,\n"
        "    DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
        "  SELECT korva_fin.sq_config_boleto.NEXTVAL, korva_fin.sq_tipo_codbar.CURRVAL, :DESTINO, C.ORDEM,\n"
        "         C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO\n"
        "    FROM KORVA_FIN.CONFIG_BOLETO C\n"
        "   WHERE C.ID_TIPO_CODBAR = :ORIGEM\n"
        "     AND EXISTS (SELECT 1 FROM KORVA_FIN.TIPO_CODBAR T WHERE T.ID_TIPO_CODBAR = :ORIGEM);\n"
        "END;"));
    copia.ParamByName(QStringLiteral("DESTINO"))->SetAsInteger(Destino);
    copia.ParamByName(QStringLiteral("ORIGEM"))->SetAsInteger(idTipoCodBarOrigem);
    copia.ExecSQL();
}
