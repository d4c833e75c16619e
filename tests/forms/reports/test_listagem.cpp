// Listings built at run time: which columns go in, where, with what alignment, and
// when the page turns to landscape.
#include "forms/u_listagem.h"
#include "forms/u_listagem5.h"

#include <gtest/gtest.h>

namespace {

// Tolerance for positions on the prepared page, where millimetres are converted to units.
constexpr double Tol = 0.01;

// Keeps the listing's columns and the data set's fields in step: Add puts the same field name and
// type in both.
struct Grid {
    TReportRows Rows;
    QVector<TColunaListagem> Columns;
    void Add(const QString &Field, double Width, TFieldType Type = ftString, bool Visible = true)
    {
        TColunaListagem c;
        c.Caption = QStringLiteral("Título ") + Field;
        c.FieldName = Field;
        c.Width = Width;
        c.Visible = Visible;
        c.FieldType = Type;
        Columns.append(c);
        Rows.AddColumn(Field, Type);
    }
    // Passes the address of Rows, so this Grid must outlive a listing that still reads its rows.
    TListagemGrid AsGrid() { return {{&Rows, Columns}}; }
};

// The cast is unchecked, so call it only on a band whose printables are all TQRDBText, as on the
// detail band. The heading band is compared through Lefts instead.
QStringList Fields(TQRBand *Band)
{
    QStringList out;
    for (auto *p : Band->Printables())
        out << static_cast<TQRDBText *>(p)->DataField;
    return out;
}

QVector<double> Lefts(TQRBand *Band)
{
    QVector<double> out;
    for (auto *p : Band->Printables())
        out << p->Left;
    return out;
}

} // namespace

