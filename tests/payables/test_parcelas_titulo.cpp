// Instalments of a payable title: their numbers, due dates and values, the copied cost lines
// adding up to each instalment, the whole run written or nothing, and the host's own pending
// work left as it was.
#include "detalhe_titulo_fixture.h"

#include "fixture/raises.h"
#include "payables/custos_titulo.h"
#include "payables/u_gerarparcelascontaspagar.h"

namespace {

// Checks the making of instalments from a payable title at two levels. Three table-driven tests
// call the functions for numbers, due dates and cost lines directly, with no window. The Parcelas
// tests work the generator as a user would: Gera opens the title's detail, clicks the button and
// hands the open generator to a lambda, Confirma types the quantity and presses OK, and Criadas
// reads the outcome through Fora, another session, which sees committed rows alone. Dialog answers
// are queued before the click that raises the question, because that click does not return until
// the dialog is closed.
TEST(NumeroParcela, FollowsTheSourceInstalment)
{
    // Numbering goes on from the source's own instalment: 123/1/3 is instalment 1 of 3, so 2 and 3
    // follow with the /3 kept, and the slash before the instalment comes out as a hyphen. A suffix
    // that is no number, as in NF-A, is dropped and counting starts at 1. An empty suffix, as in
    // 77-, starts at 2.
    const struct {
        const char *Origem;
        const char *Primeira;
        const char *Segunda;
    } casos[] = {
        {"123-1", "123-2", "123-3"},
        {"123/1/3", "123-2/3", "123-3/3"},
        {"CS 3318-1/3", "CS 3318-2/3", "CS 3318-3/3"},
        {"NF-A", "NF-1", "NF-2"},
        // Without a separator the number is the instalment itself, with an empty prefix.
        {"500", "-501", "-502"},
        {" 500 ", "-501", "-502"},
        {"NF 20931/1", "NF 20931-2", "NF 20931-3"},
        {"77-", "77-2", "77-3"},
    };
    for (const auto &c : casos) {
        const TNumeroTitulo n = DecompoeNumeroTitulo(QString::fromUtf8(c.Origem));
        // The title number is taken apart once and the same parts serve the whole run.
        // PrimeiraParcelaCriada gives the starting number alone, and the instalments after it are
        // consecutive, so primeira + 1 stands for the second one of a run.
        const int primeira = PrimeiraParcelaCriada(n);
        EXPECT_EQ(NumeroParcela(n, primeira), QString::fromUtf8(c.Primeira)) << c.Origem;
        EXPECT_EQ(NumeroParcela(n, primeira + 1), QString::fromUtf8(c.Segunda)) << c.Origem;
    }
}

TEST(VencimentoParcela, ByModeAndMonth)
{
    const auto d = [](int dia, int mes, int ano) { return QDate(ano, mes, dia); };
    // Dias counts for ProjecaoDias: 10 January plus 30, 60 and 90 days gives 9 February, 11 March
    // and 10 April. The DataFixa row passes 30 as well and still repeats the start date. A DiaFixo
    // of 0 means that no day was typed, so the day comes from the start date.
    const struct {
        TModoVencimento Modo;
        QDate Inicio;
        int Dias, DiaFixo;
        QList<QDate> Esperadas;
    } casos[] = {
        {TModoVencimento::ProjecaoDias, d(10, 1, 2026), 30, 0, {d(9, 2, 2026), d(11, 3, 2026), d(10, 4, 2026)}},
        {TModoVencimento::DataFixa, d(10, 1, 2026), 30, 0, {d(10, 1, 2026), d(10, 1, 2026)}},
        // ADD_MONTHS: a month's last day stays the last.
        {TModoVencimento::DiaFixo, d(31, 1, 2026), 0, 0, {d(28, 2, 2026), d(31, 3, 2026), d(30, 4, 2026)}},
        {TModoVencimento::DiaFixo, d(30, 4, 2026), 0, 0, {d(31, 5, 2026), d(30, 6, 2026)}},
        // The fixed day typed is the day of every instalment, the last of a shorter month.
        {TModoVencimento::DiaFixo, d(5, 1, 2026), 0, 31, {d(28, 2, 2026), d(31, 3, 2026), d(30, 4, 2026)}},
        {TModoVencimento::DiaFixo, d(5, 1, 2028), 0, 30, {d(29, 2, 2028), d(30, 3, 2028)}},
        {TModoVencimento::DiaFixo, d(31, 12, 2026), 0, 29, {d(29, 1, 2027), d(28, 2, 2027), d(29, 3, 2027)}},
        {TModoVencimento::DiaFixo, d(20, 11, 2026), 0, 10, {d(10, 12, 2026), d(10, 1, 2027)}},
    };
    for (const auto &c : casos) {
        QList<QDate> datas;
        // Instalments count from 1, so outside DataFixa the first one already lies a step after
        // the start. Each date is worked out from the start and i, not from the date before it: 31
        // January gives 28 February and then 31 March, where a chain of dates would be stuck on
        // the 28th.
        for (int i = 1; i <= c.Esperadas.size(); ++i)
            datas << VencimentoParcela(c.Modo, c.Inicio, i, c.Dias, c.DiaFixo);
        EXPECT_EQ(datas, c.Esperadas) << c.Inicio.toString(Qt::ISODate).toStdString() << " day " << c.DiaFixo;
    }
}

TEST(CustosParcela, AddUpToTheInstalmentWithoutANegativeLine)
{
    // Values are whole cents. What the lines have too much is taken from the end backwards, and
    // what they lack is added to the last. For 100000 the two lines exceed by 23456, so the last
    // falls from 49382 to 25926. For 150000 they lack 26544, so it rises to 75926. With 7000 and
    // 3000 for 5000, the last gives its 3000 and the first the other 2000. A title without lines
    // stays without lines.
    const struct {
        QVector<qint64> Linhas;
        qint64 Total;
        QVector<qint64> Esperadas;
    } casos[] = {
        {{10000}, 5000, {5000}},
        {{74074, 49382}, 123456, {74074, 49382}},
        {{74074, 49382}, 100000, {74074, 25926}},
        {{74074, 49382}, 150000, {74074, 75926}},
        // 100,00 over three lines for 33,33: the last gives all it has, the one before the rest.
        {{3333, 3333, 3334}, 3333, {3333, 0, 0}},
        {{7000, 3000}, 5000, {5000, 0}},
        {{5000, 5000}, 3333, {3333, 0}},
        {{}, 5000, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AjustaCustosParcela(c.Linhas, c.Total), c.Esperadas) << c.Total;
}

// What the generator tests share: the source title, the way into the window and the view from the
// other session. GoogleTest builds a new object for each test, so ChaveMostrada starts at 0 each
// time. The source is already instalment 1 of 3, which is why the created ones are expected from 2
// on.
class Parcelas : public DetalheTitulo {
protected:
    static constexpr qint64 kTitulo = 7201; // CS 3318-1/3, 1.234,56 over two lines
    // The expected dates are built from the stored original due date, so no test depends on a
    // fixed calendar day. Reading with value(0) turns a missing row into an invalid date instead
    // of an access out of range.
    QDate Vencimento() const
    {
        return Fora
            ->Execute(QStringLiteral("SELECT DATA_VENCIMENTO_ORIGINAL FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                     "SEQUENCIAL_TITULO_PAGAR = 7201"))
            .Rows.value(0)
            .value(0)
            .toDateTime()
            .date();
    }
    // Opens the title, clicks "Gerar Parcelas" and runs Acao in the generator.
    void Gera(qint64 Chave, const std::function<void(TF_GerarParcelasContasPagar *)> &Acao)
    {
        AbreTodos();
        AbreDetalhe(Chave, Como::Altera, [&] {
            // The handler must be in place before b_parcelaClick, since the generator runs modally
            // inside that click. Once Acao returns, the handler sets a modal result itself, and
            // without that the window would have nothing to close it.
            dialogs.OnModal(QStringLiteral("F_GerarParcelasContasPagar"), [&](TForm *f) {
                Acao(static_cast<TF_GerarParcelasContasPagar *>(f));
                f->SetModalResult(mrCancel);
            });
            D()->b_parcelaClick(D()->b_parcela);
            // Read after the generator has closed and while the detail is still open. It tells
            // where the detail ended up: on the last instalment after a successful run, on the
            // source title after a failed or refused one.
            ChaveMostrada = Campo("SEQUENCIAL_TITULO_PAGAR")->AsFloat();
        });
    }
    // One complete run with the question answered Yes. Tests that expect OK to throw write out the
    // same steps themselves, so that they can wrap the click alone.
    void Confirma(TF_GerarParcelasContasPagar *g, int Quantidade)
    {
        g->Edit1->SetText(QString::number(Quantidade));
        dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
        g->B_OKClick(g->B_OK);
    }
    // The instalments another session sees: number, due date, value, and the sum of their lines.
    QStringList Criadas()
    {
        // The source title is left out by its key, and the order by key follows the order in which
        // the instalments were numbered. The cost lines are summed in a subquery, so an instalment
        // with two lines still gives one row. If it had none, the null sum would read as 0.00 and
        // fail against the expected text.
        const SqlResult r = Fora->Execute(QStringLiteral(
            "SELECT T.NUMERO_TITULO, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), T.VALOR,\n"
            "       (SELECT SUM(C.VALOR) FROM KORVA_FIN.CUSTO_TITULO_PAGAR C\n"
            "         WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
            "  FROM KORVA_FIN.TITULO_PAGAR T WHERE T.NUMERO_TITULO LIKE 'CS 3318-%' AND T.SEQUENCIAL_TITULO_PAGAR <> 7201\n"
            " ORDER BY T.SEQUENCIAL_TITULO_PAGAR"));
        QStringList l;
        for (const auto &row : r.Rows)
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(row[0].toString(), row[1].toString(), QString::number(row[2].toDouble(), 'f', 2),
                          QString::number(row[3].toDouble(), 'f', 2));
        return l;
    }
    // The same day, month and year pattern as the TO_CHAR in Criadas, so that expected and stored
    // dates can be compared as text.
    QString Dia(const QDate &d) const { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    double ChaveMostrada = 0;
};

TEST_F(Parcelas, EachInstalmentCopiesTheTitleWithItsDateNumberAndLines)
{
    const QDate base = Vencimento();
    double criada = 0;
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        EXPECT_EQ(g->Label7->Caption(), QStringLiteral("1.234,56"));
        // The defaults matter to the dates expected below: the run is made with the projection in
        // days and its 30 days untouched, which puts the three instalments 30, 60 and 90 days
        // after the base date.
        EXPECT_EQ(g->AdrockRadioGroup1->ItemIndex(), 2) << "Projeção Dias";
        EXPECT_EQ(g->Edit2->Text(), QStringLiteral("30"));
        Confirma(g, 3);
        // Copied out while the generator is still open, to be compared later with the title the
        // detail shows.
        criada = g->v_new_sequencial;
    });
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Parcelas geradas com sucesso !")));
    // The /3 is carried along as text and sets no limit: three instalments created after 1/3 run
    // on to 4/3. Each one has the full 1234.56 of the source, not a third of it.
    EXPECT_EQ(Criadas(),
              (QStringList{QStringLiteral("CS 3318-2/3 %1 1234.56 1234.56").arg(Dia(base.addDays(30))),
                           QStringLiteral("CS 3318-3/3 %1 1234.56 1234.56").arg(Dia(base.addDays(60))),
                           QStringLiteral("CS 3318-4/3 %1 1234.56 1234.56").arg(Dia(base.addDays(90)))}));
    // The detail goes on with the last instalment created.
    EXPECT_NE(criada, 0);
    EXPECT_EQ(ChaveMostrada, criada);
    // The join repeats the title's columns beside each cost line, so the first row is enough to
    // check both the line and the title. Ordering by cost object puts 110 first, with 740.74 of
    // the 1234.56, the other line holding 493.82.
    const SqlResult copia = Fora->Execute(
        QStringLiteral("SELECT C.CODIGO_OBJETO_CUSTO, C.CODIGO_EMPENHO, C.VALOR, C.ID_HISTORICO, C.OBSERVACAO, "
                       "T.CODIGO_FORNECEDOR, T.SEQUENCIAL_ESPECIE_TITULO, T.ORIGEM, T.USUARIO_CRIACAO,\n"
                       "       T.DATA_VENCIMENTO - TRUNC(T.DATA_VENCIMENTO)\n"
                       "  FROM KORVA_FIN.CUSTO_TITULO_PAGAR C JOIN KORVA_FIN.TITULO_PAGAR T\n"
                       "    ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
                       " WHERE C.SEQUENCIAL_TITULO_PAGAR = %1 ORDER BY C.CODIGO_OBJETO_CUSTO")
            .arg(qint64(criada)));
    ASSERT_EQ(copia.Rows.size(), 2);
    EXPECT_EQ(copia.Rows[0][0].toString(), QStringLiteral("110"));
    EXPECT_EQ(copia.Rows[0][1].toInt(), 4101);
    EXPECT_DOUBLE_EQ(copia.Rows[0][2].toDouble(), 740.74);
    EXPECT_EQ(copia.Rows[0][3].toInt(), 8102);
    EXPECT_TRUE(copia.Rows[0][4].isNull()) << "the note is not copied";
    EXPECT_EQ(copia.Rows[0][5].toInt(), 6);
    EXPECT_EQ(copia.Rows[0][6].toInt(), 6);
    EXPECT_EQ(copia.Rows[0][7].toString(), QStringLiteral("D"));
    EXPECT_EQ(copia.Rows[0][8].toString(), QStringLiteral("KORVA"));
    EXPECT_EQ(copia.Rows[0][9].toDouble(), 0) << "a date at midnight, not a text";
}

TEST_F(Parcelas, TheFixedDayIsKeptInShortMonths)
{
    const QDate base = Vencimento();
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        // Choosing the fixed day swaps the input fields: the day box appears and the number of
        // days is hidden. The choice therefore comes before the visibility checks and the typing
        // of 31.
        g->AdrockRadioGroup1->SetItemIndex(1);
        EXPECT_TRUE(g->edtDiaFixo->Visible());
        EXPECT_FALSE(g->Edit2->Visible());
        g->edtDiaFixo->SetValue(31);
        Confirma(g, 3);
    });
    QStringList esperadas;
    for (int i = 1; i <= 3; ++i) {
        // Months are added to the first of the month, a day that exists in all of them, so
        // addMonths has nothing to cut. Adding daysInMonth() - 1 then reaches the last day: 1
        // February plus 27 is the 28th in a common year.
        const QDate mes = QDate(base.year(), base.month(), 1).addMonths(i);
        esperadas << QStringLiteral("CS 3318-%1/3 %2 1234.56 1234.56")
                         .arg(i + 1)
                         .arg(Dia(mes.addDays(mes.daysInMonth() - 1)));
    }
    EXPECT_EQ(Criadas(), esperadas);
}

// The run writes in the session the host handed over, so a failure may not simply roll everything
// back. The test needs both halves: the host's uncommitted note must survive, and the first
// instalment, inserted before the failure, must be gone.
TEST_F(Parcelas, AFailureHalfWayLeavesNothingAndTheHostsPendingWork)
{
    // Another session takes the key the second instalment would get.
    const qint64 proxima =
        Fora->Execute(QStringLiteral("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")).Rows[0][0].toLongLong();
    // NEXTVAL has already used up the number it returned, so the first instalment gets proxima + 1
    // and the second proxima + 2. If the query gives 50, the instalments would get 51 and 52, and
    // 52 is the key taken here.
    Fora->Execute(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                                 "CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR) VALUES (%1, 1, 4, 'Outro 1', 10)")
                      .arg(proxima + 2));
    Fora->Commit();
    // Starts at -1, a value the run does not leave behind, so the later check against 0 proves
    // that the variable was set from the generator after the failure.
    double criada = -1;
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        // Work of the host's own, not yet committed in the session it handed over.
        Exec(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = 'pendente do host' WHERE "
                            "SEQUENCIAL_TITULO_PAGAR = 7001"));
        g->Edit1->SetText(QStringLiteral("3"));
        dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
        EXPECT_TRUE(Raises([&] { g->B_OKClick(g->B_OK); }, QStringLiteral("ORA-00001")));
        criada = g->v_new_sequencial;
        EXPECT_EQ(Db.Session()
                      ->Execute(QStringLiteral("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                               "SEQUENCIAL_TITULO_PAGAR = 7001"))
                      .Rows[0][0]
                      .toString(),
                  QStringLiteral("pendente do host"));
        // Asked in the host's own session, which sees its uncommitted rows. The count of 1 is the
        // source title, so a first instalment left pending would make it 2.
        EXPECT_EQ(Db.Session()
                      ->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE "
                                               "'CS 3318-%'"))
                      .Rows[0][0]
                      .toInt(),
                  1)
            << "the first instalment went with the failed one";
    });
    EXPECT_EQ(criada, 0);
    EXPECT_EQ(ChaveMostrada, kTitulo) << "the detail stays on the title itself";
    EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Parcelas geradas com sucesso !")));
    // Committing what the host has pending would bring any leftover of the run into the open. Only
    // then do the empty list and the search for cost lines without a title show that nothing was
    // left.
    Db.Session()->Commit();
    EXPECT_TRUE(Criadas().isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR "
                                   "NOT IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR)")),
              0);
}

