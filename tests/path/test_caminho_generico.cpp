// The generic CNAB 240 file walked from two new titles to the bank's answer: two boletos
// typed as their typed lines on the Itaú tab, ticked into a batch of the second Itaú
// account (1500 / 60123-4, agreement 7654321) and sent through the generic writer as
// `korva-host remessa --banco cnab240` sends it; the file checked at the positions of the
// generic layout's tables, the answer (one paid, one refused) read by the generic reader.
//
// Two Itaú boletos: 341 9 1 1674 0000271840 due 28/12/2026 (factor 1674, counted from
// 22/02/2025), carteira 109, nosso número 52874013 at agency 0912, account 45678; and
// 341 9 1 1680 0000048215 due 03/01/2027, carteira 157, nosso número 30084719 at agency
// 1572, account 34819 (each number's digit by modulus 10 over agency, account, carteira
// and number). General digits by modulus 11, the line's blocks closed by their modulus-10
// digits.
#include "caminho_fixture.h"

namespace {

TEST_F(Caminho, GenericCnab240BoletosTypedAsTheirLines)
{
    const QString codigo = QStringLiteral("34191167400002718401095287401380912456787000");
    const QString outro = QStringLiteral("34191168000000482151573008471961572348199000");
    const auto boleto = [&](const QString &Numero, const QString &Valor, const QString &Vencimento,
                            const QString &Linha) {
        const qint64 titulo = NovoTitulo(Numero, 7902, Valor, Vencimento, true);
        EXPECT_GT(titulo, 0);
        DaModalidade(titulo, [&] {
            BoletoPelaLinha(341, "dbFormaLancamentoItau",
                            QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"), "TabDupBancariaItau",
                            QStringLiteral("341"), Linha);
        });
        EXPECT_GT(Modalidade(titulo), 0) << dialogs.Messages().join(u'|').toStdString();
        return titulo;
    };
    const qint64 titulo = boleto(QStringLiteral("DUP 9120"), QStringLiteral("2718,40"), QStringLiteral("28/12/2026"),
                                 QStringLiteral("34191095298740138091724567870001116740000271840"));
    const qint64 titulo2 = boleto(QStringLiteral("DUP 9121"), QStringLiteral("482,15"), QStringLiteral("03/01/2027"),
                                  QStringLiteral("34191573040847196157623481990002116800000048215"));
    ASSERT_FALSE(HasFailure());
    const QString finalidade = VistoDeFora(QStringLiteral("SELECT MODALIDADE_PAGAMENTO || '/' || FINALIDADE_DOC FROM "
                                                          "KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                                                          "SEQUENCIAL_TITULO_PAGAR = %1")
                                               .arg(titulo))
                                   .toString();
    ASSERT_TRUE(finalidade.startsWith(QStringLiteral("31/"))) << finalidade.toStdString();
    const QString servico = finalidade.mid(3).rightJustified(2, u'0');
    const qint64 modalidade = Modalidade(titulo), modalidade2 = Modalidade(titulo2);

    // The batch made in the window on account 30, sent through the generic writer.
    OpcoesRemessa opcoes;
    opcoes.Diretorio = Dir;
    qint64 lote = 0;
    {
        TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
        Pesquisa(janela, 30, QStringLiteral("28/12/2026"));
        Marca(janela, titulo);
        Marca(janela, titulo2);
        janela.B_GeraLote->Click();
        lote = janela.Lote();
    }
    ASSERT_GT(lote, 0) << dialogs.Messages().join(u'|').toStdString();
    ASSERT_EQ(ProcessaRemessaHost(Db.Host(), QStringLiteral("cnab240"), double(lote), opcoes), 0)
        << dialogs.Messages().join(u'|').toStdString() << "; problems: " << Problemas().toStdString();
    const QString i = QString::number(Item(lote, titulo)), i2 = QString::number(Item(lote, titulo2));
    const QStringList r = Arquivo(lote);
    ASSERT_EQ(r.size(), 8);
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 240);
    // File header: the account, the agreement, the company and the bank's name, today, the
    // bank register's version and density.
    const QString &h = r[0];
    EXPECT_EQ(h.mid(0, 17), QStringLiteral("34100000") + QString(9, u' '));
    EXPECT_EQ(h.mid(17, 15), u"211444777000161");
    EXPECT_EQ(h.mid(32, 20), QStringLiteral("7654321").leftJustified(20));
    EXPECT_EQ(h.mid(52, 5), u"01500");
    EXPECT_EQ(h.mid(58, 14), QStringLiteral("0000000601234 "));
    EXPECT_EQ(h.mid(72, 60),
              QStringLiteral("COOPERATIVA AGROINDUSTRIAL VAL") + QStringLiteral("ITAU UNIBANCO").leftJustified(30));
    EXPECT_EQ(h.mid(142, 15), u"115122026174000");
    EXPECT_EQ(h.mid(163, 8), u"08001600");
    // One lote of boletos: its service type, form 31, version 040.
    EXPECT_EQ(r[1].mid(0, 16), QStringLiteral("34100011C") + servico + QStringLiteral("31040"));
    // Segment J of each: the bar code, the favoured party, dates and amounts, the item;
    // J-52 the company paying and the favoured party.
    const struct {
        const QString &J, &J52, &Codigo, &Item;
        const char *Vencimento, *Valor;
    } js[] = {{r[2], r[3], codigo, i, "28122026", "000000000271840"},
              {r[4], r[5], outro, i2, "03012027", "000000000048215"}};
    for (const auto &j : js) {
        SCOPED_TRACE(j.Codigo.toStdString());
        EXPECT_EQ(j.J.mid(0, 8), u"34100013");
        EXPECT_EQ(j.J.mid(13, 4), u"J000");
        EXPECT_EQ(j.J.mid(17, 44), j.Codigo);
        EXPECT_EQ(j.J.mid(61, 30), QStringLiteral("EMBALAGENS OESTE PARANAENSE LT"));
        EXPECT_EQ(j.J.mid(91, 8), QLatin1String(j.Vencimento));
        EXPECT_EQ(j.J.mid(99, 15), QLatin1String(j.Valor));
        EXPECT_EQ(j.J.mid(114, 30), QString(30, u'0'));
        EXPECT_EQ(j.J.mid(144, 23), QStringLiteral("28122026") + QLatin1String(j.Valor));
        EXPECT_EQ(j.J.mid(167, 15), QString(15, u'0'));
        EXPECT_EQ(j.J.mid(182, 20), (u'D' + j.Item).leftJustified(20));
        EXPECT_EQ(j.J52.mid(13, 6), u"J 0052");
        EXPECT_EQ(j.J52.mid(19, 16), u"2011444777000161");
        EXPECT_EQ(j.J52.mid(75, 16), u"2058173642000172");
        EXPECT_EQ(j.J52.mid(91, 40), QStringLiteral("EMBALAGENS OESTE PARANAENSE LTDA").leftJustified(40));
    }
    // Lote trailer: six records, both values; file trailer: one lote, eight lines.
    EXPECT_EQ(r[6].mid(0, 41),
              QStringLiteral("34100015") + QString(9, u' ') + QStringLiteral("000006") +
                  QStringLiteral("000000000000320055"));
    EXPECT_EQ(r[7].mid(0, 29), QStringLiteral("34199999") + QString(9, u' ') + QStringLiteral("000001000008"));

    // The bank's answer: the first boleto paid on the 28th (00), the second refused (AG),
    // each J-52 echoed, the bank's own trailers.
    const QStringList resposta{
        Registro_(240).P(1, "34100000").P(18, "211444777000161").P(143, "2").P(144, "29122026").l,
        Registro_(240).P(1, "34100011C").P(10, servico).P(12, "31040").l,
        RespostaJ("341", "00001", codigo, u'D' + i, "28122026", "00",
                  {{100, "000000000271840"}, {153, "000000000271840"}}),
        RespostaJ52("341", "00002"),
        RespostaJ("341", "00003", outro, u'D' + i2, "03012027", "AG",
                  {{100, "000000000048215"}, {153, "000000000048215"}}),
        RespostaJ52("341", "00004"),
        Registro_(240).P(1, "34100015").P(18, "000006000000000000320055").l,
        Registro_(240).P(1, "34199999").P(18, "000001000008").l,
    };
    const QStringList linhas =
        Retorno(resposta, "ex_processar_retorno_cnab240",
                {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE", "VALOR_PAGAMENTO",
                 "DATA_VENCIMENTO", "DATA_PAGAMENTO", "FORMA_PAGAMENTO", "IR1", "AGENDAMENTO"});
    EXPECT_EQ(Legenda, QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(Processa);
    EXPECT_EQ(
        linhas,
        (QStringList{
            QStringLiteral("1|OK|%1|%2|%3|2718,4|28/12/2026|28/12/2026|31|00|0").arg(i).arg(titulo).arg(modalidade),
            QStringLiteral("2|REJEITADO|%1|%2|%3|482,15|03/01/2027||31|AG|0").arg(i2).arg(titulo2).arg(modalidade2)}));
    EXPECT_EQ(Guardado(lote, i.toLongLong()), QStringLiteral("%1|%2|-|aberto").arg(titulo).arg(modalidade));
    EXPECT_EQ(Guardado(lote, i2.toLongLong()), QStringLiteral("%1|%2|-|aberto").arg(titulo2).arg(modalidade2));
}

} // namespace
