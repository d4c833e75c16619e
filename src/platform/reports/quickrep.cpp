/*
 * Holds the structure of a band report and hands its finished pages to the preview, a printer or a
 * PDF file. The structure is the QObject tree: bands are children of the report and printables
 * children of a band, and fonts, widths and data sets are looked up through the parents when asked
 * for. Printables supply their text through PrintValue. Preview prepares the report every time,
 * while Print and ExportToPdf prepare it only when that has not been done, and otherwise use the
 * stored document.
 */
#include "platform/reports/quickrep.h"

#include "platform/reports/qrpreview.h"
#include "platform/reports/reportrender.h"

#include "platform/data/formatsettings.h"
#include "platform/ui/dialogs.h"

#include <QPrinter>
#include <cmath>

// ---------------------------------------------------------------- page set-up

namespace {
// Portrait width and length of the paper, millimetres.
QSizeF PortraitPaper(TQRPaperSize Size)
{
    return Size == psLetter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
}
} // namespace

double TQRPage::PaperWidth() const
{
    const QSizeF p = PortraitPaper(PaperSize);
    // Landscape swaps the two sides: A4 becomes 297 wide and, in PaperLength, 210 long.
    return Orientation == poLandscape ? p.height() : p.width();
}

double TQRPage::PaperLength() const
{
    const QSizeF p = PortraitPaper(PaperSize);
    return Orientation == poLandscape ? p.width() : p.height();
}

// ---------------------------------------------------------------- printables

TQRPrintable::TQRPrintable(TQRBand *Parent) : QObject(Parent) {}

TQRBand *TQRPrintable::ParentBand() const
{
    // Null when the parent is missing or is not a band; the callers here check for it.
    return qobject_cast<TQRBand *>(parent());
}

TQuickRep *TQRPrintable::ParentReport() const
{
    auto *band = ParentBand();
    return band ? band->ParentReport() : nullptr;
}

void TQRPrintable::SetBounds(double ALeft, double ATop, double AWidth, double AHeight)
{
    Left = ALeft;
    Top = ATop;
    Width = AWidth;
    Height = AHeight;
}

QFont TQRPrintable::Font() const
{
    // Looked up at each call, so a font set later on the band or the report still reaches a
    // printable without its own.
    if (Font_)
        return *Font_;
    if (auto *band = ParentBand())
        return band->Font();
    return QFont(QStringLiteral("Arial"), 10);
}

TQRMemo::TQRMemo(TQRBand *Parent) : TQRCustomLabel(Parent)
{
    // Wrapping needs a width that stays put, so the width must not follow the text.
    AutoSize = false;
    WordWrap = true;
}

QString TQRMemo::PrintValue(const TQRPrintState &) const
{
    return Lines.join(QLatin1Char('\n'));
}

TReportDataSet *TQRDBText::SourceDataSet() const
{
    if (DataSet)
        return DataSet;
    auto *report = ParentReport();
    return report ? report->DataSet : nullptr;
}

namespace {

// The field types to which DisplayFormat applies; a field of another type prints the data set's
// own text even when a mask is set.
bool IsNumericType(TFieldType t)
{
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD: return true;
    default: return false;
    }
}

} // namespace

QString TQRDBText::PrintValue(const TQRPrintState &) const
{
    TReportDataSet *ds = SourceDataSet();
    // A missing data set, an unknown field or an empty set prints as blank.
    if (!ds || DataField.isEmpty() || !ds->HasField(DataField) || ds->IsEmpty())
        return {};
    if (!DisplayFormat.isEmpty() && IsNumericType(ds->FieldType(DataField))) {
        const QVariant v = ds->FieldValue(DataField);
        // A null number prints as blank, not as a formatted zero.
        return v.isNull() ? QString() : FormatFloat(DisplayFormat, v.toDouble());
    }
    return ds->FieldText(DataField);
}

QString TQRSysData::PrintValue(const TQRPrintState &State) const
{
    switch (Data) {
    case qrsDate: return Text + State.Now.toString(QStringLiteral("dd/MM/yyyy"));
    case qrsTime: return Text + State.Now.toString(QStringLiteral("hh:mm:ss"));
    case qrsDateTime: return Text + State.Now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case qrsPageNumber: return Text + QString::number(State.PageNumber);
    case qrsPageCount: return Text; // the count is added once the last page is known
    case qrsReportTitle: return Text + State.ReportTitle;
    case qrsDetailNo: return Text + QString::number(State.DetailNo);
    }
    return Text;
}

void TQRExpr::Accumulate()
{
    // Counted before the field is looked at, so agCount needs no field and a row with a null value
    // still counts.
    ++Count_;
    if (Aggregate != agSum)
        return;
    TReportDataSet *ds = DataSet;
    if (!ds)
        if (auto *report = ParentReport())
            ds = report->DataSet;
    if (!ds || ds->IsEmpty() || !ds->HasField(DataField))
        return;
    const QVariant v = ds->FieldValue(DataField);
    // Each value is rounded to whole millionths before it is added: 0.1 becomes 100000, and ten of
    // them make exactly 1000000, which Value turns back into 1. Null values add nothing.
    if (!v.isNull())
        Micros_ += qint64(std::llround(v.toDouble() * 1e6));
}

