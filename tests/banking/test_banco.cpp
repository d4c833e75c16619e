// Bank records through the list and its detail window: a new bank with its defaults and
// each tab's children, changes and deletions written at once or with the bank, the
// first remittance number never below 1, the certified-boleto lock, the code's look-up,
// the ISPB field, the cheque positions and the statement-history dialog.
#include "bancos_fixture.h"

#include "banking/u_banco_detalhe_extrato_bancario.h"
#include "core/u_erro.h"
#include "banking/u_detalhe_banco_cheque.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global5.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <string_view>

namespace {

class Bancos : public BancosFixture {};

TEST_F(Bancos, ANewBankStartsWithItsDefaultsAndIsSavedBeforeEachChild)
{
    dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
        EXPECT_EQ(L->Q_Banco->State(), dsInsert);
        EXPECT_EQ(CampoBanco("LEIAUTE_PAGFOR")->AsString(), QStringLiteral("CNAB 240"));
        EXPECT_EQ(CampoBanco("NUMERO_INICIAL_REMESSA_PAGFOR")->AsInteger(), 1);
        EXPECT_EQ(CampoBanco("ANO_QUANTIDADE_CASAS")->AsInteger(), 4);
        EXPECT_EQ(CampoBanco("DESCRICAO_VENCIMENTO")->AsString(), QStringLiteral("BOM PARA "));
        EXPECT_EQ(CampoBanco("TIPO_NUMERACAO_BOLETO")->AsString(), QStringLiteral("B"));
        EXPECT_EQ(CampoBanco("NUMERO_DOCUMENTO_BOLETO")->AsString(), QStringLiteral("T"));
        EXPECT_EQ(CampoBanco("BANCO_CORRESPONDENTE")->AsInteger(), 0);
        for (const char *c : {"LINHA_VALOR", "COLUNA_VALOR", "LINHA_EXTENSO1", "COLUNA_EXTENSO2", "LINHA_NOMINAL",
                              "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO_CHEQUE3", "LINHA_VENCIMENTO", "LARGURA"})
            EXPECT_FALSE(CampoBanco(c)->IsNull()) << c;
        EXPECT_EQ(CampoBanco("COLUNA_NOMINAL_CHEQUE2")->AsInteger(), 0);
        EXPECT_FALSE(D->E_Codigo->ReadOnly());
        EXPECT_FALSE(D->E_Nome->ReadOnly());
        EXPECT_TRUE(D->CB_BancoCorrespondente->Enabled());

        D->SetActiveControl(D->E_Codigo);
        D->E_Codigo->SetText(QStringLiteral("748"));
        D->SetActiveControl(D->E_Nome);
        D->E_Nome->SetText(QStringLiteral("Banco Cooperativo Sicredi"));

        // A history: the bank is written first, then the history at once.
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
            EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 748")), 1);
            EXPECT_EQ(L->Q_Banco->State(), dsEdit);
            TQuery *h = D->Q_Extrato;
            EXPECT_EQ(h->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsInteger(), 748);
            EXPECT_EQ(h->FieldByName(QStringLiteral("ATUALIZA_EXTRATO"))->AsInteger(), 1);
            EXPECT_EQ(h->FieldByName(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"))->AsInteger(), 0);
            EXPECT_GE(h->FieldByName(QStringLiteral("ID_HISTOR_CONCILIACAO_EXTRATO"))->AsInteger(), 1000);
            D->F_Extrato->E_Descricao->SetText(QStringLiteral("TED RECEBIDA"));
            D->F_Extrato->SetActiveControl(D->F_Extrato->E_HistoricoCredito);
            D->F_Extrato->E_HistoricoCredito->SetText(QStringLiteral("11"));
            D->F_Extrato->SetActiveControl(D->F_Extrato->E_Descricao);
            EXPECT_EQ(h->FieldByName(QStringLiteral("DESC_HIST_CRE"))->AsString(),
                      QStringLiteral("Transferência recebida"));
            D->F_Extrato->B_Grava->Click();
        });
        D->bt_AdicionaExtrato->Click();

        // A product chosen among those the bank has not yet.
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5"), [&](TForm *) {
            ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate(QStringLiteral("Código"), 2));
            F_PesquisaGlobal5->B_OK->Click();
        });
        D->bt_AdicionaProduto->Click();
        EXPECT_EQ(D->Q_Produto->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Fundo DI"));

        // A bar-code type with one field.
        dialogs.OnModal(QStringLiteral("F_TipoCodBar"), [&](TForm *) {
            D->F_TipoCodBar->E_Descricao->SetText(QStringLiteral("Boleto FEBRABAN"));
            D->F_TipoCodBar->CB_Padrao->SetChecked(true);
            dialogs.OnModal(QStringLiteral("F_Config_Boleto"), [&](TForm *f) {
                auto *c = static_cast<TF_Config_Boleto *>(f);
                c->SetActiveControl(c->E_Campo);
                c->E_Campo->SetText(QStringLiteral("FATOR_VENCIMENTO"));
                c->SetActiveControl(c->E_Posicao);
                EXPECT_EQ(c->E_Descricao->Text(), QStringLiteral("FATOR_VENCIMENTO"));
                c->E_Posicao->SetText(QStringLiteral("6"));
                c->E_Tamanho->SetText(QStringLiteral("4"));
                c->B_Grava->Click();
            });
            D->F_TipoCodBar->bt_Adiciona->Click();
            D->F_TipoCodBar->B_Grava->Click();
        });
        D->bt_AdicionaTpCodBar->Click();

        D->E_HomePage->SetText(QStringLiteral("www.sicredi.com.br"));
        D->B_Grava->Click();
    });
    L->Novo1->Click();

    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 748 "
                                         "AND NOME = 'Banco Cooperativo Sicredi' AND HOME_PAGE = 'www.sicredi.com.br' "
                                         "AND LEIAUTE_PAGFOR = 'CNAB 240' AND NUMERO_INICIAL_REMESSA_PAGFOR = 1 "
                                         "AND DESCRICAO_VENCIMENTO = 'BOM PARA ' AND COLUNA_VALOR = 0")),
              1);
    EXPECT_EQ(
        ContaDeFora(QStringLiteral(
            "SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 748 "
            "AND HISTORICO_CORRESPONDENTE = 'TED RECEBIDA' AND CODIGO_HISTORICO_BANCARIO = 11 "
            "AND CODIGO_HISTORICO_BANCARIO_DEB IS NULL AND ATUALIZA_EXTRATO = 1 AND FORMA_BUSCA_HIST_BANCARIO = 0")),
        1);
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO "
                                         "WHERE CODIGO_BANCO = 748 AND ID_PRODUTO_FINANCEIRO = 2")),
              1);
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR T JOIN KORVA_FIN.CONFIG_BOLETO C "
                                         "ON C.ID_TIPO_CODBAR = T.ID_TIPO_CODBAR WHERE T.CODIGO_BANCO = 748 "
                                         "AND T.CODIGO_BARRA_PADRAO = 1 AND C.NOME_CAMPO = 'FATOR_VENCIMENTO' "
                                         "AND C.POSICAO = 6 AND C.TAMANHO = 4 AND C.ORDEM = 1 AND C.TIPO = 0")),
              1);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

