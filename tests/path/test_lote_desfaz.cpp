// The batch window on the demo as shipped: for each paying account only the methods its
// file carries (the Bradesco PAGFOR 500 account 1 and the Bradesco CNAB 240 account 10
// share a bank), and a batch that never went to the bank dissolved from the window, its
// methods offered again, a sent one never touched.
#include "caminho_fixture.h"

#include "host_database.h"

#include <QSet>

namespace {

class DesfazLote : public Caminho {
protected:
    // The payment methods a demo batch holds.
    QSet<qint64> MetodosDoLote(qint64 Lote)
    {
        QSet<qint64> m;
        for (const auto &r : Fora->Execute(QStringLiteral("SELECT ID_TITULO_PAGAR_MODALIDADE FROM "
                                                          "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                                          "SEQUENCIAL_PAGAMENTO = %1")
                                               .arg(Lote))
                                 .Rows)
            m << r[0].toLongLong();
        return m;
    }
    // The methods the window lists.
    static QSet<qint64> Oferecidos(TF_Lote_Pagamento &J)
    {
        QSet<qint64> m;
        TField *f = J.Q_Titulos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
        for (int r = 0; r < J.Q_Titulos->RecordCount(); ++r)
            m << f->ValueAt(r).toLongLong();
        return m;
    }
    // The batch dissolved from a window on its account, the question answered yes.
    void Desfaz(qint64 Conta, qint64 Lote)
    {
        TF_Lote_Pagamento janela(nullptr, Db.Host());
        Pesquisa(janela, Conta, QStringLiteral("28/12/2026"));
        EscolheLote(janela, Lote);
        dialogs.Expect(
            QStringLiteral("Desfazer o lote %1? Os seus títulos voltam a ser oferecidos para um novo lote.").arg(Lote),
            mrYes);
        janela.B_Desfaz->Click();
    }
    qint64 Conta(const QString &Sql) { return VistoDeFora(Sql).toLongLong(); }
};

TEST_F(DesfazLote, EachAccountIsOfferedOnlyWhatItsFileCarries)
{
    const qint64 pagfor = CreditoBradesco(QStringLiteral("6101"), QStringLiteral("510,00"));
    ASSERT_FALSE(HasFailure());
    const QSet<qint64> doPagfor = MetodosDoLote(1001), doCnab240 = MetodosDoLote(1010);
    ASSERT_FALSE(doPagfor.isEmpty());
    ASSERT_FALSE(doCnab240.isEmpty());
    Desfaz(1, 1001);
    Desfaz(10, 1010);
    ASSERT_FALSE(HasFailure()) << dialogs.Messages().join(u'|').toStdString();

    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    const QSet<qint64> conta1 = Oferecidos(janela);
    EXPECT_TRUE(conta1.contains(doPagfor));
    EXPECT_TRUE(conta1.contains(Modalidade(pagfor)));
    EXPECT_FALSE(conta1.intersects(doCnab240));
    Pesquisa(janela, 10, QStringLiteral("28/12/2026"));
    const QSet<qint64> conta10 = Oferecidos(janela);
    EXPECT_TRUE(conta10.contains(doCnab240));
    EXPECT_FALSE(conta10.intersects(doPagfor));
    EXPECT_FALSE(conta10.contains(Modalidade(pagfor)));
}

TEST_F(DesfazLote, AnUnsentBatchIsDissolvedWholeAndItsMethodsOfferedAgain)
{
    // Batch 1030 of the second Itaú account holds two titles and a transfer.
    const QSet<qint64> metodos = MetodosDoLote(1030);
    ASSERT_EQ(metodos.size(), 2);
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 30, QStringLiteral("28/12/2026"));
    EXPECT_FALSE(Oferecidos(janela).intersects(metodos));
    EXPECT_EQ(janela.CB_Lote->Items().join(u'|').toStdString().find("Lote 1030 de 16/12/2026 - 2 título(s)"), 0u);
    EscolheLote(janela, 1030);
    EXPECT_EQ(janela.L_Lote->Caption(), u"Lote 1030 aberto");
    EXPECT_TRUE(janela.B_Desfaz->Enabled());

    // Asked first: "no" keeps it.
    dialogs.Expect(QStringLiteral("Desfazer o lote 1030? Os seus títulos voltam a ser oferecidos para um novo lote."),
                   mrNo);
    janela.B_Desfaz->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                   "SEQUENCIAL_PAGAMENTO = 1030")),
              2);
    dialogs.Expect(QStringLiteral("Desfazer o lote 1030? Os seus títulos voltam a ser oferecidos para um novo lote."),
                   mrYes);
    janela.B_Desfaz->Click();
    EXPECT_EQ(dialogs.Messages().value(2), QStringLiteral("Lote 1030 desfeito: 2 título(s) liberado(s)."));
    for (const char *tabela : {"PAGAMENTO_ELETRONICO", "ITEM_PAGAMENTO_ELETRONICO", "ITEM_PAGAMENTO_TRANSFERENCIA"})
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.%1 WHERE SEQUENCIAL_PAGAMENTO = 1030")
                            .arg(QLatin1String(tabela))),
                  0)
            << tabela;
    EXPECT_EQ(janela.Lote(), 0);
    EXPECT_FALSE(janela.B_Desfaz->Enabled());
    EXPECT_FALSE(janela.B_Envia->Enabled());
    EXPECT_TRUE(Oferecidos(janela).contains(metodos));
    EXPECT_FALSE(janela.CB_Lote->Items().join(u'|').contains(QStringLiteral("Lote 1030 ")));
}

