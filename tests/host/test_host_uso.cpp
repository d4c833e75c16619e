// korva-host as a newcomer meets it: each command's own help, what is wrong with the
// arguments said plainly, a return file of another bank refused before anything is read,
// and the return and problem lists printed as tables that read whole.
#include "comandos_host.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// The command tests' fixture, under a suite name of this file's own.
class HostUso : public HostComandos {};

// The path goes up from the schema folder to its sibling demo folder and keeps the ".." in it; the
// name must be plain Latin-1.
QString Demo(const char *arquivo)
{
    return HostDatabase::SchemaDir() + QStringLiteral("/../demo/") + QLatin1String(arquivo);
}

// Drives both the help test and the usage-error test, so a command added to korva-host is covered
// there once its name stands here. The order is that of the "comandos:" line expected for an
// unknown command, but that line is written out by hand and has to be changed along with this one.
const char *const Comandos[] = {"demo",    "remessa", "retorno", "titulos",   "lotes",
                                "cheques", "bancos",  "boletos", "duplicatas"};

// Nine commands by two spellings of the request give eighteen runs. Each names a database file
// that does not exist, so its absence afterwards shows that help was answered before --db was
// acted on.
TEST_F(HostUso, EveryCommandPrintsItsOwnHelp)
{
    for (const char *comando : Comandos) {
        for (const char *pedido : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(comando) + " " + pedido);
            // Asked after other options too, and before any database is opened.
            const Execucao e = Executa({QLatin1String(comando), QStringLiteral("--db"),
                                        db.TempDir() + QStringLiteral("/nenhuma.db"), QLatin1String(pedido)});
            // An ASSERT leaves the whole test, not just this turn of the loop: the exit code and
            // outputs of a run that did not end would mean nothing. The EXPECTs after it let the
            // remaining commands be tried.
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, 0) << e;
            EXPECT_TRUE(e.Erros.isEmpty()) << e;
            // The space after the name is part of the match, so a longer command name that merely
            // begins with this one would not pass.
            EXPECT_TRUE(e.Saida.startsWith(QStringLiteral("uso: korva-host %1 ").arg(QLatin1String(comando)))) << e;
            // Its own help only: no other command's call line.
            for (const char *outro : Comandos) {
                // The names are compared by their text, and the command's own is left out because
                // its usage line, just checked, holds the very pattern forbidden for the others.
                if (qstrcmp(outro, comando) != 0) {
                    EXPECT_FALSE(e.Saida.contains(QStringLiteral("korva-host %1 ").arg(QLatin1String(outro)))) << e;
                }
            }
            // Checked inside the loop, so a file made by one run is reported under that run's
            // trace.
            EXPECT_FALSE(QFile::exists(db.TempDir() + QStringLiteral("/nenhuma.db")));
        }
    }
    // One help text is pinned word for word, down to the line break and the two-space indent
    // inside "um título", so wrapping that paragraph differently fails here.
    const Execucao lotes = Executa({QStringLiteral("lotes"), QStringLiteral("--help")});
    EXPECT_TRUE(lotes.Saida.contains(QStringLiteral("uso: korva-host lotes [--dir PASTA] [--db ARQUIVO] [--create]")))
        << lotes;
    EXPECT_TRUE(lotes.Saida.contains(QStringLiteral("titulos (um\n  título e a sua forma de pagamento), lotes, depois "
                                                    "retorno")))
        << lotes;
}

