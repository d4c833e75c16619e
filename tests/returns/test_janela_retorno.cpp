// The readers through their exports on the host's return window and database.
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "janela_retorno_fixture.h"
#include "platform/exceptions.h"
#include "fixture/scripted_dialogs.h"
#include "retornomemoria.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {
// Seeds a batch of three items, then reads back what a reader export left in the window's
// Q_Retorno. The tests build a CNAB 240 file as a list of lines, hand it to Executa with an
// export's name, and compare the rows through Linhas, or through Tipadas when types and update
// status matter too. The window F keeps its state between runs in one test, so a second Executa
// also shows what a run clears.
class JanelaRetornoTest : public JanelaRetornoFixture {
protected:
    void InsereLote(OracleSqliteConnection &s) override
    {
        // The three numbers come back in the rows: item 123 gives title 5001 and
        // ID_TITULO_PAGAR_MODALIDADE 7001. Changing them here means changing the expected strings
        // in the tests.
        InsereItem(s, 123, 5001, 7001);
        InsereItem(s, 124, 5002, 7002, "O"); // already settled
        // "P" does not count as settled: item 200 still gives a row in the tests below, and only
        // the "O" of item 124 keeps one out.
        InsereItem(s, 200, 5003, 7003, "P");
    }
    // Every row's update status and its fields' values with their types.
    QStringList Tipadas()
    {
        // Walks the dataset from First to Eof, so the cursor ends after the last row. A row reads
        // like "2|double:1|QString:OK|null:", with the update status first and then one type:value
        // pair per field.
        QStringList r;
        TQuery *q = F->Q_Retorno;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c{QString::number(q->UpdateStatus())};
            for (int i = 0; i < q->FieldCount(); ++i) {
                // The type name goes in front because 1 as a double and 1 as an integer would
                // print the same text. A null is written as "null:", which keeps it apart from an
                // empty string, "QString:".
                const QVariant v = q->Fields->Fields(i)->Value();
                c << QStringLiteral("%1:%2").arg(
                    v.isNull() ? QStringLiteral("null") : QString::fromLatin1(v.typeName()), v.toString());
            }
            r << c.join(u'|');
        }
        return r;
    }
    QStringList Linhas()
    {
        // The expected strings follow this order. In
        // "1|OK|000123|5001|7001|123|16/01/2027|0|237/01234-5/56789-X|1" the 0 is AGENDAMENTO and
        // the last 1 is CODIGO_BANCO.
        return Colunas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE",
                        "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "AGENDAMENTO", "CAMPO_TOTAL", "CODIGO_BANCO"});
    }
};
} // namespace

TEST_F(JanelaRetornoTest, MatchedItemsBecomeRowsAndSettledItemsDoNot)
{
    const QStringList arquivo = {HeaderArquivo("001"),
                                 HeaderLote("001", "01"),
                                 SegmentoA("001", "000123", "00"),
                                 SegmentoA("001", "000124", "00"), // settled: no row
                                 SegmentoA("001", "000200", "BD"),
                                 SegmentoA("001", "000777", "00"), // not in the batch
                                 TrailerLote("001"),
                                 TrailerArquivo("001")};
    // ID numbers the detail records read, not the rows made. Record 000124 is settled and still
    // uses up ID 2, so 000200 comes out as 3.
    Executa("ex_processar_retorno_brasil", arquivo);
    EXPECT_EQ(Linhas(),
              (QStringList{"1|OK|000123|5001|7001|123|16/01/2027|0|237/01234-5/56789-X|1",
                           "3|OK|000200|5003|7003|123|16/01/2027|1|237/01234-5/56789-X|1"}));
    // With both "00" and "BD" in the file, the window takes the payment caption, Agendamento 0 and
    // an enabled button. The scheduling mark stays on the "BD" row alone, as AGENDAMENTO 1.
    EXPECT_EQ(F->Label8->Caption(), QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_EQ(F->Agendamento, 0);
    EXPECT_TRUE(F->b_processa->Enabled());
    // The rows stay as pending updates in the dataset after the run.
    EXPECT_TRUE(F->Q_Retorno->UpdatesPending());

    // A second run leaves only its own rows.
    Executa("ex_processar_retorno_cnab240",
            {HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "000200", "HA"), TrailerLote("001"),
             TrailerArquivo("001")});
    // The ID starts again at 1, and the "HA" record becomes REJEITADO with an empty
    // DATA_PAGAMENTO.
    EXPECT_EQ(Linhas(), (QStringList{"1|REJEITADO|000200|5003|7003|123||0|237/01234-5/56789-X|1"}));
}

