#pragma once
// Every message box, input box, file dialog, printer set-up and modal show goes
// through one dialogs service. The installed service shows Qt dialogs; a test installs
// a scripted responder (tests/fixture/scripted_dialogs.h) that records each call and answers it.
#include "platform/ui/classes.h"

#include <QString>
#include <QStringList>

class QPrinter;
class TForm;

// Modal results (also the answers of message boxes: IDYES == mrYes, ...).
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
                       mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Message box flags: buttons in the low nibble, icon in the next.
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
              MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
              MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;

enum TMsgDlgType {
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation,
    mtCustom
};
// Button sets of MessageDlg.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
                         mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8,
                         mbYesToAll = 1u << 9, mbHelp = 1u << 10;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel,
                         mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

enum class TDialogKind {
    Message,
    Input,
    OpenFile,
    SaveFile,
    PrinterSetup
};

// One request to the service, as a test sees it.
struct TDialogRequest {
    TDialogKind Kind = TDialogKind::Message;
    QString Caption;
    QString Text;                  // message or prompt
    TMsgDlgType Type = mtCustom;   // icon kind
    TMsgDlgButtons Buttons = mbOK; // offered buttons (messages)
    QString Value;                 // input default; file name
    QString InitialDir;            // file dialogs
    QString Filter;                // file dialogs, as "Text|*.txt|All|*.*"
    QString File = {};             // printer set-up: the PDF file offered instead of a printer
    bool Matricial = false;        // printer set-up of the matrix printer: a raw queue or the PDF file
    bool ConfirmOverwrite = false; // save dialogs: the dialog asks before a file is replaced
};

struct TDialogAnswer {
    int Result = mrCancel; // modal result of the button chosen; mrOk/mrCancel otherwise
    QString Value;         // typed text, chosen file name; printer set-up: the printer
    QString File = {};     // printer set-up: the PDF file chosen instead of a printer
};

class TDialogService {
public:
    virtual ~TDialogService() = default;
    virtual TDialogAnswer Ask(const TDialogRequest &Request) = 0;
    // Drives a modal show. False: the form runs its own modal loop (on screen).
    virtual bool RunModal(TForm *Form) { return false; }
    // Whether windows really appear on the screen.
    virtual bool ShowsWindows() const { return true; }
};

// The service in use (the Qt one unless a test installed another).
TDialogService *Dialogs();
// Installs a service; returns the previous one. Null restores the Qt service.
TDialogService *SetDialogService(TDialogService *Service);

void ShowMessage(const QString &Msg);
TModalResult MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// The application's message box; returns IDOK, IDYES, ... .
int MessageBox(const QString &Text, const QString &Caption, int Flags = MB_OK);
QString InputBox(const QString &ACaption, const QString &APrompt, const QString &ADefault);
bool InputQuery(const QString &ACaption, const QString &APrompt, QString &Value);

// File dialogs; Filter is "Description|*.ext|Description|*.ext".
class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;
    QString FileName;
    QString InitialDir;
    QString Filter;
    QString DefaultExt;
    QString Title;
    virtual bool Execute();

protected:
    virtual TDialogKind Kind() const { return TDialogKind::OpenFile; }
    virtual bool ConfirmsOverwrite() const { return false; }
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    // Whether the dialog asks before an existing file is chosen (the name with DefaultExt
    // added too); off, the caller's own rule for a name taken is the only one.
    bool OverwritePrompt = false;

protected:
    TDialogKind Kind() const override { return TDialogKind::SaveFile; }
    bool ConfirmsOverwrite() const override { return OverwritePrompt; }
};

// Printer choice (and page range, for the print dialog); the chosen printer's name is
// kept in PrinterName, or the PDF file in OutputFile when the user printed to a file.
class TPrinterSetupDialog : public TComponent {
public:
    using TComponent::TComponent;
    bool Execute();
    QString PrinterName;
    QString OutputFile;
    // Points a printer at the choice: the named printer, or the PDF file.
    void ApplyTo(QPrinter &Printer) const;
};

class TPrintDialog : public TPrinterSetupDialog {
public:
    using TPrinterSetupDialog::TPrinterSetupDialog;
    bool PageNumbersOption = false;
    int FromPage = 0;
    int ToPage = 0;
};

// Maps the flags of a message box to MessageDlg's type and buttons.
TMsgDlgType MessageBoxType(int Flags);
TMsgDlgButtons MessageBoxButtons(int Flags);
