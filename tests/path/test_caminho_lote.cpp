// One bank of each writer family, walked from a new title to the bank's answer: the title
// typed into the title window, its payment method into the payment-method window, the
// batch made and sent in the host's batch window, the file checked at the positions of
// the bank's layout (expectations written by hand from its tables), and the bank's
// return of that file, written here from the return layout with its own trailer, read
// into the return window row by row.
#include "caminho_fixture.h"

namespace {

// Bradesco PAGFOR 500 from account 1 (agency 1234, company code 123456, complementary
// account 1234567): a credit to the supplier's own Bradesco account, modality 01.
// Agency 3381-2 and account 0054127-3 carry Bradesco's modulus-11 digits.
TEST_F(Caminho, BradescoPagfor500CreditToAnAccount)
{
    const qint64 titulo =
        NovoTitulo(QStringLiteral("4471"), 7901, QStringLiteral("1850,00"), QStringLiteral("28/12/2026"));
    ASSERT_GT(titulo, 0);
    DaModalidade(titulo, [&] {
        Banco(237, "01", "PageControl2", "TabSheet_cc");
        DigitaM("DBEdit19", QStringLiteral("237"), "dbAgFornPagFor");
        DigitaM("dbAgFornPagFor", QStringLiteral("3381"), "dbDigAgFornPagFor");
        DigitaM("dbDigAgFornPagFor", QStringLiteral("2"), "dbCcFornPagFor");
        DigitaM("dbCcFornPagFor", QStringLiteral("54127"), "dbDigCcFornPagFor");
        DigitaM("dbDigCcFornPagFor", QStringLiteral("3"), "dbAgFornPagFor");
        dynamic_cast<TDBRadioGroup *>(C("rgTipoContaPagFor"))->SetItemIndex(0);
        dynamic_cast<TDBRadioGroup *>(C("rgTipoDocumentoPagFor"))->SetItemIndex(0);
        EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), 1850);
    });
    const qint64 modalidade = Modalidade(titulo);
    ASSERT_GT(modalidade, 0) << dialogs.Messages().join(u'|').toStdString();

    const qint64 lote = LoteEnviado(1, QStringLiteral("28/12/2026"), {titulo});
    const qint64 item = Item(lote, titulo);
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 3);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 500);
    // Header: company code, CNPJ, name, batch number, today and its record number.
    const QString &h = r[0];
    EXPECT_EQ(h.mid(0, 1), u"0");
    EXPECT_EQ(h.mid(1, 8), u"00123456");
    EXPECT_EQ(h.mid(9, 1), u"2");
    EXPECT_EQ(h.mid(78, 8), u"20261215");
    EXPECT_EQ(h.mid(86, 6), u"174000");
    EXPECT_EQ(h.mid(105, 1), u"0");
    EXPECT_EQ(h.mid(494, 6), u"000001");
    // The credit: the favoured party the window took from the supplier (so no address:
    // the name upper-cased before its accents go, "ç" ends as "c"), Bradesco, the account,
    // the item, the dates and amounts.
    const QString &d = r[1];
    EXPECT_EQ(d.mid(0, 1), u"1");
    EXPECT_EQ(d.mid(1, 1), u"2");
    EXPECT_EQ(d.mid(2, 15), u"047382019000103");
    EXPECT_EQ(d.mid(17, 30), QStringLiteral("TRANSPORTADORA VALE DO IGUAcU "));
    EXPECT_EQ(d.mid(47, 40), QString(40, u' '));
    EXPECT_EQ(d.mid(87, 8), u"00000000");
    EXPECT_EQ(d.mid(95, 3), u"237");
    EXPECT_EQ(d.mid(98, 21), QStringLiteral("0338120000000054127") + QStringLiteral("3 "));
    EXPECT_EQ(d.mid(119, 16), (u'D' + QString::number(item)).leftJustified(16));
    EXPECT_EQ(d.mid(165, 8), u"20261228");
    EXPECT_EQ(d.mid(173, 8), Emissao(titulo));
    EXPECT_EQ(d.mid(194, 10), u"0000185000");
    EXPECT_EQ(d.mid(204, 15), u"000000000185000");
    EXPECT_EQ(d.mid(219, 30), QString(30, u'0'));
    // The document type the window's PAGFOR page gave the method, and the title's number.
    EXPECT_EQ(d.mid(249, 12), u"010000004471");
    EXPECT_EQ(d.mid(263, 2), u"01");
    EXPECT_EQ(d.mid(265, 8), u"20261228");
    EXPECT_EQ(d.mid(373, 40), QString(40, u' '));
    EXPECT_EQ(d.mid(415, 35), QStringLiteral("4471").leftJustified(35));
    EXPECT_EQ(d.mid(478, 1), u"1");
    EXPECT_EQ(d.mid(479, 7), u"1234567");
    EXPECT_EQ(d.mid(494, 6), u"000002");
    // Trailer: three records, the total paid.
    const QString &t = r[2];
    EXPECT_EQ(t.mid(0, 1), u"9");
    EXPECT_EQ(t.mid(1, 6), u"000003");
    EXPECT_EQ(t.mid(7, 17), u"00000000000185000");
    EXPECT_EQ(t.mid(494, 6), u"000003");

    // The bank's answer: a payment confirmation (68 "0", 106 not "0"), the credit paid on
    // the 28th with its first code "BW", and the bank's own trailer.
    // Sent once: the batch window on the same account offers the title no more.
    {
        TF_Lote_Pagamento janela(nullptr, Db.Host());
        janela.CB_Conta->SetItemIndex(Contas(janela).indexOf(1));
        janela.DE_Pagamento->SetText(QStringLiteral("28/12/2026"));
        janela.B_Pesquisa->Click();
        EXPECT_FALSE(janela.Q_Titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo));
    }

    const QString i = QString::number(item);
    const QStringList resposta{
        Registro_(500).P(1, "0").P(2, "00123456").P(10, "2").P(11, "047382019000103").P(68, "0").P(106, "1")
            .P(495, "000001").l,
        Registro_(500)
            .P(1, "1").P(2, "2").P(3, "047382019000103").P(18, "TRANSPORTADORA VALE DO IGUACU")
            .P(96, "237").P(99, "03381").P(104, "2").P(105, "0000000054127").P(118, "3 ")
            .P(120, u'D' + i).P(166, "20261228").P(195, "0000185000").P(205, "000000000185000")
            .P(250, "01").P(264, "01").P(266, "20261228").P(279, "BW").P(416, "4471").P(495, "000002").l,
        Registro_(500).P(1, "9").P(2, "000003").P(8, "00000000000185000").P(495, "000003").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_bradesco",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO",
                 "CAMPO_TOTAL", "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "IR1"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|OK|%1|4471|%2|D|237/03381-2/54127-3|1850|28/12/2026|BW")
                                       .arg(i)
                                       .arg(modalidade)}));
}

} // namespace

