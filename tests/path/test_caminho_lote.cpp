// One bank of each writer family, walked from a new title to the bank's answer: the title
// typed into the title window, its payment method into the payment-method window, the
// batch made and sent in the host's batch window, the file checked at the positions of
// the bank's layout (expectations written by hand from its tables), and the bank's
// return of that file, written here from the return layout with its own trailer, read
// into the return window row by row.
#include "caminho_fixture.h"

namespace {

// Bradesco PAGFOR 500 from account 1 (agency 1234, company code 123456, complementary
// account 1234567): credits to the supplier's own Bradesco accounts, modality 01, two
// titles in one batch, the bank paying one and refusing the other. Agency 3381-2 and
// accounts 0054127-3 and 0073912-P carry Bradesco's modulus-11 digits (P: remainder 1).
TEST_F(Caminho, BradescoPagfor500CreditToAnAccount)
{
    const qint64 titulo = CreditoBradesco(QStringLiteral("4471"), QStringLiteral("1850,00"));
    const qint64 outro =
        CreditoBradesco(QStringLiteral("4472"), QStringLiteral("310,00"), QStringLiteral("73912"), QStringLiteral("P"));
    for (const auto &[t, valor] : {std::pair{titulo, 1850.0}, std::pair{outro, 310.0}}) {
        EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT MODALIDADE_PAGAMENTO || '/' || VALOR FROM "
                                             "KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                                  .arg(t))
                      .toString(),
                  QStringLiteral("01/%1").arg(valor));
    }
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(titulo), modalidadeOutro = Modalidade(outro);

    const qint64 lote = LoteEnviado(1, QStringLiteral("28/12/2026"), {titulo, outro});
    const qint64 item = Item(lote, titulo), itemOutro = Item(lote, outro);
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 4);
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
    // The first credit: the favoured party the window took from the supplier (so no
    // address: the name upper-cased before its accents go, "ç" ends as "c"), Bradesco, the
    // account, the item, the dates and amounts.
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
    // The second: its account with the letter digit, its item, amount and record number.
    const QString &d2 = r[2];
    EXPECT_EQ(d2.mid(98, 21), QStringLiteral("0338120000000073912") + QStringLiteral("P "));
    EXPECT_EQ(d2.mid(119, 16), (u'D' + QString::number(itemOutro)).leftJustified(16));
    EXPECT_EQ(d2.mid(194, 25), QStringLiteral("0000031000") + QStringLiteral("000000000031000"));
    EXPECT_EQ(d2.mid(249, 12), u"010000004472");
    EXPECT_EQ(d2.mid(494, 6), u"000003");
    // Trailer: four records, the total paid.
    const QString &t = r[3];
    EXPECT_EQ(t.mid(0, 1), u"9");
    EXPECT_EQ(t.mid(1, 6), u"000004");
    EXPECT_EQ(t.mid(7, 17), u"00000000000216000");
    EXPECT_EQ(t.mid(494, 6), u"000004");

    // Sent once: the batch window on the same account offers the titles no more.
    {
        TF_Lote_Pagamento janela(nullptr, Db.Host());
        Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
        EXPECT_FALSE(janela.Q_Titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo));
        EXPECT_FALSE(janela.Q_Titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), outro));
    }

    // The bank's answer: a payment confirmation (68 "0", 106 not "0"), the first credit
    // paid on the 28th with its first code "BW", the second refused ("AP", not "BW" or
    // "HF"), and the bank's own trailer.
    const QString i = QString::number(item), i2 = QString::number(itemOutro);
    const auto detalhe = [](const QString &Item, const char *Conta, const char *Digito, const char *Valor,
                            const char *Numero, const char *Codigo, const char *Ordem) {
        return Registro_(500)
            .P(1, "1")
            .P(2, "2")
            .P(3, "047382019000103")
            .P(18, "TRANSPORTADORA VALE DO IGUACU")
            .P(96, "237")
            .P(99, "03381")
            .P(104, "2")
            .P(105, QLatin1String(Conta))
            .P(118, QLatin1String(Digito))
            .P(120, u'D' + Item)
            .P(166, "20261228")
            .P(195, QLatin1String(Valor))
            .P(205, QLatin1String("00000") + QLatin1String(Valor))
            .P(250, "01")
            .P(264, "01")
            .P(266, "20261228")
            .P(279, QLatin1String(Codigo))
            .P(416, QLatin1String(Numero))
            .P(495, QLatin1String(Ordem))
            .l;
    };
    const QStringList resposta{
        Registro_(500)
            .P(1, "0")
            .P(2, "00123456")
            .P(10, "2")
            .P(11, "047382019000103")
            .P(68, "0")
            .P(106, "1")
            .P(495, "000001")
            .l,
        detalhe(i, "0000000054127", "3 ", "0000185000", "4471", "BW", "000002"),
        detalhe(i2, "0000000073912", "P ", "0000031000", "4472", "AP", "000003"),
        Registro_(500).P(1, "9").P(2, "000004").P(8, "00000000000216000").P(495, "000004").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_bradesco",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO",
                 "CAMPO_TOTAL", "VALOR_PAGAMENTO", "DATA_PAGAMENTO", "IR1"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(
        linhas,
        (QStringList{
            QStringLiteral("1|OK|%1|4471|%2|D|237/03381-2/54127-3|1850|28/12/2026|BW").arg(i).arg(modalidade),
            QStringLiteral("2|REJEITADO|%1|4472|%2|D|237/03381-2/73912-P|310||AP").arg(i2).arg(modalidadeOutro)}));
}

} // namespace

