// Rendering the page model: PDF files, printer output, page images and the viewer.
#include "platform/reports/qrpreview.h"
#include "platform/reports/qrviewer.h"
#include "fixture/scripted_dialogs.h"
#include "platform/reports/quickrep.h"
#include "platform/reports/reportrender.h"
#include "platform/ui/configuraimpressora.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

namespace {

// A report of Rows detail lines of 40 units under a page header.
struct PagedReport {
    TQuickRep Report;
    TReportRows Rows{{{QStringLiteral("N"), ftInteger}}};
    TQRBand *Detail;
    explicit PagedReport(int RowCount)
    {
        Report.DataSet = &Rows;
        Report.ReportTitle = QStringLiteral("Listagem de teste");
        auto *header = new TQRBand(&Report, rbPageHeader, QStringLiteral("Cabecalho"), 40);
        auto *line = header->AddPrintable<TQRShape>(QStringLiteral("Linha"));
        line->Shape = qrsHorLine;
        line->SetBounds(0, 36, header->Width(), 4);
        Detail = new TQRBand(&Report, rbDetail, QStringLiteral("Detalhe"), 40);
        auto *n = Detail->AddPrintable<TQRDBText>(QStringLiteral("N"));
        n->DataField = QStringLiteral("N");
        for (int i = 1; i <= RowCount; ++i)
            Rows.AppendRow({i});
    }
};

QByteArray ReadAll(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int PdfPageObjects(const QByteArray &Pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(Pdf).count(page));
}

} // namespace

TEST(ReportPdf, WritesOnePdfPagePerReportPage)
{
    QTemporaryDir dir;
    for (const int rows : {1, 60}) {
        PagedReport r(rows);
        const int pages = r.Report.Prepare().PageCount();
        ASSERT_EQ(pages, rows == 1 ? 1 : 3);
        const QString path = dir.filePath(QStringLiteral("r%1.pdf").arg(rows));
        QString error;
        ASSERT_TRUE(r.Report.ExportToPdf(path, &error)) << error.toStdString();
        const QByteArray pdf = ReadAll(path);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        EXPECT_EQ(PdfPageObjects(pdf), pages);
    }
}

TEST(ReportPdf, LandscapeAndFailures)
{
    QTemporaryDir dir;
    PagedReport r(2);
    r.Report.Page.Orientation = poLandscape;
    const QString path = dir.filePath(QStringLiteral("paisagem.pdf"));
    ASSERT_TRUE(r.Report.ExportToPdf(path));
    // The media box of an A4 landscape page, in points: 842 x 595.
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
    const auto m = box.match(QString::fromLatin1(ReadAll(path)));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 842, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 595, 1);

    QString error;
    EXPECT_FALSE(r.Report.ExportToPdf(dir.filePath(QStringLiteral("nao/existe/r.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nao/existe/r.pdf")));
}

// A file the system takes but cannot keep is no file written: the export and a printer
// that prints to PDF both say so.
TEST(ReportPdf, AFileThatCannotBeWrittenWholeIsAFailureWithItsCause)
{
    PagedReport r(2);
    QString error;
    EXPECT_FALSE(r.Report.ExportToPdf(QStringLiteral("/dev/full"), &error));
    EXPECT_EQ(error, QStringLiteral("Não foi possível gravar o arquivo /dev/full: não há espaço livre no dispositivo"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/dev/full"));
    EXPECT_FALSE(r.Report.Print(&printer));
}

// A PDF the disk takes only in part never takes the path: a new one leaves no file (not
// even an empty one), one over an earlier file leaves that file as it was.
TEST(ReportPdf, APdfCutShortNeverTakesThePath)
{
    QTemporaryDir dir;
    const QString novo = dir.filePath(QStringLiteral("novo.pdf"));
    const QString antigo = dir.filePath(QStringLiteral("antigo.pdf"));
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-anterior");
    }
    PagedReport r(40);
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit pequeno = antes;
    pequeno.rlim_cur = 512; // less than any page
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
    QString erroNovo, erroAntigo;
    const bool okNovo = r.Report.ExportToPdf(novo, &erroNovo);
    const bool okAntigo = r.Report.ExportToPdf(antigo, &erroAntigo);
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);
    EXPECT_FALSE(okNovo);
    EXPECT_FALSE(okAntigo);
    EXPECT_TRUE(erroNovo.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + novo))
        << qPrintable(erroNovo);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("antigo.pdf")});
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-anterior"));
}

