// Window life cycle and modal shows driven through the scripted dialogs service.
#include "fixture/scripted_dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A small dialog as the windows are written: components with names, handlers bound
// in the constructor, OnCreate once the window is whole.
class TF_Sample : public TForm {
public:
    // Assigning the handlers runs none of them. CreateForm fires OnCreate after this constructor
    // has returned, which is why FormCreate leads the expected logs.
    explicit TF_Sample(TComponent *AOwner) : TForm(AOwner)
    {
        SetName(QStringLiteral("F_Sample"));
        Edit1 = new TEdit(this);
        Edit1->SetName(QStringLiteral("Edit1"));
        Edit1->SetParent(this);
        B_OK = new TButton(this);
        B_OK->SetName(QStringLiteral("B_OK"));
        B_OK->SetParent(this);
        B_OK->OnClick = [this](TObject *) {
            Log << QStringLiteral("B_OKClick");
            SetModalResult(mrOk);
        };
        OnCreate = [this](TObject *) { Log << QStringLiteral("FormCreate"); };
        OnShow = [this](TObject *) { Log << QStringLiteral("FormShow"); };
        OnActivate = [this](TObject *) { Log << QStringLiteral("FormActivate"); };
        // AllowClose is read at each attempt, so a script can refuse one close and let a later one
        // through by changing the field. A false answer keeps the window open even when
        // CloseAction is caHide.
        OnCloseQuery = [this](TObject *, bool &CanClose) {
            Log << QStringLiteral("FormCloseQuery");
            CanClose = AllowClose;
        };
        OnClose = [this](TObject *, TCloseAction &Action) {
            Log << QStringLiteral("FormClose");
            Action = CloseAction;
        };
        // Log dies with the window, so a test that checks the destruction afterwards passes in a
        // list of its own through DestroyedLog. That list must outlive the window; a null pointer
        // means nobody is watching.
        OnDestroy = [this](TObject *) {
            Log << QStringLiteral("FormDestroy");
            if (DestroyedLog)
                *DestroyedLog << QStringLiteral("FormDestroy");
        };
    }
    TEdit *Edit1;
    TButton *B_OK;
    QStringList Log;
    bool AllowClose = true;
    TCloseAction CloseAction = caHide;
    QStringList *DestroyedLog = nullptr;
};

} // namespace