namespace {

// The batch window on its own: the methods offered, a batch made in one transaction from
// what was ticked, and nothing made when another workstation took a ticked method into a
// batch meanwhile.
TEST_F(Caminho, TheBatchWindowMakesABatchOfWhatWasTickedOnlyOnce)
{
    const qint64 tomado = CreditoBradesco(QStringLiteral("4481"), QStringLiteral("400,00"));
    const qint64 livre = CreditoBradesco(QStringLiteral("4482"), QStringLiteral("600,00"));
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(livre);
    dialogs.Calls.clear();
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    TQuery *q = janela.Q_Titulos;
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), tomado));
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), livre));
    EXPECT_FALSE(janela.B_GeraLote->Enabled());
    Marca(janela, tomado);
    EXPECT_EQ(janela.L_Marcados->Caption(), QStringLiteral("Marcados: 1 título(s), total R$ 400,00"));
    EXPECT_TRUE(janela.B_GeraLote->Enabled());

    // Another workstation sends the ticked method in a batch of its own first.
    Fora->Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                 "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                 "ID_TITULO_PAGAR_MODALIDADE) VALUES (99001, 1001, %1, 400, %2)")
                      .arg(tomado)
                      .arg(Modalidade(tomado)));
    Fora->Commit();
    const qint64 lotes =
        VistoDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_ELETRONICO")).toLongLong();
    janela.B_GeraLote->Click();
    EXPECT_EQ(dialogs.Messages().value(0),
              QStringLiteral("Nenhum lote foi criado: já estão em lote ou foram baixados os títulos 4481. A lista "
                             "foi atualizada."));
    EXPECT_EQ(janela.Lote(), 0);
    EXPECT_FALSE(janela.B_Envia->Enabled());
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.PAGAMENTO_ELETRONICO")).toLongLong(), lotes);
    // The list now offers the other title only.
    EXPECT_FALSE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), tomado));
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), livre));
    Marca(janela, livre);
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
              QStringLiteral("%1/600").arg(modalidade));
    EXPECT_TRUE(janela.B_Envia->Enabled());
    EXPECT_TRUE(q->IsEmpty() || !q->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), livre));
}

} // namespace

