// The bank tabs fitted to the modality: sequences of choices on one record (what a row
// does not name keeps what the choice before left), with the pages, captions, panels and
// record values after each; the favoured party's defaults; a browsed record never written.
#include "regras_fixture.h"

#include <type_traits>

namespace {

// The bound rules keep their table by reference: one given as a temporary does not compile.
static_assert(!std::is_constructible_v<TRegrasJanela<TJanelaRegras, TFatosModalidade>, TJanelaRegras &,
                                       std::vector<TRegraModalidade> &&>);
// The counterpart of the assertion above. A named table must still be accepted, which shows that
// the first one fails to construct because of the temporary and not because the other arguments do
// not fit.
static_assert(std::is_constructible_v<TRegrasJanela<TJanelaRegras, TFatosModalidade>, TJanelaRegras &,
                                      const std::vector<TRegraModalidade> &>);

// Names of Banco do Brasil's three pages, used both for the lists of offered pages and for the
// tests that need only one of them.
const QString kCreditoBB = QStringLiteral("TabCreditoCCBB"), kTituloBB = QStringLiteral("TabDupBancariaBB"),
              kTributoBB = QStringLiteral("TabTributoBB");

// One record is led through ten choices. Several of them undo what an earlier one did, so a rule
// that sets a control without setting it back elsewhere is found out.
TEST_F(RegrasModalidade, BancoDoBrasilFollowsItsModalities)
{
    NovoRegistro(1, {}, [&] {
        // Put there beforehand so that the steps can tell apart a code that leaves the column
        // alone from one that writes it: 01 must still show "20", and 11 must turn it into "98".
        Registro("FINALIDADE_DOC")->SetAsString(QStringLiteral("20"));
        // The steps depend on their order. Code 04 hides pnlTipoServPagBB and 10 brings it back,
        // and 10 turns off dbeCodBancoForn until 11 turns it on. The second step for 11 adds the
        // tax page beside the bills, and 30 must take it away again. Inserting or moving a step
        // changes what the later ones should expect.
        Percorre("pgFormaLancBB",
                 {{"01",
                   {},
                   {kCreditoBB},
                   "TabCreditoCCBB",
                   {{"pnlFavorecidoBB", true},
                    {"pnlDadosFavorecidoBB", true},
                    {"ckPagFGTSBB", false},
                    {"pnlTipoServPagBB", true}},
                   {{"dbeCodBancoForn", true}, {"dbCcFornBB", true}, {"rgTipoServicoDupBB", true}},
                   {},
                   {{"FINALIDADE_DOC", "20"}}},
                  // A code no row names changes no page.
                  {"99", {}, {kCreditoBB}, "TabCreditoCCBB"},
                  {"04", {}, {kCreditoBB}, "TabCreditoCCBB", {{"pnlTipoServPagBB", false}}},
                  {"10",
                   {},
                   {kCreditoBB},
                   "TabCreditoCCBB",
                   {{"pnlTipoServPagBB", true}},
                   {{"dbeCodBancoForn", false}, {"dbAgFornBB", false}, {"dbDigCcFornBB", false}}},
                  {"11",
                   0,
                   {kTituloBB},
                   "TabDupBancariaBB",
                   {{"pnlDadosFavorecidoBB", false},
                    {"pnlFGTSBB", false},
                    {"pnlDataExercicioBB", false},
                    {"pnlTipoServicoTributoBB", false},
                    {"ckPagFGTSBB", true}},
                   {{"dbeCodBancoForn", true}},
                   {},
                   {{"FINALIDADE_DOC", "98"}}},
                  {"11",
                   1,
                   {kTituloBB, kTributoBB},
                   "TabDupBancariaBB",
                   {{"pnlFGTSBB", true}},
                   {},
                   {},
                   {{"FINALIDADE_DOC", "98"}}},
                  {"30",
                   {},
                   {kTituloBB},
                   "TabDupBancariaBB",
                   {{"pnlDadosFavorecidoBB", true}},
                   {{"rgTipoServicoDupBB", false}}},
                  {"21",
                   {},
                   {kTributoBB},
                   "TabTributoBB",
                   {{"pnlFavorecidoBB", false},
                    {"pnlFGTSBB", false},
                    {"pnlDataExercicioBB", true},
                    {"pnlIeTributoBB", true},
                    {"pnlValorOutrasEntidadesBB", false}},
                   {},
                   {{"lblExercicioBB", QStringLiteral("Exercício (MMAAAA) / N° Parcela")}}},
                  {"18",
                   {},
                   {kTributoBB},
                   "TabTributoBB",
                   {{"pnlReceitaTributoBB", true}, {"pnlIeTributoBB", false}, {"pnlValorOutrasEntidadesBB", true}},
                   {},
                   {{"lblExercicioBB", QStringLiteral("Exercício (MMAAAA)")}}},
                  {"16",
                   {},
                   {kTributoBB},
                   "TabTributoBB",
                   {{"pnlReceitaTributoBB", false}},
                   {},
                   {{"lblExercicioBB", QStringLiteral("Exercício (DDMMAAAA)")}}}});
        EXPECT_FALSE(Item("rgTipoServicoBB", 0) && Registro("MODALIDADE_PAGAMENTO")->AsString() == u"05");
        // Chosen outside the list of steps because single items of a radio group are looked at
        // next. Indexes count from zero: 05 turns off the first service type and leaves the second
        // on.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("05"));
        M()->AplicaModalidade();
        EXPECT_FALSE(Item("rgTipoServicoBB", 0));
        EXPECT_TRUE(Item("rgTipoServicoBB", 1));
    });
}

// The page caption has two sources, the text chosen in the list and the description stored on the
// record. The three runs below cover the description alone, neither of them, and the list's text.
TEST_F(RegrasModalidade, SantanderCaptionsItsPagesByTheModality)
{
    // Goes before the modality's text on the tax and IPVA pages. With no text from either source
    // it stands alone as the caption, trailing dash and space included, as step 17 expects.
    const QString prefixo = QStringLiteral("Tributos e Impostos SEM código de barras - ");
    NovoRegistro(33, {}, [&] {
        // The test moves this list by hand. Writing a code to the record does not stand in for it,
        // as the captions in the last run show.
        auto *lista = dynamic_cast<TDBComboBox *>(C("dbFormaLancamentoSantander"));
        // No text in the list: the record's stored description.
        Registro("DESCRICAO_MODALIDADE")->SetAsString(QStringLiteral("Caixa \"Autenticação\""));
        // Index -1 means nothing is selected, so the list has no text to give and the caption has
        // to come from DESCRICAO_MODALIDADE.
        lista->SetItemIndex(-1);
        // The observation panel goes on, off and on again over 20, 35 and 03, all on the same
        // page, so its state must come from the code and not from the page.
        Percorre(
            "pgFormaLancSantander",
            {{"20",
              {},
              {QStringLiteral("TabCreditoCCSantander")},
              "TabCreditoCCSantander",
              {{"pnlObservacao", true}, {"pnlTipoContaSantander", false}, {"pnlTipoServicoSantander", true}},
              {{"dbeCodBancoFornSantander", true}},
              {{"TabCreditoCCSantander", QStringLiteral("Caixa \"Autenticação\"")}}},
             {"35", {}, {QStringLiteral("TabCreditoCCSantander")}, nullptr, {{"pnlObservacao", false}}},
             {"03",
              {},
              {QStringLiteral("TabCreditoCCSantander")},
              nullptr,
              {{"pnlObservacao", true}, {"pnlTipoContaSantander", true}, {"pnlCamaraCompensacaoSantander", true}}}});
        // With the list still at -1 this takes away the second source too, which is what leaves
        // step 17 with the bare prefix.
        Registro("DESCRICAO_MODALIDADE")->Clear();
        // Code 17 turns the reference field off and 16 turns it on, with 18 between them saying
        // nothing of it. Moving 18 behind 16 would change the state it has to find. The last two
        // steps go from the accounts page, which writes "98", to a credit whose bank field is
        // locked.
        Percorre(
            "pgFormaLancSantander",
            {{"17",
              {},
              {QStringLiteral("TabTributoSantander")},
              "TabTributoSantander",
              {{"pnlFavorecidoSantander", false}, {"pnlObservacao", false}, {"pnlValorOutrasEntidadesSantander", true}},
              {{"lblReferenciaTributoSantander", false}, {"dbeReferenciaTributoSantander", false}},
              {{"TabTributoSantander", prefixo}, {"lblExercicioSantander", QStringLiteral("Exercício (\"MMAAAA\")")}}},
             // The reference stays as 17 left it.
             {"18",
              {},
              {QStringLiteral("TabTributoSantander")},
              nullptr,
              {{"pnlReceitaTributoSantander", true}},
              {{"dbeReferenciaTributoSantander", false}}},
             {"16",
              {},
              {QStringLiteral("TabTributoSantander")},
              nullptr,
              {},
              {{"dbeReferenciaTributoSantander", true}},
              {{"lblExercicioSantander", QStringLiteral("Exercício (\"DDMMAAAA\")")}}},
             {"11",
              1,
              {QStringLiteral("TabContasTributosComCodigoBarrasSantander")},
              nullptr,
              {{"pnlFavorecidoSantander", true}},
              {},
              {},
              {{"FINALIDADE_DOC", "98"}}},
             // Credit in its own account only: the creditor's bank is fixed.
             {"01",
              {},
              {QStringLiteral("TabCreditoCCSantander")},
              nullptr,
              {},
              {{"dbeCodBancoFornSantander", false}, {"psqBancoSantander1", false}}}});
        // The list's text, when it has one, names the page.
        lista->SetItemIndex(2);
        // The list stays on its third entry for both steps, so 05 and 25 show the same text,
        // "Crédito em Conta Poupança", the second behind the prefix. The caption follows the
        // list's selection, not the code on the record.
        Percorre("pgFormaLancSantander",
                 {{"05",
                   {},
                   {QStringLiteral("TabCreditoCCSantander")},
                   nullptr,
                   {},
                   {},
                   {{"TabCreditoCCSantander", QStringLiteral("Crédito em Conta Poupança")}}},
                  {"25",
                   {},
                   {QStringLiteral("TabIpvaSantander")},
                   nullptr,
                   {},
                   {},
                   {{"TabIpvaSantander", prefixo + QStringLiteral("Crédito em Conta Poupança")}}}});
        // After all the page changes inside the bank's tab, the outer page control must still
        // stand on that bank's own tab.
        EXPECT_EQ(M()->PageControl1->ActivePage()->Name(), u"TabSantander");
    });
}

// Most of what this bank needs checked is what a tax does not show, so the steps begin with the
// barest tax and then add panels.
TEST_F(RegrasModalidade, RealShowsOnlyWhatEachTaxNeeds)
{
    // Shared by the tax steps, which all stay on this one page, so the differences between them
    // lie in its panels alone.
    const QString tributo = QStringLiteral("TabTributoReal");
    NovoRegistro(356, {}, [&] {
        // Code 19 hides the year, instalment and revenue panels, and 22 must show the first two
        // again. Likewise 27 hides the instalment of the vehicle tax and 26 shows it. The account
        // field is on for 31 and off for 02, and the creditor's bank goes from off at 01 to on at
        // 19.
        Percorre(
            "pgFormaLancReal",
            {{"01",
              {},
              {QStringLiteral("TabCreditoCCReal")},
              "TabCreditoCCReal",
              {{"pnlDataExercicio", false}, {"pnlFGTSReal", false}},
              {{"dbeCodBancoFornReal", false}, {"psqBancoReal1", false}}},
             {"19",
              {},
              {tributo},
              "TabTributoReal",
              {{"pnlDataExercicio", false},
               {"pnlParcelaTributoReal", false},
               {"pnlReceitaTributoReal", false},
               {"pnlValorOutrasEntidadesReal", false},
               {"pnlIeTributoReal", false},
               {"pnlDividaAtivaTributoReal", false},
               {"pnlTipoServicoTributoReal", true}},
              {{"dbeCodBancoFornReal", true}}},
             {"22",
              {},
              {tributo},
              nullptr,
              {{"pnlDataExercicio", true}, {"pnlParcelaTributoReal", true}, {"pnlValorOutrasEntidadesReal", false}},
              {},
              {{"lblExercicio", QStringLiteral("Exercício (\"MMAAAA\")")}}},
             {"17", {}, {tributo}, nullptr, {}, {{"lblReferenciaTributo", false}, {"dbeReferenciaTributo", false}}},
             {"27",
              {},
              {QStringLiteral("TabIpvaReal")},
              "TabIpvaReal",
              {{"pnlParcelaIpvaReal", false}, {"pnlFavorecidoReal", false}}},
             {"26", {}, {QStringLiteral("TabIpvaReal")}, nullptr, {{"pnlParcelaIpvaReal", true}}},
             {"11",
              0,
              {QStringLiteral("TabDupBancariaReal")},
              nullptr,
              {{"ckPagFGTSReal", true}},
              {},
              {},
              {{"FINALIDADE_DOC", "98"}}},
             {"31",
              {},
              {QStringLiteral("TabDupBancariaReal")},
              nullptr,
              {{"ckPagFGTSReal", false}},
              {{"rgTipoServicoDupReal", false}, {"dbCcFornReal", true}}},
             {"02", {}, {QStringLiteral("TabCreditoCCReal")}, nullptr, {}, {{"dbCcFornReal", false}}}});
    });
}

// Two banks in one test, each on a new record of its own, so nothing set for the first is on the
// second one's record.
TEST_F(RegrasModalidade, UnibancoAndCitibank)
{
    // The code 30 comes first so that a page is already showing: the empty code after it can then
    // be seen to leave that page in place.
    NovoRegistro(409, {}, [&] {
        // No code: no page changes; only the order and cheque services are offered.
        Percorre("pgFormaLancUnb",
                 {{"30", {}, {QStringLiteral("TabDupBancariaUnb")}, "TabDupBancariaUnb"},
                  {"", {}, {QStringLiteral("TabDupBancariaUnb")}, "TabDupBancariaUnb"}});
        // The first four service types, indexes 0 to 3, must be off while no code is chosen.
        // Indexes 4 and 5 are the two that stay on.
        for (int i : {0, 1, 2, 3})
            EXPECT_FALSE(Item("rgTipoServicoUnb", i)) << i;
        EXPECT_TRUE(Item("rgTipoServicoUnb", 4));
        EXPECT_TRUE(Item("rgTipoServicoUnb", 5));
        // Codes 05 and 07 share the tax page but turn the same controls opposite ways: the revenue
        // panel on then off, the document type off then on. The year's form shrinks from AAAAMMDD
        // to AAAAMM. Code 01 then has to bring back the favoured party's data that 05 hid.
        Percorre("pgFormaLancUnb",
                 {{"05",
                   {},
                   {QStringLiteral("TabTributoUnb")},
                   "TabTributoUnb",
                   {{"pnlReceitaTributoUnb", true},
                    {"pnlTipoDocumentoTribUnb", false},
                    {"psqCodPagGPSUnb", false},
                    {"pnlDadosFavorecidoUnb", false}},
                   {{"dbeReferenciaTributoUnb", false}},
                   {{"lblExercicioUnb", QStringLiteral("Exercício (AAAAMMDD)")}}},
                  {"07",
                   {},
                   {QStringLiteral("TabTributoUnb")},
                   nullptr,
                   {{"pnlReceitaTributoUnb", false}, {"pnlTipoDocumentoTribUnb", true}, {"psqCodPagGPSUnb", true}},
                   {{"dbeReferenciaTributoUnb", true}},
                   {{"lblExercicioUnb", QStringLiteral("Exercício (AAAAMM)")}}},
                  {"01", {}, {QStringLiteral("TabCreditoCCUnb")}, nullptr, {{"pnlDadosFavorecidoUnb", true}}}});
        EXPECT_TRUE(Item("rgCamaraCompensacaoUnb", 2));
        // The reverse of the state without a code: with a credit chosen the first service type is
        // on and the fifth is off.
        EXPECT_TRUE(Item("rgTipoServicoUnb", 0));
        EXPECT_FALSE(Item("rgTipoServicoUnb", 4));
    });
    NovoRegistro(745, {}, [&] {
        // The branch code is put on the record before the steps, since the label is filled while
        // the modality is applied: "003" must come out as RIO DE JANEIRO.
        Registro("CODIGO_FILIAL")->SetAsString(QStringLiteral("003"));
        // The same label the steps check by name, kept so that its caption can be read once more
        // at the end, apart from any step.
        auto *nome = dynamic_cast<TLabel *>(C("lblFilialCitiBank"));
        Percorre("pgFormaLancCtb",
                 {{"073",
                   {},
                   {QStringLiteral("TabCreditoCCCtb")},
                   "TabCreditoCCCtb",
                   {{"pnlFilialCCCtb", true}},
                   {},
                   {{"lblFilialCitiBank", QStringLiteral("RIO DE JANEIRO")}}}});
        // A new branch is set together with a code that hides the branch panel. The label must
        // change to PORTO ALEGRE all the same, so its text does not depend on the panel being
        // visible.
        Registro("CODIGO_FILIAL")->SetAsString(QStringLiteral("011"));
        // The panel goes, the name still follows the code while the credit page is offered.
        Percorre("pgFormaLancCtb",
                 {{"071",
                   {},
                   {QStringLiteral("TabCreditoCCCtb")},
                   nullptr,
                   {{"pnlFilialCCCtb", false}},
                   {},
                   {{"lblFilialCitiBank", QStringLiteral("PORTO ALEGRE")}}}});
        // The branch changes to "001" just before the move to the bills page. From here on code
        // and label disagree on purpose: the record holds "001" and the label still names the
        // branch of "011".
        Registro("CODIGO_FILIAL")->SetAsString(QStringLiteral("001"));
        Percorre("pgFormaLancCtb", {{"081", {}, {QStringLiteral("TabDupBancariaCtb")}, "TabDupBancariaCtb"}});
        // With the credit page's tab hidden the name stays as it was.
        Percorre("pgFormaLancCtb",
                 {{"07",
                   {},
                   {QStringLiteral("TabDupBancariaCtb")},
                   nullptr,
                   {},
                   {},
                   {{"lblFilialCitiBank", QStringLiteral("PORTO ALEGRE")}}}});
        // Confirms the old name on the label itself after both bill steps, so a late update in
        // either of them would be noticed.
        EXPECT_EQ(nome->Caption(), u"PORTO ALEGRE");
    });
}

// Covers the other layout of bank 237, whose pages sit in PageControl2, while the CNAB 240 record
// further down uses pgFormaLancBradesco.
TEST_F(RegrasModalidade, BradescoPagForPagesAndItsTwoDefaults)
{
    // Names of the pages used by more than one step. The cheque page appears only once and is
    // written out in its step.
    const QString cc = QStringLiteral("TabSheet_cc"), doc = QStringLiteral("TabSheet_doc"),
                  terceiro = QStringLiteral("TabSheet_terceiro"), dda = QStringLiteral("TabDDA");
    // The second argument separates the two layouts of the same bank. With "CNAB 240" in its place
    // the page control walked here would not be the one the rules fit.
    NovoRegistro(237, QStringLiteral("CNAB 500"), [&] {
        // The supplier's bank decides on Panel14 for code 30. A bank other than the payer's own
        // 237 must show it, and the two runs below try 237 itself and no bank at all.
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(341);
        // Codes 01 and 05 share a page and differ in its caption only. Code 01 also writes the
        // document type "05" and 07 the free field "C", the two defaults that the test after this
        // one looks for on a changed record. Code 31 must follow 30, since it expects the page 30
        // opened to be still there.
        Percorre("PageControl2",
                 {{"01",
                   {},
                   {cc},
                   "TabSheet_cc",
                   {},
                   {},
                   {{"TabSheet_cc", QStringLiteral("Crédito em Conta Corrente")}},
                   {{"TIPO_DOCUMENTO", "05"}}},
                  {"05",
                   {},
                   {cc},
                   nullptr,
                   {},
                   {},
                   {{"TabSheet_cc", QStringLiteral("Crédito em Conta Corrente Real Time")}}},
                  {"07",
                   {},
                   {doc},
                   "TabSheet_doc",
                   {},
                   {},
                   {{"TabSheet_doc", QStringLiteral("TED CIP")}},
                   {{"CAMPO_LIVRE", "C"}}},
                  {"30",
                   {},
                   {dda},
                   "TabDDA",
                   {{"Panel14", true}},
                   {},
                   {{"TabDDA", QStringLiteral("Rastreamento de Titulos (DDA)")}}},
                  // The third party's boleto leaves the tracked-titles page beside it.
                  {"31", {}, {terceiro, dda}, nullptr},
                  {"02", {}, {QStringLiteral("TabSheet_ChequeOp")}, "TabSheet_ChequeOp"}});
        Registro("CODIGO_BANCO_FORNECEDOR")->SetAsFloat(237);
        // The code is the same as in the earlier step, so only the supplier's bank can account for
        // the panel now being hidden.
        Percorre("PageControl2", {{"30", {}, {dda}, "TabDDA", {{"Panel14", false}}}});
        // A null bank must count like the bank's own and not like a foreign one, although null is
        // not equal to 237 either.
        Registro("CODIGO_BANCO_FORNECEDOR")->Clear();
        Percorre("PageControl2", {{"30", {}, {dda}, "TabDDA", {{"Panel14", false}}}});
    });
}

// A changed record keeps its document type and free field: those two defaults are a new
// record's.
TEST_F(RegrasModalidade, PagForDefaultsOnlyANewRecord)
{
    // Both stored values differ from the defaults, "02" against "05" and "D" against "C", so a
    // default written by mistake cannot go unseen.
    InsereModalidade(9101, kTitulo, 100, QStringLiteral("TIPO_DOCUMENTO, CAMPO_LIVRE"), QStringLiteral("'02', 'D'"));
    AbreRegistro(kTitulo, 9101, [&] {
        // The state is what this test is about, so it stops here if the record was not opened for
        // change. In an insert the expectations below would not hold.
        ASSERT_EQ(QM()->State(), dsEdit);
        // These are the two codes that write a default on a new record: 01 the document type, 07
        // the free field. Both are applied before anything is read.
        for (const char *m : {"01", "07"}) {
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(m));
            M()->AplicaModalidade();
        }
        EXPECT_EQ(Registro("TIPO_DOCUMENTO")->AsString(), u"02");
        EXPECT_EQ(Registro("CAMPO_LIVRE")->AsString(), u"D");
    });
}