namespace {

// The batch window on its own: the methods offered, a batch made in one transaction from
// what was ticked, and nothing made when another workstation took a ticked method into a
// batch meanwhile.
TEST_F(Caminho, TheBatchWindowMakesABatchOfWhatWasTickedOnlyOnce)
{
    InsereModalidade(7191, kTitulo, 400);
    InsereModalidade(7192, kTitulo, 600);
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    janela.CB_Conta->SetItemIndex(Contas(janela).indexOf(1));
    janela.DE_Pagamento->SetText(QStringLiteral("28/12/2026"));
    janela.B_Pesquisa->Click();
    TQuery *q = janela.Q_Titulos;
    ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 7191));
    ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 7192));
    EXPECT_FALSE(janela.B_GeraLote->Enabled());
    Marca(janela, kTitulo); // the first row of the title: its first method
    EXPECT_EQ(janela.L_Marcados->Caption(), QStringLiteral("Marcados: 1 título(s), total R$ 400,00"));
    EXPECT_TRUE(janela.B_GeraLote->Enabled());

    // Another workstation sends the ticked method in a batch of its own first.
    Fora->Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                 "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                 "ID_TITULO_PAGAR_MODALIDADE) VALUES (99001, 1001, 7101, 400, 7191)"));
    Fora->Commit();
    const qint64 lotes = VistoDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_ELETRONICO")).toLongLong();
    janela.B_GeraLote->Click();
    EXPECT_EQ(dialogs.Messages().value(0),
              QStringLiteral("Nenhum lote foi criado: já estão em lote ou foram baixados os títulos NF 3310/1. A lista "
                             "foi atualizada."));
    EXPECT_EQ(janela.Lote(), 0);
    EXPECT_FALSE(janela.B_Envia->Enabled());
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_ELETRONICO")).toLongLong(), lotes);
    // The list now offers the other method only.
    EXPECT_FALSE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 7191));
    ASSERT_TRUE(q->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 7192));
    Marca(janela, kTitulo);
    janela.B_GeraLote->Click();
    const qint64 lote = janela.Lote();
    ASSERT_GT(lote, 0);
    EXPECT_EQ(dialogs.Messages().value(1),
              QStringLiteral("Lote %1 criado com 1 título(s), total R$ 600,00.").arg(lote));
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE || '/' || TO_CHAR(DATA_PAGAMENTO, "
                                         "'DD/MM/YYYY') || '/' || SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                         "WHERE SEQUENCIAL_PAGAMENTO = %1")
                              .arg(lote))
                  .toString(),
              QStringLiteral("1/28/12/2026/A"));
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT ID_TITULO_PAGAR_MODALIDADE || '/' || VALOR_PAGAMENTO FROM "
                                         "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                              .arg(lote))
                  .toString(),
              QStringLiteral("7192/600"));
    EXPECT_TRUE(janela.B_Envia->Enabled());
    EXPECT_TRUE(q->IsEmpty() || !q->Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 7192));
}

} // namespace

