// The title detail window opened from the list: which controls its show enables, makes
// read-only or shows for a title's state, origin, approval and the user's rights; the
// net, updated and open values; saving, cancelling, closing with changes and reloading;
// a title only viewed is left in the database as it was.
#include "detalhe_titulo_fixture.h"

#include "fixture/captura_tela.h"

#include <QStyle>
#include <cmath>

namespace {

struct Caso {
    const char *Nome;
    qint64 Chave;
    Como Modo;
    const char *Preparo; // statement run (and committed) before the window opens
    bool ListaVisivel;
    std::vector<Esperado> Esperados;
};

class RegrasDeExibicao : public DetalheTitulo, public ::testing::WithParamInterface<Caso> {};

TEST_P(RegrasDeExibicao, SetsTheControlsOfTheTitle)
{
    const Caso &c = GetParam();
    if (c.Preparo && *c.Preparo)
        for (const QString &s : QString::fromUtf8(c.Preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Commit(s);
    AbreTodos();
    if (!c.ListaVisivel)
        L->Hide();
    bool mostrou = false;
    AbreDetalhe(c.Chave, c.Modo, [&] {
        mostrou = true;
        for (const Esperado &e : c.Esperados)
            EXPECT_EQ(Le(e), e.Valor) << c.Nome << ": " << e.Controle << " " << e.Propriedade;
    });
    EXPECT_TRUE(mostrou);
}

constexpr int kJanela = int(clWindow), kBotao = int(clBtnFace), kMenu = int(clMenu);

const std::vector<Caso> kCasos = {
    // Any title changed from the list ends with its document fields locked; the money
    // fields and the observations stay open, and "Outras Despesas" is the only origin.
    Caso{"changed from the list",
         7001,
         Como::Altera,
         "",
         true,
         {{"DBEdit20", 'E', 0},
          {"DBEdit15", 'E', 0},
          {"DBEdit1", 'E', 0},
          {"DBEdit2", 'E', 0},
          {"DBDateEdit2", 'E', 0},
          {"DBDateEdit3", 'E', 0},
          {"DBEdit4", 'E', 0},
          {"DBEdit7", 'E', 0},
          {"DBEdit11", 'E', 0},
          {"RG_Origem", 'E', 0},
          {"AdrockDBCalcEdit4", 'E', 0},
          {"DBDateEdit4", 'E', 0},
          {"DBEdit8", 'E', 1},
          {"dbMultaPerc", 'E', 1},
          {"edmObservacao", 'R', 0},
          {"B_Novo", 'V', 1},
          {"Novo1", 'E', 1},
          {"DBEdit1", 'C', kBotao}}},
    // A forecast not yet approved gets number, species, due dates and value back.
    Caso{"forecast changed",
         7009,
         Como::Altera,
         "",
         true,
         {{"DBEdit1", 'E', 1},
          {"DBEdit15", 'E', 1},
          {"DBDateEdit2", 'E', 1},
          {"DBDateEdit3", 'E', 1},
          {"DBEdit7", 'E', 1},
          {"RG_Origem", 'E', 1},
          {"DBEdit20", 'E', 0},
          {"DBEdit2", 'E', 0},
          {"DBEdit1", 'C', kJanela},
          {"D", 'I', 1},
          {"P", 'I', 0}}},
    // Shown only, for an approved title whose company does not allow changing it.
    Caso{"view only",
         7006,
         Como::Visualiza,
         "",
         true,
         {{"DBEdit8", 'E', 0},
          {"DBEdit15", 'E', 0},
          {"DBEdit7", 'E', 0},
          {"DBDateEdit1", 'E', 0},
          {"DBComboBox1", 'C', kMenu},
          {"edmObservacao", 'R', 1},
          {"edmObservacaoPagEletronico", 'R', 1},
          {"RG_Origem", 'R', 1},
          {"B_Novo", 'E', 0},
          {"Novo1", 'E', 0},
          {"b_parcela", 'E', 1},
          {"b_adiciona", 'E', 0},
          {"DBEdit13", 'E', 0}}},
    // The same with a user who may change the cost distribution of approved titles.
    Caso{"view only, cost changes allowed",
         7006,
         Como::Visualiza,
         "UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1;"
         "UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 1",
         true,
         {{"b_adiciona", 'E', 1}, {"b_modifica", 'E', 1}, {"b_exclui", 'E', 1}, {"DBEdit15", 'E', 0}}},
    // Payroll: every header and document field locked but the electronic-payment note.
    Caso{"payroll",
         7001,
         Como::Altera,
         "UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'L' WHERE SEQUENCIAL_TITULO_PAGAR = 7001",
         false,
         {{"DBEdit8", 'E', 0},
          {"DBEdit9", 'E', 0},
          {"dbEdtTaxaBoleto", 'E', 0},
          {"DBEdit13", 'E', 0},
          {"b_Banco", 'E', 0},
          {"DBDateEdit4", 'E', 0},
          {"edmObservacao", 'E', 0},
          {"RG_Origem", 'E', 0},
          {"edmObservacaoPagEletronico", 'E', 1},
          {"edmObservacaoPagEletronico", 'R', 0}}},
    // A contract title offers no "Novo".
    Caso{"contract",
         7005,
         Como::Altera,
         "",
         true,
         {{"B_Novo", 'V', 0},
          {"B_Novo", 'E', 0},
          {"Novo1", 'V', 0},
          {"Novo1", 'E', 0},
          {"TabSheet6", 'T', 1},
          {"Label32", 'V', 1}}},
    // A title with payments keeps its currency; one without may change it.
    Caso{"paid title keeps its currency",
         7004,
         Como::Altera,
         "",
         false,
         {{"DBEdit4", 'E', 0}, {"b_indice", 'E', 0}, {"DBEdit4", 'C', kBotao}, {"b_imprimir", 'E', 1}}},
    Caso{"unpaid title may change its currency",
         7001,
         Como::Altera,
         "",
         false,
         {{"DBEdit4", 'E', 1}, {"b_indice", 'E', 1}, {"DBEdit4", 'C', kJanela}, {"b_imprimir", 'E', 0}}},
    // A new title: origin, company and document fields open; payroll, conversion and
    // advance never chosen here.
    Caso{"new title",
         0,
         Como::Novo,
         "",
         true,
         {{"RG_Origem", 'E', 1},
          {"DBEdit20", 'E', 1},
          {"DBEdit20", 'R', 0},
          {"DBEdit15", 'E', 1},
          {"DBEdit7", 'E', 1},
          {"DBEdit2", 'E', 1},
          {"L", 'I', 0},
          {"O", 'I', 0},
          {"A", 'I', 0},
          {"D", 'I', 1},
          {"B_Novo", 'V', 1}}},
    // Approval rules: an approved title keeps only its number editable; an approved
    // forecast stays editable and hides the goods-receipt page.
    Caso{
        "approved, approval rules on",
        7006,
        Como::Altera,
        "UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1;UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1",
        false,
        {{"DBEdit1", 'E', 1},
         {"DBEdit15", 'E', 0},
         {"DBEdit7", 'E', 0},
         {"DBDateEdit3", 'E', 0},
         {"DBEdit2", 'E', 0},
         {"DBComboBox1", 'E', 0},
         {"TabSheet6", 'T', 1}}},
    Caso{"approved forecast, approval rules on",
         7009,
         Como::Altera,
         "UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1;"
         "UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 7009",
         false,
         {{"DBEdit1", 'E', 1},
          {"DBEdit15", 'E', 1},
          {"DBEdit7", 'E', 1},
          {"DBDateEdit3", 'E', 1},
          {"TabSheet6", 'T', 0}}},
    // Replicated data: the company of an existing title is frozen.
    Caso{"replicated company",
         7001,
         Como::Altera,
         "UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1, UTILIZA_REPLICACAO_DADOS = 1",
         false,
         {{"DBEdit20", 'E', 0}, {"DBEdit20", 'R', 1}, {"b_Empresa", 'E', 0}, {"DBEdit15", 'E', 1}}},
    // A tax-entry title: only cost changes, payment methods, notes and occurrences.
    Caso{"tax entry",
         7001,
         Como::Altera,
         "UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 77 WHERE SEQUENCIAL_TITULO_PAGAR = 7001",
         false,
         {{"DBEdit8", 'R', 1},
          {"DBEdit13", 'R', 1},
          {"b_adiciona", 'E', 0},
          {"b_exclui", 'E', 0},
          {"b_modifica", 'E', 1},
          {"SpeedButton2", 'E', 1},
          {"SpeedButton3", 'E', 1},
          {"SpeedButton1", 'E', 0},
          {"b_parcela", 'E', 0},
          {"edmObservacao", 'E', 1},
          {"edmObservacao", 'R', 0},
          {"b_add_ocorrencia", 'E', 1},
          {"b_del_ocorrencia", 'E', 1}}},
    // A supplier advance: its compensation page, no origin, supplier or instalments.
    Caso{"advance",
         7010,
         Como::Altera,
         "",
         false,
         {{"RG_Origem", 'E', 0},
          {"DBEdit2", 'E', 0},
          {"b_parcela", 'E', 0},
          {"p_Total", 'V', 1},
          {"gbTipoBaixa", 'V', 1},
          {"TabSheet6", 'T', 1}}},
    // A goods-receipt title: company and supplier come from the note.
    Caso{"goods receipt",
         7002,
         Como::Altera,
         "",
         false,
         {{"DBEdit20", 'E', 0},
          {"DBEdit2", 'E', 0},
          {"b_Fornecedor", 'E', 0},
          {"Label32", 'V', 1},
          {"TabSheet6", 'T', 1},
          {"p_Total", 'V', 0}}},
};

INSTANTIATE_TEST_SUITE_P(, RegrasDeExibicao, ::testing::ValuesIn(kCasos), [](const ::testing::TestParamInfo<Caso> &i) {
    std::string n;
    for (const char *p = i.param.Nome; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST_F(DetalheTitulo, ACaptionOfTheCompensationPageFollowsTheOrigin)
{
    AbreTodos();
    AbreDetalhe(7010, Como::Altera, [&] { EXPECT_EQ(D()->TabSheet6->Caption(), QStringLiteral("Compensação")); });
    AbreDetalhe(7002, Como::Altera, [&] { EXPECT_EQ(D()->TabSheet6->Caption(), QStringLiteral("Nota Entrada")); });
}

TEST_F(DetalheTitulo, TheChequeRequestIsAnnouncedEachTimeTheTitleOpens)
{
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 7001"));
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [] {});
    AbreDetalhe(7001, Como::Altera, [] {});
    EXPECT_EQ(
        dialogs.Messages().count(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !")), 2);
}

TEST_F(DetalheTitulo, TheSubDialogsLiveAsLongAsTheWindow)
{
    AbreTodos();
    EXPECT_NE(F_Titulo_Pagar_Detalhe_Custo, nullptr);
    EXPECT_NE(F_Titulo_Pagar_Detalhe_Modalidade, nullptr);
    EXPECT_NE(F_GerarParcelasContasPagar, nullptr);
    EXPECT_NE(F_Titulo_Pagar_Detalhe_Ocorrencia, nullptr);
    EXPECT_NE(F_Titulo_Pagar_Detalhe_Anexos, nullptr);
    EXPECT_EQ(D()->RG_Origem->Items().value(0), QStringLiteral("Notas de Entradas"));
    EXPECT_EQ(D()->RG_Origem->Items().size(), 7);
    L->Free();
    L = nullptr;
    F_Titulo_Pagar = nullptr;
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Custo, nullptr);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Anexos, nullptr);
}

// A viewed title is never written: not by the exchange-closing rule, not by the page
// change, not by closing; its stored row is the same, column by column.
TEST_F(DetalheTitulo, AViewedTitleIsLeftAsStored)
{
    const QStringList antes = LinhaArmazenada(7006);
    ASSERT_FALSE(antes.isEmpty());
    AbreTodos();
    Posiciona(7006);
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        EXPECT_EQ(Q()->State(), dsBrowse);
        D()->PageControl1->SetActivePage(D()->TabSheet3);
        D()->PageControl1Change(D()->PageControl1);
        EXPECT_EQ(Q()->State(), dsBrowse);
        f->SetModalResult(mrCancel);
    });
    L->B_AlteraClick(L->B_Altera);
    EXPECT_FALSE(D()->AtivaOuDesativa);
    EXPECT_FALSE(Q()->UpdatesPending());
    EXPECT_EQ(LinhaArmazenada(7006), antes);
    for (const QString &s : Trace)
        EXPECT_FALSE(s.contains(QLatin1String("UPDATE KORVA_FIN.TITULO_PAGAR"))) << s.toStdString();
}

TEST_F(DetalheTitulo, SavingWithoutANumberIsRefusedAndNothingIsWritten)
{
    // The part not given to a payment method is the window's own to store.
    const QStringList antes = LinhaArmazenada(7001, QStringLiteral("VALOR_CARTEIRA"));
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        Campo("NUMERO_TITULO")->SetAsString(QString());
        EXPECT_THROW(D()->B_GravaClick(D()->B_Grava), EAbort);
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !")));
        EXPECT_EQ(Q()->State(), dsEdit);
    });
    EXPECT_EQ(LinhaArmazenada(7001, QStringLiteral("VALOR_CARTEIRA")), antes);
}

TEST_F(DetalheTitulo, ClosingWithChangesAsksAndDoesWhatTheAnswerSays)
{
    AbreTodos();
    Posiciona(7001);
    const QString banco = QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                         "SEQUENCIAL_TITULO_PAGAR = 7001");
    // Cancel keeps the window open with the change, then No drops it.
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        Campo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-1"));
        dialogs.Answer(IDCANCEL, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        TCloseAction acao = caHide;
        EXPECT_THROW(D()->FormClose(D(), acao), EAbort);
        EXPECT_EQ(acao, caNone);
        EXPECT_EQ(Campo("NUMERO_TITULO_BANCO")->AsString(), QStringLiteral("BB-1"));
        dialogs.Answer(IDNO, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        f->SetModalResult(mrCancel);
    });
    L->B_AlteraClick(L->B_Altera);
    EXPECT_NE(VistoDeFora(banco).toString(), QStringLiteral("BB-1"));
    EXPECT_FALSE(Q()->UpdatesPending());
    EXPECT_EQ(Q()->State(), dsBrowse);
    // Yes writes it.
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        Campo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("BB-2"));
        dialogs.Answer(IDYES, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        f->SetModalResult(mrCancel);
    });
    L->B_AlteraClick(L->B_Altera);
    EXPECT_EQ(VistoDeFora(banco).toString(), QStringLiteral("BB-2"));
    EXPECT_EQ(Q()->State(), dsBrowse);
}