// A record only browsed is shown as its modality says and never written (the "98" of the
// accounts and taxes, the Itau drawer and payer).
TEST_F(RegrasModalidade, ABrowsedRecordIsNeverWritten)
{
    // Any value but "98" would serve here: "98" is what code 11 writes on a record that may be
    // changed, and equal values would hide the write.
    InsereModalidade(9102, kTitulo, 100, QStringLiteral("FINALIDADE_DOC"), QStringLiteral("'20'"));
    // Bank 1 with code 11 is a pair whose rules do write a column, as the Banco do Brasil steps
    // show. With a code that writes nothing the test would pass without proving anything.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 1, "
                          "MODALIDADE_PAGAMENTO = '11' WHERE ID_TITULO_PAGAR_MODALIDADE = 9102"));
    AbreRegistro(kTitulo, 9102, [&] {
        // The record is opened for change, so the edit is given up first to bring the dataset back
        // to plain browsing. The next line makes sure that this is the state reached.
        QM()->Cancel();
        ASSERT_EQ(QM()->State(), dsBrowse);
        // A rule that tried to write in this state and raised an error would fail here, before the
        // values are compared.
        EXPECT_NO_THROW(M()->AplicaModalidade());
        // The screen must still follow the code. Skipping the rules altogether for a browsed
        // record would leave the values right and this list wrong.
        EXPECT_EQ(PaginasOferecidas("pgFormaLancBB"), QStringList{kTituloBB});
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"20");
        EXPECT_TRUE(Registro("RAZAO_SOCIAL_SACADOR")->IsNull());
        EXPECT_TRUE(Registro("RAZAO_SOCIAL_PAGADOR")->IsNull());
    });
    // Reads the stored row once the record is closed, so a change that was saved on the way out
    // would be caught as well as one on the open record.
    EXPECT_EQ(Armazenadas(kTitulo).at(9102).at(QStringLiteral("FINALIDADE_DOC")), u"20");
}