// These calls stop at their arguments: exit 2, the message on the error output, nothing on the
// standard output. The cases give the option last on the line, followed by another option, or one
// that the command does not have.
TEST_F(HostUso, AnOptionWithoutItsValueIsReportedAsMissing)
{
    struct Caso {
        QStringList args;
        const char *texto;
    };
    // Used by the remessa case alone. There --db stands where the value of --pagamento belongs, so
    // the message must name --pagamento; had --db been swallowed as a value, this path would be
    // left over as a stray argument.
    const QString nova = db.TempDir() + QStringLiteral("/nova.db");
    const Caso casos[] = {
        {{QStringLiteral("titulos"), QStringLiteral("--db")}, "korva-host titulos: falta o valor de --db"},
        {{QStringLiteral("lotes"), QStringLiteral("--dir")}, "korva-host lotes: falta o valor de --dir"},
        {{QStringLiteral("retorno"), Demo("retorno_bb_1003.ret"), QStringLiteral("--banco")},
         "korva-host retorno: falta o valor de --banco"},
        // An option in the value's place is no value.
        {{QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("brasil"), QStringLiteral("--pagamento"),
          QStringLiteral("--db"), nova},
         "korva-host remessa: falta o valor de --pagamento"},
        {{QStringLiteral("boletos"), QStringLiteral("--modelo"), QStringLiteral("bradesco"),
          QStringLiteral("--primeiro"), QStringLiteral("1"), QStringLiteral("--titulos")},
         "korva-host boletos: falta o valor de --titulos"},
        {{QStringLiteral("demo"), QStringLiteral("--db")}, "korva-host demo: falta o valor de --db"},
        // What is no option of the command stays unknown, in the session's language.
        {{QStringLiteral("bancos"), QStringLiteral("--dir"), QStringLiteral("x")},
         "korva-host bancos: opção desconhecida --dir\nuso: korva-host bancos [--db ARQUIVO] [--create] (veja korva-host "
         "bancos --help)\n"},
        {{QStringLiteral("retorno"), QStringLiteral("a.ret"), QStringLiteral("b.ret"), QStringLiteral("--banco"),
          QStringLiteral("brasil")},
         "korva-host retorno: argumento a mais: b.ret"},
    };
    // Taken before the first run and compared after the last, so a change made by any of these
    // calls shows, though not which call made it.
    const QStringList antes = Estado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Execucao e = Executa(c.args);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 2) << e;
        // Looks for the text anywhere in the error output, since most rows give only the line that
        // names the problem; the bancos row also spells out the usage line and its line ends.
        EXPECT_TRUE(e.Erros.contains(QString::fromUtf8(c.texto))) << e;
        // Guards against an English message reaching the user beside the Portuguese one.
        EXPECT_FALSE(e.Erros.contains(QStringLiteral("unknown"))) << e;
        EXPECT_TRUE(e.Saida.isEmpty()) << e;
    }
    EXPECT_FALSE(QFile::exists(nova));
    EXPECT_EQ(Estado(), antes);
}

