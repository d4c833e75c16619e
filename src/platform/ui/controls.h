#pragma once
// Controls as the windows know them: a role class (TControl, TWinControl, TCustomEdit,
// ...) mixed into a thin Qt widget. The role keeps the control's own settings
// (Enabled, Visible, Color, TabStop): Visible is what the window set, not whether the
// control is on screen.
#include "platform/ui/classes.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <type_traits>
#include <vector>

class QResizeEvent;
class TWinControl;
class TPopupMenu;
class TForm;

using WORD = std::uint16_t;

// Colours as the windows write them: 0x00BBGGRR, or a system colour (high byte 0xFF).
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = std::int32_t(0xFF000000);
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clInfoBk = clSystemColor | 24;
QColor ColorToQColor(TColor Color);

// Virtual key codes and shift states of the key events.
constexpr WORD VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_ESCAPE = 27,
               VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
               VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F2 = 113, VK_F3 = 114,
               VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118, VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122,
               VK_F12 = 123;
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

using TKeyEvent = std::function<void(TObject *Sender, WORD &Key, TShiftState Shift)>;
// Key is the typed character (13 Enter, 27 Esc, 8 Backspace); 0 swallows the key.
using TKeyPressEvent = std::function<void(TObject *Sender, char16_t &Key)>;

enum TAlign {
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;

    virtual QWidget *Widget() const = 0;

    TWinControl *Parent() const { return FParent; }
    virtual void SetParent(TWinControl *AParent);

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Own setting and that of every parent up to the window.
    bool Showing() const;

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    QString Hint() const { return FHint; }
    virtual void SetHint(const QString &Value);
    bool ShowHint = false;
    virtual QString Caption() const { return FCaption; }
    virtual void SetCaption(const QString &Value);

    int Left() const { return Widget()->x(); }
    int Top() const { return Widget()->y(); }
    int Width() const { return Widget()->width(); }
    int Height() const { return Widget()->height(); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
    void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    TPopupMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu *Value);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Runs the click handler (the programmatic click the windows use: `B_Novo->Click()`).
    virtual void Click();
    void DblClick();

    // The window the control sits on, or null.
    TForm *ParentForm() const;

    bool SetTextProperty(const QString &Property, const QString &Value) override;
    QString TextProperty(const QString &Property) const override;

protected:
    friend class TWinControl;
    // Applies the colour to the widget; edits paint their base, panels their window.
    virtual void ApplyColor();
    TWinControl *FParent = nullptr;
    bool FEnabled = true;
    bool FVisible = true;
    TColor FColor = clBtnFace;
    QString FHint;
    QString FCaption;
    TAlign FAlign = alNone;
    TPopupMenu *FPopupMenu = nullptr;
};

// Controls that never take the focus (labels, speed buttons, bevels, images).
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    int ControlCount() const { return int(FControls.size()); }
    TControl *Controls(int Index) const { return FControls.at(size_t(Index)); }

    bool TabStop() const { return FTabStop; }
    virtual void SetTabStop(bool Value);
    int TabOrder() const;
    void SetTabOrder(int Value);

    // Own Visible and Enabled, and those of every parent and of the window.
    virtual bool CanFocus() const;
    bool Focused() const;
    // Makes this control the window's active control.
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Focus arrival and departure; data-aware edits write their field on exit.
    virtual void DoEnter();
    virtual void DoExit();

    // Windowed children in tab order, and the whole tree below in that order.
    const std::vector<TWinControl *> &TabList() const { return FTabList; }
    void GetTabOrderList(std::vector<TWinControl *> &List) const;

    // Lays out the children that have an Align, as the parent is resized.
    virtual void AlignControls();

protected:
    friend class TControl;
    void InsertControl(TControl *AControl);
    void RemoveControl(TControl *AControl);
    std::vector<TControl *> FControls;
    std::vector<TWinControl *> FTabList;
    bool FTabStop = true;
};

// Binds a role to a Qt widget class.
template <class Q, class Role>
class TQtControl : public Q, public Role {
public:
    explicit TQtControl(TComponent *AOwner) : Q(nullptr), Role(AOwner) { InitWidget(this); }
    QWidget *Widget() const override { return const_cast<TQtControl *>(this); }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        Q::resizeEvent(e);
        if constexpr (std::is_base_of_v<TWinControl, Role>)
            this->AlignControls();
    }

private:
    static void InitWidget(QWidget *w)
    {
        w->setAttribute(Qt::WA_QuitOnClose, false);
        if constexpr (!std::is_base_of_v<TWinControl, Role>)
            w->setFocusPolicy(Qt::NoFocus);
    }
};

// The control a widget belongs to (the widget itself, or the nearest parent that is one).
TControl *ControlOfWidget(QWidget *Widget);

// Runs an event handler that Qt called. Inside a running handler it simply runs (so a
// programmatic change passes its handler's failure to the caller, as the windows
// expect); at the outer level it runs under the application's guard.
void Dispatch(const std::function<void()> &Handler);
