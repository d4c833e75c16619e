// A return is read whole or not at all. Every reader is given its own demo return as
// shipped, the same return cut short (a transfer interrupted), with a trailer that counts
// what is not there, with a Ctrl-Z or a NUL inside a record and with its lines' trailing
// blanks lost, and the payment readers a collection return and an account statement written
// here from the FEBRABAN layouts. A whole return reads as it always did, row for row; the
// rest is refused before anything is shown, saying what is wrong, and the database stays
// as it was.
#include "fixture/scripted_dialogs.h"
#include "fixture/sessao_remessa.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {
using ExportRetorno = void (*)(TF_Processar_Retorno **);

QByteArray Demo(const char *nome)
{
    // The macro has to be a string literal: the compiler joins it to the rest of the path before
    // QStringLiteral sees it.
    QFile f(QStringLiteral(KORVA_HOST_DB_DIR "/../demo/") + QString::fromLatin1(nome));
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // A demo that does not open is reported by name and comes back empty, while the helpers below
    // index its lines without checking that they exist.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The file's lines with their CRLF.
QList<QByteArray> Linhas(const QByteArray &bytes)
{
    // Splitting on the line feed alone leaves the carriage return on each line: "A\r\nB\r\n" gives
    // "A\r", "B\r" and an empty piece. That last piece is what follows the final line feed, not a
    // line, and is dropped so that the list's size is the file's line count.
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    // Puts back the line feed the split took, so joining the list gives the file again byte for
    // byte. A last line that had no line feed gains one, so files with an unfinished last line are
    // built after this step, not passed through it.
    for (QByteArray &x : l)
        x += '\n';
    return l;
}

// Without its last n lines, as a copy stopped there.
QByteArray SemAsUltimas(const QByteArray &bytes, int n)
{
    // Here n may go up to the number of lines, which leaves an empty file. It must not go beyond:
    // mid takes a length of -1 as "everything to the end" and would return the file uncut.
    const QList<QByteArray> l = Linhas(bytes);
    return l.mid(0, l.size() - n).join();
}

// Stopped inside its last line, after so many of its characters.
QByteArray CortadoNaUltima(const QByteArray &bytes, int caracteres)
{
    const QList<QByteArray> l = Linhas(bytes);
    return l.mid(0, l.size() - 1).join() + l.back().left(caracteres);
}

// The text at a line's 1-based position.
QByteArray Com(const QByteArray &bytes, int linha, int posicao, const QByteArray &texto)
{
    QList<QByteArray> l = Linhas(bytes);
    // Replaces as many bytes as the text has, so the line keeps its width and its CRLF: "000033"
    // at position 24 overwrites positions 24 to 29. This way a case changes a value without also
    // tripping the width check. The line must exist and the text must fit in it.
    l[linha - 1].replace(posicao - 1, texto.size(), texto);
    return l.join();
}

// Every line without the blanks before its CRLF, as some transfers leave them.
QByteArray SemBrancosNoFim(const QByteArray &bytes)
{
    QList<QByteArray> l = Linhas(bytes);
    for (QByteArray &x : l) {
        // Takes off the CRLF first, since the blanks stand before it and endsWith would otherwise
        // see the line feed. This relies on each line ending in both characters; with a bare line
        // feed, a character of the record would go too.
        x.chop(2);
        while (x.endsWith(' '))
            x.chop(1);
        // The CRLF returns even to a line that was all blanks, so the number of lines does not
        // change and the line numbers in the expected messages still hold.
        x += "\r\n";
    }
    return l.join();
}

// The same records as another bank's file: its code at 1-3 of every line.
QByteArray DoBanco(const QByteArray &bytes, const char *banco)
{
    // Only positions 1-3 change, in headers, details and trailers alike, so counts and widths stay
    // right. The code must have three characters or the records would change width. Bank codes
    // elsewhere in a record, such as the one at 97 in segment T, are left as they are.
    QList<QByteArray> l = Linhas(bytes);
    for (QByteArray &x : l)
        x.replace(0, 3, banco);
    return l.join();
}

// A CNAB 240 record: blanks with the texts at their 1-based positions.
QByteArray R240(std::initializer_list<std::pair<int, const char *>> campos)
{
    // Starts from 240 blanks and overwrites, so a position not named stays blank. Each text
    // replaces exactly its own length: "11222333000181" at 19 fills 19 to 32, and the next field
    // may start at 33. A text must end by position 240, and where two overlap the later one wins.
    QByteArray l(240, ' ');
    for (const auto &[pos, texto] : campos)
        l.replace(pos - 1, qsizetype(qstrlen(texto)), texto);
    return l + "\r\n";
}

// Banco do Brasil's file header of a return to the demo company (CNPJ 11.222.333/0001-81).
QByteArray HeaderBB(const char *versao)
{
    // Lote "0000" at 4-7 with record type "0" at 8 marks the file header. Only the layout version
    // at 164-166 differs between the two files built on it: "083" for the collection return and
    // "030" for the statement.
    return R240({{1, "001"},
                 {4, "0000"},
                 {8, "0"},
                 {18, "2"},
                 {19, "11222333000181"},
                 {33, "001234567"},
                 {53, "01607"},
                 {58, "1"},
                 {59, "000000123456"},
                 {71, "6"},
                 {73, "EMPRESA DEMONSTRACAO LTDA"},
                 {103, "BANCO DO BRASIL S.A."},
                 {143, "2"},
                 {144, "16122026"},
                 {152, "083000"},
                 {158, "000042"},
                 {164, versao},
                 {167, "00000"}});
}

// A collection return (cobrança, FEBRABAN's operation "T" and service "01"): a boleto of
// R$ 1.500,00 paid on 16/12/2026, its segments T and U.
QByteArray RetornoCobranca()
{
    // The counts are right on purpose. The lote trailer's "000004" covers the lote header,
    // segments T and U and the trailer itself; the file trailer's "000001" and "000006" are one
    // lote and six records. With the file whole, the operation and service in the lote header are
    // the only ground for the expected refusal.
    return HeaderBB("083") +
        R240({{1, "001"},
              {4, "0001"},
              {8, "1"},
              {9, "T"},
              {10, "01"},
              {14, "042"},
              {18, "2"},
              {19, "011222333000181"},
              {34, "001234567"},
              {54, "01607"},
              {59, "1"},
              {60, "000000123456"},
              {72, "6"},
              {74, "EMPRESA DEMONSTRACAO LTDA"},
              {184, "00000042"},
              {192, "16122026"}}) +
        R240({{1, "001"},
              {4, "0001"},
              {8, "3"},
              {9, "00001"},
              {14, "T"},
              {16, "06"},
              {18, "01607"},
              {23, "1"},
              {24, "000000123456"},
              {36, "6"},
              {38, "12345670000000301"},
              {58, "1"},
              {59, "NF 301"},
              {74, "20122026"},
              {82, "000000000150000"},
              {97, "001"},
              {106, "301"},
              {133, "09"},
              {149, "PAPELARIA SAO JOAO LTDA"},
              {199, "000000000000000"},
              {214, "00"}}) +
        R240({{1, "001"},
              {4, "0001"},
              {8, "3"},
              {9, "00002"},
              {14, "U"},
              {16, "06"},
              {18, "000000000000000"},
              {33, "000000000000000"},
              {48, "000000000000000"},
              {63, "000000000000000"},
              {78, "000000000150000"},
              {93, "000000000150000"},
              {108, "000000000000000"},
              {123, "000000000000000"},
              {138, "16122026"},
              {146, "17122026"}}) +
        R240({{1, "001"}, {4, "0001"}, {8, "5"}, {18, "000004"}, {24, "000001"}, {30, "00000000000150000"}}) +
        R240({{1, "001"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, "000006"}});
}

// An account statement for reconciliation (extrato, operation "E", service "04"): the
// day's opening balance, one debit and one credit in segments E, the closing balance.
QByteArray Extrato()
{
    // Builds one segment E. The caller gives what differs between entries: the sequence in the
    // lote, the nature (D for debit, C for credit), the amount as 18 digits with two decimals, so
    // "000000000000147500" is 1.475,00, and the description.
    const auto e = [](const char *seq, const char *natureza, const char *valor, const char *historico) {
        return R240({{1, "001"},
                     {4, "0001"},
                     {8, "3"},
                     {9, seq},
                     {14, "E"},
                     {18, "2"},
                     {19, "11222333000181"},
                     {33, "001234567"},
                     {53, "01607"},
                     {58, "1"},
                     {59, "000000123456"},
                     {71, "6"},
                     {73, "EMPRESA DEMONSTRACAO LTDA"},
                     {106, "N"},
                     {107, "DPV"},
                     {110, "000000"},
                     {135, "16122026"},
                     {143, "16122026"},
                     {151, valor},
                     {169, natureza},
                     {170, "101"},
                     {173, "0470"},
                     {177, historico},
                     {202, "000000000000000000000000000000000000000"}});
    };
    // This lote trailer has its record count at 171-176, where "000004" covers header, two entries
    // and trailer. Positions 18-23, where payment lotes keep theirs, hold "211222" here, the start
    // of the company's registration. The refusal expected names the operation and service, so a
    // reader that compared 18-23 with the records before looking at the lote's kind would give
    // another message.
    return HeaderBB("030") +
        R240({{1, "001"},
              {4, "0001"},
              {8, "1"},
              {9, "E"},
              {10, "04"},
              {12, "40"},
              {14, "033"},
              {18, "2"},
              {19, "11222333000181"},
              {33, "001234567"},
              {53, "01607"},
              {58, "1"},
              {59, "000000123456"},
              {71, "6"},
              {73, "EMPRESA DEMONSTRACAO LTDA"},
              {143, "16122026"},
              {151, "000000000002500000"},
              {169, "C"},
              {170, "F"},
              {171, "BRL"},
              {174, "00042"}}) +
        e("00001", "D", "000000000000147500", "PAGAMENTO FORNECEDOR") +
        e("00002", "C", "000000000000300000", "TED RECEBIDA") +
        R240({{1, "001"},
              {4, "0001"},
              {8, "5"},
              {18, "2"},
              {19, "11222333000181"},
              {33, "001234567"},
              {53, "01607"},
              {58, "1"},
              {59, "000000123456"},
              {71, "6"},
              {89, "000000000000000000"},
              {107, "000000000000000000"},
              {125, "000000000004025000"},
              {143, "16122026"},
              {151, "000000000004025000"},
              {169, "C"},
              {170, "F"},
              {171, "000004"},
              {177, "000000000000147500"},
              {195, "000000000000300000"}}) +
        R240({{1, "001"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, "000006"}});
}

// Short reader name, as used in the cases, and the symbol the library exports for it. A new reader
// needs a row here before a case can name it.
const char *const exportacoes[][2] = {
    {"brasil", "ex_processar_retorno_brasil"},       {"cnab240", "ex_processar_retorno_cnab240"},
    {"hsbc", "ex_processar_retorno_hsbc"},           {"bradesco", "ex_processar_retorno_bradesco"},
    {"safra", "ex_processar_retorno_safra"},         {"bradescocnab240", "ex_processar_retorno_bradescocnab240"},
    {"real", "ex_processar_retorno_real"},           {"itau", "ex_processar_retorno_itau"},
    {"santander", "ex_processar_retorno_santander"}, {"unibanco", "ex_processar_retorno_unibanco"},
};

const char *Exportacao(const char *leitor)
{
    // Compares the text with qstrcmp, as comparing the pointers would depend on whether equal
    // literals share storage.
    for (const auto &e : exportacoes)
        if (qstrcmp(e[0], leitor) == 0)
            return e[1];
    // ADD_FAILURE records the failure without leaving the function, so a value still has to be
    // returned after it.
    ADD_FAILURE() << "no export for " << leitor;
    return "";
}

// A refusal's whole text.
QString NaoInteiro(const QString &oQue)
{
    // The test compares the dialog's text in full, so a change of wording or punctuation in the
    // readers has to be made here too.
    return QStringLiteral("Atenção! Este arquivo não está inteiro: %1. Nada foi lido.").arg(oQue);
}
// Cut short: what its last line is.
QString TerminaAntes(const char *ultima)
{
    // The argument starts with the line number and goes on with what that line is. "31, é o
    // trailer do lote 0007" gives "(a última linha, 31, é o trailer do lote 0007)", and NaoInteiro
    // then puts its own sentence around it.
    return NaoInteiro(
        QStringLiteral("o arquivo termina antes do trailer (a última linha, %1)").arg(QString::fromUtf8(ultima)));
}
QString NaoPagamentos(const char *lote, const char *leitor)
{
    // Both texts go into one arg call, which fills the two places in a single pass, so nothing in
    // the first text can be taken for the second place marker.
    return QStringLiteral("Atenção! Este arquivo não é um retorno de pagamentos: %1, e o leitor escolhido lê os "
                          "retornos de pagamentos %2. Nada foi lido.")
        .arg(QString::fromUtf8(lote), QString::fromUtf8(leitor));
}

// One run of one reader over one file. The notice decides which branch of the test runs. The rows
// have a default so that refused cases can leave them out; they are compared only for files that
// are read.
struct Caso {
    // Must be one of the names in the first column of exportacoes.
    const char *leitor;
    QString nome;
    QByteArray bytes;
    QString aviso;           // empty: read
    QStringList linhas = {}; // when read: ID|SITUACAO|NUMERO_PAGAMENTO|NUMERO_TITULO|VALOR_PAGAMENTO|DATA_PAGAMENTO|IR1
};

class RetornoInteiro : public ::testing::Test {
protected:
    // Loading waits for SetUp, when both members exist. The session is declared before the library
    // and so is built first and destroyed last.
    void SetUp() override { biblioteca.Load(); }

    // The session is given the evening of 16/12/2026, the same day as the file headers written
    // above.
    SessaoRemessa sessao{QDateTime(QDate(2026, 12, 16), QTime(18, 0, 0))};
    KorvaFinLibrary biblioteca;
};

// Both the Banco do Brasil reader and the generic CNAB 240 one must give these rows. ID runs in
// the order of the rows, not of the payment numbers: 304 comes seventh. A rejected payment has
// value 0 and no date here, and amounts carry no trailing zeros, so 890,50 is "890,5".
const QStringList linhasBB = {
    "1|OK|301|5021|1475|16/12/2026|00",   "2|OK|302|5022|6000|16/12/2026|00", "3|OK|303|5023|1250|16/12/2026|BD",
    "4|OK|307|5027|312,47|16/12/2026|00", "5|OK|308|5028|1840|16/12/2026|00", "6|OK|309|5029|465|16/12/2026|00",
    "7|REJEITADO|304|5024|0||AG",         "8|OK|306|5026|1005|16/12/2026|00", "9|OK|305|5025|890,5|16/12/2026|BD",
};
const QStringList linhasHSBC = {"1|OK|401|5041|2500|16/12/2026|00", "2|OK|402|5042|465|18/12/2026|00",
                                "3|OK|403|5043|890,5|16/12/2026|00"};
// Unlike the rows above, the rejected payment keeps its amount, 100, and lacks only the date.
// Payment 103 has no title number, which shows as two bars together.
const QStringList linhasBradesco = {"1|OK|101|12-34/5|1500|16/12/2026|BW", "2|OK|102|NF 778|267|16/12/2026|BW",
                                    "3|OK|103||233|16/12/2026|BW", "4|REJEITADO|104|Duplicata no 9|100||AJ"};
const QStringList linhasSafra = {"1|OK|201|NF202600|1500|16/12/2026|00", "2|OK|202|BOL77|402,9|16/12/2026|00",
                                 "3|OK|203||97,1|16/12/2026|00"};
// Payment numbers keep their leading zeros, in widths of 15, 11 and 10 digits, so they are
// compared as text. Paid rows have an empty IR1 and the rejected one has "AG". Row 10 expects
// title 1510, its payment number without the zeros.
const QStringList linhasUnibanco = {
    "1|OK|000000000001501|5081|1500|16/12/2026|",  "2|REJEITADO|000000000001502|5082|6000||AG",
    "3|OK|000000000001503|5083|1250|16/12/2026|",  "4|OK|000000000001504|5084|780,4|16/12/2026|",
    "5|OK|00000001505|5085|150|16/12/2026|",       "6|OK|00000001506|5086|465|16/12/2026|",
    "7|OK|00000001507|5087|285|16/12/2026|",       "8|OK|0000001508|5088|1005|16/12/2026|",
    "9|OK|000000000001509|5089|432,1|16/12/2026|", "10|OK|000000000001510|1510|300|16/12/2026|",
};
} // namespace