// A call a command does not take: what is wrong on one line, then the command's usage
// line, on the error output, exit 2, nothing opened or made.
TEST_F(HostUso, EveryUsageErrorEndsWithTheCommandsUsageLine)
{
    // Each command's usage line, keyed by the command's name.
    QMap<QString, QString> usos;
    for (const char *comando : Comandos) {
        const Execucao h = Executa({QLatin1String(comando), QStringLiteral("--help")});
        // The expected line is the first of the program's own help, without its line end. The help
        // and the usage errors are thus held to the same wording, and a changed usage line needs
        // no change here.
        usos.insert(QLatin1String(comando), h.Saida.section(u'\n', 0, 0));
    }
    const QString nova = db.TempDir() + QStringLiteral("/nova.db");
    const QString ret = Demo("retorno_bb_1003.ret");
    // Keeps the table short: the arguments are written as UTF-8 literals and become the
    // QStringList that Executa takes.
    const auto L = [](std::initializer_list<const char *> l) {
        QStringList r;
        for (const char *s : l)
            r << QString::fromUtf8(s);
        return r;
    };
    struct Caso {
        QStringList args;
        const char *texto; // the first line, after "korva-host COMMAND: "; null: the usage line alone
    };
    // The null rows lack something the command requires, such as retorno without --banco, so there
    // is no bad argument to name. The file names a.ret and b.ret need not exist: the calls must
    // fail on their arguments with exit 2, while a return file that cannot be opened gives exit 1.
    const Caso casos[] = {
        {L({"demo", "--bogus"}), "opção desconhecida --bogus"},
        {L({"demo", "--db"}), "falta o valor de --db"},
        {L({"demo", "extra"}), "argumento a mais: extra"},
        {L({"remessa", "--bogus"}), "opção desconhecida --bogus"},
        {L({"remessa", "--banco", "brasil", "--pagamento"}), "falta o valor de --pagamento"},
        {L({"remessa", "--banco", "brasil", "--pagamento", "1003", "extra"}), "argumento a mais: extra"},
        {L({"remessa", "--banco", "brasil"}), nullptr},
        {L({"remessa", "--banco", "brasil", "--pagamento", "mil"}), "--pagamento: 'mil' não é um número de lote"},
        {L({"remessa", "--banco", "frobnicate", "--pagamento", "1003"}), "não há gerador de remessa para o banco"},
        {L({"retorno", "--bogus"}), "opção desconhecida --bogus"},
        {L({"retorno", "a.ret", "b.ret", "--banco", "brasil"}), "argumento a mais: b.ret"},
        {L({"retorno", "a.ret"}), nullptr},
        {L({"retorno", "a.ret", "--banco", "frobnicate"}), "não há leitor de retorno para o banco"},
        {L({"titulos", "--bogus"}), "opção desconhecida --bogus"},
        {L({"titulos", "--db"}), "falta o valor de --db"},
        {L({"titulos", "extra"}), "argumento a mais: extra"},
        {L({"lotes", "--dir"}), "falta o valor de --dir"},
        {L({"lotes", "extra"}), "argumento a mais: extra"},
        {L({"cheques", "--bogus"}), "opção desconhecida --bogus"},
        {L({"cheques", "extra"}), "argumento a mais: extra"},
        {L({"bancos", "--db"}), "falta o valor de --db"},
        {L({"bancos", "extra"}), "argumento a mais: extra"},
        {L({"boletos", "--bogus"}), "opção desconhecida --bogus"},
        {L({"boletos", "--modelo", "bradesco", "--primeiro", "1"}), nullptr},
        {L({"boletos", "--modelo", "bradesco", "--primeiro", "um", "--titulos", "9101"}),
         "--primeiro: 'um' não é número de boleto"},
        {L({"boletos", "--modelo", "bradesco", "--primeiro", "1", "--titulos", "9101,x"}),
         "--titulos: 'x' não é número de título a receber"},
        {L({"boletos", "--modelo", "frobnicate", "--primeiro", "1", "--titulos", "9101"}),
         "não há leiaute de boleto 'frobnicate'"},
        {L({"duplicatas", "--modelo", "kastelmor", "--notas"}), "falta o valor de --notas"},
        {L({"duplicatas", "--modelo", "kastelmor", "--titulos", "9104"}), "kastelmor imprime só a lista de --notas"},
        {L({"duplicatas", "--modelo", "frobnicate", "--notas", "9001"}), "não há formulário de duplicata 'frobnicate'"},
        {L({"duplicatas", "extra"}), "argumento a mais: extra"},
    };
    const QStringList antes = Estado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // Every case also gets a database path that must not come to exist. Rows ending in an
        // option without its value still test that: "demo --db" becomes "demo --db --db nova.db",
        // where the second --db is an option and so no value for the first.
        const Execucao e = Executa(c.args + QStringList{QStringLiteral("--db"), nova});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 2) << e;
        EXPECT_TRUE(e.Saida.isEmpty()) << e;
        const QString comando = c.args[0];
        // For bancos this gives "uso: korva-host bancos [--db ARQUIVO] [--create] (veja korva-host
        // bancos --help)" and a line end.
        const QString uso = usos.value(comando) + QStringLiteral(" (veja korva-host %1 --help)\n").arg(comando);
        // Built for the null rows too, where fromUtf8 turns the null pointer into an empty string;
        // it is compared only when there is a text.
        const QString inicio = QStringLiteral("korva-host %1: %2").arg(comando, QString::fromUtf8(c.texto));
        // Two line ends mean the problem and the usage line, one means the usage line alone.
        // Together with the endsWith below, the count leaves no room for further lines, while the
        // problem's own line may go on after the words given in the table, as it does where the
        // unknown bank is named.
        if (c.texto) {
            EXPECT_TRUE(e.Erros.startsWith(inicio)) << e;
            EXPECT_EQ(e.Erros.count(u'\n'), 2) << e;
        } else {
            EXPECT_EQ(e.Erros.count(u'\n'), 1) << e;
        }
        EXPECT_TRUE(e.Erros.endsWith(uso)) << e << "expected the line: " << uso.toStdString();
    }
    // An unknown command: the host's own usage lines and its commands.
    const Execucao e = Executa({QStringLiteral("frobnicate")});
    // No command was recognised, so there is no command's usage line to show: the host's general
    // one and the list of commands take its place.
    EXPECT_EQ(e.Codigo, 2) << e;
    EXPECT_TRUE(e.Saida.isEmpty()) << e;
    EXPECT_TRUE(e.Erros.startsWith(QStringLiteral("korva-host: comando desconhecido frobnicate\nuso: korva-host "
                                                  "COMANDO [OPÇÕES]\n")))
        << e;
    EXPECT_TRUE(e.Erros.contains(QStringLiteral("comandos: demo, remessa, retorno, titulos, lotes, cheques, bancos, "
                                                "boletos, duplicatas (veja korva-host --help)\n")))
        << e;
    // One check for the whole table, since every row was given this same path.
    EXPECT_FALSE(QFile::exists(nova));
    EXPECT_EQ(Estado(), antes);
}

