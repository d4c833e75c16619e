/*
 * Puts page controls, tool bars and the status bar on top of Qt widgets. FPages holds the sheets
 * of a page control in order, while Qt's bar holds only those that may show, and UpdateTabs brings
 * the bar into line with the list. Qt reports a changed tab in the same way for the user and for
 * the code, so FUpdating is set around the code's own changes, and the rest reach UserChanged,
 * which asks OnChanging before it switches. Sheets join and leave through
 * TTabSheet::SetPageControl.
 */
#include "platform/ui/comctrls.h"
#include "platform/ui/fitting.h"
#include "platform/ui/forms.h"

#include <algorithm>

#include <QTabBar>

TPageControl::TPageControl(TComponent *AOwner) : TQtControl<QTabWidget, TWinControl>(AOwner)
{
    // Each tab as wide as its text, however wide the bar.
    tabBar()->setExpanding(false);
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (!FUpdating)
            Dispatch([this, index] { UserChanged(index); });
    });
}

// The first page to arrive becomes the active one; later pages are only marked as not visible and
// wait to be chosen.
void TPageControl::InsertPage(TTabSheet *Page)
{
    FPages.push_back(Page);
    InsertControl(Page);
    UpdateTabs();
    if (!FActivePage)
        SetActivePage(Page);
    else
        Page->FVisible = false;
}

void TPageControl::RemovePage(TTabSheet *Page)
{
    // The page leaves FPages before UpdateTabs runs, or it would be put back on the bar. No other
    // page becomes active in its place.
    std::erase(FPages, Page);
    RemoveControl(Page);
    if (FActivePage == Page)
        FActivePage = nullptr;
    UpdateTabs();
}

void TPageControl::UpdateTabs()
{
    // The bar holds only the pages whose tabs show, in their order, as the platform's own
    // tab control does: Qt's bar keeps room for a hidden tab and scrolls wrongly past a
    // hidden last one. A page made current with its tab hidden stays on the bar, hidden,
    // while it is current, so that it shows.
    FUpdating = true;
    const auto naBarra = [this](const TTabSheet *p) { return p->FTabVisible || p == FActivePage; };
    // Backwards, so that a removal does not shift the positions still to be visited.
    for (int i = count() - 1; i >= 0; --i) {
        const auto *p = dynamic_cast<const TTabSheet *>(widget(i));
        if (!p || !naBarra(p))
            removeTab(i);
    }
    // k is the position on the bar, not in FPages. With pages A, B and C, where B's tab is hidden
    // and B is not current, A takes 0, B is passed over and C takes 1.
    int k = 0;
    for (TTabSheet *p : FPages) {
        if (!naBarra(p))
            continue;
        if (indexOf(p) < 0)
            insertTab(k, p, QString(p->Caption()));
        if (isTabVisible(k) != p->FTabVisible)
            setTabVisible(k, p->FTabVisible);
        ++k;
    }
    // Removing and inserting tabs can make Qt choose another current page, so the active one is
    // put back while FUpdating still mutes the signal.
    if (FActivePage && currentWidget() != FActivePage)
        setCurrentWidget(FActivePage);
    FUpdating = false;
}

int TPageControl::ActivePageIndex() const
{
    for (size_t i = 0; i < FPages.size(); ++i)
        if (FPages[i] == FActivePage)
            return int(i);
    return -1;
}

void TPageControl::SetActivePageIndex(int Value)
{
    // The index counts every page, hidden tabs included; one out of range, such as -1, leaves no
    // active page.
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet *Page)
{
    if (Page == FActivePage)
        return;
    TTabSheet *old = FActivePage;
    // Set before UpdateTabs, which keeps a hidden tab on the bar only for the active page. OnHide
    // and OnShow below therefore also see the new page as ActivePage. OnChange does not run from
    // here, only from UserChanged.
    FActivePage = Page;
    // The bar needs rebuilding in two cases: the new page is not on it yet, or the old one was
    // there with its tab hidden only because it was current.
    if ((Page && indexOf(Page) < 0) || (old && !old->FTabVisible))
        UpdateTabs();
    // UpdateTabs ends with the flag cleared, so it is raised again for this switch.
    FUpdating = true;
    if (Page)
        setCurrentWidget(Page);
    FUpdating = false;
    if (old) {
        old->FVisible = false;
        if (old->OnHide)
            old->OnHide(old);
    }
    if (Page) {
        Page->FVisible = true;
        if (Page->OnShow)
            Page->OnShow(Page);
    }
}

void TPageControl::UserChanged(int Index)
{
    // Index is a position on Qt's bar, which differs from the position in FPages when a tab is
    // hidden, so the page is found through indexOf.
    TTabSheet *page = nullptr;
    for (TTabSheet *p : FPages)
        if (indexOf(p) == Index)
            page = p;
    // Qt has already switched by now, but FActivePage is still the old page. OnChanging therefore
    // sees the page being left, and a refusal has to switch Qt back, muted so that it does not ask
    // again.
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow) {
        FUpdating = true;
        if (FActivePage)
            setCurrentWidget(FActivePage);
        FUpdating = false;
        return;
    }
    SetActivePage(page);
    if (OnChange)
        OnChange(this);
}