TEST_F(RetornoInteiro, AReturnIsReadWholeOrRefusedSayingWhatIsWrong)
{
    const QByteArray bb = Demo("retorno_bb_1003.ret"), hsbc = Demo("retorno_hsbc_1004.ret"),
                     bradesco = Demo("retorno_bradesco_1001.ret"), safra = Demo("retorno_safra_1002.ret"),
                     unibanco = Demo("retorno_unibanco_1008.ret");
    QByteArray nulo = bb;
    // Written by index because Com cannot do it: a literal holding only a NUL becomes an empty
    // QByteArray. The first two lines take 2 x 242 bytes with their CRLF, so the byte changed is
    // at 484 + 30 = 514.
    nulo[Linhas(bb).mid(0, 2).join().size() + 30] = '\0'; // line 3, position 31
    // Ends the not-a-payment message for this reader; the generic one says "de qualquer banco
    // (CNAB 240)" instead.
    const char *const brasil = "do banco 001 (CNAB 240)";
    const QList<Caso> casos = {
        // The demo returns as shipped, and after a DOS end-of-file mark as their last byte.
        {"brasil", "the whole demo return", bb, {}, linhasBB},
        {"cnab240", "the whole demo return", bb, {}, linhasBB},
        {"brasil", "a Ctrl-Z after the last line", bb + "\x1A", {}, linhasBB},
        {"hsbc", "the whole demo return", hsbc, {}, linhasHSBC},
        {"bradesco", "the whole demo return", bradesco, {}, linhasBradesco},
        {"safra", "the whole demo return", safra, {}, linhasSafra},
        {"safra", "a Ctrl-Z after the last line", safra + "\x1A\x1A", {}, linhasSafra},
        {"unibanco", "the whole demo return", unibanco, {}, linhasUnibanco},
        // Unibanco's records are of up to 500 positions, unnumbered: without their trailing
        // blanks they read the same.
        {"unibanco", "lines without their trailing blanks", SemBrancosNoFim(unibanco), {}, linhasUnibanco},

        // Cut short at each of the last lines, and inside the last one.
        {"brasil", "without the file trailer", SemAsUltimas(bb, 1), TerminaAntes("31, é o trailer do lote 0007")},
        {"brasil", "without the last lote's trailer", SemAsUltimas(bb, 2),
         TerminaAntes("30, é um registro do lote 0007")},
        {"brasil", "without the last payment and the trailers", SemAsUltimas(bb, 4),
         TerminaAntes("28, é o header do lote 0007")},
        {"cnab240", "without the last payment and the trailers", SemAsUltimas(bb, 4),
         TerminaAntes("28, é o header do lote 0007")},
        {"brasil", "stopped inside the last payment", CortadoNaUltima(SemAsUltimas(bb, 3), 150),
         TerminaAntes("29, tem 150 dos 240 caracteres de um "
                      "registro")},
        // The trailer is there, but not whole.
        {"brasil", "stopped inside the file trailer", CortadoNaUltima(bb, 120),
         NaoInteiro("a linha 32 tem 120 caracteres, e o leiaute CNAB 240 tem 240 por linha")},
        // The CNAB 240 readers without a demo return of their own, on the same records as their banks'.
        {"bradescocnab240", "without the file trailer", SemAsUltimas(DoBanco(bb, "237"), 1),
         TerminaAntes("31, é o trailer do lote 0007")},
        {"real", "without the last payment and the trailers", SemAsUltimas(DoBanco(bb, "356"), 4),
         TerminaAntes("28, é o header do lote 0007")},
        {"itau", "without the last lote's trailer", SemAsUltimas(DoBanco(bb, "341"), 2),
         TerminaAntes("30, é um registro do lote 0007")},
        {"santander", "a lote trailer counting a record less", Com(DoBanco(bb, "033"), 11, 18, "000005"),
         NaoInteiro("o trailer do lote 0002 (linha 11) conta 5 registros, e o lote tem 6")},
        {"itau", "a collection return", DoBanco(RetornoCobranca(), "341"),
         NaoPagamentos("o lote 0001 (linha 2) é um retorno de cobrança (operação \"T\", serviço \"01\")",
                       "do banco 341 (CNAB 240)")},
        {"hsbc", "without the file trailer", SemAsUltimas(hsbc, 1), TerminaAntes("14, é o trailer do lote 0003")},
        {"hsbc", "without the last two lines", SemAsUltimas(hsbc, 2), TerminaAntes("13, é um registro do lote 0003")},
        {"hsbc", "without the last three lines", SemAsUltimas(hsbc, 3), TerminaAntes("12, é um registro do lote 0003")},
        {"bradesco", "without the trailer", SemAsUltimas(bradesco, 1), TerminaAntes("5, é um detalhe")},
        {"bradesco", "without the last two lines", SemAsUltimas(bradesco, 2), TerminaAntes("4, é um detalhe")},
        {"bradesco", "stopped inside the last payment", CortadoNaUltima(SemAsUltimas(bradesco, 1), 300),
         TerminaAntes("5, tem 300 dos 500 caracteres de um "
                      "registro")},
        {"safra", "without the trailer", SemAsUltimas(safra, 1), TerminaAntes("4, é um detalhe")},
        {"safra", "without the last two lines", SemAsUltimas(safra, 2), TerminaAntes("3, é um detalhe")},
        {"unibanco", "without the trailer", SemAsUltimas(unibanco, 1), TerminaAntes("11, é um detalhe")},
        {"unibanco", "without the last two lines", SemAsUltimas(unibanco, 2), TerminaAntes("10, é um detalhe")},
        {"unibanco", "only its header", SemAsUltimas(unibanco, 11), TerminaAntes("1, é o header")},

        // Trailers that count what was not read, and records out of their order.
        {"brasil", "a file trailer counting a record more", Com(bb, 32, 24, "000033"),
         NaoInteiro("o trailer do arquivo (linha 32) conta 7 lote(s) e 33 registros, e o arquivo tem 7 lote(s) e 32 "
                    "registros")},
        {"brasil", "a file trailer counting a lote less", Com(bb, 32, 18, "000006"),
         NaoInteiro("o trailer do arquivo (linha 32) conta 6 lote(s) e 32 registros, e o arquivo tem 7 lote(s) e 32 "
                    "registros")},
        {"cnab240", "a lote trailer counting a record less", Com(bb, 11, 18, "000005"),
         NaoInteiro("o trailer do lote 0002 (linha 11) conta 5 registros, e o lote tem 6")},
        {"brasil", "a lote trailer without its count", Com(bb, 5, 18, "      "),
         NaoInteiro("o trailer do lote 0001 (linha 5) não diz quantos registros o lote tem (\"      \" nas posições "
                    "18-23)")},
        {"hsbc", "a payment dropped from the middle", SemAsUltimas(hsbc, 4) + Linhas(hsbc).mid(12).join(),
         NaoInteiro("o trailer do lote 0003 (linha 13) conta 4 registros, e o lote tem 3")},
        {"hsbc", "a lote without its trailer", SemAsUltimas(hsbc, 11) + Linhas(hsbc).mid(5).join(),
         NaoInteiro("o lote 0001 (linha 2) não tem trailer: a linha 5 já abre outro lote")},
        {"brasil", "a record after the file trailer", bb + Linhas(bb)[2],
         NaoInteiro("o arquivo continua depois do trailer (linha 32) até a linha 33")},
        {"bradesco", "a trailer counting a record more", Com(bradesco, 6, 2, "000007"),
         NaoInteiro("o trailer (linha 6) conta 7 registros, e o arquivo tem 6")},
        {"bradesco", "a payment dropped from the middle", SemAsUltimas(bradesco, 4) + Linhas(bradesco).mid(3).join(),
         NaoInteiro("o registro da linha 3 tem \"000004\" como número (posições 495-500), e é o 3º do arquivo")},
        {"safra", "two records swapped",
         SemAsUltimas(safra, 3) + Linhas(safra)[3] + Linhas(safra)[2] + Linhas(safra)[4],
         NaoInteiro("o registro da linha 3 tem \"000004\" como número (posições 395-400), e é o 3º do arquivo")},
        {"unibanco", "a trailer counting a detail more", Com(unibanco, 12, 2, "000011"),
         NaoInteiro("o trailer (linha 12) conta 11 registros de detalhe, e o arquivo tem 10")},

        // A Ctrl-Z or a NUL inside a record.
        {"brasil", "a Ctrl-Z inside a payment", Com(bb, 3, 31, "\x1A"),
         NaoInteiro("a linha 3 tem um Ctrl-Z (marca de fim de arquivo) na posição 31, e o arquivo continua depois "
                    "dele")},
        {"brasil", "a Ctrl-Z inside the file trailer", SemAsUltimas(bb, 1) + Linhas(bb).back().left(100) + "\x1A",
         NaoInteiro("a linha 32 tem um Ctrl-Z (marca de fim de arquivo) na posição 101, dentro do registro")},
        {"safra", "a Ctrl-Z between two records", SemAsUltimas(safra, 2) + "\x1A" + Linhas(safra).mid(3).join(),
         NaoInteiro("a linha 4 tem um Ctrl-Z (marca de fim de arquivo) na posição 1, e o arquivo continua depois "
                    "dele")},
        {"unibanco", "a Ctrl-Z inside a payment", Com(unibanco, 4, 70, "\x1A"),
         NaoInteiro("a linha 4 tem um Ctrl-Z (marca de fim de arquivo) na posição 70, e o arquivo continua depois "
                    "dele")},
        {"brasil", "a NUL inside a payment", nulo,
         QStringLiteral("Atenção! Este arquivo não é texto (a linha 3 tem bytes nulos), e o leitor escolhido lê o "
                        "banco 001 (CNAB 240). Nada foi lido.")},

        // Lines that lost their trailing blanks: the header is still known, the width is refused.
        {"brasil", "lines without their trailing blanks", SemBrancosNoFim(bb),
         NaoInteiro("a linha 1 tem 228 caracteres, e o leiaute CNAB 240 tem 240 por linha")},
        {"hsbc", "lines without their trailing blanks", SemBrancosNoFim(hsbc),
         NaoInteiro("a linha 1 tem 181 caracteres, e o leiaute CNAB 240 tem 240 por linha")},
        {"cnab240", "one detail without its trailing blanks",
         SemAsUltimas(bb, 29) + Linhas(bb)[3].left(100) + "\r\n" + Linhas(bb).mid(4).join(),
         NaoInteiro("a linha 4 tem 100 caracteres, e o leiaute CNAB 240 tem 240 por linha")},

        // Whole CNAB 240 files that are no payments.
        {"brasil", "a collection return", RetornoCobranca(),
         NaoPagamentos("o lote 0001 (linha 2) é um retorno de cobrança (operação \"T\", serviço \"01\")", brasil)},
        {"cnab240", "a collection return", RetornoCobranca(),
         NaoPagamentos("o lote 0001 (linha 2) é um retorno de cobrança (operação \"T\", serviço \"01\")",
                       "de qualquer banco (CNAB 240)")},
        {"brasil", "an account statement", Extrato(),
         NaoPagamentos("o lote 0001 (linha 2) é um extrato de conta corrente para conciliação (operação \"E\", "
                       "serviço \"04\")",
                       brasil)},
        {"cnab240", "an account statement", Extrato(),
         NaoPagamentos("o lote 0001 (linha 2) é um extrato de conta corrente para conciliação (operação \"E\", "
                       "serviço \"04\")",
                       "de qualquer banco (CNAB 240)")},
        // A payment return with a collection lote among its payments.
        {"brasil", "a collection lote after the payments", Com(bb, 24, 9, "T01"),
         NaoPagamentos("o lote 0006 (linha 24) é um retorno de cobrança (operação \"T\", serviço \"01\")", brasil)},
    };

    // Taken once, before the first reader runs. The cases share one session, so a change left by
    // one of them fails its own comparison and those after it.
    const QStringList antes = EstadoDasTabelas(*sessao.Session);
    for (const Caso &c : casos) {
        // Adds the reader and the case's name to each failure inside the loop, which otherwise
        // would show only the same few line numbers for all cases.
        SCOPED_TRACE(std::string(c.leitor) + ": " + c.nome.toStdString());
        // A new form for each case, so neither rows nor an enabled button left by one reader can
        // satisfy the checks of the next.
        TF_Processar_Retorno janela(nullptr);
        // The export takes the address of a form pointer, so the pointer needs a variable of its
        // own.
        TF_Processar_Retorno *F = &janela;
        // The export receives nothing but the form, so the file reaches it through this field. It
        // must be set before the call.
        F->Edit2->SetText(sessao.Grava(QStringLiteral("retorno.ret"), c.bytes));
        // Made before the reader runs and anew for each case, so the calls it holds belong to this
        // case alone.
        ScriptedDialogs dialogos;
        // The call is wrapped so that both branches can run it inside their own exception check.
        // Nothing happens until executa is called.
        const auto executa = [&] { biblioteca.Export<ExportRetorno>(Exportacao(c.leitor))(&F); };
        if (c.aviso.isEmpty()) {
            EXPECT_NO_THROW(executa());
            // A whole file must be read without a single dialog; if one appears, its text is
            // printed with the failure.
            EXPECT_TRUE(dialogos.Calls.empty()) << dialogos.Messages().join(u'\n').toStdString();
            QStringList linhas;
            TQuery *q = F->Q_Retorno;
            // Rows are gathered in the order the query gives them, so the comparison below covers
            // their order and number as well as their values.
            for (q->First(); !q->Eof(); q->Next()) {
                QStringList l;
                // The order of these columns is that of the expected rows; changing one means
                // changing every list above.
                for (const char *n : {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "VALOR_PAGAMENTO",
                                      "DATA_PAGAMENTO", "IR1"})
                    l << q->FieldByName(QString::fromLatin1(n))->AsString();
                // An empty field still gets its bars, so a missing date reads as "0||AG" and
                // cannot be mistaken for a missing column.
                linhas << l.join(u'|');
            }
            EXPECT_EQ(linhas, c.linhas);
            // Processing is offered once the return has been read; the refused cases check the
            // opposite.
            EXPECT_TRUE(F->b_processa->Enabled());
        } else {
            // A refusal has to leave the reader by EAbort, after its dialog, and not by a normal
            // return.
            EXPECT_THROW(executa(), EAbort);
            // ASSERT because the next lines read the first call, which must exist. If it fails,
            // the whole test ends there and the remaining cases do not run.
            ASSERT_EQ(dialogos.Calls.size(), 1u) << dialogos.Messages().join(u'\n').toStdString();
            EXPECT_EQ(dialogos.Calls[0].Text, c.aviso);
            EXPECT_EQ(dialogos.Calls[0].Type, mtWarning);
            // Nothing was shown nor offered for processing.
            EXPECT_TRUE(F->Q_Retorno->IsEmpty());
            EXPECT_FALSE(F->b_processa->Enabled());
        }
        // Checked after both outcomes: reading a whole return must not touch the tables either, as
        // it only fills the form's query.
        EXPECT_EQ(EstadoDasTabelas(*sessao.Session), antes);
    }
}
