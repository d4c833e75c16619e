// The readers of the banks' own layouts (Unibanco, Bradesco PAGFOR 500, Safra 400) and
// HSBC's CNAB 240 reader, on hand-written lines: which records give rows, every column of
// the rows, the rating, the caption and the processing button.
#include "platform/exceptions.h"
#include "layouts_banco.h"
#include <gtest/gtest.h>

namespace {

// Builds the window shared by the tests, with six title items and one open transfer. Each test
// takes its own copy, so what one adds or removes can't leak into another. Numbers absent here,
// such as 201, 777 and transfer 104, are the ones whose records must give no row.
TJanelaMemoria Janela()
{
    TJanelaMemoria j;
    // Each item number maps to its title number and its payment method id. Item 123 gives
    // NUMERO_TITULO=5001 in the Unibanco and HSBC rows, and ID_TITULO_PAGAR_MODALIDADE=7001 for
    // all the banks.
    j.Itens = {{123, {5001, 7001}}, {124, {5002, 7002}}, {200, {5003, 7003}},
               {300, {5004, 7004}}, {400, {5005, 7005}}, {901, {5009, 7009}}};
    // Transfer 103 is open; 104 is settled (left out).
    j.Transferencias = {103};
    return j;
}

// Compares the window's rows, written out as text, with the expected ones in order. The ASSERT
// inside leaves only this helper: when the row count differs, the calling test still runs its
// remaining checks.
void ExpectRows(const TJanelaMemoria &j, const QStringList &esperado)
{
    QStringList obtido;
    for (const TLinhaRetorno &l : j.Linhas)
        obtido << Descreve(l);
    // The counts must agree before the loop, which indexes both lists by the same i. On a mismatch
    // the message prints all the rows obtained.
    ASSERT_EQ(obtido.size(), esperado.size()) << obtido.join(QStringLiteral("\n")).toStdString();
    for (qsizetype i = 0; i < obtido.size(); ++i)
        EXPECT_EQ(obtido[i].toStdString(), esperado[i].toStdString()) << "row " << i + 1;
}

// Tells a column the reader never wrote from one it wrote as empty. The difference matters for the
// rating: an unprocessed record leaves SITUACAO untouched, while a rejected one writes
// DATA_PAGAMENTO as an empty text.
QString Col(const TLinhaRetorno &l, TColunaRetorno c)
{
    return l.Touched(c) ? l.AsString(c) : QStringLiteral("<untouched>");
}

// ---- Unibanco -------------------------------------------------------------------

} // namespace

