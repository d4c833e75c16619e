// Round trips: a demo batch's remittance is written through its export on the embedded
// database, turned into the bank's return by setting fields at their positions, and read
// back by that bank's reader export to the batch's items.
#include "fixture/sessao_remessa.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "library_loader.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"
#include "fixture/scripted_dialogs.h"
#include "retornomemoria.h"
#include "u_enviar_pagamento_banco.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {
using ExportRemessa = void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *);

// The text at a record's positions (1-based), the line widened with blanks first.
void Put(QString &l, int pos, const QString &text)
{
    if (l.size() < pos - 1 + text.size())
        l = l.leftJustified(pos - 1 + text.size());
    l.replace(pos - 1, text.size(), text);
}

class IdaVolta : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.Load(); }

    // A demo batch's remittance as its export writes it, line by line.
    QStringList Remessa(int lote, const char *exportacao)
    {
        ScriptedDialogs dialogs;
        EnvioPagamento envio(session.get(), lote);
        biblioteca.Export<ExportRemessa>(exportacao)(&envio.F_Enviar_Pagamento_Banco,
                                                     envio.F_Enviar_Pagamento_Banco_Senha);
        EXPECT_TRUE(dialogs.Messages().join(QString()).endsWith(QLatin1String(" gerado !")));
        return sessao.Linhas(QStringLiteral("PG151200.REM"));
    }

    // The return read through the reader's export; one text per row of Q_Retorno.
    QStringList Le(const QStringList &lines, const char *exportacao = "ex_processar_retorno_brasil")
    {
        const QString caminho = dir + QStringLiteral("retorno.ret");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((ContadoComoOBanco(lines).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        TF_Processar_Retorno janela(nullptr);
        TF_Processar_Retorno *F = &janela;
        F->Edit2->SetText(caminho);
        biblioteca.Export<void (*)(TF_Processar_Retorno **)>(exportacao)(&F);
        legenda = F->Label8->Caption();
        QStringList rows;
        tipos.clear();
        chaves.clear();
        TQuery *q = F->Q_Retorno;
        for (q->First(); !q->Eof(); q->Next()) {
            tipos << q->FieldByName(QStringLiteral("TIPO"))->AsString();
            chaves << q->FieldByName(QStringLiteral("CAMPO_TOTAL"))->AsString();
            QStringList c;
            for (const char *n : {"NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "SITUACAO",
                                  "AGENDAMENTO", "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1"})
                c << q->FieldByName(QString::fromLatin1(n))->AsString();
            rows << c.join(u'|');
        }
        return rows;
    }

    // An open title item of another batch numbered as a transfer of the batch: the
    // return of the transfer must never come back to it.
    void TituloComONumeroDe(int item)
    {
        session->Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                        "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                        "ID_TITULO_PAGAR_MODALIDADE) VALUES (:i, 1003, 5021, 1475, 6021)"),
                         {{QStringLiteral("i"), ftInteger, item}});
    }

    SessaoRemessa sessao{QDateTime(QDate(2026, 12, 15), QTime(17, 40, 0))};
    const std::shared_ptr<OracleSqliteConnection> &session = sessao.Session;
    const QString &dir = sessao.Dir;
    KorvaFinLibrary biblioteca;
    QString legenda;
    QStringList tipos;  // TIPO of each row of the last Le
    QStringList chaves; // and its CAMPO_TOTAL
};

// Banco do Brasil's answer: the header marked as a return, the occurrence codes of each
// payment record (found by the item number it carries) and, in a segment A, the date
// and amount paid, which the other segments already hold as sent.
QStringList RetornoBrasil(QStringList lines, const QMap<QString, QString> &codigos)
{
    for (QString &l : lines) {
        const QString tipo = l.mid(7, 1), segmento = l.mid(13, 1);
        if (tipo == u"0") {
            Put(l, 143, QStringLiteral("2"));
            Put(l, 144, QStringLiteral("16122026070000"));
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
            Put(l, 155, QStringLiteral("16122026"));
            Put(l, 163, pago ? l.mid(119, 15) : QString(15, u'0'));
        }
        Put(l, 231, codigo.leftJustified(10));
    }
    return lines;
}
} // namespace