// A trigger of the host's database written to undo the whole transaction (as SQLite's
// RAISE(ROLLBACK) would) fails the run with its own text, and the host's pending work stays.
TEST_F(Parcelas, ATriggerThatRefusesAnInstalmentNamesItsCauseAndKeepsThePendingWork)
{
    // The pattern matches CS 3318-2/3, the first instalment to be inserted. In SQLite,
    // RAISE(ROLLBACK) ends the whole transaction, and that would take the host's pending update
    // with it as well as the run's own rows.
    Commit(QStringLiteral("CREATE TRIGGER PARCELA_RECUSADA BEFORE INSERT ON KORVA_FIN.TITULO_PAGAR "
                          "WHEN NEW.NUMERO_TITULO LIKE '%-2%' "
                          "BEGIN SELECT RAISE(ROLLBACK, 'limite de parcelas do fornecedor'); END"));
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        // Work of the host's own, not yet committed in the session it handed over.
        Exec(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = 'pendente do host' WHERE "
                            "SEQUENCIAL_TITULO_PAGAR = 7001"));
        // Taken after the pending update, so the snapshot contains it. Equality afterwards covers
        // both directions: the update was not lost, and the run added nothing.
        const QStringList antes = EstadoDasTabelas(*Db.Session());
        g->Edit1->SetText(QStringLiteral("3"));
        dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
        EXPECT_TRUE(Raises([&] { g->B_OKClick(g->B_OK); }, QStringLiteral("limite de parcelas do fornecedor")));
        EXPECT_EQ(g->v_new_sequencial, 0);
        // The pending work and nothing more: no instalment, the session still in its
        // transaction.
        EXPECT_EQ(EstadoDasTabelas(*Db.Session()), antes);
        EXPECT_TRUE(Db.Session()->InTransaction());
    });
    EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Parcelas geradas com sucesso !")));
}

