#pragma once
// The application object is the host's: one per process. The library installs its
// exception handler here, never ends the host and never owns its main window.
#include "platform/ui/classes.h"
#include "platform/exceptions.h"

#include <QString>
#include <QStringList>
#include <functional>

class TForm;

using TExceptionEvent = std::function<void(TObject *Sender, const Exception &E)>;

class TApplication : public TComponent {
public:
    TApplication();

    QString Title;
    // Where every exception that escapes an event handler goes (F_Erro.Translate).
    TExceptionEvent OnException;
    // EAbort is silent; otherwise OnException, or the default message when none is set.
    void HandleException(TObject *Sender, const Exception &E);
    // The default display: the message in an error box.
    void ShowException(const Exception &E);

    void ProcessMessages();
    // The library may ask the host to end; it is recorded, the host decides.
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Library windows never become the host's main window.
    TForm *MainForm() const { return nullptr; }

    // The application window's handle; zero until the host's session hand-over.
    quintptr Handle() const { return FHandle; }
    void SetHandle(quintptr Value) { FHandle = Value; }
    bool HandleAllocated() const { return FHandle != 0; }

    // The host executable's path (its folder holds the host's settings files).
    QString ExeName() const;

    // Message box of the application window; returns IDOK, IDYES, ... .
    int MessageBox(const QString &Text, const QString &Caption, int Flags = 0);

    // Creates a window owned by the application and fires its OnCreate.
    template <class T>
    void CreateForm(T *&Reference);

private:
    void DisplayException(TObject *Sender, const Exception &E);
    bool FTerminated = false;
    bool FShowingException = false;
    QStringList FPendingExceptions;
    quintptr FHandle = 0;
};

extern TApplication *const Application;

// Runs a handler; whatever escapes goes to Application->HandleException. Qt never sees
// an exception.
void Guard(const std::function<void()> &Handler, TObject *Sender = nullptr);
// True while a guarded handler runs.
bool InsideHandler();
// Opens a nested event loop level (modal window, dialog): handlers called from it are
// guarded again.
class TNestedLoopScope {
public:
    TNestedLoopScope();
    ~TNestedLoopScope();

private:
    int FSaved;
};

enum TCursor {
    crDefault = 0,
    crHourGlass = -11,
    crSQLWait = -17,
    crArrow = -2
};

// The screen: the active window and the application-wide cursor.
class TScreen {
public:
    TForm *ActiveForm() const { return FActiveForm; }
    void SetActiveForm(TForm *Form);
    void FormGone(TForm *Form);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

private:
    TForm *FActiveForm = nullptr;
    TCursor FCursor = crDefault;
};
extern TScreen *const Screen;

// Text of the system clipboard.
class TClipboard {
public:
    QString AsText() const;
    void SetAsText(const QString &Value);
};
TClipboard *Clipboard();
