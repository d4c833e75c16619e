#pragma once
// The page model a band report lays out: pages of placed texts, images, lines and
// fills. Renderers paint it (preview, printer, PDF); tests read it directly.
//
// Geometry is in report units of 1/96 inch, the screen pixel in which band heights,
// printable positions and column widths are given; paper and margins are set up in
// millimetres. The origin is the paper's top left corner.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>

constexpr double ReportUnitsPerInch = 96.0;
inline double MmToUnits(double Mm)
{
    return Mm * ReportUnitsPerInch / 25.4;
}
inline double UnitsToMm(double Units)
{
    return Units * 25.4 / ReportUnitsPerInch;
}

enum TQRBandType {
    rbTitle,
    rbPageHeader,
    rbColumnHeader,
    rbDetail,
    rbGroupHeader,
    rbGroupFooter,
    rbSummary,
    rbPageFooter
};

enum class TReportItemKind {
    Text,
    Image,
    Line,
    Rectangle,
    Fill
};

struct TReportItem {
    TReportItemKind Kind = TReportItemKind::Text;
    QString Name; // the printable's (or for fills and frames, the band's) name
    QRectF Rect;  // on the page; a line runs from Rect.topLeft() to Rect.bottomRight()
    // Text: already broken into lines, drawn one under the other from the top.
    QStringList Lines;
    QFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    double LineHeight = 0;
    // A text of a fixed-pitch form: each character in its own cell of this width from the
    // left edge, whatever advance the device's type gives it. 0 for running text.
    double Pitch = 0;
    QColor Color = Qt::black; // text colour, or the colour of a fill
    // Image
    QImage Image;
    bool Stretch = false;
    bool Center = false;
    // Line and rectangle
    QPen Pen;
    QBrush Brush;

    QString Text() const { return Lines.join(QLatin1Char('\n')); }
};

struct TReportBandPlacement {
    QString Name;
    TQRBandType BandType = rbDetail;
    QRectF Rect;
};

struct TReportPage {
    int Number = 0;                      // 1-based
    QSizeF Size;                         // the paper, in report units
    QVector<TReportItem> Items;          // in painting order
    QVector<TReportBandPlacement> Bands; // in printing order

    // The items of one printable, in the order they were placed on this page.
    QVector<const TReportItem *> ItemsNamed(const QString &Name) const;
    const TReportItem *Item(const QString &Name, int Occurrence = 0) const;
    // The first text item whose text is Text.
    const TReportItem *FindText(const QString &Text) const;
    QStringList Texts() const;
    QVector<const TReportBandPlacement *> BandsNamed(const QString &Name) const;
};

struct TReportDocument {
    QVector<TReportPage> Pages;
    QPageSize Paper = QPageSize(QPageSize::A4); // portrait dimensions
    bool Landscape = false;
    QSizeF PaperSize; // report units, as oriented
    QString Title;

    int PageCount() const { return int(Pages.size()); }
};
