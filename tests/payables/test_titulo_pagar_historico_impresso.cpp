// The title detail's payment history printed: one line per payment and reversal, the
// summary with or without the foreign row, a PDF of it; the reversals red in the grid and
// the current title bold in the conversion grids.
#include "detalhe_titulo_fixture.h"

#include "forms/u_preview.h"
#include "payables/u_titulo_pagar_detalhe_historico.h"
#include "platform/reports/quickrep.h"
#include "fixture/pagina_visivel.h"

#include <QFile>
#include <QLocale>

namespace {

// The helpers find printed items and bands by name, so renaming one in the report makes them come
// back empty. H() is looked up through the detail window each time, so it belongs inside the
// callbacks that run while that window is open.
class HistoricoImpresso : public DetalheTitulo {
protected:
    THistoricoTitulo *H() const { return THistoricoTitulo::Do(D()); }
    // Prints the history of the title and hands its page model to Ver.
    void Imprime(qint64 Titulo, const std::function<void(const TReportDocument &)> &Ver)
    {
        // The list is opened first, then the detail, and the preview's handler is registered
        // before the print button is clicked. The preview runs modally inside Click(), so a
        // handler registered afterwards would come too late, and the handler has to set a modal
        // result to let the click return.
        AbreTodos();
        AbreDetalhe(Titulo, Como::Altera, [&] {
            dialogs.OnModal(QStringLiteral("F_Preview"), [&](TForm *f) {
                // A fatal ASSERT inside Ver leaves only Ver, so the spacing and PDF checks below
                // still run and the preview is still closed.
                Ver(H()->RB_Relatorio->Document());
                // Every text in its cell and clear of its neighbours, as the paper shows it.
                EXPECT_EQ(TextosSemFolga(H()->RB_Relatorio->Document()), QStringList());
                // The title's number in the name keeps the files of different titles apart in the
                // temporary folder.
                const QString pdf = Db.TempDir() + QStringLiteral("/historico_%1.pdf").arg(Titulo);
                QString erro;
                EXPECT_TRUE(H()->RB_Relatorio->ExportToPdf(pdf, &erro)) << erro.toStdString();
                QFile f2(pdf);
                ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
                // A PDF file opens with these five bytes; the size check then rules out a file
                // that holds little more than its header.
                EXPECT_TRUE(f2.read(5) == "%PDF-");
                EXPECT_GT(f2.size(), 1000);
                f->SetModalResult(mrOk);
            });
            D()->b_imprimir->Click();
        });
    }
    // Collects across pages in printing order, so a field of the detail lines gives one entry per
    // line. Comparing the whole list therefore checks how many lines came out and in which order,
    // and an item that was not printed gives an empty list.
    static QStringList Textos(const TReportDocument &Doc, const QString &Nome)
    {
        QStringList l;
        for (const TReportPage &p : Doc.Pages)
            for (const TReportItem &i : p.Items)
                if (i.Name == Nome && i.Kind == TReportItemKind::Text)
                    l << i.Text();
        return l;
    }
    // Returns the first match as a pointer into Doc itself, good only while that document lives
    // unchanged. Null means that nothing with the name was printed, so callers assert before using
    // it.
    static const TReportItem *Item(const TReportDocument &Doc, const QString &Nome)
    {
        for (const TReportPage &p : Doc.Pages)
            for (const TReportItem &i : p.Items)
                if (i.Name == Nome)
                    return &i;
        return nullptr;
    }
    // Gives the band's first placement. An absent band yields a null rectangle whose top is 0, so
    // an offset taken from it would be measured from the top of the page.
    static QRectF Banda(const TReportDocument &Doc, const QString &Nome)
    {
        for (const TReportPage &p : Doc.Pages)
            for (const TReportBandPlacement &b : p.Bands)
                if (b.Name == Nome)
                    return b.Rect;
        return QRectF();
    }
    // A reversal takes two rows: number 31 against bank movement 902, then the link from 31 to
    // title payment 902. Both are dated or tied so that the history shows the payment together
    // with its reversal.
    void Estorna902()
    {
        Commit(QStringLiteral(
            "INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (SEQUENCIAL_ESTORNO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
            "DATA, USUARIO, DATA_CRIACAO) VALUES (31, 902, TRUNC(SYSDATE) - 1, 'KORVA', SYSDATE - 1)"));
        Commit(QStringLiteral("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (SEQUENCIAL_ESTORNO, "
                              "SEQUENCIAL_PAGAMENTO_TITULO) VALUES (31, 902)"));
    }
};

// Without a first foreign currency the window shows no foreign row: the payment and its
// reversal, four summary rows with the open value in the foreign row's place.
TEST_F(HistoricoImpresso, NationalTitlePrintsPaymentReversalAndFourSummaryRows)
{
    // Both changes are committed before Imprime opens the windows, so the list and the detail read
    // the title in this state.
    Commit(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = NULL"));
    Estorna902();
    // The expected open value is asked of the database after the reversal is stored, not written
    // as a constant, so it follows the demo data.
    const double aberto =
        VistoDeFora(QStringLiteral("SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(7004) FROM DUAL")).toDouble();
    Imprime(7004, [&](const TReportDocument &doc) {
        ASSERT_EQ(doc.PageCount(), 1);
        // The reversal comes after its payment with the sign turned, so the two lines cancel out:
        // 1.000,00 - 1.000,00 = 0.
        EXPECT_EQ(Textos(doc, QStringLiteral("ppDB_VALOR_LIQUIDO")),
                  QStringList({QStringLiteral("1.000,00"), QStringLiteral("-1.000,00")}));
        EXPECT_EQ(Textos(doc, QStringLiteral("ppTitulo")), QStringList{QStringLiteral("Histórico Pagamento")});
        EXPECT_EQ(Textos(doc, QStringLiteral("ppNumeroTitulo")), QStringList{QStringLiteral("UC 4471920/11")});
        EXPECT_EQ(Textos(doc, QStringLiteral("ppFornecedor")),
                  QStringList{QStringLiteral("Companhia Paranaense de Energia")});
        EXPECT_EQ(Textos(doc, QStringLiteral("ppOriginal")), QStringList{QStringLiteral("3.000,00")});
        // Compared with the window's caption instead of a literal, which ties the printed label to
        // what the window shows.
        EXPECT_EQ(Textos(doc, QStringLiteral("ppLabelLiquidadoN")), QStringList{D()->LbNacional->Caption()});
        EXPECT_FALSE(D()->LbEstrangeira1->Visible());
        EXPECT_TRUE(Textos(doc, QStringLiteral("ppLabelLiquidadoE")).isEmpty());
        EXPECT_TRUE(Textos(doc, QStringLiteral("ppLiquidadoE")).isEmpty());
        // The history's open value.
        EXPECT_EQ(Textos(doc, QStringLiteral("ppEmAberto")),
                  QStringList{QLocale(QLocale::Portuguese, QLocale::Brazil).toString(aberto, 'f', 2)});
        const TReportItem *emAberto = Item(doc, QStringLiteral("ppLabelEmAberto"));
        ASSERT_TRUE(emAberto);
        // 0.8646 * 96 is about 83.0, so the label must start between 82.5 and 83.5 below the top
        // of the band. The foreign title's test expects ppLabelLiquidadoE at this same offset,
        // which is how one row is shown to take the other's place.
        EXPECT_NEAR(emAberto->Rect.top() - Banda(doc, QStringLiteral("ppSummaryBand1")).top(), 0.8646 * 96, 0.5);
        EXPECT_EQ(Textos(doc, QStringLiteral("ppLabelKorva")),
                  QStringList{QStringLiteral("KORVA - Sistemas Corporativos (RB)")});
        // value(0) gives an empty string if nothing was printed, so a missing item fails the check
        // instead of reading past the list's end.
        EXPECT_TRUE(Textos(doc, QStringLiteral("ppEmissao")).value(0).startsWith(QStringLiteral("Emissão : ")));
    });
    // The reversal is red in the grid, the payment black.
    L->Free();
    // Clearing the pointer leaves nothing aimed at the freed list before the windows are opened
    // again.
    L = nullptr;
    AbreTodos();
    AbreDetalhe(7004, Como::Altera, [&] {
        ASSERT_EQ(D()->Q_Baixa->RecordCount(), 2);
        QList<int> cores;
        for (int r = 0; r < 2; ++r)
            cores << int(D()->DBGrid1->CellColors(r, 7).TextColor);
        // Both lists are sorted, so the check depends neither on which row holds the reversal nor
        // on how the colour constants compare as numbers.
        std::sort(cores.begin(), cores.end());
        QList<int> esperado{int(clBlack), int(clRed)};
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(cores, esperado);
    });
}

// A title in the first foreign currency prints five summary rows.
TEST_F(HistoricoImpresso, ForeignTitlePrintsTheForeignRow)
{
    // Payment 961 settles 500 of title 7005 in currency 2, the amount expected below as "500,00"
    // in the foreign row.
    Commit(QStringLiteral(
        "INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
        "SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_BRUTO, VALOR_LIQUIDO, DATA_PAGAMENTO, CODIGO_TIPO_BAIXA, "
        "VALOR_PRINCIPAL, CODIGO_MOEDA) VALUES (961, 7005, 901, 500, 500, TRUNC(SYSDATE) - 1, 1, 500, 2)"));
    bool estrangeira = false;
    Imprime(7005, [&](const TReportDocument &doc) {
        estrangeira = D()->LbEstrangeira1->Visible();
        ASSERT_TRUE(estrangeira) << "the window shows the first foreign currency's row";
        EXPECT_EQ(Textos(doc, QStringLiteral("ppLabelLiquidadoE")), QStringList{D()->LbEstrangeira1->Caption()});
        EXPECT_EQ(Textos(doc, QStringLiteral("ppLiquidadoE")), QStringList{QStringLiteral("500,00")});
        EXPECT_EQ(Textos(doc, QStringLiteral("ppLabelLiquidadoN")), QStringList{QStringLiteral("Liquidado")});
        const TReportItem *aberto = Item(doc, QStringLiteral("ppLabelEmAberto"));
        const TReportItem *e = Item(doc, QStringLiteral("ppLabelLiquidadoE"));
        ASSERT_TRUE(aberto && e);
        // With the foreign row present the open value moves down a row: its label starts no higher
        // than the foreign label's bottom edge, give or take half a unit.
        EXPECT_GT(aberto->Rect.top(), e->Rect.bottom() - 0.5);
        EXPECT_NEAR(e->Rect.top() - Banda(doc, QStringLiteral("ppSummaryBand1")).top(), 0.8646 * 96, 0.5);
    });
}

TEST_F(HistoricoImpresso, EmptyHistoryPrintsNothing)
{
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        ASSERT_TRUE(D()->Q_Baixa->IsEmpty());
        // The handler is called directly so that EAbort, which stops the print after the message,
        // reaches the test.
        EXPECT_THROW(H()->b_imprimirClick(D()->b_imprimir), EAbort);
        EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Não há Dados para Imprimir! "));
    });
    EXPECT_FALSE(dialogs.ModalForms.contains(QStringLiteral("F_Preview")));
}

