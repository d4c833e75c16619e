// Bradesco CNAB 240 walked from the bank register to the bank's answer. The payment-method
// window offers Bradesco's CNAB 240 tab only when the register gives Bradesco that layout,
// and the demo's register says "CNAB 500" (the PAGFOR tab): the user first sets the layout
// in the bank list (`korva-host bancos`), then types two titles and their boletos on the
// CNAB 240 tab, ticks them into a batch of the company's CNAB 240 account 10 (agency
// 1234-5, account 98765-4, agreement 338812) and sends it. The file is checked at the
// positions of Bradesco's CNAB 240 tables, the answer (one paid, one refused) read by
// Bradesco's CNAB 240 reader.
//
// The boletos: Itaú's 341 9 1 1674 0000271840 due 28/12/2026 (factor 1674, counted from
// 22/02/2025), carteira 109, nosso número 52874013 at agency 0912, account 45678 (its digit
// by modulus 10 over agency, account, carteira and number); and Banco do Brasil's
// 001 9 1 1680 0001093600 due 03/01/2027, six zeros, agreement 2345671, number 0000041285,
// carteira 17. General digits by modulus 11, the line's blocks closed by their modulus-10
// digits.
#include "caminho_fixture.h"

#include "banking/u_banco.h"
#include "banking/u_banco_detalhe.h"

namespace {

class CaminhoBradesco240 : public Caminho {
protected:
    // The bank list opened as `korva-host bancos` opens it: Bradesco changed, its layout
    // picked on the "Pagamento Eletrônico" tab and saved, the list closed.
    void LeiauteDoBradesco(const QString &Leiaute)
    {
        dialogs.OnModal(QStringLiteral("F_Banco"), [&](TForm *f) {
            TF_Banco *lista = F_Banco;
            ASSERT_TRUE(lista);
            ASSERT_TRUE(lista->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 237));
            dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
                TF_Banco_Detalhe *d = lista->F_Banco_Detalhe;
                d->PageControl1->SetActivePage(d->ts_PagamentoEletronico);
                TDBComboBox *leiaute = d->CB_Leiaute;
                const int i = leiaute->findText(Leiaute);
                ASSERT_GE(i, 0);
                d->SetActiveControl(leiaute);
                leiaute->setCurrentIndex(i);
                emit leiaute->activated(i);
                d->B_Grava->Click();
            });
            lista->B_Altera->Click();
            f->SetModalResult(mrCancel);
        });
        biblioteca.Export<void (*)(std::int32_t, bool)>("ex_banco")(0, true);
        EXPECT_TRUE(dialogs.Calls.empty()) << dialogs.Messages().join(u'|').toStdString();
    }
};