// The generator still works from title 7201 on the second run, so it begins again at CS 3318-2/3,
// which the first run created. The refusal comes as a message and not as an exception, which is
// why Confirma can be used for both runs.
TEST_F(Parcelas, ASecondRunStopsAtTheFirstNumberTakenAndCreatesNothing)
{
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        Confirma(g, 1);
        const QStringList antes = Criadas();
        // A failed ASSERT leaves the lambda alone, so Gera still closes the windows and the checks
        // after it still run.
        ASSERT_EQ(antes.size(), 1);
        Confirma(g, 3);
        // The key from the first run is cleared. The detail goes by this value when the generator
        // closes, and so it stays on the title itself.
        EXPECT_EQ(g->v_new_sequencial, 0);
        EXPECT_EQ(Criadas(), antes) << "CS 3318-3/3 and -4/3 are not created either";
    });
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Operação não permitida! Já existe um título a pagar com este "
                             "mesmo número, fornecedor, espécie e empresa!"));
    EXPECT_EQ(ChaveMostrada, kTitulo);
}

TEST_F(Parcelas, CostLinesThatDoNotAddUpRefuseTheRun)
{
    // One cent is taken from the second line: 740.74 + 493.81 is 1234.55 against a title of
    // 1234.56. That is enough to refuse the run.
    Commit(QStringLiteral("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 493.81 WHERE ID_CUSTO_TITULO_PAGAR = 7202"));
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        g->Edit1->SetText(QStringLiteral("2"));
        dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
        EXPECT_THROW(g->B_OKClick(g->B_OK), EAbort);
        EXPECT_EQ(g->v_new_sequencial, 0);
        // Closing the detail checks the sum again.
        Commit(QStringLiteral(
            "UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 493.82 WHERE ID_CUSTO_TITULO_PAGAR = 7202"));
    });
    EXPECT_TRUE(dialogs.Messages().contains(
        QStringLiteral("O total do rateio custo ( 1.234,55 ) não confere com o \nvalor do título ( 1.234,56 ) !")));
    EXPECT_TRUE(Criadas().isEmpty());
}