TEST_F(Bancos, ChildrenOfAnExistingBankAreChangedAndDeletedAndTheBankWithThem)
{
    AlteraBanco(1, [&] {
        EXPECT_EQ(D->Q_Extrato->RecordCount(), 2);
        EXPECT_EQ(D->Q_Produto->RecordCount(), 1);
        EXPECT_EQ(D->Q_TipoCodBar->RecordCount(), 1);
        D->E_HomePage->SetText(QStringLiteral("www.bb.com.br/pj"));

        ASSERT_TRUE(D->Q_Extrato->Locate(QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("DEP DINHEIRO")));
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
            // The bank's change was written before the history window opened.
            EXPECT_EQ(ContaDeFora(
                          QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE HOME_PAGE = 'www.bb.com.br/pj'")),
                      1);
            D->F_Extrato->RG_FormaBusca->SetItemIndex(1);
            D->F_Extrato->B_Grava->Click();
        });
        D->DBGridExtrato->DblClick();

        ASSERT_TRUE(
            D->Q_Extrato->Locate(QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("PAGTO FORNECEDOR")));
        dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
        D->bt_ExcluiExtrato->Click();

        dialogs.Expect(QStringLiteral("Deseja excluir o registro ?"), mrNo);
        D->bt_ExcluiProduto->Click();
        EXPECT_EQ(ContaDeFora(
                      QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 1")),
                  1);
        dialogs.Expect(QStringLiteral("Deseja excluir o registro ?"), mrYes);
        D->bt_ExcluiProduto->Click();
        EXPECT_EQ(ContaDeFora(
                      QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 1")),
                  0);
        EXPECT_EQ(L->Q_Banco->State(), dsEdit);
        D->B_Sair->Click();
    });
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                         "WHERE CODIGO_BANCO = 1 AND FORMA_BUSCA_HIST_BANCARIO = 1")),
              1);
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                         "WHERE HISTORICO_CORRESPONDENTE = 'PAGTO FORNECEDOR'")),
              0);

    ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 341));
    const qint64 bancos = ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO"));
    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    L->B_Exclui->Click();
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341")), 0);
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO")), bancos - 1);
}