TEST_F(IdaVolta, TheBanksReturnOfAGeneratedFileComesBackToItsItems)
{
    const QStringList remessa = Remessa(1003, "ex_gera_pagamento_eletronico_brasil");
    ASSERT_EQ(remessa.size(), 32);
    const QStringList retorno = RetornoBrasil(remessa,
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
    EXPECT_EQ(legenda, QStringLiteral("Confirmação de Pagamentos"));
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
    const QStringList remessa = Remessa(1003, "ex_gera_pagamento_eletronico_brasil");
    // The file as sent is a remittance: refused before any row, none of its payments
    // taken for rejected or confirmed.
    {
        ScriptedDialogs dialogos;
        EXPECT_THROW(Le(remessa), EAbort);
        EXPECT_EQ(dialogos.Messages(),
                  QStringList{QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")});
    }

    // An item the host has settled already is not matched again.
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 302"));
    QMap<QString, QString> pagos;
    for (int item = 301; item <= 309; ++item)
        pagos.insert(QString::number(item), QStringLiteral("00"));
    QStringList itens;
    for (const QString &r : Le(RetornoBrasil(remessa, pagos)))
        itens << r.section(u'|', 0, 0) + u' ' + r.section(u'|', 3, 3);
    EXPECT_EQ(itens, (QStringList{"301 OK", "303 OK", "307 OK", "308 OK", "309 OK", "304 OK", "306 OK", "305 OK"}));
}

// Bradesco PAGFOR 500, batch 1001: the header marked as a return (106) of payments (68),
// each detail's first occurrence code (279-280) by its kind and item number (120-135, the
// kind letter followed by the number).
TEST_F(IdaVolta, BradescoPagfor500ComesBackToItsItemsAndTheTransferToItsTransfer)
{
    QStringList retorno = Remessa(1001, "ex_gera_pagamento_eletronico_bradesco");
    ASSERT_EQ(retorno.size(), 6);
    const QMap<QString, QString> codigos{{"D101", "BW"}, {"D102", "BW"}, {"T103", "BW"}, {"D104", "AJ"}};
    for (QString &l : retorno) {
        if (l.startsWith(u'0')) {
            Put(l, 68, QStringLiteral("0"));
            Put(l, 106, QStringLiteral("1"));
        } else if (l.startsWith(u'1')) {
            const QString item = l.mid(119, 16).trimmed();
            ASSERT_TRUE(codigos.contains(item)) << item.toStdString();
            Put(l, 279, codigos.value(item));
        }
        EXPECT_EQ(l.size(), 500);
    }
    TituloComONumeroDe(103);
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_bradesco"),
              (QStringList{
                  "101|12-34/5|6001|OK||1500|16/12/2026|1|BW",
                  "102|NF 778|6002|OK||267|16/12/2026|31|BW",
                  "103||0|OK||233|16/12/2026|3|BW",
                  "104|Duplicata no 9|6004|REJEITADO||100||5|AJ",
              }));
    EXPECT_EQ(legenda, QStringLiteral("Confirmação de Pagamentos"));
}

// Safra 400, batch 1002: the header marked as a return (2, "RETORNO"); each detail
// becomes the bank's record of its operation: a credit or transfer liquidated (L, code
// 30: paid amount at 218, the favoured account at 247-269, payment date at 385), the
// boleto paid (K: amount at 358, date at 371). The remittance holds the amount to pay at
// 367-379 and the favoured bank, agency and account at 143-165.
TEST_F(IdaVolta, Safra400ComesBackToItsItemsAndTheTransferToItsTransfer)
{
    QStringList retorno = Remessa(1002, "ex_gera_pagamento_eletronico_safra");
    ASSERT_EQ(retorno.size(), 5);
    for (qsizetype i = 0; i < retorno.size(); ++i) {
        QString &l = retorno[i];
        if (i == 0) {
            Put(l, 2, QStringLiteral("2"));
            Put(l, 3, QStringLiteral("RETORNO"));
            continue;
        }
        if (i == retorno.size() - 1)
            continue;
        const QString valor = l.mid(366, 13);
        if (l.mid(38, 24).toLongLong() == 202) {
            Put(l, 108, QStringLiteral("K30"));
            Put(l, 358, valor);
            Put(l, 371, QStringLiteral("161226"));
        } else {
            // The favoured party's bank, agency and account as the bank credited them.
            Put(l, 108, QStringLiteral("L30"));
            Put(l, 218, valor);
            Put(l, 247, l.mid(142, 3));
            Put(l, 250, l.mid(145, 7));
            Put(l, 260, l.mid(155, 10));
            Put(l, 385, QStringLiteral("161226"));
        }
        if (l.mid(37, 1) == u"T")
            Put(l, 121, l.mid(47, 15));
        EXPECT_EQ(l.size(), 400);
    }
    TituloComONumeroDe(203);
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_safra"),
              (QStringList{
                  "201|NF202600|6011|OK||1500|16/12/2026|0|00",
                  "202|BOL77|6012|OK||402,9|16/12/2026|0|00",
                  "203||0|OK||97,1|16/12/2026|0|00",
              }));
}

// HSBC CNAB 240, batch 1004: the header of a return (143: 2) of payments (181: 0), the first
// occurrence code of each segment A and J (231); the other segments come back as sent.
TEST_F(IdaVolta, HsbcComesBackToItsItems)
{
    QStringList retorno = Remessa(1004, "ex_gera_pagamento_eletronico_hsbc");
    ASSERT_EQ(retorno.size(), 14);
    const QMap<QString, QString> codigos{{"401", "00"}, {"402", "BE"}, {"403", "00"}};
    for (QString &l : retorno) {
        if (l.mid(7, 1) == u"0") {
            Put(l, 143, QStringLiteral("2"));
            Put(l, 181, QStringLiteral("0"));
        } else if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"A")
            Put(l, 231, codigos.value(l.mid(73, 16).trimmed()));
        else if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"J")
            Put(l, 231, codigos.value(l.mid(182, 20).trimmed()));
        EXPECT_EQ(l.size(), 240);
    }
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_hsbc"),
              (QStringList{
                  "401|5041|6041|OK||2500|16/12/2026|1|00",
                  "402|5042|6042|REJEITADO||465||34|BE",
                  "403|5043|6043|OK||890,5|16/12/2026|31|00",
              }));
    EXPECT_EQ(legenda, QStringLiteral("Confirmação de Pagamentos"));
}