namespace {

// Itaú CNAB 240 from account 11 (agency 1572, account 34819-7): PIX transfers, modality 45,
// service type 20 (suppliers), one lote: to Mariana's CPF key and to the carrier's e-mail
// key, which the file writes in capitals.
TEST_F(Caminho, ItauPixTransfersByKey)
{
    const auto pix = [&](const QString &Numero, int Fornecedor, const QString &Valor, int Tipo, const char *TipoChave,
                         const QString &Chave) {
        const qint64 titulo = NovoTitulo(Numero, Fornecedor, Valor, QStringLiteral("28/12/2026"));
        EXPECT_GT(titulo, 0);
        DaModalidade(titulo, [&] {
            Banco(341, "dbFormaLancamentoItau", QStringLiteral("PIX TRANSFERÊNCIA"), "tbPIX");
            EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), u"45");
            dynamic_cast<TDBRadioGroup *>(C("cxTipoChave"))->SetItemIndex(Tipo);
            EXPECT_EQ(Registro("TIPO_CHAVE")->AsString(), QLatin1String(TipoChave));
            DigitaM("memoChave", Chave, "dbeRazaoFavorecidoItau");
            dynamic_cast<TDBRadioGroup *>(C("cxDBRG_itau_pix"))->SetItemIndex(2);
            EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"20");
            dynamic_cast<TDBRadioGroup *>(C("rgTipoContaPixItau"))->SetItemIndex(0);
        });
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    };
    const qint64 titulo =
        pix(QStringLiteral("RPA 118"), 7904, QStringLiteral("2340,75"), 2, "03", QStringLiteral("31847592619"));
    const qint64 titulo2 = pix(QStringLiteral("SERV 30412"), 7901, QStringLiteral("1186,40"), 1, "02",
                               QStringLiteral("financeiro@valeiguacu.com.br"));
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(titulo), modalidade2 = Modalidade(titulo2);

    const qint64 lote = LoteEnviado(11, QStringLiteral("28/12/2026"), {titulo, titulo2});
    const qint64 item = Item(lote, titulo), item2 = Item(lote, titulo2);
    const QString i = QString::number(item), i2 = QString::number(item2);
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 8);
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
    // The second transfer, numbered 3 and 4: the carrier (its name upper-cased before its
    // accents go), its CNPJ, its address and its e-mail key in capitals.
    const QString &a2 = r[4];
    EXPECT_EQ(a2.mid(0, 17), u"3410001300003A000");
    EXPECT_EQ(a2.mid(17, 26), QStringLiteral("009") + QString(23, u' '));
    EXPECT_EQ(a2.mid(43, 30), QStringLiteral("TRANSPORTADORA VALE DO IGUAcU "));
    EXPECT_EQ(a2.mid(73, 20), i2.leftJustified(20));
    EXPECT_EQ(a2.mid(93, 41), QStringLiteral("28122026009000000000400000000000000118640"));
    EXPECT_EQ(a2.mid(203, 14), u"47382019000103");
    const QString &b2 = r[5];
    EXPECT_EQ(b2.mid(0, 17), u"3410001300004B02 ");
    EXPECT_EQ(b2.mid(17, 15), u"247382019000103");
    EXPECT_EQ(b2.mid(32, 30), QStringLiteral("RUA MARECHAL DEODORO, 1290").leftJustified(30));
    EXPECT_EQ(b2.mid(82, 45),
              QStringLiteral("CENTRO").leftJustified(15) + QStringLiteral("CASCAVEL").leftJustified(20) +
                  QStringLiteral("85801020PR"));
    EXPECT_EQ(b2.mid(127, 100), QStringLiteral("FINANCEIRO@VALEIGUACU.COM.BR").leftJustified(100));
    // Lote trailer: six records and the lote's total; file trailer: one lote, eight lines.
    EXPECT_EQ(r[6].mid(0, 8), u"34100015");
    EXPECT_EQ(r[6].mid(17, 42), QStringLiteral("000006000000000000352715") + QString(18, u'0'));
    EXPECT_EQ(r[7].mid(0, 8), u"34199999");
    EXPECT_EQ(r[7].mid(17, 12), u"000001000008");

    // Itaú's answer: the first transfer refused, its favoured party's number not accepted
    // (AT), the second carried out on the 28th (00); the lote and the file closed by the
    // bank's own trailers. The last record carries "00", so the file is read as a payment
    // confirmation.
    const auto a_ = [](const char *Sequencia, const char *Nome, const QString &Item, const char *Valor,
                       const char *Inscricao, const char *Ocorrencia) {
        return Registro_(240)
            .P(1, QStringLiteral("34100013") + QLatin1String(Sequencia) + QStringLiteral("A000"))
            .P(18, "009")
            .P(44, QLatin1String(Nome))
            .P(74, Item)
            .P(94, "28122026")
            .P(102, "009")
            .P(120, QLatin1String(Valor))
            .P(155, "28122026")
            .P(163, QLatin1String(Valor))
            .P(204, QLatin1String(Inscricao))
            .P(231, QLatin1String(Ocorrencia))
            .l;
    };
    const QStringList resposta{
        Registro_(240).P(1, "34100000").P(18, "211444777000161").P(143, "2").P(144, "29122026080000").l,
        Registro_(240).P(1, "34100011C2045040").l,
        a_("00001", "MARIANA LOPES CARDOSO", i, "000000000234075", "00031847592619", "AT"),
        Registro_(240).P(1, "3410001300002B").P(15, "03").P(128, "31847592619").l,
        a_("00003", "TRANSPORTADORA VALE DO IGUACU", i2, "000000000118640", "47382019000103", "00"),
        Registro_(240).P(1, "3410001300004B").P(15, "02").P(128, "FINANCEIRO@VALEIGUACU.COM.BR").l,
        Registro_(240).P(1, "34100015").P(18, "000006000000000000352715").l,
        Registro_(240).P(1, "34199999").P(18, "000001000008").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_itau",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "FORNECEDOR",
                 "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("1|REJEITADO|%1|%2|%3|MARIANA LOPES CARDOSO|2340,75|28/12/2026|"
                                          "|45|AT")
                               .arg(i)
                               .arg(titulo)
                               .arg(modalidade),
                           QStringLiteral("2|OK|%1|%2|%3|TRANSPORTADORA VALE DO IGU|1186,4|28/12/2026|"
                                          "28/12/2026|45|00")
                               .arg(i2)
                               .arg(titulo2)
                               .arg(modalidade2)}));
    EXPECT_EQ(Guardado(lote, item), QStringLiteral("%1|%2|-|aberto").arg(titulo).arg(modalidade));
    EXPECT_EQ(Guardado(lote, item2), QStringLiteral("%1|%2|-|aberto").arg(titulo2).arg(modalidade2));
}

} // namespace

