// A word typed into the first-generation look-up finds its row whatever its letter case:
// the window upper-cases what is typed, so every statement that window runs compares an
// upper-cased column. Each look-up is opened from its own window on the demo database,
// whose names and descriptions are in mixed case.
#include "janelas_fixture.h"
#include "paymethod/regras_fixture.h"

#include "banking/u_banco.h"
#include "banking/u_banco_detalhe.h"
#include "banking/u_banco_detalhe_extrato_bancario.h"
#include "banking/u_copia_config_boleto.h"
#include "banking/u_impressao_cheque_drobana.h"
#include "forms/c_pesquisa_global.h"
#include "paymethod/consultas_aba.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/dbgrids.h"

#include <functional>

namespace {

class PesquisaPorPalavra : public RegrasModalidade {
protected:
    void TearDown() override
    {
        if (Cheques)
            Cheques->Free();
        F_Impressao_Cheque_Drobana = nullptr;
        Cheques = nullptr;
        RegrasModalidade::TearDown();
    }

    // The look-up as its user meets it: each word typed and searched in turn, what the
    // grid then lists in Coluna kept, and the window closed without a choice.
    void Responde(const QString &Coluna, const QStringList &Palavras)
    {
        dialogs.OnModal(QStringLiteral("F_PesquisaGlobal"), [this, Coluna, Palavras](TForm *f) {
            for (const QString &p : Palavras) {
                F_PesquisaGlobal->Word_Search->SetText(p);
                F_PesquisaGlobal->B_Pesquisa->Click();
                TQuery *q = F_PesquisaGlobal->Query;
                QStringList linhas;
                for (q->First(); !q->Eof(); q->Next())
                    linhas << q->FieldByName(Coluna)->AsString();
                Listas << linhas;
            }
            f->SetModalResult(mrCancel);
        });
    }

    // A payment-method page of a new record on the paying bank, shown.
    void NaPaginaDaModalidade(int Banco, const char *Modalidade, const char *Pagina, const std::function<void()> &Acao)
    {
        NovoRegistro(Banco, {}, [&] {
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(Modalidade));
            M()->AplicaModalidade();
            auto *p = dynamic_cast<TTabSheet *>(C(Pagina));
            ASSERT_NE(p, nullptr) << Pagina;
            p->SetTabVisible(true);
            p->PageControl()->SetVisible(true);
            p->PageControl()->SetActivePage(p);
            Acao();
        });
    }

    // The cheque window on Bradesco's agency 1234, as its user fills it before a look-up.
    TF_Impressao_Cheque_Drobana *JanelaCheques()
    {
        Cheques = AbreJanelaCheques(237);
        Cheques->Edit1->SetText(QStringLiteral("1234"));
        Cheques->Edit1Exit(Cheques->Edit1);
        return Cheques;
    }

    // A statement history of Banco do Brasil opened from its bank's detail, its credit or
    // debit history looked up.
    void NoHistorico(const std::function<void()> &Pronto, bool Credito)
    {
        auto *bancos = CreateForm<TF_Banco>(nullptr);
        bancos->Show();
        dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *f) {
            TF_Banco_Detalhe *d = bancos->F_Banco_Detalhe;
            dialogs.OnModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](TForm *h) {
                Pronto();
                (Credito ? d->F_Extrato->B_HistoricoCredito : d->F_Extrato->B_HistoricoDebito)->Click();
                h->SetModalResult(mrCancel);
            });
            d->DBGridExtrato->DblClick();
            f->SetModalResult(mrCancel);
        });
        EXPECT_TRUE(bancos->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 1));
        bancos->B_Altera->Click();
        bancos->Free();
    }

    TF_Impressao_Cheque_Drobana *Cheques = nullptr;
    QVector<QStringList> Listas;
};

// Where a look-up is opened, the column its user reads, a demo row and one word of it as
// stored. Abre opens the look-up, calling Pronto just before the click that shows it.
struct Chamador {
    const char *Onde;
    const char *Coluna;
    const char *Linha;
    const char *Palavra;
    std::function<void(const std::function<void()> &)> Abre;
};

// The same word with every other letter in the other case.
QString Alternada(const QString &Palavra)
{
    QString s = Palavra.toLower();
    for (qsizetype i = 0; i < s.size(); i += 2)
        s[i] = s[i].toUpper();
    return s;
}

