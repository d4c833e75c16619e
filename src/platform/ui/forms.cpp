/*
 * Runs the program's windows on Qt: showing, hiding, closing, modal loops, focus and keys. An
 * application-wide event filter hands key presses to TForm::DispatchKey, which tries short cuts,
 * then Tab, then the form's and the control's handlers; a key left unused is sent on to the
 * widget. FActiveControl is the control that should have the focus and FEntered the one whose
 * enter handling ran last, and SyncFocus brings them and Qt's focus into line. Showing and hiding
 * go through SetVisible; ShowModal adds a nested loop that ends once a modal result is set and
 * CloseModal accepts it.
 */
#include "platform/ui/forms.h"
#include "platform/exceptions.h"
#include "platform/ui/fitting.h"
#include "platform/ui/fonts.h"
#include "platform/ui/menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

// Returns 0 for a key outside the table, and the event filter then leaves that key wholly to Qt.
WORD VirtualKey(int qtKey)
{
    // Qt's codes for letters and digits equal the virtual key codes ('A' is 65 in both), so a cast
    // is enough.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return WORD(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return WORD(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return WORD(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    // Qt reports Shift+Tab as a key of its own. Both become VK_TAB, and the event filter adds
    // ssShift for Backtab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

// The way back from VirtualKey, used by PressKey. Keys merged there return as one: VK_RETURN gives
// Key_Return, never the keypad's Key_Enter.
int QtKey(WORD vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    default: return 0;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers m)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

// The character a key types, as the key-press handlers see it.
char16_t KeyChar(const QKeyEvent *e, WORD vk)
{
    // These keys come before the modifier test, so Ctrl+Enter still gives 13 while Ctrl+A gives 0.
    switch (vk) {
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    default: break;
    }
    // A result of 0 makes DispatchKey skip the key-press handlers.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString t = e->text();
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

TForm *FormOfWidget(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *f = dynamic_cast<TForm *>(w))
            return f;
    return nullptr;
}

// Finds the nearest control around a widget, so a key or focus landing on an inner Qt widget, such
// as a memo's viewport, counts for the control itself. A form is a TWinControl too, so the search
// may end at the form.
TWinControl *WinControlOfWidget(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *c = dynamic_cast<TWinControl *>(w))
            return c;
    return nullptr;
}

// True while the filter sends a key on to its widget. Without it that event would enter the filter
// again and run the same handlers a second time.
bool g_passThrough = false;

class FormHooks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // Returning false lets Qt deliver the event as usual; returning true means the filter has
        // dealt with it, including any delivery to the widget.
        if (ev->type() != QEvent::KeyPress || g_passThrough || !obj->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(obj);
        TForm *form = FormOfWidget(w);
        if (!form)
            return false;
        auto *ke = static_cast<QKeyEvent *>(ev);
        const WORD vk = VirtualKey(ke->key());
        if (vk == 0)
            return false;
        TShiftState shift = ShiftOf(ke->modifiers());
        if (ke->key() == Qt::Key_Backtab)
            shift |= ssShift;
        TWinControl *control = WinControlOfWidget(w);
        bool used = false;
        // Set after DispatchKey returns, so it stays false when an exception cuts that call short.
        bool handled = false;
        char16_t changed = 0;
        // A handler may destroy the widget the key was meant for; the guarded pointer turns null
        // then.
        QPointer<QWidget> target(w);
        Dispatch([&] {
            used = form->DispatchKey(control, vk, shift, KeyChar(ke, vk), &changed);
            handled = true;
        });
        // A key whose handling was refused (an exit's refusal, a handler's abort) goes no
        // further: the control would move the focus again and have the same exit refuse twice.
        if (!target || !handled)
            return true;
        // The control gets the key (or the character a handler put in its place) once;
        // what it leaves goes up to its parents without passing here again.
        if (!used || changed != 0) {
            // The copy keeps the key code and replaces only the text: if a handler turned "a" into
            // "A", the edit receives "A" and inserts that.
            QKeyEvent copy(QEvent::KeyPress, ke->key(), ke->modifiers(),
                           changed != 0 ? QString(QChar(changed)) : ke->text(), ke->isAutoRepeat(), ke->count());
            g_passThrough = true;
            QApplication::sendEvent(target, &copy);
            g_passThrough = false;
        }
        return true;
    }
};