// Opened from the list by a double click and left untouched: nothing is asked, and the
// stored title changes only in the part not given to a payment method, which the window
// keeps in step with the stored methods.
class SemAlteracao : public DetalheTitulo, public ::testing::WithParamInterface<qint64> {};

TEST_P(SemAlteracao, LeavingAnUntouchedTitleAsksNothing)
{
    AbreTodos();
    const QString carteira = QStringLiteral("VALOR_CARTEIRA");
    const QStringList antes = LinhaArmazenada(GetParam(), carteira);
    Posiciona(GetParam());
    double mostrado = -1;
    dialogs.OnModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](TForm *f) {
        mostrado = Campo("VALOR_CARTEIRA")->AsFloat();
        f->SetModalResult(mrCancel);
    });
    L->DBGrid1->DblClick();
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(LinhaArmazenada(GetParam(), carteira), antes);
    EXPECT_DOUBLE_EQ(VistoDeFora(QStringLiteral("SELECT VALOR_CARTEIRA FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                                "SEQUENCIAL_TITULO_PAGAR = %1")
                                     .arg(GetParam()))
                         .toDouble(),
                     mostrado);
}

// Open, partly paid, in dollars, a conversion's destination.
INSTANTIATE_TEST_SUITE_P(Demo, SemAlteracao, ::testing::Values(7001, 7004, 7005, 7304));