// The first remittance number as typed, and as stored.
struct NumeroRemessa {
    const char *Digitado;
    int Gravado;
};
class PrimeiraRemessa : public BancosFixture, public ::testing::WithParamInterface<NumeroRemessa> {};

TEST_P(PrimeiraRemessa, IsNeverStoredBelowOne)
{
    AlteraBanco(422, [&] {
        D->PageControl1->SetActivePage(D->ts_PagamentoEletronico);
        D->SetActiveControl(D->E_NumeroInicialRemessa);
        D->E_NumeroInicialRemessa->SetText(QString::fromLatin1(GetParam().Digitado));
        D->B_Grava->Click();
    });
    EXPECT_EQ(
        DeFora(QStringLiteral("SELECT NUMERO_INICIAL_REMESSA_PAGFOR FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 422"))
            .toInt(),
        GetParam().Gravado);
}

INSTANTIATE_TEST_SUITE_P(, PrimeiraRemessa,
                         ::testing::Values(NumeroRemessa{"0", 1}, NumeroRemessa{"-5", 1}, NumeroRemessa{"", 1},
                                           NumeroRemessa{"7", 7}, NumeroRemessa{"99999", 99999}));

TEST_F(Bancos, ACertifiedBankKeepsItsCodeAndNameEvenThroughACorrespondentAccount)
{
    // Bradesco's account 1 has certified boletos.
    AlteraBanco(237, [&] {
        EXPECT_TRUE(D->E_Codigo->ReadOnly());
        EXPECT_TRUE(D->E_Nome->ReadOnly());
        EXPECT_FALSE(D->E_Codigo->TabStop());
        EXPECT_FALSE(D->CB_BancoCorrespondente->Enabled());
        EXPECT_FALSE(D->E_HomePage->ReadOnly());
        D->B_Sair->Click();
    });
    AlteraBanco(341, [&] {
        EXPECT_FALSE(D->E_Codigo->ReadOnly());
        EXPECT_TRUE(D->CB_BancoCorrespondente->Enabled());
        D->B_Sair->Click();
    });
    // An Itau account is the correspondent of the certified Bradesco account.
    Exec(QStringLiteral("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) "
                        "VALUES (40, 341, '0912', 'Cascavel')"));
    Exec(
        QStringLiteral("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
                       "CODIGO_AGENCIA, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (40, 1, 341, '0912', '45678', 40)"));
    Exec(QStringLiteral("UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = 40 "
                        "WHERE SEQUENCIAL_CONTA_CORRENTE = 1"));
    Db.Session()->Commit();
    AlteraBanco(341, [&] {
        EXPECT_TRUE(D->E_Codigo->ReadOnly());
        EXPECT_TRUE(D->E_Nome->ReadOnly());
        EXPECT_FALSE(D->CB_BancoCorrespondente->Enabled());
        D->B_Sair->Click();
    });
    // A new bank is always free, whatever was shown before.
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(D->E_Codigo->ReadOnly());
        EXPECT_FALSE(D->E_Nome->ReadOnly());
        EXPECT_TRUE(D->CB_BancoCorrespondente->Enabled());
        // The defaults of a new bank count as typed.
        dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        D->B_Sair->Click();
    });
    L->Novo1->Click();
}