TEST_F(PesquisaPorPalavra, ATypedWordFindsItsRowInAnyLetterCase)
{
    const Chamador chamadores[] = {
        {"title detail: bank", "Banco", "Banco Santander", "Santander",
         [this](const std::function<void()> &Pronto) {
             AbreTodos();
             AbreDetalhe(7004, Como::Altera, [&] {
                 Pronto();
                 static_cast<TControl *>(D()->FindComponent(QStringLiteral("b_Banco")))->Click();
             });
         }},
        {"payment method: supplier bank", "Nome", "Banco Santander", "Santander",
         [this](const std::function<void()> &Pronto) {
             NaPaginaDaModalidade(1, "31", "TabDupBancariaBB", [&] {
                 Pronto();
                 ClicaConsulta(*M(), QStringLiteral("psqBancoBB"));
             });
         }},
        {"payment method: bar-code type", "Descrição", "Boleto Itau carteira e nosso numero", "Carteira",
         [this](const std::function<void()> &Pronto) {
             NaPaginaDaModalidade(1, "31", "TabDupBancariaBB", [&] {
                 Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
                 Pronto();
                 ClicaConsulta(*M(), QStringLiteral("psqTipoCodBarBB"));
             });
         }},
        {"payment method: payment code", "Descrição", "Empresas em Geral CNPJ", "Geral",
         [this](const std::function<void()> &Pronto) {
             NaPaginaDaModalidade(341, "17", "TabTributoItau", [&] {
                 Pronto();
                 ClicaConsulta(*M(), QStringLiteral("psqCodigoPagamentoItau"));
             });
         }},
        {"payment method: paying bank", "Nome", "Bradesco", "Bradesco",
         [this](const std::function<void()> &Pronto) {
             NaPaginaDaModalidade(341, "31", "TabDupBancariaItau", [&] {
                 Pronto();
                 M()->SpeedButton6Click(nullptr);
             });
         }},
        {"cheques: bank", "Nome do Banco", "Bradesco", "Bradesco",
         [this](const std::function<void()> &Pronto) {
             TF_Impressao_Cheque_Drobana *c = JanelaCheques();
             Pronto();
             c->b_contaClick(c->b_conta);
         }},
        {"cheques: agency", "Nome", "Cascavel Centro", "Centro",
         [this](const std::function<void()> &Pronto) {
             TF_Impressao_Cheque_Drobana *c = JanelaCheques();
             Pronto();
             c->SpeedButton3Click(c->SpeedButton3);
         }},
        {"cheques: account", "Nome", "Bradesco movimento", "movimento",
         [this](const std::function<void()> &Pronto) {
             TF_Impressao_Cheque_Drobana *c = JanelaCheques();
             Pronto();
             c->SpeedButton4Click(c->SpeedButton4);
         }},
        {"boleto layout copy: destination bank", "Nome", "Banco Santander", "Santander",
         [](const std::function<void()> &Pronto) {
             auto *c = new TF_Copia_Config_Boleto(nullptr);
             c->AfterConstruction();
             Pronto();
             c->b_bancoClick(c->b_banco);
             c->Free();
         }},
        {"bank statement history: credit", "Descrição", "Depósito em conta", "Depósito",
         [this](const std::function<void()> &Pronto) { NoHistorico(Pronto, true); }},
        {"bank statement history: debit", "Descrição", "Tarifa bancária", "bancária",
         [this](const std::function<void()> &Pronto) { NoHistorico(Pronto, false); }},
    };
    for (const Chamador &c : chamadores) {
        SCOPED_TRACE(c.Onde);
        const QString palavra = QString::fromUtf8(c.Palavra);
        const QStringList palavras = {palavra.toLower(), palavra.toUpper(), palavra, Alternada(palavra),
                                      QStringLiteral("xyzzy")};
        Listas.clear();
        c.Abre([&] { Responde(QString::fromUtf8(c.Coluna), palavras); });
        ASSERT_EQ(Listas.size(), palavras.size());
        for (qsizetype i = 0; i + 1 < palavras.size(); ++i)
            EXPECT_TRUE(Listas[i].contains(QString::fromUtf8(c.Linha)))
                << palavras[i].toStdString() << " lists: " << Listas[i].join(QStringLiteral(" | ")).toStdString();
        // A word no row holds lists none.
        EXPECT_EQ(Listas.last(), QStringList());
    }
}

} // namespace