// Unibanco 320, batch 1008: the bank answers each detail with a record of up to 500
// positions of the detail's family, its status (376) and any occurrence code:
// - a credit (modalities 01 to 04, and the transfer): kind 2 holding the remittance's
//   positions 033-124 (bank, agency, account, payment kind, amount, item number, dates,
//   name) eleven positions further on and the agency's and account's digits (313-314) at
//   324-325; processed "52", payment date 351, code 384;
// - a boleto of another bank (31): kind 2 of payment kind 9, bank 44 and amount 66 as sent
//   at 033 and 055, payment date 100, name 106 (from 095), item number 231 (from 068),
//   codes from 378 on;
// - a tax (05, 06, 07): kind 2 of payment kind 6, the paying account 002-012, the
//   taxpayer 013 (from 095), amount 066 (from 055), DARF 1 or GPS 2 at 334 (from 237),
//   one date year first at 351, item number 357 (from 248), code 384;
// - a boleto of Unibanco (30, kind 1 in the remittance): kind 1, the amount paid at 405 and
//   488 (from 142), status "17" (processed) at 376, payment date 378, due date 399, the
//   item number's last ten digits at 273 (from 044-068).
QStringList RetornoUnibanco(const QStringList &remessa, const QMap<qint64, QString> &codigos)
{
    // The header as the bank's return has it: "2RETORNO" and 500 positions.
    QString header = remessa.first();
    Put(header, 2, QStringLiteral("2RETORNO"));
    QStringList retorno{header.leftJustified(500)};
    for (const QString &l : remessa) {
        QString r;
        qint64 item = 0;
        if (l.startsWith(u'1')) {
            item = l.mid(43, 25).toLongLong();
            r = QStringLiteral("1");
            Put(r, 215, QStringLiteral("409"));
            Put(r, 273, l.mid(58, 10));
            Put(r, 376, QStringLiteral("17"));
            Put(r, 378, QStringLiteral("161226"));
            Put(r, 399, QStringLiteral("161226"));
            Put(r, 405, l.mid(141, 13));
            Put(r, 488, l.mid(141, 13));
        } else if (l.startsWith(u'2') && (l.mid(234, 3) == u"141" || l.mid(234, 3) == u"142")) {
            item = l.mid(247, 11).toLongLong();
            r = QStringLiteral("2");
            Put(r, 2, l.mid(1, 11));
            Put(r, 13, l.mid(94, 30));
            Put(r, 65, QStringLiteral("6"));
            Put(r, 66, l.mid(54, 13));
            Put(r, 334, l.mid(236, 1));
            Put(r, 351, QStringLiteral("261216"));
            Put(r, 357, l.mid(247, 11));
            Put(r, 376, QStringLiteral("52"));
            Put(r, 384, codigos.value(item).leftJustified(2));
        } else if (l.startsWith(u'2') && l.mid(36, 14).trimmed().isEmpty() && l.mid(127, 1) == u"9") {
            item = l.mid(67, 15).toLongLong();
            r = QStringLiteral("2");
            Put(r, 44, l.mid(32, 4));
            Put(r, 65, QStringLiteral("9"));
            Put(r, 66, l.mid(54, 13));
            Put(r, 100, QStringLiteral("161226"));
            Put(r, 106, l.mid(94, 30));
            Put(r, 231, l.mid(67, 15));
            Put(r, 253, QStringLiteral("000000"));
            Put(r, 376, QStringLiteral("52"));
            Put(r, 378, codigos.value(item).leftJustified(2));
        } else if (l.startsWith(u'2')) {
            item = l.mid(67, 15).toLongLong();
            r = QStringLiteral("2");
            Put(r, 44, l.mid(32, 92));
            Put(r, 253, QStringLiteral("000000"));
            Put(r, 324, l.mid(312, 2));
            Put(r, 351, l.mid(88, 6));
            Put(r, 376, QStringLiteral("52"));
            Put(r, 384, codigos.value(item).leftJustified(2));
        }
        if (r.isEmpty() || !codigos.contains(item))
            continue;
        retorno << r.leftJustified(500);
    }
    // The trailer counts the details.
    retorno << (QStringLiteral("9") + QString::number(retorno.size() - 1).rightJustified(6, u'0')).leftJustified(500);
    return retorno;
}