TEST(RetornoUnibanco, FileOfEveryRecordKindComparedColumnByColumn)
{
    TJanelaMemoria j = Janela();
    // The pairs are a position counted from 1 and the text put there. The amount is in hundredths,
    // so 0000000004490 becomes 44,9; both dates are day, month, year, so 100227 is 10/02/2027. The
    // 27-letter name loses its last letter in the row. The lone AB after four blanks lands in IR3,
    // and the row is still rated OK.
    QString boleto = LinhaDe(500,
                             {{1, "2"},
                              {44, "0341"},
                              {65, "9"},
                              {66, "0000000004490"},
                              {100, "090227"},
                              {106, "CEDENTE BOLETO INDUSTRIA SA"},
                              {231, "300"},
                              {253, "100227"},
                              {376, "52"},
                              // five codes of two positions from 378: the third is "AB"
                              {378, "    AB    "}});
    // The tax record keeps its data at other positions: agency from 2, account from 6, date from
    // 351 and item number from 357. Its date runs year first, so 270225 is 25/02/2027, unlike the
    // boleto's 100227. The account 001234 loses its leading zeros while the agency 0789 keeps its
    // own.
    QString tributo = LinhaDe(500,
                              {{1, "2"},
                               {2, "0789"},
                               {6, "001234"},
                               {12, "9"},
                               {13, "INSS EMPRESA DEMONSTRACAO"},
                               {65, "6"},
                               {66, "0000000150000"},
                               {334, "2"},
                               {351, "270225"},
                               {357, "400"},
                               {376, "52"}});
    // The ID counts the detail records, whether or not they give a row. Item 200 takes 3 and the
    // unknown 201 takes 4, so the boleto comes out as 5, the tax as 6 and 901 as 7. The header
    // takes no number.
    j.Ler(DescricaoRetornoUnibanco(),
          {
              LinhaDe(500, {{1, "0"}, {2, "RETORNO"}}),
              Unibanco2("1", "000000000000123", "52"),
              Unibanco2("3", "124", "52", "AG"), // a code rejects whatever the status
              Unibanco2("5", "200", "52"),       // no item number in this payment kind
              Unibanco1("201", "17"),            // no such item
              boleto,
              tributo,
              Unibanco1("901", "05"), // not processed: no rating
              LinhaDe(500, {{1, "9"}}),
          });
    // The row of 124 has a rejected rating, an empty payment date and PROCESSAR=1, whereas 901 has
    // neither rating nor payment date and PROCESSAR=0. NUMERO_PAGAMENTO keeps the file's text,
    // zeros included, though the look-up is made with the number 123.
    ExpectRows(j,
               {
                   "ID=1 SITUACAO=OK FORNECEDOR=PAPELARIA SAO JOAO LTDA BANCO=237 AGENCIA=1234 DIGITO_AGENCIA=5 "
                   "CONTA_CORRENTE=123456 DIGITO_CONTA_CORRENTE=7 CAMPO_TOTAL=237/1234-5/123456-7 "
                   "NUMERO_PAGAMENTO=000000000000123 VALOR_DOCUMENTO=123,45 VALOR_PAGAMENTO=123,45 TIPO_DOCUMENTO=0 "
                   "FORMA_PAGAMENTO= DATA_VENCIMENTO=15/01/2027 DATA_PAGAMENTO=16/01/2027 IR1= IR2= IR3= IR4= IR5= "
                   "NUMERO_TITULO=5001 TIPO=D CODIGO_BANCO=409 ID_TITULO_PAGAR_MODALIDADE=7001 PROCESSAR=1",
                   "ID=2 SITUACAO=REJEITADO FORNECEDOR=PAPELARIA SAO JOAO LTDA BANCO=237 AGENCIA=1234 "
                   "DIGITO_AGENCIA=5 CONTA_CORRENTE=123456 DIGITO_CONTA_CORRENTE=7 CAMPO_TOTAL=237/1234-5/123456-7 "
                   "NUMERO_PAGAMENTO=124 VALOR_DOCUMENTO=123,45 VALOR_PAGAMENTO=123,45 TIPO_DOCUMENTO=0 "
                   "FORMA_PAGAMENTO= DATA_VENCIMENTO=15/01/2027 DATA_PAGAMENTO= IR1=AG IR2= IR3= IR4= IR5= "
                   "NUMERO_TITULO=5002 TIPO=D CODIGO_BANCO=409 ID_TITULO_PAGAR_MODALIDADE=7002 PROCESSAR=1",
                   "ID=5 SITUACAO=OK FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=341 AGENCIA= CONTA_CORRENTE= "
                   "DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=341/CEDENTE BOLETO INDUSTRIA S NUMERO_PAGAMENTO=300 "
                   "VALOR_DOCUMENTO=44,9 VALOR_PAGAMENTO=44,9 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO= "
                   "DATA_VENCIMENTO=10/02/2027 DATA_PAGAMENTO=09/02/2027 IR1= IR2= IR3=AB IR4= IR5= "
                   "NUMERO_TITULO=5004 TIPO=D CODIGO_BANCO=409 ID_TITULO_PAGAR_MODALIDADE=7004 PROCESSAR=1",
                   "ID=6 SITUACAO=OK FORNECEDOR=INSS EMPRESA DEMONSTRACAO BANCO=409 AGENCIA=0789 CONTA_CORRENTE=1234 "
                   "DIGITO_CONTA_CORRENTE=9 CAMPO_TOTAL=409/GPS/INSS EMPRESA DEMONSTRACAO NUMERO_PAGAMENTO=400 "
                   "VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1500 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO= "
                   "DATA_VENCIMENTO=25/02/2027 DATA_PAGAMENTO=25/02/2027 IR1= IR2= IR3= IR4= IR5= NUMERO_TITULO=5005 "
                   "TIPO=D CODIGO_BANCO=409 ID_TITULO_PAGAR_MODALIDADE=7005 PROCESSAR=1",
                   "ID=7 FORNECEDOR=JOSE DA SILVA BANCO=409 AGENCIA=0456 CONTA_CORRENTE=78901 "
                   "DIGITO_CONTA_CORRENTE=3 CAMPO_TOTAL=409/0456/78901-3/JOSE DA SILVA NUMERO_PAGAMENTO=901 "
                   "VALOR_DOCUMENTO=250 VALOR_PAGAMENTO=249,9 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO= "
                   "DATA_VENCIMENTO=10/01/2027 IR1= IR2= IR3= IR4= IR5= NUMERO_TITULO=5009 TIPO=D CODIGO_BANCO=409 "
                   "ID_TITULO_PAGAR_MODALIDADE=7009 PROCESSAR=0",
               });
    // Payment kind 5 makes no look-up; the trailer is no record.
    EXPECT_EQ(j.Consultas, (QList<qint64>{123, 124, 201, 300, 400, 901}));
    // Only the start of the first query is compared, including the marker inside its SQL comment,
    // so changing that marker in the reader breaks this test.
    EXPECT_TRUE(j.Sqls.first().startsWith("Select /*PRG #7973*/ rownum, sequencial_titulo_pagar"));
    EXPECT_TRUE(j.Processa);
    // The reader touches neither the caption nor the flag.
    EXPECT_EQ(j.Label8, LegendaAgendamento);
    EXPECT_EQ(j.Agendamento, -1);
}

// Rating and PROCESSAR follow different rules. Statuses 17 and 22 with a date give OK and 1, and
// 05 gives no rating and 0. Status 17 with a date of zeros loses the rating but keeps PROCESSAR=1,
// so neither column can be derived from the other.
TEST(RetornoUnibanco, KindOneRecordIsConfirmedByItsStatusAndTheFileIsReadToItsEnd)
{
    struct Caso {
        const char *situacao, *data, *esperado, *processar;
    };
    const Caso casos[] = {
        {"17", "160127", "OK", "1"},
        {"22", "160127", "OK", "1"},
        {"05", "160127", "<untouched>", "0"},
        {"17", "000000", "<untouched>", "1"},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = Janela();
        // No loop bound: two records and no trailer still give two rows.
        j.Ler(DescricaoRetornoUnibanco(),
              {LinhaDe(500, {{1, "0"}}), Unibanco1("123", c.situacao, c.data), Unibanco1("124", c.situacao, c.data)});
        // The rows are indexed just below, so a wrong count must stop here. The ASSERT ends the
        // whole test, and the remaining cases don't run.
        ASSERT_EQ(j.Linhas.size(), 2) << c.situacao;
        EXPECT_EQ(Col(j.Linhas[0], crSITUACAO), c.esperado) << c.situacao << " " << c.data;
        EXPECT_EQ(Col(j.Linhas[0], crPROCESSAR), c.processar) << c.situacao;
    }
}