TEST_F(DetalheTitulo, GravarStoresTheTitleAndLeavesItInEdit)
{
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        Campo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("ITAU-77"));
        D()->Gravar(Q());
        EXPECT_EQ(Q()->State(), dsEdit);
        EXPECT_FALSE(Q()->UpdatesPending());
        Db.Session()->Commit();
    });
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                         "SEQUENCIAL_TITULO_PAGAR = 7001"))
                  .toString(),
              QStringLiteral("ITAU-77"));
}

// After an occurrence changed the stored title, the reload shows the stored values and
// writes nothing: no row anywhere, no update of the title.
TEST_F(DetalheTitulo, ReloadTakesTheStoredRowAndWritesNothing)
{
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        Exec(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET ABATIMENTO = 40, DATA_VENCIMENTO = DATA_VENCIMENTO + 10 "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = 7001"));
        const int clausulas = Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"));
        Trace.clear();
        D()->RecarregaTitulo();
        EXPECT_DOUBLE_EQ(Campo("ABATIMENTO")->AsFloat(), 40);
        EXPECT_FALSE(Q()->UpdatesPending());
        for (const QString &s : Trace) {
            EXPECT_FALSE(s.contains(QLatin1String("CLAUSULA_IN"), Qt::CaseInsensitive)) << s.toStdString();
            EXPECT_FALSE(s.startsWith(QLatin1String("UPDATE"))) << s.toStdString();
        }
        Db.Session()->Commit();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN")), clausulas);
        EXPECT_FALSE(D()->RG_Origem->Enabled());
        EXPECT_FALSE(D()->DBEdit7->Enabled());
        EXPECT_TRUE(D()->Q_Custo_Titulo_Pagar->Active());
    });
}

