// The CNAB 240 readers on hand-written lines: which records give rows, every column
// of the rows, the rating and the caption decided by each bank's rules.
#include "platform/exceptions.h"
#include "fixture/qt_printers.h"
#include "retornomemoria.h"
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

// Builds the in-memory window that stands in for the item lookup. Keys are payment item numbers,
// and each value holds the title number and the modality id that a matched row must show, so item
// 123 gives NUMERO_TITULO=5001 and ID_TITULO_PAGAR_MODALIDADE=7001. Several expected rows below
// depend on these exact pairs.
TJanelaMemoria JanelaComItens()
{
    // 999 is left out on purpose, because the tests use it as the record that matches no item. Key
    // 0 is present so that a reader which turns a field without digits, or of zeros, into 0 still
    // gets a row that can be checked.
    TJanelaMemoria j;
    j.Itens = {{123, {5001, 7001}}, {124, {5002, 7002}}, {200, {5003, 7003}}, {300, {5004, 7004}},
               {400, {5005, 7005}}, {500, {5006, 7006}}, {0, {5000, 7000}}};
    return j;
}

// Turns each row into one line of COLUMN=value text, in row order. A column the reader did not
// touch is absent from the text, while a touched but blank one appears as "IR2=", so comparing
// these texts also checks which columns were written.
QStringList Descricoes(const TJanelaMemoria &j)
{
    QStringList r;
    for (const TLinhaRetorno &l : j.Linhas)
        r << Descreve(l);
    return r;
}

// Row by row, so that a failure names the row and shows both texts.
void ExpectRows(const TJanelaMemoria &j, const QStringList &esperado)
{
    // Rendered once, before the size check, so that a wrong number of rows can print every row
    // obtained.
    const QStringList obtido = Descricoes(j);
    // The loop below indexes both lists with the same i, so unequal sizes must stop here. ASSERT
    // returns only from this helper: the calling test goes on with its remaining checks.
    ASSERT_EQ(obtido.size(), esperado.size()) << obtido.join(QStringLiteral("\n")).toStdString();
    for (qsizetype i = 0; i < obtido.size(); ++i)
        EXPECT_EQ(obtido[i].toStdString(), esperado[i].toStdString()) << "row " << i + 1;
}

} // namespace

// Runs one file through two lots and compares all rows, then the keys looked up in order.
// Confirmed, scheduled and rejected A records come first, then J, O and N, with a J-52 and an
// unmatched item in between to show what each does to the numbering.
TEST(RetornoBrasil, FileOfPaymentsSchedulingsRejectionsAndUnmatchedRecords)
{
    TJanelaMemoria j = JanelaComItens();
    // The fifth argument of the first record sets the amount this reader takes for both value
    // columns, 12345 cents giving 123,45; the records without it show 123. The lot headers feed
    // FORMA_PAGAMENTO: "01" gives 1 for the first lot and "30" gives 30 for the second.
    j.Ler(DescricaoRetornoBrasil(),
          {
              HeaderArquivo("001"),
              HeaderLote("001", "01"),
              SegmentoA("001", "PG000123", "00", "16012027", "000000000012345"),
              SegmentoA("001", "000124", "BD"),
              SegmentoA("001", "000999", "00"), // no such item: its ID is used up
              SegmentoA("001", "000200", "HA00"),
              TrailerLote("001"),
              HeaderLote("001", "30"),
              SegmentoJ("001", "300", "00"),
              SegmentoJ52("001", "300"), // gives nothing, uses no ID
              SegmentoO("001", "8166000000098700356123456789012345678901234", "400", "00"),
              SegmentoN("001", "500", "00"),
              TrailerLote("001"),
              TrailerArquivo("001"),
          });
    // ID jumps from 2 to 4 because item 999 took 3 without giving a row, and the J-52 record
    // leaves no gap between 5 and 6. "BD" alone sets AGENDAMENTO=1, and a rejection leaves
    // DATA_PAGAMENTO blank. The O row takes its bank, 816, from the first three digits of the bar
    // code, while the N row shows 1, the bank of the file.
    const QStringList esperado = {
        "ID=1 SITUACAO=OK FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
        "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
        "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=000123 VALOR_DOCUMENTO=123,45 "
        "VALOR_PAGAMENTO=123,45 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=15/01/2027 "
        "DATA_PAGAMENTO=16/01/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5001 TIPO=D "
        "CODIGO_BANCO=1 ID_TITULO_PAGAR_MODALIDADE=7001 AGENDAMENTO=0",
        "ID=2 SITUACAO=OK FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
        "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
        "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=000124 VALOR_DOCUMENTO=123 "
        "VALOR_PAGAMENTO=123 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=15/01/2027 "
        "DATA_PAGAMENTO=16/01/2027 IR1=BD IR2= IR3= IR4= IR5= NUMERO_TITULO=5002 TIPO=D "
        "CODIGO_BANCO=1 ID_TITULO_PAGAR_MODALIDADE=7002 AGENDAMENTO=1",
        "ID=4 SITUACAO=REJEITADO FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
        "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
        "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=000200 VALOR_DOCUMENTO=123 "
        "VALOR_PAGAMENTO=123 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=15/01/2027 "
        "DATA_PAGAMENTO= IR1=HA IR2=00 IR3= IR4= IR5= NUMERO_TITULO=5003 TIPO=D "
        "CODIGO_BANCO=1 ID_TITULO_PAGAR_MODALIDADE=7003 AGENDAMENTO=0",
        "ID=5 SITUACAO=OK FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=237 AGENCIA= "
        "CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=237/CEDENTE BOLETO INDUSTRIA S "
        "NUMERO_PAGAMENTO=300 VALOR_DOCUMENTO=44,9 VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 "
        "FORMA_PAGAMENTO=30 DATA_VENCIMENTO=10/02/2027 DATA_PAGAMENTO=09/02/2027 IR1=00 IR2= "
        "IR3= IR4= IR5= NUMERO_TITULO=5004 TIPO=D CODIGO_BANCO=1 ID_TITULO_PAGAR_MODALIDADE=7004 "
        "AGENDAMENTO=0",
        "ID=6 SITUACAO=OK FORNECEDOR=COMPANHIA DE AGUA E ESGOTO BANCO=816 AGENCIA= "
        "DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= "
        "CAMPO_TOTAL=816/COMPANHIA DE AGUA E ESGOTO NUMERO_PAGAMENTO=400 VALOR_DOCUMENTO=98,7 "
        "VALOR_PAGAMENTO=98,7 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=30 DATA_VENCIMENTO=20/02/2027 "
        "DATA_PAGAMENTO=19/02/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5005 TIPO=D "
        "CODIGO_BANCO=1 ID_TITULO_PAGAR_MODALIDADE=7005 AGENDAMENTO=0",
        "ID=7 SITUACAO=OK FORNECEDOR=EMPRESA DEMONSTRACAO LTDA BANCO=1 AGENCIA= "
        "DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=1/-/- "
        "NUMERO_PAGAMENTO=500 VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1500 TIPO_DOCUMENTO=0 "
        "FORMA_PAGAMENTO=30 DATA_VENCIMENTO=25/02/2027 DATA_PAGAMENTO=25/02/2027 IR1=00 IR2= "
        "IR3= IR4= IR5= NUMERO_TITULO=5006 TIPO=D CODIGO_BANCO=1 ID_TITULO_PAGAR_MODALIDADE=7006 "
        "AGENDAMENTO=0",
    };
    ExpectRows(j, esperado);
    // 999 is here although it gave no row, since the lookup is made before the reader knows the
    // item is absent. The J-52 record's 300 is not looked up a second time.
    EXPECT_EQ(j.Consultas, (QList<qint64>{123, 124, 999, 200, 300, 400, 500}));
    // The program tag in the SQL comment differs between readers, so this pins the query to the
    // one this reader sends.
    EXPECT_TRUE(j.Sqls.first().startsWith("Select /*PRG #8027*/ rownum, sequencial_titulo_pagar"));
    EXPECT_TRUE(j.Processa);
}

