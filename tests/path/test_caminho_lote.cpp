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