// The demo's conversion 12 took three titles of their own dates (7301-7303) into one
// (7304): opened from either side, the page heads with the conversion, the destination
// comes once and the title opened is the navy, bold row of its grid.
struct CasoConversao {
    qint64 Chave;
    bool Origem; // the title is one the conversion took
};

// Each case opens another title of the same conversion, and the expected grids are identical; only
// the highlighted row changes.
class Conversao : public HistoricoImpresso, public ::testing::WithParamInterface<CasoConversao> {};

TEST_P(Conversao, GridsListBothSidesOnceWithTheOpenedTitleInBold)
{
    const CasoConversao &c = GetParam();
    AbreTodos();
    AbreDetalhe(c.Chave, Como::Altera, [&] {
        TQuery *o = D()->Q_ConversaoOrigem;
        TQuery *d = D()->Q_ConversaoDestino;
        ASSERT_TRUE(o->Active() && d->Active());
        EXPECT_TRUE(D()->tbs_Conversao->TabVisible());
        QStringList origens, valores;
        for (int r = 0; r < o->RecordCount(); ++r) {
            origens << o->FieldByName(QStringLiteral("Chave"))->ValueAt(r).toString();
            valores << D()->dbg_Origem->CellText(r, 7);
        }
        EXPECT_EQ(origens, QStringList({QStringLiteral("7301"), QStringLiteral("7302"), QStringLiteral("7303")}));
        // The three origins add up to the destination's value checked below: 1.240,00 + 860,50 +
        // 1.399,50 = 3.500,00.
        EXPECT_EQ(valores,
                  QStringList({QStringLiteral("1.240,00"), QStringLiteral("860,50"), QStringLiteral("1.399,50")}));
        ASSERT_EQ(d->RecordCount(), 1) << "the destination once, whatever the number of origins";
        EXPECT_EQ(D()->dbg_Destino->CellText(0, 4), QStringLiteral("Acordo 58/2026"));
        // The page's head: the conversion, its date and the destination's value.
        EXPECT_EQ(D()->DBTextConversao->text(), QStringLiteral("12"));
        EXPECT_EQ(D()->DBTextDataConversao->text(),
                  QDate::currentDate().addDays(-4).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(D()->DBTextValorConversao->text(), QStringLiteral("3.500,00"));
        // Walks the rows and expects the highlight only where the key is the opened title's. With
        // 7304 no origin row is bold and the destination is; with 7302 the second origin row is
        // bold and the destination stays plain.
        const auto confere = [&](TDBGrid *g, TQuery *q) {
            for (int r = 0; r < q->RecordCount(); ++r) {
                const bool atual = q->FieldByName(QStringLiteral("Chave"))->ValueAt(r).toLongLong() == c.Chave;
                const TCellDrawInfo cor = g->CellColors(r, 0);
                EXPECT_EQ(cor.Bold, atual) << g->Name().toStdString() << " row " << r;
                EXPECT_EQ(int(cor.TextColor), int(atual ? clNavy : clBlack)) << g->Name().toStdString();
            }
        };
        confere(D()->dbg_Origem, o);
        confere(D()->dbg_Destino, d);
    });
}

// The side names the test, and googletest wants such names unique, so a second case for the same
// side would need a different name.
INSTANTIATE_TEST_SUITE_P(Lados, Conversao, ::testing::Values(CasoConversao{7304, false}, CasoConversao{7302, true}),
                         [](const auto &i) { return i.param.Origem ? std::string("Origem") : std::string("Destino"); });

// A title no conversion touched has no such page.
TEST_F(HistoricoImpresso, TitleNeverConvertedHasNoConversionPage)
{
    AbreTodos();
    AbreDetalhe(7001, Como::Altera, [&] {
        EXPECT_FALSE(D()->tbs_Conversao->TabVisible());
        EXPECT_TRUE(D()->Q_ConversaoDestino->IsEmpty());
    });
}

} // namespace