TEST_F(Parcelas, TheLastInstalmentTakesWhatTheNoteStillLacks)
{
    // Note 880 of 2.500,00 whose only title is 7002 (980,00).
    Commit(QStringLiteral("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL) "
                          "VALUES (880, '1207', 2500)"));
    // The note of 2500 has one title of 980, so 1520 is missing. The first of the two instalments
    // copies the 980 and the last takes the remaining 540, which the generator then shows in
    // Label7.
    Gera(7002, [&](TF_GerarParcelasContasPagar *g) {
        Confirma(g, 2);
        EXPECT_EQ(g->Label7->Caption(), QStringLiteral("540,00"));
    });
    const SqlResult r = Fora->Execute(QStringLiteral(
        "SELECT NUMERO_TITULO, VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 880 ORDER BY "
        "NUMERO_TITULO"));
    // The hyphen sorts before the slash, so the two new numbers come ahead of the source, Dup
    // 1207/2.
    ASSERT_EQ(r.Rows.size(), 3);
    EXPECT_EQ(r.Rows[0][0].toString(), QStringLiteral("Dup 1207-3"));
    EXPECT_DOUBLE_EQ(r.Rows[0][1].toDouble(), 980);
    EXPECT_EQ(r.Rows[1][0].toString(), QStringLiteral("Dup 1207-4"));
    EXPECT_DOUBLE_EQ(r.Rows[1][1].toDouble(), 540);
    EXPECT_EQ(r.Rows[2][0].toString(), QStringLiteral("Dup 1207/2")) << "the source, unchanged";
}

