#include "platform/reports/reportrender.h"
#include "platform/files/arquivointeiro.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Fonts are given in points; the painter is scaled to report units, so the point
// size is corrected for the device's own resolution.
QFont DeviceFont(QFont Font, const QPaintDevice *Device)
{
    const int dpi = Device ? Device->logicalDpiY() : 96;
    if (Font.pointSizeF() > 0 && dpi > 0)
        Font.setPointSizeF(Font.pointSizeF() * ReportUnitsPerInch / dpi);
    return Font;
}

QPageLayout LayoutOf(const TReportDocument &Doc)
{
    return QPageLayout(Doc.Paper, Doc.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// The paper of one page: the document's, unless the page is of another size.
QPageLayout LayoutOfPage(const TReportDocument &Doc, const TReportPage &Page)
{
    if (!Page.Size.isValid() || Page.Size == Doc.PaperSize)
        return LayoutOf(Doc);
    return QPageLayout(
        QPageSize(QSizeF(UnitsToMm(Page.Size.width()), UnitsToMm(Page.Size.height())), QPageSize::Millimeter),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool PaintPages(QPagedPaintDevice &Device, QPainter &Painter, const TReportDocument &Doc, int FromPage, int ToPage,
                double Scale)
{
    const int first = FromPage > 0 ? FromPage : 1;
    const int last = ToPage > 0 ? std::min(ToPage, Doc.PageCount()) : Doc.PageCount();
    for (int n = first; n <= last; ++n) {
        const TReportPage &page = Doc.Pages[n - 1];
        if (n > first) {
            // A document of several forms (matrix documents of one run) changes paper with them.
            const TReportPage &before = Doc.Pages[n - 2];
            if (page.Size.isValid() && page.Size != before.Size)
                Device.setPageLayout(LayoutOfPage(Doc, page));
            if (!Device.newPage())
                return false;
        }
        PaintReportPage(Painter, page, Scale);
    }
    return true;
}

} // namespace

void PaintReportPage(QPainter &Painter, const TReportPage &Page, double Scale)
{
    Painter.save();
    Painter.scale(Scale, Scale);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TReportItem &item : Page.Items) {
        switch (item.Kind) {
        case TReportItemKind::Fill: Painter.fillRect(item.Rect, item.Color); break;
        case TReportItemKind::Text: {
            Painter.save();
            // A little slack on the sides: glyphs hinted at another resolution run
            // a fraction wider than they were measured.
            Painter.setClipRect(item.Rect.adjusted(-2, 0, 2, 0), Qt::IntersectClip);
            Painter.setFont(DeviceFont(item.Font, Painter.device()));
            Painter.setPen(item.Color);
            for (int i = 0; i < item.Lines.size(); ++i) {
                const QRectF line(item.Rect.left(), item.Rect.top() + i * item.LineHeight, item.Rect.width(),
                                  item.LineHeight);
                if (item.Pitch > 0) {
                    // One cell a character: spacing the type out instead is applied differently by
                    // each paint engine (a PDF's glyphs ran past their cells).
                    const QString &texto = item.Lines[i];
                    for (int c = 0; c < texto.size(); ++c)
                        if (!texto[c].isSpace())
                            Painter.drawText(
                                QRectF(line.left() + c * item.Pitch, line.top(), item.Pitch, line.height()),
                                int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine), texto.mid(c, 1));
                    continue;
                }
                Painter.drawText(line, int(item.Alignment | Qt::AlignTop | Qt::TextSingleLine), item.Lines[i]);
            }
            Painter.restore();
            break;
        }
        case TReportItemKind::Image: {
            Painter.save();
            Painter.setClipRect(item.Rect, Qt::IntersectClip);
            QRectF target = item.Rect;
            if (!item.Stretch) {
                target.setSize(item.Image.size());
                if (item.Center)
                    target.moveCenter(item.Rect.center());
            }
            Painter.drawImage(target, item.Image);
            Painter.restore();
            break;
        }
        case TReportItemKind::Line:
            Painter.setPen(item.Pen);
            Painter.drawLine(item.Rect.topLeft(), item.Rect.bottomRight());
            break;
        case TReportItemKind::Rectangle:
            Painter.setPen(item.Pen);
            Painter.setBrush(item.Brush);
            Painter.drawRect(item.Rect);
            break;
        }
    }
    Painter.restore();
}

QImage RenderReportPage(const TReportPage &Page, double Scale)
{
    QImage image(QSize(qCeil(Page.Size.width() * Scale), qCeil(Page.Size.height() * Scale)), QImage::Format_RGB32);
    const int dpm = qRound(ReportUnitsPerInch * Scale / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(painter, Page, Scale);
    return image;
}

bool PrintReportDocument(const TReportDocument &Doc, QPrinter &Printer, int FromPage, int ToPage, QString *Error)
{
    if (Doc.PageCount() == 0)
        return true;
    // A printer that writes a PDF file writes it as the export does: the file's own write
    // and close tell whether it was taken, which Qt's PDF engine does not report.
    if (Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty())
        return WriteReportPdfPages(Doc, Printer.outputFileName(), FromPage, ToPage, Error);
    const auto falha = [&](const QString &causa) {
        if (Error)
            *Error = QStringLiteral("Não foi possível imprimir %1: %2")
                         .arg(Printer.printerName().isEmpty() ? QStringLiteral("na impressora padrão")
                                                              : QStringLiteral("em ") + Printer.printerName(),
                              causa);
        return false;
    };
    if (Printer.outputFormat() == QPrinter::PdfFormat)
        return falha(QStringLiteral("nenhum arquivo foi indicado."));
    Printer.setFullPage(true);
    Printer.setPageLayout(LayoutOf(Doc));
    QPainter painter;
    if (!painter.begin(&Printer))
        return falha(QStringLiteral("a impressora não está disponível."));
    const bool ok = PaintPages(Printer, painter, Doc, FromPage, ToPage, Printer.resolution() / ReportUnitsPerInch);
    if (!painter.end() || !ok)
        return falha(QStringLiteral("a impressora não aceitou as páginas."));
    return true;
}

bool WriteReportPdf(const TReportDocument &Doc, const QString &Path, QString *Error)
{
    return WriteReportPdfPages(Doc, Path, 1, 0, Error);
}

bool ReportPdfBytes(const TReportDocument &Doc, QByteArray &Pdf, int FromPage, int ToPage)
{
    QBuffer memoria(&Pdf);
    memoria.open(QIODevice::WriteOnly);
    QPdfWriter writer(&memoria);
    writer.setResolution(600);
    writer.setPageLayout(LayoutOf(Doc));
    writer.setTitle(Doc.Title);
    writer.setCreator(QStringLiteral("KORVA - Sistemas Corporativos"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // An empty report still makes a valid file of one blank page.
    const bool ok = PaintPages(writer, painter, Doc, FromPage, ToPage, writer.resolution() / ReportUnitsPerInch);
    return painter.end() && ok;
}

bool WriteReportPdfPages(const TReportDocument &Doc, const QString &Path, int FromPage, int ToPage, QString *Error)
{
    const auto falha = [&](const QString &causa) {
        if (Error)
            *Error = QStringLiteral("Não foi possível gravar o arquivo ") + Path +
                (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa);
        return false;
    };
    // The pages are made in memory first: only a file written, flushed and closed whole
    // counts as written.
    QByteArray pdf;
    if (!ReportPdfBytes(Doc, pdf, FromPage, ToPage))
        return falha(QString());
    // Only the whole file takes the path: a full disk or a kill leaves what was there.
    QString causa;
    if (!GravaArquivoInteiro(Path, pdf, &causa))
        return falha(causa);
    return true;
}