TEST_F(Bancos, LeavingTheCodeOfANewBankTakesNameAndHomePageOfThatCodeOrClearsThem)
{
    dialogs.OnModal([&](TForm *) {
        D->SetActiveControl(D->E_Codigo);
        D->E_Codigo->SetText(QStringLiteral("237"));
        D->SetActiveControl(D->E_Nome);
        EXPECT_EQ(CampoBanco("NOME")->AsString(), QStringLiteral("Bradesco"));
        EXPECT_EQ(CampoBanco("HOME_PAGE")->AsString(), QStringLiteral("www.bradesco.com.br"));
        D->SetActiveControl(D->E_Codigo);
        D->E_Codigo->SetText(QStringLiteral("999"));
        D->SetActiveControl(D->E_Nome);
        EXPECT_TRUE(CampoBanco("NOME")->IsNull());
        EXPECT_TRUE(CampoBanco("HOME_PAGE")->IsNull());
        EXPECT_EQ(D->E_Nome->Text(), QString());
        L->Q_Banco->Cancel();
        D->B_Sair->Click();
    });
    L->Novo1->Click();
}

// Leaving the bank code brings the name and home page of the code as it now reads,
// whenever it differs from the code the user found on entering it: a code changed and
// changed back brings the stored bank's again. The changed code is refused first (its
// key is taken), the stored one typed back, the bank saved, then the next bank.
struct CodigoDeVolta {
    const char *Nome;
    int Banco; // the bank opened
    int Outro; // the code typed first: refused on saving
    const char *NomeOutro;
    int Seguinte; // the next bank, changed and saved after
    const char *NomeSeguinte;
};
class CodigoDigitado : public BancosFixture, public ::testing::WithParamInterface<CodigoDeVolta> {};

TEST_P(CodigoDigitado, ChangedAndChangedBackBringsTheStoredBankAgain)
{
    const CodigoDeVolta c = GetParam();
    const auto digita = [&](int Codigo) {
        D->SetActiveControl(D->E_Codigo);
        D->E_Codigo->SetText(QString::number(Codigo));
        D->SetActiveControl(D->E_HomePage);
    };
    const auto guardado = [&](int Banco, const char *Coluna) {
        return DeFora(QStringLiteral("SELECT %1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = %2")
                          .arg(QLatin1String(Coluna))
                          .arg(Banco))
            .toString();
    };
    const QString nome = guardado(c.Banco, "NOME"), pagina = guardado(c.Banco, "HOME_PAGE");
    QString erro;
    AlteraBanco(c.Banco, [&] {
        digita(c.Outro);
        EXPECT_EQ(CampoBanco("NOME")->AsString(), QString::fromUtf8(c.NomeOutro));
        // The key is taken: the error window says so in the user's words.
        dialogs.OnModal(QStringLiteral("F_Erro"), [&](TForm *) {
            erro = F_Erro->Memo1->Text();
            F_Erro->SpeedButton1->Click();
        });
        Guard([&] { D->B_Grava->Click(); }, D->B_Grava);
        EXPECT_EQ(erro, QStringLiteral("Já existe um registro com esta chave."));
        EXPECT_EQ(L->Q_Banco->State(), dsEdit);
        digita(c.Banco);
        EXPECT_EQ(CampoBanco("NOME")->AsString(), nome);
        EXPECT_EQ(D->E_Nome->Text(), nome);
        EXPECT_EQ(CampoBanco("HOME_PAGE")->AsString(), pagina);
        // Left again as it was found: what is typed in the name stays.
        D->SetActiveControl(D->E_Nome);
        D->E_Nome->SetText(nome + QStringLiteral(" S.A."));
        digita(c.Banco);
        EXPECT_EQ(CampoBanco("NOME")->AsString(), nome + QStringLiteral(" S.A."));
        D->B_Grava->Click();
    });
    EXPECT_EQ(guardado(c.Banco, "NOME"), nome + QStringLiteral(" S.A."));
    EXPECT_EQ(guardado(c.Banco, "HOME_PAGE"), pagina);
    EXPECT_EQ(guardado(c.Outro, "NOME"), QString::fromUtf8(c.NomeOutro));

    // The next bank: its own code left alone keeps its own name.
    AlteraBanco(c.Seguinte, [&] {
        digita(c.Seguinte);
        D->SetActiveControl(D->E_Nome);
        D->E_Nome->SetText(QString::fromUtf8(c.NomeSeguinte));
        D->B_Grava->Click();
    });
    EXPECT_EQ(guardado(c.Seguinte, "NOME"), QString::fromUtf8(c.NomeSeguinte));
}