namespace {
// One detail line between the headers and trailers a reader expects.
QStringList Arquivo(const char *banco, const QStringList &detalhes, const char *forma = "01")
{
    QStringList l = {HeaderArquivo(banco), HeaderLote(banco, forma)};
    l += detalhes;
    l << TrailerLote(banco) << TrailerArquivo(banco);
    return l;
}

// Keeps "never written" apart from "written as empty", which AsString alone would not show. The
// rating tests need it, because some readers leave a column untouched where others blank it.
QString Col(const TLinhaRetorno &l, TColunaRetorno c)
{
    return l.Touched(c) ? l.AsString(c) : QStringLiteral("<untouched>");
}
} // namespace

// Checks the digit writing at the places where the number of digits changes, and at both ends of
// the 64-bit range, for positive and negative numbers.
TEST(RetornoLinha, WholeNumbersWrittenAsTextsHaveAllTheirDigits)
{
    // A text column given a whole number, and the display key that writes the number
    // columns' digits, against Qt's own digits of the same numbers.
    QList<qint64> numeros{0, -1, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    // Each power of ten brings its neighbours, so p = 100 adds 99, 100, 101, -100 and 703. The
    // condition is left empty because the exit has to be tested inside the body, before the next
    // multiplication.
    for (qint64 p = 1;; p *= 10) {
        // Even for the last p, 10^18, the largest term is 7000000000000000003, which is below the
        // 64-bit maximum of 9223372036854775807, so none of these sums overflows.
        numeros << p - 1 << p << p + 1 << -p << 7 * p + 3;
        // Leaves before p *= 10 runs again: 10^19 does not fit in qint64, and signed overflow is
        // undefined behaviour.
        if (p > std::numeric_limits<qint64>::max() / 10) // 10^18, the last power of ten there is
            break;
    }
    for (const qint64 n : numeros) {
        // A new row for each number, so that no digits or touched marks remain from the one
        // before.
        TLinhaRetorno r;
        r.SetNumberAsText(crNUMERO_TITULO, QVariant(n));
        EXPECT_EQ(r.AsString(crNUMERO_TITULO), QString::number(n));
        r.SetNumber(crBANCO, n);
        r.SetNumber(crCONTA_CORRENTE, n);
        // Builds CAMPO_TOTAL from columns already in the row, so bank and account must be set
        // before this call.
        DefineCampoTotalLongo(r);
        // The form is bank/agency-digit/account-digit. Agency and both digits were never set and
        // leave only their separators, so 237 gives "237/-/237-".
        const QString esperado = QString::number(n) + QStringLiteral("/-/") + QString::number(n) + u'-';
        // The longest number here, the 64-bit minimum, has 20 characters. Twice that plus the four
        // separators makes 44, so the cut at 51 leaves each expected text whole.
        EXPECT_EQ(r.AsString(crCAMPO_TOTAL), esperado.left(51)) << n;
    }
}

// Covers the copy constructor and the assignment operator, each against texts given as views, a
// text the row owns and a column never set.
TEST(RetornoLinha, ACopyOfARowKeepsTheTextsItWasGivenAsViews)
{
    // A reader hands its line's texts over as views; a destination that keeps a copy of the
    // row must keep those texts after the line is read again for the next record.
    QString linha = QString::fromLatin1("FORNECEDOR UM   DX"); // its own buffer, written over in place below
    // The source row goes on pointing into linha after the views are set, so it is not compared
    // after the buffer is overwritten; only its copies are.
    TLinhaRetorno r;
    // Fourteen characters take in one of the three spaces after "UM", which shows that the view is
    // kept with its trailing blank.
    r.SetTextView(crFORNECEDOR, QStringView(linha).left(14));
    // Index 16 starts at "DX". TIPO holds one character, so only the "D" may remain.
    r.SetTextView(crTIPO, QStringView(linha).mid(16)); // cut to its width of 1
    r.SetText(crSITUACAO, QStringLiteral("OK"));
    r.SetTextView(crBANCO, u"237"); // a number column reads its text as a number
    // Copied while linha still holds the original characters. A copy made after the fill below
    // would pick up the '#' characters.
    const TLinhaRetorno copia(r);
    // The target of the assignment already has a longer text in the same column, so the assignment
    // has to replace text that the row held before, not merely fill an empty row.
    TLinhaRetorno atribuida;
    atribuida.SetText(crFORNECEDOR, QStringLiteral("OUTRO FORNECEDOR DE ANTES"));
    atribuida = r;
    // Views do not count as owners of the string, so the buffer is not shared and is overwritten
    // in place. A copy that had kept the views would now read '#' in FORNECEDOR and TIPO.
    linha.fill(u'#');
    for (const TLinhaRetorno *l : std::initializer_list<const TLinhaRetorno *>{&copia, &atribuida}) {
        EXPECT_EQ(l->AsString(crFORNECEDOR), QStringLiteral("FORNECEDOR UM "));
        EXPECT_EQ(l->AsString(crTIPO), QStringLiteral("D"));
        EXPECT_EQ(l->AsString(crSITUACAO), QStringLiteral("OK"));
        // The number column gives back a qint64 although it was set from text, so the copy has to
        // carry the converted type as well.
        EXPECT_EQ(l->Value(crBANCO), QVariant(qint64(237)));
        // CGC was never set in the source: copying must not mark a column as touched, or Descreve
        // and Col would show it as blank.
        EXPECT_FALSE(l->Touched(crCGC));
    }
}

// Gives the same kind of A record to several readers and varies only the return codes and the
// payment date. Situation, scheduling flag and payment date are checked together, because one
// decision by the reader fills or skips all three.
TEST(RetornoRating, EachReaderRatesByItsOwnRule)
{
    // One record and the three columns it must lead to; leitor only labels a failure.
    struct Caso {
        const char *leitor;
        const TDescricaoRetorno &d;
        const char *codigos;
        const char *data;
        const char *situacao, *agendamento, *dataPagamento;
    };
    // The same text that Col returns for a column never written, so a case can ask for "not rated"
    // as distinct from a blank value.
    const char *sem = "<untouched>";
    // Codes are read in pairs. "BD00" is a payment for Santander because of the "00" in the second
    // pair, while "HA00" is a rejection for Banco do Brasil in spite of it. Without a payment
    // date, zeros or blanks, Banco do Brasil does not rate the record and leaves all three columns
    // untouched, but Santander still rejects "HA". The Itau and Santander readers leave the row's
    // scheduling column alone.
    const Caso casos[] = {
        {"bb", DescricaoRetornoBrasil(), "00BD", "16012027", "OK", "0", "16/01/2027"},
        {"bb", DescricaoRetornoBrasil(), "BD", "16012027", "OK", "1", "16/01/2027"},
        {"bb", DescricaoRetornoBrasil(), "HA00", "16012027", "REJEITADO", "0", ""},
        {"bb", DescricaoRetornoBrasil(), "00", "00000000", sem, sem, sem},
        {"bb", DescricaoRetornoBrasil(), "00", "        ", sem, sem, sem},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), "BD", "16012027", "OK", "1", "16/01/2027"},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), "00", "        ", sem, sem, sem},
        {"itau", DescricaoRetornoItau(), "BD  00", "16012027", "OK", sem, "16/01/2027"},
        {"itau", DescricaoRetornoItau(), "BD", "16012027", "OK", sem, "16/01/2027"},
        {"itau", DescricaoRetornoItau(), "HA", "16012027", "REJEITADO", sem, ""},
        {"itau", DescricaoRetornoItau(), "BD", "00000000", sem, sem, sem},
        {"santander", DescricaoRetornoSantander(), "BD00", "16012027", "OK", sem, "16/01/2027"},
        {"santander", DescricaoRetornoSantander(), "BD", "16012027", "REJEITADO", sem, ""},
        {"santander", DescricaoRetornoSantander(), "HA", "        ", "REJEITADO", sem, ""},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = JanelaComItens();
        // The file is bank 033's for all the readers, so any difference in the result comes from
        // the reader's rule and not from the bank in the record.
        j.Ler(c.d, Arquivo("033", {SegmentoA("033", "123", c.codigos, c.data)}));
        // Every case must give its row, even when the record is not rated. Stopping here also
        // keeps Linhas[0] below from reading an empty list.
        ASSERT_EQ(j.Linhas.size(), 1) << c.leitor << " " << c.codigos;
        const TLinhaRetorno &l = j.Linhas[0];
        EXPECT_EQ(Col(l, crSITUACAO), c.situacao) << c.leitor << " " << c.codigos << " " << c.data;
        EXPECT_EQ(Col(l, crAGENDAMENTO), c.agendamento) << c.leitor << " " << c.codigos;
        EXPECT_EQ(Col(l, crDATA_PAGAMENTO), c.dataPagamento) << c.leitor << " " << c.codigos;
    }
}