namespace {

// Santander CNAB 240 from account 13 (agency 4471, account 13004471-6, agreement
// 447100123): two water bills of the utility paid by their collection bar codes, modality
// 11, one lote. Bar code 8 2 6 7 00000015873 0271 20261228 00047391250128374: collection,
// sanitation, a value in reais checked by modulus 10 (general digit 7 over the other 43),
// R$ 158,73, the utility's code and its due date in the free field; typed as its bar code.
// The second consumer unit's bill, 8 2 6 5 00000009412 0271 20261228 00047391250204519
// (R$ 94,12, general digit 5), typed as its line: four blocks of eleven digits, each
// closed by its modulus-10 digit.
TEST_F(Caminho, SantanderWaterBillsByTheirCollectionBarCodes)
{
    const QString codigo = QStringLiteral("82670000001587302712026122800047391250128374");
    const QString codigo2 = QStringLiteral("82650000000941202712026122800047391250204519");
    // Forma 0: the bar code typed whole; 1: the typed line.
    const auto conta = [&](const QString &Numero, const QString &Valor, int Forma, const QString &Digitado,
                           const QString &Codigo, const QString &Linha, double Documento) {
        const qint64 titulo = NovoTitulo(Numero, 7903, Valor, QStringLiteral("28/12/2026"));
        EXPECT_GT(titulo, 0);
        DaModalidade(titulo, [&] {
            Banco(33, "dbFormaLancamentoSantander",
                  QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"),
                  "TabContasTributosComCodigoBarrasSantander");
            EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), u"11");
            EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"98");
            dynamic_cast<TRadioGroup *>(C("rgTipoLayoutSantanderCtaTriComCodigoBarra"))->SetItemIndex(Forma);
            if (Forma == 0) {
                DigitaM("edtCodBarraSantanderCtaTriComCodigoBarra", Digitado, "dbePagamentoCtaTriSantander");
            } else {
                // The line's four blocks, each in its own edit.
                for (int k = 1; k <= 4; ++k) {
                    const QByteArray bloco =
                        QStringLiteral("edtLinDig%1SantanderCtaTriComCodigoBarra").arg(k).toLatin1();
                    const QByteArray depois = k < 4
                        ? QStringLiteral("edtLinDig%1SantanderCtaTriComCodigoBarra").arg(k + 1).toLatin1()
                        : QByteArray("dbePagamentoCtaTriSantander");
                    DigitaM(bloco.constData(), Digitado.mid(qsizetype(k - 1) * 12, 12), depois.constData());
                }
            }
            EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
            DigitaM("dbePagamentoCtaTriSantander", QStringLiteral("28/12/2026"),
                    "edtCodBarraSantanderCtaTriComCodigoBarra");
            EXPECT_EQ(Registro("CODIGO_BARRA_BOLETO")->AsString(), Codigo);
            EXPECT_EQ(Registro("LINHA_DIGITAVEL_BOLETO")->AsString(), Linha);
            EXPECT_DOUBLE_EQ(Registro("VALOR")->AsFloat(), Documento);
            EXPECT_EQ(Registro("DATA_VENCIMENTO_BOLETO")->AsDateTime().date(), QDate(2026, 12, 28));
        });
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    };
    const qint64 titulo = conta(QStringLiteral("AGUA 12/26"), QStringLiteral("158,73"), 0, codigo, codigo,
                                QStringLiteral("826700000019587302712027612280004732912501283747"), 158.73);
    const QString linha2 = QStringLiteral("826500000003941202712027612280004732912502045194");
    const qint64 titulo2 =
        conta(QStringLiteral("AGUA 12/26 B"), QStringLiteral("94,12"), 1, linha2, codigo2, linha2, 94.12);
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(titulo), modalidade2 = Modalidade(titulo2);

    const qint64 lote = LoteEnviado(13, QStringLiteral("28/12/2026"), {titulo, titulo2});
    const qint64 item = Item(lote, titulo), item2 = Item(lote, titulo2);
    const QString i = QString::number(item), i2 = QString::number(item2);
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 6);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 240);
    EXPECT_EQ(r[0].mid(0, 72),
              QStringLiteral("03300000") + QString(9, u' ') + QStringLiteral("211444777000161") +
                  QStringLiteral("00000000000447100123") + QStringLiteral("044710000013004471") + QStringLiteral("6 "));
    EXPECT_EQ(r[0].mid(102, 30), QStringLiteral("Banco Santander").leftJustified(30));
    EXPECT_EQ(r[0].mid(142, 15), u"115122026174000");
    EXPECT_EQ(r[1].mid(0, 17), u"03300011C9811010 ");
    EXPECT_EQ(r[1].mid(17, 55), r[0].mid(17, 55));
    // Segment O of each, numbered 1 and 2: the bar code, the due and payment dates, the
    // amount, the item and the company's identification.
    const struct {
        const QString &O, &Codigo, &Item;
        const char *Sequencia, *Valor;
    } os[] = {{r[2], codigo, i, "00001", "000000000015873"}, {r[3], codigo2, i2, "00002", "000000000009412"}};
    for (const auto &o : os) {
        SCOPED_TRACE(o.Codigo.toStdString());
        EXPECT_EQ(o.O.mid(0, 17), QStringLiteral("03300013") + QLatin1String(o.Sequencia) + QStringLiteral("O000"));
        EXPECT_EQ(o.O.mid(17, 44), o.Codigo);
        EXPECT_EQ(o.O.mid(91, 16), u"2812202628122026");
        EXPECT_EQ(o.O.mid(107, 15), QLatin1String(o.Valor));
        EXPECT_EQ(o.O.mid(122, 20), o.Item.leftJustified(20));
        EXPECT_EQ(o.O.mid(142, 20), u"00000000007990447100");
        EXPECT_EQ(o.O.mid(162, 78), QString(78, u' '));
    }
    // The lote's four records and total; one lote and six lines in the file.
    EXPECT_EQ(r[4].mid(0, 65),
              QStringLiteral("03300015") + QString(9, u' ') + QStringLiteral("000004") +
                  QStringLiteral("000000000000025285") + QString(24, u'0'));
    EXPECT_EQ(r[5].mid(0, 29), QStringLiteral("03399999") + QString(9, u' ') + QStringLiteral("000001000006"));

    // Santander's answer: a return (143 "2"), the first bill paid on the 28th (code 00), the
    // second refused for want of funds in the company's account (HF), the bank's own lote
    // and file trailers.
    const auto o = [](const char *Sequencia, const QString &Codigo, const char *Valor, const QString &Item,
                      const char *Ocorrencia) {
        return Registro_(240)
            .P(1, QStringLiteral("03300013") + QLatin1String(Sequencia) + QStringLiteral("O000"))
            .P(18, Codigo)
            .P(62, "CIA SANEAMENTO OESTE")
            .P(92, "28122026")
            .P(100, "28122026")
            .P(108, QLatin1String(Valor))
            .P(123, Item)
            .P(231, QLatin1String(Ocorrencia))
            .l;
    };
    const QStringList resposta{
        Registro_(240).P(1, "03300000").P(19, "11444777000161").P(143, "2").P(144, "29122026").l,
        Registro_(240).P(1, "0330001").P(8, "1").P(9, "C").P(12, "11010").l,
        o("00001", codigo, "000000000015873", i, "00"),
        o("00002", codigo2, "000000000009412", i2, "HF"),
        Registro_(240).P(1, "03300015").P(18, "000004000000000000025285").l,
        Registro_(240).P(1, "03399999").P(18, "000001000006").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_santander",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "CAMPO_TOTAL",
                 "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("1|OK|%1|%2|%3|33/CIA SANEAMENTO OESTE|158,73|28/12/2026|"
                                          "28/12/2026|11|00")
                               .arg(i)
                               .arg(titulo)
                               .arg(modalidade),
                           QStringLiteral("2|REJEITADO|%1|%2|%3|33/CIA SANEAMENTO OESTE|94,12|28/12/2026|"
                                          "|11|HF")
                               .arg(i2)
                               .arg(titulo2)
                               .arg(modalidade2)}));
    EXPECT_EQ(Guardado(lote, item), QStringLiteral("%1|%2|-|aberto").arg(titulo).arg(modalidade));
    EXPECT_EQ(Guardado(lote, item2), QStringLiteral("%1|%2|-|aberto").arg(titulo2).arg(modalidade2));
}

} // namespace