TEST_F(JanelaRetornoTest, SantanderRefusesARemittanceFile)
{
    ScriptedDialogs dialogos;
    // The "1" given to HeaderArquivo makes the file a remittance. The reader must warn once and
    // then leave through EAbort, before any detail becomes a row, although item 123 is open and
    // would match.
    EXPECT_THROW(Executa("ex_processar_retorno_santander",
                         {HeaderArquivo("033", "1"), HeaderLote("033", "01"), SegmentoA("033", "000123", "00"),
                          TrailerLote("033"), TrailerArquivo("033")}),
                 EAbort);
    // ASSERT rather than EXPECT, because the next lines index Calls[0].
    ASSERT_EQ(dialogos.Calls.size(), 1u);
    EXPECT_EQ(dialogos.Calls[0].Text,
              QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
    EXPECT_EQ(dialogos.Calls[0].Type, mtWarning);
    EXPECT_EQ(dialogos.Calls[0].Buttons, mbOK);
    EXPECT_TRUE(F->Q_Retorno->IsEmpty());
    // Agendamento 1 with the button off is the same state that an Itau file holding only a "BD"
    // record ends in, so a refused file cannot be processed from the window.
    EXPECT_EQ(F->Agendamento, 1);
    EXPECT_FALSE(F->b_processa->Enabled());
}

TEST_F(JanelaRetornoTest, ConversionErrorKeepsPostedRowsAndLeavesNoHalfRow)
{
    QString ruim = SegmentoA("001", "000200", "00");
    // Offset 162 counts from zero, so this overwrites positions 163 to 177 of the record, the
    // document amount. Fifteen characters replace fifteen and the later fields keep their places.
    ruim.replace(162, 15, QStringLiteral("0000000000ABCDE"));
    EXPECT_THROW(Executa("ex_processar_retorno_bradescocnab240",
                         {HeaderArquivo("237"), HeaderLote("237", "01"), SegmentoA("237", "000123", "00"), ruim,
                          TrailerLote("237"), TrailerArquivo("237")}),
                 EConvertError);
    // dsBrowse shows that the row being filled when the conversion failed is no longer being
    // inserted. The row of item 123, posted before the failure, stays.
    EXPECT_EQ(F->Q_Retorno->State(), dsBrowse);
    EXPECT_EQ(Linhas(), (QStringList{"1|OK|123|5001|7001|123|16/01/2027|0|237/01234-5/56789-X|237"}));
    EXPECT_FALSE(F->b_processa->Enabled());
}

TEST_F(JanelaRetornoTest, ASignInAnAmountIsAConversionErrorNamingItsLine)
{
    // Each value is 15 characters long, so the record keeps its length. The signed ones would pass
    // as numbers in an ordinary conversion, but here the field may hold digits only.
    for (const char *valor : {"-00000000014750", "+00000000014750", "00000000001475A"}) {
        SCOPED_TRACE(valor);
        QString ruim = SegmentoA("001", "000200", "00");
        ruim.replace(162, 15, QString::fromLatin1(valor));
        // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE
        // is reached only if the run ends without an exception.
        try {
            Executa("ex_processar_retorno_brasil",
                    {HeaderArquivo("001"), HeaderLote("001", "01"), SegmentoA("001", "000123", "00"), ruim,
                     TrailerLote("001"), TrailerArquivo("001")});
            ADD_FAILURE() << "the amount was accepted";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("'%1' não é um número válido: o segmento A não tem nas posições 163-177 o "
                                     "valor do documento que o leiaute CNAB 240 põe ali (linha 4 do arquivo de "
                                     "retorno)")
                          .arg(QLatin1String(valor)));
        }
        // The one row is the good segment's. It stays at one on each pass, so the rows of the pass
        // before are gone.
        EXPECT_EQ(Linhas().size(), 1);
        EXPECT_FALSE(F->b_processa->Enabled());
    }
}