// Brings focus moved by Qt, for instance by a mouse click, into the form's own bookkeeping. No
// widget has the focus when the application loses it; the active control is kept for the return.
void FocusChanged(QWidget *, QWidget *now)
{
    if (!now)
        return;
    TForm *form = FormOfWidget(now);
    TWinControl *control = WinControlOfWidget(now);
    if (!form || !control || control == form)
        return;
    Dispatch([&] { form->FocusArrived(control); });
}

} // namespace

void InstallFormHooks()
{
    static bool installed = false;
    // Without an application object nothing is marked as installed, so a later call can still do
    // it.
    if (installed || !qApp)
        return;
    installed = true;
    // Owned by the application, and also the context of the connection below, which therefore ends
    // with it.
    auto *hooks = new FormHooks(qApp);
    qApp->installEventFilter(hooks);
    QObject::connect(qApp, &QApplication::focusChanged, hooks, &FocusChanged);
}

TForm::TForm(TComponent *AOwner) : QWidget(nullptr, Qt::Window), TWinControl(AOwner)
{
    InstallFormHooks();
    // Closing the last window must not end the application by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    // FVisible is the form's own state and can differ from Qt's isVisible(): it also becomes true
    // when ShowOnScreen puts nothing on the screen.
    FVisible = false;
    FColor = clBtnFace;
    FTabStop = false;
    // The form font the layouts were drawn with.
    setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 8));
    resize(400, 300);
}

// Only ever enlarges the window: at 400 x 300 with content needing 450 x 200 it becomes 450 x 300.
// The order matters: captions are fitted first because ContentSize measures the moved controls,
// and alignment comes last because it depends on the final window size.
void TForm::FitToContent()
{
    FFitted = true;
    FitCaptions(this);
    const QSize need = ContentSize(this);
    const QSize now = size();
    if (need.width() > now.width() || need.height() > now.height())
        resize(std::max(need.width(), now.width()), std::max(need.height(), now.height()));
    AlignAll(this);
}

TForm::~TForm()
{
    // Screen must forget the form while it is still whole.
    Screen->FormGone(this);
    FActiveControl = nullptr;
    FEntered = nullptr;
}

void TForm::AfterConstruction()
{
    if (FCreated)
        return;
    // Set before the handler runs, so OnCreate runs at most once even if it fails or leads back
    // here.
    FCreated = true;
    if (!OnCreate)
        return;
    // Turns true only when OnCreate returns normally. If Guard absorbed an exception it stays
    // false, and the Abort below stops whoever is creating the form.
    bool feito = false;
    Guard(
        [this, &feito] {
            OnCreate(this);
            feito = true;
        },
        this);
    // The failure has been shown (or was a silent abort): a window that was not made
    // whole is not one to show or to go on with.
    if (!feito)
        Abort();
}

void TForm::BeforeDestruction()
{
    if (OnDestroy)
        Guard([this] { OnDestroy(this); }, this);
}

void TForm::SetCaption(const QString &Value)
{
    FCaption = Value;
    setWindowTitle(Value);
}

bool TForm::SetTextProperty(const QString &Property, const QString &Value)
{
    return TWinControl::SetTextProperty(Property, Value);
}

void TForm::ShowOnScreen()
{
    // With windows switched off the form still runs its show handlers and counts as visible; only
    // the Qt widget stays hidden.
    if (!Dialogs()->ShowsWindows())
        return;
    QWidget::setVisible(true);
    raise();
    activateWindow();
}

