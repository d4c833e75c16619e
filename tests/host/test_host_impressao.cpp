// korva-host boletos and duplicatas as a user runs them: a receivable is numbered and
// marked only when the output took its document, the list is checked before anything
// prints (numbers, companies, settled receivables), and the exit code says whether
// something was printed and marked.
#include "comandos_host.h"
#include <gtest/gtest.h>

namespace {

// Runs korva-host with real command lines and judges each run from outside: by its exit code, its
// two text outputs, the PDF it leaves and the rows in the database. The helpers build the
// arguments and an environment whose KORVA_MATRIX_OUTPUT steers printing to a file, and Marca
// reads back what a run did to a receivable. Tests of a refusal take Estado() first and expect it
// unchanged afterwards, so rows a test changes for its own set-up must be committed before that
// snapshot. Runs of one test share one database and one PDF path, so a later run sees what an
// earlier one left.
class HostImpressao : public HostComandos {
protected:
    // The number to start from is text, so that a test can pass one that is malformed or too
    // large. The last argument replaces the default --yes rather than adding to it: an empty list
    // leaves the program asking, and the test must then feed the answers on standard input.
    QStringList Boletos(const QString &titulos, const QString &primeiro = QStringLiteral("1"),
                        const QStringList &mais = {QStringLiteral("--yes")}) const
    {
        return QStringList{QStringLiteral("boletos"),
                           QStringLiteral("--modelo"),
                           QStringLiteral("bradesco"),
                           QStringLiteral("--primeiro"),
                           primeiro,
                           QStringLiteral("--titulos"),
                           titulos,
                           QStringLiteral("--db"),
                           db.Path()} +
            mais;
    }
    // The lists come with their option names included, so that a test can give the wrong list,
    // both lists, or the same one twice. --yes is always there, so no duplicata run waits for an
    // answer.
    QStringList Duplicatas(const char *modelo, const QStringList &listas) const
    {
        return QStringList{QStringLiteral("duplicatas"), QStringLiteral("--modelo"), QString::fromLatin1(modelo)} +
            listas + QStringList{QStringLiteral("--yes"), QStringLiteral("--db"), db.Path()};
    }
    // The matrix printer's output: a PDF file of the test's own.
    Ambiente Pdf(const QString &arquivo) const { return {{{QStringLiteral("KORVA_MATRIX_OUTPUT"), arquivo}}, {}, {}}; }
    // One fixed path for the whole test. A check that the file does not exist therefore holds only
    // while no earlier run of that test has printed to it.
    QString ArquivoPdf() const { return db.TempDir() + QStringLiteral("/boletos.pdf"); }

