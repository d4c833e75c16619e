// The batch window's keys on the demo database as shipped: batch after batch, after a
// refused one and beside keys stored by another host, and two workstations at once; and
// the window's own points (the batch shown is the chosen account's, totals in whole
// cents, a refused batch naming each title once).
#include "caminho_fixture.h"

#include "host_database.h"

#include <QSet>

namespace {

class ChavesLote : public Caminho {
protected:
    // A batch made in a window of the session's host from the titles ticked; its key.
    qint64 Lote(HostDatabase &Host, const QList<qint64> &Titulos)
    {
        TF_Lote_Pagamento janela(nullptr, Host);
        Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
        for (qint64 t : Titulos)
            Marca(janela, t);
        janela.B_GeraLote->Click();
        return janela.Lote();
    }
    qint64 MaiorLote()
    {
        return VistoDeFora(QStringLiteral("SELECT MAX(SEQUENCIAL_PAGAMENTO) FROM KORVA_FIN.PAGAMENTO_ELETRONICO"))
            .toLongLong();
    }
    // The batches that hold the title's payment method.
    QList<qint64> LotesDo(qint64 Titulo)
    {
        QList<qint64> l;
        for (const auto &r : Fora->Execute(QStringLiteral("SELECT SEQUENCIAL_PAGAMENTO FROM "
                                                          "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE "
                                                          "ID_TITULO_PAGAR_MODALIDADE = %1 ORDER BY 1")
                                               .arg(Modalidade(Titulo)))
                                 .Rows)
            l << r[0].toLongLong();
        return l;
    }
};

TEST_F(ChavesLote, EachNewBatchTakesAKeyPastEveryStoredOne)
{
    QList<qint64> titulos;
    for (int i = 0; i < 5; ++i)
        titulos << CreditoBradesco(QStringLiteral("55%1").arg(i), QStringLiteral("%1,00").arg(100 + i));
    ASSERT_FALSE(HasFailure());
    const qint64 demo = MaiorLote();

    // Two in a row.
    const qint64 primeiro = Lote(Db.Host(), {titulos[0]});
    EXPECT_GT(primeiro, demo) << dialogs.Messages().join(u'|').toStdString();
    const qint64 segundo = Lote(Db.Host(), {titulos[1]});
    EXPECT_GT(segundo, primeiro) << dialogs.Messages().join(u'|').toStdString();

    // Refused (its title taken elsewhere meanwhile), then the next attempt made.
    {
        TF_Lote_Pagamento janela(nullptr, Db.Host());
        Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
        Marca(janela, titulos[2]);
        Fora->Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                     "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                     "ID_TITULO_PAGAR_MODALIDADE) VALUES (99002, 1001, %1, 102, %2)")
                          .arg(titulos[2])
                          .arg(Modalidade(titulos[2])));
        Fora->Commit();
        janela.B_GeraLote->Click();
        EXPECT_EQ(janela.Lote(), 0);
        EXPECT_EQ(MaiorLote(), segundo);
    }
    const qint64 terceiro = Lote(Db.Host(), {titulos[3]});
    EXPECT_GT(terceiro, segundo) << dialogs.Messages().join(u'|').toStdString();

    // Another host stored a batch under the key the sequence gives next.
    Fora->Execute(QStringLiteral("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                                 "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) VALUES "
                                 "(%1, 1, 3, 900, TO_DATE('2026-12-28', 'YYYY-MM-DD'), 'A')")
                      .arg(terceiro + 1));
    Fora->Commit();
    const qint64 quarto = Lote(Db.Host(), {titulos[4]});
    EXPECT_EQ(quarto, terceiro + 2) << dialogs.Messages().join(u'|').toStdString();

    for (qint64 t : {titulos[0], titulos[1], titulos[3], titulos[4]})
        EXPECT_EQ(LotesDo(t).size(), 1) << t;
    EXPECT_EQ(LotesDo(titulos[2]), QList<qint64>{1001});
}

// Two workstations list the same titles and tick one of them both: the first batch takes
// it, the second is refused whole and made again from what is left; no key twice.
TEST_F(ChavesLote, TwoWorkstationsAtOnceNeverShareAKeyOrAMethod)
{
    const qint64 disputado = CreditoBradesco(QStringLiteral("5601"), QStringLiteral("250,00"));
    const qint64 meu = CreditoBradesco(QStringLiteral("5602"), QStringLiteral("260,00"));
    const qint64 seu = CreditoBradesco(QStringLiteral("5603"), QStringLiteral("270,00"));
    ASSERT_FALSE(HasFailure());
    auto outra = HostDatabase::OpenExisting(Db.Path());
    OpcoesRemessa opcoes;
    TF_Lote_Pagamento a(nullptr, Db.Host(), opcoes), b(nullptr, *outra, opcoes);
    Pesquisa(a, 1, QStringLiteral("28/12/2026"));
    Pesquisa(b, 1, QStringLiteral("28/12/2026"));
    Marca(a, disputado);
    Marca(a, meu);
    Marca(b, disputado);
    Marca(b, seu);
    a.B_GeraLote->Click();
    ASSERT_GT(a.Lote(), 0) << dialogs.Messages().join(u'|').toStdString();
    b.B_GeraLote->Click();
    EXPECT_EQ(b.Lote(), 0);
    EXPECT_EQ(dialogs.Messages().value(1),
              QStringLiteral("Nenhum lote foi criado: já estão em lote ou foram baixados os títulos 5601. A lista "
                             "foi atualizada."));
    Marca(b, seu);
    b.B_GeraLote->Click();
    ASSERT_GT(b.Lote(), 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_NE(a.Lote(), b.Lote());
    EXPECT_EQ(LotesDo(disputado), QList<qint64>{a.Lote()});
    EXPECT_EQ(LotesDo(meu), QList<qint64>{a.Lote()});
    EXPECT_EQ(LotesDo(seu), QList<qint64>{b.Lote()});
}

// The totals are the whole cents of the ticked amounts, in the list and in the batch.
TEST_F(ChavesLote, TheWindowAddsWholeCents)
{
    const QStringList valores{QStringLiteral("0,10"), QStringLiteral("0,20"), QStringLiteral("1234,35")};
    QList<qint64> titulos;
    for (int i = 0; i < valores.size(); ++i)
        titulos << CreditoBradesco(QStringLiteral("57%1").arg(i), valores[i]);
    ASSERT_FALSE(HasFailure());
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    for (qint64 t : titulos)
        Marca(janela, t);
    // Amounts no double holds exactly, added as the cents they are.
    EXPECT_EQ(janela.L_Marcados->Caption(), QStringLiteral("Marcados: 3 título(s), total R$ 1.234,65"));
    janela.B_GeraLote->Click();
    ASSERT_GT(janela.Lote(), 0);
    EXPECT_EQ(dialogs.Messages().value(0),
              QStringLiteral("Lote %1 criado com 3 título(s), total R$ 1.234,65.").arg(janela.Lote()));
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT ROUND(SUM(VALOR_PAGAMENTO) * 100) FROM "
                                         "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                              .arg(janela.Lote()))
                  .toLongLong(),
              123465);
}