TEST_F(IdaVolta, UnibancoComesBackToItsItems)
{
    const QStringList remessa = Remessa(1008, "ex_gera_pagamento_eletronico_unibanco");
    ASSERT_EQ(remessa.size(), 12);
    const QStringList retorno = RetornoUnibanco(remessa,
                                                {{1501, ""},
                                                 {1502, "AG"},
                                                 {1503, ""},
                                                 {1504, ""},
                                                 {1505, ""},
                                                 {1506, "BD"},
                                                 {1507, ""},
                                                 {1508, ""},
                                                 {1509, ""}});
    ASSERT_EQ(retorno.size(), 11);
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_unibanco"),
              (QStringList{
                  "000000000001501|5081|6081|OK||1500|16/12/2026||",
                  "000000000001502|5082|6082|REJEITADO||6000|||AG",
                  "000000000001503|5083|6083|OK||1250|16/12/2026||",
                  "000000000001504|5084|6084|OK||780,4|16/12/2026||",
                  "00000001505|5085|6085|OK||150|16/12/2026||",
                  "00000001506|5086|6086|REJEITADO||465|||BD",
                  "00000001507|5087|6087|OK||285|16/12/2026||",
                  "0000001508|5088|6088|OK||1005|16/12/2026||",
                  "000000000001509|5089|6089|OK||432,1|16/12/2026||",
              }));
    EXPECT_EQ(tipos, QStringList(9, QStringLiteral("D")));
    EXPECT_EQ(chaves,
              (QStringList{
                  // the account's first digit ends its number when the digit has two
                  "341/0912-3/456781-X",
                  "409/0456-/98765-3",
                  "409/0456-/11223-4",
                  "409/0456-/0-",
                  "409/DARF/COOPERATIVA AGROINDUSTRIAL",
                  "409/DARF/COOPERATIVA AGROINDUSTRIAL",
                  "409/GPS/COOPERATIVA AGROINDUSTRIAL",
                  "409//-/",
                  "237/DISTRIBUIDORA PARANa DE PA",
              }));
}

