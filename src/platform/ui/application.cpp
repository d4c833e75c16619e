#include "platform/ui/application.h"
#include "platform/files/errosistema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {
int g_handlerDepth = 0;
}

// Never freed: it outlives every window, and the host's QApplication too.
TApplication *const Application = new TApplication;
TScreen *const Screen = new TScreen;

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::ShowException(const Exception &E)
{
    QString msg = E.Message;
    // The default display ends a sentence with a full stop.
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    MessageBox(msg, Title, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject *Sender, const Exception &E)
{
    if (dynamic_cast<const EAbort *>(&E))
        return;
    // A failure while an error is on the screen (a handler run by its modal loop) waits
    // until that one is answered: one error box at a time, none lost.
    if (FShowingException) {
        FPendingExceptions.push_back(E.Message);
        return;
    }
    struct Showing {
        bool &Flag;
        explicit Showing(bool &f) : Flag(f) { Flag = true; }
        ~Showing() { Flag = false; }
    } showing(FShowingException);
    DisplayException(Sender, E);
    while (!FPendingExceptions.isEmpty())
        DisplayException(Sender, Exception(FPendingExceptions.takeFirst()));
}

void TApplication::DisplayException(TObject *Sender, const Exception &E)
{
    if (OnException) {
        try {
            OnException(Sender, E);
        } catch (const EAbort &) {
        } catch (const Exception &inner) {
            ShowException(inner);
        } catch (const std::exception &inner) {
            ShowException(Exception(TextoExcecaoPadrao(inner)));
        } catch (...) {
            ShowException(Exception(QStringLiteral("Erro desconhecido")));
        }
        return;
    }
    ShowException(E);
}

void TApplication::ProcessMessages()
{
    TNestedLoopScope scope;
    QCoreApplication::processEvents();
}

QString TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath();
}

int TApplication::MessageBox(const QString &Text, const QString &Caption, int Flags)
{
    return ::MessageBox(Text, Caption, Flags);
}

void Guard(const std::function<void()> &Handler, TObject *Sender)
{
    ++g_handlerDepth;
    try {
        Handler();
    } catch (const Exception &e) {
        --g_handlerDepth;
        Guard([&] { Application->HandleException(Sender, e); }, Sender);
        return;
    } catch (const std::exception &e) {
        --g_handlerDepth;
        const Exception wrapped(TextoExcecaoPadrao(e));
        Guard([&] { Application->HandleException(Sender, wrapped); }, Sender);
        return;
    } catch (...) {
        --g_handlerDepth;
        const Exception wrapped(QStringLiteral("Erro desconhecido"));
        Guard([&] { Application->HandleException(Sender, wrapped); }, Sender);
        return;
    }
    --g_handlerDepth;
}

bool InsideHandler()
{
    return g_handlerDepth > 0;
}

void Dispatch(const std::function<void()> &Handler)
{
    if (g_handlerDepth > 0)
        Handler();
    else
        Guard(Handler);
}

TNestedLoopScope::TNestedLoopScope() : FSaved(g_handlerDepth)
{
    g_handlerDepth = 0;
}

TNestedLoopScope::~TNestedLoopScope()
{
    g_handlerDepth = FSaved;
}

void TScreen::SetActiveForm(TForm *Form)
{
    if (FActiveForm == Form)
        return;
    TForm *old = FActiveForm;
    FActiveForm = Form;
    if (old)
        old->Deactivate();
    if (Form)
        Form->Activate();
}

void TScreen::FormGone(TForm *Form)
{
    if (FActiveForm == Form)
        FActiveForm = nullptr;
}

void TScreen::SetCursor(TCursor Value)
{
    if (FCursor == Value)
        return;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (FCursor != crDefault)
            QApplication::restoreOverrideCursor();
        if (Value != crDefault)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    FCursor = Value;
}

QString TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text();
}

void TClipboard::SetAsText(const QString &Value)
{
    QGuiApplication::clipboard()->setText(Value);
}

TClipboard *Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