// ---- Bradesco PAGFOR 500 --------------------------------------------------------

TEST(RetornoBradesco500, PaymentConfirmationComparedColumnByColumn)
{
    TJanelaMemoria j = Janela();
    // A tracking code leads to a payment method id, and ItensDaModalidade then leads from that id
    // to its item numbers. Records that carry such a code instead of a number need both steps
    // before an item can be found.
    j.Rastreios = {{QStringLiteral("RASTRO0000000001"), 8001},
                   {QStringLiteral("RASTRO0000000002"), 8002},
                   {QStringLiteral("RASTRO0000000003"), 8003}};
    // Method 8001 went out as item 200 (open); 8002 as 124 and 300 (124 settled and left
    // out of the open items here: 999 stands for it); 8003 only as a settled item.
    j.Itens.remove(124);
    // For method 8002 the reader must pass over 124, no longer an open item, and settle 300. The
    // row then shows NUMERO_PAGAMENTO=300 with the method's own id 8002, not the 7004 that item
    // 300 has in the window. For 8003 nothing open remains, so there is no row.
    j.ItensDaModalidade = {{8001, {200}}, {8002, {124, 300}}, {8003, {999}}};
    // IDs again count records without rows: 777 takes 2, transfer 104 takes 4 and the third
    // tracking code takes 7, which is why the rows are 1, 3, 5, 6 and 8. Four blanks before BW
    // skip two codes of two characters, so it lands in IR3 and still confirms the payment.
    j.Ler(DescricaoRetornoBradesco(),
          {
              HeaderBradesco("0"),
              DetalheBradesco("D000000000000123", "    BW"),
              DetalheBradesco("D000000000000777", "BW"), // no such item
              DetalheBradesco("T000000000000103", "BW"),
              DetalheBradesco("T000000000000104", "BW"), // a settled transfer
              DetalheBradesco("0000000000000400", "HF", "03"),
              DetalheBradesco("RASTRO0000000002", "BW", "30"),
              DetalheBradesco("RASTRO0000000003", "BW", "30"), // its only item is settled
              DetalheBradesco("D000000000000901", "AJ", "01", "00000000"),
              TrailerBradesco(),
          });
    const QString comum = QStringLiteral("CGC=011222333000181 FORNECEDOR=PAPELARIA SAO JOAO LTDA BANCO=237 "
                                         "AGENCIA=01234 DIGITO_AGENCIA=5 CONTA_CORRENTE=123456 DIGITO_CONTA_CORRENTE=7 "
                                         "CAMPO_TOTAL=237/01234-5/123456-7");
    // The letter before the number sets TIPO: D for a title item, T for a transfer, X when there
    // is none, and it is dropped from NUMERO_PAGAMENTO. A transfer has method id 0. NUMERO_TITULO
    // is the record's 12-34/5, not the window's 5001. Record 901, with code AJ and a date of
    // zeros, gets neither rating nor payment date.
    ExpectRows(j,
               {
                   "ID=1 SITUACAO=OK " + comum +
                       " NUMERO_PAGAMENTO=000000000000123 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1499,9 "
                       "TIPO_DOCUMENTO=3 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO=16/12/2026 "
                       "IR1= IR2= IR3=BW IR4= IR5= NUMERO_TITULO=12-34/5 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001",
                   "ID=3 SITUACAO=OK " + comum +
                       " NUMERO_PAGAMENTO=000000000000103 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1499,9 "
                       "TIPO_DOCUMENTO=3 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO=16/12/2026 "
                       "IR1=BW IR2= IR3= IR4= IR5= NUMERO_TITULO=12-34/5 TIPO=T ID_TITULO_PAGAR_MODALIDADE=0",
                   "ID=5 SITUACAO=OK " + comum +
                       " NUMERO_PAGAMENTO=0000000000000400 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1499,9 "
                       "TIPO_DOCUMENTO=3 FORMA_PAGAMENTO=3 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO=16/12/2026 "
                       "IR1=HF IR2= IR3= IR4= IR5= NUMERO_TITULO=12-34/5 TIPO=X ID_TITULO_PAGAR_MODALIDADE=7005",
                   "ID=6 SITUACAO=OK " + comum +
                       " NUMERO_PAGAMENTO=300 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1499,9 TIPO_DOCUMENTO=3 "
                       "FORMA_PAGAMENTO=30 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=BW IR2= IR3= "
                       "IR4= IR5= NUMERO_TITULO=12-34/5 TIPO=X ID_TITULO_PAGAR_MODALIDADE=8002",
                   "ID=8 " + comum +
                       " NUMERO_PAGAMENTO=000000000000901 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1499,9 "
                       "TIPO_DOCUMENTO=3 FORMA_PAGAMENTO=1 DATA_VENCIMENTO=20/12/2026 IR1=AJ IR2= IR3= IR4= IR5= "
                       "NUMERO_TITULO=12-34/5 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7009",
               });
    // Transfers have a look-up of their own. The settled 104 is asked for as well and is left out
    // only because the look-up finds nothing.
    EXPECT_EQ(j.ConsultasTransferencia, (QList<qint64>{103, 104}));
    EXPECT_EQ(j.Label8, LegendaPagamentos);
    EXPECT_EQ(j.Agendamento, 0);
    EXPECT_TRUE(j.Processa);
    // The whole text of the query is compared, down to blanks and line ends. Its null test is
    // needed because in SQL a null retorno is not different from 'O': without it, transfers that
    // have had no return yet would be dropped.
    EXPECT_TRUE(j.Sqls.contains("Select /*PRG# 7327*/ rownum from korva_fin.item_pagamento_transferencia \n"
                                " where id_item_pagamento_transf = :sequencial \n"
                                "   and (retorno <> 'O' or retorno is null) "));
}

