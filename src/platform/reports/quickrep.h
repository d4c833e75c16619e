#pragma once
// Band reports: a report (TQuickRep) holds bands, a band holds printables. Preparing
// a report runs its events and lays its bands out over the rows of its data set into
// a page model (reportpage.h), which the preview, the printer and PDF render.
//
// Positions and sizes are in report units of 1/96 inch (reportpage.h); the page
// set-up is in millimetres. Components carry the report's names (objectName) and
// are found by name with findChild.
#include "platform/reports/reportdataset.h"
#include "platform/reports/reportpage.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

class QPrinter;
class TQuickRep;
class TQRBand;

enum TQROrientation {
    poPortrait,
    poLandscape
};
enum TQRPaperSize {
    psA4,
    psLetter
};

// Page set-up, in millimetres.
struct TQRPage {
    TQRPaperSize PaperSize = psA4;
    TQROrientation Orientation = poPortrait;
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;

    double PaperWidth() const; // as oriented
    double PaperLength() const;
};

struct TQRFrame {
    bool DrawTop = false, DrawBottom = false, DrawLeft = false, DrawRight = false;
    double Width = 1;
    QColor Color = Qt::black;
};

// What a printable may ask while it prints.
struct TQRPrintState {
    int PageNumber = 0;
    QDateTime Now;
    QString ReportTitle;
    int DetailNo = 0; // 1-based number of the detail row being printed
};

class TQRPrintable : public QObject {
    Q_OBJECT
public:
    explicit TQRPrintable(TQRBand *Parent);
    TQRBand *ParentBand() const;
    TQuickRep *ParentReport() const;

    double Left = 0, Top = 0, Width = 65, Height = 17;
    Qt::Alignment Alignment = Qt::AlignLeft; // AlignLeft, AlignRight or AlignHCenter
    bool AlignToBand = false;                // Alignment places it on the band's width
    bool Enabled = true;
    bool Transparent = true;
    QColor Color = Qt::white; // background when not transparent
    int Tag = 0;

    void SetBounds(double ALeft, double ATop, double AWidth, double AHeight);
    double Right() const { return Left + Width; }
    void SetFont(const QFont &AFont) { Font_ = AFont; }
    QFont Font() const; // its own, else the band's, else the report's
    bool ParentFont() const { return !Font_.has_value(); }

private:
    std::optional<QFont> Font_;
};

class TQRCustomLabel : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRCustomLabel(TQRBand *Parent) : TQRPrintable(Parent) {}
    bool AutoSize = true;     // width follows a one-line text
    bool AutoStretch = false; // height follows the text; the band grows with it
    bool WordWrap = false;
    QColor FontColor = Qt::black;
    // Runs with the text about to print; may change it.
    std::function<void(TQRCustomLabel &Sender, QString &Value)> OnPrint;

    virtual QString PrintValue(const TQRPrintState &State) const = 0;
};

class TQRLabel : public TQRCustomLabel {
    Q_OBJECT
public:
    explicit TQRLabel(TQRBand *Parent) : TQRCustomLabel(Parent) {}
    QString Caption;
    QString PrintValue(const TQRPrintState &) const override { return Caption; }
};

class TQRMemo : public TQRCustomLabel {
    Q_OBJECT
public:
    explicit TQRMemo(TQRBand *Parent);
    QStringList Lines;
    QString PrintValue(const TQRPrintState &) const override;
};

// A field of a data set (the report's unless DataSet is set), through the data set's
// display text or, for numbers, DisplayFormat (FormatFloat's masks: "#,0.00").
class TQRDBText : public TQRCustomLabel {
    Q_OBJECT
public:
    explicit TQRDBText(TQRBand *Parent) : TQRCustomLabel(Parent) {}
    TReportDataSet *DataSet = nullptr;
    QString DataField;
    QString DisplayFormat;
    TReportDataSet *SourceDataSet() const;
    QString PrintValue(const TQRPrintState &) const override;
};

enum TQRSysDataType {
    qrsDate,
    qrsTime,
    qrsDateTime,
    qrsPageNumber,
    qrsPageCount,
    qrsReportTitle,
    qrsDetailNo
};

class TQRSysData : public TQRCustomLabel {
    Q_OBJECT
public:
    explicit TQRSysData(TQRBand *Parent) : TQRCustomLabel(Parent) {}
    TQRSysDataType Data = qrsDateTime;
    QString Text; // printed before the value
    // qrsPageCount is known only when the last page is laid out: the layout leaves
    // the text and fills it in at the end.
    QString PrintValue(const TQRPrintState &State) const override;
};

enum TQRAggregate {
    agSum,
    agCount
};

// A running total over the detail rows printed since the last reset. Sums are kept
// in millionths so that amounts add up exactly.
class TQRExpr : public TQRCustomLabel {
    Q_OBJECT
public:
    explicit TQRExpr(TQRBand *Parent) : TQRCustomLabel(Parent) {}
    TQRAggregate Aggregate = agSum;
    TReportDataSet *DataSet = nullptr; // the report's when unset
    QString DataField;
    QString DisplayFormat = QStringLiteral("#,0.00");
    bool ResetAfterPrint = false;