// The transfer 1510 goes out as a credit whose number is bare, like a title item's; an
// open title item numbered 1510 in another batch must not take its return.
TEST_F(IdaVolta, UnibancoTransferComesBackToItsTransferNotToATitleItemOfItsNumber)
{
    const QStringList remessa = Remessa(1008, "ex_gera_pagamento_eletronico_unibanco");
    ASSERT_EQ(remessa.size(), 12);
    // As sent: a credit record of the destination bank 0001, agency 4321, 300.00, item 1510.
    ASSERT_EQ(remessa[10].mid(32, 8), QStringLiteral("00014321"));
    ASSERT_EQ(remessa[10].mid(54, 28), QStringLiteral("0000000030000000000000001510"));
    TituloComONumeroDe(1510);
    const QStringList retorno = RetornoUnibanco(remessa, {{1501, ""}, {1510, ""}});
    ASSERT_EQ(retorno.size(), 4);
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_unibanco"),
              (QStringList{
                  "000000000001501|5081|6081|OK||1500|16/12/2026||",
                  "000000000001510|1510|0|OK||300|16/12/2026||",
              }));
    EXPECT_EQ(tipos, (QStringList{"D", "T"}));

    // Once the transfer is settled its record gives no row, and still not the title item's.
    session->Execute(QStringLiteral(
        "UPDATE KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 1510"));
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_unibanco"),
              (QStringList{"000000000001501|5081|6081|OK||1500|16/12/2026||"}));

    // A record of that number that carries another amount is not the transfer's: it is
    // looked up as a title item, as every credit record is.
    QStringList outro = retorno;
    Put(outro[2], 66, QStringLiteral("0000000014750"));
    const QStringList titulo = Le(outro, "ex_processar_retorno_unibanco");
    ASSERT_EQ(titulo.size(), 2);
    EXPECT_EQ(titulo[1], QStringLiteral("000000000001510|5021|6021|OK||147,5|16/12/2026||"));
}

