// Round trip: the Banco do Brasil remittance of demo batch 1003 is written through its
// export on the embedded database, turned into the bank's return by setting fields at
// their positions, and read back by the Banco do Brasil reader's export.
#include "fixture/sessao_remessa.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/data/tfield.h"
#include "fixture/scripted_dialogs.h"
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
        EXPECT_TRUE(dialogs.Messages().join(QString()).endsWith(QLatin1String(" gerado !")));
        QFile f(dir + QStringLiteral("PG151200.REM"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The bank's answer: the header marked as a return, the occurrence codes of each
    // payment record (found by the item number it carries) and, in a segment A, the date
    // and amount paid, which the other segments already hold as sent.
    static QStringList Retorno(QStringList lines, const QMap<QString, QString> &codigos)
    {
        auto put = [](QString &l, int pos, const QString &text) { l.replace(pos - 1, text.size(), text); };
        for (QString &l : lines) {
            const QString tipo = l.mid(7, 1), segmento = l.mid(13, 1);
            if (tipo == u"0") {
                put(l, 143, QStringLiteral("2"));
                put(l, 144, QStringLiteral("16122026070000"));
                continue;
            }
            if (tipo != u"3")
                continue;
            int item = 0;
            if (segmento == u"A")
                item = 74;
            else if (segmento == u"J" && l.mid(17, 2) != u"52")
                item = 183;
            else if (segmento == u"O")
                item = 123;
            else if (segmento == u"N")
                item = 18;
            if (!item)
                continue;
            const QString codigo = codigos.value(l.mid(item - 1, 20).trimmed());
            if (segmento == u"A") {
                const bool pago = codigo == u"00" || codigo == u"BD";
                put(l, 155, QStringLiteral("16122026"));
                put(l, 163, pago ? l.mid(119, 15) : QString(15, u'0'));
            }
            put(l, 231, codigo.leftJustified(10));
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
    ASSERT_EQ(remessa.size(), 32);
    const QStringList retorno = Retorno(remessa,
                                        {{"301", "00"},
                                         {"302", "00"},
                                         {"303", "BD"},
                                         {"304", "AGAM"},
                                         {"305", "BD"},
                                         {"306", "00"},
                                         {"307", "00"},
                                         {"308", "AP"},
                                         {"309", "00"}});
    // Only the fields the bank fills differ from the file sent.
    for (int i = 0; i < remessa.size(); ++i)
        EXPECT_EQ(retorno[i].size(), 240) << "line " << i + 1;

    const QStringList rows = Le(retorno);
    EXPECT_EQ(rows,
              (QStringList{
                  "301|5021|6021|OK|0|1475|16/12/2026|1|00",
                  "302|5022|6022|OK|0|6000|16/12/2026|3|00",
                  "303|5023|6023|OK|1|1250|16/12/2026|3|BD",
                  "307|5027|6027|OK|0|312,47|16/12/2026|11|00",
                  "308|5028|6028|REJEITADO|0|1840||11|AP",
                  "309|5029|6029|OK|0|465|16/12/2026|16|00",
                  "304|5024|6024|REJEITADO|0|0||5|AG",
                  "306|5026|6026|OK|0|1005|16/12/2026|30|00",
                  "305|5025|6025|OK|1|890,5|16/12/2026|31|BD",
              }));
}

TEST_F(IdaVolta, ASettledItemAndAFileLeftAsSentAreNotTakenForPayments)
{
    const QStringList remessa = Remessa();
    // The file as sent: its segments A carry no payment date and are left unrated; the
    // others carry the payment date but no occurrence code, so they are not confirmed.
    const QStringList sent = Le(remessa);
    ASSERT_EQ(sent.size(), 9);
    for (const QString &r : sent)
        EXPECT_NE(r.section(u'|', 3, 3), u"OK") << r.toStdString();

    // An item the host has settled already is not matched again.
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 302"));
    QMap<QString, QString> pagos;
    for (int item = 301; item <= 309; ++item)
        pagos.insert(QString::number(item), QStringLiteral("00"));
    QStringList itens;
    for (const QString &r : Le(Retorno(remessa, pagos)))
        itens << r.section(u'|', 0, 0) + u' ' + r.section(u'|', 3, 3);
    EXPECT_EQ(itens, (QStringList{"301 OK", "303 OK", "307 OK", "308 OK", "309 OK", "304 OK", "306 OK", "305 OK"}));
}