namespace {

// Banco do Brasil CNAB 240 from account 3 (agency 4321-0, account 98765-X, agreement
// 000123456): two Itaú boletos typed as their typed lines, modality 31, one lote. The
// first, R$ 2.718,40 due 28/12/2026: bar code 341 9 1 1674 0000271840 and Itaú's free field
// 109 52874013 8 0912 45678 7 000 (carteira, nosso número and its modulus-10 digit over
// agency, account, carteira and number, agency, account and their digit). The second,
// R$ 482,15 due 03/01/2027: 341 9 1 1680 0000048215, carteira 157, nosso número 30084719 6
// at agency 1572, account 34819 9. General digits by modulus 11.
TEST_F(Caminho, BancoDoBrasilBoletosTypedAsTheirLines)
{
    const QString codigo = QStringLiteral("34191167400002718401095287401380912456787000");
    const QString codigo2 = QStringLiteral("34191168000000482151573008471961572348199000");
    const auto boleto = [&](const QString &Numero, const QString &Valor, const QString &Vencimento,
                            const QString &Linha, const QString &Codigo, const char *Fator, double Documento) {
        const qint64 titulo = NovoTitulo(Numero, 7902, Valor, Vencimento);
        EXPECT_GT(titulo, 0);
        DaModalidade(titulo, [&] {
            Banco(1, "dbFormaLancamento", QStringLiteral("Pagamento de Títulos de outros Bancos"), "TabDupBancariaBB");
            EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), u"31");
            DigitaM("dbtCodBancoFornBB", QStringLiteral("341"), "dbtTipoCodBarBB");
            DigitaM("dbtTipoCodBarBB", QStringLiteral("3"), "dbtCodBancoFornBB");
            dynamic_cast<TRadioGroup *>(C("rgTipoLayoutBB"))->SetItemIndex(1);
            DigitaM("edtCodBarBB", Linha, "dbeRazaoFavorecidoBB");
            EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_EQ(Registro("FATOR_VENCIMENTO")->AsString(), QLatin1String(Fator));
            EXPECT_EQ(Registro("CAMPO_LIVRE")->AsString(), Codigo.mid(19));
            EXPECT_DOUBLE_EQ(Registro("VALOR_DOCUMENTO")->AsFloat(), Documento);
        });
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    };
    const qint64 titulo =
        boleto(QStringLiteral("DUP 8812"), QStringLiteral("2718,40"), QStringLiteral("28/12/2026"),
               QStringLiteral("34191095298740138091724567870001116740000271840"), codigo, "1674", 2718.40);
    const qint64 titulo2 =
        boleto(QStringLiteral("DUP 8813"), QStringLiteral("482,15"), QStringLiteral("03/01/2027"),
               QStringLiteral("34191573040847196157623481990002116800000048215"), codigo2, "1680", 482.15);
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(titulo), modalidade2 = Modalidade(titulo2);

    const qint64 lote = LoteEnviado(3, QStringLiteral("28/12/2026"), {titulo, titulo2});
    const QString i = QString::number(Item(lote, titulo)), i2 = QString::number(Item(lote, titulo2));
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 8);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 240);
    const QString empresa = QStringLiteral("211444777000161") + QStringLiteral("0001234560126") + QString(7, u' ') +
        QStringLiteral("043210000000098765X ");
    EXPECT_EQ(r[0].mid(0, 72), QStringLiteral("00100000") + QString(9, u' ') + empresa);
    EXPECT_EQ(r[0].mid(72, 60),
              QStringLiteral("COOPERATIVA AGROINDUSTRIAL VAL") + QStringLiteral("BANCO DO BRASIL").leftJustified(30));
    EXPECT_EQ(r[0].mid(142, 15), u"115122026174000");
    EXPECT_EQ(r[1].mid(0, 72), QStringLiteral("00100011C9831020 ") + empresa);
    // Segment J of each: the bar code put together again from its stored parts, the title's
    // due date, the amounts and the item, numbered 1 and 3 in the lote; J-52 after each
    // (2 and 4): the company paying, the favoured party.
    const struct {
        const QString &J, &J52, &Codigo, &Item;
        const char *Sequencia, *Sequencia52, *Vencimento, *Valor;
    } js[] = {{r[2], r[3], codigo, i, "00001", "00002", "28122026", "000000000271840"},
              {r[4], r[5], codigo2, i2, "00003", "00004", "03012027", "000000000048215"}};
    for (const auto &j : js) {
        SCOPED_TRACE(j.Codigo.toStdString());
        EXPECT_EQ(j.J.mid(0, 17), QStringLiteral("00100013") + QLatin1String(j.Sequencia) + QStringLiteral("J000"));
        EXPECT_EQ(j.J.mid(17, 44), j.Codigo);
        EXPECT_EQ(j.J.mid(61, 30), QStringLiteral("EMBALAGENS OESTE PARANAENSE LT"));
        EXPECT_EQ(j.J.mid(91, 91),
                  QLatin1String(j.Vencimento) + QLatin1String(j.Valor) + QString(30, u'0') +
                      QStringLiteral("28122026") + QLatin1String(j.Valor) + QString(15, u'0'));
        EXPECT_EQ(j.J.mid(182, 20), j.Item.leftJustified(20));
        EXPECT_EQ(j.J52.mid(0, 19),
                  QStringLiteral("00100013") + QLatin1String(j.Sequencia52) + QStringLiteral("J 0052"));
        EXPECT_EQ(j.J52.mid(19, 16), u"2011444777000161");
        EXPECT_EQ(j.J52.mid(35, 40), QStringLiteral("COOPERATIVA AGROINDUSTRIAL VALE DO KORVA"));
        EXPECT_EQ(j.J52.mid(75, 16), u"2058173642000172");
        EXPECT_EQ(j.J52.mid(91, 40), QStringLiteral("EMBALAGENS OESTE PARANAENSE LTDA").leftJustified(40));
    }
    // Lote trailer: six records and both amounts; file trailer: one lote, eight lines.
    EXPECT_EQ(r[6].mid(0, 65),
              QStringLiteral("00100015") + QString(9, u' ') + QStringLiteral("000006") +
                  QStringLiteral("000000000000320055") + QString(24, u'0'));
    EXPECT_EQ(r[7].mid(0, 35), QStringLiteral("00199999") + QString(9, u' ') + QStringLiteral("000001000008000000"));

    // Banco do Brasil's answer: the first boleto paid on the 28th (first code 00), the
    // second refused for a value that differs from its bar code's (CD), each J-52 echoed,
    // the bank's own lote and file trailers.
    const QStringList resposta{
        Registro_(240).P(1, "00100000").P(18, "211444777000161").P(143, "2").P(144, "29122026").l,
        Registro_(240).P(1, "00100011C9831020").l,
        RespostaJ("001", "00001", codigo, i, "28122026", "00", {{100, "000000000271840"}, {153, "000000000271840"}}),
        RespostaJ52("001", "00002"),
        RespostaJ("001", "00003", codigo2, i2, "03012027", "CD", {{100, "000000000048215"}, {153, "000000000048215"}}),
        RespostaJ52("001", "00004"),
        Registro_(240).P(1, "00100015").P(18, "000006000000000000320055").l,
        Registro_(240).P(1, "00199999").P(18, "000001000008").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_brasil",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "CAMPO_TOTAL",
                 "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1", "AGENDAMENTO"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("1|OK|%1|%2|%3|341/EMBALAGENS OESTE PARANAENS|2718,4|28/12/2026|"
                                          "28/12/2026|31|00|0")
                               .arg(i)
                               .arg(titulo)
                               .arg(modalidade),
                           QStringLiteral("2|REJEITADO|%1|%2|%3|341/EMBALAGENS OESTE PARANAENS|482,15|"
                                          "03/01/2027||31|CD|0")
                               .arg(i2)
                               .arg(titulo2)
                               .arg(modalidade2)}));
    EXPECT_EQ(Guardado(lote, i.toLongLong()), QStringLiteral("%1|%2|-|aberto").arg(titulo).arg(modalidade));
    EXPECT_EQ(Guardado(lote, i2.toLongLong()), QStringLiteral("%1|%2|-|aberto").arg(titulo2).arg(modalidade2));
}

} // namespace

