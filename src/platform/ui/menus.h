#pragma once
// Menus and their short cuts. A short cut is found, as the windows expect, in the
// popup menus of the focused control and its parents and then in the window's main
// menu; a disabled item still takes the key but does not run.
#include "platform/ui/controls.h"

#include <QPoint>
#include <vector>

class QAction;
class QMenu;

using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(WORD Key, TShiftState Shift = 0);
QString ShortCutToText(TShortCut Value);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent *AOwner);
    ~TMenuItem() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    // A caption of "-" makes a separator.
    bool IsLine() const { return FCaption == QLatin1String("-"); }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    QString Hint;

    TNotifyEvent OnClick;
    // Runs OnClick when the item is enabled.
    virtual void Click();

    void Add(TMenuItem *Item);
    void Remove(TMenuItem *Item);
    int Count() const { return int(FItems.size()); }
    TMenuItem *Items(int Index) const { return FItems.at(size_t(Index)); }
    TMenuItem *Parent() const { return FParent; }
    // The item (this or below) with this short cut, or null.
    TMenuItem *FindShortCut(TShortCut Value);

    bool SetTextProperty(const QString &Property, const QString &Value) override;
    QString TextProperty(const QString &Property) const override;

    QAction *Action() const;

private:
    void Update();
    QString FCaption;
    TShortCut FShortCut = scNone;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    TMenuItem *FParent = nullptr;
    std::vector<TMenuItem *> FItems;
    QAction *FAction = nullptr;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent *AOwner);
    ~TMenu() override;
    TMenuItem *Items() const { return FItems; }
    // Runs the item with this short cut; true when one was found (even disabled).
    bool IsShortCut(TShortCut Value);

private:
    TMenuItem *FItems;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    TNotifyEvent OnPopup;
    // Shows the menu at a screen position (on screen only).
    void Popup(const QPoint &Pos);
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};