TEST_F(JanelaRetornoTest, AFailingItemLookUpStopsTheRunWithTheDatabasesMessage)
{
    // The batch's item table is damaged: every look-up fails, none finds nothing.
    conn->Execute(QStringLiteral("ALTER TABLE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO RENAME COLUMN RETORNO TO RETORNO_X"));
    conn->Commit();
    // Two readers run against the same damaged table, each with a file under its own bank code.
    for (const auto &[exportacao, banco] :
         {std::pair{"ex_processar_retorno_brasil", "001"}, std::pair{"ex_processar_retorno_santander", "033"}}) {
        SCOPED_TRACE(exportacao);
        try {
            Executa(exportacao,
                    {HeaderArquivo(banco), HeaderLote(banco, "01"), SegmentoA(banco, "000123", "00"),
                     TrailerLote(banco), TrailerArquivo(banco)});
            ADD_FAILURE() << "the run ended as if no item were found";
        } catch (const EDatabaseError &e) {
            // Only the column's name is looked for, in either case, since the rest of the text is
            // the database's own wording.
            EXPECT_TRUE(e.Message.contains(QLatin1String("retorno"), Qt::CaseInsensitive)) << e.Message.toStdString();
        }
        // No rows and a disabled button: a database failure must not look like a file whose items
        // were simply not found.
        EXPECT_TRUE(F->Q_Retorno->IsEmpty());
        EXPECT_FALSE(F->b_processa->Enabled());
    }
}

TEST_F(JanelaRetornoTest, ItauAndRealThroughTheirExports)
{
    // A file with only a "BD" record is a scheduling confirmation: the caption changes,
    // Agendamento is 1 and the button stays off, though the row itself is OK.
    Executa("ex_processar_retorno_itau",
            {HeaderArquivo("341"), HeaderLote("341", "01"), SegmentoA("341", "123", "BD"), TrailerLote("341"),
             TrailerArquivo("341")});
    EXPECT_EQ(Linhas(), (QStringList{"1|OK|123|5001|7001|123|16/01/2027||237/01234-5/56789-X|341"}));
    EXPECT_EQ(F->Label8->Caption(), QStringLiteral("Confirmação de Agendamento"));
    EXPECT_EQ(F->Agendamento, 1);
    EXPECT_FALSE(F->b_processa->Enabled());

    // Run on the same window, so the button must go from off to on. This reader gives 123,45 and
    // 15/01/2027 where the Itau run gave 123 and 16/01/2027 from a segment built by the same
    // helper.
    Executa("ex_processar_retorno_real",
            {HeaderArquivo("356"), HeaderLote("356", "01"), SegmentoA("356", "200", "00"), TrailerLote("356"),
             TrailerArquivo("356")});
    EXPECT_EQ(Linhas(), (QStringList{"1|OK|200|5003|7003|123,45|15/01/2027||237/01234-5/56789-X|356"}));
    EXPECT_TRUE(F->b_processa->Enabled());
}