TTabSheet::TTabSheet(TComponent *AOwner) : TQtControl<QWidget, TWinControl>(AOwner)
{
    FTabStop = false;
}

TTabSheet::~TTabSheet()
{
    if (FPageControl) {
        // Taking off the current tab makes Qt pick another; muted, that is not taken for the
        // user's choice. The list and FActivePage are then cleared of this sheet so that neither
        // keeps a dangling pointer.
        FPageControl->FUpdating = true;
        FPageControl->removeTab(FPageControl->indexOf(this));
        FPageControl->FUpdating = false;
        std::erase(FPageControl->FPages, this);
        if (FPageControl->FActivePage == this)
            FPageControl->FActivePage = nullptr;
    }
}

void TTabSheet::SetPageControl(TPageControl *Value)
{
    if (Value == FPageControl)
        return;
    // The old control lets go before the new one takes the sheet, so it is never in two page
    // lists. A null Value only removes it.
    if (FPageControl)
        FPageControl->RemovePage(this);
    FPageControl = Value;
    if (Value)
        Value->InsertPage(this);
}

void TTabSheet::SetParent(TWinControl *AParent)
{
    // A sheet placed on a page control must join its page list to get a tab; any other parent is
    // handled as for an ordinary control.
    if (auto *pc = dynamic_cast<TPageControl *>(AParent))
        SetPageControl(pc);
    else
        TWinControl::SetParent(AParent);
}

void TTabSheet::SetCaption(const QString &Value)
{
    FCaption = Value;
    // A sheet that is off the bar has index -1, which Qt ignores; the kept caption is used when
    // UpdateTabs inserts the tab.
    if (FPageControl)
        FPageControl->setTabText(FPageControl->indexOf(this), Value);
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (Value == FTabVisible)
        return;
    FTabVisible = Value;
    if (!FPageControl)
        return;
    // Hiding the current tab makes the next shown one current, as the user's choice.
    const int i = FPageControl->indexOf(this);
    // FUpdating is left clear here, so Qt's move to another tab goes through UserChanged with its
    // OnChanging and OnChange. FTabVisible is already false, so SetActivePage also drops the old
    // tab from the bar.
    if (!Value && i >= 0 && i == FPageControl->currentIndex())
        FPageControl->setTabVisible(i, false);
    FPageControl->UpdateTabs();
}

int TTabSheet::PageIndex() const
{
    if (!FPageControl)
        return -1;
    for (int i = 0; i < FPageControl->PageCount(); ++i)
        if (FPageControl->Pages(i) == this)
            return i;
    return -1;
}

void TTabSheet::SetVisible(bool Value)
{
    // A sheet shows by becoming the active page.
    if (Value && FPageControl)
        FPageControl->SetActivePage(this);
    else
        FVisible = Value;
}

TToolBar::TToolBar(TComponent *AOwner) : TQtControl<QWidget, TWinControl>(AOwner)
{
    FTabStop = false;
    FColor = clBtnFace;
}

void TToolBar::AlignControls()
{
    // A window made and kept (the look-ups made at load) measures its buttons' captions
    // when it is first fitted: until then they keep the bar's button width.
    const TForm *form = ParentForm();
    const bool measure = !form || form->Fitted();
    int x = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl *c = Controls(i);
        if (!c->Visible())
            continue;
        QWidget *w = c->Widget();
        int width = w->width();
        // Relies on the order of TToolButtonStyle: divider and separator come last. They take 8
        // pixels, other non-windowed controls at least ButtonWidth, and windowed ones keep their
        // own width. A caption needing 90 against a ButtonWidth of 70 gives 90, and a divider
        // after it puts the next control at 98.
        if (dynamic_cast<TToolButton *>(c) && static_cast<TToolButton *>(c)->Style() >= tbsDivider)
            width = 8;
        else if (!dynamic_cast<TWinControl *>(c))
            width = std::max(ButtonWidth, measure ? CaptionNeededWidth(c) : 0); // a longer caption widens its button
        w->setGeometry(x, 0, width, ButtonHeight);
        x += width;
    }
}

TToolButton::TToolButton(TComponent *AOwner) : TQtControl<QToolButton, TGraphicControl>(AOwner)
{
    setAutoRaise(true);
    QObject::connect(this, &QToolButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
}

void TToolButton::SetCaption(const QString &Value)
{
    FCaption = Value;
    setText(Value);
}

void TToolButton::SetStyle(TToolButtonStyle Value)
{
    FStyle = Value;
    // A divider or separator is disabled and shows no text, but FCaption and FEnabled are kept, so
    // going back to a button style restores both.
    setEnabled(Value < tbsDivider && FEnabled);
    setText(Value >= tbsDivider ? QString() : FCaption);
}

TStatusBar::TStatusBar(TComponent *AOwner) : TQtControl<QStatusBar, TWinControl>(AOwner)
{
    FTabStop = false;
    setSizeGripEnabled(false);
}

void TStatusBar::SetSimpleText(const QString &Value)
{
    FSimpleText = Value;
    // Without a timeout the message stays until it is replaced or cleared.
    showMessage(Value);
}
