// The base reports: the company logo loaded once, the empty data set rule of each
// generation, and the common header and footer.
#include "forms/u_relatorio_default.h"
#include "forms/u_relatorio_default5.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The 60 x 20 size is how a test recognises this picture in a printed item: the item's rectangle
// may stretch, but its image must keep these dimensions.
QImage Logo()
{
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    return img;
}

// Installs a logo source for one test and counts its calls.
struct LogoSource {
    int Calls = 0;
    bool Fail = false;
    LogoSource()
    {
        // The lambda holds this object's address, and the hook is one global: the object must stay
        // in place while installed, and a second source would replace the first. The count rises
        // before the throw, so a failed attempt is counted too.
        LogotipoEmpresaHook = [this] {
            ++Calls;
            if (Fail)
                throw std::runtime_error("LOGOTIPO ilegível");
            return Logo();
        };
    }
    // Without this reset the hook would keep a pointer to a destroyed object, and a later test's
    // report could call it.
    ~LogoSource() { LogotipoEmpresaHook = nullptr; }
};

// Enough rows of one detail line for three pages.
struct Rows {
    TReportRows Data{{{QStringLiteral("N"), ftInteger}}};
    explicit Rows(int Count)
    {
        for (int i = 0; i < Count; ++i)
            Data.AppendRow({i});
    }
};

// The report keeps only a pointer to the data, so the rows must outlive each Prepare; the tests
// declare them before the report for that reason. At 300 units a row, nine rows are expected to
// need three pages or more, and one row a single page.
template <class Report>
void AddDetail(Report &r, TReportDataSet *Data)
{
    r.DataSet = Data;
    auto *detail = new TQRBand(&r, rbDetail, QStringLiteral("Detalhe"), 300);
    detail->AddPrintable<TQRDBText>(QStringLiteral("N"))->DataField = QStringLiteral("N");
}

} // namespace

TEST(RelatorioDefault, LogoLoadedOncePerReportOnEveryPage)
{
    LogoSource source;
    Rows rows(9);
    TF_Relatorio_Default r;
    AddDetail(r, &rows.Data);
    const TReportDocument &doc = r.Prepare();
    ASSERT_GE(doc.PageCount(), 3);
    for (const auto &page : doc.Pages) {
        const TReportItem *logo = page.Item(QStringLiteral("QRImage1"));
        ASSERT_NE(logo, nullptr);
        EXPECT_TRUE(logo->Stretch);
        EXPECT_EQ(logo->Image.size(), QSize(60, 20));
        EXPECT_NEAR(logo->Rect.topLeft().x(), MmToUnits(10), 0.01);
        EXPECT_NEAR(logo->Rect.topLeft().y(), MmToUnits(10), 0.01);
    }
    r.Prepare();
    EXPECT_EQ(source.Calls, 1);
    EXPECT_EQ(r.QRImage1->Tag, 1);

    // The second generation runs the loader from the report and from every header.
    TF_Relatorio_Default5 r5;
    AddDetail(r5, &rows.Data);
    EXPECT_GE(r5.Prepare().PageCount(), 3);
    r5.Prepare();
    // The count carries on from the first report: 1 + 1 = 2, so this report also loaded once, over
    // several headers and two runs.
    EXPECT_EQ(source.Calls, 2);
    EXPECT_NE(r5.Document().Pages[2].Item(QStringLiteral("QRImage1")), nullptr);
}

TEST(RelatorioDefault, LogoFailureOrDisabledImagePrintsWithoutLogo)
{
    LogoSource source;
    // Set before the report exists, so its first load attempt already fails.
    source.Fail = true;
    Rows rows(1);
    TF_Relatorio_Default r;
    AddDetail(r, &rows.Data);
    const TReportDocument &doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.Pages[0].Item(QStringLiteral("QRImage1")), nullptr);
    // The loader's exception must not escape Prepare or cost the page its detail row.
    EXPECT_NE(doc.Pages[0].Item(QStringLiteral("N")), nullptr);
    r.Prepare();
    EXPECT_EQ(source.Calls, 1); // tried once only

    TF_Relatorio_Default5 r5;
    r5.QRImage1->Enabled = false;
    AddDetail(r5, &rows.Data);
    r5.Prepare();
    // Still the single call of the report above: a disabled image never asks the source, and its
    // Tag stays 0, where a loaded one has 1.
    EXPECT_EQ(source.Calls, 1);
    EXPECT_EQ(r5.QRImage1->Tag, 0);

    LogotipoEmpresaHook = nullptr; // no source: no logo, and no failure
    TF_Relatorio_Default none;
    AddDetail(none, &rows.Data);
    EXPECT_EQ(none.Prepare().Pages[0].Item(QStringLiteral("QRImage1")), nullptr);
}