// With header flag 1 the codes change meaning: BD and HA confirm the scheduling, while BW, a
// confirmation in a payment file, counts as a refusal. The button stays off when every record is
// OK, since there is nothing to settle yet, and one refusal turns it on.
TEST(RetornoBradesco500, SchedulingConfirmationDisablesProcessingUnlessOneWasRefused)
{
    struct Caso {
        const char *oque;
        QStringList detalhes;
        QStringList situacoes;
        bool processa;
    };
    // The expected ratings are listed in the order of the detail records. In the last case both HF
    // alone and HF followed by BD must be rated OK, and neither may turn processing on.
    const Caso casos[] = {
        {"all scheduled",
         {DetalheBradesco("D000000000000123", "BD"), DetalheBradesco("D000000000000200", "  HA")},
         {"OK", "OK"},
         false},
        {"one refused",
         {DetalheBradesco("D000000000000123", "BD"), DetalheBradesco("D000000000000200", "BW")},
         {"OK", "REJEITADO"},
         true},
        // HF puts a record of a scheduling file under the payment rule.
        {"HF",
         {DetalheBradesco("D000000000000123", "HF"), DetalheBradesco("D000000000000200", "HFBD")},
         {"OK", "OK"},
         false},
    };
    for (const Caso &c : casos) {
        TJanelaMemoria j = Janela();
        QStringList linhas = {HeaderBradesco("1")};
        linhas << c.detalhes << TrailerBradesco();
        j.Ler(DescricaoRetornoBradesco(), linhas);
        QStringList situacoes;
        for (const TLinhaRetorno &l : j.Linhas)
            situacoes << Col(l, crSITUACAO);
        EXPECT_EQ(situacoes, c.situacoes) << c.oque;
        EXPECT_EQ(j.Label8, LegendaAgendamento) << c.oque;
        EXPECT_EQ(j.Agendamento, 1) << c.oque;
        EXPECT_EQ(j.Processa, c.processa) << c.oque;
    }
}

TEST(RetornoBradesco500, HeaderRefusesARemittanceAndAFlagThatIsNoDigit)
{
    TJanelaMemoria j = Janela();
    EXPECT_THROW(j.Ler(DescricaoRetornoBradesco(),
                       {HeaderBradesco("1", "0"), DetalheBradesco("D000000000000123", "BW"), TrailerBradesco()}),
                 EAbort);
    EXPECT_EQ(j.Avisos, QStringList{AvisoArquivoRemessa});
    EXPECT_TRUE(j.Linhas.isEmpty());
    EXPECT_TRUE(j.Consultas.isEmpty());

    TJanelaMemoria k = Janela();
    // EXPECT_THROW can't look at the message, hence the try block. ADD_FAILURE makes the test fail
    // when nothing is thrown, and an exception of another type would pass this catch and be
    // reported by the test framework.
    try {
        k.Ler(DescricaoRetornoBradesco(),
              {HeaderBradesco("S"), DetalheBradesco("D000000000000123", "BW"), TrailerBradesco()});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'S' não é um número inteiro válido (linha 1 do arquivo de retorno)");
    }
    EXPECT_TRUE(k.Linhas.isEmpty());
}

// A method without any items differs from one whose items are all settled. Method 8009 has no
// entry in ItensDaModalidade and still gives a row, with number 0, its own id and no title
// look-up, whereas method 8003 in the test of all columns, which has only a settled item, gives
// none.
TEST(RetornoBradesco500, TrackingCodeOfAMethodInNoBatchGivesItemZero)
{
    TJanelaMemoria j = Janela();
    j.Rastreios = {{QStringLiteral("RASTRO0000000009"), 8009}};
    j.Ler(DescricaoRetornoBradesco(),
          {HeaderBradesco("0"), DetalheBradesco("RASTRO0000000009", "BW", "30"), TrailerBradesco()});
    ASSERT_EQ(j.Linhas.size(), 1);
    EXPECT_EQ(Col(j.Linhas[0], crNUMERO_PAGAMENTO), "0");
    EXPECT_EQ(Col(j.Linhas[0], crID_TITULO_PAGAR_MODALIDADE), "8009");
    EXPECT_TRUE(j.Consultas.isEmpty());
}

// ---- Safra 400 ------------------------------------------------------------------

