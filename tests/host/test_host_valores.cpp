// A title's amount that is no number, or more than whole cents hold, as the remittance
// meets it: that title's problem in the problem report, in Portuguese, for every family of
// generators; nothing written, nothing recorded.
#include "comandos_host.h"
#include <gtest/gtest.h>

namespace {

class HostValores : public HostComandos {};

// Each batch goes through the same cycle: one item's amount is overwritten with each bad value in
// turn and the remittance is run, then the first amount is put back and the batch must go through.
// The batches share one database and one output directory, so every pass has to leave both ready
// for the next.
TEST_F(HostValores, ATitlesAmountThatIsNoAmountIsThatTitlesProblem)
{
    struct Caso {
        const char *banco;
        int lote;
    };
    // One batch of each kind of file, Itaú's total read from its rows included.
    const Caso lotes[] = {{"bradesco", 1001}, {"safra", 1002},    {"brasil", 1003},   {"hsbc", 1004},
                          {"cnab240", 1006},  {"citibank", 1007}, {"unibanco", 1008}, {"bradescocnab240", 1010},
                          {"itau", 1015},     {"real", 1020},     {"santander", 1025}};
    struct Montante {
        const char *sql; // the amount stored
        const char *problema;
    };
    // 9e999 lies beyond the largest double, about 1.8e308, so it cannot be held as a finite
    // number. 1e17 is finite, but in cents it is 1e19, above the 9.2e18 or so that a signed 64-bit
    // integer holds.
    const Montante valores[] = {{"9e999", "O campo \"Valor Pagamento\" não contém um número!"},
                                {"1e17", "O campo \"Valor Pagamento\" passa do maior valor aceito!"}};
    for (const Caso &c : lotes) {
        const QVariant item =
            Valor(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PAGAMENTO) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                 "WHERE SEQUENCIAL_PAGAMENTO = %1")
                      .arg(c.lote));
        const QString titulo =
            Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                 "WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                      .arg(item.toLongLong()))
                .toString();
        // Kept as a QVariant and later bound as a parameter, so the amount goes back without a
        // detour through formatted text.
        const QVariant antes = Valor(QStringLiteral("SELECT VALOR_PAGAMENTO FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                                    "WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                                         .arg(item.toLongLong()));
        for (const Montante &v : valores) {
            SCOPED_TRACE(std::string(c.banco) + " " + v.sql);
            db.Session()->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET VALOR_PAGAMENTO = %1 "
                                                 "WHERE SEQUENCIAL_ITEM_PAGAMENTO = %2")
                                      .arg(QLatin1String(v.sql))
                                      .arg(item.toLongLong()));
            // Committed before Executa, so the command does not depend on this session's open
            // transaction to see the amount.
            db.Session()->Commit();
            // Read after the update and just before the run, so the comparison below shows only
            // what the run changed.
            const QString situacao = Lote(c.lote);
            const Execucao e = Executa(Remessa(c.banco, c.lote));
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, 1) << e;
            // The report's row: the title's key first, its problem last.
            bool linha = false;
            // The blank after the key keeps title 12 from matching the row of title 123. Only the
            // start is trimmed for comparison; the problem must end the line as printed.
            for (const QString &l : e.Saida.split(u'\n'))
                linha = linha || (l.trimmed().startsWith(titulo + u' ') && l.endsWith(QString::fromUtf8(v.problema)));
            EXPECT_TRUE(linha) << e;
            EXPECT_TRUE(e.Saida.contains(QStringLiteral("Envio do arquivo cancelado !"))) << e;
            for (const char *ingles : {"Invalid", "Amount", "range", "cents"})
                EXPECT_FALSE((e.Saida + e.Erros).contains(QLatin1String(ingles))) << e;
            // Holds from the second batch on only because the files of the batch before were
            // removed at the end of its pass.
            EXPECT_TRUE(ArquivosRemessa().isEmpty()) << e;
            EXPECT_EQ(Lote(c.lote), situacao);
        }
        // The amount put right, the batch goes.
        db.Session()->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET VALOR_PAGAMENTO = :V "
                                             "WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                                  .arg(item.toLongLong()),
                              {{QStringLiteral("V"), ftFloat, antes}});
        db.Session()->Commit();
        // Success here shows that the amount alone stopped the batch and that the refused runs
        // left it fit to send.
        const Execucao e = Executa(Remessa(c.banco, c.lote));
        EXPECT_EQ(e.Codigo, 0) << c.banco << "\n" << e;
        for (const QString &f : ArquivosRemessa())
            QFile::remove(remessas + u'/' + f);
    }
}

} // namespace