double TQRExpr::Value() const
{
    return Aggregate == agCount ? double(Count_) : double(Micros_) / 1e6;
}

QString TQRExpr::PrintValue(const TQRPrintState &) const
{
    // A count prints as a plain integer; DisplayFormat is for sums only.
    if (Aggregate == agCount)
        return QString::number(Count_);
    return FormatFloat(DisplayFormat, Value());
}

// ---------------------------------------------------------------- bands

TQRBand::TQRBand(TQuickRep *Report, TQRBandType Type, const QString &Name, double AHeight)
    : QObject(Report), BandType(Type), Height(AHeight)
{
    setObjectName(Name);
}

TQuickRep *TQRBand::ParentReport() const
{
    return qobject_cast<TQuickRep *>(parent());
}

QFont TQRBand::Font() const
{
    if (Font_)
        return *Font_;
    if (auto *report = ParentReport())
        return report->Font;
    return QFont(QStringLiteral("Arial"), 10);
}

double TQRBand::Width() const
{
    // A band has no width of its own: it follows the page set-up, and is 0 without a report.
    auto *report = ParentReport();
    return report ? report->UsableWidth() : 0;
}

QList<TQRPrintable *> TQRBand::Printables() const
{
    // Children come in the order they were created, so that is the order of this list.
    QList<TQRPrintable *> out;
    for (QObject *child : children())
        if (auto *p = qobject_cast<TQRPrintable *>(child))
            out.append(p);
    return out;
}

double TQRBand::NextFreeLeft() const
{
    const auto printables = Printables();
    if (printables.isEmpty())
        return 1;
    // Takes the rightmost edge, not the last printable's, since bounds may have been moved. A
    // first printable at 1 with the default width of 65 ends at 66, so the next one goes at 76.
    double right = 0;
    for (auto *p : printables)
        right = std::max(right, p->Right());
    return right + 10;
}

// ---------------------------------------------------------------- report

std::function<void(TQuickRep &)> TQuickRep::PreviewHandler;
// Both handlers are static: one installed here serves every report in the program.
std::function<bool(QPrinter &)> TQuickRep::PrintSetupHandler;

TQuickRep::TQuickRep(QObject *Owner) : QObject(Owner), Font(QStringLiteral("Arial"), 10) {}

TQuickRep::~TQuickRep() = default;

QList<TQRBand *> TQuickRep::Bands() const
{
    QList<TQRBand *> out;
    for (QObject *child : children())
        if (auto *b = qobject_cast<TQRBand *>(child))
            out.append(b);
    return out;
}

TQRBand *TQuickRep::FirstBand(TQRBandType Type) const
{
    // Goes by creation order and does not look at Enabled, so a disabled band can be the answer.
    for (auto *b : Bands())
        if (b->BandType == Type)
            return b;
    return nullptr;
}

double TQuickRep::UsableWidth() const
{
    // A4 portrait with the default margins leaves 210 - 10 - 10 = 190 mm, about 718 units.
    return MmToUnits(Page.PaperWidth() - Page.LeftMargin - Page.RightMargin);
}

double TQuickRep::UsableHeight() const
{
    return MmToUnits(Page.PaperLength() - Page.TopMargin - Page.BottomMargin);
}

QSizeF TQuickRep::PaperSize() const
{
    return {MmToUnits(Page.PaperWidth()), MmToUnits(Page.PaperLength())};
}

void TQuickRep::Preview()
{
    // Runs even when the report is already prepared, so the preview shows the data set as it is
    // now; a handler receives the report ready to show.
    Prepare();
    if (PreviewHandler) {
        PreviewHandler(*this);
        return;
    }
    auto *preview = TerminaCriacao(new TQRPreview(this, nullptr));
    // Frees the window on leaving the scope, also when ShowModal raises an exception.
    struct Free {
        TQRPreview *p;
        ~Free() { p->Free(); }
    } freeAfter{preview};
    preview->ShowModal();
}

bool TQuickRep::Print(QPrinter *Printer)
{
    // Cleared first, so that an empty text after a false result means a cancel; TQRViewer::Print
    // relies on this to stay silent.
    PrintError_.clear();
    if (!Prepared_)
        Prepare();
    // A printer passed by the caller is used as it is, without the handler or the dialog.
    if (Printer)
        return PrintReportDocument(Document_, *Printer, 0, 0, &PrintError_);
    QPrinter printer(QPrinter::HighResolution);
    bool chosen = false;
    if (PrintSetupHandler) {
        chosen = PrintSetupHandler(printer);
    } else {
        // The print dialog goes through the dialogs service like every other dialog.
        TPrintDialog dialog;
        // The dialog opens on the printer QPrinter selected by default; the user's choice is
        // copied back only once accepted.
        dialog.PrinterName = printer.printerName();
        chosen = dialog.Execute();
        if (chosen)
            dialog.ApplyTo(printer);
    }
    // A cancelled set-up stops here, before anything reaches the printer.
    return chosen && PrintReportDocument(Document_, printer, 0, 0, &PrintError_);
}

bool TQuickRep::ExportToPdf(const QString &Path, QString *Error)
{
    // A document already prepared is written as it stands, so a PDF saved from the preview has the
    // pages shown there.
    if (!Prepared_)
        Prepare();
    return WriteReportPdf(Document_, Path, Error);
}