// The net value of a title as edited, against the rule computed here for each case.
struct Valores {
    const char *Nome;
    QDate Hoje;
    int VenceEm; // original due date, days from Hoje
    double Valor, Abatimento, Multa, Mora, Juros, Desconto;
    const char *Tipo;
    int DescontoAte; // days from Hoje; 999: none
    double Diario, Taxa;
    bool Baixado;
    double Esperado;
};

class ValorLiquido : public DetalheTitulo, public ::testing::WithParamInterface<Valores> {};

TEST_P(ValorLiquido, FollowsTheChargesAndDeductions)
{
    const Valores v = GetParam();
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        D()->Hoje = [&] { return v.Hoje; };
        const auto dia = [&](int n) { return QDateTime(v.Hoje.addDays(n), QTime(0, 0), Qt::UTC); };
        Campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(dia(v.VenceEm));
        Campo("VALOR")->SetAsFloat(v.Valor);
        Campo("ABATIMENTO")->SetAsFloat(v.Abatimento);
        Campo("MULTA")->SetAsFloat(v.Multa);
        Campo("MORA_DIARIA")->SetAsFloat(v.Mora);
        Campo("VALOR_JUROS")->SetAsFloat(v.Juros);
        Campo("DESCONTO")->SetAsFloat(v.Desconto);
        Campo("DESC_TIPO_DESCONTO")->SetAsString(QString::fromLatin1(v.Tipo));
        if (v.DescontoAte == 999)
            Campo("DATA_DESCONTO")->Clear();
        else
            Campo("DATA_DESCONTO")->SetAsDateTime(dia(v.DescontoAte));
        Campo("DESCONTO_DIARIO")->SetAsFloat(v.Diario);
        Campo("TAXA_BOLETO")->SetAsFloat(v.Taxa);
        if (v.Baixado)
            Campo("DATA_BAIXA")->SetAsDateTime(dia(0));
        else
            Campo("DATA_BAIXA")->Clear();
        EXPECT_NEAR(D()->AtualizaValores(), v.Esperado, 1e-9) << v.Nome;
        D()->Calcula_Valor_Liquido();
        EXPECT_NEAR(Campo("VALOR_LIQUIDO")->AsFloat(), v.Esperado, 1e-9) << v.Nome;
    });
}