INSTANTIATE_TEST_SUITE_P(
    , CodigoDigitado,
    ::testing::Values(CodigoDeVolta{"BanrisulParaBradesco", 41, 237, "Bradesco", 104, "Caixa Econômica Federal S.A."},
                      CodigoDeVolta{"SafraParaItau", 422, 341, "Itau Unibanco", 756, "Sicoob Brasil"}),
    [](const auto &info) { return std::string(info.param.Nome); });

TEST_F(Bancos, TheIspbFieldTakesDigitsOnlyAndAtMostEight)
{
    AlteraBanco(341, [&] {
        D->PageControl1->SetActivePage(D->ts_PagamentoEletronico);
        D->SetActiveControl(D->E_CodigoISPB);
        D->E_CodigoISPB->SetText(QString());
        for (WORD k : {WORD('A'), WORD('6'), WORD('Z'), WORD('0'), WORD(VK_SPACE)})
            D->PressKey(k);
        EXPECT_EQ(D->E_CodigoISPB->Text(), QStringLiteral("60"));
        for (const char c : std::string_view("70119055"))
            D->PressKey(WORD(c));
        EXPECT_EQ(D->E_CodigoISPB->Text(), QStringLiteral("60701190"));
        D->PressKey(VK_BACK);
        EXPECT_EQ(D->E_CodigoISPB->Text(), QStringLiteral("6070119"));
        D->B_Grava->Click();
    });
    EXPECT_EQ(DeFora(QStringLiteral("SELECT CODIGO_ISPB FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 341")).toString(),
              QStringLiteral("6070119"));
}

// Each part of the drawn cheque opens the window that places it.
struct PosicaoCheque {
    const char *Botao;
    const char *Janela;
    const char *Titulo;
    const char *Linha;
    const char *Coluna;
};
class Cheque : public BancosFixture, public ::testing::WithParamInterface<PosicaoCheque> {};