TEST(RelatorioDefault, EmptyDataSetRuleOfEachGeneration)
{
    Rows empty(0);
    TF_Relatorio_Default first;
    AddDetail(first, &empty.Data);
    // With no rows the first generation makes no page at all, while the second below still prints
    // one with its title and no detail band.
    EXPECT_EQ(first.Prepare().PageCount(), 0);

    TF_Relatorio_Default5 second;
    AddDetail(second, &empty.Data);
    const TReportDocument &doc = second.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.Pages[0].Item(QStringLiteral("QRLabel1"))->Text(), QStringLiteral("Título do Relatório"));
    EXPECT_TRUE(doc.Pages[0].BandsNamed(QStringLiteral("Detalhe")).isEmpty());
    EXPECT_EQ(second.ReportTitle, QStringLiteral("Visualização"));
    EXPECT_TRUE(second.PreviewMaximized);
    EXPECT_EQ(second.PreviewZoom, qrZoomToFit);
}

TEST(RelatorioDefault, HeaderAndFooterOfTheBases)
{
    Rows rows(1);
    TF_Relatorio_Default r;
    AddDetail(r, &rows.Data);
    // A fixed clock, set before Prepare, gives the footer's date and time a known text, day first.
    r.Clock = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); };
    const TReportPage &page = r.Prepare().Pages[0];
    // 10 mm of margin plus 190 mm of print width puts the right edge at 200 mm.
    const double x0 = MmToUnits(10), right = x0 + MmToUnits(190);
    EXPECT_EQ(r.Page.Orientation, poPortrait);
    EXPECT_NEAR(page.Size.height(), MmToUnits(297), 0.01);

    const TReportItem *title = page.Item(QStringLiteral("QRLabel1"));
    EXPECT_EQ(title->Font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(title->Font.pointSize(), 14);
    EXPECT_NEAR(title->Rect.right(), right, 0.01);
    const auto header = page.BandsNamed(QStringLiteral("QRBand2"));
    const auto footer = page.BandsNamed(QStringLiteral("QRBand4"));
    ASSERT_EQ(header.size(), 1);
    ASSERT_EQ(footer.size(), 1);
    EXPECT_NEAR(header[0]->Rect.height(), 56, 0.01);
    EXPECT_NEAR(footer[0]->Rect.height(), 34, 0.01);
    // The page is 297 mm high, so a footer ending at 287 mm rests on a 10 mm bottom margin.
    EXPECT_NEAR(footer[0]->Rect.bottom(), MmToUnits(287), 0.01);
    const TReportItem *under = page.Item(QStringLiteral("QRShape1"));
    ASSERT_NE(under, nullptr);
    EXPECT_GT(under->Rect.top(), title->Rect.bottom());
    EXPECT_LE(under->Rect.top(), header[0]->Rect.bottom());
    EXPECT_NEAR(page.Item(QStringLiteral("QRShape2"))->Rect.top(), footer[0]->Rect.top() + 2, 0.01);

    QStringList foot;
    for (const char *name : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        foot << page.Item(QString::fromLatin1(name))->Text();
    EXPECT_EQ(foot, (QStringList{"KORVA - Sistemas Corporativos", "Emissão:", "02/01/2026 03:04:05", "Página:", "1"}));
    // The foot's texts do not run into one another and stay on the page.
    double previous = 0;
    for (const char *name : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"}) {
        // The names run from left to right, so each item must start no earlier than the previous
        // one ended.
        const TReportItem *item = page.Item(QString::fromLatin1(name));
        EXPECT_GE(item->Rect.left(), previous) << name;
        previous = item->Rect.right();
    }
    // The variable now holds the right edge of the last item, the page number.
    EXPECT_LE(previous, right + 0.01);

    TF_Relatorio_Default5 r5;
    AddDetail(r5, &rows.Data);
    const TReportPage &page5 = r5.Prepare().Pages[0];
    // The second generation's text begins with a space, though its item still starts exactly at
    // the left margin.
    EXPECT_EQ(page5.Item(QStringLiteral("QRLabel4"))->Text(), QStringLiteral(" KORVA - Sistemas Corporativos"));
    EXPECT_NEAR(page5.Item(QStringLiteral("QRLabel4"))->Rect.left(), x0, 0.01);
    EXPECT_NEAR(page5.Item(QStringLiteral("QRSysData2"))->Rect.right(), right, 0.01);
    EXPECT_EQ(page5.Item(QStringLiteral("QRLabel1"))->Font.family(), QStringLiteral("Arial"));
    EXPECT_NEAR(page5.BandsNamed(QStringLiteral("QRBand4"))[0]->Rect.height(), 33, 0.01);
}