const QDate kSegunda(2026, 12, 14), kTerca(2026, 12, 15);

const std::vector<Valores> kValores = {
    Valores{"written off", kTerca, -3, 1000, 0, 20, 1, 0, 0, "$", 999, 0, 0, true, 0},
    // Due on Saturday: paid on Monday no charge, on Tuesday fine and three days' interest.
    Valores{"weekend due, Monday", kSegunda, -2, 1000, 0, 20, 1.5, 0, 0, "$", 999, 0, 0, false, 1000},
    Valores{"weekend due, Tuesday", kTerca, -3, 1000, 0, 20, 1.5, 0, 0, "$", 999, 0, 0, false, 1000 + 20 + 3 * 1.5},
    Valores{"abatement: only the discount", kTerca, 3, 500, 10, 0, 0, 0, 5, "$", 1, 2, 0, false, 500 - 10 - 5},
    Valores{"no abatement: both deductions", kTerca, 3, 500, 0, 0, 0, 0, 5, "$", 1, 2, 0, false, 500 - 5 - 2 * 3},
    Valores{"abatement without discount: the daily one", kTerca, 3, 500, 10, 0, 0, 0, 0, "$", 999, 2, 0, false,
            500 - 10 - 6},
    Valores{"percentage discount", kTerca, 10, 250, 0, 0, 0, 0, 10, "%", 5, 0, 0, false, 225},
    Valores{"amount discount", kTerca, 10, 250, 0, 0, 0, 0, 10, "$", 5, 0, 0, false, 240},
    Valores{"on the discount date", kTerca, 10, 250, 0, 0, 0, 0, 10, "$", 0, 0, 0, false, 240},
    Valores{"after the discount date", kTerca, 10, 250, 0, 0, 0, 0, 10, "$", -1, 0, 0, false, 250},
    Valores{"on the due date: no daily discount", kTerca, 0, 250, 0, 30, 2, 0, 0, "$", 999, 3, 0, false, 250},
    Valores{"fixed interest and boleto fee", kTerca, 5, 800, 0, 0, 0, 12.5, 0, "$", 999, 0, 3.9, false,
            800 + 12.5 + 3.9},
};

INSTANTIATE_TEST_SUITE_P(, ValorLiquido, ::testing::ValuesIn(kValores),
                         [](const ::testing::TestParamInfo<Valores> &i) { return "case" + std::to_string(i.index); });

TEST(ArredondaValor, TiesGoToTheEvenCent)
{
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaValor(2, 12.344), 12.34);
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaValor(2, 12.346), 12.35);
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaValor(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaValor(2, 0.375), 0.38);
}

