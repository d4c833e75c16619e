#include "platform/ui/fitting.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

// Room kept between a grown container's last control and its edge.
constexpr int kEdge = 6;
// A control whose right edge reaches this far into its neighbour still counts as left of
// it (a label drawn a little into its edit).
constexpr int kTouch = 3;

int TextWidth(const QWidget *w, const QString &text)
{
    return w->fontMetrics().horizontalAdvance(text);
}

int PushButtonNeeded(const QPushButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (b->autoDefault() || b->isDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    int need = TextWidth(b, ShownCaption(b->text())) + (b->width() - contents.width());
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    // The style's padding beside the text.
    return need + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 2;
}

bool IsDataAware(const TControl *c)
{
    return dynamic_cast<const TDBControlLink *>(c) != nullptr;
}

struct Placed {
    TControl *Control;
    QRect Before;
    QRect After;
};

bool SameRows(const QRect &a, const QRect &b)
{
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// What a page control's frame takes beside its pages (a page not yet shown has no size
// of its own to tell it).
int PageControlFrame(const TPageControl *pc)
{
    return 2 * pc->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pc) + 4;
}

void FitContainer(TWinControl *parent);

// A grid that fills its window asks for its columns' width (up to kGridWidest) and ten
// rows.
constexpr int kGridWidest = 1000;
constexpr int kGridRows = 10;
QSize GridRoom(TControl *c)
{
    const TDataGridBase *grid = dynamic_cast<const TDataGridBase *>(c);
    if (auto *cx = dynamic_cast<const TcxGrid *>(c))
        grid = cx->ActiveView() ? cx->ActiveView()->Site() : nullptr;
    if (!grid)
        return QSize();
    grid->LigaVista();
    int w = 2 * grid->frameWidth() + grid->verticalHeader()->width() +
        grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    for (int i = 0; i < grid->horizontalHeader()->count(); ++i)
        w += grid->columnWidth(i);
    const int h = 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height() +
        kGridRows * grid->verticalHeader()->defaultSectionSize() +
        grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return QSize(std::min(w, kGridWidest), h + (c != grid ? c->Widget()->height() - grid->height() : 0));
}

// The width a placed control needs: its caption, and for a container what it holds.
int NeededWidth(TControl *c)
{
    int need = CaptionNeededWidth(c);
    if (auto *w = dynamic_cast<TWinControl *>(c))
        need = std::max(need, ContentSize(w).width());
    return need;
}

void FitContainer(TWinControl *parent)
{
    // The pages of a page control are laid out by it: their content makes it grow.
    if (dynamic_cast<TPageControl *>(parent)) {
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto *w = dynamic_cast<TWinControl *>(parent->Controls(i)))
                FitContainer(w);
        return;
    }
    std::vector<Placed> placed;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl *c = parent->Controls(i);
        // A window about to show its grids: their views take their rows now.
        if (auto *grid = dynamic_cast<TDataGridBase *>(c))
            grid->LigaVista();
        if (auto *w = dynamic_cast<TWinControl *>(c))
            FitContainer(w);
        if (c->Align() == alNone)
            placed.push_back({c, c->Widget()->geometry(), c->Widget()->geometry()});
    }
    // Tool bars place their buttons themselves.
    if (dynamic_cast<TToolBar *>(parent)) {
        parent->AlignControls();
        return;
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.Before.left() < b.Before.left(); });
    for (size_t i = 0; i < placed.size(); ++i) {
        Placed &b = placed[i];
        int shift = 0;
        for (size_t j = 0; j < i; ++j) {
            const Placed &a = placed[j];
            if (SameRows(a.Before, b.Before) && a.Before.left() + a.Before.width() <= b.Before.left() + kTouch)
                shift = std::max(shift, (a.After.left() + a.After.width()) - (a.Before.left() + a.Before.width()));
        }
        b.After.moveLeft(b.Before.left() + shift);
        auto *label = qobject_cast<QLabel *>(b.Control->Widget());
        if (label && CaptionNeededWidth(b.Control) > 0) {
            // A label is as wide as its text (it sizes itself), its alignment kept.
            const int natural = CaptionNeededWidth(b.Control);
            if (label->alignment() & Qt::AlignRight)
                b.After.moveLeft(b.After.left() + b.Before.width() - natural);
            else if (label->alignment() & Qt::AlignHCenter)
                b.After.moveLeft(b.After.left() + (b.Before.width() - natural) / 2);
            b.After.setWidth(natural);
        } else {
            b.After.setWidth(std::max(b.Before.width(), NeededWidth(b.Control)));
        }
    }
    for (const Placed &p : placed)
        if (p.After != p.Before)
            p.Control->Widget()->setGeometry(p.After);
    parent->AlignControls();
}

} // namespace