// Each reader's own look-up leaves out an item already settled, on the database.
TEST_F(JanelaRetornoTest, EveryReaderLeavesOutASettledItem)
{
    const struct {
        const char *exportacao;
        const char *banco;
    } leitores[] = {
        {"ex_processar_retorno_brasil", "001"},
        {"ex_processar_retorno_cnab240", "104"},
        {"ex_processar_retorno_bradescocnab240", "237"},
        {"ex_processar_retorno_real", "356"},
        {"ex_processar_retorno_itau", "341"},
        {"ex_processar_retorno_santander", "033"},
    };
    for (const auto &l : leitores) {
        // The settled record comes first on purpose. The open one must then get ID 2, which shows
        // that the settled record was read and counted, not that reading stopped there.
        Executa(l.exportacao,
                {HeaderArquivo(l.banco), HeaderLote(l.banco, "01"),
                 SegmentoA(l.banco, "000124", "00"), // settled: no row
                 SegmentoA(l.banco, "000123", "00"), TrailerLote(l.banco), TrailerArquivo(l.banco)});
        const QStringList linhas = Linhas();
        ASSERT_EQ(linhas.size(), 1) << l.exportacao;
        EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("2|OK|"))) << l.exportacao;
        // Title and ID_TITULO_PAGAR_MODALIDADE identify item 123. The payment number is not
        // compared because readers write it differently, "000123" in one and "123" in another.
        EXPECT_TRUE(linhas[0].contains(QStringLiteral("|5001|7001|"))) << l.exportacao;
    }
}

// The rows a run appends in one step read back, value for value and type for type, as
// the rows the window posts one by one when it has a handler to run for each.
TEST_F(JanelaRetornoTest, RowsAppendedInOneStepReadAsRowsPostedOneByOne)
{
    const QStringList arquivo = {HeaderArquivo("001"),
                                 HeaderLote("001", "01"),
                                 SegmentoA("001", "000123", "00"),
                                 SegmentoA("001", "000200", "BD"),
                                 SegmentoA("001", "000777", "00"),
                                 TrailerLote("001"),
                                 TrailerArquivo("001")};
    // No AfterPost is set yet, so this run takes the path that appends its rows in one step. Its
    // result is the reference for the second run.
    Executa("ex_processar_retorno_brasil", arquivo);
    const QStringList numPasso = Tipadas();
    ASSERT_EQ(numPasso.size(), 2);
    // Dates as dates, numbers as doubles, untouched columns empty, inserted records.
    EXPECT_TRUE(numPasso[0].startsWith(QStringLiteral("2|double:1|QString:OK|null:|QString:FORNECEDOR")))
        << qPrintable(numPasso[0]);
    EXPECT_TRUE(numPasso[0].contains(QStringLiteral("|QDateTime:2027-01-16T00:00:00.000Z|")))
        << qPrintable(numPasso[0]);

    int posts = 0;
    // Having a handler makes the window post row by row. The count of 2 proves that this path was
    // taken; without it, two runs on the same path would compare equal and show nothing.
    F->Q_Retorno->AfterPost = [&](TDataSet *) { ++posts; };
    Executa("ex_processar_retorno_brasil", arquivo);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(Tipadas(), numPasso);
}