// Updated value (the stored routine on the stored row) and open value (the history's)
// of several titles, against sums read here from their rows and payments.
TEST_F(DetalheTitulo, UpdatedAndOpenValuesOfTitles)
{
    AbreTodos();
    for (qint64 chave : {7001, 7003, 7004}) {
        AbreDetalhe(chave, Como::Visualiza, [&] {
            const QString onde = QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave);
            const double valor = VistoDeFora(QStringLiteral("SELECT VALOR + NVL(DESPESAS, 0) - NVL(ABATIMENTO, 0) FROM "
                                                            "KORVA_FIN.TITULO_PAGAR") +
                                             onde)
                                     .toDouble();
            const double pago =
                VistoDeFora(QStringLiteral("SELECT NVL(SUM(VALOR_PRINCIPAL), 0) FROM KORVA_FIN.PAGAMENTO_TITULO") +
                            onde)
                    .toDouble();
            const bool baixado =
                !VistoDeFora(QStringLiteral("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_PAGAR") + onde).isNull();
            const double aberto = baixado ? 0 : valor - pago;
            if (D()->Q_Baixa->IsEmpty()) {
                EXPECT_EQ(pago, 0) << chave;
                EXPECT_EQ(D()->DBText11->DataSource(), D()->DS_TituloPagar) << chave;
            } else {
                EXPECT_NEAR(D()->Q_Baixa->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat(), aberto, 0.005)
                    << chave;
                EXPECT_NEAR(D()->Q_Baixa->FieldByName(QStringLiteral("VALOR_LIQUIDADO"))->AsFloat(), pago, 0.005)
                    << chave;
                EXPECT_EQ(D()->DBText11->DataSource(), D()->DSQ_Baixa) << chave;
            }
            D()->Calcula_Valor_Liquido();
            const double atualizado =
                VistoDeFora(QStringLiteral("SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(%1, "
                                           "TRUNC(SYSDATE)) FROM DUAL")
                                .arg(chave))
                    .toDouble();
            EXPECT_NEAR(D()->Q_ValorAtualizado->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsFloat(), atualizado,
                        0.005)
                << chave;
            EXPECT_EQ(Q()->State(), dsBrowse) << "a shown title is not put into edit";
        });
    }
}

TEST_F(DetalheTitulo, AReversalAndItsPaymentCancelOutOutsidePaymentMethods)
{
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                       "SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_BRUTO, VALOR_LIQUIDO, DATA_PAGAMENTO, VALOR_PRINCIPAL) "
                       "VALUES (950, 7001, 901, 100, 100, TRUNC(SYSDATE) - 1, 100)"));
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                          "DATA) VALUES (1, 902, TRUNC(SYSDATE))"));
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (SEQUENCIAL_ESTORNO, "
                          "SEQUENCIAL_PAGAMENTO_TITULO) VALUES (1, 950)"));
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                       "SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_BRUTO, VALOR_LIQUIDO, DATA_PAGAMENTO, VALOR_PRINCIPAL, "
                       "ID_TITULO_PAGAR_MODALIDADE) VALUES (951, 7001, 901, 70, 70, TRUNC(SYSDATE), 70, 5)"));
    Commit(
        QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
                       "SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_BRUTO, VALOR_LIQUIDO, DATA_PAGAMENTO, VALOR_PRINCIPAL) "
                       "VALUES (952, 7001, 901, 30, 30, TRUNC(SYSDATE), 30)"));
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        EXPECT_EQ(D()->Q_Baixa->RecordCount(), 4);
        // 100 paid and reversed, 70 through a payment method, 30 outside any.
        EXPECT_DOUBLE_EQ(D()->FiltraBaixasModalidade(), 30);
        EXPECT_EQ(D()->Q_Baixa->RecordCount(), 3);
    });
}

// The demo's seen and approved title: who created, saw and approved it, and when.
TEST_F(DetalheTitulo, TheDocumentPageShowsWhoCreatedSawApprovedAndRedirectedTheTitle)
{
    AbreTodos();
    AbreDetalhe(7006, Como::Altera, [&] {
        const auto dia = [](int Dias, const char *Hora) {
            return QDate::currentDate().addDays(Dias).toString(QStringLiteral("dd/MM/yyyy ")) + QLatin1String(Hora);
        };
        const std::pair<TDBText *, QString> esperados[] = {
            {D()->DBTextUsuarioCriacao, QStringLiteral("KORVA")},   {D()->DBTextDataCriacao, dia(-8, "09:36:00")},
            {D()->DBTextUsuarioVisto, QStringLiteral("KORVA")},     {D()->DBTextDataVisto, dia(-6, "09:00:00")},
            {D()->DBTextUsuarioAprovacao, QStringLiteral("KORVA")}, {D()->DBTextDataAprovacao, dia(-5, "14:24:00")},
            {D()->DBTextUsuarioRedirecionamento, QString()},        {D()->DBTextDataRedirecionamento, QString()}};
        for (const auto &[texto, valor] : esperados)
            EXPECT_EQ(texto->text(), valor) << texto->Name().toStdString();
        EXPECT_EQ(D()->gbUsuarios->Caption(), QStringLiteral("Usuários"));
        ConfereTamanhoAberto();
        D()->grab(); // lays the pages out as they are drawn
        EXPECT_TRUE(D()->TabSheet1->rect().contains(D()->gbUsuarios->geometry()))
            << D()->gbUsuarios->geometry().right() << "," << D()->gbUsuarios->geometry().bottom() << " in "
            << D()->TabSheet1->width() << "x" << D()->TabSheet1->height();
    });
}