    // Folds the three columns a print can change into one string: bank number, situation,
    // duplicata situation. A boleto printed as 1234 gives "1234 I G" and a receivable not yet
    // printed gives "- A G". Boletos turn the first letter to I, duplicatas the last, and the dash
    // stands for a null number.
    QString Marca(int titulo) const
    {
        return Valor(QStringLiteral("SELECT NVL(NUMERO_TITULO_BANCO, '-') || ' ' || SITUACAO || ' ' || "
                                    "SITUACAO_DUPLICATA FROM KORVA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                         .arg(titulo))
            .toString();
    }
    void Sql(const QString &sql)
    {
        // korva-host reads the database from a process of its own, so a set-up change must be
        // committed before the run or it would not be seen there.
        db.Session()->Execute(sql);
        db.Session()->Commit();
    }
    // A second company the demo user may not use, with one open receivable (9201) and
    // one payment batch (1099) of its own.
    void OutraEmpresa()
    {
        // The company goes in first, so that the receivable and the batch below name one that
        // exists.
        Sql(QStringLiteral("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) "
                           "VALUES (2, 'Korva Filial Toledo Ltda', '11222333000181', 'Toledo', 'PR')"));
        // Copied from receivable 9101 with only the key, the company and the title number changed,
        // so that the company is what sets it apart from one that prints. The number 7001/1 is
        // what the refusals quote in brackets after 9201.
        Sql(QStringLiteral(
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_ESPECIE_COBRANCA) "
            "SELECT 9201, 2, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, '7001/1', DATA_EMISSAO, DATA_VENCIMENTO, VALOR, "
            "CODIGO_ESPECIE_COBRANCA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9101"));
        // The batch takes its account and date from batch 1003 but gets no items, so a refusal of
        // 1099 has to come from the company of the batch itself and not from a title in it.
        Sql(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
                           "SELECT 1099, 2, SEQUENCIAL_CONTA_CORRENTE, 99, DATA_PAGAMENTO, 'A' "
                           "FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1003"));
    }
};

TEST_F(HostImpressao, APrintedBoletoIsNumberedAndMarkedAndTheExitSaysSo)
{
    // The first number goes to the first receivable and the next ones count up from it: 9101 gets
    // 1234 and 9102 gets 1235, both in the one document counted below.
    const Execucao e = Executa(Boletos(QStringLiteral("9101,9102"), QStringLiteral("1234")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
    // One document of a page a boleto.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("1 documento(s) impresso(s)."))) << e;
    // The set-up says where the boletos really go: the PDF, not a printer.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("Imprimir no arquivo %1: sim (--yes).").arg(ArquivoPdf()))) << e;
    EXPECT_FALSE(e.Saida.contains(QStringLiteral("impressora"))) << e;
    EXPECT_TRUE(LeArquivo(ArquivoPdf()).startsWith("%PDF")) << e;
    EXPECT_EQ(Marca(9101), QStringLiteral("1234 I G"));
    EXPECT_EQ(Marca(9102), QStringLiteral("1235 I G"));
}

// A receivable named twice is printed, numbered and marked once.
TEST_F(HostImpressao, AReceivableGivenTwiceIsPrintedOnce)
{
    const Execucao e = Executa(Boletos(QStringLiteral("9101,9101,9102"), QStringLiteral("1234")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
    EXPECT_EQ(Marca(9101), QStringLiteral("1234 I G"));
    // 1235 shows that the repeat used up no number. Had 9101 been numbered twice, 9102 would have
    // come out as 1236.
    EXPECT_EQ(Marca(9102), QStringLiteral("1235 I G"));
}

// A document that did not reach its output numbers and marks nothing: a PDF that cannot be
// written, a preview.
TEST_F(HostImpressao, WhatTheOutputDidNotTakeIsNeitherNumberedNorMarked)
{
    // A null text means the run must fail on writing its output, and the expected message is then
    // chosen by the output path in the loop below.
    struct Caso {
        const char *nome;
        QString saida;
        const char *modelo; // null: boletos
        const char *texto;
    };
    // The system's cause in the session's language.
    const QString cheio = QStringLiteral("não há espaço livre no dispositivo");
    // The parent folder does not exist, so this case fails when the file is created, while
    // /dev/full can be opened and fails only when data is written to it. The two failures come at
    // different moments and neither may leave a mark.
    const QString semPasta = db.TempDir() + QStringLiteral("/nao/existe.pdf");
    for (const Caso &c : {
             Caso{"a full disk, boletos", QStringLiteral("/dev/full"), nullptr, nullptr},
             Caso{"a full disk, duplicatas", QStringLiteral("/dev/full"), "telvora", nullptr},
             Caso{"a missing folder, boletos", semPasta, nullptr, nullptr},
             Caso{"a preview, boletos", QStringLiteral("preview"), nullptr, "nada foi impresso"},
             Caso{"a preview, duplicatas", QStringLiteral("preview"), "telvora", "nada foi impresso"},
         }) {
        SCOPED_TRACE(c.nome);
        const QStringList antes = Estado();
        const QStringList args = c.modelo ? Duplicatas(c.modelo, {QStringLiteral("--titulos"), QStringLiteral("9101")})
                                          : Boletos(QStringLiteral("9101"));
        const Execucao e = Executa(args, Pdf(c.saida));
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        // Previews carry their own text. A missing folder is reported with the path that could not
        // be written, and a full device with its path followed by the system's reason.
        if (c.texto)
            EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.texto))) << e;
        else if (c.saida == semPasta)
            EXPECT_TRUE(e.Erros.contains(QStringLiteral("Não foi possível gravar o arquivo ") + semPasta)) << e;
        else
            EXPECT_TRUE(e.Erros.contains(QStringLiteral("/dev/full: ") + cheio)) << e;
        // Exit code 1 is not enough here: the run must also not claim on its normal output that
        // documents were printed.
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("impresso(s)"))) << e;
        EXPECT_EQ(Estado(), antes);
    }
}