// Follows one window through three attempts: an empty local company, a company outside the user's
// permissions, and a permitted one. Companies 2 and 3 are both inserted, but the user is given
// only company 2.
TEST_F(Parcelas, AForecastTakesTheLocalCompanyAndEmissionTyped)
{
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CODIGO_INDICE) VALUES "
                          "(2, 'Filial Toledo', '11444777000242', 1)"));
    Commit(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CODIGO_INDICE) VALUES "
                          "(3, 'Korva Participações S.A.', '76438215000150', 1)"));
    Commit(QStringLiteral("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 2)"));
    const QDate emissao(2027, 1, 4);
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        g->cxRadioGroup1->SetItemIndex(1);
        ASSERT_TRUE(g->Panel2->Visible());
        EXPECT_EQ(g->EditEmpresaLocal->Text(), QStringLiteral("1")) << "the detail's local company";
        g->EditEmpresaLocal->SetText(QString());
        g->Edit1->SetText(QStringLiteral("1"));
        dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
        EXPECT_THROW(g->B_OKClick(g->B_OK), EAbort);
        EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("É necessário informar a Empresa Local!  "));
        g->EditEmpresaLocal->SetText(QStringLiteral("3"));
        dialogs.Expect(QStringLiteral("Confirma a criação das parcelas?"), mrYes);
        // Company 3 is typed without running the field's exit handler, so the refusal comes from
        // the OK click itself. The try block is there to compare the whole message, and
        // ADD_FAILURE is reached if nothing is thrown.
        try {
            g->B_OKClick(g->B_OK);
            ADD_FAILURE() << "a company the session may not use was taken";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("Empresa não permitida!"));
        }
        EXPECT_TRUE(Criadas().isEmpty());
        g->EditEmpresaLocal->SetText(QStringLiteral("2"));
        // Setting the text does not leave the field. The exit handler is called by hand so that
        // the company's name is looked up and shown before the run.
        g->EditEmpresaLocalExit(g->EditEmpresaLocal);
        EXPECT_EQ(g->Label10->Caption(), QStringLiteral("Filial Toledo"));
        g->cxDateEdit2->SetDate(emissao);
        Confirma(g, 2);
    });
    const SqlResult r = Fora->Execute(QStringLiteral(
        "SELECT ORIGEM, CODIGO_EMPRESA_LOCAL, TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR "
        "WHERE NUMERO_TITULO LIKE 'CS 3318-%' AND SEQUENCIAL_TITULO_PAGAR <> 7201"));
    ASSERT_EQ(r.Rows.size(), 2);
    for (const auto &row : r.Rows) {
        // The forecast marks its instalments P, whereas the ordinary run from the same title gave
        // D.
        EXPECT_EQ(row[0].toString(), QStringLiteral("P"));
        EXPECT_EQ(row[1].toInt(), 2);
        EXPECT_EQ(row[2].toString(), QStringLiteral("04/01/2027"));
    }
}

TEST_F(Parcelas, NothingToCreateIsRefusedNotReportedAsDone)
{
    // No answer to the confirmation is queued, because a quantity of zero is refused before the
    // question. The message list is compared whole, so a success message after the refusal would
    // fail too.
    Gera(kTitulo, [&](TF_GerarParcelasContasPagar *g) {
        g->Edit1->SetText(QStringLiteral("0"));
        EXPECT_THROW(g->B_OKClick(g->B_OK), EAbort);
    });
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Digite a quantidade de parcelas !")});
    EXPECT_TRUE(Criadas().isEmpty());
}

} // namespace