// A title item 1510 of another batch, sent to the company's own Banco do Brasil account
// (3) for exactly the transfer's 300.00, writes the transfer's very record: which of the two
// the bank answers cannot be told, so it settles neither. A record of that number with the
// transfer's bank, agency and amount but another account is no longer the transfer's.
TEST_F(IdaVolta, UnibancoRecordThatEitherTheTransferOrATitleItemCouldHaveSentSettlesNeither)
{
    const QStringList remessa = Remessa(1008, "ex_gera_pagamento_eletronico_unibanco");
    ASSERT_EQ(remessa.size(), 12);
    const QStringList retorno = RetornoUnibanco(remessa, {{1501, ""}, {1510, ""}});
    ASSERT_EQ(retorno.size(), 4);
    // As returned: bank 0001, agency 4321, account 98765 with its digit X, 300.00, item 1510.
    ASSERT_EQ(retorno[2].mid(43, 18), QStringLiteral("000143210000098765"));
    ASSERT_EQ(retorno[2].mid(65, 28), QStringLiteral("0000000030000000000000001510"));
    session->Execute(QStringLiteral(
        "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
        "FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, "
        "RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, ID_TITULO_PAGAR_MODALIDADE) "
        "VALUES (5462, '01', '0', '001', '4321', '98765', 'X', 'Cooperativa Agroindustrial', 'J', "
        "'11444777000161', 5462)"));
    session->Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                    "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                    "ID_TITULO_PAGAR_MODALIDADE) VALUES (1510, 1039, 5462, 300, 5462)"));
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_unibanco"),
              (QStringList{"000000000001501|5081|6081|OK||1500|16/12/2026||"}));

    QStringList outraConta = retorno;
    Put(outraConta[2], 52, QStringLiteral("0000011111"));
    EXPECT_EQ(Le(outraConta, "ex_processar_retorno_unibanco"),
              (QStringList{"000000000001501|5081|6081|OK||1500|16/12/2026||",
                           "000000000001510|5462|5462|OK||300|16/12/2026||"}));
    EXPECT_EQ(tipos, (QStringList{"D", "D"}));
}

// HSBC, batch 1037 of the HSBC account: the remittance puts every item, title or transfer,
// in the lote of its own service type and form of payment. A DOC lote of service 20 holds
// the title item 3260 and the transfer 3261 to the company's Itau account (30); one of
// service 50 holds the title item 3262 and the transfer 3263 to its Banco do Brasil
// account (3). An open title item 3261 and an open transfer 3262 of another batch share
// those numbers.
class IdaVoltaHsbc : public IdaVolta {
protected:
    void SetUp() override
    {
        IdaVolta::SetUp();
        for (const char *sql : {
                 "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO) "
                 "VALUES (5460, 1, 1, 'NF 6001', '01', TO_DATE('2026-12-01','YYYY-MM-DD'), "
                 "TO_DATE('2026-12-16','YYYY-MM-DD'), 1200)",
                 "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
                 "FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                 "DIGITO_CONTA_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, "
                 "ID_TITULO_PAGAR_MODALIDADE) VALUES (5460, '03', '20', '341', '0912', '45678', '1', "
                 "'Papelaria São João Ltda', 'J', '11222333000181', 5460)",
                 "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO) "
                 "VALUES (5461, 1, 3, 'Dup 96/1', '03', TO_DATE('2026-12-02','YYYY-MM-DD'), "
                 "TO_DATE('2026-12-16','YYYY-MM-DD'), 800)",
                 "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
                 "FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                 "DIGITO_CONTA_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, "
                 "ID_TITULO_PAGAR_MODALIDADE) VALUES (5461, '03', '50', '237', '1234', '7788', '5', "
                 "'Gráfica Ômega S/A', 'J', '33456789000149', 5461)",
                 "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
                 "VALUES (1037, 1, 4, 47, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')",
                 "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                 "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) "
                 "VALUES (3260, 1037, 5460, 1200, 5460)",
                 "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                 "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) "
                 "VALUES (3262, 1037, 5461, 800, 5461)",
                 "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, "
                 "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR_TRANSFERENCIA, MODALIDADE_PAGAMENTO, "
                 "FINALIDADE_DOC) VALUES (3261, 1037, 30, 350, '03', '20')",
                 "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, "
                 "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR_TRANSFERENCIA, MODALIDADE_PAGAMENTO, "
                 "FINALIDADE_DOC) VALUES (3263, 1037, 3, 275.5, '03', '50')",
                 // Of another batch, numbered as the batch's transfer 3261 and title item 3262.
                 "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
                 "VALUES (1038, 1, 3, 48, TO_DATE('2026-12-16','YYYY-MM-DD'), 'E')",
                 "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                 "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) "
                 "VALUES (3261, 1038, 5021, 1475, 6021)",
                 "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_ITEM_PAGAMENTO, "
                 "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR_TRANSFERENCIA, MODALIDADE_PAGAMENTO, "
                 "FINALIDADE_DOC) VALUES (3262, 1038, 3, 99, '03', '50')",
             })
            session->Execute(QString::fromUtf8(sql));
    }

    // The file of batch 1037 as HSBC returns it: a return (143: 2) of payments (181: 0) whose
    // segments A all carry "00" at 231.
    QStringList Retorno()
    {
        QStringList retorno = Remessa(1037, "ex_gera_pagamento_eletronico_hsbc");
        for (QString &l : retorno) {
            if (l.mid(7, 1) == u"0") {
                Put(l, 143, QStringLiteral("2"));
                Put(l, 181, QStringLiteral("0"));
            } else if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"A")
                Put(l, 231, QStringLiteral("00"));
        }
        return retorno;
    }
};