// Qt prints a warning of its own on the error output when it needs the runtime folder and the
// variable is unset. A user on a plain terminal must not see it.
TEST_F(HostUso, NoWarningAboutTheRuntimeFolderWhenItsVariableIsUnset)
{
    Ambiente a;
    a.Sem << QStringLiteral("XDG_RUNTIME_DIR");
    // One run that only prints help and one that reads a file and opens the database, so both a
    // short and a full path through the program are covered.
    for (const QStringList &args :
         {QStringList{QStringLiteral("--help")},
          QStringList{QStringLiteral("retorno"), Demo("retorno_bb_1003.ret"), QStringLiteral("--banco"),
                      QStringLiteral("brasil"), QStringLiteral("--db"), db.Path()}}) {
        SCOPED_TRACE(args[0].toStdString());
        const Execucao e = Executa(args, a);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        EXPECT_FALSE(e.Erros.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << e;
    }
}

// The arguments are right and the file is not, hence exit 1 and not the 2 of a usage error.
TEST_F(HostUso, AMissingReturnFileIsSaidOnceAndNothingElseIsPrinted)
{
    const QString falta = db.TempDir() + QStringLiteral("/nosuch.ret");
    const Execucao e = Executa({QStringLiteral("retorno"), falta, QStringLiteral("--banco"), QStringLiteral("brasil"),
                                QStringLiteral("--db"), db.Path()});
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 1) << e;
    // Both outputs are joined so that the message counts as repeated even if it came once on each.
    const QString tudo = e.Saida + e.Erros;
    EXPECT_EQ(tudo.count(QStringLiteral("Não foi possível abrir o arquivo")), 1) << e;
    EXPECT_TRUE(tudo.contains(falta)) << e;
    // These three phrases belong to the printout of a return that was read; none may follow a file
    // that was not opened.
    EXPECT_FALSE(tudo.contains(QStringLiteral("Confirmação de"))) << e;
    EXPECT_FALSE(tudo.contains(QStringLiteral("Agendamento"))) << e;
    EXPECT_FALSE(tudo.contains(QStringLiteral("linha(s)"))) << e;
}

// Each reader refuses another bank's file, and another layout's, naming both, on the error
// output; nothing is read.
TEST_F(HostUso, AReturnOfAnotherBankIsRefusedNamingBoth)
{
    struct Caso {
        const char *arquivo, *banco, *texto;
    };
    // Most rows hold the part of the message that names both sides; the first and one of the
    // Bradesco rows also pin its ending. Bank 237 has two readers, bradesco for PAGFOR 500 and
    // bradescocnab240 for CNAB 240, which is why the layout is named beside the bank. The generic
    // cnab240 reader belongs to no bank and says "qualquer banco", yet still refuses a Safra 400
    // file.
    const Caso casos[] = {
        {"retorno_bb_1003.ret", "bradescocnab240",
         "Este arquivo é do banco 001 (CNAB 240), e o leitor escolhido lê o banco 237 (CNAB 240). Nada foi lido."},
        {"retorno_bb_1003.ret", "real", "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 356 (CNAB 240)"},
        {"retorno_bb_1003.ret", "itau", "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 341 (CNAB 240)"},
        {"retorno_bb_1003.ret", "santander", "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 033 (CNAB 240)"},
        {"retorno_bb_1003.ret", "hsbc", "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 399 (CNAB 240)"},
        {"retorno_bb_1003.ret", "safra", "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 422 (Safra 400)"},
        {"retorno_bb_1003.ret", "unibanco",
         "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 409 (Unibanco 500)"},
        {"retorno_hsbc_1004.ret", "brasil", "do banco 399 (CNAB 240), e o leitor escolhido lê o banco 001 (CNAB 240)"},
        {"retorno_safra_1002.ret", "brasil",
         "do banco 422 (Safra 400), e o leitor escolhido lê o banco 001 (CNAB 240)"},
        {"retorno_safra_1002.ret", "cnab240",
         "do banco 422 (Safra 400), e o leitor escolhido lê qualquer banco (CNAB 240)"},
        {"retorno_safra_1002.ret", "unibanco",
         "do banco 422 (Safra 400), e o leitor escolhido lê o banco 409 (Unibanco 500)"},
        {"retorno_unibanco_1008.ret", "safra",
         "do banco 409 (Unibanco 500), e o leitor escolhido lê o banco 422 (Safra 400)"},
        {"retorno_unibanco_1008.ret", "itau",
         "do banco 409 (Unibanco 500), e o leitor escolhido lê o banco 341 (CNAB 240)"},
        // PAGFOR's reader took any file whose detail positions happened to fit its own.
        {"retorno_bb_1003.ret", "bradesco",
         "do banco 001 (CNAB 240), e o leitor escolhido lê o banco 237 (Bradesco PAGFOR 500). Nada foi lido."},
        {"retorno_hsbc_1004.ret", "bradesco",
         "do banco 399 (CNAB 240), e o leitor escolhido lê o banco 237 (Bradesco PAGFOR 500)"},
        {"retorno_unibanco_1008.ret", "bradesco",
         "do banco 409 (Unibanco 500), e o leitor escolhido lê o banco 237 (Bradesco PAGFOR 500)"},
        {"retorno_bradesco_1001.ret", "brasil",
         "do banco 237 (Bradesco PAGFOR 500), e o leitor escolhido lê o banco 001 (CNAB 240)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + " read as " + c.banco);
        const Execucao e = Executa({QStringLiteral("retorno"), Demo(c.arquivo), QStringLiteral("--banco"),
                                    QLatin1String(c.banco), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        // Counted on the error output alone, and exactly once; the next check sees that the
        // warning is not on the standard output as well.
        EXPECT_EQ(e.Erros.count(QString::fromUtf8(c.texto)), 1) << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("Atenção"))) << e;
        // The row count is printed even under a short table, so its absence shows that no table
        // was printed.
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("linha(s)"))) << e;
        EXPECT_FALSE(e.Saida.contains(QStringLiteral("Confirmação de"))) << e;
    }
}