// Shows the three ways in which this reader departs from the others on segment A: the first line
// is thrown away, amounts and date come from the requested payment, and a first code of "BD" rates
// the row as OK.
TEST(RetornoReal, SegmentAIsReadOnTheRequestedPaymentAndFirstCodeRule)
{
    TJanelaMemoria j = JanelaComItens();
    // A detail as first line is never classified: Real drops the first line unread.
    j.Ler(DescricaoRetornoREAL(),
          {SegmentoA("356", "124", "00"), HeaderLote("356", "03"), SegmentoA("356", "123", "BD"),
           SegmentoJ52("356", "300"), TrailerLote("356"), TrailerArquivo("356")});
    // One row from the A record of item 123 and one from the J-52 record; the A record of item 124
    // on the first line gives none.
    ASSERT_EQ(j.Linhas.size(), 2);
    const TLinhaRetorno &a = j.Linhas[0];
    EXPECT_EQ(Col(a, crVALOR_DOCUMENTO), "123,45");
    // The amount requested is used for both columns. The same helper record shows 123 as the
    // amount paid in readers that take it from positions 163-177.
    EXPECT_EQ(Col(a, crVALOR_PAGAMENTO), "123,45");
    EXPECT_EQ(Col(a, crSITUACAO), "OK");
    EXPECT_EQ(Col(a, crDATA_PAGAMENTO), "15/01/2027"); // the scheduled date 94-101
    // A scheduling code does not set the row's flag here, although "BD" makes the situation OK.
    EXPECT_EQ(Col(a, crAGENDAMENTO), "<untouched>");
    EXPECT_EQ(Col(a, crNUMERO_PAGAMENTO), "123");
    // The lot header comes second in this file and is still read: "03" becomes 3 in the number
    // column.
    EXPECT_EQ(Col(a, crFORMA_PAGAMENTO), "3");
    // The J-52 record is taken up as a J and looks up its own 183-202.
    EXPECT_EQ(Col(j.Linhas[1], crNUMERO_TITULO), "5004");
    // 124 is missing from the lookups, which proves that the first line was dropped unread and not
    // merely left without a row.
    EXPECT_EQ(j.Consultas, (QList<qint64>{123, 300}));
    EXPECT_TRUE(j.Sqls.first().startsWith("Select /*PRG #7967*/ rownum"));
}

// Each file holds a J record for item 300, which gives a row with every reader, and a J-52 for
// item 200. The total is therefore 2 when the reader takes the J-52 up as a detail and 1 when it
// skips it.
TEST(RetornoJ52, OptionalRecordIsSkippedByEachReadersRule)
{
    struct Caso {
        const char *leitor;
        const TDescricaoRetorno &d;
        // The character put in position 15 of the J-52 record, which some readers test to decide
        // whether to skip it.
        const char *movimento;
        int linhas;
    };
    // Banco do Brasil and Santander skip the record only when the movement is blank. Bradesco
    // skips it with either value, and Real and Itau take it up even when it is blank.
    const Caso casos[] = {
        {"bb", DescricaoRetornoBrasil(), " ", 1},
        {"bb", DescricaoRetornoBrasil(), "0", 2},
        {"cnab240", DescricaoRetornoCNAB240(), "0", 2},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), " ", 1},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), "0", 1},
        {"real", DescricaoRetornoREAL(), " ", 2},
        {"itau", DescricaoRetornoItau(), " ", 2},
        {"santander", DescricaoRetornoSantander(), " ", 1},
        {"santander", DescricaoRetornoSantander(), "0", 2},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = JanelaComItens();
        QString j52 = SegmentoJ52("001", "200");
        // Index 14 is position 15 of the layout, since the string counts from 0 and the positions
        // from 1.
        j52[14] = QChar::fromLatin1(c.movimento[0]);
        j.Ler(c.d, Arquivo("001", {SegmentoJ("001", "300", "00"), j52}));
        EXPECT_EQ(j.Linhas.size(), c.linhas) << c.leitor << " movimento '" << c.movimento << "'";
    }
}