// Where the window's fields would not take a row's values as they are (a number field for a
// text column, a whole-number field, a required field the reader leaves empty in a row or
// never fills), a run gives what posting its rows one by one gives: the same rows, value for
// value and type for type, or the same failure after the same rows.
TEST_F(JanelaRetornoTest, RowsTheWindowsFieldsDoNotTakeAsTheyAreGoInAsPostingThemWould)
{
    // The "AG" record is rejected and leaves DATA_PAGAMENTO empty, which the case with that field
    // required depends on.
    const QStringList arquivo = {HeaderArquivo("001"),
                                 HeaderLote("001", "01"),
                                 SegmentoA("001", "000123", "00"),
                                 SegmentoA("001", "000200", "AG"),
                                 TrailerLote("001"),
                                 TrailerArquivo("001")};
    // The window's fields made again, one of them of another type.
    auto outroTipo = [](const char *nome, TFieldType tipo) {
        return [=](TQuery *q) {
            // Names, types and sizes are copied out first, because ClearFields drops the fields
            // they are read from. Only a string field gets its size back; the others are added
            // with 0.
            std::vector<std::tuple<QString, TFieldType, int>> campos;
            for (int i = 0; i < q->FieldCount(); ++i) {
                const TField *f = q->Fields->Fields(i);
                campos.emplace_back(f->FieldName(), f->FieldName() == QLatin1String(nome) ? tipo : f->DataType(),
                                    f->Size());
            }
            q->ClearFields();
            for (const auto &[n, t, tamanho] : campos)
                q->AddField(n, t, t == ftString ? tamanho : 0);
        };
    };
    auto obrigatorio = [](const char *nome) {
        return [=](TQuery *q) { q->FieldByName(QString::fromLatin1(nome))->SetRequired(true); };
    };
    // A field of the window's own beside the return's columns, which no row fills.
    auto campoProprio = [](TQuery *q) {
        QString sql = q->SQL->Text();
        // The new column goes in just before the from clause, so the query returns it as well. The
        // replacement needs that exact line break and two spaces in the window's SQL, and would
        // otherwise change nothing.
        sql.replace(QStringLiteral("\n  from dual"), QStringLiteral(",\n       ' ' PROPRIO\n  from dual"));
        q->SQL->SetText(sql);
        q->AddField(QStringLiteral("PROPRIO"), ftString, 1)->SetRequired(true);
    };
    const struct {
        const char *caso;
        std::function<void(TQuery *)> prepara;
        // Counts the rows left after the run, failed or not. With DATA_PAGAMENTO required, the
        // first record is posted and the rejected second one fails, leaving 1; with CGC required,
        // the first record already fails, leaving 0.
        int linhas;       // rows of the run
        const char *erro; // what the run fails with, if it does
    } casos[] = {
        {"a text column into a number field", outroTipo("NUMERO_TITULO", ftFloat), 2, nullptr},
        {"whole numbers into a whole-number field", outroTipo("ID", ftInteger), 2, nullptr},
        {"amounts into a whole-number field", outroTipo("VALOR_PAGAMENTO", ftInteger), 2, nullptr},
        {"a required field every row fills", obrigatorio("FORNECEDOR"), 2, nullptr},
        {"a required field a rejected row leaves empty", obrigatorio("DATA_PAGAMENTO"), 1,
         "O campo 'DATA_PAGAMENTO' deve ter um valor"},
        {"a required field no row fills", obrigatorio("CGC"), 0, "O campo 'CGC' deve ter um valor"},
        {"a required field of the window's own", campoProprio, 0, "O campo 'PROPRIO' deve ter um valor"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList porModo[2];
        for (const bool umAUm : {false, true}) {
            // Each run needs a new window, since prepara changes the fields and the handler would
            // carry over. Executa works on F, so the new window must take its place there.
            delete F;
            F = new TF_Processar_Retorno(nullptr);
            c.prepara(F->Q_Retorno);
            // An empty handler is enough: its presence alone selects posting one by one.
            if (umAUm)
                F->Q_Retorno->AfterPost = [](TDataSet *) {};
            QString erro;
            try {
                Executa("ex_processar_retorno_brasil", arquivo);
            } catch (const Exception &e) {
                erro = e.Message;
            }
            EXPECT_EQ(erro.isEmpty(), c.erro == nullptr) << qPrintable(erro);
            if (c.erro) {
                EXPECT_TRUE(erro.contains(QLatin1String(c.erro))) << qPrintable(erro);
            }
            // Checked after failures too: neither path may leave the dataset in the middle of an
            // insert.
            EXPECT_EQ(F->Q_Retorno->State(), dsBrowse);
            // The bool is the index: 0 holds the rows appended in one step, 1 the rows posted one
            // by one.
            porModo[umAUm] = Tipadas();
            EXPECT_EQ(porModo[umAUm].size(), c.linhas);
        }
        EXPECT_EQ(porModo[0], porModo[1]);
    }
}