// A file that is no return at all, or a remittance, is refused the same way: what it is, on
// the error output, exit 1, and no row.
TEST_F(HostUso, AFileThatIsNoReturnIsRefusedSayingWhatItIs)
{
    // The good return that the remittance and UTF-16 cases are made from, so each differs from a
    // readable file in one respect.
    const QByteArray bb = LeArquivo(Demo("retorno_bb_1003.ret"));
    // A copy that parts from bb on the write below, leaving bb a return for the UTF-16 case. Index
    // 142 is the 143rd byte, so the demo file must be at least that long. Bank and layout stay as
    // they were, which lets the same bytes serve as brasil's own remittance and as another bank's
    // for safra.
    QByteArray remessa = bb;
    remessa[142] = '1'; // the file header's remittance/return code
    // Writes the byte order mark before the first text it encodes, and keeps that state, so it
    // serves a single file here. Reading bb as Latin-1 gives one character for each byte, whatever
    // the byte, so nothing is lost before the widening to two bytes.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    struct Caso {
        const char *nome;
        QByteArray bytes;
        const char *banco, *texto;
    };
    // A remittance of the reader's own bank gets a message of its own, without naming the reader;
    // given to another bank's reader, the same bytes are refused with both banks named.
    const Caso casos[] = {
        {"empty", QByteArray(), "brasil",
         "Atenção! Este arquivo está vazio, e o leitor escolhido lê o banco 001 (CNAB 240). Nada foi lido."},
        {"garbage", "0123456789\r\n", "bradesco",
         "Atenção! Este arquivo não começa pelo header de um arquivo de banco, e o leitor escolhido lê o banco 237 "
         "(Bradesco PAGFOR 500). Nada foi lido."},
        {"UTF-16", QByteArray(utf16.encode(QString::fromLatin1(bb))), "brasil",
         "Atenção! Este arquivo é texto UTF-16, e o leitor escolhido lê o banco 001 (CNAB 240) em texto de um byte "
         "por caractere. Nada foi lido."},
        {"its own remittance", remessa, "brasil", "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"},
        {"another bank's remittance", remessa, "safra",
         "Atenção! Este arquivo é uma remessa do banco 001 (CNAB 240), e o leitor escolhido lê o banco 422 (Safra 400). "
         "Nada foi lido."},
    };
    // The same path is written anew for each case, so the name and extension tell the program
    // nothing: the answer has to come from the bytes.
    const QString arquivo = db.TempDir() + QStringLiteral("/escolhido.ret");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Grava(arquivo, c.bytes);
        const Execucao e = Executa({QStringLiteral("retorno"), arquivo, QStringLiteral("--banco"),
                                    QLatin1String(c.banco), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        EXPECT_EQ(e.Erros.count(QString::fromUtf8(c.texto)), 1) << e;
        // Stricter than looking for certain phrases: not even a heading may be printed.
        EXPECT_TRUE(e.Saida.isEmpty()) << e;
    }
}