TEST(RetornoSafra, FileOfEveryOperationKindComparedColumnByColumn)
{
    TJanelaMemoria j = Janela();
    QString transferencia = DetalheSafra("L", "T000000000000000000000103", "30");
    // QString::replace counts from 0, so this writes positions 121 to 135. The new text is as long
    // as the stretch it replaces; a shorter or longer one would shift every later field of the
    // record.
    transferencia.replace(120, 15, QStringLiteral("000000000000103"));
    // The A record and the two numbers without a row still use up an ID, so the rows are 1, 2, 4,
    // 5 and 6. Item 200 comes twice on purpose: its A record must be skipped and its C record must
    // give the row.
    j.Ler(DescricaoRetornoSafra(),
          {
              HeaderSafra(),
              DetalheSafra("L", "D000000000000000000000123", "30"),
              DetalheSafra("L", "D000000000000000000000124", "12", "AB CD"),
              DetalheSafra("A", "D000000000000000000000200", "30"), // never looked up
              DetalheSafra("C", "D000000000000000000000200", "01"),
              transferencia,
              DetalheSafra("K", "D000000000000000000000300", "40"), // a code of no known meaning
              DetalheSafra("L", "D000000000000000000000777", "30"),
              DetalheSafra("K", "D000000000000000000000400", "11"),
              TrailerSafra(),
          });
    const QString comum = QStringLiteral("CGC=11222333000181 FORNECEDOR=PAPELARIA SAO JOAO LTDA");
    // Status 30 is rated OK and 12 REJEITADO, while 01 and 40 leave the rating and the payment
    // date untouched. The status itself goes to IR1 when it doesn't confirm, and further codes
    // follow, so 12 with "AB CD" fills IR1 to IR3. A confirmed row has 00 in all five. The K
    // record has its bank account columns empty and shows the name in CAMPO_TOTAL.
    ExpectRows(j,
               {
                   "ID=1 SITUACAO=OK " + comum +
                       " BANCO=341 AGENCIA=0001234 CONTA_CORRENTE=123456 CAMPO_TOTAL=341/0001234/123456 "
                       "NUMERO_PAGAMENTO=123 VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1499 TIPO_DOCUMENTO=0 "
                       "FORMA_PAGAMENTO=0 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=00 IR2=00 "
                       "IR3=00 IR4=00 IR5=00 NUMERO_TITULO=NF-2026001 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7001",
                   "ID=2 SITUACAO=REJEITADO " + comum +
                       " BANCO=341 AGENCIA=0001234 CONTA_CORRENTE=123456 CAMPO_TOTAL=341/0001234/123456 "
                       "NUMERO_PAGAMENTO=124 VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1499 TIPO_DOCUMENTO=0 "
                       "FORMA_PAGAMENTO=0 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO= IR1=12 IR2=AB IR3=CD IR4= "
                       "IR5= NUMERO_TITULO=NF-2026001 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7002",
                   "ID=4 " + comum +
                       " BANCO=341 AGENCIA=0001234 CONTA_CORRENTE=123456 CAMPO_TOTAL=341/0001234/123456 "
                       "NUMERO_PAGAMENTO=200 VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1500 TIPO_DOCUMENTO=0 "
                       "FORMA_PAGAMENTO=0 DATA_VENCIMENTO=20/12/2026 IR1=01 IR2= IR3= IR4= IR5= "
                       "NUMERO_TITULO=NF-2026001 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7003",
                   "ID=5 SITUACAO=OK " + comum +
                       " BANCO=341 AGENCIA=0001234 CONTA_CORRENTE=123456 CAMPO_TOTAL=341/0001234/123456 "
                       "NUMERO_PAGAMENTO=103 VALOR_DOCUMENTO=1500 VALOR_PAGAMENTO=1499 TIPO_DOCUMENTO=0 "
                       "FORMA_PAGAMENTO=0 DATA_VENCIMENTO=20/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=00 IR2=00 "
                       "IR3=00 IR4=00 IR5=00 NUMERO_TITULO=NF-2026001 TIPO=X ID_TITULO_PAGAR_MODALIDADE=0",
                   "ID=6 " + comum +
                       " AGENCIA= DIGITO_AGENCIA= CONTA_CORRENTE= DIGITO_CONTA_CORRENTE= "
                       "CAMPO_TOTAL=/PAPELARIA SAO JOAO LTDA NUMERO_PAGAMENTO=300 VALOR_DOCUMENTO=402,9 "
                       "VALOR_PAGAMENTO=402,9 TIPO_DOCUMENTO=0 FORMA_PAGAMENTO=0 DATA_VENCIMENTO=20/12/2026 "
                       "IR1=40 IR2= IR3= IR4= IR5= NUMERO_TITULO=NF-2026001 TIPO=D ID_TITULO_PAGAR_MODALIDADE=7004",
               });
    // A, K with 11 and the transfer make no title look-up.
    EXPECT_EQ(j.Consultas, (QList<qint64>{123, 124, 200, 300, 777}));
    EXPECT_EQ(j.ConsultasTransferencia, (QList<qint64>{103}));
    EXPECT_TRUE(j.Processa);
    EXPECT_EQ(j.Label8, LegendaAgendamento);
}

// The first record finds item 123, and the next two make no look-up at all: one is an A record,
// the other has text where its number should be. The result of the earlier look-up must not carry
// over, or they would repeat its row. The unreadable number raises no error here.
TEST(RetornoSafra, RecordThatSkipsBothLookUpsGivesNoRowAfterAMatchedOne)
{
    TJanelaMemoria j = Janela();
    j.Ler(DescricaoRetornoSafra(),
          {HeaderSafra(), DetalheSafra("L", "D000000000000000000000123", "30"),
           DetalheSafra("A", "D000000000000000000000123", "30"), DetalheSafra("L", "DNAO E NUMERO", "30"),
           TrailerSafra()});
    ASSERT_EQ(j.Linhas.size(), 1);
    EXPECT_EQ(Col(j.Linhas[0], crID), "1");
}

TEST(RetornoSafra, RemittanceHeaderAndTheWindowsSchedulingFlag)
{
    TJanelaMemoria j = Janela();
    EXPECT_THROW(j.Ler(DescricaoRetornoSafra(),
                       {HeaderSafra("1"), DetalheSafra("L", "D000000000000000000000123", "30"), TrailerSafra()}),
                 EAbort);
    EXPECT_EQ(j.Avisos, QStringList{AvisoArquivoRemessa});
    EXPECT_TRUE(j.Linhas.isEmpty());

    // This layout takes the scheduling flag from the window, set before the read, and not from its
    // header. With 0 the button is enabled and with 1 it is not, and the reader must leave the
    // flag as it found it.
    for (int agendamento : {0, 1}) {
        TJanelaMemoria k = Janela();
        k.Agendamento = agendamento;
        k.Ler(DescricaoRetornoSafra(),
              {HeaderSafra(), DetalheSafra("L", "D000000000000000000000123", "30"), TrailerSafra()});
        EXPECT_EQ(k.Linhas.size(), 1);
        EXPECT_EQ(k.Processa, agendamento == 0) << agendamento;
        EXPECT_EQ(k.Agendamento, agendamento);
    }
}