void TForm::SetVisible(bool Value)
{
    // Showing a form that is already visible makes it the active one, without running OnShow
    // again.
    if (Value == FVisible) {
        if (Value)
            Screen->SetActiveForm(this);
        return;
    }
    // Set before any handler runs, so a nested call with the same value takes the early return
    // above.
    FVisible = Value;
    if (Value) {
        FitToContent();
        ShowOnScreen();
        DoShow();
        // What the show handlers changed (captions, panels shown) fits too.
        FitToContent();
        // A show handler may have disabled or hidden the chosen control. With none left, Activate
        // looks for the first one that can take the focus.
        if (FActiveControl && !FActiveControl->CanFocus())
            FActiveControl = nullptr;
        Screen->SetActiveForm(this);
    } else {
        if (OnHide)
            OnHide(this);
        QWidget::setVisible(false);
        if (Screen->ActiveForm() == this)
            Screen->SetActiveForm(nullptr);
        // Cleared so that the next showing goes through Activate in full.
        FActive = false;
        // The control the user left with the window is done with: its exit handling
        // belongs to what the window showed, never to what the next showing brings.
        FEnteredLeft = FEntered != nullptr;
    }
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TForm::Activate()
{
    if (FActive)
        return;
    FActive = true;
    // A window that activates without an active control focuses its first one.
    if (!FActiveControl)
        FActiveControl = FindNextControl(nullptr, true, true);
    // Focus settles before OnActivate, so the handler finds the active control already entered.
    SyncFocus();
    if (OnActivate)
        OnActivate(this);
}

// Moving from A to B, FActiveControl is B and FEntered still A: A's exit runs, FEntered becomes B,
// B's enter runs, and then Qt's focus follows.
void TForm::SyncFocus()
{
    // Reading the flag also clears it, so it suppresses one exit at most: that of the control left
    // behind when the window was hidden.
    const bool left = std::exchange(FEnteredLeft, false);
    if (FEntered != FActiveControl) {
        TWinControl *target = FActiveControl;
        TWinControl *old = FEntered;
        // Emptied before the exit runs. If that handler moves the focus, the nested SyncFocus then
        // finds nothing to exit and does not call the same handler again.
        FEntered = nullptr;
        if (old && !left)
            old->DoExit();
        // An exit handler may have moved the focus elsewhere already.
        if (FActiveControl != target)
            return;
        FEntered = target;
        if (target)
            target->DoEnter();
    }
    if (FActiveControl && FActiveControl->Widget()->isVisible()) {
        // setFocus triggers focusChanged; the flag makes FocusArrived ignore the focus this form
        // has just set itself.
        FSettingFocus = true;
        FActiveControl->Widget()->setFocus(Qt::OtherFocusReason);
        FSettingFocus = false;
    }
}

void TForm::Deactivate()
{
    if (!FActive)
        return;
    FActive = false;
    if (OnDeactivate)
        OnDeactivate(this);
}

// Shows the form, waits for a result, hides it and returns the result. The form must be neither
// visible nor already modal.
TModalResult TForm::ShowModal()
{
    if (FVisible || FModal)
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    // Guarded: the modal window's handlers may free the window beneath.
    const QPointer<TForm> previous = Screen->ActiveForm();
    const TDevolveTeclado devolve(previous ? previous.data() : QApplication::activeWindow());
    FModal = true;
    FModalEnded = false;
    FModalResult = mrNone;
    // Undoes the modal state on each way out, including an exception from a show or hide handler.
    struct Restore {
        TForm *self;
        ~Restore()
        {
            self->FModal = false;
            self->FModalLoop = nullptr;
            if (!self->isVisible())
                self->setWindowModality(Qt::NonModal);
        }
    } restore{this};

    // Qt takes a window's modality when it appears: set later, the windows beneath
    // would still take keys and clicks.
    setWindowModality(Qt::ApplicationModal);
    SetVisible(true);
    // RunModal returning true means the modal showing has been carried out there and no loop is
    // needed. A show handler may also have ended it already.
    if (!FModalEnded && !Dialogs()->RunModal(this)) {
        // A result set while the window was being shown (a look-up that found one row)
        // ends the show before the loop would wait for one that never comes.
        if (FModalResult != mrNone)
            CloseModal();
        QEventLoop loop;
        FModalLoop = &loop;
        // Checked again because CloseModal just above may have ended the showing. If it was
        // refused instead, the result is back to mrNone and the loop waits for a new one.
        if (!FModalEnded) {
            TNestedLoopScope scope;
            loop.exec(QEventLoop::DialogExec);
        }
        FModalLoop = nullptr;
    }
    // Copied before hiding, because an OnHide handler could still change FModalResult.
    const TModalResult result = FModalResult;
    if (FVisible)
        SetVisible(false);
    FModal = false;
    // The window beneath becomes active again only if it still exists and is visible.
    if (previous && previous != this && previous->Visible())
        Screen->SetActiveForm(previous.data());
    // A close action of caFree is carried out only here, once nothing above still needs the form's
    // state.
    if (FReleaseAfterModal) {
        FReleaseAfterModal = false;
        Release();
    }
    return result;
}

void TForm::SetModalResult(TModalResult Value)
{
    FModalResult = Value;
    // Before the loop exists the result is only stored; ShowModal looks at it after the form has
    // been shown.
    if (!FModal || Value == mrNone || !FModalLoop)
        return;
    // The modal loop looks at the result once the running handler has returned.
    QPointer<QWidget> self(this);
    // A zero timer fires once control is back in the event loop. If a handler sets the result
    // twice, the last value counts, and the FModalEnded test keeps a second timer from closing
    // again.
    QTimer::singleShot(0, this, [this, self] {
        if (self && FModalLoop && FModalResult != mrNone && !FModalEnded)
            Guard(
                [this] {
                    if (CloseModal() && FModalLoop)
                        FModalLoop->quit();
                },
                this);
    });
}

// Asks OnCloseQuery, then OnClose. A refusal by either resets the result to mrNone, so the window
// carries on and a later result can try again. True means the modal showing is over; hiding is
// left to ShowModal.
bool TForm::CloseModal()
{
    if (!CloseQuery()) {
        FModalResult = mrNone;
        return false;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) {
        FModalResult = mrNone;
        return false;
    }
    if (action == caFree)
        FReleaseAfterModal = true;
    FModalEnded = true;
    return true;
}

// Takes the closing decision at once instead of through the timer. False means no result has been
// set yet or the close was refused.
bool TForm::TryCloseModal()
{
    if (!FModal || FModalEnded)
        return FModalEnded;
    if (FModalResult != mrNone)
        CloseModal();
    return FModalEnded;
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction &Action)
{
    if (OnClose)
        OnClose(this, Action);
}

void TForm::Close()
{
    if (FModal) {
        // A modal form closes through its result, so OnCloseQuery is asked once, in CloseModal,
        // and not here as well.
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize:
        if (Dialogs()->ShowsWindows())
            showMinimized();
        break;
    case caFree: Release(); break;
    }
}

// Deletion waits for the event loop, so a form may release itself from one of its own handlers.
// Later calls do nothing.
void TForm::Release()
{
    if (FReleased)
        return;
    FReleased = true;
    if (FVisible)
        SetVisible(false);
    deleteLater();
}

bool TForm::event(QEvent *e)
{
    switch (e->type()) {
    // OnDestroy runs here, while the form and its controls are still whole; in the destructor the
    // derived parts would already be gone. The flag keeps it to one run.
    case QEvent::DeferredDelete:
        if (!FBeforeDestructionDone) {
            FBeforeDestructionDone = true;
            BeforeDestruction();
        }
        break;
    case QEvent::WindowActivate:
        // Qt may report an activation for a form that is being hidden; such a form must not become
        // the active one.
        if (FVisible)
            Dispatch([this] { Screen->SetActiveForm(this); });
        break;
    default: break;
    }
    return QWidget::event(e);
}

void TForm::closeEvent(QCloseEvent *e)
{
    // The title bar's close button asks the window like Close does.
    e->ignore();
    Dispatch([this] { Close(); });
}

void TForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    AlignControls();
}