// Three Telvora duplicatas to one PDF: the file holds the three, one page each, and the
// three are counted and marked.
TEST_F(HostImpressao, SeveralDuplicatasToOnePdfAreAllInTheFile)
{
    const Execucao e = Executa(Duplicatas("telvora", {QStringLiteral("--titulos"), QStringLiteral("9101,9103,9104")}),
                               Pdf(ArquivoPdf()));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("3 documento(s) impresso(s)."))) << e;
    const QByteArray pdf = LeArquivo(ArquivoPdf());
    // "/Type /Page" is also the beginning of "/Type /Pages", the entry of a page tree node, so the
    // first count takes in both and the second removes the nodes. Three pages under one node give
    // 4 - 1 = 3.
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 3);
    // Only the last letter is compared, since it is the duplicata situation; the bank number and
    // the first letter belong to boletos.
    EXPECT_EQ(Marca(9101).right(1), QStringLiteral("I"));
    EXPECT_EQ(Marca(9103).right(1), QStringLiteral("I"));
    EXPECT_EQ(Marca(9104).right(1), QStringLiteral("I"));
}

TEST_F(HostImpressao, AListThatNamesNothingToPrintIsRefusedBeforeAnythingPrints)
{
    struct Caso {
        const char *nome;
        QStringList args;
        // 2 when the argument itself cannot be read as a number, 1 when it is well formed but the
        // database has nothing printable for it.
        int codigo;
        const char *texto;
    };
    // In the list "9101,9999" the first receivable could be printed. It must not be, because one
    // unknown number refuses the whole list, and the missing PDF and unchanged state below prove
    // that.
    const Caso casos[] = {
        {"not a number", Boletos(QStringLiteral("abc")), 2, "--titulos: 'abc' não é número de título a receber"},
        {"a decimal", Boletos(QStringLiteral("9101.5")), 2, "--titulos: '9101.5' não é número de título a receber"},
        {"unknown", Boletos(QStringLiteral("9999")), 1, "o título a receber 9999 não existe em"},
        {"unknown beside one to print", Boletos(QStringLiteral("9101,9999")), 1,
         "o título a receber 9999 não existe em"},
        {"settled", Boletos(QStringLiteral("9106")), 1, "nada a imprimir"},
        {"settled duplicata", Duplicatas("telvora", {QStringLiteral("--titulos"), QStringLiteral("9106")}), 1,
         "o título a receber 9106 (15230/3) está baixado: não foi impresso"},
        {"unknown invoice", Duplicatas("kastelmor", {QStringLiteral("--notas"), QStringLiteral("9999")}), 1,
         "a nota 9999 não existe em"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList antes = Estado();
        const Execucao e = Executa(c.args, Pdf(ArquivoPdf()));
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, c.codigo) << e;
        EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.texto))) << e;
        // The path is the same for all the cases, so a case that did print would make the ones
        // after it fail here too. Look at the first failure.
        EXPECT_FALSE(QFile::exists(ArquivoPdf())) << e;
        EXPECT_EQ(Estado(), antes);
    }
}

TEST_F(HostImpressao, EachDuplicataFormTakesItsOwnListOnly)
{
    const QStringList antes = Estado();
    struct Caso {
        const char *modelo;
        QStringList listas;
        const char *texto;
    };
    const QString n = QStringLiteral("--notas"), t = QStringLiteral("--titulos"), nota = QStringLiteral("9001"),
                  titulo = QStringLiteral("9101");
    // Besides the wrong list and both lists together, the last case gives the right option twice,
    // which is refused as well: the numbers must come in a single list. These are errors of usage,
    // hence exit code 2.
    for (const Caso &c : {
             Caso{"kastelmor",
                  {n, nota, t, titulo},
                  "kastelmor imprime só a lista de --notas (dada: --notas e --titulos)"},
             Caso{"kastelmor", {t, titulo}, "kastelmor imprime só a lista de --notas (dada: --titulos)"},
             Caso{"telvora", {n, nota}, "telvora imprime só a lista de --titulos (dada: --notas)"},
             Caso{"telvora", {t, titulo, t, QStringLiteral("9102")}, "telvora imprime só a lista de --titulos"},
         }) {
        SCOPED_TRACE(c.texto);
        const Execucao e = Executa(Duplicatas(c.modelo, c.listas), Pdf(ArquivoPdf()));
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 2) << e;
        EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.texto))) << e;
    }
    // Compared once after all the cases, so a difference here does not say which of them caused
    // it.
    EXPECT_EQ(Estado(), antes);
}