// Two kinds of bad data are treated differently. An amount that can't be read becomes 0 and its
// row stays; a payment date that can't be read stops the run with an error naming the line, and
// rows already made remain.
TEST(RetornoSafra, AmountThatIsNoNumberIsZeroAndAnUnreadablePaymentDateEndsTheRun)
{
    TJanelaMemoria j = Janela();
    QString valor = DetalheSafra("C", "D000000000000000000000123", "01");
    valor.replace(152, 13, QStringLiteral("12A4         "));
    QString data = DetalheSafra("L", "D000000000000000000000124", "30");
    data.replace(384, 6, QStringLiteral("321326"));
    try {
        j.Ler(DescricaoRetornoSafra(), {HeaderSafra(), valor, data, TrailerSafra()});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'32/13/2026' não é uma data válida (linha 3 do arquivo de retorno)");
    }
    ASSERT_EQ(j.Linhas.size(), 1);
    EXPECT_EQ(Col(j.Linhas[0], crVALOR_DOCUMENTO), "0");
}

// A credit record that fits its transfer is the transfer's, one that also fits an open
// title item of its number settles neither; any other is a title item's (the boleto record
// here carries no number at its own position, 231-245).
TEST(RetornoUnibanco, CreditRecordThatFitsItsTransferIsTheTransfersUnlessATitleItemFitsToo)
{
    TJanelaMemoria j = Janela();
    // Transfer 103 fits only as a transfer, 123 fits both ways and 124 fits neither, so each
    // outcome of the check comes up once.
    j.TransferenciasConferidas = {103, 123};
    j.TitulosConferidos = {123};
    // The rows have IDs 1 and 4. Record 123 is ambiguous and gives none, but takes ID 2; the
    // record of kind 9 takes 3, and since its number isn't read from the credit position it isn't
    // checked at all. Record 124 falls back to its title item, 5002.
    j.Ler(DescricaoRetornoUnibanco(),
          {LinhaDe(500, {{1, "0"}}), Unibanco2("0", "103", "52"), Unibanco2("1", "123", "52"),
           Unibanco2("9", "200", "52"), Unibanco2("2", "124", "52")});
    ASSERT_EQ(j.Linhas.size(), 2);
    EXPECT_EQ(Col(j.Linhas[0], crID), "1");
    EXPECT_EQ(Col(j.Linhas[0], crTIPO), "T");
    EXPECT_EQ(Col(j.Linhas[0], crNUMERO_TITULO), "103");
    EXPECT_EQ(Col(j.Linhas[0], crID_TITULO_PAGAR_MODALIDADE), "0");
    EXPECT_EQ(Col(j.Linhas[1], crID), "4");
    EXPECT_EQ(Col(j.Linhas[1], crTIPO), "D");
    EXPECT_EQ(Col(j.Linhas[1], crNUMERO_TITULO), "5002");
    // Bank 44-47, agency 48-51 and account 52-61 as their texts, the amount of 66-78; the
    // title item is asked only of a record that fits its transfer.
    const QString dados = QStringLiteral(" banco=0237 agencia=1234 conta=0000123456 valor=12345");
    // The order is part of the check: the transfer is asked first, and the title item after it
    // only on a fit. That is why 124 has a T entry and no D entry.
    EXPECT_EQ(j.Conferencias,
              (QStringList{"T 103" + dados, "D 103" + dados, "T 123" + dados, "D 123" + dados, "T 124" + dados}));
    // Record 123 fits a transfer too, but being ambiguous it must not reach the transfer look-up.
    EXPECT_EQ(j.ConsultasTransferencia, (QList<qint64>{103}));
}

// ---- HSBC -----------------------------------------------------------------------

namespace {
// The favoured party's columns of every SegmentoAHSBC.
QString ContaSegmentoAHSBC()
{
    // No agency digit is filled for these records: DIGITO_AGENCIA doesn't appear, and CAMPO_TOTAL
    // keeps the dash with nothing after it, as in 01234-/.
    return QStringLiteral("FORNECEDOR=PAPELARIA SAO JOAO LTDA BANCO=237 AGENCIA=01234 "
                          "CONTA_CORRENTE=123456 DIGITO_CONTA_CORRENTE=7 CAMPO_TOTAL=237/01234-/123456-7");
}
} // namespace