// The rows of the generic reader and of Banco do Brasil's are one reader's: a Banco do
// Brasil file read as a generic CNAB 240 file gives the same rows.
TEST_F(HostUso, TheGenericReaderTakesAnyBanksCnab240File)
{
    // Index 0 holds brasil's output and index 1 the generic reader's, in the order of the loop.
    QString saidas[2];
    int i = 0;
    for (const char *banco : {"brasil", "cnab240"}) {
        const Execucao e = Executa({QStringLiteral("retorno"), Demo("retorno_bb_1003.ret"), QStringLiteral("--banco"),
                                    QLatin1String(banco), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 0) << e;
        saidas[i++] = e.Saida;
    }
    // Nine rows are required first, since two outputs that were both empty would also be equal.
    // The comparison then takes the whole standard output, so a line naming the chosen reader
    // would break it.
    EXPECT_TRUE(saidas[0].contains(QStringLiteral("\n9 linha(s)"))) << saidas[0].toStdString();
    EXPECT_EQ(saidas[1], saidas[0]);
}

// The demo return of batch 1003: columns as wide as their widest value, the amounts in the
// session's format, and each occurrence code beside its description.
TEST_F(HostUso, TheReturnPrintoutShowsEveryColumnWholeAndEachCodeWithItsDescription)
{
    const Execucao e = Executa({QStringLiteral("retorno"), Demo("retorno_bb_1003.ret"), QStringLiteral("--banco"),
                                QStringLiteral("brasil"), QStringLiteral("--db"), db.Path()});
    ASSERT_TRUE(e.Terminou) << e;
    ASSERT_EQ(e.Codigo, 0) << e;
    const QStringList linhas = e.Saida.split(u'\n');
    // The heading line gives every column position used below, so the test follows the widths of
    // the printout and carries no fixed offsets.
    const auto cab = std::find_if(linhas.begin(), linhas.end(),
                                  [](const QString &l) { return l.startsWith(QStringLiteral("ID  Situação")); });
    // The iterator is dereferenced from here on, so the test must stop if the heading was not
    // found.
    ASSERT_NE(cab, linhas.end()) << e;
    // Positions count QString characters, not UTF-8 bytes: an accented letter takes one place, so
    // offsets found in the heading hold in the rows too.
    const qsizetype chave = cab->indexOf(QStringLiteral("Banco/agência/conta"));
    const qsizetype valor = cab->indexOf(QStringLiteral("Valor pago"));
    // The heading is ten characters long, so the column ends ten places after its start.
    const qsizetype fimValor = valor + QStringLiteral("Valor pago").size();
    ASSERT_GT(chave, 0);
    ASSERT_GT(valor, chave);
    // The end is exclusive: the nine rows are cab + 1 to cab + 9, and the line at cab + 10 must be
    // the count. A row more or less would move the count and stop the test.
    const QStringList linhasTabela(cab + 1, cab + 10);
    ASSERT_TRUE((cab + 10)->startsWith(QStringLiteral("9 linha(s)"))) << e;
    // Takes 1.234,56 and 950,00 after any number of spaces, but not 1234,56 or 1,234.56. It is
    // matched against twelve characters, the heading's ten and the two before it, so an amount
    // that ends short of the heading's end leaves a trailing space and fails.
    static const QRegularExpression dinheiro(QStringLiteral("^ *\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    bool ocorrencia = false;
    for (const QString &l : linhasTabela) {
        SCOPED_TRACE(l.toStdString());
        // The key column starts where its heading does, after a gap, and holds the whole key
        // up to the gap before the amount.
        EXPECT_EQ(l.mid(chave - 2, 2), QStringLiteral("  "));
        // Blank before and filled here: the value starts exactly under its heading.
        EXPECT_NE(l[chave], u' ');
        EXPECT_TRUE(l.mid(chave, valor - chave).contains(u'/'));
        // The amounts end under the end of their heading, in the session's format.
        EXPECT_TRUE(dinheiro.match(l.mid(valor - 2, fimValor - valor + 2)).hasMatch())
            << l.mid(valor - 2, fimValor - valor + 2).toStdString();
        // One row carries two codes, each followed by its description and parted by "; ". It is
        // enough that one of the nine rows shows them.
        if (l.contains(QStringLiteral("AG Agência/conta corrente/DV inválido; "
                                      "AM Agência mantenedora da conta corrente do favorecido inválida")))
            ocorrencia = true;
    }
    EXPECT_TRUE(ocorrencia) << e;
    // The line end right after the description shows that nothing follows the code's text on its
    // line, and the two spaces before the code are the column gap.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("  00 Crédito ou débito efetivado\n"))) << e;
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("  BD Inclusão efetuada com sucesso\n"))) << e;
}

// A batch with a title that can no longer be paid must print the problem list, make no file and
// exit 1.
TEST_F(HostUso, TheProblemListCarriesTheReportsLinesAndTheSupplier)
{
    // Title 5021 of batch 1003 settled since it was put in the batch.
    db.Session()->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = DATE '2026-12-10' "
                                         "WHERE SEQUENCIAL_TITULO_PAGAR = 5021"));
    // The run opens the database through its own connection, which sees the settled title only
    // after the commit.
    db.Session()->Commit();
    // The supplier and the company are read from the database, so the expected lines follow the
    // sample data and are not typed in here.
    const QVariant fornecedor = Valor(
        QStringLiteral("SELECT CODIGO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5021"));
    const QVariant empresa =
        Valor(QStringLiteral("SELECT E.RAZAO_SOCIAL FROM KORVA_FIN.PAGAMENTO_ELETRONICO P JOIN KORVA_FIS.EMPRESA E "
                             "ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.SEQUENCIAL_PAGAMENTO = 1003"));
    const Execucao e = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 1) << e;
    // The batch is refused as a whole: one settled title is enough for no remittance file to be
    // left behind.
    EXPECT_TRUE(ArquivosRemessa().isEmpty());
    const QStringList linhas = e.Saida.split(u'\n');
    // The title anchors the block, whose lines are then taken by offset: company, batch number,
    // date, column headings and, at 5, the first problem. A line added among them shifts every
    // check below.
    const auto titulo =
        std::find(linhas.begin(), linhas.end(), QStringLiteral("Inconsistências Arquivo Remessa Pag-For"));
    ASSERT_NE(titulo, linhas.end()) << e;
    // Makes sure that the furthest line read, titulo + 5, is still inside the list.
    ASSERT_LT(titulo + 5, linhas.end()) << e;
    EXPECT_EQ(*(titulo + 1), QStringLiteral("Empresa: ") + empresa.toString()) << e;
    EXPECT_EQ(*(titulo + 2), QStringLiteral("Número Pagamento: 1003")) << e;
    EXPECT_TRUE((titulo + 3)->startsWith(QStringLiteral("Data Pagamento: "))) << e;
    EXPECT_TRUE((titulo + 4)->startsWith(QStringLiteral("  Chave  Título"))) << e;
    EXPECT_TRUE((titulo + 4)->contains(QStringLiteral("Fornecedor"))) << e;
    EXPECT_TRUE((titulo + 4)->endsWith(QStringLiteral("Observação"))) << e;
    const QString problema = *(titulo + 5);
    // The title's key is right-aligned, so spaces come before 5021. The supplier's code must stand
    // after the title's text and before the supplier's name, and the observation must close the
    // line.
    static const QRegularExpression linha(
        QStringLiteral("^ +5021  .+ +%1  .+  Título já está liquidado!$").arg(fornecedor.toString()));
    EXPECT_TRUE(linha.match(problema).hasMatch()) << problema.toStdString();
    // The user is told that the sending was called off, not just shown the list.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("Envio do arquivo cancelado !"))) << e;
}