QString ShownCaption(const QString &Caption)
{
    QString out;
    out.reserve(Caption.size());
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == QLatin1Char('&')) {
            if (i + 1 < Caption.size() && Caption[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&');
            ++i;
            if (i >= Caption.size())
                break;
            if (Caption[i] == QLatin1Char('&'))
                continue;
        }
        out += Caption[i];
    }
    return out;
}

int CaptionNeededWidth(const TControl *Control)
{
    QWidget *w = Control->Widget();
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (IsDataAware(Control) || label->wordWrap() || label->text().isEmpty())
            return 0;
        return label->sizeHint().width();
    }
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->text().isEmpty() ? 0 : PushButtonNeeded(b);
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return static_cast<QAbstractButton *>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto *t = qobject_cast<QToolButton *>(w))
        return t->text().isEmpty() ? 0 : t->sizeHint().width();
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // A radio group lays its choices out: its hint holds them and the title.
        // The title's room beside the frame, and the choices' when it lays them out.
        const int title = g->title().isEmpty() ? 0 : g->minimumSizeHint().width() + 2;
        return g->layout() ? std::max(g->sizeHint().width(), title) : title;
    }
    if (auto *p = dynamic_cast<const TPanel *>(Control)) {
        const QString text = ShownCaption(p->Caption());
        return text.isEmpty() ? 0 : TextWidth(w, text) + 2 * p->frameWidth() + 4;
    }
    return 0;
}

QSize ContentSize(const TWinControl *Root)
{
    int placedW = 0, placedH = 0;
    int topBottomW = 0, topBottomH = 0;
    int leftRightW = 0, leftRightH = 0;
    int clientW = 0, clientH = 0;
    const auto *pages = dynamic_cast<const TPageControl *>(Root);
    for (int i = 0; !pages && i < Root->ControlCount(); ++i) {
        TControl *c = Root->Controls(i);
        if (!c->Visible())
            continue;
        const QWidget *w = c->Widget();
        const auto *wc = dynamic_cast<const TWinControl *>(c);
        const QSize inner = wc ? ContentSize(wc) : QSize();
        switch (c->Align()) {
        case alNone: {
            // A control past the edge asks for it and a little room; one inside asks nothing.
            const int right = w->x() + w->width(), bottom = w->y() + w->height();
            placedW = std::max(placedW, right + (right > Root->Widget()->width() ? kEdge : 0));
            placedH = std::max(placedH, bottom + (bottom > Root->Widget()->height() ? kEdge : 0));
            break;
        }
        case alTop:
        case alBottom:
            topBottomW = std::max(topBottomW, std::max(inner.width(), CaptionNeededWidth(c)));
            topBottomH += w->height();
            break;
        case alLeft:
        case alRight:
            leftRightW += w->width();
            leftRightH = std::max(leftRightH, inner.height());
            break;
        case alClient: {
            // The window's own grid asks for room for its rows and columns.
            const QSize grid = dynamic_cast<const TForm *>(Root) ? GridRoom(c) : QSize();
            clientW = std::max(inner.width(), grid.width());
            clientH = std::max(inner.height(), grid.height());
            break;
        }
        }
    }
    if (const TPageControl *pc = pages) {
        int pages = 0, pagesH = 0;
        for (int i = 0; i < pc->PageCount(); ++i) {
            const QSize s = ContentSize(pc->Pages(i));
            pages = std::max(pages, s.width());
            pagesH = std::max(pagesH, s.height());
        }
        if (pages > 0)
            placedW = std::max(placedW, pages + PageControlFrame(pc));
        if (pagesH > 0)
            placedH = std::max(placedH, pagesH + pc->tabBar()->sizeHint().height() + 4);
    }
    // Aligned controls sit inside the frame; placed ones count from the outer corner.
    const QWidget *rw = Root->Widget();
    const int frameW = rw->width() - rw->contentsRect().width();
    const int frameH = rw->height() - rw->contentsRect().height();
    const int aligned = std::max(topBottomW, leftRightW + clientW);
    const int w = std::max(placedW, aligned > 0 ? aligned + frameW : 0);
    const int alignedH = topBottomH + std::max(leftRightH, clientH);
    const int h = std::max(placedH, alignedH > 0 ? alignedH + frameH : 0);
    return QSize(w, h);
}

namespace {
// Aligned controls take their places from the window down, also in a window not yet on
// the screen (Qt sends it no resize until it shows).
void AlignTree(TWinControl *c)
{
    c->AlignControls();
    for (int i = 0; i < c->ControlCount(); ++i)
        if (auto *w = dynamic_cast<TWinControl *>(c->Controls(i)))
            AlignTree(w);
}
} // namespace

void FitCaptions(TWinControl *Root)
{
    FitContainer(Root);
}

void AlignAll(TWinControl *Root)
{
    AlignTree(Root);
}