TEST(RetornoHSBC, PaymentFileOfTitlesAndTransfersComparedColumnByColumn)
{
    TJanelaMemoria j = Janela();
    QString segmentoB = Linha240({{1, "399"}, {4, "0001"}, {8, "3"}, {14, "B"}});
    QString j52 = SegmentoJ52("399", "200");
    // Index 14 counts from 0 and is position 15, just after the segment letter. The record must
    // still be recognised as the optional J-52 and not as another payment: it takes no ID, gives
    // no row, and its 200 is not looked up.
    j52[14] = u'0';
    // A lote header sets the service type and form for the segments after it, and through them the
    // kind: 20 with 03 gives TIPO=D, 50 with 01 gives TIPO=T. The first segment A comes before any
    // lote, so its three columns are empty. Segment B and J-52 take no ID, which leaves the rows
    // numbered 1 to 4.
    j.Ler(DescricaoRetornoHSBC(),
          {
              HeaderHSBC("0"),
              SegmentoAHSBC("123", "00"), // before any lote header: a title, no kind
              LoteHSBC("20", "03"),
              SegmentoAHSBC("0000000000000124", "BD"),
              segmentoB,
              SegmentoJHSBC("300", "00"),
              j52,
              TrailerLote("399"),
              LoteHSBC("50", "01"),
              SegmentoAHSBC("103", "00"),
              TrailerLote("399"),
              TrailerArquivo("399"),
          });
    const QString conta = ContaSegmentoAHSBC();
    // In a payment file 00 confirms and BD doesn't, so 124 is rated REJEITADO with an empty
    // payment date. The segment J row shows no account, and its CAMPO_TOTAL is made of the
    // boleto's bank and the name.
    ExpectRows(j,
               {
                   "ID=1 SITUACAO=OK " + conta +
                       " NUMERO_PAGAMENTO=123 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1500,05 TIPO_DOCUMENTO= "
                       "FORMA_PAGAMENTO= DATA_VENCIMENTO=16/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=00 "
                       "NUMERO_TITULO=5001 TIPO= CODIGO_BANCO=399 ID_TITULO_PAGAR_MODALIDADE=7001",
                   "ID=2 SITUACAO=REJEITADO " + conta +
                       " NUMERO_PAGAMENTO=0000000000000124 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1500,05 "
                       "TIPO_DOCUMENTO=20 FORMA_PAGAMENTO=3 DATA_VENCIMENTO=16/12/2026 DATA_PAGAMENTO= IR1=BD "
                       "NUMERO_TITULO=5002 TIPO=D CODIGO_BANCO=399 ID_TITULO_PAGAR_MODALIDADE=7002",
                   "ID=3 SITUACAO=OK FORNECEDOR=CEDENTE BOLETO INDUSTRIA S BANCO=341 AGENCIA= CONTA_CORRENTE= "
                   "DIGITO_CONTA_CORRENTE= CAMPO_TOTAL=341/CEDENTE BOLETO INDUSTRIA S NUMERO_PAGAMENTO=300 "
                   "VALOR_DOCUMENTO=250 VALOR_PAGAMENTO=250 TIPO_DOCUMENTO=20 FORMA_PAGAMENTO=3 "
                   "DATA_VENCIMENTO=10/03/2024 DATA_PAGAMENTO=15/03/2024 IR1=00 NUMERO_TITULO=5004 TIPO=D "
                   "CODIGO_BANCO=399 ID_TITULO_PAGAR_MODALIDADE=7004",
                   "ID=4 SITUACAO=OK " + conta +
                       " NUMERO_PAGAMENTO=103 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1500,05 TIPO_DOCUMENTO=50 "
                       "FORMA_PAGAMENTO=1 DATA_VENCIMENTO=16/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=00 "
                       "NUMERO_TITULO=103 TIPO=T CODIGO_BANCO=399 ID_TITULO_PAGAR_MODALIDADE=0",
               });
    EXPECT_EQ(j.Consultas, (QList<qint64>{123, 124, 300}));
    EXPECT_EQ(j.ConsultasTransferencia, (QList<qint64>{103}));
    EXPECT_EQ(j.Label8, LegendaPagamentos);
    EXPECT_EQ(j.Agendamento, 0);
    EXPECT_TRUE(j.Processa);
    EXPECT_TRUE(j.Sqls.first().startsWith("Select /*PRG# 7328*/ rownum, sequencial_titulo_pagar"));
}

// What a segment A carries of its item decides its kind before its lote does: the transfer
// 103 in a lote of titles, the title item 123 in a lote of transfers; a record that fits
// both settles neither and still uses its ID; one that fits neither follows its lote.
TEST(RetornoHSBC, ConferenceOfTheRecordsDataTellsTheItemsKindBeforeItsLote)
{
    TJanelaMemoria j = Janela();
    // Together the two sets cover the four outcomes: 103 fits only a transfer, 123 only a title
    // item, 200 both and 300 neither.
    j.TransferenciasConferidas = {103, 200};
    j.TitulosConferidos = {123, 200};
    j.Ler(DescricaoRetornoHSBC(),
          {
              HeaderHSBC("0"),
              LoteHSBC("20", "03"),
              SegmentoAHSBC("103", "00"),
              SegmentoAHSBC("200", "00"),
              TrailerLote("399"),
              LoteHSBC("50", "01"),
              SegmentoAHSBC("123", "00"),
              SegmentoAHSBC("300", "00"),
              TrailerLote("399"),
              TrailerArquivo("399"),
          });
    const QString conta = ContaSegmentoAHSBC();
    // Both rows go against their lote: 103 is TIPO=T under service 20, and 123 is TIPO=D under
    // service 50. The service and form columns still show the lote's values. IDs 2 and 4 are
    // missing because 200 is ambiguous and 300, treated as a transfer, isn't an open one.
    ExpectRows(j,
               {
                   "ID=1 SITUACAO=OK " + conta +
                       " NUMERO_PAGAMENTO=103 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1500,05 TIPO_DOCUMENTO=20 "
                       "FORMA_PAGAMENTO=3 DATA_VENCIMENTO=16/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=00 "
                       "NUMERO_TITULO=103 TIPO=T CODIGO_BANCO=399 ID_TITULO_PAGAR_MODALIDADE=0",
                   "ID=3 SITUACAO=OK " + conta +
                       " NUMERO_PAGAMENTO=123 VALOR_DOCUMENTO=1500,05 VALOR_PAGAMENTO=1500,05 TIPO_DOCUMENTO=50 "
                       "FORMA_PAGAMENTO=1 DATA_VENCIMENTO=16/12/2026 DATA_PAGAMENTO=16/12/2026 IR1=00 "
                       "NUMERO_TITULO=5001 TIPO=D CODIGO_BANCO=399 ID_TITULO_PAGAR_MODALIDADE=7001",
               });
    // The favoured bank (21-23), the amount in hundredths (122-134) and the lote's service
    // type and form; the title item is asked when the transfer fits or the lote is of transfers.
    const QString vinte = QStringLiteral(" banco=237 valor=150005 servico=20 forma=03");
    const QString cinquenta = QStringLiteral(" banco=237 valor=150005 servico=50 forma=01");
    EXPECT_EQ(j.Conferencias,
              (QStringList{"T 103" + vinte, "D 103" + vinte, "T 200" + vinte, "D 200" + vinte, "T 123" + cinquenta,
                           "D 123" + cinquenta, "T 300" + cinquenta, "D 300" + cinquenta}));
    // Records 103 and 200, in the lote of titles, go through the title look-up as well, yet 103
    // ends as a transfer and 200 gives no row. In the lote of transfers only 123 gets there,
    // because its data fit the title item.
    EXPECT_EQ(j.Consultas, (QList<qint64>{103, 200, 123}));
    EXPECT_EQ(j.ConsultasTransferencia, (QList<qint64>{103, 300}));
}