    void Reset()
    {
        Micros_ = 0;
        Count_ = 0;
    }
    void Accumulate();
    double Value() const;
    QString PrintValue(const TQRPrintState &) const override;

private:
    qint64 Micros_ = 0;
    qint64 Count_ = 0;
};

class TQRImage : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRImage(TQRBand *Parent) : TQRPrintable(Parent) {}
    QImage Picture;
    bool Stretch = false;
    bool Center = false;
};

enum TQRShapeType {
    qrsRectangle,
    qrsHorLine,
    qrsVertLine
};

class TQRShape : public TQRPrintable {
    Q_OBJECT
public:
    explicit TQRShape(TQRBand *Parent) : TQRPrintable(Parent) {}
    TQRShapeType Shape = qrsRectangle;
    QPen Pen = QPen(Qt::black, 1);
    QBrush Brush = Qt::NoBrush;
};

class TQRBand : public QObject {
    Q_OBJECT
public:
    TQRBand(TQuickRep *Report, TQRBandType Type, const QString &Name = {}, double AHeight = 40);
    TQuickRep *ParentReport() const;

    TQRBandType BandType;
    double Height;
    bool Enabled = true;
    bool ForceNewPage = false; // starts a page of its own unless the page has no body yet
    bool Transparent = true;
    QColor Color = Qt::white;
    TQRFrame Frame;

    void SetFont(const QFont &AFont) { Font_ = AFont; }
    QFont Font() const; // its own, else the report's

    std::function<void(TQRBand &Sender, bool &PrintBand)> BeforePrint;
    std::function<void(TQRBand &Sender, bool BandPrinted)> AfterPrint;

    // Group header: a group starts at the first row and whenever the value of
    // Expression (a field of the report's data set), or of GroupKey when set, changes.
    // FooterBand (a group footer band) closes it.
    QString Expression;
    std::function<QVariant()> GroupKey;
    TQRBand *FooterBand = nullptr;

    double Width() const; // the report's printable width
    QList<TQRPrintable *> Printables() const;

    // A new printable placed as the run-time pack places one: 10 units to the right
    // of the rightmost printable already on the band, at 1 on an empty band.
    template <class T>
    T *AddPrintable(const QString &Name = {})
    {
        const double left = NextFreeLeft();
        auto *p = new T(this);
        p->setObjectName(Name);
        p->Left = left;
        return p;
    }

private:
    double NextFreeLeft() const;
    std::optional<QFont> Font_;
};

enum TQRZoomState {
    qrZoomToFit,
    qrZoomToWidth,
    qrZoom100
};

class TQuickRep : public QObject {
    Q_OBJECT
public:
    explicit TQuickRep(QObject *Owner = nullptr);
    ~TQuickRep() override;

    TQRPage Page;
    QFont Font; // Arial 10
    QString ReportTitle;
    TReportDataSet *DataSet = nullptr; // none: the detail bands print once
    bool PrintIfEmpty = true;          // prints header, summary and footer of an empty data set
    bool FirstPageHeader = true;       // page header on the first page too
    bool LastPageFooter = true;        // page footer on the last page too

    std::function<void(TQuickRep &Sender, bool &PrintReport)> BeforePrint;
    std::function<void(TQuickRep &Sender)> AfterPrint;
    // The issue date and time; the workstation's clock when unset.
    std::function<QDateTime()> Clock;

    // How the run-time pack's own preview window opens.
    bool PreviewMaximized = false;
    TQRZoomState PreviewZoom = qrZoom100;

    QList<TQRBand *> Bands() const;
    TQRBand *FirstBand(TQRBandType Type) const;
    double UsableWidth() const; // report units
    double UsableHeight() const;
    QSizeF PaperSize() const; // report units, as oriented

    // Runs the report's and the bands' events and lays out every page.
    const TReportDocument &Prepare();
    bool Prepared() const { return Prepared_; }
    const TReportDocument &Document() const { return Document_; }
    int PageCount() const { return Document_.PageCount(); }

    // Shows the run-time pack's preview window (modal). Prepares the report first.
    void Preview();
    // Prints every page to Printer, or to the print set-up's choice (a printer or a PDF
    // file) when none is given; false when the set-up was cancelled or the output failed,
    // PrintError then telling why (empty after a cancel).
    bool Print(QPrinter *Printer = nullptr);
    QString PrintError() const { return PrintError_; }
    // Writes every page to a PDF file; false (and Error) when the file cannot be written.
    bool ExportToPdf(const QString &Path, QString *Error = nullptr);

    // Seams for the window layer and tests. PreviewHandler shows a prepared report
    // (default: the pack's preview window, modal); PrintSetupHandler lets the user
    // choose a printer (default: the print dialog of the dialogs service) and returns
    // false on cancel.
    static std::function<void(TQuickRep &)> PreviewHandler;
    static std::function<bool(QPrinter &)> PrintSetupHandler;

private:
    friend class TQRLayoutPass;
    TReportDocument Document_;
    bool Prepared_ = false;
    QString PrintError_;
};