// A batch another workstation sent after this window chose it is left whole; a batch this
// window sent is no longer offered for dissolving.
TEST_F(DesfazLote, ASentBatchIsNeverDissolved)
{
    const qint64 itens = Conta(
        QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1002"));
    ASSERT_GT(itens, 0);
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 2, QStringLiteral("28/12/2026"));
    EscolheLote(janela, 1002);
    Fora->Execute(QStringLiteral("UPDATE KORVA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = 'PG161201' "
                                 "WHERE SEQUENCIAL_PAGAMENTO = 1002"));
    Fora->Commit();
    dialogs.Answer(mrYes);
    janela.B_Desfaz->Click();
    EXPECT_EQ(dialogs.Messages().value(1),
              QStringLiteral("O lote 1002 já foi enviado ao banco e não pode ser desfeito."));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                   "SEQUENCIAL_PAGAMENTO = 1002")),
              itens);
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT SITUACAO || NOME_ARQUIVO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE "
                                         "SEQUENCIAL_PAGAMENTO = 1002"))
                  .toString(),
              u"EPG161201");
    EXPECT_FALSE(janela.B_Desfaz->Enabled());

    // Sent from the window: gone from the open batches, nothing to dissolve.
    const qint64 titulo = CreditoBradesco(QStringLiteral("6201"), QStringLiteral("75,00"));
    ASSERT_FALSE(HasFailure());
    const qint64 lote = LoteEnviado(1, QStringLiteral("28/12/2026"), {titulo});
    ASSERT_GT(lote, 0);
    TF_Lote_Pagamento outra(nullptr, Db.Host());
    Pesquisa(outra, 1, QStringLiteral("28/12/2026"));
    EXPECT_FALSE(outra.CB_Lote->Items().join(u'|').contains(QStringLiteral("Lote %1 ").arg(lote)));
    EXPECT_TRUE(outra.CB_Lote->Items().join(u'|').contains(QStringLiteral("Lote 1001 ")));
}

// A send the remittance run refuses leaves the batch open, says so and points to the
// dissolve, which frees the title.
TEST_F(DesfazLote, ARefusedSendPointsToTheDissolve)
{
    const qint64 titulo = CreditoBradesco(QStringLiteral("6301"), QStringLiteral("90,00"));
    ASSERT_FALSE(HasFailure());
    OpcoesRemessa opcoes;
    opcoes.Diretorio = Dir;
    TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    Marca(janela, titulo);
    janela.B_GeraLote->Click();
    const qint64 lote = janela.Lote();
    ASSERT_GT(lote, 0);
    // Settled elsewhere before the send: the run refuses the batch.
    Fora->Execute(QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE) WHERE "
                                 "SEQUENCIAL_TITULO_PAGAR = %1")
                      .arg(titulo));
    Fora->Commit();
    dialogs.OnModal([](TForm *f) { f->SetModalResult(mrOk); });
    janela.B_Envia->Click();
    EXPECT_FALSE(janela.Enviado());
    EXPECT_EQ(dialogs.Messages().back(),
              QStringLiteral("O lote %1 não foi enviado: continua aberto e segura os seus títulos. Corrija o que a "
                             "remessa apontou e envie-o de novo, ou libere os títulos em \"Desfazer Lote\".")
                  .arg(lote));
    EXPECT_TRUE(janela.B_Desfaz->Enabled());
    dialogs.Answer(mrYes);
    janela.B_Desfaz->Click();
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Lote %1 desfeito: 1 título(s) liberado(s).").arg(lote));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                   "SEQUENCIAL_TITULO_PAGAR = %1")
                        .arg(titulo)),
              0);
}

// After a dissolve two workstations list the freed methods; one batch takes them, the
// other is refused whole.
TEST_F(DesfazLote, TwoWorkstationsCannotBothTakeTheFreedTitles)
{
    const QSet<qint64> metodos = MetodosDoLote(1001);
    ASSERT_FALSE(metodos.isEmpty());
    const qint64 metodo = *metodos.begin();
    const qint64 titulo = VistoDeFora(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM "
                                                     "KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                                                     "ID_TITULO_PAGAR_MODALIDADE = %1")
                                          .arg(metodo))
                              .toLongLong();
    Desfaz(1, 1001);
    ASSERT_FALSE(HasFailure()) << dialogs.Messages().join(u'|').toStdString();
    auto outra = HostDatabase::OpenExisting(Db.Path());
    TF_Lote_Pagamento a(nullptr, Db.Host()), b(nullptr, *outra);
    Pesquisa(a, 1, QStringLiteral("28/12/2026"));
    Pesquisa(b, 1, QStringLiteral("28/12/2026"));
    Marca(a, titulo);
    Marca(b, titulo);
    a.B_GeraLote->Click();
    ASSERT_GT(a.Lote(), 0) << dialogs.Messages().join(u'|').toStdString();
    b.B_GeraLote->Click();
    EXPECT_EQ(b.Lote(), 0);
    EXPECT_TRUE(dialogs.Messages().back().startsWith(QStringLiteral("Nenhum lote foi criado:")))
        << dialogs.Messages().back().toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                   "ID_TITULO_PAGAR_MODALIDADE = %1")
                        .arg(metodo)),
              1);
}

} // namespace