// Batch 1004 goes through HSBC's generator, which adds the amounts up, so the total can be set
// against the one expected.
TEST_F(HostUso, TheSentBatchsTotalsAreInTheSessionsMoneyFormat)
{
    const Execucao e = Executa(Remessa("hsbc", 1004));
    ASSERT_TRUE(e.Terminou) << e;
    ASSERT_EQ(e.Codigo, 0) << e;
    // Both amounts use a dot for thousands and a comma for cents. The line ends on either side
    // make this a whole line, with nothing added to it.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("\nTotal gerado R$ 3.855,50, esperado R$ 3.855,50\n"))) << e;
    // The batch's line names its layout.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("Lote 1004: banco 399, CNAB 240, situação A"))) << e;
}

// Banco do Brasil's layout keeps no totals: the run says nothing was added up rather than
// give R$ 0,00 as the total of a file that pays its titles.
TEST_F(HostUso, ALayoutThatAddsNothingUpSaysSoInsteadOfAZeroTotal)
{
    // The same batch as in the problem list test, here with title 5021 still open, so it is sent
    // and ends with exit 0.
    const Execucao e = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(e.Terminou) << e;
    ASSERT_EQ(e.Codigo, 0) << e;
    EXPECT_TRUE(
        e.Saida.contains(QStringLiteral("\nTotal não conferido: este leiaute não soma os valores dos pagamentos\n")))
        << e;
    // The notice has to replace the totals line, not stand beside it.
    EXPECT_FALSE(e.Saida.contains(QStringLiteral("Total gerado"))) << e;
    // The batch's line gives the bank as a plain number, 1, where the return readers' messages
    // write 001.
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("Lote 1003: banco 1, CNAB 240, situação A"))) << e;
}

