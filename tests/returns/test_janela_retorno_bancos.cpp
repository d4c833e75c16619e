// The Unibanco, Bradesco PAGFOR 500, Safra 400 and HSBC readers through their exports on
// the host's return window and database: settled items, transfers and tracking codes.
#include "fixture/scripted_dialogs.h"
#include "janela_retorno_fixture.h"
#include "layouts_banco.h"
#include "platform/exceptions.h"

namespace {

// Adds a transfer to batch 1000, in a table apart from the ordinary items. Without retorno the
// column is bound as NULL, which leaves the transfer open; "O" settles it. The value 50 never
// shows in the expected rows, whose amounts come from the file.
void InsereTransferencia(OracleSqliteConnection &s, qint64 item, const char *retorno = nullptr)
{
    s.Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, "
                             "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR_TRANSFERENCIA, RETORNO) "
                             "VALUES (:i, 1000, 3, 50, :r)"),
              {{QStringLiteral("i"), ftInteger, item},
               {QStringLiteral("r"), ftString, retorno ? QVariant(QString::fromLatin1(retorno)) : QVariant()}});
}

// Ties a tracking code to a title and its ID_TITULO_PAGAR_MODALIDADE. The code reaches an item
// only if InsereItem is also called with the same title and id, which is how 8004 ends up in no
// batch.
void InsereModalidade(OracleSqliteConnection &s, qint64 id, qint64 titulo, const char *rastreamento)
{
    s.Execute(QStringLiteral("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, "
                             "MODALIDADE_PAGAMENTO, CODIGO_RASTREAMENTO, ID_TITULO_PAGAR_MODALIDADE) "
                             "VALUES (:t, '30', :c, :m)"),
              {{QStringLiteral("t"), ftInteger, titulo},
               {QStringLiteral("c"), ftString, QString::fromLatin1(rastreamento)},
               {QStringLiteral("m"), ftInteger, id}});
}

// Seeds open and settled items, transfers and tracking codes, so that each way a reader finds an
// item meets both a match and a settled one. Linhas then gives the columns that tell these cases
// apart, among them TIPO and IR1.
class JanelaRetornoBancos : public JanelaRetornoFixture {
protected:
    void InsereLote(OracleSqliteConnection &s) override
    {
        InsereItem(s, 123, 5001, 7001);
        InsereItem(s, 124, 5002, 7002, "O"); // already settled
        InsereItem(s, 200, 5003, 7003, "P");
        InsereTransferencia(s, 603);
        // Transfers and items are settled by the same "O", but in different tables, so a reader
        // has to leave them out in both look-ups.
        InsereTransferencia(s, 604, "O");
        // Tracking codes: 8001 sent as item 701 (open); 8002 as 702, settled, and sent
        // again as 703; 8003 only as 704, settled; 8004 in no batch.
        InsereModalidade(s, 8001, 8501, "RASTRO0000000001");
        InsereModalidade(s, 8002, 8502, "RASTRO0000000002");
        InsereModalidade(s, 8003, 8503, "RASTRO0000000003");
        InsereModalidade(s, 8004, 8504, "RASTRO0000000004");
        InsereItem(s, 701, 8501, 8001);
        // 702 and 703 share title 8502 and id 8002. A look-up by tracking code that stopped at the
        // first item would find the settled 702 and lose the open 703.
        InsereItem(s, 702, 8502, 8002, "O");
        InsereItem(s, 703, 8502, 8002);
        InsereItem(s, 704, 8503, 8003, "O");
    }
    QStringList Linhas()
    {
        return Colunas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO",
                        "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "IR1"});
    }
};
} // namespace