// Follows the item number field through three outcomes: no key at all, a key that is looked up and
// not found, and a key that gives a row. The row's NUMERO_PAGAMENTO is checked too, because
// readers differ in keeping the leading zeros.
TEST(RetornoChave, ItemNumberBecomesTheKeyByEachReadersRule)
{
    struct Caso {
        const char *leitor;
        const TDescricaoRetorno &d;
        const char *campo;
        // The keys looked up, in order. An empty list means that the field gave no key and no
        // query was made, which is not the same as a query without result.
        QList<qint64> consultas;
        const char *numeroPagamento; // nullptr: no row
    };
    // From "PG000123" Banco do Brasil takes key 123 and keeps the text "000123", Bradesco writes
    // the plain number "123", and Real finds no key because the whole field has to be a number.
    // "SEM NUMERO" has no digits: Banco do Brasil makes no lookup, while Bradesco looks up 0. Itau
    // accepts blanks before the number but not inside it, so "12 3" gives no key.
    const Caso casos[] = {
        {"bb", DescricaoRetornoBrasil(), "PG000123", {123}, "000123"},
        {"bb", DescricaoRetornoBrasil(), "SEM NUMERO", {}, nullptr},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), "PG000123", {123}, "123"},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), "SEM NUMERO", {0}, "0"},
        {"real", DescricaoRetornoREAL(), "000123", {123}, "000123"},
        {"real", DescricaoRetornoREAL(), "PG000123", {}, nullptr},
        {"itau", DescricaoRetornoItau(), "  000124", {124}, "000124"},
        {"itau", DescricaoRetornoItau(), "12 3", {}, nullptr},
        {"santander", DescricaoRetornoSantander(), "NF-000124", {124}, "000124"},
        // Too many digits for a key: not found, never a wrapped number.
        {"bb", DescricaoRetornoBrasil(), "99999999999999999999", {}, nullptr},
        {"bradesco", DescricaoRetornoBradescoCNAB240(), "99999999999999999999", {}, nullptr},
        // Leading zeros count for nothing: eighteen digits after them are a key, nineteen are not.
        {"bb", DescricaoRetornoBrasil(), "00999999999999999999", {999999999999999999}, nullptr}, // no such item
        {"bb", DescricaoRetornoBrasil(), "0000000000", {0}, "0000000000"},
        {"bb", DescricaoRetornoBrasil(), "N1234567890123456789", {}, nullptr},
    };
    for (const Caso &c : casos) {
        // A new window for each case, so that Consultas holds only this record's lookup.
        TJanelaMemoria j = JanelaComItens();
        j.Ler(c.d, Arquivo("237", {SegmentoA("237", c.campo, "00")}));
        EXPECT_EQ(j.Consultas, c.consultas) << c.leitor << " '" << c.campo << "'";
        // A case without a row ends here, whether the key was missing or matched no item. The
        // checks below index the first row and compare with the pointer's text.
        if (!c.numeroPagamento) {
            EXPECT_TRUE(j.Linhas.isEmpty()) << c.leitor << " '" << c.campo << "'";
            continue;
        }
        ASSERT_EQ(j.Linhas.size(), 1) << c.leitor << " '" << c.campo << "'";
        EXPECT_EQ(Col(j.Linhas[0], crNUMERO_PAGAMENTO), c.numeroPagamento) << c.leitor;
    }
}

// Feeds details alone, with no headers or trailers. Four lines give a limit of 4 - 2 = 2, so the
// records of items 200 and 300 are never turned into rows.
TEST(RetornoFrame, ReadingStopsWhenTheDetailsReachTheLineCountLessTwo)
{
    TJanelaMemoria j = JanelaComItens();
    j.Ler(DescricaoRetornoBrasil(),
          {SegmentoA("001", "123", "00"), SegmentoA("001", "124", "00"), SegmentoA("001", "200", "00"),
           SegmentoA("001", "300", "00")});
    ASSERT_EQ(j.Linhas.size(), 2);
    // IDs count the details from 1 even when no lot header came first.
    EXPECT_EQ(Col(j.Linhas[1], crID), "2");
    EXPECT_EQ(Col(j.Linhas[0], crFORMA_PAGAMENTO), ""); // no lote header before it
}

// An O record normally shows bank and name in CAMPO_TOTAL. When the bar code starts with the bank
// code that the reader looks for, agency and account are cut out of the bar code and shown in
// place of the name.
TEST(RetornoFrame, BarCodeOfTheReadersBankCarriesAgencyAndAccount)
{
    struct Caso {
        const char *leitor;
        const TDescricaoRetorno &d;
        QString linha;
        const char *campoTotal;
    };
    // In both records the agency is at digits 21-24 of the bar code and the account at 25-31. The
    // first has 3 + 17 digits before "1234" and "0005678"; Itau's starts at position 18, so its
    // agency falls at 38 and its account at 42. The account is read as a number and loses its
    // zeros, 0123456 giving 123456, while the agency 0457 stays as text.
    const Caso casos[] = {
        {"bb", DescricaoRetornoBrasil(),
         SegmentoO("001",
                   "356"
                   "91234500000987001"
                   "1234"
                   "0005678"
                   "1234567890123",
                   "400", "00"),
         "356/1234-/5678-"},
        {"itau", DescricaoRetornoItau(),
         [] {
             // Itau's segment O: bar code 18-65, name 66-95, item 175-194, dates 96/137.
             return Linha240({{1, "341"},
                              {8, "3"},
                              {14, "O"},
                              {18, "341"},
                              {38, "0457"},
                              {42, "0123456"},
                              {66, "PREFEITURA MUNICIPAL"},
                              {96, "20022027"},
                              {122, "000000000009870"},
                              {137, "19022027"},
                              {175, "400"},
                              {231, "00"}});
         }(),
         "341/0457-/123456-"},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = JanelaComItens();
        j.Ler(c.d, Arquivo("001", {c.linha}));
        ASSERT_EQ(j.Linhas.size(), 1) << c.leitor;
        EXPECT_EQ(Col(j.Linhas[0], crCAMPO_TOTAL), c.campoTotal) << c.leitor;
        // The bar code brings no check digit, so the column is written as empty and the total
        // keeps a bare '-' after the agency.
        EXPECT_EQ(Col(j.Linhas[0], crDIGITO_AGENCIA), "") << c.leitor;
    }
}

// Checks the window's state after a whole file, not the rows. Each pair of codes is two records in
// file order, because the caption depends on the last record while the flag and the enabling of
// the process depend on all of them.
TEST(RetornoItau, EveryRecordDecidesCaptionAndSchedulingFlag)
{
    struct Caso {
        QStringList codigos;
        QString legenda;
        int agendamento;
        bool processa;
    };
    // A single "00" anywhere in the file brings the flag to 0, and the process stays disabled only
    // when every record is a confirmed scheduling. In the last case the "00" is in the third pair
    // of the second record, which is enough to turn the caption to payments and the flag to 0.
    const Caso casos[] = {
        {{"BD", "BD"}, LegendaAgendamento, 1, false},
        {{"BD", "HA"}, LegendaAgendamento, 1, true}, // a rejected scheduling is processed
        {{"00", "BD"}, LegendaAgendamento, 0, true}, // the last record wins the caption only
        {{"BD", "BD  00"}, LegendaPagamentos, 0, true},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = JanelaComItens();
        QStringList detalhes;
        // One known item for each code, so that every record matches and takes part in the
        // decision. A case can hold at most as many codes as there are items here.
        const char *itens[] = {"123", "124"};
        for (int i = 0; i < c.codigos.size(); ++i)
            detalhes << SegmentoA("341", itens[i], c.codigos[i].toLatin1().constData());
        // The records keep the order of codigos; swapping them would change the caption expected
        // in the mixed cases.
        j.Ler(DescricaoRetornoItau(), Arquivo("341", detalhes));
        EXPECT_EQ(j.Label8, c.legenda) << c.codigos.join(',').toStdString();
        EXPECT_EQ(j.Agendamento, c.agendamento) << c.codigos.join(',').toStdString();
        EXPECT_EQ(j.Processa, c.processa) << c.codigos.join(',').toStdString();
    }
}

