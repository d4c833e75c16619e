// Round trip: the Banco do Brasil remittance of demo batch 1003 is written through its
// export on the embedded database, turned into the bank's return by setting fields at
// their positions, and read back by the Banco do Brasil reader's export.
#include "fixture/sessao_remessa.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/data/tfield.h"
#include "platform/ui/dialogs_testing.h"
#include "u_enviar_pagamento_banco.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {
class IdaVolta : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.Load(); }

    // The remittance of batch 1003 as the export writes it, line by line.
    QStringList Remessa()
    {
        ScriptedDialogs dialogs;
        EnvioPagamento envio(session.get(), 1003);
        ex_gera_pagamento_eletronico_brasil(&envio.F_Enviar_Pagamento_Banco, envio.F_Enviar_Pagamento_Banco_Senha);
        EXPECT_EQ(ErroValidacao, 0);
        QFile f(dir + QStringLiteral("PG151200.REM"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The bank's answer: the header marked as a return, each segment A with the date and
    // amount paid and the occurrence codes of its item (by the item number it carries).
    static QStringList Retorno(QStringList lines, const QMap<QString, QString> &codigos)
    {
        auto put = [](QString &l, int pos, const QString &text) { l.replace(pos - 1, text.size(), text); };
        for (QString &l : lines) {
            if (l.mid(7, 1) == u"0") {
                put(l, 143, QStringLiteral("2"));
                put(l, 144, QStringLiteral("16122026070000"));
            } else if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"A") {
                const QString codigo = codigos.value(l.mid(73, 20).trimmed());
                const bool pago = codigo == u"00" || codigo == u"BD";
                put(l, 155, QStringLiteral("16122026"));
                put(l, 163, pago ? l.mid(119, 15) : QString(15, u'0'));
                put(l, 231, codigo.leftJustified(10));
            }
        }
        return lines;
    }

    // The return read through the reader's export; one text per row of Q_Retorno.
    QStringList Le(const QStringList &lines)
    {
        const QString caminho = dir + QStringLiteral("retorno.ret");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        TF_Processar_Retorno janela(nullptr);
        TF_Processar_Retorno *F = &janela;
        F->Edit2->SetText(caminho);
        biblioteca.Export<void (*)(TF_Processar_Retorno **)>("ex_processar_retorno_brasil")(&F);
        EXPECT_EQ(F->Label8->Caption(), QStringLiteral("Confirmação de Pagamentos"));
        QStringList rows;
        TQuery *q = F->Q_Retorno;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (const char *n : {"NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "SITUACAO",
                                  "AGENDAMENTO", "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1"})
                c << q->FieldByName(QString::fromLatin1(n))->AsString();
            rows << c.join(u'|');
        }
        return rows;
    }

    SessaoRemessa sessao{QDateTime(QDate(2026, 12, 15), QTime(17, 40, 0))};
    const std::shared_ptr<OracleSqliteConnection> &session = sessao.Session;
    const QString &dir = sessao.Dir;
    KorvaFinLibrary biblioteca;
};
}

TEST_F(IdaVolta, TheBanksReturnOfAGeneratedFileComesBackToItsItems)
{
    const QStringList remessa = Remessa();
    ASSERT_EQ(remessa.size(), 16);
    const QStringList retorno = Retorno(remessa, {{"301", "00"}, {"302", "00"}, {"303", "BD"}, {"304", "AGAM"}});
    // Only the fields the bank fills differ from the file sent.
    for (int i = 0; i < remessa.size(); ++i)
        EXPECT_EQ(retorno[i].size(), 240) << "line " << i + 1;

    const QStringList rows = Le(retorno);
    EXPECT_EQ(rows, (QStringList{
                        "301|5021|6021|OK|0|1475|16/12/2026|1|00",
                        "302|5022|6022|OK|0|6000|16/12/2026|3|00",
                        "303|5023|6023|OK|1|1250|16/12/2026|3|BD",
                        "304|5024|6024|REJEITADO|0|0||5|AG",
                    }));
}

TEST_F(IdaVolta, ASettledItemAndAFileLeftAsSentAreNotTakenForPayments)
{
    const QStringList remessa = Remessa();
    // The file as sent carries no payment date: nothing is rated, every item is found.
    const QStringList sent = Le(remessa);
    ASSERT_EQ(sent.size(), 4);
    for (const QString &r : sent)
        EXPECT_EQ(r.section(u'|', 3, 4), u"|") << r.toStdString();

    // An item the host has settled already is not matched again.
    session->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 302"));
    const QStringList rows = Le(Retorno(remessa, {{"301", "00"}, {"302", "00"}, {"303", "00"}, {"304", "00"}}));
    QStringList itens;
    for (const QString &r : rows)
        itens << r.section(u'|', 0, 0) + u' ' + r.section(u'|', 3, 3);
    EXPECT_EQ(itens, (QStringList{"301 OK", "303 OK", "304 OK"}));
}
