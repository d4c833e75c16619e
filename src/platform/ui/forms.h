#pragma once
// Windows: a top-level Qt widget with the life cycle the windows are written for
// (OnCreate, OnShow, OnActivate, OnCloseQuery, OnClose, OnDestroy), modal shows that
// end when ModalResult is set, key preview, short cuts and focus moves in tab order.
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QPointer>
#include <QWidget>
#include <utility>

class QEventLoop;
class TMainMenu;

enum TCloseAction {
    caNone,
    caHide,
    caFree,
    caMinimize
};
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;

// Messages a window can be sent with Perform.
constexpr unsigned WM_NEXTDLGCTL = 0x0028;

// Gives the keyboard back to the window beneath once a modal window or dialog over it is
// gone. With no window manager nobody else does: the X server hands the focus to the root
// window, and the window beneath takes keys only while the pointer happens to be over it.
class TDevolveTeclado {
public:
    explicit TDevolveTeclado(QWidget *Janela) : FJanela(Janela ? Janela->window() : nullptr) {}
    ~TDevolveTeclado()
    {
        if (FJanela && FJanela->isVisible())
            FJanela->activateWindow();
    }
    TDevolveTeclado(const TDevolveTeclado &) = delete;
    TDevolveTeclado &operator=(const TDevolveTeclado &) = delete;

private:
    QPointer<QWidget> FJanela;
};

class TForm : public QWidget, public TWinControl {
public:
    explicit TForm(TComponent *AOwner);
    ~TForm() override;

    QWidget *Widget() const override { return const_cast<TForm *>(this); }

    QString Caption() const override { return windowTitle(); }
    void SetCaption(const QString &Value) override;
    void SetVisible(bool Value) override;

    // Fires OnCreate; the window factory calls it once the whole window is built. A
    // failing OnCreate is shown as any handler's failure and then ends in the silent
    // abort: the window was not made.
    void AfterConstruction();
    void BeforeDestruction() override;

    // Shows the window modally and returns its modal result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    // In a modal show, a result other than mrNone ends it once the handler returns
    // (after OnCloseQuery and OnClose agree).
    void SetModalResult(TModalResult Value);
    bool Modal() const { return FModal; }
    // Ends a modal show now if its ModalResult is set and the window agrees to close;
    // true when the show has ended. Scripted tests use it to see a refused close.
    bool TryCloseModal();

    // Closes the window: in a modal show sets the cancel result; otherwise asks
    // OnCloseQuery, then OnClose's action decides (hide, free, minimize, nothing).
    void Close();
    bool CloseQuery();
    // Frees the window once the running handlers have returned.
    void Release();

    bool Active() const { return FActive; }
    void Activate();
    void Deactivate();

    TWinControl *ActiveControl() const { return FActiveControl; }
    // Moves the focus: the old control's exit runs, then the new one's enter. Null
    // clears it (the focused field's exit processing runs).
    void SetActiveControl(TWinControl *Control);
    // Focuses the next (or previous) control in tab order after CurControl.
    void SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop);
    TWinControl *FindNextControl(TWinControl *CurControl, bool GoForward, bool CheckTabStop) const;
    // WM_NEXTDLGCTL: wParam 0 forward, 1 backward.
    long Perform(unsigned Msg, long WParam, long LParam);

    // Sends one key to the active control (or the window), as typing it would.
    void PressKey(WORD Key, TShiftState Shift = 0);

    bool KeyPreview = false;
    TMainMenu *Menu = nullptr;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // The key path of the window: short cuts, Tab, key preview, the control's own
    // handlers. True when the key was used up.
    bool DispatchKey(TWinControl *Control, WORD Key, TShiftState Shift, char16_t Char, char16_t *Changed);
    // Focus arrived on a control from the screen.
    void FocusArrived(TWinControl *Control);
    // A control of the window is being destroyed.
    void ControlGone(TWinControl *Control);

    bool SetTextProperty(const QString &Property, const QString &Value) override;

    // Grows the controls whose captions do not fit (their neighbours move) and the window
    // to hold its content; runs at every show.
    void FitToContent();
    // The window has been fitted or shown once: its text is laid out from then on.
    bool Fitted() const { return FFitted || isVisible(); }

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    virtual void DoShow();
    virtual void DoClose(TCloseAction &Action);

private:
    bool CloseModal();
    void ShowOnScreen();
    // Runs exit and enter when the active control changed, then moves Qt's focus.
    void SyncFocus();
    TWinControl *FEntered = nullptr;
    // FEntered was left when the window was hidden: its exit handling is over.
    bool FEnteredLeft = false;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FModalEnded = false;
    bool FActive = false;
    bool FCreated = false;
    bool FFitted = false;
    bool FReleaseAfterModal = false;
    bool FReleased = false;
    bool FSettingFocus = false;
    QEventLoop *FModalLoop = nullptr;
    TWinControl *FActiveControl = nullptr;
};

// Fires the OnCreate of a window just constructed. A window whose OnCreate fails is freed
// and the failure goes on to the caller: nobody gets half a window.
template <class T>
T *TerminaCriacao(T *Form)
{
    try {
        Form->AfterConstruction();
    } catch (...) {
        Form->Free();
        throw;
    }
    return Form;
}

// Creates a window (the owner first, then what else its constructor takes) and fires its
// OnCreate once it is whole; a failing constructor leaves nothing behind either.
template <class T, class... Args>
T *CreateForm(TComponent *AOwner, Args &&...Mais)
{
    return TerminaCriacao(new T(AOwner, std::forward<Args>(Mais)...));
}

template <class T>
void TApplication::CreateForm(T *&Reference)
{
    Reference = ::CreateForm<T>(this);
}

// Installs the application-wide key and focus hooks (done by the first window).
void InstallFormHooks();
