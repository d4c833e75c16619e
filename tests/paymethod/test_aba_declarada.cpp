// A bank's tab declared here alone, as its description and its registration: the window
// builds it, binds its look-ups and its list, and rules its pages by the record's modality,
// and the title's save of a payment method runs the bank's own check; once the registration
// is gone, a new window has no such tab.
#include "regras_fixture.h"

#include "paymethod/abas_banco.h"
#include "paymethod/conferencia_titulo.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/stdctrls.h"

namespace {
using P = TTipoPagina;
using R = TPapel;
using L = TLinhaPaginas;

// Caixa Econômica Federal (104), a bank of the demo without a tab of the window's own:
// credits and DOC/TED on one page, other banks' bills on the other.
TRegrasBanco RegrasCaixa(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    return {Aba.Paginas,
            {Linha(L{"credit", {"01", "03"}, credito, {credito}, {titulo}, {favorecido, dados}, {}, {}}),
             Linha(L{"collection bills", {"31"}, titulo, {titulo}, {credito}, {favorecido}, {dados}, {MontaGrade()}}),
             HabilitaQuando("the creditor's account",
                            n.Todos(P::Credito, {R::CONTA_CORRENTE_FORNECEDOR, R::DIGITO_CONTA_FORNECEDOR}),
                            ForaDe({"03"}))},
            favorecido,
            dados,
            favorecido,
            dados};
}

const QString kSemBanco = QStringLiteral("Atenção! Informe o banco do favorecido para o DOC/TED.");

// The bank's own check of a saved payment method: a DOC/TED names the favoured party's bank.
void CompletaCaixa(const TConferenciaTitulo &C)
{
    if (C.Modalidade == u"03" && C.BancoFavorecido() == 0)
        C.Recusa(kSemBanco, mtWarning);
}

TAbaBanco AbaCaixa()
{
    return {.Nome = "TabCaixa",
            .Banco = 104,
            .Legenda = "Caixa",
            .Sufixo = "Cef",
            .Paginas = "pgFormaLancCef",
            .PaginasBanco = {{"TabCreditoCCCef", P::Credito, "Crédito em Conta Corrente"},
                             {"TabDupBancariaCef", P::Titulo, "Liquidação de Títulos em Carteira de Cobrança"}},
            .ListaModalidade = "dbFormaLancamentoCef",
            .Modalidades = {{"01", "Crédito em Conta Corrente"},
                            {"03", "DOC/TED"},
                            {"31", "Pagamento de Títulos de Outros Bancos"}},
            .Favorecido = {.Painel = "pnlFavorecidoCef", .PainelDados = "pnlDadosFavorecidoCef"},
            .Boleto = {.Edit = "edtCodBarCef",
                       .Layout = "rgTipoLayoutCef",
                       .Limpa = "btnApagaCodBarCef",
                       .Modalidades = {"31"},
                       .Led = {.Led = "ComLedCef", .Rotulo = "lblCodBarCaixa"}},
            .Consultas = {.Bancos = {{}}},
            .Regras = RegrasCaixa,
            .ConfereTitulo = {.Completa = CompletaCaixa}};
}

// The tab is one of the window's from before the fixture builds its windows until after
// they are gone.
class AbaDeclarada : public RegrasModalidade {
protected:
    void SetUp() override
    {
        RegrasModalidade::SetUp();
        // As the bank register takes it: the bank now receives payment remittances.
        Commit(QStringLiteral("UPDATE KORVA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'S', "
                              "LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 104"));
    }
    const TRegistroAba Caixa{AbaCaixa()};
};

TEST_F(AbaDeclarada, IsBuiltBoundAndRuledFromItsDescriptionAlone)
{
    const TAbaBanco &aba = Caixa.Aba();
    ASSERT_EQ(AbaDoBanco(104, QStringLiteral("CNAB 240")), &aba);
    NovoRegistro(104, {}, [&] {
        // Built, and the tab shown for the record's bank alone.
        auto *folha = dynamic_cast<TTabSheet *>(C("TabCaixa"));
        ASSERT_NE(folha, nullptr);
        EXPECT_TRUE(folha->TabVisible());
        EXPECT_FALSE(dynamic_cast<TTabSheet *>(C("TabBrasil"))->TabVisible());
        for (const char *n : {"TabCreditoCCCef", "TabDupBancariaCef", "edtCodBarCef", "rgTipoLayoutCef",
                              "pnlFavorecidoCef", "pnlDadosFavorecidoCef", "dbCcFornCef"})
            EXPECT_NE(M()->FindComponent(QString::fromLatin1(n)), nullptr) << n;

        // Bound: the supplier's bank look-up of the credit page, the boleto page's bank.
        auto *botao = dynamic_cast<TSpeedButton *>(C(NomeFixoNaAba(aba, P::Credito, R::BotaoBanco)));
        ASSERT_NE(botao, nullptr);
        EXPECT_TRUE(botao->OnClick);
        EXPECT_TRUE(dynamic_cast<TWinControl *>(C(NomeFixoNaAba(aba, P::Credito, R::CODIGO_BANCO_FORNECEDOR)))->OnExit);
        EXPECT_TRUE(dynamic_cast<TWinControl *>(C(NomeFixoNaAba(aba, P::Titulo, R::CODIGO_BANCO_FORNECEDOR)))->OnExit);

        // The list writes the code chosen, then the tab's rules run.
        Escolhe("dbFormaLancamentoCef", QStringLiteral("DOC/TED"));
        EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), QStringLiteral("03"));
        EXPECT_EQ(PaginasOferecidas("pgFormaLancCef"), QStringList{QStringLiteral("TabCreditoCCCef")});
        EXPECT_FALSE(dynamic_cast<TControl *>(C("dbCcFornCef"))->Enabled());

        Percorre("pgFormaLancCef",
                 {{"01",
                   {},
                   {QStringLiteral("TabCreditoCCCef")},
                   "TabCreditoCCCef",
                   {{"pnlFavorecidoCef", true}, {"pnlDadosFavorecidoCef", true}},
                   {{"dbCcFornCef", true}, {"dbDigCcFornCef", true}}},
                  {"31",
                   {},
                   {QStringLiteral("TabDupBancariaCef")},
                   "TabDupBancariaCef",
                   {{"pnlFavorecidoCef", true}, {"pnlDadosFavorecidoCef", false}}},
                  // A code no row names changes no page.
                  {"99", {}, {QStringLiteral("TabDupBancariaCef")}, "TabDupBancariaCef"}});
    });
}