TEST(Forms, ModalShowDrivenByTheHookEndsWithItsResult)
{
    ScriptedDialogs dlg;
    auto *f = CreateForm<TF_Sample>(Application);
    // The script is registered before ShowModal, which runs it while the window is up. The cast
    // inside holds because F_Sample is the name that TF_Sample gives itself.
    dlg.OnModal(QStringLiteral("F_Sample"), [](TForm *form) {
        auto *self = static_cast<TF_Sample *>(form);
        EXPECT_TRUE(self->Visible());
        EXPECT_TRUE(self->Modal());
        self->Edit1->SetText(QStringLiteral("typed"));
        self->B_OK->Click();
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->Modal());
    EXPECT_EQ(f->Edit1->Text(), QStringLiteral("typed"));
    // B_OKClick only sets the result. The show then asks FormCloseQuery and FormClose, in that
    // order, before it returns mrOk.
    EXPECT_EQ(f->Log,
              (QStringList{"FormCreate", "FormShow", "FormActivate", "B_OKClick", "FormCloseQuery", "FormClose"}));
    EXPECT_EQ(dlg.ModalForms, QStringList{"F_Sample"});
    f->Free();
}

TEST(Forms, CloseInModalShowGivesCancel)
{
    ScriptedDialogs dlg;
    auto *f = CreateForm<TF_Sample>(nullptr);
    // Close sets no result of its own here, yet the show must end with one: the caller sees
    // mrCancel. The mrYes of the second show proves that this earlier result is not carried over.
    dlg.OnModal([](TForm *form) { form->Close(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    // The window can be shown again.
    dlg.OnModal([](TForm *form) { form->SetModalResult(mrYes); });
    EXPECT_EQ(f->ShowModal(), mrYes);
    f->Free();
}

TEST(Forms, RefusedCloseKeepsTheModalWindowOpen)
{
    // The two ways to refuse: OnCloseQuery answers false although the action would hide the
    // window, or the query agrees and OnClose answers caNone.
    struct Case {
        bool allowClose;
        TCloseAction action;
    } cases[] = {{false, caHide}, {true, caNone}};
    for (const Case &c : cases) {
        ScriptedDialogs dlg;
        auto *f = CreateForm<TF_Sample>(nullptr);
        f->AllowClose = c.allowClose;
        f->CloseAction = c.action;
        dlg.OnModal([](TForm *form) {
            auto *self = static_cast<TF_Sample *>(form);
            self->B_OK->Click();
            // The click has left mrOk as the result. The refused attempt must put it back to
            // mrNone, so the show goes on waiting. Once both fields allow closing, the second
            // click sets mrOk again and the show returns it.
            EXPECT_FALSE(self->TryCloseModal());
            EXPECT_EQ(self->ModalResult(), mrNone);
            EXPECT_TRUE(self->Visible());
            self->AllowClose = true;
            self->CloseAction = caHide;
            self->B_OK->Click();
        });
        EXPECT_EQ(f->ShowModal(), mrOk);
        f->Free();
    }
}

TEST(Forms, CloseActionFreeReleasesAfterTheModalShow)
{
    ScriptedDialogs dlg;
    QStringList destroyed;
    // Application is the owner so that the FindComponent at the end can tell whether the freed
    // window has also left its owner's list.
    auto *f = CreateForm<TF_Sample>(Application);
    f->DestroyedLog = &destroyed;
    f->CloseAction = caFree;
    dlg.OnModal([](TForm *form) { form->SetModalResult(mrOk); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    // With caFree the window is still alive when ShowModal returns, so the caller can go on
    // reading it.
    EXPECT_TRUE(destroyed.isEmpty());
    // Qt holds deferred deletions back until control returns to the event loop, which this test
    // never does. Sending that event type explicitly carries them out now, and f must not be
    // touched after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed, QStringList{"FormDestroy"});
    EXPECT_EQ(Application->FindComponent(QStringLiteral("F_Sample")), nullptr);
}

TEST(Forms, ButtonWithModalResultEndsTheShow)
{
    ScriptedDialogs dlg;
    auto *f = CreateForm<TF_Sample>(nullptr);
    auto *cancel = new TBitBtn(f);
    cancel->SetParent(f);
    // The kind alone gives the button its modal result; no OnClick is assigned.
    cancel->SetKind(bkCancel);
    dlg.OnModal([cancel](TForm *) { cancel->click(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    f->Free();
}

TEST(Forms, ModelessCloseHidesAndFreeFiresOnDestroy)
{
    ScriptedDialogs dlg;
    QStringList destroyed;
    auto *f = CreateForm<TF_Sample>(nullptr);
    f->DestroyedLog = &destroyed;
    f->Show();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(Screen->ActiveForm(), f);
    // A window shown without ShowModal follows the same default action, caHide: it disappears but
    // still exists, and Free is what destroys it. OnDestroy has run by the time Free returns.
    f->Close();
    EXPECT_FALSE(f->Visible());
    f->Free();
    EXPECT_EQ(destroyed, QStringList{"FormDestroy"});
}

TEST(Forms, ShowingAVisibleWindowModallyFails)
{
    ScriptedDialogs dlg;
    auto *f = CreateForm<TF_Sample>(nullptr);
    f->Show();
    // A window must be hidden before it is shown modally. The refusal is an exception, and the
    // window can still be freed normally after it.
    EXPECT_THROW(f->ShowModal(), Exception);
    f->Free();
}

TEST(Forms, NestedModalShowReactivatesTheFirstWindow)
{
    ScriptedDialogs dlg;
    auto *outer = CreateForm<TF_Sample>(nullptr);
    auto *inner = CreateForm<TF_Sample>(nullptr);
    // Both windows name themselves F_Sample, so the inner one is renamed to give each its own
    // script.
    inner->SetName(QStringLiteral("F_Inner"));
    // This replaces the handler from the constructor, so B_OKClick is absent from the expected
    // log.
    outer->B_OK->OnClick = [outer, inner](TObject *) {
        // The inner show returns mrNo, which is logged as "7". The second FormActivate is appended
        // while ShowModal is still running, hence its place just before the number.
        outer->Log << QString::number(inner->ShowModal());
        outer->SetModalResult(mrOk);
    };
    dlg.OnModal(QStringLiteral("F_Sample"), [outer](TForm *) { outer->B_OK->Click(); });
    dlg.OnModal(QStringLiteral("F_Inner"), [](TForm *f) { f->SetModalResult(mrNo); });
    EXPECT_EQ(outer->ShowModal(), mrOk);
    // The first window is active again before the inner show returns.
    EXPECT_EQ(
        outer->Log,
        (QStringList{"FormCreate", "FormShow", "FormActivate", "FormActivate", "7", "FormCloseQuery", "FormClose"}));
    inner->Free();
    outer->Free();
}

// The window beneath freed while the modal one is shown (its owner closed by the dialog's
// action): the show ends without reaching for it, and no window is left active.
TEST(Forms, ModalShowWhoseWindowBeneathIsFreedMeanwhileActivatesNothing)
{
    ScriptedDialogs dlg;
    QStringList destroyed;
    auto *beneath = CreateForm<TF_Sample>(nullptr);
    beneath->DestroyedLog = &destroyed;
    beneath->Show();
    ASSERT_EQ(Screen->ActiveForm(), beneath);
    auto *modal = CreateForm<TF_Sample>(nullptr);
    modal->SetName(QStringLiteral("F_Modal"));
    // The pointer is captured by reference and cleared after Free, so the test keeps no dangling
    // variable to use by mistake.
    dlg.OnModal(QStringLiteral("F_Modal"), [&beneath](TForm *f) {
        beneath->Free();
        beneath = nullptr;
        f->SetModalResult(mrOk);
    });
    // The address is copied before the show because the script clears beneath. It is only
    // compared, never followed.
    const TForm *freed = beneath;
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(destroyed, QStringList{"FormDestroy"});
    EXPECT_NE(Screen->ActiveForm(), freed);
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    modal->Free();
}

TEST(Forms, ApplicationTerminateIsOnlyRecorded)
{
    EXPECT_EQ(Application->MainForm(), nullptr);
    // The call returns and the test goes on: the request is a flag for the host to read, not an
    // exit.
    Application->Terminate();
    EXPECT_TRUE(Application->Terminated());
    // Closing a library window never ends the host.
    TF_Sample f(nullptr);
    EXPECT_FALSE(f.testAttribute(Qt::WA_QuitOnClose));
}

TEST(Forms, ForgottenModalScriptFailsTheTest)
{
    // The window is made outside the inner block because it is freed after the scripted service
    // has gone.
    auto *f = CreateForm<TF_Sample>(nullptr);
    {
        ScriptedDialogs dlg;
        // The macro wants exactly one non-fatal failure containing this text. ShowModal must
        // therefore also return mrCancel, or the inner EXPECT_EQ would add a second failure.
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(f->ShowModal(), mrCancel), "unscripted modal window: F_Sample");
    }
    f->Free();
}