TEST_F(HostImpressao, ItemsOfACompanyTheUserMayNotUseAreRefusedByName)
{
    // Must come before the snapshots, which then include the new rows, and before the runs that
    // name 9201 and 1099.
    OutraEmpresa();
    struct Caso {
        const char *nome;
        QStringList args;
        const char *texto;
        // Left null by the cases that run in the default company. The last case sets it to 2 and
        // asks for 9101, which is printable otherwise, so the refusal there comes from the
        // session's company and not from the list.
        const char *empresa = nullptr; // KORVA_COMPANY
    };
    const Caso casos[] = {
        {"boletos", Boletos(QStringLiteral("9101,9201")),
         "o título a receber 9201 (7001/1) é da empresa 2, que o usuário KORVA não pode usar"},
        {"duplicatas", Duplicatas("telvora", {QStringLiteral("--titulos"), QStringLiteral("9201")}),
         "o título a receber 9201 (7001/1) é da empresa 2, que o usuário KORVA não pode usar"},
        {"remessa", Remessa("brasil", 1099), "o lote 1099 é da empresa 2, que o usuário KORVA não pode usar"},
        {"the session's company", Boletos(QStringLiteral("9101")),
         "KORVA_COMPANY: o usuário KORVA não pode usar a empresa 2", "2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList antes = Estado();
        Ambiente a = Pdf(ArquivoPdf());
        if (c.empresa)
            a.Variaveis.insert(QStringLiteral("KORVA_COMPANY"), QLatin1String(c.empresa));
        const Execucao e = Executa(c.args, a);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.texto))) << e;
        EXPECT_FALSE(QFile::exists(ArquivoPdf())) << e;
        // Matters for the remessa case, whose output would be a file in the remessa folder and not
        // the PDF checked above.
        EXPECT_TRUE(ArquivosRemessa().isEmpty());
        EXPECT_EQ(Estado(), antes);
    }

    // A batch of the user's company that pays a title of the other one, by two methods: the
    // title is named once.
    Sql(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_PAGAR = "
                       "(SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                       "WHERE SEQUENCIAL_PAGAMENTO = 1003)"));
    // Adds a second item for the same title, picked by the same MIN as the update above, so that
    // batch 1003 now reaches the other company's title through two items. A check that reported
    // each item would name it twice.
    Sql(QStringLiteral(
        "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
        "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) "
        "SELECT 99001, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
        "ID_TITULO_PAGAR_MODALIDADE FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = "
        "1003 AND SEQUENCIAL_TITULO_PAGAR = (SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM "
        "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1003)"));
    // A fresh snapshot, because the two statements above changed the tables after the ones taken
    // in the loop.
    const QStringList antes = Estado();
    const Execucao e = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 1) << e;
    EXPECT_TRUE(e.Erros.contains(QStringLiteral("da empresa 2")) &&
                e.Erros.contains(QStringLiteral("que o usuário KORVA não pode usar; nada foi enviado")))
        << e;
    // The message must give the company once although two items lead to it.
    EXPECT_EQ(e.Erros.count(QStringLiteral("da empresa 2")), 1) << e;
    EXPECT_TRUE(ArquivosRemessa().isEmpty());
    EXPECT_EQ(Estado(), antes);
}

TEST_F(HostImpressao, ANumericSettingThatIsNoNumberIsAnErrorNamingIt)
{
    const QStringList antes = Estado();
    // Letters, a decimal, zero just below the lowest value and, for the language, 4 as a number
    // above its range. The exit code is 1 and not 2, since the fault lies in the environment and
    // not in the arguments.
    for (const auto &[nome, valor] :
         {std::pair{"KORVA_COMPANY", "abc"}, std::pair{"KORVA_COMPANY", "1.5"}, std::pair{"KORVA_COMPANY", "0"},
          std::pair{"KORVA_LANGUAGE", "x"}, std::pair{"KORVA_LANGUAGE", "4"}}) {
        SCOPED_TRACE(std::string(nome) + "=" + valor);
        Ambiente a = Pdf(ArquivoPdf());
        a.Variaveis.insert(QLatin1String(nome), QLatin1String(valor));
        const Execucao e = Executa(Boletos(QStringLiteral("9101")), a);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        // The expected text stops before the upper limit, so this test does not pin down what that
        // limit is for either setting.
        EXPECT_TRUE(e.Erros.contains(
            QStringLiteral("%1: '%2' não é um número inteiro de 1 a").arg(QLatin1String(nome), QLatin1String(valor))))
            << e;
        EXPECT_FALSE(QFile::exists(ArquivoPdf())) << e;
    }
    EXPECT_EQ(Estado(), antes);
}

