/*
 * Keeps each control's own settings beside its Qt widget and maintains the tree of parents and
 * children. A setter stores the value first and then passes it to the widget, so the stored value
 * stays the control's own whatever its parents do. SetParent moves the widget and the entries in
 * the parent's lists together; those lists drive both tab order and layout. A change of parent,
 * alignment or visibility, or new bounds on an aligned control, makes the parent lay out its
 * children again. Focus is not held here but asked of the form at the top of the tree.
 */
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"

#include <QApplication>
#include <QPalette>

QColor ColorToQColor(TColor Color)
{
    // A high byte of 0xFF marks a system colour, looked up in the current palette; one not listed
    // gets the button colour.
    if ((Color & clSystemColor) == clSystemColor) {
        const QPalette pal = QApplication::palette();
        switch (Color) {
        case clMenu: return pal.color(QPalette::Window);
        case clWindow: return pal.color(QPalette::Base);
        case clWindowText: return pal.color(QPalette::WindowText);
        case clHighlight: return pal.color(QPalette::Highlight);
        case clHighlightText: return pal.color(QPalette::HighlightedText);
        case clInfoBk: return pal.color(QPalette::ToolTipBase);
        case clBtnFace:
        default: return pal.color(QPalette::Button);
        }
    }
    // Red is the lowest byte: clMaroon, 0x000080, gives red 128, green 0, blue 0.
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

TControl::TControl(TComponent *AOwner) : TComponent(AOwner) {}

TControl::~TControl()
{
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl *AParent)
{
    if (AParent == FParent)
        return;
    // The old parent's lists let go before the widget moves. The new parent appends, so a moved
    // control becomes last in its tab order.
    if (FParent)
        FParent->RemoveControl(this);
    FParent = nullptr;
    QWidget *w = Widget();
    w->setParent(AParent ? AParent->Widget() : nullptr);
    if (AParent)
        AParent->InsertControl(this);
    // Reparenting hides a widget that was shown; it follows its own setting again. One never
    // shown that goes into a window not yet shown is shown with it (Qt sees to that):
    // showing it now would size it by its hint, which the placing code's bounds replace.
    if (AParent && FVisible && w->isHidden())
        w->show();
    else if (AParent && !FVisible && !w->isHidden())
        w->hide(); // one hidden while it had no parent would show with the window
    if (AParent)
        AParent->AlignControls();
}

void TControl::SetEnabled(bool Value)
{
    FEnabled = Value;
    Widget()->setEnabled(Value);
}

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    // Stored even without a parent; SetParent applies it to the widget later.
    FVisible = Value;
    // A control without a parent is no window of its own.
    if (FParent) {
        Widget()->setVisible(Value);
        FParent->AlignControls();
    }
}

bool TControl::Showing() const
{
    for (const TControl *c = this; c; c = c->FParent)
        if (!c->FVisible)
            return false;
    return true;
}

void TControl::ApplyColor()
{
    QWidget *w = Widget();
    QPalette pal = w->palette();
    pal.setColor(w->backgroundRole(), ColorToQColor(FColor));
    w->setPalette(pal);
    // A plain widget does not paint its own background unless told to, and the palette colour
    // would not show.
    w->setAutoFillBackground(true);
}

void TControl::SetColor(TColor Value)
{
    FColor = Value;
    ApplyColor();
}

void TControl::SetHint(const QString &Value)
{
    FHint = Value;
    Widget()->setToolTip(Value);
}

void TControl::SetCaption(const QString &Value)
{
    // Only the text is kept; the widget is not touched here.
    FCaption = Value;
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    Widget()->setGeometry(ALeft, ATop, AWidth, AHeight);
    // An aligned control keeps only its thickness: an alTop one given 50, 50, 100, 30 as the first
    // in a parent 400 wide ends at 0, 0, 400, 30.
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
}

void TControl::SetAlign(TAlign Value)
{
    FAlign = Value;
    if (FParent)
        FParent->AlignControls();
}

void TControl::SetPopupMenu(TPopupMenu *Value)
{
    FPopupMenu = Value;
    QWidget *w = Widget();
    if (!Value) {
        w->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops the connection of an earlier call, otherwise one right click would open the menu once
    // for each time it was set.
    QObject::disconnect(w, &QWidget::customContextMenuRequested, nullptr, nullptr);
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this](const QPoint &pos) {
        // The menu is read at the time of the click. The position arrives in widget coordinates
        // and is passed on in screen ones.
        if (FPopupMenu)
            Dispatch([&] { FPopupMenu->Popup(Widget()->mapToGlobal(pos)); });
    });
}