namespace {

// Itaú CNAB 240 from account 11 (agency 1572, account 34819-7): a PIX transfer to the
// supplier's CPF key, modality 45, service type 20 (suppliers).
TEST_F(Caminho, ItauPixTransferByKey)
{
    const qint64 titulo =
        NovoTitulo(QStringLiteral("RPA 118"), 7904, QStringLiteral("2340,75"), QStringLiteral("28/12/2026"));
    ASSERT_GT(titulo, 0);
    DaModalidade(titulo, [&] {
        Banco(341, "45", "pgFormaLancItau", "tbPIX");
        dynamic_cast<TDBRadioGroup *>(C("cxTipoChave"))->SetItemIndex(2);
        EXPECT_EQ(Registro("TIPO_CHAVE")->AsString(), u"03");
        DigitaM("memoChave", QStringLiteral("31847592619"), "memoQRCode");
        dynamic_cast<TDBRadioGroup *>(C("cxDBRG_itau_pix"))->SetItemIndex(2);
        EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"20");
        dynamic_cast<TDBRadioGroup *>(C("rgTipoContaPixItau"))->SetItemIndex(0);
    });
    const qint64 modalidade = Modalidade(titulo);
    ASSERT_GT(modalidade, 0) << dialogs.Messages().join(u'|').toStdString();

    const qint64 lote = LoteEnviado(11, QStringLiteral("28/12/2026"), {titulo});
    const qint64 item = Item(lote, titulo);
    const QString i = QString::number(item);
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 6);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 240);
    EXPECT_EQ(r[0].mid(0, 8), u"34100000");
    EXPECT_EQ(r[0].mid(17, 15), u"211444777000161");
    EXPECT_EQ(r[0].mid(52, 20), QStringLiteral("01572 000000034819 7"));
    EXPECT_EQ(r[0].mid(143, 14), u"15122026174000");
    // The lote: service type 20, form 45.
    EXPECT_EQ(r[1].mid(0, 17), u"34100011C2045040 ");
    // Segment A: the PIX form of the favoured account, the item, the date and amount.
    const QString &a = r[2];
    EXPECT_EQ(a.mid(0, 17), u"3410001300001A000");
    EXPECT_EQ(a.mid(17, 26), QStringLiteral("009") + QString(23, u' '));
    EXPECT_EQ(a.mid(43, 30), QStringLiteral("MARIANA LOPES CARDOSO").leftJustified(30));
    EXPECT_EQ(a.mid(73, 20), i.leftJustified(20));
    EXPECT_EQ(a.mid(93, 8), u"28122026");
    EXPECT_EQ(a.mid(101, 3), u"009");
    EXPECT_EQ(a.mid(104, 15), u"000000000400000");
    EXPECT_EQ(a.mid(119, 15), u"000000000234075");
    EXPECT_EQ(a.mid(203, 14), u"00031847592619");
    // Segment B: the key type, the person, the supplier's address and the key.
    const QString &b = r[3];
    EXPECT_EQ(b.mid(0, 14), u"3410001300002B");
    EXPECT_EQ(b.mid(14, 3), u"03 ");
    EXPECT_EQ(b.mid(17, 15), u"100031847592619");
    EXPECT_EQ(b.mid(32, 30), QStringLiteral("RUA RECIFE, 455").leftJustified(30));
    EXPECT_EQ(b.mid(82, 15), u"PARQUE SAO PAUL");
    EXPECT_EQ(b.mid(97, 20), QStringLiteral("CASCAVEL").leftJustified(20));
    EXPECT_EQ(b.mid(117, 10), u"85803710PR");
    EXPECT_EQ(b.mid(127, 100), QStringLiteral("31847592619").leftJustified(100));
    // Lote trailer: four records and the lote's total; file trailer: one lote, six lines.
    EXPECT_EQ(r[4].mid(0, 8), u"34100015");
    EXPECT_EQ(r[4].mid(17, 42), QStringLiteral("000004000000000000234075") + QString(18, u'0'));
    EXPECT_EQ(r[5].mid(0, 8), u"34199999");
    EXPECT_EQ(r[5].mid(17, 12), u"000001000006");

    // Itaú's answer: the payment carried out on the 28th (code 00), the lote and the file
    // closed by the bank's own trailers.
    const QStringList resposta{
        Registro_(240).P(1, "34100000").P(18, "211444777000161").P(143, "2").P(144, "29122026080000").l,
        Registro_(240).P(1, "34100011C2045040").l,
        Registro_(240)
            .P(1, "3410001300001A000").P(18, "009").P(44, "MARIANA LOPES CARDOSO").P(74, i).P(94, "28122026")
            .P(102, "009").P(120, "000000000234075").P(155, "28122026").P(163, "000000000234075")
            .P(204, "00031847592619").P(231, "00").l,
        Registro_(240).P(1, "3410001300002B").P(15, "03").P(128, "31847592619").l,
        Registro_(240).P(1, "34100015").P(18, "000004000000000000234075").l,
        Registro_(240).P(1, "34199999").P(18, "000001000006").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_itau",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "FORNECEDOR",
                 "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|OK|%1|%2|%3|MARIANA LOPES CARDOSO|2340,75|28/12/2026|"
                                                  "28/12/2026|45|00")
                                       .arg(i)
                                       .arg(titulo)
                                       .arg(modalidade)}));
}

} // namespace