TEST(ReportPrinter, PrintsEveryPageToThePrinter)
{
    QTemporaryDir dir;
    PagedReport r(60);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    printer.setOutputFileName(path);
    ASSERT_TRUE(r.Report.Print(&printer));
    EXPECT_EQ(PdfPageObjects(ReadAll(path)), r.Report.PageCount());

    // The print set-up decides; cancelling prints nothing.
    int asked = 0;
    TQuickRep::PrintSetupHandler = [&](QPrinter &) {
        ++asked;
        return false;
    };
    EXPECT_FALSE(r.Report.Print());
    TQuickRep::PrintSetupHandler = nullptr;
    EXPECT_EQ(asked, 1);
}

TEST(ReportImage, DrawsTextsAndLinesWhereThePageModelPlacesThem)
{
    TQuickRep report;
    auto *band = new TQRBand(&report, rbTitle, QStringLiteral("Titulo"), 60);
    auto *label = band->AddPrintable<TQRLabel>(QStringLiteral("Rotulo"));
    label->Caption = QStringLiteral("MMMMMMMM");
    label->SetFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    label->Top = 5;
    auto *box = band->AddPrintable<TQRShape>(QStringLiteral("Caixa"));
    box->SetBounds(400, 5, 100, 40);
    box->Brush = QBrush(Qt::black);
    const TReportDocument &doc = report.Prepare();
    const TReportPage &page = doc.Pages[0];
    const QRectF text = page.Item(QStringLiteral("Rotulo"))->Rect;

    const double scale = 2.0;
    const QImage image = RenderReportPage(page, scale);
    EXPECT_EQ(image.width(), qCeil(page.Size.width() * scale));
    auto dark = [&](QRectF r) {
        int n = 0;
        const QRect px = QRectF(r.topLeft() * scale, r.bottomRight() * scale).toRect() & image.rect();
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(dark(text), 50);
    EXPECT_GT(dark(page.Item(QStringLiteral("Caixa"))->Rect.adjusted(2, 2, -2, -2)), 100 * 40 * 3);
    // Nothing between the text and the box, nothing below the band.
    EXPECT_EQ(dark(QRectF(text.right() + 4, text.top(), MmToUnits(10) + 400 - text.right() - 8, 40)), 0);
    EXPECT_EQ(dark(QRectF(0, MmToUnits(10) + 70, page.Size.width(), 200)), 0);
}

TEST(ReportViewer, NavigatesZoomsAndRefreshes)
{
    PagedReport r(60);
    int prepared = 0;
    r.Report.BeforePrint = [&](TQuickRep &, bool &) { ++prepared; };
    TQRViewer viewer;
    viewer.resize(800, 600);
    QSignalSpy pages(&viewer, &TQRViewer::PageChange);
    viewer.SetReport(&r.Report);
    EXPECT_EQ(prepared, 1);
    ASSERT_EQ(viewer.PageCount(), 3);
    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    EXPECT_EQ(viewer.Status(), QStringLiteral("Página 1 de 3"));

    viewer.NextPage();
    viewer.NextPage();
    viewer.NextPage(); // held at the last page
    EXPECT_EQ(viewer.AbsolutePageNo(), 3);
    viewer.PriorPage();
    EXPECT_EQ(viewer.AbsolutePageNo(), 2);
    viewer.GotoPage(99);
    EXPECT_EQ(viewer.AbsolutePageNo(), 3);
    viewer.GotoPage(-4);
    EXPECT_EQ(viewer.AbsolutePageNo(), 1);
    viewer.LastPage();
    viewer.FirstPage();
    EXPECT_EQ(pages.count(), 8); // the first showing, then every move that changed the page

    viewer.SetZoomPercentage(50);
    EXPECT_EQ(viewer.ZoomSetting(), TQRViewer::zsPercentage);
    EXPECT_EQ(viewer.ZoomPercentage(), 50);
    viewer.SetZoomSetting(TQRViewer::zs100Percent);
    EXPECT_EQ(viewer.ZoomPercentage(), 100);
    viewer.SetZoomSetting(TQRViewer::zsPageWidth);
    const int width = viewer.ZoomPercentage();
    viewer.SetZoomSetting(TQRViewer::zsWholePage);
    EXPECT_LT(viewer.ZoomPercentage(), width); // 800x600: the page's height decides
    EXPECT_FALSE(viewer.PageImage().isNull());

    viewer.GotoPage(2);
    viewer.RefreshReport();
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(viewer.AbsolutePageNo(), 2);
}

TEST(ReportPreviewWindow, ShownModallyThroughTheDialogsServiceAndSavesPdf)
{
    ScriptedDialogs dlg;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
    PagedReport r(60);
    r.Report.PreviewZoom = qrZoomToFit;
    dlg.Answer(mrOk, path);
    bool shown = false;
    dlg.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
        shown = true;
        auto *preview = dynamic_cast<TQRPreview *>(form);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->Caption(), QStringLiteral("Listagem de teste"));
        EXPECT_EQ(preview->Viewer()->PageCount(), 3);
        EXPECT_EQ(preview->Viewer()->ZoomSetting(), TQRViewer::zsWholePage);
        preview->SaveAsPdf();
        form->Close();
    });
    r.Report.Preview();
    EXPECT_TRUE(shown);
    ASSERT_EQ(dlg.Calls.size(), 1u);
    EXPECT_EQ(dlg.Calls[0].Kind, TDialogKind::SaveFile);
    // The export writes over a file of that name: the dialog is asked to confirm one.
    EXPECT_TRUE(dlg.Calls[0].ConfirmOverwrite);
    EXPECT_EQ(PdfPageObjects(ReadAll(path)), 3);
}