// Null is accepted and clears the active control. On a form that is not active the choice is only
// stored, and Activate applies it later.
void TForm::SetActiveControl(TWinControl *Control)
{
    if (Control == FActiveControl)
        return;
    if (Control && (Control->ParentForm() != this || !Control->CanFocus()))
        throw Exception(QStringLiteral("Cannot focus a disabled or invisible window"));
    FActiveControl = Control;
    if (FActive)
        SyncFocus();
}

void TForm::ControlGone(TWinControl *Control)
{
    // Walks up the parents, so removing a panel also clears the pointer to a focused edit inside
    // it. No exit handling runs for a control lost this way.
    auto inside = [Control](TWinControl *c) {
        for (TControl *p = c; p; p = p->Parent())
            if (p == Control)
                return true;
        return false;
    };
    if (inside(FActiveControl))
        FActiveControl = nullptr;
    if (inside(FEntered))
        FEntered = nullptr;
}

void TForm::FocusArrived(TWinControl *Control)
{
    // Focus set by SyncFocus itself, or landing on the control already active, needs no handling.
    if (FSettingFocus || Control == FActiveControl || !Control->CanFocus())
        return;
    SetActiveControl(Control);
}

TWinControl *TForm::FindNextControl(TWinControl *CurControl, bool GoForward, bool CheckTabStop) const
{
    std::vector<TWinControl *> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int n = int(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[size_t(i)] == CurControl)
            start = i;
    // An unknown or null control starts the search just outside the list: of four controls, going
    // forward starts at 3 and tries 0 first, going back starts at 0 and tries 3 first.
    if (start < 0)
        start = GoForward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = GoForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl *c = list[size_t(i)];
        // Back at the starting control: nothing else can take the focus, and null leaves it where
        // it is.
        if (c == CurControl)
            break;
        if ((!CheckTabStop || c->TabStop()) && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TForm::SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop)
{
    if (TWinControl *next = FindNextControl(CurControl, GoForward, CheckTabStop))
        SetActiveControl(next);
}

long TForm::Perform(unsigned Msg, long WParam, long)
{
    if (Msg == WM_NEXTDLGCTL) {
        // A zero WParam moves forward, any other value back.
        SelectNext(FActiveControl, WParam == 0, true);
        return 0;
    }
    return 0;
}

// Returns true when the key is used up. *Changed is written only when a key-press handler put
// another character in place of the typed one; the result is then true as well, and the caller
// must deliver that character.
bool TForm::DispatchKey(TWinControl *Control, WORD Key, TShiftState Shift, char16_t Char, char16_t *Changed)
{
    // A key reaching a control that is not yet active activates it first, so the old control's
    // exit runs before any key handler and can refuse the move by throwing.
    if (Control && Control != this && Control != FActiveControl && Control->CanFocus())
        SetActiveControl(Control);
    if (!Control)
        Control = this;

    // Short cuts: the popup menus of the control and its parents, then the main menu.
    const TShortCut sc = ShortCut(Key, Shift);
    for (TControl *c = Control; c; c = c->Parent())
        if (c->PopupMenu() && c->PopupMenu()->IsShortCut(sc))
            return true;
    if (Menu && Menu->IsShortCut(sc))
        return true;

    // Tab moves through the tab order and reaches no handler.
    if (Key == VK_TAB && !(Shift & (ssCtrl | ssAlt))) {
        SelectNext(FActiveControl, !(Shift & ssShift), true);
        return true;
    }

    bool used = false;
    // Handlers receive the key by reference and set it to 0 to use it up. The form sees it first,
    // if KeyPreview is on, and can keep it from the control.
    WORD k = Key;
    if (KeyPreview && OnKeyDown)
        OnKeyDown(this, k, Shift);
    if (k != 0 && Control != this && Control->OnKeyDown)
        Control->OnKeyDown(Control, k, Shift);
    if (k == 0)
        used = true;

    // Key-press handlers run even if a key-down handler used up the key, but a character they
    // substitute is then dropped.
    if (Char != 0) {
        char16_t ch = Char;
        if (KeyPreview && OnKeyPress)
            OnKeyPress(this, ch);
        if (ch != 0 && Control != this && Control->OnKeyPress)
            Control->OnKeyPress(Control, ch);
        if (ch == 0)
            used = true;
        else if (ch != Char && !used) {
            if (Changed)
                *Changed = ch;
            used = true;
        }
    }
    return used;
}

// Plays a key as if typed: the event goes through QApplication, so the filter and DispatchKey
// treat it like a real one.
void TForm::PressKey(WORD Key, TShiftState Shift)
{
    QWidget *target = FActiveControl ? FActiveControl->Widget() : this;
    Qt::KeyboardModifiers mods;
    if (Shift & ssShift)
        mods |= Qt::ShiftModifier;
    if (Shift & ssCtrl)
        mods |= Qt::ControlModifier;
    if (Shift & ssAlt)
        mods |= Qt::AltModifier;
    QString text;
    if (Key == VK_RETURN)
        text = QStringLiteral("\r");
    else if (Key == VK_ESCAPE)
        text = QString(QChar(27));
    else if (Key == VK_SPACE || ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')))
        text = (Shift & ssShift) ? QString(QChar(Key)) : QString(QChar(Key)).toLower();
    // Matches a real keyboard event as KeyChar treats it: with Ctrl or Alt held, no character is
    // typed. Otherwise 'A' gives "a", or "A" with Shift.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        text.clear();
    const int qk = (Key == VK_TAB && (Shift & ssShift)) ? int(Qt::Key_Backtab) : QtKey(Key);
    QKeyEvent press(QEvent::KeyPress, qk, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qk, mods, text);
    QApplication::sendEvent(target, &release);
}