// The favoured party of a new record: the supplier's where the bank's own page shows it,
// whatever other banks' tabs were left showing; cleared where that page hides it; the
// title's own favoured party over it; the Itau drawer and payer.
TEST_F(RegrasModalidade, TheFavouredPartyFollowsTheBanksOwnPage)
{
    // Reads name and number together, so one comparison covers both. A null column reads as an
    // empty string, which is how the accounts-and-taxes case below expects the number.
    const auto favorecido = [&]() {
        return std::pair{Registro("RAZAO_SOCIAL_FAVORECIDO")->AsString(), Registro("CNPJ_CPF_FAVORECIDO")->AsString()};
    };
    // The supplier's name and number as they must arrive on the record. The number stands there
    // without punctuation, as fourteen digits.
    const std::pair<QString, QString> fornecedor{QStringLiteral("Papelaria São João Ltda"),
                                                 QStringLiteral("11222333000181")};
    NovoRegistro(341, {}, [&] {
        // Every other bank's favoured panels left hidden: Itau's own page decides.
        for (const TAbaMontada &a : M()->Abas)
            if (a.Aba->Banco != 341) {
                // Both panels and the tab are hidden for every bank but 341. Rules that looked at
                // whichever tab came first would then clear the favoured party instead of filling
                // it in.
                a.PainelFavorecido->SetVisible(false);
                a.PainelDadosFavorecido->SetVisible(false);
                a.Tab->SetTabVisible(false);
            }
        // Emptied first, so that a value found afterwards was put there by the call below and not
        // left from the opening of the record.
        Registro("RAZAO_SOCIAL_FAVORECIDO")->Clear();
        Registro("CNPJ_CPF_FAVORECIDO")->Clear();
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        M()->AplicaModalidade();
        EXPECT_EQ(favorecido(), fornecedor);
        EXPECT_EQ(Registro("TIPO_PESSOA_FAVORECIDO")->AsString(), u"J");
        // The drawer is the favoured party, the payer the title's company.
        EXPECT_EQ(Registro("RAZAO_SOCIAL_SACADOR")->AsString(), fornecedor.first);
        // Compared with the supplier's own constants and not with the favoured party's columns, so
        // a fault in both sets of columns cannot cancel out.
        EXPECT_EQ(Registro("CNPJ_CPF_SACADOR")->AsString(), fornecedor.second);
        EXPECT_EQ(Registro("RAZAO_SOCIAL_PAGADOR")->AsString(), u"Cooperativa Agroindustrial Vale do Korva Ltda");
        EXPECT_EQ(Registro("CNPJ_CPF_PAGADOR")->AsString(), u"11444777000161");
        EXPECT_EQ(Registro("TIPO_PESSOA_PAGADOR")->AsString(), u"J");
    });
    // Here only the code is changed, from tax to credit to accounts, to show that the favoured
    // party is cleared, filled and half cleared again on the same record.
    NovoRegistro(1, {}, [&] {
        // Banco do Brasil's tax page hides both: nothing kept though every other tab shows them.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("16"));
        // The earlier Banco do Brasil steps show the favoured party's panels hidden on the tax
        // page. Hidden fields must also be empty, or the record would keep a name and number the
        // user cannot see.
        M()->AplicaModalidade();
        EXPECT_TRUE(Registro("RAZAO_SOCIAL_FAVORECIDO")->IsNull());
        EXPECT_TRUE(Registro("CNPJ_CPF_FAVORECIDO")->IsNull());
        EXPECT_TRUE(Registro("TIPO_PESSOA_FAVORECIDO")->IsNull());
        // Back on the credit page the supplier's come again.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        M()->AplicaModalidade();
        EXPECT_EQ(favorecido(), fornecedor);
        // The accounts-and-taxes page shows the name only.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("11"));
        M()->AplicaModalidade();
        // The name stays and the number goes, since the two columns follow different panels: for
        // code 11 the panel with the party's data is hidden. The empty QString stands for the null
        // number.
        EXPECT_EQ(favorecido(), (std::pair{fornecedor.first, QString()}));
    });
    // A bank without a tab of its own hides nothing.
    NovoRegistro(275, {}, [&] {
        // Only the name is emptied and no code is chosen. The call must fill the name in again and
        // must leave the number, which the pair also holds, in place.
        Registro("RAZAO_SOCIAL_FAVORECIDO")->Clear();
        M()->AplicaModalidade();
        EXPECT_EQ(favorecido(), fornecedor);
    });
}