TEST_F(CaminhoBradesco240, BoletosOnTheCnab240TabOnceTheRegisterSaysSo)
{
    // As shipped, Bradesco's methods are captured for its PAGFOR file.
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237")),
              QStringLiteral("CNAB 500"));
    LeiauteDoBradesco(QStringLiteral("CNAB 240"));
    ASSERT_EQ(VistoDeFora(QStringLiteral("SELECT LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237")),
              QStringLiteral("CNAB 240"));

    const QString codigo = QStringLiteral("34191167400002718401095287401380912456787000");
    const QString codigo2 = QStringLiteral("00191168000001093600000002345671000004128517");
    const auto boleto = [&](const QString &Numero, const QString &Valor, const QString &Vencimento,
                            const QString &Emissor, const QString &Linha) {
        const qint64 titulo = NovoTitulo(Numero, 7902, Valor, Vencimento, true);
        EXPECT_GT(titulo, 0);
        DaModalidade(titulo, [&] {
            BoletoPelaLinha(237, "DBCBFormaLancamentoBradesco", QStringLiteral("Pagamento de Títulos de Outros Bancos"),
                            "TabDupBancariaBradesco", Emissor, Linha);
            EXPECT_EQ(M()->leiaute_pagfor, u"CNAB 240");
            EXPECT_EQ(Registro("MODALIDADE_PAGAMENTO")->AsString(), u"31");
            // The service type: payments to suppliers.
            dynamic_cast<TDBRadioGroup *>(C("rgTipoServicoDupBradesco"))->SetItemIndex(0);
            EXPECT_EQ(Registro("FINALIDADE_DOC")->AsString(), u"20");
        });
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    };
    const qint64 titulo =
        boleto(QStringLiteral("DUP 9310"), QStringLiteral("2718,40"), QStringLiteral("28/12/2026"),
               QStringLiteral("341"), QStringLiteral("34191095298740138091724567870001116740000271840"));
    const qint64 titulo2 =
        boleto(QStringLiteral("DUP 9311"), QStringLiteral("1093,60"), QStringLiteral("03/01/2027"),
               QStringLiteral("001"), QStringLiteral("00190000090234567100800041285172116800000109360"));
    ASSERT_FALSE(HasFailure());
    const qint64 modalidade = Modalidade(titulo), modalidade2 = Modalidade(titulo2);

    // The company's PAGFOR account offers them not: its file has no place for them.
    {
        TF_Lote_Pagamento janela(nullptr, Db.Host());
        Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
        EXPECT_FALSE(janela.Q_Titulos->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo));
    }
    const qint64 lote = LoteEnviado(10, QStringLiteral("28/12/2026"), {titulo, titulo2});
    const qint64 item = Item(lote, titulo), item2 = Item(lote, titulo2);
    const QString i = QString::number(item), i2 = QString::number(item2);
    const QString numero = VistoDeFora(QStringLiteral("SELECT NUMERO_PAGAMENTO FROM KORVA_FIN.PAGAMENTO_ELETRONICO "
                                                      "WHERE SEQUENCIAL_PAGAMENTO = %1")
                                           .arg(lote))
                               .toString()
                               .rightJustified(6, u'0');
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 8);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 240);
    // File header: the company, the agreement, the account, the names (the company's
    // upper-cased before its accents go), today, the batch's number, version and density.
    const QString conta =
        QStringLiteral("01234") + QStringLiteral("5") + QStringLiteral("000000098765") + QStringLiteral("4 ");
    const QString &h = r[0];
    EXPECT_EQ(h.mid(0, 17), QStringLiteral("23700000") + QString(9, u' '));
    EXPECT_EQ(h.mid(17, 55),
              QStringLiteral("2") + QStringLiteral("11444777000161") + QStringLiteral("338812").leftJustified(20) +
                  conta);
    EXPECT_EQ(h.mid(72, 60),
              QStringLiteral("COOPERATIVA AGROINDUSTRIAL VAL") + QStringLiteral("BANCO BRADESCO").leftJustified(30));
    EXPECT_EQ(h.mid(132, 10), QString(10, u' '));
    EXPECT_EQ(h.mid(142, 29),
              QStringLiteral("1") + QStringLiteral("15122026") + QStringLiteral("174000") + numero +
                  QStringLiteral("089") + QStringLiteral("01600"));
    EXPECT_EQ(h.mid(171, 69), QString(69, u' '));
    // Lote header: lote 1, service type 20, form 31, version 040, the company's address.
    const QString &lh = r[1];
    EXPECT_EQ(lh.mid(0, 17), u"23700011C2031040 ");
    EXPECT_EQ(lh.mid(17, 55), h.mid(17, 55));
    EXPECT_EQ(lh.mid(72, 30), QStringLiteral("COOPERATIVA AGROINDUSTRIAL VAL"));
    EXPECT_EQ(lh.mid(102, 40), QString(40, u' '));
    EXPECT_EQ(lh.mid(142, 30), QStringLiteral("AVENIDA DAS ARAUCaRIAS").leftJustified(30));
    EXPECT_EQ(lh.mid(172, 20), QString(20, u' '));
    EXPECT_EQ(lh.mid(192, 48),
              QStringLiteral("CASCAVEL").leftJustified(20) + QStringLiteral("85818560PR01") + QString(16, u' '));
    // Segment J of each (1 and 3): the bar code from its stored parts, the favoured party,
    // the original due date typed, the amounts, the payment date and the reference; J-52
    // (2 and 4): the company paying, the favoured party, no drawer.
    const struct {
        const QString &J, &J52, &Codigo, &Item;
        const char *Sequencia, *Sequencia52, *Vencimento, *Valor;
    } js[] = {{r[2], r[3], codigo, i, "00001", "00002", "28122026", "000000000271840"},
              {r[4], r[5], codigo2, i2, "00003", "00004", "03012027", "000000000109360"}};
    for (const auto &j : js) {
        SCOPED_TRACE(j.Codigo.toStdString());
        EXPECT_EQ(j.J.mid(0, 17), QStringLiteral("23700013") + QLatin1String(j.Sequencia) + QStringLiteral("J000"));
        EXPECT_EQ(j.J.mid(17, 44), j.Codigo);
        EXPECT_EQ(j.J.mid(61, 30), QStringLiteral("EMBALAGENS OESTE PARANAENSE LT"));
        EXPECT_EQ(j.J.mid(91, 91),
                  QLatin1String(j.Vencimento) + QLatin1String(j.Valor) + QString(30, u'0') +
                      QStringLiteral("28122026") + QLatin1String(j.Valor) + QString(15, u'0'));
        EXPECT_EQ(j.J.mid(182, 20), (u'D' + j.Item).leftJustified(20));
        EXPECT_EQ(j.J.mid(202, 20), QString(20, u' '));
        // The method's currency index, 1 for every new method.
        EXPECT_EQ(j.J.mid(222, 18), QStringLiteral("01") + QString(16, u' '));
        EXPECT_EQ(j.J52.mid(0, 19),
                  QStringLiteral("23700013") + QLatin1String(j.Sequencia52) + QStringLiteral("J 0052"));
        EXPECT_EQ(j.J52.mid(19, 16), u"2011444777000161");
        EXPECT_EQ(j.J52.mid(35, 40), QStringLiteral("COOPERATIVA AGROINDUSTRIAL VALE DO KORVA"));
        EXPECT_EQ(j.J52.mid(75, 16), u"2058173642000172");
        EXPECT_EQ(j.J52.mid(91, 40), QStringLiteral("EMBALAGENS OESTE PARANAENSE LTDA").leftJustified(40));
        EXPECT_EQ(j.J52.mid(131, 109), QStringLiteral("2") + QString(15, u'0') + QString(93, u' '));
    }
    // Lote trailer: six records and both amounts; file trailer: one lote, eight lines.
    EXPECT_EQ(r[6],
              QStringLiteral("23700015") + QString(9, u' ') + QStringLiteral("000006") +
                  QStringLiteral("000000000000381200") + QString(18, u'0') + QStringLiteral("000000") +
                  QString(175, u' '));
    EXPECT_EQ(r[7],
              QStringLiteral("23799999") + QString(9, u' ') + QStringLiteral("000001") + QStringLiteral("000008") +
                  QStringLiteral("000000") + QString(205, u' '));

    // Bradesco's answer: the first boleto paid on the 28th (00), the second refused for want
    // of funds in the company's account (HF), each J-52 echoed, the bank's trailers.
    const QStringList resposta{
        Registro_(240).P(1, "23700000").P(18, "211444777000161").P(143, "2").P(144, "29122026").l,
        Registro_(240).P(1, "23700011C2031040").l,
        RespostaJ("237", "00001", codigo, u'D' + i, "28122026", "00",
                  {{100, "000000000271840"}, {153, "000000000271840"}}),
        RespostaJ52("237", "00002"),
        RespostaJ("237", "00003", codigo2, u'D' + i2, "03012027", "HF",
                  {{100, "000000000109360"}, {153, "000000000109360"}}),
        RespostaJ52("237", "00004"),
        Registro_(240).P(1, "23700015").P(18, "000006000000000000381200").l,
        Registro_(240).P(1, "23799999").P(18, "000001000008").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_bradescocnab240",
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
                           QStringLiteral("2|REJEITADO|%1|%2|%3|1/EMBALAGENS OESTE PARANAENS|1093,6|"
                                          "03/01/2027||31|HF|0")
                               .arg(i2)
                               .arg(titulo2)
                               .arg(modalidade2)}));
    EXPECT_EQ(Guardado(lote, item), QStringLiteral("%1|%2|-|aberto").arg(titulo).arg(modalidade));
    EXPECT_EQ(Guardado(lote, item2), QStringLiteral("%1|%2|-|aberto").arg(titulo2).arg(modalidade2));
}

} // namespace