// The header's names as the demo holds them, each whole and clear of its neighbours.
TEST_F(DetalheTitulo, TheHeaderShowsTheNamesWhole)
{
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        ConfereTamanhoAberto();
        D()->grab();
        const std::pair<TDBText *, QString> nomes[] = {
            {D()->DBText2, QStringLiteral("Cooperativa Agroindustrial Vale do Korva Ltda")},
            {D()->DBText16, QStringLiteral("Cooperativa Agroindustrial Vale do Korva Ltda")},
            {D()->DBText4, QStringLiteral("Papelaria São João Ltda")},
            {D()->DBText3, QStringLiteral("Duplicata")}};
        for (const auto &[texto, nome] : nomes) {
            EXPECT_EQ(texto->text(), nome);
            EXPECT_LE(texto->fontMetrics().horizontalAdvance(texto->text()), texto->width()) << nome.toStdString();
            for (QObject *o : D()->Panel1->children()) {
                auto *w = qobject_cast<QWidget *>(o);
                if (w && w != texto && w->isVisible()) {
                    EXPECT_FALSE(w->geometry().intersects(texto->geometry()))
                        << nome.toStdString() << " under " << w->objectName().toStdString();
                }
            }
        }
    });
}

// The history page: reversals' legend in their red, the totals under the grid and both
// within the page.
TEST_F(DetalheTitulo, TheHistoryPageKeepsItsLegendColoursAndItsTotalsWithinThePage)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        const auto cor = [&](const char *Nome) {
            auto *l = dynamic_cast<TLabel *>(D()->FindComponent(QString::fromLatin1(Nome)));
            return l ? l->palette().color(QPalette::WindowText) : QColor();
        };
        EXPECT_EQ(cor("lbEstorno"), QColor(Qt::red));
        EXPECT_EQ(cor("lbLiquidacao"), D()->TabSheet3->palette().color(QPalette::WindowText));
        ConfereTamanhoAberto();
        D()->PageControl1->SetActivePage(D()->TabSheet3);
        D()->grab(); // lays the pages out as they are drawn
        const QRect pagina = D()->TabSheet3->rect();
        EXPECT_TRUE(pagina.contains(D()->DBGrid1->geometry()));
        EXPECT_TRUE(pagina.contains(D()->Panel3->geometry()))
            << D()->Panel3->geometry().right() << "," << D()->Panel3->geometry().bottom() << " in " << pagina.width()
            << "x" << pagina.height();
        EXPECT_LT(D()->DBGrid1->geometry().bottom(), D()->Panel3->geometry().top());
    });
}

// tests/ui/screenshot_titulos.sh saves it on a virtual X server.
TEST_F(DetalheTitulo, TitulosScreenshotOfATitlesDetail)
{
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ConfereTamanhoAberto();
        SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe.png"));
    });
}

// The header's texts at the longest the schema allows show whole (a name on two lines
// at most, inside its own place) and lie on nothing else; the next title shows its own
// short texts in the same places. tests/ui/screenshot_titulos.sh saves the picture.
TEST_F(DetalheTitulo, TitulosScreenshotOfTheLongestHeaderTexts)
{
    struct Texto {
        const char *Campo;
        const char *Valor;
    };
    const Texto longos[] = {
        {"NUMERO_TITULO", "Adiantamento 21/2026"},
        {"RAZAO_SOCIAL_EMPRESA", "Cooperativa Agroindustrial dos Produtores do Alto Vale Korva"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Companhia Paranaense de Distribuição de Energia Elétrica S/A"},
        {"RAZAO_SOCIAL_LOCAL", "Cooperativa Agroindustrial dos Produtores do Alto Vale Korva"},
        {"DESCRICAO_ESPECIE_TITULO", "Duplicata de prestação de serviços rural"},
        {"CGC_FORNECEDOR", "76483817000120"},
    };
    const auto confere = [&](const std::string &Contexto) {
        D()->grab(); // lays the header out as it is drawn
        for (TWinControl *c : {static_cast<TWinControl *>(D()->Panel1)})
            for (int i = 0; i < c->ControlCount(); ++i) {
                TControl *a = c->Controls(i);
                QWidget *w = a->Widget();
                if (!a->Visible())
                    continue;
                if (auto *t = dynamic_cast<TDBText *>(a)) {
                    const QRect dentro = t->contentsRect();
                    const QRect precisa = t->fontMetrics().boundingRect(
                        dentro, int(t->alignment()) | (t->wordWrap() ? Qt::TextWordWrap : 0), t->text());
                    EXPECT_TRUE(dentro.contains(precisa))
                        << Contexto << " " << t->Name().toStdString() << " '" << t->text().toStdString() << "' needs "
                        << precisa.width() << "x" << precisa.height() << ", has " << dentro.width() << "x"
                        << dentro.height();
                } else if (auto *e = dynamic_cast<TDBEdit *>(a)) {
                    const int margens = 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 4;
                    EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()) + margens, e->width())
                        << Contexto << " " << e->Name().toStdString() << " '" << e->text().toStdString() << "'";
                }
                for (int j = i + 1; j < c->ControlCount(); ++j) {
                    TControl *b = c->Controls(j);
                    if (b->Visible()) {
                        EXPECT_FALSE(w->geometry().intersects(b->Widget()->geometry()))
                            << Contexto << " " << a->Name().toStdString() << " on " << b->Name().toStdString();
                    }
                }
            }
    };
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ConfereTamanhoAberto();
        for (const Texto &t : longos)
            Campo(t.Campo)->SetAsString(QString::fromUtf8(t.Valor));
        for (const Texto &t : longos)
            ASSERT_EQ(Campo(t.Campo)->AsString(), QString::fromUtf8(t.Valor)) << t.Campo;
        EXPECT_EQ(D()->DBEdit1->Text(), QStringLiteral("Adiantamento 21/2026"));
        confere("longest");
        SalvaTela(D(), Db.TempDir(), QStringLiteral("titulos_detalhe_textos_longos.png"));
        Q()->Cancel();
    });
    AbreDetalhe(7006, Como::Altera, [&] {
        ConfereTamanhoAberto();
        EXPECT_FALSE(D()->DBText4->text().isEmpty());
        confere("next title");
    });
}