// Builds the N record field by field, because Itau keeps name, amounts, date and item number at
// positions of its own.
TEST(RetornoItau, TaxRecordReadsItsOwnPositions)
{
    TJanelaMemoria j = JanelaComItens();
    j.Ler(DescricaoRetornoItau(),
          Arquivo("341",
                  {Linha240({{1, "341"},
                             {8, "3"},
                             {14, "N"},
                             {44, "000000000100000"},
                             {86, "00000000010500"},
                             {100, "05032027"},
                             {166, "RECEITA FEDERAL DARF"},
                             {196, "500"},
                             {231, "00"}})}));
    ASSERT_EQ(j.Linhas.size(), 1);
    const TLinhaRetorno &l = j.Linhas[0];
    EXPECT_EQ(Col(l, crFORNECEDOR), "RECEITA FEDERAL DARF");
    // The N record names no favoured bank, so the column shows the bank code of the record itself.
    EXPECT_EQ(Col(l, crBANCO), "341");
    // Amounts carry two decimals without a separator: 000000000100000 is 100000 cents, shown as
    // 1000.
    EXPECT_EQ(Col(l, crVALOR_DOCUMENTO), "1000");
    // 86-100 ends where the date begins: its last digit is the date's first.
    EXPECT_EQ(Col(l, crVALOR_PAGAMENTO), "1050");
    EXPECT_EQ(Col(l, crDATA_PAGAMENTO), "05/03/2027");
    EXPECT_EQ(Col(l, crCAMPO_TOTAL), "341/-/-");
    EXPECT_TRUE(j.Sqls.first().startsWith("Select /*PRG# 7327*/ rownum"));
}

// The "1" given to the file header marks it as a remittance. The rest of the file is well formed
// and its item exists, so only that mark can be the reason for the refusal.
TEST(RetornoSantander, RemittanceFileIsRefusedBeforeAnyRow)
{
    TJanelaMemoria j = JanelaComItens();
    EXPECT_THROW(j.Ler(DescricaoRetornoSantander(),
                       {HeaderArquivo("033", "1"), HeaderLote("033", "01"), SegmentoA("033", "123", "00"),
                        TrailerLote("033"), TrailerArquivo("033")}),
                 EAbort);
    // Exactly one notice is expected, given before the exception leaves the reader.
    EXPECT_EQ(j.Avisos, QStringList{AvisoArquivoRemessa});
    EXPECT_TRUE(j.Linhas.isEmpty());
    // No lookup either: the refusal comes from the header, before any detail is read.
    EXPECT_TRUE(j.Consultas.isEmpty());
}

// Covers a segment that only this reader is tested on, and the window state left by a file in
// which no record has "00".
TEST(RetornoSantander, SegmentIAndTheCaptionOfAFileWithoutPaymentCode)
{
    // Every field is placed by its 1-based position. The name is longer than the column, the
    // amount is 77700 cents, and the code is "BD", which does not confirm a payment for Santander.
    const QString segI = Linha240({{1, "033"},
                                   {8, "3"},
                                   {14, "I"},
                                   {15, "0"},
                                   {33, "DISTRIBUIDORA DE ALIMENTOS DO NORTE LTDA"},
                                   {113, "000000000077700"},
                                   {128, "12032027"},
                                   {136, "000500"},
                                   {231, "BD"}});
    TJanelaMemoria j = JanelaComItens();
    // Starting from true means that the false checked at the end must have been written by the
    // reader and cannot be a leftover initial value.
    j.Processa = true; // left enabled by an earlier run
    j.Ler(DescricaoRetornoSantander(), Arquivo("033", {segI}));
    ASSERT_EQ(j.Linhas.size(), 1);
    const TLinhaRetorno &l = j.Linhas[0];
    // FORNECEDOR takes 26 characters of the name, which ends exactly after "ALIMENTOS".
    EXPECT_EQ(Col(l, crFORNECEDOR), "DISTRIBUIDORA DE ALIMENTOS");
    EXPECT_EQ(Col(l, crBANCO), "33");
    // Without agency and account the total is bank/name, using the name already cut for
    // FORNECEDOR.
    EXPECT_EQ(Col(l, crCAMPO_TOTAL), "33/DISTRIBUIDORA DE ALIMENTOS");
    EXPECT_EQ(Col(l, crDIGITO_AGENCIA), "<untouched>");
    EXPECT_EQ(Col(l, crVALOR_PAGAMENTO), "777");
    EXPECT_EQ(Col(l, crNUMERO_PAGAMENTO), "000500");
    // The row is rejected because "00" is missing, yet the file as a whole is still announced as a
    // scheduling by the caption and the flag below.
    EXPECT_EQ(Col(l, crSITUACAO), "REJEITADO");
    EXPECT_EQ(j.Label8, LegendaAgendamento);
    EXPECT_EQ(j.Agendamento, 1);
    EXPECT_FALSE(j.Processa);
}

// Puts a good record before each bad one, so that two things can be seen: the error carries the
// number of the bad line, and the row already delivered stays in the window.
TEST(RetornoBadInput, ConversionErrorsNameTheLineAndKeepEarlierRows)
{
    struct Caso {
        const char *oque;
        QString linha;
    };
    QString letras = SegmentoA("001", "124", "00");
    // Offsets count from 0, so 162 is position 163, where the 15-digit amount starts. The
    // replacement has the same length and leaves the later fields in place.
    letras.replace(162, 15, QStringLiteral("00000000001A300"));
    QString conta = SegmentoA("001", "124", "00");
    // Offset 29 is position 30, the start of the 12-character account number.
    conta.replace(29, 12, QStringLiteral("0000ABC56789"));
    QString data = SegmentoA("001", "124", "00");
    // Digits only, but 31 February does not exist, so the failure comes from the calendar and not
    // from the characters.
    data.replace(154, 8, QStringLiteral("31022027"));
    // The line cut to 150 characters ends before the payment date at 155 and the amount at 163.
    const Caso casos[] = {
        {"amount with a letter", letras},
        {"account with letters", conta},
        {"short line", SegmentoA("001", "124", "00").left(150)},
        {"payment date 31/02", data},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = JanelaComItens();
        try {
            j.Ler(DescricaoRetornoBrasil(), Arquivo("001", {SegmentoA("001", "123", "00"), c.linha}));
            // Reached only if the reader accepted the bad field. Without it a reader that raised
            // no error would pass unnoticed up to the row count.
            ADD_FAILURE() << c.oque << ": no error";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message.contains(QStringLiteral("(linha 4 do arquivo de retorno)")))
                << c.oque << ": " << e.Message.toStdString();
        }
        // Only the good record's row: the bad one is not delivered half filled.
        EXPECT_EQ(j.Linhas.size(), 1) << c.oque;
    }
}