// A name typed without ".pdf" is saved with it: when that file is there already, the user
// is asked before it is replaced (the dialog only asked about the name typed); "Não" goes
// back to the dialog.
TEST(ReportPreviewWindow, ANameWithoutTheExtensionDoesNotReplaceAnotherFileUnasked)
{
    QTemporaryDir dir;
    const QString digitado = dir.filePath(QStringLiteral("listagem"));
    const QString arquivo = digitado + QStringLiteral(".pdf");
    const QByteArray antigo("%PDF-1.4 relatorio anterior");
    struct Caso {
        const char *nome;
        bool existe;
        int resposta;  // to the question; 0: none asked
        bool outraVez; // the dialog again, then cancelled
    };
    for (const Caso &c : {Caso{"no file of that name", false, 0, false}, Caso{"replaced", true, mrYes, false},
                          Caso{"refused", true, mrNo, true}}) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        if (c.existe) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antigo);
        }
        ScriptedDialogs dlg;
        PagedReport r(60);
        dlg.Answer(mrOk, digitado);
        if (c.resposta)
            dlg.Expect(PerguntaSubstituiArquivo(arquivo), c.resposta);
        if (c.outraVez)
            dlg.Answer(mrCancel);
        dlg.OnModal(QStringLiteral("QRPreview"), [&](TForm *form) {
            dynamic_cast<TQRPreview *>(form)->SaveAsPdf();
            form->Close();
        });
        r.Report.Preview();
        if (c.outraVez) {
            EXPECT_EQ(ReadAll(arquivo), antigo);
            ASSERT_EQ(dlg.Calls.size(), 3u);
            EXPECT_EQ(dlg.Calls[2].Kind, TDialogKind::SaveFile);
            EXPECT_EQ(dlg.Calls[2].Offered, arquivo);
        } else {
            EXPECT_EQ(PdfPageObjects(ReadAll(arquivo)), 3);
        }
        EXPECT_FALSE(QFile::exists(digitado));
    }
}