TEST(Listagem, ColumnsLineUpAndTurnTheFootToLandscape)
{
    // An empty visible list shows every column. The same lefts are expected on the heading and
    // detail bands.
    struct Case {
        const char *name;
        QVector<double> widths;
        QVector<bool> visible;
        QStringList fields;
        QVector<double> lefts;
        bool landscape;
    };
    // The first column starts at 1 and each next one at the previous left plus its width plus 10:
    // widths 100 and 200 give 1, 111 and 321. A right end of 711 still fits portrait, while 771
    // turns the page. In the third case C2 would end at 621 + 500 = 1121 and is left out, so C3
    // takes the same left, 621.
    const Case cases[] = {
        {"fits portrait", {100, 200, 300}, {}, {"C0", "C1", "C2"}, {1, 111, 321}, false},
        {"third turns the page", {300, 300, 150}, {}, {"C0", "C1", "C2"}, {1, 311, 621}, true},
        {"too wide even in landscape is left out, the next tried there",
         {300, 300, 500, 100},
         {},
         {"C0", "C1", "C3"},
         {1, 311, 621},
         true},
        {"one column wider than landscape", {1100}, {}, {}, {}, true},
        {"hidden columns take no room", {400, 400, 300}, {true, false, true}, {"C0", "C2"}, {1, 411}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        for (int i = 0; i < c.widths.size(); ++i)
            g.Add(QStringLiteral("C%1").arg(i), c.widths[i], ftString, c.visible.isEmpty() || c.visible[i]);
        // A new listing for each case, so that neither a turned page nor columns carry over from
        // the one before.
        TF_Listagem listagem;
        // Read before CriaRelatorio, which moves these four controls when it turns the page.
        const double footLeft[] = {listagem.QRLabel5->Left, listagem.QRSysData1->Left, listagem.QRLabel6->Left,
                                   listagem.QRSysData2->Left};
        listagem.CriaRelatorio(g.AsGrid());

        EXPECT_EQ(Fields(listagem.DetailBand1), c.fields);
        EXPECT_EQ(Lefts(listagem.DetailBand1), c.lefts);
        EXPECT_EQ(Lefts(listagem.ColumnHeaderBand1), c.lefts);
        // The page turns even when the column that caused it is then left out: the single column
        // of 1100 gives landscape with no fields at all.
        EXPECT_EQ(listagem.Page.Orientation == poLandscape, c.landscape);
        const double shift = c.landscape ? 328 : 0;
        EXPECT_DOUBLE_EQ(listagem.QRLabel5->Left, footLeft[0] + shift);
        EXPECT_DOUBLE_EQ(listagem.QRSysData1->Left, footLeft[1] + shift);
        EXPECT_DOUBLE_EQ(listagem.QRLabel6->Left, footLeft[2] + shift);
        EXPECT_DOUBLE_EQ(listagem.QRSysData2->Left, footLeft[3] + shift);
        // Left out columns leave nothing behind on either band.
        EXPECT_EQ(listagem.ColumnHeaderBand1->Printables().size(), c.fields.size());
    }
}

// TF_Listagem5 ignores Visible, unlike TF_Listagem. A ends at 401, B runs from 411 to 811 and
// turns the page, and C would run from 821 to 1221.
TEST(Listagem, SecondGenerationTakesHiddenColumnsAndTurnsOnce)
{
    Grid g;
    g.Add(QStringLiteral("A"), 400);
    g.Add(QStringLiteral("B"), 400, ftString, false);
    g.Add(QStringLiteral("C"), 400);
    TF_Listagem5 listagem;
    const double dateLeft = listagem.QRSysData1->Left;
    listagem.CriaRelatorio(g.AsGrid());
    // B is hidden but printed; it turns the page; C does not fit even then.
    EXPECT_EQ(Fields(listagem.DetailBand1), (QStringList{"A", "B"}));
    EXPECT_EQ(listagem.Page.Orientation, poLandscape);
    // C overflows as well, yet the foot has moved by 328 once, not twice.
    EXPECT_DOUBLE_EQ(listagem.QRSysData1->Left, dateLeft + 328);
}

TEST(Listagem, AlignmentByGenerationAndSource)
{
    // Six columns of 60 end at 411, so all of them fit and each expected list has six entries, in
    // the order added here.
    Grid g;
    g.Add(QStringLiteral("NOME"), 60, ftString);
    g.Add(QStringLiteral("CODIGO"), 60, ftInteger);
    g.Add(QStringLiteral("VALOR"), 60, ftCurrency);
    g.Add(QStringLiteral("EMISSAO"), 60, ftDateTime);
    g.Add(QStringLiteral("DIA"), 60, ftDate);
    g.Add(QStringLiteral("OBS"), 60, ftMemo);
    // Only NOME gets alignments of its own, and different ones for title and text, so the checks
    // can tell which of the two was used, or that neither was.
    g.Columns[0].TitleAlignment = Qt::AlignHCenter;
    g.Columns[0].Alignment = Qt::AlignRight;

    auto alignments = [](TQRBand *band) {
        QVector<Qt::Alignment> out;
        for (auto *p : band->Printables())
            out << p->Alignment;
        return out;
    };
    const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;

    TF_Listagem first; // the grid's own alignments
    first.CriaRelatorio(g.AsGrid());
    // The heading follows TitleAlignment and the detail follows Alignment. The numeric columns
    // stay left, as their type plays no part here.
    EXPECT_EQ(alignments(first.ColumnHeaderBand1), (QVector<Qt::Alignment>{C, L, L, L, L, L}));
    EXPECT_EQ(alignments(first.DetailBand1), (QVector<Qt::Alignment>{R, L, L, L, L, L}));

    TF_Listagem5 grid; // by type: numbers right
    grid.CriaRelatorio(g.AsGrid());
    // NOME is left on both bands although its column asks for centre and right: the type decides,
    // not the column.
    EXPECT_EQ(alignments(grid.ColumnHeaderBand1), (QVector<Qt::Alignment>{L, R, R, L, L, L}));
    EXPECT_EQ(alignments(grid.DetailBand1), alignments(grid.ColumnHeaderBand1));

    // Both view types must give the same result, so one set of expectations serves the two passes.
    for (const bool banded : {false, true}) {
        TF_Listagem5 view; // by type: numbers, text and date-time right
        if (banded)
            view.CriaRelatorio(TListagemBandedTableView{{&g.Rows, g.Columns}});
        else
            view.CriaRelatorio(TListagemTableView{{&g.Rows, g.Columns}});
        // EMISSAO, a date-time, goes right, while DIA, a plain date, stays left with the memo.
        EXPECT_EQ(alignments(view.DetailBand1), (QVector<Qt::Alignment>{R, R, R, R, L, L}));
        EXPECT_EQ(alignments(view.ColumnHeaderBand1), alignments(view.DetailBand1));
    }
}

TEST(Listagem, WithoutADataSetNothingIsBuilt)
{
    Grid g;
    g.Add(QStringLiteral("A"), 100);
    // The column is kept and would fit the page, so the missing data set alone accounts for the
    // empty band.
    TListagemGrid none{{nullptr, g.Columns}};
    TF_Listagem listagem;
    listagem.CriaRelatorio(none);
    EXPECT_TRUE(listagem.DetailBand1->Printables().isEmpty());
    TF_Listagem5 listagem5;
    listagem5.CriaRelatorio(TListagemTableView{{nullptr, g.Columns}});
    EXPECT_TRUE(listagem5.DetailBand1->Printables().isEmpty());
}

TEST(Listagem, PrintedListingShowsHeadingsRowsAndTheMovedFoot)
{
    Grid g;
    // The lefts are 1, then 1 + 80 + 10 = 91, then 91 + 400 + 10 = 501. CIDADE ends at 801, which
    // turns the page.
    g.Add(QStringLiteral("SEQUENCIAL"), 80, ftInteger);
    g.Add(QStringLiteral("RAZAO_SOCIAL"), 400);
    g.Add(QStringLiteral("CIDADE"), 300);
    for (int i = 1; i <= 3; ++i)
        g.Rows.AppendRow({i, QStringLiteral("Fornecedor %1 Ltda").arg(i), QStringLiteral("Curitiba")});
    TF_Listagem listagem;
    // A fixed clock makes the issue date in the foot a known text. It has to be set before Prepare
    // produces the page.
    listagem.Clock = [] { return QDateTime(QDate(2026, 12, 15), QTime(8, 0)); };
    listagem.CriaRelatorio(g.AsGrid());
    listagem.QRLabel1->Caption = QStringLiteral("Listagem Fornecedores");
    const TReportDocument &doc = listagem.Prepare();
    // Fatal, since Pages[0] is read below.
    ASSERT_EQ(doc.PageCount(), 1);
    ASSERT_TRUE(doc.Landscape);
    const TReportPage &page = doc.Pages[0];
    EXPECT_NEAR(page.Size.width(), MmToUnits(297), Tol);
    // Left margin of 10 mm. With the same margin on the right, 297 mm leaves the 277 mm used as
    // the band width below.
    const double x0 = MmToUnits(10);

    // Header 49 high, then the headings, then one line of 14 per row.
    const TReportItem *heading = page.Item(QStringLiteral("QRLabel_RAZAO_SOCIAL"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Text(), QStringLiteral("Título RAZAO_SOCIAL"));
    EXPECT_TRUE(heading->Font.bold());
    EXPECT_NEAR(heading->Rect.left(), x0 + 91, Tol);
    const auto cities = page.ItemsNamed(QStringLiteral("QRDBText_CIDADE"));
    ASSERT_EQ(cities.size(), 3);
    EXPECT_NEAR(cities[0]->Rect.left(), x0 + 501, Tol);
    // The first and third rows are two lines apart: 2 * 14 = 28.
    EXPECT_NEAR(cities[2]->Rect.top() - cities[0]->Rect.top(), 28, Tol);
    // The index counts from zero, so 1 is the second row.
    EXPECT_EQ(page.Item(QStringLiteral("QRDBText_RAZAO_SOCIAL"), 1)->Text(), QStringLiteral("Fornecedor 2 Ltda"));
    EXPECT_EQ(page.Item(QStringLiteral("QRDBText_SEQUENCIAL"), 2)->Font.pointSize(), 9);
    EXPECT_NEAR(page.BandsNamed(QStringLiteral("ColumnHeaderBand1"))[0]->Rect.top(), MmToUnits(10) + 49, Tol);

    // The title on the right of the landscape band; the foot moved with the page.
    EXPECT_NEAR(page.Item(QStringLiteral("QRLabel1"))->Rect.right(), x0 + MmToUnits(277), Tol);
    // The label's own left is 430 and the landscape shift adds 328, so it prints 758 from the
    // margin.
    EXPECT_NEAR(page.Item(QStringLiteral("QRLabel5"))->Rect.left(), x0 + 430 + 328, Tol);
    EXPECT_EQ(page.Item(QStringLiteral("QRSysData1"))->Text(), QStringLiteral("15/12/2026 08:00:00"));
    EXPECT_EQ(page.Item(QStringLiteral("QRSysData2"))->Text(), QStringLiteral("1"));
    EXPECT_EQ(page.Item(QStringLiteral("QRLabel4"))->Text(), QStringLiteral("KORVA - Sistemas Corporativos"));
    // Lines of the base are off; the foot's top edge is drawn instead.
    EXPECT_EQ(page.Item(QStringLiteral("QRShape1")), nullptr);
    EXPECT_EQ(page.Item(QStringLiteral("QRShape2")), nullptr);
    // The edge is found under the band's own name and is a line as wide as the band.
    const TReportItem *edge = page.Item(QStringLiteral("QRBand4"));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->Kind, TReportItemKind::Line);
    EXPECT_NEAR(edge->Rect.width(), MmToUnits(277), Tol);
}