TEST_F(JanelaRetornoBancos, BradescoNeverOffersASettledItemByItsNumberOrItsTrackingCode)
{
    // The 16-character number field holds either a letter and 15 digits, D for an item and T for a
    // transfer, or a whole tracking code. The tracking records also carry "30", the
    // MODALIDADE_PAGAMENTO that InsereModalidade stores.
    Executa("ex_processar_retorno_bradesco",
            {
                HeaderBradesco("0"),
                DetalheBradesco("D000000000000123", "BW"),
                DetalheBradesco("D000000000000124", "BW"), // settled
                DetalheBradesco("T000000000000603", "BW"),
                DetalheBradesco("T000000000000604", "BW"), // settled transfer
                DetalheBradesco("RASTRO0000000001", "BW", "30"),
                DetalheBradesco("RASTRO0000000002", "BW", "30"), // its open item is the second
                DetalheBradesco("RASTRO0000000003", "BW", "30"), // only a settled item: no row
                DetalheBradesco("RASTRO0000000004", "BW", "30"), // in no batch: item 0
                TrailerBradesco(),
            });
    // IDs 2, 4 and 7 are missing because settled records use up their number. A code whose only
    // item is settled gives no row, while a code in no batch still gives one, with payment number
    // 0. Transfers carry 0 as ID_TITULO_PAGAR_MODALIDADE.
    EXPECT_EQ(Linhas(),
              (QStringList{
                  "1|OK|000000000000123|12-34/5|7001|D|1499,9|16/12/2026|BW",
                  "3|OK|000000000000603|12-34/5|0|T|1499,9|16/12/2026|BW",
                  "5|OK|701|12-34/5|8001|X|1499,9|16/12/2026|BW",
                  "6|OK|703|12-34/5|8002|X|1499,9|16/12/2026|BW",
                  "8|OK|0|12-34/5|8004|X|1499,9|16/12/2026|BW",
              }));
    EXPECT_EQ(F->Label8->Caption(), QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_EQ(F->Agendamento, 0);
    EXPECT_TRUE(F->b_processa->Enabled());
}

TEST_F(JanelaRetornoBancos, SafraRefusesARemittanceAndReadsTransfersAndTitles)
{
    {
        // The block limits the scripted dialogs to the refused file; the good file below runs
        // without them.
        ScriptedDialogs dialogos;
        EXPECT_THROW(Executa("ex_processar_retorno_safra",
                             {HeaderSafra("1"), DetalheSafra("L", "D000000000000000000000123", "30"), TrailerSafra()}),
                     EAbort);
        ASSERT_EQ(dialogos.Calls.size(), 1u);
        EXPECT_EQ(dialogos.Calls[0].Text,
                  QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
        EXPECT_TRUE(F->Q_Retorno->IsEmpty());
    }
    QString transferencia = DetalheSafra("L", "T000000000000000000000603", "30");
    // For a transfer the number is also written at offset 120, 15 characters wide, and both places
    // must name the same transfer: 603 here, 604 in the settled one.
    transferencia.replace(120, 15, QStringLiteral("000000000000603"));
    QString liquidada = DetalheSafra("L", "T000000000000000000000604", "30");
    liquidada.replace(120, 15, QStringLiteral("000000000000604"));
    Executa("ex_processar_retorno_safra",
            {HeaderSafra(), DetalheSafra("L", "D000000000000000000000123", "30"),
             DetalheSafra("L", "D000000000000000000000124", "30"), transferencia, liquidada,
             DetalheSafra("L", "D000000000000000000000200", "12"), TrailerSafra()});
    // This reader marks a transfer as X where the Bradesco one gives T. Code "12" rejects item 200
    // and leaves its date empty. IDs 2 and 4 belong to the settled item and the settled transfer.
    EXPECT_EQ(Linhas(),
              (QStringList{
                  "1|OK|123|NF-2026001|7001|D|1499|16/12/2026|00",
                  "3|OK|603|NF-2026001|0|X|1499|16/12/2026|00",
                  "5|REJEITADO|200|NF-2026001|7003|D|1499||12",
              }));
    EXPECT_TRUE(F->b_processa->Enabled());
}

TEST_F(JanelaRetornoBancos, UnibancoAndHsbcMatchOpenItemsOnly)
{
    Executa("ex_processar_retorno_unibanco",
            {HeaderUnibanco(), Unibanco2("1", "123", "52"), Unibanco2("1", "124", "52"),
             Unibanco2("1", "200", "52", "BD"), TrailerUnibanco()});
    // "BD" rejects the record here, while the Banco do Brasil and Itau readers take it as an
    // accepted scheduling. IR1 keeps the code of the rejected row.
    EXPECT_EQ(Linhas(),
              (QStringList{"1|OK|123|5001|7001|D|123,45|16/01/2027|", "3|REJEITADO|200|5003|7003|D|123,45||BD"}));
    EXPECT_TRUE(F->b_processa->Enabled());

    // The first lote carries items and the second transfers, and the settled 124 and 604 sit in
    // one lote each. A reader that looked up both lotes in one table would lose rows.
    Executa("ex_processar_retorno_hsbc",
            {HeaderHSBC("0"), LoteHSBC("20", "03"), SegmentoAHSBC("123", "00"), SegmentoAHSBC("124", "00"),
             TrailerLote("399"), LoteHSBC("50", "01"), SegmentoAHSBC("603", "00"), SegmentoAHSBC("604", "00"),
             TrailerLote("399"), TrailerArquivo("399")});
    // The ID does not restart with the second lote: 123 and 124 take 1 and 2, so transfer 603 is
    // 3. Its own number also stands in as NUMERO_TITULO, with TIPO T.
    EXPECT_EQ(Linhas(),
              (QStringList{"1|OK|123|5001|7001|D|1500,05|16/12/2026|00", "3|OK|603|603|0|T|1500,05|16/12/2026|00"}));
    EXPECT_EQ(F->Label8->Caption(), QStringLiteral("Confirmação de Pagamentos"));
}

namespace {
// Runs readers on the return files kept in the demo folder and expects the items of batches the
// host database already holds, so nothing is inserted here.
class RetornosDemo : public JanelaRetornoFixture {
protected:
    void InsereLote(OracleSqliteConnection &) override {} // the demo batches
    QStringList Demo(const char *nome)
    {
        QFile f(QStringLiteral(KORVA_HOST_DB_DIR "/../demo/") + QLatin1String(nome));
        // A file that does not open fails the test without stopping it; the reader would then get
        // an empty list.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        // Latin-1 turns each byte into one character, which keeps the fixed positions of the
        // records right even with accented names.
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // Drops the empty piece after the last line break, and any other blank line, so that no
        // empty record reaches the reader.
        l.removeAll(QString());
        return l;
    }
};
} // namespace

// The demo returns of batches 1001 and 1002 come back to those batches' items.
TEST_F(RetornosDemo, BradescoAndSafraDemoReturnsMatchTheirBatches)
{
    Executa("ex_processar_retorno_bradesco", Demo("retorno_bradesco_1001.ret"));
    // Item 103 is a transfer, so its ID_TITULO_PAGAR_MODALIDADE is 0. Item 104 is rejected but
    // still listed, with its amount.
    EXPECT_EQ(
        Colunas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO", "VALOR_PAGAMENTO"}),
        (QStringList{"1|OK|101|6001|D|1500", "2|OK|102|6002|D|267", "3|OK|103|0|T|233", "4|REJEITADO|104|6004|D|100"}));
    Executa("ex_processar_retorno_safra", Demo("retorno_safra_1002.ret"));
    EXPECT_EQ(Colunas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO", "VALOR_PAGAMENTO"}),
              (QStringList{"1|OK|201|6011|D|1500", "2|OK|202|6012|D|402,9", "3|OK|203|0|X|97,1"}));
}

// The demo returns of batches 1004 (HSBC: a credit, a federal tax and a boleto with its J-52)
// and 1008 (Unibanco: credits, taxes, both boletos and the transfer) come back to those
// batches' items.
TEST_F(RetornosDemo, HsbcAndUnibancoDemoReturnsMatchTheirBatches)
{
    Executa("ex_processar_retorno_hsbc", Demo("retorno_hsbc_1004.ret"));
    // Three rows with IDs 1 to 3: the J-52 record belongs to the boleto and adds no row or ID of
    // its own. The boleto is due on 20/12 and paid on 16/12, so the two dates cannot be mixed up
    // unnoticed.
    EXPECT_EQ(Colunas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO",
                       "TIPO_DOCUMENTO", "FORMA_PAGAMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO"}),
              (QStringList{"1|OK|401|5041|6041|D|20|1|2500|16/12/2026|16/12/2026",
                           "2|OK|402|5042|6042|D|22|34|465|18/12/2026|18/12/2026",
                           "3|OK|403|5043|6043|D|1|31|890,5|20/12/2026|16/12/2026"}));
    EXPECT_EQ(F->Label8->Caption(), QStringLiteral("Confirmação de Pagamentos"));

    Executa("ex_processar_retorno_unibanco", Demo("retorno_unibanco_1008.ret"));
    // The width of NUMERO_PAGAMENTO follows the kind of record: 15 digits for credits, 11 for the
    // rows with DARF or GPS, 10 for row 8. Parts without a value leave their separators in
    // CAMPO_TOTAL, as in "409//-/". Only the rejected row has a code in IR1.
    EXPECT_EQ(Colunas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO", "VALOR_PAGAMENTO",
                       "IR1", "CAMPO_TOTAL"}),
              (QStringList{
                  "1|OK|000000000001501|6081|D|1500||341/0912-3/456781-X",
                  "2|REJEITADO|000000000001502|6082|D|6000|AG|409/0456-/98765-3",
                  "3|OK|000000000001503|6083|D|1250||409/0456-/11223-4",
                  "4|OK|000000000001504|6084|D|780,4||409/0456-/0-",
                  "5|OK|00000001505|6085|D|150||409/DARF/COOPERATIVA AGROINDUSTRIAL",
                  "6|OK|00000001506|6086|D|465||409/DARF/COOPERATIVA AGROINDUSTRIAL",
                  "7|OK|00000001507|6087|D|285||409/GPS/COOPERATIVA AGROINDUSTRIAL",
                  "8|OK|0000001508|6088|D|1005||409//-/GRAFICA OMEGA S/A",
                  "9|OK|000000000001509|6089|D|432,1||237/DISTRIBUIDORA PARANA DE PA",
                  "10|OK|000000000001510|0|T|300||1/4321-/98765-X",
              }));
}