// The pages a user reads on the demo titles: the seen and approved title's document, the
// paid title's history and methods, the conversion from its destination.
TEST_F(DetalheTitulo, TitulosScreenshotOfTheDetailPages)
{
    AbreTodos();
    const struct {
        qint64 Chave;
        TTabSheet *TF_Titulo_Pagar_Detalhe::*Pagina;
        const char *Arquivo;
    } paginas[] = {{7006, &TF_Titulo_Pagar_Detalhe::TabSheet1, "titulos_detalhe_documento.png"},
                   {7004, &TF_Titulo_Pagar_Detalhe::TabSheet3, "titulos_detalhe_historico.png"},
                   {5002, &TF_Titulo_Pagar_Detalhe::TabSheet4, "titulos_detalhe_modalidades.png"},
                   {7304, &TF_Titulo_Pagar_Detalhe::tbs_Conversao, "titulos_detalhe_conversao.png"}};
    for (const auto &p : paginas)
        AbreDetalhe(p.Chave, Como::Altera, [&] {
            ConfereTamanhoAberto();
            D()->PageControl1->SetActivePage(D()->*p.Pagina);
            SalvaTela(D(), Db.TempDir(), QString::fromLatin1(p.Arquivo));
        });
}

} // namespace

// The demo carrier's advance of 1.500,00 and what balances it, worked by hand: the refund
// receivable of 400,00 of which 250,00 came in counts 250,00, nothing was compensated, so
// 1.250,00 is left. Its trip advance is the trip's to balance and shows none.
TEST_F(DetalheTitulo, TheAdvanceBalanceCountsWhatTheRefundBroughtInAndLeavesTripAdvancesOut)
{
    const auto total = [&](const char *Nome) {
        auto *t = dynamic_cast<TDBText *>(D()->FindComponent(QString::fromLatin1(Nome)));
        EXPECT_NE(t, nullptr) << Nome;
        return t ? t->text() : QString();
    };
    AbreTodos();
    AbreDetalhe(7403, Como::Altera, [&] {
        EXPECT_EQ(Le({"p_Total", 'V', 1}), 1);
        EXPECT_EQ(total("DBText_VALOR_ADIANTAMENTO"), QStringLiteral("1.500,00"));
        EXPECT_EQ(total("DBText_T_COMPENSADO"), QStringLiteral("0,00"));
        EXPECT_EQ(total("DBText_T_RESARCIDO"), QStringLiteral("250,00"));
        EXPECT_EQ(total("DBText_SALDO"), QStringLiteral("1.250,00"));
    });
    // The rest of the refund comes in: all of its 400,00 counts, 1.100,00 left.
    Commit(QStringLiteral("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO, "
                          "SEQUENCIAL_TITULO_RECEBER, DATA_RECEBIMENTO, VALOR_PRINCIPAL) "
                          "VALUES (2, 9121, TRUNC(SYSDATE), 150)"));
    AbreDetalhe(7403, Como::Altera, [&] {
        EXPECT_EQ(total("DBText_T_RESARCIDO"), QStringLiteral("400,00"));
        EXPECT_EQ(total("DBText_SALDO"), QStringLiteral("1.100,00"));
    });
    AbreDetalhe(7404, Como::Altera, [&] {
        EXPECT_EQ(total("DBText_VALOR_ADIANTAMENTO"), QString());
        EXPECT_EQ(total("DBText_SALDO"), QString());
    });
}