// The supplier is the usual source of the favoured party and of the account. A party named on the
// title itself must replace it in both, the bank and account included.
TEST_F(RegrasModalidade, ATitlesOwnFavouredPartyIsPaid)
{
    // Done before the record is opened, so that the title is read with its favoured party already
    // set.
    Commit(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 2 WHERE SEQUENCIAL_TITULO_PAGAR = %1")
               .arg(kTitulo));
    NovoRegistro(1, {}, [&] {
        // The title's dataset that the rules work from. Its pointer is checked before use, and the
        // test ends there if there is none.
        TDataSet *titulo = TituloDasRegras(*M());
        ASSERT_NE(titulo, nullptr);
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
        M()->AplicaModalidade();
        // Each pair sets a column of the record against the title's column it is copied from.
        // Comparing with the title, and not with fixed text, keeps the test valid if the data of
        // party 2 changes.
        for (const auto &[coluna, origem] : {std::pair{"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"},
                                             std::pair{"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
                                             std::pair{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
                                             std::pair{"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"}})
            EXPECT_EQ(Registro(coluna)->AsString(), titulo->FieldByName(QString::fromLatin1(origem))->AsString())
                << coluna;
        // Two empty strings are equal too, so without this line the comparisons above would also
        // pass with no favoured party found at all.
        EXPECT_FALSE(titulo->FieldByName(QStringLiteral("RAZAO_FAVORECIDO"))->AsString().isEmpty());
    });
}

} // namespace

namespace {

// First the pages and panels over a run of codes, then the items of the two service type groups,
// which are easier to read as strings of ones and zeros.
TEST_F(RegrasModalidade, BradescoCnab240PagesPixAndServiceTypes)
{
    const QString credito = QStringLiteral("TabCreditoCCBradesco"), pix = QStringLiteral("TabPix"),
                  tributo = QStringLiteral("TabTributoBradesco");
    NovoRegistro(237, QStringLiteral("CNAB 240"), [&] {
        // Differs from the "01" that the PIX step must write, so that step cannot pass on a value
        // that was already there.
        Registro("FINALIDADE_DOC")->SetAsString(QStringLiteral("07"));
        // Code 45 turns the key fields on and the QR code off, and 47 does the opposite on the
        // same page. Code 06 must come straight after a PIX step, as it shows that page going away
        // with no other taking its place. Among the taxes 17 hides the payment code, 16 shows it
        // and 22 hides it again. The closing credit locks the branch field that the first one had
        // opened.
        Percorre(
            "pgFormaLancBradesco",
            {{"01",
              {},
              {credito},
              "TabCreditoCCBradesco",
              {{"pnlDadosFavorecidoBradesco", true}},
              {{"dbAgFornBradesco", true}, {"lblContaFornBradesco", true}}},
             // PIX after credit: its page alone, the key fields on, " Crédito em Conta" chosen.
             {"45",
              {},
              {pix},
              "TabPix",
              {},
              {{"cxDBRG_tipo_chave_pix", true}, {"DBM_chave_pix", true}, {"DBM_pix_qrcode", false}},
              {},
              {{"FINALIDADE_DOC", "01"}}},
             {"47",
              {},
              {pix},
              "TabPix",
              {},
              {{"cxDBRG_tipo_chave_pix", false}, {"DBM_chave_pix", false}, {"DBM_pix_qrcode", true}}},
             // A code of no row: the PIX page still goes (the engine hides it first).
             {"06", {}, {}, nullptr},
             {"17",
              {},
              {tributo},
              "TabTributoBradesco",
              {{"pnlDadosFavorecidoBradesco", false},
               {"pnlCodigoPagamentoBradesco", false},
               {"pnlNumReferenciaBradesco", false},
               {"pnlTipoServicoTributoBradesco", true}},
              {},
              {{"lblExercicioBradesco", QStringLiteral("Exercício (MMAAAA)")}}},
             {"16", {}, {tributo}, nullptr, {{"pnlCodigoPagamentoBradesco", true}, {"pnlNumReferenciaBradesco", true}}},
             {"22",
              {},
              {tributo},
              nullptr,
              {{"pnlHonorarioBradesco", true}, {"pnlCodigoPagamentoBradesco", false}, {"pnlIeTributoBradesco", true}}},
             {"25", {}, {QStringLiteral("TabIpvaBradeco")}, "TabIpvaBradeco"},
             {"10", {}, {credito}, nullptr, {}, {{"dbAgFornBradesco", false}, {"lblDigContaFornBradesco", false}}}});
        // Turns the first n items of a radio group into text, the leftmost character being index
        // 0. In "000100000" only the fourth item is on, and a failure prints both patterns side by
        // side.
        const auto itens = [&](const char *Grupo, int n) {
            QString s;
            for (int i = 0; i < n; ++i)
                s += Item(Grupo, i) ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        // 06 leaves only the ninth of the first nine service types on.
        for (const auto &[modalidade, servico, dup] :
             {std::tuple{"06", "000000001", "000"}, std::tuple{"01", "111011111", "000"},
              std::tuple{"30", "001000001", "110"}, std::tuple{"19", "000100000", "001"},
              std::tuple{"13", "000000000", "010"}}) {
            // The five codes run on one record without a reset, so each must turn items on as well
            // as off: 01 lights seven that 06 had put out, and 30 then leaves two of its eight.
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(modalidade));
            M()->AplicaModalidade();
            EXPECT_EQ(itens("rgTipoServicoBradesco", 9), QString::fromLatin1(servico)) << modalidade;
            // The second group moves on its own: 06 and 01 both leave it dark while the first
            // group differs, and 19 turns on only its third item.
            EXPECT_EQ(itens("rgTipoServicoDupBradesco", 3), QString::fromLatin1(dup)) << modalidade;
        }
        // Items 10 to 17 are never touched.
        EXPECT_EQ(itens("rgTipoServicoBradesco", 17).mid(9), u"11111111");
    });
}

// Which tabs are offered depends here on the choice before as well as on the code, so the same tax
// code 16 is tried twice and expects two different lists.
TEST_F(RegrasModalidade, ItauPagesKeepTheCreditTabBesideTaxesAndPix)
{
    // The four pages of the bank's tab. Steps that expect two of them at once list the credit page
    // first.
    const QString credito = QStringLiteral("TabCreditoCCItau"), tributo = QStringLiteral("TabTributoItau"),
                  titulo = QStringLiteral("TabDupBancariaItau"), pix = QStringLiteral("tbPIX");
    NovoRegistro(341, {}, [&] {
        // At the first 16 the credit tab is still there from 01, so two pages are expected. Code
        // 30 takes it away, and the second 16 therefore offers the tax page alone. Code 21 comes
        // after PIX and must leave that page standing, and 43 ends on the credit page by itself.
        // The payer panel also goes on with 30 and off with 13.
        Percorre("pgFormaLancItau",
                 {{"01", {}, {credito}, "TabCreditoCCItau"},
                  // Tax after credit: the credit page's tab stays beside it.
                  {"16",
                   {},
                   {credito, tributo},
                   "TabTributoItau",
                   {{"pnlCodigoPagamento", true}, {"pnlDadosFavorecidoItau", false}, {"pnlFavorecidoItau", true}},
                   {},
                   {{"lblExercicioItau", QStringLiteral("Exercício (DDMMAAAA)")}}},
                  {"30", {}, {titulo}, "TabDupBancariaItau", {{"pnlPagadorItau", true}}},
                  {"13", {}, {titulo}, nullptr, {{"pnlPagadorItau", false}}},
                  // After a bill the credit tab is gone, and a tax does not bring it back.
                  {"16", {}, {tributo}, "TabTributoItau"},
                  {"45",
                   {},
                   {pix},
                   "tbPIX",
                   {},
                   {{"memoQRCode", false}, {"memoChave", true}, {"cxTipoChave", true}},
                   {},
                   {{"FINALIDADE_DOC", "20"}}},
                  {"21", {}, {pix}, nullptr},
                  {"43", {}, {credito}, nullptr}});
        // Applied by itself, since the items of the service group are read next and not the pages.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("29"));
        M()->AplicaModalidade();
        // One comparison covers the nine items: the expected state is true for index 3 only, so
        // the other eight must be off.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Item("rgTipoServicoItau", i), i == 3) << i;
        // Indexes 9 and 10 lie beyond the nine that the code switches, and must still be on
        // although eight of those before them are off.
        EXPECT_TRUE(Item("rgTipoServicoItau", 9));
        EXPECT_TRUE(Item("rgTipoServicoItau", 10));
    });
}

// The Bradesco CNAB 240 tax and vehicle pages hide the favoured party: a new record keeps
// neither the supplier's name nor its number there.
TEST_F(RegrasModalidade, BradescoTaxPagesClearTheFavouredParty)
{
    // The layout matters here too: the panels that hide the favoured party belong to the CNAB 240
    // pages.
    NovoRegistro(237, QStringLiteral("CNAB 240"), [&] {
        // Code 18 stands for the tax page and 27 for the vehicle page. The columns are not filled
        // in between, so the second pass checks that they stay empty from one page to the other.
        for (const char *m : {"18", "27"}) {
            Registro("MODALIDADE_PAGAMENTO")->SetAsString(QString::fromLatin1(m));
            M()->AplicaModalidade();
            EXPECT_TRUE(Registro("RAZAO_SOCIAL_FAVORECIDO")->IsNull()) << m;
            EXPECT_TRUE(Registro("CNPJ_CPF_FAVORECIDO")->IsNull()) << m;
        }
        // Going back to a credit must fetch name and number from the supplier again, since the two
        // passes before it left nothing on the record to fall back on.
        Registro("MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("03"));
        M()->AplicaModalidade();
        EXPECT_EQ(Registro("RAZAO_SOCIAL_FAVORECIDO")->AsString(), u"Papelaria São João Ltda");
        EXPECT_EQ(Registro("CNPJ_CPF_FAVORECIDO")->AsString(), u"11222333000181");
    });
}

} // namespace