// The generic reader reads any bank's file by the FEBRABAN positions: a field that does not
// hold what that layout puts there is named, with its positions and line; Banco do Brasil's
// reader is the same reader. The readers of a bank's own positions keep the platform's message.
TEST(RetornoBadInput, TheGenericReaderNamesTheFieldThatDoesNotHoldWhatItsLayoutPutsThere)
{
    // Item 124's record with a text at a 1-based position.
    const auto com = [](QString registro, int posicao, const char *texto) {
        // The record is taken by value, so each call starts from an unchanged line and the bad
        // fields do not pile up. The replaced length equals that of the text, which keeps every
        // later position where it was.
        return registro.replace(posicao - 1, qsizetype(qstrlen(texto)), QString::fromLatin1(texto));
    };
    const QString a = SegmentoA("001", "124", "00");
    // Each variant spoils a single field of an otherwise good record, so the message can name only
    // that one. The boleto variant starts from a J record, whose document amount is at 153-167.
    const QString valor = com(a, 163, "               "), conta = com(a, 30, "0000ABC56789"), banco = com(a, 21, "23X"),
                  data = com(a, 155, "31022027"), boleto = com(SegmentoJ("001", "124", "00"), 153, "0000000000449,0");
    // generico is the full message naming segment, positions and field; proprio is the short one
    // of a reader with a bank's own positions. Both quote the text that failed: blanks are trimmed
    // to '', and a date is quoted with slashes, 31022027 becoming 31/02/2027.
    const struct {
        const char *oque;
        QString linha;
        const char *generico, *proprio;
    } casos[] = {
        {"a blank amount", valor,
         "'' não é um número válido: o segmento A não tem nas posições 163-177 o valor do documento que o leiaute "
         "CNAB 240 põe ali (linha 4 do arquivo de retorno)",
         "'' não é um número válido (linha 4 do arquivo de retorno)"},
        {"letters in the account", conta,
         "'0000ABC56789' não é um número válido: o segmento A não tem nas posições 30-41 a conta corrente que o "
         "leiaute CNAB 240 põe ali (linha 4 do arquivo de retorno)",
         "'0000ABC56789' não é um número válido (linha 4 do arquivo de retorno)"},
        {"a letter in the favoured bank", banco,
         "'23X' não é um número válido: o segmento A não tem nas posições 21-23 o banco que o leiaute CNAB 240 põe "
         "ali (linha 4 do arquivo de retorno)",
         "'23X' não é um número válido (linha 4 do arquivo de retorno)"},
        {"payment date 31/02", data,
         "'31/02/2027' não é uma data válida: o segmento A não tem nas posições 155-162 a data de pagamento que o "
         "leiaute CNAB 240 põe ali (linha 4 do arquivo de retorno)",
         "'31/02/2027' não é uma data válida (linha 4 do arquivo de retorno)"},
        {"a comma in a boleto's amount", boleto,
         "'0000000000449,0' não é um número válido: o segmento J não tem nas posições 153-167 o valor do documento "
         "que o leiaute CNAB 240 põe ali (linha 4 do arquivo de retorno)",
         "'0000000000449,0' não é um número válido (linha 4 do arquivo de retorno)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oque);
        // The first two readers must give the same text, as one is the other under a different
        // name. The third runs on the same lines and shows that the longer message is not used for
        // a bank's own positions.
        for (const auto &[d, texto] :
             {std::pair{&DescricaoRetornoCNAB240(), c.generico}, std::pair{&DescricaoRetornoBrasil(), c.generico},
              std::pair{&DescricaoRetornoBradescoCNAB240(), c.proprio}}) {
            TJanelaMemoria j = JanelaComItens();
            try {
                j.Ler(*d, Arquivo("001", {SegmentoA("001", "123", "00"), c.linha}));
                ADD_FAILURE() << d->Nome << ": no error";
            } catch (const EConvertError &e) {
                // Compares the whole message, not a part of it, since its wording and positions
                // are what this test protects. The accented letters need the conversion from
                // UTF-8.
                EXPECT_EQ(e.Message, QString::fromUtf8(texto)) << d->Nome;
            }
            EXPECT_EQ(j.Linhas.size(), 1) << d->Nome;
        }
    }
}

// The due date is treated more leniently than the payment date: a text that is no date blanks the
// column and the row is kept, with no exception.
TEST(RetornoBadInput, UnreadableDueDateLeavesTheColumnEmpty)
{
    QString l = SegmentoA("001", "123", "00");
    // Offset 93 is position 94, where the eight characters of the due date begin.
    l.replace(93, 8, QStringLiteral("15AB2027"));
    TJanelaMemoria j = JanelaComItens();
    j.Ler(DescricaoRetornoBrasil(), Arquivo("001", {l}));
    ASSERT_EQ(j.Linhas.size(), 1);
    // Empty and not "<untouched>": the column is written as blank.
    EXPECT_EQ(Col(j.Linhas[0], crDATA_VENCIMENTO), "");
    EXPECT_EQ(Col(j.Linhas[0], crSITUACAO), "OK");
}

// Real takes the payment date from positions 94-101, the same ones whose bad content only blanks
// the due date in Banco do Brasil's reader. For a record rated as paid, a blank there is a
// conversion error and stops the run.
TEST(RetornoBadInput, BlankPaymentDateOnAPaymentEndsTheRealRun)
{
    TJanelaMemoria j = JanelaComItens();
    QString semData = SegmentoA("356", "124", "00");
    semData.replace(93, 8, QStringLiteral("        "));
    EXPECT_THROW(j.Ler(DescricaoRetornoREAL(), Arquivo("356", {SegmentoA("356", "123", "00"), semData})),
                 EConvertError);
    // The first record's row was already delivered when the second failed, and it stays.
    EXPECT_EQ(j.Linhas.size(), 1);
}

// Brazil's daylight saving began at midnight of 04/11/2018: the row's dates are that
// day at midnight all the same, as the data layer holds dates without a zone.
TEST(RetornoFrame, DatesOnTheDayDaylightSavingBeganStayAtMidnight)
{
    // Kept so that the zone of the process can be put back for the tests that run after this one.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library keeps its own copy of the zone and takes the changed variable only after this
    // call.
    tzset();
    TJanelaMemoria j = JanelaComItens();
    QString l = SegmentoA("001", "123", "00", "04112018");
    // The due date is set to the same day as the payment date passed above, so that both date
    // columns are tested on it.
    l.replace(93, 8, QStringLiteral("04112018"));
    j.Ler(DescricaoRetornoBrasil(), Arquivo("001", {l}));
    // qgetenv gives a null array when the variable did not exist, and an empty one when it was set
    // to nothing. Removing the variable in the first case restores the exact earlier state.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    // The zone is restored before the ASSERT below, which could leave the test early, and the
    // values are then read outside the forced zone.
    tzset();
    ASSERT_EQ(j.Linhas.size(), 1);
    for (TColunaRetorno c : {crDATA_VENCIMENTO, crDATA_PAGAMENTO}) {
        const QDateTime d = j.Linhas[0].Value(c).toDateTime();
        // The column number doubles as the index in the column table, from which a failure takes
        // the column's name.
        EXPECT_EQ(d.date(), QDate(2018, 11, 4)) << ColunasRetorno()[size_t(c)].Nome;
        EXPECT_EQ(d.time(), QTime(0, 0)) << ColunasRetorno()[size_t(c)].Nome;
        // Held without a zone, so no workstation's zone can move it.
        EXPECT_EQ(d.timeSpec(), Qt::UTC) << ColunasRetorno()[size_t(c)].Nome;
    }
}

// Whole small files per reader: payments confirmed, rejected and scheduled, a record
// that matches no item, each segment at the reader's own positions.
TEST(RetornoCNAB240, FileOfEverySegmentComparedColumnByColumn)
{
    // The input file and all that must come out of it. The last two fields may be left without a
    // value, and then they are not compared.
    struct Caso {
        const char *leitor;
        const TDescricaoRetorno &descricao;
        QStringList linhas;
        QStringList esperado;
        QList<qint64> consultas;
        std::optional<QString> label8; // the caption where the reader sets one
        std::optional<int> agendamento;
    };
    // A gap in the IDs marks a detail that matched nothing: 2 is missing for every reader. For
    // Real that detail never became a key, so its lookups have no entry for it, and the 124 there
    // comes from the J record. Santander and Itau show the requested amount as document value and
    // the amount paid beside it, 123,45 and 123. Real takes up the J-52 as a J: its digits land in
    // the bank column as 52, and its blank codes make it a rejection.
    const Caso casos[] = {
        {"Santander",
         DescricaoRetornoSantander(),
         {
             HeaderArquivo("033"),
             HeaderLote("033", "03"),
             SegmentoA("033", "000123", "00"),
             SegmentoA("033", "000999", "00"), // no such item
             TrailerLote("033"),
             HeaderLote("033", "31"),
             SegmentoJ("033", "124", "BD"), // only "00" confirms here
             SegmentoJ52("033", "300"),
             TrailerLote("033"),
             HeaderLote("033", "11"),
             SegmentoO("033", "8166000000098700356123456789012345678901234", "200", "00"),
             SegmentoN("033", "300", "00"),
             TrailerLote("033"),
             TrailerArquivo("033"),
         },
         {
             "ID=1 SITUACAO=OK FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
             "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
             "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=000123 VALOR_DOCUMENTO=123,45 "
             "VALOR_PAGAMENTO=123 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=3 DATA_VENCIMENTO=15/01/2027 "
             "DATA_PAGAMENTO=16/01/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5001 TIPO=D "
             "CODIGO_BANCO=33 ID_TITULO_PAGAR_MODALIDADE=7001",
             "ID=3 SITUACAO=REJEITADO FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=33 AGENCIA= "
             "CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=33/CEDENTE BOLETO INDUSTRIA S "
             "NUMERO_PAGAMENTO=124 VALOR_DOCUMENTO=45 VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 "
             "FORMA_PAGAMENTO=31 DATA_VENCIMENTO=10/02/2027 DATA_PAGAMENTO= IR1=BD IR2= IR3= IR4= "
             "IR5= NUMERO_TITULO=5002 TIPO=D CODIGO_BANCO=33 ID_TITULO_PAGAR_MODALIDADE=7002",
             "ID=4 SITUACAO=OK FORNECEDOR=COMPANHIA DE AGUA E ESGOTO BANCO=33 AGENCIA= "
             "DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= "
             "CAMPO_TOTAL=33/COMPANHIA DE AGUA E ESGOTO NUMERO_PAGAMENTO=200 VALOR_DOCUMENTO=98,7 "
             "VALOR_PAGAMENTO=98,7 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=11 DATA_VENCIMENTO=20/02/2027 "
             "DATA_PAGAMENTO=19/02/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5003 TIPO=D "
             "CODIGO_BANCO=33 ID_TITULO_PAGAR_MODALIDADE=7003",
             "ID=5 SITUACAO=OK FORNECEDOR=EMPRESA DEMONSTRACAO LTDA BANCO=33 AGENCIA= "
             "DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=33/-/- "
             "NUMERO_PAGAMENTO=300 VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1500 TIPO_DOCUMENTO=0 "
             "FORMA_PAGAMENTO=11 DATA_VENCIMENTO=25/02/2027 DATA_PAGAMENTO=25/02/2027 IR1=00 IR2= "
             "IR3= IR4= IR5= NUMERO_TITULO=5004 TIPO=D CODIGO_BANCO=33 ID_TITULO_PAGAR_MODALIDADE=7004",
         },
         {123, 999, 124, 200, 300},
         LegendaPagamentos,
         0},
        {"Itau",
         DescricaoRetornoItau(),
         {
             HeaderArquivo("341"),
             HeaderLote("341", "01"),
             SegmentoA("341", "000123", "00"),
             SegmentoA("341", "000999", "BD"), // no such item
             TrailerLote("341"),
             HeaderLote("341", "31"),
             SegmentoJ("341", "124", "BD"), // a scheduling confirmed
             TrailerLote("341"),
             HeaderLote("341", "11"),
             Linha240({{1, "341"},
                       {4, "0001"},
                       {8, "3"},
                       {14, "O"},
                       {15, "0"},
                       {18, "341"},
                       {21, "91234500000987001"},
                       {38, "0457"},
                       {42, "0123456"},
                       {66, "PREFEITURA DE CASCAVEL"},
                       {96, "20022027"},
                       {122, "000000000009870"},
                       {137, "19022027"},
                       {175, "200"},
                       {231, "00"}}),
             Linha240({{1, "341"},
                       {4, "0001"},
                       {8, "3"},
                       {14, "N"},
                       {15, "0"},
                       {44, "000000000100000"},
                       {86, "00000000010500"},
                       {100, "05032027"},
                       {166, "RECEITA FEDERAL DARF"},
                       {196, "300"},
                       {231, "AG"}}), // a scheduling rejected
             TrailerLote("341"),
             TrailerArquivo("341"),
         },
         {
             "ID=1 SITUACAO=OK FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
             "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
             "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=000123 VALOR_DOCUMENTO=123,45 "
             "VALOR_PAGAMENTO=123 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=15/01/2027 "
             "DATA_PAGAMENTO=16/01/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5001 TIPO=D "
             "CODIGO_BANCO=341 ID_TITULO_PAGAR_MODALIDADE=7001",
             "ID=3 SITUACAO=OK FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=237 AGENCIA= "
             "CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=237/CEDENTE BOLETO INDUSTRIA S "
             "NUMERO_PAGAMENTO=124 VALOR_DOCUMENTO=45 VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 "
             "FORMA_PAGAMENTO=31 DATA_VENCIMENTO=10/02/2027 DATA_PAGAMENTO=09/02/2027 IR1=BD IR2= "
             "IR3= IR4= IR5= NUMERO_TITULO=5002 TIPO=D CODIGO_BANCO=341 ID_TITULO_PAGAR_MODALIDADE=7002",
             "ID=4 SITUACAO=OK FORNECEDOR=PREFEITURA DE CASCAVEL BANCO=341 AGENCIA=0457 "
             "DIGITO_AGENCIA= CONTA_CORRENTE=123456 DIGITO_CONTA_CORRENTE= "
             "CAMPO_TOTAL=341/0457-/123456- NUMERO_PAGAMENTO=200 VALOR_DOCUMENTO=98,7 "
             "VALOR_PAGAMENTO=98,7 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=11 DATA_VENCIMENTO=20/02/2027 "
             "DATA_PAGAMENTO=19/02/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5003 TIPO=D "
             "CODIGO_BANCO=341 ID_TITULO_PAGAR_MODALIDADE=7003",
             "ID=5 SITUACAO=REJEITADO FORNECEDOR=RECEITA FEDERAL DARF BANCO=341 AGENCIA= "
             "DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=341/-/- "
             "NUMERO_PAGAMENTO=300 VALOR_DOCUMENTO=1000 VALOR_PAGAMENTO=1050 TIPO_DOCUMENTO=0 "
             "FORMA_PAGAMENTO=11 DATA_VENCIMENTO=05/03/2027 DATA_PAGAMENTO= IR1=AG IR2= IR3= IR4= "
             "IR5= NUMERO_TITULO=5004 TIPO=D CODIGO_BANCO=341 ID_TITULO_PAGAR_MODALIDADE=7004",
         },
         {123, 999, 124, 200, 300},
         // The last record had no "00": its caption stays, the flag follows the whole file.
         LegendaAgendamento,
         0},
        {"Bradesco",
         DescricaoRetornoBradescoCNAB240(),
         {
             HeaderArquivo("237"),
             HeaderLote("237", "01"),
             SegmentoA("237", "PG000123", "00"),
             SegmentoA("237", "000999", "00"), // no such item
             TrailerLote("237"),
             HeaderLote("237", "31"),
             SegmentoJ("237", "124", "BD"),
             [] {
                 // The helper's record leaves the movement blank, so it is changed here to prove
                 // that Bradesco's rule does not look at it.
                 QString j52 = SegmentoJ52("237", "300");
                 j52[14] = u'0'; // Bradesco skips it all the same
                 return j52;
             }(),
             TrailerLote("237"),
             HeaderLote("237", "11"),
             SegmentoO("237", "8166000000098700356123456789012345678901234", "200", "HA"),
             SegmentoN("237", "300", "00", "00000000"), // no payment date: not rated
             TrailerLote("237"),
             TrailerArquivo("237"),
         },
         {
             "ID=1 SITUACAO=OK FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
             "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
             "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=123 VALOR_DOCUMENTO=123 "
             "VALOR_PAGAMENTO=123 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=15/01/2027 "
             "DATA_PAGAMENTO=16/01/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5001 TIPO=D "
             "CODIGO_BANCO=237 ID_TITULO_PAGAR_MODALIDADE=7001 AGENDAMENTO=0",
             "ID=3 SITUACAO=OK FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=237 AGENCIA= "
             "CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=237/CEDENTE BOLETO INDUSTRIA S "
             "NUMERO_PAGAMENTO=124 VALOR_DOCUMENTO=44,9 VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 "
             "FORMA_PAGAMENTO=31 DATA_VENCIMENTO=10/02/2027 DATA_PAGAMENTO=09/02/2027 IR1=BD IR2= "
             "IR3= IR4= IR5= NUMERO_TITULO=5002 TIPO=D CODIGO_BANCO=237 ID_TITULO_PAGAR_MODALIDADE=7002 "
             "AGENDAMENTO=1",
             "ID=4 SITUACAO=REJEITADO FORNECEDOR=COMPANHIA DE AGUA E ESGOTO BANCO=816 AGENCIA= "
             "DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= "
             "CAMPO_TOTAL=816/COMPANHIA DE AGUA E ESGOTO NUMERO_PAGAMENTO=200 VALOR_DOCUMENTO=98,7 "
             "VALOR_PAGAMENTO=98,7 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=11 DATA_VENCIMENTO=20/02/2027 "
             "DATA_PAGAMENTO= IR1=HA IR2= IR3= IR4= IR5= NUMERO_TITULO=5003 TIPO=D CODIGO_BANCO=237 "
             "ID_TITULO_PAGAR_MODALIDADE=7003 AGENDAMENTO=0",
             "ID=5 FORNECEDOR=EMPRESA DEMONSTRACAO LTDA BANCO=237 AGENCIA= DIGITO_AGENCIA= "
             "CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=237/-/- NUMERO_PAGAMENTO=300 "
             "VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1500 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=11 "
             "DATA_VENCIMENTO= IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5004 TIPO=D CODIGO_BANCO=237 "
             "ID_TITULO_PAGAR_MODALIDADE=7004",
         },
         {123, 999, 124, 200, 300},
         std::nullopt,
         std::nullopt},
        {"Real",
         DescricaoRetornoREAL(),
         {
             HeaderArquivo("356"),
             HeaderLote("356", "01"),
             SegmentoA("356", "000123", "00"),
             SegmentoA("356", "PG000124", "00"), // not a number: not found
             TrailerLote("356"),
             HeaderLote("356", "31"),
             SegmentoJ("356", "124", "BD"),
             SegmentoJ52("356", "300"), // taken up as a J
             TrailerLote("356"),
             HeaderLote("356", "11"),
             SegmentoO("356",
                       "356"
                       "91234500000987001"
                       "1234"
                       "0005678"
                       "1234567890123",
                       "200", "00"),
             TrailerLote("356"),
             TrailerArquivo("356"),
         },
         {
             "ID=1 SITUACAO=OK FORNECEDOR=FORNECEDOR DE PECAS E SERV BANCO=237 AGENCIA=01234 "
             "DIGITO_AGENCIA=5 CONTA_CORRENTE=56789 DIGITO_CONTA_CORRENTE=X "
             "CAMPO_TOTAL=237/01234-5/56789-X NUMERO_PAGAMENTO=000123 VALOR_DOCUMENTO=123,45 "
             "VALOR_PAGAMENTO=123,45 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=15/01/2027 "
             "DATA_PAGAMENTO=15/01/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5001 TIPO=D "
             "CODIGO_BANCO=356 ID_TITULO_PAGAR_MODALIDADE=7001",
             "ID=3 SITUACAO=OK FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=237 AGENCIA= "
             "CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=237/CEDENTE BOLETO INDUSTRIA S "
             "NUMERO_PAGAMENTO=124 VALOR_DOCUMENTO=44,9 VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 "
             "FORMA_PAGAMENTO=31 DATA_VENCIMENTO=10/02/2027 DATA_PAGAMENTO=09/02/2027 IR1=BD IR2= "
             "IR3= IR4= IR5= NUMERO_TITULO=5002 TIPO=D CODIGO_BANCO=356 ID_TITULO_PAGAR_MODALIDADE=7002",
             "ID=4 SITUACAO=REJEITADO FORNECEDOR= BANCO=52 AGENCIA= CONTA_CORRENTE= "
             "DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=52/ NUMERO_PAGAMENTO=300 VALOR_DOCUMENTO=44,9 "
             "VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=31 DATA_VENCIMENTO= "
             "DATA_PAGAMENTO= IR1= IR2= IR3= IR4= IR5= NUMERO_TITULO=5004 TIPO=D CODIGO_BANCO=356 "
             "ID_TITULO_PAGAR_MODALIDADE=7004",
             "ID=5 SITUACAO=OK FORNECEDOR=COMPANHIA DE AGUA E ESGOTO BANCO=356 AGENCIA=1234 "
             "DIGITO_AGENCIA= CONTA_CORRENTE=5678 DIGITO_CONTA_CORRENTE= "
             "CAMPO_TOTAL=356/1234-/5678- NUMERO_PAGAMENTO=200 VALOR_DOCUMENTO=98,7 "
             "VALOR_PAGAMENTO=98,7 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=11 DATA_VENCIMENTO=20/02/2027 "
             "DATA_PAGAMENTO=19/02/2027 IR1=00 IR2= IR3= IR4= IR5= NUMERO_TITULO=5003 TIPO=D "
             "CODIGO_BANCO=356 ID_TITULO_PAGAR_MODALIDADE=7003",
         },
         {123, 124, 300, 200},
         std::nullopt,
         std::nullopt},
    };
    for (const Caso &c : casos) {
        // The row comparison is done in a helper shared by all cases, so the trace is what tells
        // which reader a failure belongs to.
        SCOPED_TRACE(c.leitor);
        TJanelaMemoria j = JanelaComItens();
        j.Ler(c.descricao, c.linhas);
        ExpectRows(j, c.esperado);
        EXPECT_EQ(j.Consultas, c.consultas);
        // Readers that do not set the caption have no value here; dereferencing an empty optional
        // would be undefined behaviour.
        if (c.label8) {
            EXPECT_EQ(j.Label8, *c.label8);
        }
        if (c.agendamento) {
            EXPECT_EQ(j.Agendamento, *c.agendamento);
        }
        // Holds for all the cases, since each file has at least one confirmed payment.
        EXPECT_TRUE(j.Processa);
    }
}