TEST_P(Cheque, EachPartOpensItsWindowAndTheTypedPositionIsStored)
{
    const PosicaoCheque p = GetParam();
    AlteraBanco(422, [&] {
        D->PageControl1->SetActivePage(D->ts_Cheque);
        auto *botao = FindComponentAs<TSpeedButton>(D, QString::fromLatin1(p.Botao));
        ASSERT_NE(botao, nullptr);
        dialogs.OnModal(QString::fromLatin1(p.Janela), [&](TForm *f) {
            auto *j = dynamic_cast<TF_Detalhe_Banco_Cheque *>(f);
            ASSERT_NE(j, nullptr);
            EXPECT_EQ(f->Caption(), QString::fromUtf8(p.Titulo));
            EXPECT_EQ(f->ActiveControl(), j->E_Linha);
            EXPECT_EQ(j->E_Linha->DataField(), QString::fromLatin1(p.Linha));
            EXPECT_EQ(j->E_Coluna->DataField(), QString::fromLatin1(p.Coluna));
            j->E_Linha->SetValue(7);
            j->SetActiveControl(j->E_Coluna);
            j->E_Coluna->SetValue(41);
            if (auto *ano = dynamic_cast<TF_Detalhe_Banco_Cheque_Ano *>(f))
                ano->RG_QtdCaracteres->SetItemIndex(1);
            if (auto *venc = dynamic_cast<TF_Detalhe_Banco_Cheque_Vencimento *>(f)) {
                venc->SetActiveControl(venc->E_Descricao);
                venc->E_Descricao->SetText(QStringLiteral("PARA "));
            }
            j->B_Sair->Click();
        });
        botao->Click();
        D->B_Grava->Click();
    });
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 422 AND %1 = 7 "
                                       "AND %2 = 41")
                            .arg(QString::fromLatin1(p.Linha), QString::fromLatin1(p.Coluna));
    EXPECT_EQ(ContaDeFora(sql), 1);
    if (QByteArray(p.Janela).endsWith("Ano")) {
        EXPECT_EQ(
            DeFora(QStringLiteral("SELECT ANO_QUANTIDADE_CASAS FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 422")).toInt(),
            2);
    }
    if (QByteArray(p.Janela).endsWith("Vencimento")) {
        EXPECT_EQ(DeFora(QStringLiteral("SELECT DESCRICAO_VENCIMENTO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 422")),
                  QVariant(QStringLiteral("PARA ")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , Cheque,
    ::testing::Values(PosicaoCheque{"b_valor", "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR",
                                    "COLUNA_VALOR"},
                      PosicaoCheque{"b_extenso1", "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...",
                                    "LINHA_EXTENSO1", "COLUNA_EXTENSO1"},
                      PosicaoCheque{"b_extenso2", "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...",
                                    "LINHA_EXTENSO2", "COLUNA_EXTENSO2"},
                      PosicaoCheque{"b_nominal", "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...",
                                    "LINHA_NOMINAL", "COLUNA_NOMINAL"},
                      PosicaoCheque{"b_cidade", "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...",
                                    "LINHA_DATA", "COLUNA_DATA"},
                      PosicaoCheque{"b_ano", "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO",
                                    "COLUNA_ANO"},
                      PosicaoCheque{"btVencimento", "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento",
                                    "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO"}),
    [](const auto &info) { return std::string(info.param.Botao); });

// The history dialog refuses an empty text, an unknown history and one of the wrong kind.
struct HistoricoRecusado {
    const char *Nome;
    bool Credito;
    const char *Codigo;
    const char *Mensagem;
};
class HistoricoDoExtrato : public BancosFixture, public ::testing::WithParamInterface<HistoricoRecusado> {};

TEST_P(HistoricoDoExtrato, RefusesTheCodeAndKeepsTheFocusThere)
{
    const HistoricoRecusado c = GetParam();
    AlteraBanco(237, [&] {
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
            TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
            TDBEdit *e = c.Credito ? h->E_HistoricoCredito : h->E_HistoricoDebito;
            h->E_Descricao->SetText(QStringLiteral("ESTORNO"));
            h->SetActiveControl(e);
            e->SetText(QString::fromLatin1(c.Codigo));
            EXPECT_THROW(h->SetActiveControl(h->E_Descricao), EAbort);
            EXPECT_EQ(h->ActiveControl(), e);
            EXPECT_EQ(dialogs.Messages().value(0), QString::fromUtf8(c.Mensagem));
            EXPECT_TRUE(D->Q_Extrato->FieldByName(QString::fromLatin1(c.Credito ? "DESC_HIST_CRE" : "DESC_HIST_DEB"))
                            ->IsNull());
            e->SetText(QString());
            h->SetActiveControl(h->E_Descricao);
            h->B_Grava->Click();
        });
        D->bt_AdicionaExtrato->Click();
        D->B_Sair->Click();
    });
    EXPECT_EQ(
        ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                   "WHERE HISTORICO_CORRESPONDENTE = 'ESTORNO' AND CODIGO_HISTORICO_BANCARIO IS NULL "
                                   "AND CODIGO_HISTORICO_BANCARIO_DEB IS NULL")),
        1);
}