// Header flag 1 turns the codes round: BD is now the confirmation and 00 a refusal. Two BD records
// leave the button off, and replacing the second with 00 turns it on.
TEST(RetornoHSBC, ConsistencyFileIsProcessedOnlyWhenARecordWasRefused)
{
    for (const char *segundo : {"BD", "00"}) {
        TJanelaMemoria j = Janela();
        j.Ler(DescricaoRetornoHSBC(),
              {HeaderHSBC("1"), LoteHSBC("20", "03"), SegmentoAHSBC("123", "BD"), SegmentoAHSBC("124", segundo),
               TrailerLote("399"), TrailerArquivo("399")});
        ASSERT_EQ(j.Linhas.size(), 2) << segundo;
        EXPECT_EQ(Col(j.Linhas[0], crSITUACAO), "OK");
        EXPECT_EQ(Col(j.Linhas[1], crSITUACAO), segundo == QLatin1String("BD") ? "OK" : "REJEITADO");
        EXPECT_EQ(j.Label8, LegendaConsistencia);
        EXPECT_EQ(j.Agendamento, 1);
        EXPECT_EQ(j.Processa, segundo != QLatin1String("BD")) << segundo;
    }
}

// A bad header flag stops the run before any row is made; a bad amount further down stops it at
// that line and leaves the rows already read in the window.
TEST(RetornoHSBC, BadInputNamesTheLineAndKeepsTheRowsBeforeIt)
{
    TJanelaMemoria j = Janela();
    try {
        j.Ler(DescricaoRetornoHSBC(),
              {HeaderHSBC("X"), LoteHSBC("20", "03"), SegmentoAHSBC("123", "00"), TrailerLote("399"),
               TrailerArquivo("399")});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'X' não é um número inteiro válido (linha 1 do arquivo de retorno)");
    }
    EXPECT_TRUE(j.Linhas.isEmpty());

    TJanelaMemoria k = Janela();
    QString centavos = SegmentoAHSBC("124", "00");
    centavos.replace(132, 2, QStringLiteral("0-"));
    try {
        k.Ler(DescricaoRetornoHSBC(),
              {HeaderHSBC("0"), LoteHSBC("20", "03"), SegmentoAHSBC("123", "00"), centavos, TrailerLote("399"),
               TrailerArquivo("399")});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'0-' não é um número válido (linha 4 do arquivo de retorno)");
    }
    ASSERT_EQ(k.Linhas.size(), 1);
    EXPECT_EQ(Col(k.Linhas[0], crNUMERO_PAGAMENTO), "123");
}

TEST(RetornoLayoutBanco, BadAmountNamesTheLineAndKeepsEarlierRows)
{
    TJanelaMemoria j = Janela();
    QString ruim = Unibanco2("1", "124", "52");
    // Replaces the whole amount, positions 66 to 78, with a text of the same 13 characters. This
    // layout converts the field in one piece, so the message quotes all of it, unlike the HSBC
    // error that quotes only the hundredths.
    ruim.replace(65, 13, QStringLiteral("00000001234X5"));
    try {
        j.Ler(DescricaoRetornoUnibanco(), {LinhaDe(500, {{1, "0"}}), Unibanco2("1", "123", "52"), ruim});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message, "'00000001234X5' não é um número válido (linha 3 do arquivo de retorno)");
    }
    ASSERT_EQ(j.Linhas.size(), 1);

    TJanelaMemoria k = Janela();
    QString centavos = DetalheBradesco("D000000000000124", "BW");
    // Leaves one digit and a blank in the two positions of the hundredths, 218 and 219. The blank
    // is no error here: the digit is read as the number 9, giving 1499,09, while the untouched
    // record gives 1499,9, that is 90 hundredths. Padding it on the right would turn the first
    // into the second.
    centavos.replace(217, 2, QStringLiteral("9 "));
    k.Ler(DescricaoRetornoBradesco(),
          {HeaderBradesco("0"), DetalheBradesco("D000000000000123", "BW"), centavos, TrailerBradesco()});
    // Hundredths "9" are nine hundredths, kept apart from the whole part.
    ASSERT_EQ(k.Linhas.size(), 2);
    EXPECT_EQ(Col(k.Linhas[0], crVALOR_PAGAMENTO), "1499,9");
    EXPECT_EQ(Col(k.Linhas[1], crVALOR_PAGAMENTO), "1499,09");
}