void TControl::Click()
{
    // Neither Enabled nor Visible is checked here, so a caller that cares must test them first.
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

TForm *TControl::ParentForm() const
{
    const TControl *c = this;
    while (c->FParent)
        c = c->FParent;
    // Null when the topmost control is not a form, as with a panel not yet placed on a window.
    return const_cast<TForm *>(dynamic_cast<const TForm *>(c));
}

bool TControl::SetTextProperty(const QString &Property, const QString &Value)
{
    if (Property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        SetCaption(Value);
        return true;
    }
    if (Property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0) {
        SetHint(Value);
        return true;
    }
    return false;
}

QString TControl::TextProperty(const QString &Property) const
{
    if (Property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return Caption();
    if (Property.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        return Hint();
    return QString();
}

TWinControl::TWinControl(TComponent *AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // Only here is this still known as a windowed control to the parent's tab list.
    if (FParent)
        std::erase(FParent->FTabList, this);
    if (FParent)
        if (TForm *form = ParentForm())
            form->ControlGone(this);
    // The child widgets go with the Qt widget after this; they must not call back.
    for (TControl *c : FControls)
        c->FParent = nullptr;
    FControls.clear();
    FTabList.clear();
}

void TWinControl::InsertControl(TControl *AControl)
{
    // Creation order becomes both the first tab order and the order in which children on the same
    // side are laid out.
    FControls.push_back(AControl);
    AControl->FParent = this;
    if (auto *w = dynamic_cast<TWinControl *>(AControl))
        FTabList.push_back(w);
}

void TWinControl::RemoveControl(TControl *AControl)
{
    std::erase(FControls, AControl);
    if (auto *w = dynamic_cast<TWinControl *>(AControl))
        std::erase(FTabList, w);
    AControl->FParent = nullptr;
}

void TWinControl::SetTabStop(bool Value)
{
    FTabStop = Value;
}

int TWinControl::TabOrder() const
{
    if (!FParent)
        return -1;
    // The position is looked up each time, so no stored number can go stale when siblings come and
    // go.
    const auto &list = FParent->FTabList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this)
            return int(i);
    return -1;
}

void TWinControl::SetTabOrder(int Value)
{
    if (!FParent)
        return;
    auto &list = FParent->FTabList;
    std::erase(list, this);
    // Clamped after the control has left the list: in A, B, C, moving A to 2 or to 9 gives B, C,
    // A, and a negative value puts it first.
    const int pos = Value < 0 ? 0 : std::min<int>(Value, int(list.size()));
    list.insert(list.begin() + pos, this);
}

bool TWinControl::CanFocus() const
{
    TForm *form = ParentForm();
    if (!form || !form->Visible() || !form->Enabled())
        return false;
    // The form was tested above, so the walk stops below it. TabStop plays no part.
    for (const TControl *c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

bool TWinControl::Focused() const
{
    TForm *form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus()
{
    if (TForm *form = ParentForm())
        form->SetActiveControl(this);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl *> &List) const
{
    for (TWinControl *c : FTabList) {
        // Each parent comes before its children: a panel P holding E1 and E2, followed by a button
        // B, gives P, E1, E2, B. The list is added to, not cleared.
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

void TWinControl::AlignControls()
{
    // The space still free; each placed child cuts its strip from it.
    QRect r = Widget()->contentsRect();
    auto place = [&](TAlign which) {
        for (TControl *c : FControls) {
            if (c->Align() != which || !c->Visible())
                continue;
            QWidget *w = c->Widget();
            // Geometry goes straight to the widget, because SetBounds would call this method again
            // without end.
            switch (which) {
            case alTop:
                w->setGeometry(r.left(), r.top(), r.width(), w->height());
                r.setTop(r.top() + w->height());
                break;
            case alBottom:
                // QRect's bottom is the last row inside: in a height of 300 it is 299, so a child
                // 20 high starts at 280 and leaves 279 as the new bottom.
                w->setGeometry(r.left(), r.bottom() - w->height() + 1, r.width(), w->height());
                r.setBottom(r.bottom() - w->height());
                break;
            case alLeft:
                w->setGeometry(r.left(), r.top(), w->width(), r.height());
                r.setLeft(r.left() + w->width());
                break;
            case alRight:
                w->setGeometry(r.right() - w->width() + 1, r.top(), w->width(), r.height());
                r.setRight(r.right() - w->width());
                break;
            case alClient: w->setGeometry(r); break;
            case alNone: break;
            }
        }
    };
    // Top and bottom take the full width before the sides. In 400 by 300, a top of 30 and a left
    // of 100 leave the client 100, 30, 300, 270, which every alClient child receives whole.
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
}

TControl *ControlOfWidget(QWidget *Widget)
{
    for (QWidget *w = Widget; w; w = w->parentWidget())
        if (auto *c = dynamic_cast<TControl *>(w))
            return c;
    return nullptr;
}