TEST_F(HostUso, ABatchWithoutALayoutSaysSo)
{
    // The bank's layout left empty in its window: HSBC's generator takes any.
    db.Session()->Execute(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = NULL WHERE CODIGO_BANCO = 399"));
    // Committed before the run, which would otherwise still find the bank's layout filled in.
    db.Session()->Commit();
    const Execucao e = Executa(Remessa("hsbc", 1004));
    ASSERT_TRUE(e.Terminou) << e;
    // An empty layout set between its commas would read "banco 399, , situação A"; the words "sem
    // leiaute" must fill that place.
    EXPECT_FALSE(e.Saida.contains(QStringLiteral(", ,"))) << e;
    EXPECT_TRUE(e.Saida.contains(QStringLiteral("Lote 1004: banco 399, sem leiaute, situação A"))) << e;
}

// ./korva bench starts the benchmark programs and nothing else: the build's *_autogen
// folders beside them are no programs. Each listed program starts and lists its cases.
TEST(KorvaBench, TheBenchListHoldsEveryBenchmarkProgramAndOnlyThose)
{
    QProcess p;
    // Starts from the test's own environment because setProcessEnvironment replaces everything the
    // script would inherit, PATH included. KORVA_BUILD_DIR then points it at the build this test
    // belongs to.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVA_BUILD_DIR"), QStringLiteral(KORVA_BUILD_ROOT));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KORVA_SCRIPT), {QStringLiteral("bench"), QStringLiteral("--list")});
    // False both when the script cannot be started and when it outlasts the limit, so the exit
    // code is looked at only after a run that ended.
    ASSERT_TRUE(p.waitForFinished(LimiteMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // One program per line; skipping empty parts keeps the last line end from counting as a
    // program without a name.
    const QStringList programas = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QSet<QString> esperados;
    // The sources decide what must be listed: chopping the four characters of ".cpp" turns
    // bench_x.cpp into bench_x, the name its program must have. A new benchmark is expected as
    // soon as its source is there.
    for (const QString &f : QDir(QStringLiteral(KORVA_BENCH_SOURCES)).entryList({QStringLiteral("bench_*.cpp")}))
        esperados << f.chopped(4);
    QSet<QString> listados;
    for (const QString &prog : programas) {
        SCOPED_TRACE(prog.toStdString());
        const QFileInfo i(prog);
        // isFile turns down a folder, which may well carry the executable permission.
        EXPECT_TRUE(i.isFile() && i.isExecutable());
        EXPECT_FALSE(prog.endsWith(QStringLiteral("_autogen")));
        listados << i.fileName();
        QProcess b;
        // Google Benchmark prints the names of its cases for this option and measures nothing, so
        // starting every program stays quick.
        b.start(prog, {QStringLiteral("--benchmark_list_tests=true")});
        ASSERT_TRUE(b.waitForFinished(LimiteMs));
        EXPECT_EQ(b.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
        // A program that starts but has no case registered would list nothing.
        EXPECT_FALSE(b.readAllStandardOutput().trimmed().isEmpty());
    }
    // Compared as sets of bare names, so order and folder do not matter, while a program missing
    // or one too many fails.
    EXPECT_EQ(listados, esperados);
    // The sets hide repetition: three lines naming two programs would give equal sets, but 3 is
    // not 2.
    EXPECT_EQ(programas.size(), esperados.size());
}

} // namespace