TEST_F(HostImpressao, ABoletoNumberMustFitTheColumn)
{
    const QStringList antes = Estado();
    // The first value is too big even for a 64-bit integer, and the second is the limit plus one:
    // 999999999999999 has 15 digits, 1000000000000000 has 16. "1e3" would pass a floating-point
    // reading and "12x" one that stops at the first bad character; both must be refused whole.
    for (const char *n : {"99999999999999999999", "1000000000000000", "0", "-5", "1e3", "12x"}) {
        SCOPED_TRACE(n);
        const Execucao e = Executa(Boletos(QStringLiteral("9101"), QLatin1String(n)), Pdf(ArquivoPdf()));
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 2) << e;
        EXPECT_TRUE(e.Erros.contains(
            QStringLiteral("--primeiro: '%1' não é número de boleto (de 1 a 999999999999999)").arg(QLatin1String(n))))
            << e;
    }
    EXPECT_EQ(Estado(), antes);
    // A second boleto would go past the largest number: the run stops before printing.
    const Execucao alem =
        Executa(Boletos(QStringLiteral("9101,9102"), QStringLiteral("999999999999999")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(alem.Terminou) << alem;
    // 1 and not 2, because the starting number is valid by itself. Only the second receivable
    // takes it over: 9101 would get 999999999999999 and 9102 the 16-digit number in the message.
    // 9101 must not be printed either.
    EXPECT_EQ(alem.Codigo, 1) << alem;
    EXPECT_TRUE(alem.Erros.contains(QStringLiteral("Número de boleto inválido: 1000000000000000."))) << alem;
    EXPECT_FALSE(QFile::exists(ArquivoPdf())) << alem;
    EXPECT_EQ(Estado(), antes);
    // The largest number fits: printed and stored as its digits.
    const Execucao e = Executa(Boletos(QStringLiteral("9101"), QStringLiteral("999999999999999")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(e.Terminou) << e;
    // This run has to stay last, since it leaves a PDF at the path that the check above expects to
    // be empty.
    EXPECT_EQ(e.Codigo, 0) << e;
    EXPECT_EQ(Marca(9101), QStringLiteral("999999999999999 I G"));
}

TEST_F(HostImpressao, ANumberedBoletoKeepsItsNumberUnlessTheUserSaysToNumberItAgain)
{
    // Starts from the default number 1, so 9101 holds boleto 1 and 9102 boleto 2. The rest of the
    // test builds on these two.
    const Execucao primeira = Executa(Boletos(QStringLiteral("9101,9102")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(primeira.Terminou) << primeira;
    ASSERT_EQ(primeira.Codigo, 0) << primeira;
    // The state to keep is the one after the first print, not the one at the start of the test:
    // both refusals below must leave the numbers 1 and 2 in place.
    const QStringList numerados = Estado();

    // Another receivable may not take a number already given.
    const Execucao repetido = Executa(Boletos(QStringLiteral("9103"), QStringLiteral("2")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(repetido.Terminou) << repetido;
    EXPECT_EQ(repetido.Codigo, 1) << repetido;
    // 15230/2 is the title number of 9102, which took 2 in the first run. The message names the
    // holder, not the receivable that was asked for.
    EXPECT_TRUE(repetido.Erros.contains(QStringLiteral("O boleto número 2 já é do título 15230/2"))) << repetido;
    EXPECT_EQ(Estado(), numerados);

    // --yes takes the cautious answer: the numbers stay.
    const Execucao sim = Executa(Boletos(QStringLiteral("9101,9102"), QStringLiteral("7")), Pdf(ArquivoPdf()));
    ASSERT_TRUE(sim.Terminou) << sim;
    // Declining to number again leaves nothing to print, so the run ends with 1 although --yes was
    // given.
    EXPECT_EQ(sim.Codigo, 1) << sim;
    EXPECT_TRUE(sim.Saida.contains(QStringLiteral("título 15230/1: boleto 1, passa a 7"))) << sim;
    EXPECT_TRUE(sim.Saida.contains(QStringLiteral("Nenhum boleto foi impresso."))) << sim;
    EXPECT_EQ(Estado(), numerados);

    // Answered on the terminal: yes to numbering again, yes to the printer.
    const Execucao digitado =
        Executa(Boletos(QStringLiteral("9101,9102"), QStringLiteral("7"), {}),
                {{{QStringLiteral("KORVA_MATRIX_OUTPUT"), ArquivoPdf()}}, QByteArray("s\ns\n"), {}});
    // The answers are read in the order of the questions, so a new question before either of them
    // would take the wrong line. With both given, 9101 goes from 1 to 7 and 9102 from 2 to 8.
    ASSERT_TRUE(digitado.Terminou) << digitado;
    EXPECT_EQ(digitado.Codigo, 0) << digitado;
    EXPECT_EQ(Marca(9101), QStringLiteral("7 I G"));
    EXPECT_EQ(Marca(9102), QStringLiteral("8 I G"));
}

// The preset file is there from an earlier run: the confirmation says it is replaced; "n"
// prints and marks nothing and leaves the file; "s" replaces it and marks.
TEST_F(HostImpressao, TheConfirmationSaysThePresetFileIsThereAndIsReplaced)
{
    const QString pdf = ArquivoPdf();
    const Execucao primeira = Executa(Boletos(QStringLiteral("9101"), QStringLiteral("1")), Pdf(pdf));
    ASSERT_TRUE(primeira.Terminou) << primeira;
    EXPECT_EQ(primeira.Codigo, 0) << primeira;
    EXPECT_TRUE(primeira.Saida.contains(QStringLiteral("Imprimir no arquivo %1: sim (--yes).").arg(pdf))) << primeira;
    // Kept byte for byte, to tell later whether the file was left alone or replaced.
    const QByteArray anterior = LeArquivo(pdf);
    ASSERT_TRUE(anterior.startsWith("%PDF"));

    // Both interactive runs must show this same question, with the note on the existing file,
    // which the first run did not show because there was no file yet.
    const QString pergunta =
        QStringLiteral("Imprimir no arquivo %1 (o arquivo já existe e será substituído)? (s/n)").arg(pdf);
    const Execucao nao = Executa(Boletos(QStringLiteral("9102"), QStringLiteral("7"), {}),
                                 {{{QStringLiteral("KORVA_MATRIX_OUTPUT"), pdf}}, QByteArray("n\n"), {}});
    ASSERT_TRUE(nao.Terminou) << nao;
    EXPECT_EQ(nao.Codigo, 1) << nao;
    EXPECT_TRUE(nao.Saida.contains(pergunta)) << nao;
    // Equal bytes show that the file is not emptied or reopened for writing before the question is
    // answered.
    EXPECT_EQ(LeArquivo(pdf), anterior);
    EXPECT_EQ(Marca(9102), QStringLiteral("- A G"));

    const Execucao sim = Executa(Boletos(QStringLiteral("9102"), QStringLiteral("7"), {}),
                                 {{{QStringLiteral("KORVA_MATRIX_OUTPUT"), pdf}}, QByteArray("s\n"), {}});
    ASSERT_TRUE(sim.Terminou) << sim;
    EXPECT_EQ(sim.Codigo, 0) << sim;
    EXPECT_TRUE(sim.Saida.contains(pergunta)) << sim;
    EXPECT_TRUE(LeArquivo(pdf).startsWith("%PDF"));
    // The new file holds the boleto of 9102 in place of that of 9101, so its bytes must differ.
    EXPECT_NE(LeArquivo(pdf), anterior);
    // Replacing the file does not undo the earlier print: 9101 keeps its number and mark though
    // its page is no longer in the PDF.
    EXPECT_EQ(Marca(9101), QStringLiteral("1 I G"));
    EXPECT_EQ(Marca(9102), QStringLiteral("7 I G"));

    // --yes confirms it as the set-up does, and says so.
    const Execucao confirmado = Executa(Boletos(QStringLiteral("9103"), QStringLiteral("8")), Pdf(pdf));
    ASSERT_TRUE(confirmado.Terminou) << confirmado;
    EXPECT_EQ(confirmado.Codigo, 0) << confirmado;
    EXPECT_TRUE(confirmado.Saida.contains(
        QStringLiteral("Imprimir no arquivo %1 (o arquivo já existe e será substituído): sim (--yes).").arg(pdf)))
        << confirmado;
}

} // namespace