// A title paid by two methods, both ticked and both taken by another workstation meanwhile:
// the refusal names the title once.
TEST_F(ChavesLote, ARefusedBatchNamesEachTitleOnce)
{
    const qint64 titulo =
        NovoTitulo(QStringLiteral("5901"), 7901, QStringLiteral("200,00"), QStringLiteral("28/12/2026"));
    ASSERT_GT(titulo, 0);
    ModalidadeBradesco(titulo, QStringLiteral("54127"), QStringLiteral("3"), 120);
    ModalidadeBradesco(titulo, QStringLiteral("73912"), QStringLiteral("P"));
    const SqlResult metodos = Fora->Execute(QStringLiteral("SELECT ID_TITULO_PAGAR_MODALIDADE, VALOR FROM "
                                                           "KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                                                           "SEQUENCIAL_TITULO_PAGAR = %1 ORDER BY 1")
                                                .arg(titulo));
    ASSERT_EQ(metodos.Rows.size(), 2) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(metodos.Rows[0][1].toDouble(), 120);
    EXPECT_EQ(metodos.Rows[1][1].toDouble(), 80);
    TF_Lote_Pagamento janela(nullptr, Db.Host());
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    QAbstractItemModel *m = janela.Grid_Titulos->model();
    TField *t = janela.Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    int marcados = 0;
    for (int r = 0; r < janela.Q_Titulos->RecordCount(); ++r)
        if (t->ValueAt(r).toLongLong() == titulo && m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole))
            ++marcados;
    ASSERT_EQ(marcados, 2);
    for (int k = 0; k < 2; ++k)
        Fora->Execute(QStringLiteral("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, "
                                     "SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, "
                                     "ID_TITULO_PAGAR_MODALIDADE) VALUES (%1, 1001, %2, %3, %4)")
                          .arg(99010 + k)
                          .arg(titulo)
                          .arg(metodos.Rows[k][1].toDouble())
                          .arg(metodos.Rows[k][0].toLongLong()));
    Fora->Commit();
    dialogs.Calls.clear();
    janela.B_GeraLote->Click();
    EXPECT_EQ(janela.Lote(), 0);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Nenhum lote foi criado: já estão em lote ou foram baixados os títulos 5901. "
                                         "A lista foi atualizada.")});
}

// The batch shown is of the account chosen: another account's list drops it and its
// "send" button, the batch itself untouched.
TEST_F(ChavesLote, AnotherAccountChosenLeavesTheBatchOfTheFirst)
{
    const qint64 titulo = CreditoBradesco(QStringLiteral("5801"), QStringLiteral("180,00"));
    ASSERT_FALSE(HasFailure());
    OpcoesRemessa opcoes;
    opcoes.Diretorio = Dir;
    TF_Lote_Pagamento janela(nullptr, Db.Host(), opcoes);
    Pesquisa(janela, 1, QStringLiteral("28/12/2026"));
    Marca(janela, titulo);
    janela.B_GeraLote->Click();
    const qint64 lote = janela.Lote();
    ASSERT_GT(lote, 0);
    janela.B_Envia->Click();
    ASSERT_TRUE(janela.Enviado()) << dialogs.Messages().join(u'|').toStdString() << Problemas().toStdString();
    EXPECT_EQ(janela.L_Lote->Caption(), QStringLiteral("Lote %1 enviado").arg(lote));

    // The user picks the Safra account in the list.
    auto *combo = static_cast<QComboBox *>(janela.CB_Conta);
    const int safra = Contas(janela).indexOf(2);
    ASSERT_GE(safra, 0);
    combo->setCurrentIndex(safra);
    emit combo->activated(safra);
    EXPECT_EQ(janela.Conta(), 2);
    EXPECT_EQ(janela.L_Lote->Caption(), QString());
    EXPECT_EQ(janela.Lote(), 0);
    EXPECT_FALSE(janela.B_Envia->Enabled());
    EXPECT_EQ(VistoDeFora(QStringLiteral("SELECT SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE "
                                         "SEQUENCIAL_PAGAMENTO = %1")
                              .arg(lote))
                  .toString(),
              u"E");
}

} // namespace
