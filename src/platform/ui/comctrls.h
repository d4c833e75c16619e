#pragma once
// Page controls with their tab sheets, tool bars and the status bar.
#include "platform/ui/controls.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

class TTabSheet;

class TPageControl : public TQtControl<QTabWidget, TWinControl> {
public:
    explicit TPageControl(TComponent *AOwner);
    int PageCount() const { return int(FPages.size()); }
    TTabSheet *Pages(int Index) const { return FPages.at(size_t(Index)); }
    TTabSheet *ActivePage() const { return FActivePage; }
    // The chosen page shows (its OnShow runs) and the others are hidden.
    void SetActivePage(TTabSheet *Page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Value);
    TNotifyEvent OnChange;
    using TChangingEvent = std::function<void(TObject *Sender, bool &AllowChange)>;
    TChangingEvent OnChanging;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet *Page);
    void RemovePage(TTabSheet *Page);
    void UpdateTabs();
    void UserChanged(int Index);
    std::vector<TTabSheet *> FPages;
    TTabSheet *FActivePage = nullptr;
    bool FUpdating = false;
};

class TTabSheet : public TQtControl<QWidget, TWinControl> {
public:
    explicit TTabSheet(TComponent *AOwner);
    ~TTabSheet() override;
    TPageControl *PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl *Value);
    void SetParent(TWinControl *AParent) override;
    void SetCaption(const QString &Value) override;
    // Whether the page's tab is offered (a hidden tab's page cannot be chosen by the user).
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    int PageIndex() const;
    void SetVisible(bool Value) override;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

private:
    friend class TPageControl;
    TPageControl *FPageControl = nullptr;
    bool FTabVisible = true;
};

// Buttons and other controls in one row, left to right in the order they were added.
class TToolBar : public TQtControl<QWidget, TWinControl> {
public:
    explicit TToolBar(TComponent *AOwner);
    int ButtonWidth = 70;
    int ButtonHeight = 26;
    bool ShowCaptions = true;
    void AlignControls() override;
};

enum TToolButtonStyle {
    tbsButton,
    tbsCheck,
    tbsDivider,
    tbsSeparator
};

class TToolButton : public TQtControl<QToolButton, TGraphicControl> {
public:
    explicit TToolButton(TComponent *AOwner);
    void SetCaption(const QString &Value) override;
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);

private:
    TToolButtonStyle FStyle = tbsButton;
};

class TStatusBar : public TQtControl<QStatusBar, TWinControl> {
public:
    explicit TStatusBar(TComponent *AOwner);
    QString SimpleText() const { return FSimpleText; }
    void SetSimpleText(const QString &Value);

private:
    QString FSimpleText;
};