namespace {

// Safra 400 from account 2 (agency 0123, company code 7654321): two Bradesco boletos typed
// as their typed lines, modality COB, due 28/12/2026 (factor 1674, counted from 22/02/2025
// when the factor started again at 1000). Bar codes 2379 6 1674 0000096380 3381 09
// 00000421987 0054127 0 (R$ 963,80) and 2379 4 1674 0000124560 3381 09 00000422011 0073912 0
// (R$ 1.245,60): agency, carteira, nosso número, account and a zero in Bradesco's free
// field; general digits by modulus 11 over the other 43 digits, each block of a line closed
// by its modulus-10 digit. Safra writes the whole code (304-347), which the Safra page
// keeps as Santander's does.
TEST_F(Caminho, SafraBoletosTypedAsTheirLines)
{
    const QString codigo = QStringLiteral("23796167400000963803381090000042198700541270");
    const QString codigo2 = QStringLiteral("23794167400001245603381090000042201100739120");
    const auto boleto = [&](const QString &Numero, const QString &Valor, const QString &Linha, const QString &Codigo) {
        const qint64 titulo = NovoTitulo(Numero, 7902, Valor, QStringLiteral("28/12/2026"));
        EXPECT_GT(titulo, 0);
        DaModalidade(titulo, [&] {
            Banco(422, "cmbSafraModalidade", QStringLiteral("Liquidação de Títulos de Outros Bancos"),
                  "tabSafraTitulo");
            EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), u"COB");
            // Leaving the bank takes its default bar-code type.
            DigitaM("edtSafraBancoFornecedorTT", QStringLiteral("237"), "edtSafraTipoCodBarraTT");
            EXPECT_FALSE(Registro("ID_TIPO_CODBAR")->IsNull());
            dynamic_cast<TRadioGroup *>(C("rgpSafraTipoLayout"))->SetItemIndex(1);
            DigitaM("edtSafraCodBarraTT", Linha, "edtSafraBancoFornecedorTT");
            EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_EQ(Registro("CODIGO_BARRA_BOLETO")->AsString(), Codigo);
            dynamic_cast<TDBRadioGroup *>(C("rgSafraCodigoOcorrenciaTT"))->SetItemIndex(0);
            dynamic_cast<TDBRadioGroup *>(C("rgSafraTipoDocumentoTT"))->SetItemIndex(0);
        });
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    };
    const qint64 titulo = boleto(QStringLiteral("BOL 55021"), QStringLiteral("963,80"),
                                 QStringLiteral("23793381029000004219387005412702616740000096380"), codigo);
    const qint64 titulo2 = boleto(QStringLiteral("BOL 55022"), QStringLiteral("1245,60"),
                                  QStringLiteral("23793381029000004220111007391201416740000124560"), codigo2);
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(titulo), modalidade2 = Modalidade(titulo2);

    const qint64 lote = LoteEnviado(2, QStringLiteral("28/12/2026"), {titulo, titulo2});
    const qint64 item = Item(lote, titulo), item2 = Item(lote, titulo2);
    const QString i = QString::number(item), i2 = QString::number(item2);
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 4);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 400);
    const QString &h = r[0];
    EXPECT_EQ(h.mid(0, 46), QStringLiteral("01REMESSA11PAGTOS FORNECED07654321S  0000123  "));
    EXPECT_EQ(h.mid(46, 30), QStringLiteral("COOPERATIVA AGROINDUSTRIAL VAL"));
    EXPECT_EQ(h.mid(76, 24), QStringLiteral("422BANCO SAFRA S.A151226"));
    EXPECT_EQ(h.mid(387, 1), u"S");
    EXPECT_EQ(h.mid(394, 6), u"000001");
    // Each boleto: the company, the item, the supplier, the title, the bar code, the
    // amounts and its record number.
    const struct {
        const QString &D, &Codigo, &Item;
        qint64 Titulo;
        const char *Numero, *Valor, *Ordem;
    } ds[] = {{r[1], codigo, i, titulo, "BOL 55021 1", "0000000096380", "000002"},
              {r[2], codigo2, i2, titulo2, "BOL 55022 1", "0000000124560", "000003"}};
    for (const auto &d : ds) {
        SCOPED_TRACE(d.Codigo.toStdString());
        EXPECT_EQ(d.D.mid(0, 37), QStringLiteral("10211444777000161") + QStringLiteral("07654321   0000123  "));
        EXPECT_EQ(d.D.mid(37, 25), u'D' + d.Item.rightJustified(24, u'0'));
        EXPECT_EQ(d.D.mid(62, 14), u"58173642000172");
        EXPECT_EQ(d.D.mid(76, 3), u"DUP");
        EXPECT_EQ(d.D.mid(79, 11), QLatin1String(d.Numero));
        EXPECT_EQ(d.D.mid(106, 4), u" C01");
        EXPECT_EQ(d.D.mid(110, 10), QString::number(d.Titulo).rightJustified(10, u'0'));
        EXPECT_EQ(d.D.mid(120, 22), QStringLiteral("281226") + QLatin1String(d.Valor) + QStringLiteral("COB"));
        EXPECT_EQ(d.D.mid(142, 23), QStringLiteral("237") + QString(20, u'0'));
        EXPECT_EQ(d.D.mid(185, 7), u"0000123");
        EXPECT_EQ(d.D.mid(247, 16), QStringLiteral("237") + QString(13, u'0'));
        EXPECT_EQ(d.D.mid(263, 30), QStringLiteral("EMBALAGENS OESTE PARANAENSE LT"));
        EXPECT_EQ(d.D.mid(303, 44), d.Codigo);
        EXPECT_EQ(d.D.mid(347, 36),
                  QStringLiteral("0000000000000") + QStringLiteral("281226") + QLatin1String(d.Valor) +
                      QStringLiteral("R$  "));
        EXPECT_EQ(d.D.mid(394, 6), QLatin1String(d.Ordem));
    }
    // Trailer: the total twice, no charges or deductions, four records.
    const QString &t = r[3];
    EXPECT_EQ(t.mid(0, 1), u"9");
    EXPECT_EQ(t.mid(124, 15), u"000000000220940");
    EXPECT_EQ(t.mid(248, 15), QString(15, u'0'));
    EXPECT_EQ(t.mid(345, 15), QString(15, u'0'));
    EXPECT_EQ(t.mid(364, 15), u"000000000220940");
    EXPECT_EQ(t.mid(394, 6), u"000004");

    // Safra's answer: not a remittance (position 2), the first boleto paid on the 28th
    // (operation K, return code 30: every code 00), the second refused (return code 12), and
    // the bank's trailer.
    const auto k = [](const QString &Item, const char *Numero, const char *Retorno, const char *Valor,
                      const char *Ordem) {
        return Registro_(400)
            .P(1, "10211444777000161")
            .P(38, u'D' + Item.rightJustified(24, u'0'))
            .P(63, "58173642000172")
            .P(80, QLatin1String(Numero))
            .P(108, QStringLiteral("K") + QLatin1String(Retorno))
            .P(147, "281226")
            .P(296, "EMBALAGENS OESTE PARANAENSE LT")
            .P(358, QLatin1String(Valor))
            .P(371, "281226")
            .P(395, QLatin1String(Ordem))
            .l;
    };
    const QStringList resposta{
        Registro_(400).P(1, "02RETORNO11PAGTOS FORNECED07654321").P(395, "000001").l,
        k(i, "BOL 55021", "30", "0000000096380", "000002"),
        k(i2, "BOL 55022", "12", "0000000124560", "000003"),
        Registro_(400).P(1, "9").P(125, "000000000220940").P(395, "000004").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_safra",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "TIPO", "CGC",
                 "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO", "IR1"});
    EXPECT_TRUE(Processa);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("1|OK|%1|BOL 55021|%2|D|58173642000172|963,8|28/12/2026|"
                                          "28/12/2026|00")
                               .arg(i)
                               .arg(modalidade),
                           QStringLiteral("2|REJEITADO|%1|BOL 55022|%2|D|58173642000172|1245,6|28/12/2026|"
                                          "|12")
                               .arg(i2)
                               .arg(modalidade2)}));
    EXPECT_EQ(Guardado(lote, item), QStringLiteral("%1|%2|-|aberto").arg(titulo).arg(modalidade));
    EXPECT_EQ(Guardado(lote, item2), QStringLiteral("%1|%2|-|aberto").arg(titulo2).arg(modalidade2));
}

} // namespace
