/*
 * Shows one page of a report inside a scroll area. The viewer holds the page number, zoom and
 * margins, and an inner widget paints from them. Page moves end in ShowPage, while zoom, margin
 * and window size changes end in Relayout; layout and painting both take their factor from Scale,
 * so the widget and the paper drawn on it agree. The report is not owned, and its document is
 * looked up again at each use.
 */
#include "platform/reports/qrviewer.h"

#include "platform/reports/quickrep.h"
#include "platform/reports/reportrender.h"
#include "platform/ui/dialogs.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

// The widget that the scroll area moves. It keeps no page state of its own, so an update() from
// the viewer is enough to show a new page or colour.
class TQRPageView : public QWidget {
public:
    explicit TQRPageView(TQRViewer *Viewer) : QWidget(Viewer), Viewer_(Viewer) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const TReportDocument *doc = Viewer_->Document();
        const int n = Viewer_->AbsolutePageNo();
        // The report can be prepared again outside the viewer and end up with fewer pages than the
        // current number, so the number is checked at every paint.
        if (!doc || n < 1 || n > doc->PageCount())
            return;
        const TReportPage &page = doc->Pages[n - 1];
        const double scale = Viewer_->Scale();
        const int d = Viewer_->DeadSpace();
        const QRectF paper(d, d, page.Size.width() * scale, page.Size.height() * scale);
        painter.fillRect(paper.translated(3, 3), Qt::black); // the page's shadow
        painter.fillRect(paper, Viewer_->PageColor());
        // Moves the origin to the paper's corner, so the page is painted in its own coordinates.
        painter.translate(d, d);
        PaintReportPage(painter, page, scale);
    }

private:
    TQRViewer *Viewer_;
};

TQRViewer::TQRViewer(QWidget *Parent) : QScrollArea(Parent)
{
    View_ = new TQRPageView(this);
    setWidget(View_);
    // Relayout sets the widget's size; a resizable widget would be stretched by the scroll area
    // instead.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

const TReportDocument *TQRViewer::Document() const
{
    return Report_ ? &Report_->Document() : nullptr;
}

int TQRViewer::PageCount() const
{
    return Report_ ? Report_->PageCount() : 0;
}

void TQRViewer::SetReport(TQuickRep *Report)
{
    Report_ = Report;
    if (Report_ && !Report_->Prepared())
        Report_->Prepare();
    // Forgetting the page makes ShowPage see a change, so PageChange is emitted even when the new
    // report opens on the same page number. A report without pages stays at 0 and emits nothing.
    Page_ = 0;
    ShowPage(1);
}

void TQRViewer::RefreshReport()
{
    if (!Report_)
        return;
    // Preparing may change the page count: when page 5 was showing and the new report has 3 pages,
    // ShowPage settles on 3.
    const int keep = Page_;
    Report_->Prepare();
    Page_ = 0;
    ShowPage(std::max(1, keep));
}

void TQRViewer::ShowPage(int PageNo)
{
    const int count = PageCount();
    // Zero pages is handled apart because std::clamp needs a lower bound no greater than the upper
    // one.
    const int target = count == 0 ? 0 : std::clamp(PageNo, 1, count);
    const bool changed = target != Page_;
    Page_ = target;
    Relayout();
    View_->update();
    SetStatus(count == 0 ? QStringLiteral("Nenhuma página") : QStringLiteral("Página %1 de %2").arg(Page_).arg(count));
    // Emitted last, so a handler finds the page, the layout and the status text already up to
    // date.
    if (changed)
        emit PageChange();
}

void TQRViewer::FirstPage()
{
    ShowPage(1);
}
void TQRViewer::PriorPage()
{
    ShowPage(Page_ - 1);
}
void TQRViewer::NextPage()
{
    ShowPage(Page_ + 1);
}
void TQRViewer::LastPage()
{
    ShowPage(PageCount());
}
void TQRViewer::GotoPage(int PageNo)
{
    ShowPage(PageNo);
}

void TQRViewer::SetZoomSetting(TZoomSetting Setting)
{
    Zoom_ = Setting;
    Relayout();
}

void TQRViewer::SetZoomPercentage(int Percent)
{
    Percent_ = std::clamp(Percent, 1, 1000);
    Zoom_ = zsPercentage;
    Relayout();
}

int TQRViewer::ZoomPercentage() const
{
    // The inverse of the scale calculation: on a 96 dpi screen a scale of 1.5 reads as 150,
    // whichever setting produced it.
    return qRound(Scale() * 100.0 * ReportUnitsPerInch / std::max(1, logicalDpiX()));
}

double TQRViewer::Scale() const
{
    // The factor for real size: 1 on a 96 dpi screen, 2 on a 192 dpi one.
    const double screen = std::max(1, logicalDpiX()) / ReportUnitsPerInch;
    const TReportDocument *doc = Document();
    // A4 stands in while there is no document or its paper size is not valid.
    const QSizeF paper = doc && doc->PaperSize.isValid() ? doc->PaperSize : QSizeF(MmToUnits(210), MmToUnits(297));
    // The floor of 50 keeps the scale positive when the window is smaller than its margins. With
    // margins of 30, a viewport 854 wide leaves 794 pixels, about the width of A4 in units, so
    // page width gives a scale near 1.
    const double w = std::max(50.0, double(viewport()->width() - 2 * DeadSpace_));
    const double h = std::max(50.0, double(viewport()->height() - 2 * DeadSpace_));
    switch (Zoom_) {
    case zsPageWidth: return w / paper.width();
    // The smaller ratio wins, so that neither side of the paper overflows.
    case zsWholePage: return std::min(w / paper.width(), h / paper.height());
    case zs100Percent: return screen;
    case zsPercentage: return screen * Percent_ / 100.0;
    }
    return screen;
}

void TQRViewer::Relayout()
{
    const TReportDocument *doc = Document();
    const QSizeF paper = doc && doc->PaperSize.isValid() ? doc->PaperSize : QSizeF(MmToUnits(210), MmToUnits(297));
    const double s = Scale();
    // Rounded up so that a fraction of a pixel is not cut off the paper; the margin counts once
    // for each side.
    View_->resize(qCeil(paper.width() * s) + 2 * DeadSpace_, qCeil(paper.height() * s) + 2 * DeadSpace_);
}

void TQRViewer::SetDeadSpace(int Pixels)
{
    DeadSpace_ = std::max(0, Pixels);
    Relayout();
}

void TQRViewer::SetPageColor(const QColor &Color)
{
    PageColor_ = Color;
    View_->update();
}

void TQRViewer::SetStatus(const QString &Text)
{
    // An unchanged text emits nothing, so asking for a page beyond the last one does not signal
    // again.
    if (Text == Status_)
        return;
    Status_ = Text;
    emit StatusChange();
}

bool TQRViewer::Print()
{
    if (!Report_)
        return false;
    if (Report_->Print())
        return true;
    // A cancelled set-up says nothing; an output that failed says why.
    if (!Report_->PrintError().isEmpty())
        MessageDlg(Report_->PrintError(), mtError, mbOK);
    return false;
}

QImage TQRViewer::PageImage() const
{
    const TReportDocument *doc = Document();
    if (!doc || Page_ < 1)
        return {};
    return RenderReportPage(doc->Pages[Page_ - 1], Scale());
}

void TQRViewer::resizeEvent(QResizeEvent *Event)
{
    QScrollArea::resizeEvent(Event);
    // The page-width and whole-page zooms depend on the viewport, so a new window size means a new
    // scale.
    Relayout();
}