// The title's save of a payment method reaches the bank's check through its tab: refused
// without the favoured bank, saved once the user gives it.
TEST_F(AbaDeclarada, ItsSaveCheckRefusesThenTakesTheCorrectedRecord)
{
    NaPagina(kTitulo, [&] {
        const auto doc = [&](const QVariant &BancoFavorecido) {
            return Adiciona([&] {
                for (const auto &[c, v] : {std::pair<const char *, QVariant>{"VALOR", 10},
                                           {"CODIGO_BANCO_MODALIDADE", 104},
                                           {"MODALIDADE_PAGAMENTO", QStringLiteral("03")},
                                           {"CODIGO_BANCO_FORNECEDOR", BancoFavorecido}})
                    Registro(c)->SetValue(v);
            });
        };
        EXPECT_EQ(doc(QVariant()), kSemBanco);
        EXPECT_EQ(Tipo, mtWarning);
        EXPECT_EQ(doc(QStringLiteral("1")), QString());
    });
    const auto linhas = Armazenadas(kTitulo);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("CODIGO_BANCO_MODALIDADE")), u"104");
    EXPECT_EQ(linhas.begin()->second.at(QStringLiteral("MODALIDADE_PAGAMENTO")), u"03");
}

// The check is the bank's, not the window's: reached by the paying bank's code with no
// window open, it sees the record it is given.
TEST_F(AbaDeclarada, ItsSaveCheckIsReachedByTheBankWithoutTheWindow)
{
    struct TRegistroDeTeste : TConferenciaTitulo {
        TQuery *Q;
        TRegistroDeTeste(TQuery *Q, const char *Modalidade)
            : TConferenciaTitulo(nullptr, 104, QString::fromLatin1(Modalidade)), Q(Q)
        {}
        TField *Registro(const char *Coluna) const override { return Q->FieldByName(QString::fromLatin1(Coluna)); }
        void ValidaCnpjCpfFavorecido() const override {}
        [[noreturn]] void Recusa(const QString &Texto, TMsgDlgType) const override { throw Exception(Texto); }
    };
    ASSERT_EQ(F_Titulo_Pagar_Detalhe_Modalidade, nullptr);
    const TConfereTitulo *c = ConferenciaDoBanco(104, QString());
    ASSERT_EQ(c, &Caixa.Aba().ConfereTitulo);
    ASSERT_NE(c->Completa, nullptr);
    EXPECT_EQ(c->Favorecido, nullptr);

    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(QStringLiteral("SELECT * FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0"));
    q.Open();
    q.Insert();
    try {
        c->Completa(TRegistroDeTeste(&q, "03"));
        ADD_FAILURE() << "a DOC/TED without the favoured bank passed";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, kSemBanco);
    }
    q.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->SetAsString(QStringLiteral("001"));
    EXPECT_NO_THROW(c->Completa(TRegistroDeTeste(&q, "03")));
    q.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->Clear();
    // Another modality asks for no bank.
    EXPECT_NO_THROW(c->Completa(TRegistroDeTeste(&q, "31")));
    q.Cancel();
}

// What the window derives from the tabs follows the registration: the rules and the
// look-ups of the tab while it stands, none once it is gone.
TEST(AbaDeclaradaRegistro, TheDerivedTablesFollowTheRegistration)
{
    const auto regrasDaCaixa = [] {
        const auto &r = RegrasDosBancos();
        return std::count_if(r.begin(), r.end(), [](const TRegrasBanco &b) { return b.Aba->Banco == 104; });
    };
    const auto abas = AbasBanco().size();
    EXPECT_EQ(regrasDaCaixa(), 0);
    {
        const TRegistroAba caixa(AbaCaixa());
        EXPECT_EQ(AbasBanco().size(), abas + 1);
        EXPECT_EQ(regrasDaCaixa(), 1);
        EXPECT_EQ(&AbaDeNome("TabCaixa"), &caixa.Aba());
        // A list of the tab's own is offered as it stands.
        EXPECT_EQ(caixa.Aba().Modalidades.size(), 3u);
    }
    EXPECT_EQ(AbasBanco().size(), abas);
    EXPECT_EQ(regrasDaCaixa(), 0);
    EXPECT_EQ(AbaDoBanco(104, QString()), nullptr);
}

} // namespace