INSTANTIATE_TEST_SUITE_P(
    , HistoricoDoExtrato,
    ::testing::Values(HistoricoRecusado{"Inexistente", true, "99", "Histórico Bancário Inexistente."},
                      HistoricoRecusado{"CreditoDeDebito", true, "21", "Histórico Bancário não é do tipo 'Crédito'."},
                      HistoricoRecusado{"DebitoDeCredito", false, "10", "Histórico Bancário não é do tipo 'Débito'."}),
    [](const auto &info) { return std::string(info.param.Nome); });

TEST_F(Bancos, AHistoryWithoutItsStatementTextIsNotSaved)
{
    AlteraBanco(237, [&] {
        const int antes = D->Q_Extrato->RecordCount();
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *) {
            TF_Banco_Detalhe_Extrato_Bancario *h = D->F_Extrato;
            h->SetActiveControl(h->E_HistoricoDebito);
            h->E_HistoricoDebito->SetText(QStringLiteral("21"));
            h->SetActiveControl(h->E_Descricao);
            EXPECT_EQ(h->E_DescHistDebito->Text(), QStringLiteral("Tarifa bancária"));
            EXPECT_THROW(h->B_Grava->Click(), EAbort);
            EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Campo descrição precisa ser preenchido.")});
            EXPECT_EQ(dialogs.Last()->Type, mtInformation);
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            h->B_Sair->Click();
        });
        D->bt_AdicionaExtrato->Click();
        EXPECT_EQ(D->Q_Extrato->RecordCount(), antes);
        D->B_Sair->Click();
    });
    EXPECT_EQ(ContaDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                                         "WHERE CODIGO_BANCO = 237")),
              3);
}

} // namespace

namespace {

TEST_F(Bancos, DeletingOnAnEmptyListSaysThereIsNothingToDeleteAndAsksNothing)
{
    L->AplicaFiltro(QStringLiteral("CODIGO_BANCO = -1"));
    ASSERT_TRUE(L->Q_Banco->IsEmpty());
    L->B_Exclui->Click();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Não há registro para excluir.")});
    EXPECT_EQ(dialogs.Last()->Type, mtInformation);
}

TEST_F(Bancos, TheHostsBankExportShowsTheListModallyAndFreesIt)
{
    TF_Banco *antes = F_Banco;
    int bancos = 0;
    dialogs.OnModal(QStringLiteral("F_Banco"), [&](TForm *f) {
        EXPECT_NE(f, antes);
        EXPECT_EQ(f, F_Banco);
        bancos = F_Banco->Q_Banco->RecordCount();
        EXPECT_TRUE(F_Banco->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 1));
        f->Close();
    });
    ex_banco(0, true);
    EXPECT_GE(bancos, 4);
    EXPECT_EQ(F_Banco, nullptr);
    F_Banco = antes;
}

// The statement histories of a demo bank: every column title whole within the grid.
// tests/ui/screenshot_bancos.sh keeps the page's picture.
TEST_F(Bancos, BancoScreenshotStatementHistories)
{
    AlteraBanco(1, [&] {
        D->PageControl1->SetActivePage(D->ts_Extrato);
        TDBGrid *g = D->DBGridExtrato;
        ASSERT_EQ(D->Q_Extrato->RecordCount(), 2);
        // The current row draws the titles bold.
        QFont negrito = g->horizontalHeader()->font();
        negrito.setBold(true);
        const QFontMetrics fm(negrito);
        const int margens = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
        for (int c = 0; c < g->horizontalHeader()->count(); ++c) {
            const QString titulo = g->Columns(c)->Caption();
            EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(titulo) + margens) << titulo.toStdString();
        }
        QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            dir = Db.TempDir();
        QDir().mkpath(dir);
        EXPECT_TRUE(D->grab().toImage().save(QDir(dir).filePath(QStringLiteral("bancos_detalhe_extrato.png"))));
        D->B_Sair->Click();
    });
}

} // namespace