TEST_F(IdaVoltaHsbc, EveryItemComesBackToItsOwnKindWhicheverLoteItWasSentIn)
{
    const QStringList retorno = Retorno();
    // As written: two lotes, each a header, the A and B of two items and a trailer.
    ASSERT_EQ(retorno.size(), 14);
    EXPECT_EQ(retorno[1].mid(9, 4), QStringLiteral("2003"));
    EXPECT_EQ(retorno[7].mid(9, 4), QStringLiteral("5003"));
    QStringList numeros;
    for (const QString &l : retorno)
        if (l.mid(7, 1) == u"3" && l.mid(13, 1) == u"A")
            numeros << l.mid(73, 16).trimmed() + u'@' + l.mid(20, 3) + u'/' + l.mid(121, 13);
    EXPECT_EQ(numeros,
              (QStringList{"3260@341/0000000120000", "3261@341/0000000035000", "3262@237/0000000080000",
                           "3263@001/0000000027550"}));

    EXPECT_EQ(Le(retorno, "ex_processar_retorno_hsbc"),
              (QStringList{
                  "3260|5460|5460|OK||1200|16/12/2026|3|00",
                  "3261|3261|0|OK||350|16/12/2026|3|00",
                  "3262|5461|5461|OK||800|16/12/2026|3|00",
                  "3263|3263|0|OK||275,5|16/12/2026|3|00",
              }));
    EXPECT_EQ(tipos, (QStringList{"D", "T", "D", "T"}));
}

// The title item 3261 of the other batch paid as the transfer 3261 was sent (the same bank,
// service type and form): the record could be either's and settles neither. Once settled,
// the transfer's record gives no row, and never the title item's of its number.
TEST_F(IdaVoltaHsbc, ARecordThatCouldBeEitherItemsOrASettledTransfersGivesNoRow)
{
    const QStringList retorno = Retorno();
    session->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET ID_TITULO_PAGAR_MODALIDADE = 5460 "
                                    "WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3261"));
    const QStringList ambos = Le(retorno, "ex_processar_retorno_hsbc");
    ASSERT_EQ(ambos.size(), 3);
    EXPECT_EQ(ambos[0].section(u'|', 0, 0), QStringLiteral("3260"));
    EXPECT_EQ(ambos[1].section(u'|', 0, 0), QStringLiteral("3262"));

    session->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO SET ID_TITULO_PAGAR_MODALIDADE = 6021 "
                                    "WHERE SEQUENCIAL_ITEM_PAGAMENTO = 3261"));
    session->Execute(QStringLiteral("UPDATE KORVA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET RETORNO = 'O' "
                                    "WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (3261, 3263)"));
    EXPECT_EQ(Le(retorno, "ex_processar_retorno_hsbc"),
              (QStringList{
                  "3260|5460|5460|OK||1200|16/12/2026|3|00",
                  "3262|5461|5461|OK||800|16/12/2026|3|00",
              }));
}
