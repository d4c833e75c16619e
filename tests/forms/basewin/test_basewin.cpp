// The base windows: Enter and Esc with their exempt controls, the bookkeeping of the
// window shown last, the OK/cancel dialog's result and the print guard against re-entry.
#include "core/u_funcoes_bd.h"
#include "forms/c_filter.h"
#include "forms/c_form.h"
#include "forms/c_form5.h"
#include "forms/c_print_form.h"
#include "platform/exceptions.h"
#include "platform/ui/dbgrids.h"
#include "fixture/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Puts an edit, a memo, a grid of two columns and a last edit on any base window.
struct Fields {
    // Left unset until On runs, so a test reads them only after that; Shown calls On in its
    // constructor. Nothing here deletes them.
    TEdit *Edit1, *Edit2;
    TMemo *Memo1;
    TDBGrid *Grid1;
    template <class F>
    void On(F *f)
    {
        // The order of creation is what CheckEnter relies on: Enter in Edit1 has to reach Memo1,
        // and the next Enter Grid1. Putting a new control between them changes the expected focus.
        Edit1 = Make<TEdit>(f, QStringLiteral("Edit1"));
        Memo1 = Make<TMemo>(f, QStringLiteral("Memo1"));
        Grid1 = Make<TDBGrid>(f, QStringLiteral("Grid1"));
        // Two columns are the fewest that show both a step to the next column and the wrap back to
        // the first.
        Grid1->AddColumn(QStringLiteral("A"));
        Grid1->AddColumn(QStringLiteral("B"));
        Edit2 = Make<TEdit>(f, QStringLiteral("Edit2"));
    }
    template <class T>
    static T *Make(TForm *f, const QString &name)
    {
        auto *c = new T(f);
        c->SetName(name);
        c->SetParent(f);
        return c;
    }
};

template <class F>
struct Shown {
    // Declared before c and created without an owner, so the destructor frees it, even when an
    // expectation in the test has failed.
    F *f = CreateForm<F>(nullptr);
    Fields c;
    Shown()
    {
        c.On(f);
        f->Show();
    }
    ~Shown()
    {
        if (f)
            f->Free();
    }
};

// Runs the same key presses on any window class F. memoKeepsEnter says which of two behaviours to
// expect in the memo: true when Enter types a line break and the focus stays, false when Enter
// moves on to the grid and the memo stays empty.
template <class F>
void CheckEnter(bool memoKeepsEnter)
{
    Shown<F> w;
    w.f->SetActiveControl(w.c.Edit1);
    w.c.Edit1->SetText(QStringLiteral("abc"));
    w.f->PressKey(VK_RETURN);
    EXPECT_EQ(w.f->ActiveControl(), w.c.Memo1);
    // Enter moved the focus without replacing or adding to the edit's text.
    EXPECT_EQ(w.c.Edit1->Text(), QStringLiteral("abc"));

    w.f->PressKey(VK_RETURN);
    if (memoKeepsEnter) {
        EXPECT_EQ(w.f->ActiveControl(), w.c.Memo1);
        EXPECT_EQ(w.c.Memo1->Text(), QStringLiteral("\n"));
        // Here the focus never left the memo, so it is put on the grid by hand; in the other
        // branch the second Enter has already brought it there. Both branches must end on the grid
        // for the checks below.
        w.f->SetActiveControl(w.c.Grid1);
    } else {
        EXPECT_EQ(w.f->ActiveControl(), w.c.Grid1);
        EXPECT_EQ(w.c.Memo1->Text(), QString());
    }
    // The grid moves its column and wraps from the last one; the focus stays.
    w.c.Grid1->SetSelectedIndex(0);
    // With two columns the index goes from 0 to 1, and the next press finds the last column and
    // goes back to 0.
    w.f->PressKey(VK_RETURN);
    EXPECT_EQ(w.c.Grid1->SelectedIndex(), 1);
    w.f->PressKey(VK_RETURN);
    EXPECT_EQ(w.c.Grid1->SelectedIndex(), 0);
    EXPECT_EQ(w.f->ActiveControl(), w.c.Grid1);
}

TEST(BaseWindows, EnterMovesOnExceptWhereTheWindowExemptsTheControl)
{
    {
        SCOPED_TRACE("TF_Single_Form");
        CheckEnter<TF_Single_Form>(false);
    }
    {
        SCOPED_TRACE("TF_Print_Form");
        CheckEnter<TF_Print_Form>(false);
    }
    {
        SCOPED_TRACE("TF_Single_Form5");
        CheckEnter<TF_Single_Form5>(true);
    }
    {
        SCOPED_TRACE("TFilter");
        CheckEnter<TFilter>(true);
    }
}

// TF_Single_Form5 and TFilter both keep Enter in a memo, as the test above expects, but they part
// ways on a TcxGridSite: the first holds the focus there and the second lets it go.
TEST(BaseWindows, EnterInTheSuitesGridSiteStaysOnlyInTheSecondGeneration)
{
    Shown<TF_Single_Form5> w5;
    auto *site = Fields::Make<TcxGridSite>(w5.f, QStringLiteral("Site"));
    w5.f->SetActiveControl(site);
    w5.f->PressKey(VK_RETURN);
    EXPECT_EQ(w5.f->ActiveControl(), site);

    Shown<TFilter> wf;
    auto *site2 = Fields::Make<TcxGridSite>(wf.f, QStringLiteral("Site"));
    wf.f->SetActiveControl(site2);
    wf.f->PressKey(VK_RETURN);
    // Only leaving the site is checked, not which control comes next.
    EXPECT_NE(wf.f->ActiveControl(), site2);
}

// Overrides the exit handler with one that counts and does not close. That lets the test tell a
// call to the override from the base's own closing.
class TF_Derived : public TF_Single_Form {
public:
    using TF_Single_Form::TF_Single_Form;
    void B_SairClick(TObject *) override { ++Exits; }
    int Exits = 0;
};

TEST(BaseWindows, EscRunsTheWindowsOwnExitHandler)
{
    Shown<TF_Derived> w;
    w.f->SetActiveControl(w.c.Edit1);
    w.f->PressKey(VK_ESCAPE);
    EXPECT_EQ(w.f->Exits, 1);
    // Still visible because the override ran in place of the base handler; had Esc closed the
    // window by another path, this would fail.
    EXPECT_TRUE(w.f->Visible());

    // The base handlers close the window.
    Shown<TF_Single_Form5> w5;
    w5.f->SetActiveControl(w5.c.Edit1);
    w5.f->PressKey(VK_ESCAPE);
    EXPECT_FALSE(w5.f->Visible());
    Shown<TF_Single_Form> w1;
    w1.f->SetActiveControl(w1.c.Edit1);
    w1.f->PressKey(VK_ESCAPE);
    EXPECT_FALSE(w1.f->Visible());
}

// Reads the properties straight after creation, with no Show, and frees each window by hand since
// Shown is not used. The texts belong to each class: Sair1 is "&Salir" in TF_Single_Form but
// "&Sair" in TF_Single_Form5, so one cannot stand for the other.
TEST(BaseWindows, LooksAsTheResourcesSay)
{
    TF_Single_Form *s = CreateForm<TF_Single_Form>(nullptr);
    EXPECT_EQ(s->Caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(s->Sair1->Caption(), QStringLiteral("&Salir"));
    EXPECT_EQ(s->B_Sair->Hint(), QStringLiteral("Cerra la pantalla"));
    EXPECT_EQ(s->Panel_ToolBar->Height(), 37);
    EXPECT_EQ(s->Panel_ToolBar->Color(), clWhite);
    EXPECT_EQ(s->ToolBar1->ButtonWidth, 70);
    s->Free();
    TF_Single_Form5 *s5 = CreateForm<TF_Single_Form5>(nullptr);
    EXPECT_EQ(s5->Sair1->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(s5->B_Sair->Hint(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(s5->Panel_Separator_1->Width(), 1);
    s5->Free();
    TF_Print_Form *p = CreateForm<TF_Print_Form>(nullptr);
    EXPECT_EQ(p->Caption(), QStringLiteral("Relatorio"));
    EXPECT_EQ(p->Visualiza1->ShortCut(), ShortCut('L', ssCtrl));
    EXPECT_EQ(p->Imprime1->ShortCut(), ShortCut('P', ssCtrl));
    EXPECT_EQ(p->Sair1->ShortCut(), ShortCut(VK_ESCAPE));
    EXPECT_EQ(p->B_Visualiza->Hint(), QStringLiteral("Exibe o relatório no vídeo"));
    EXPECT_EQ(p->B_Sair->Hint(), QStringLiteral("Fecha a tela"));
    EXPECT_EQ(p->ToolBar1->ButtonWidth, 87);
    EXPECT_TRUE(p->PrintDialog1->PageNumbersOption);
    p->Free();
}

TEST(BaseWindows, NameOfTheWindowShownLastAndCreatedFlag)
{
    // A global that any window created earlier in the process may have set, so it is cleared
    // before the first creation.
    FormularioCriado = false;
    auto *a = CreateForm<TF_Single_Form>(nullptr);
    a->SetName(QStringLiteral("F_A"));
    // No window has been shown yet: creation alone sets the flag, while the name below changes
    // only on Show.
    EXPECT_TRUE(FormularioCriado);
    auto *b = CreateForm<TF_Single_Form5>(nullptr);
    b->SetName(QStringLiteral("F_B"));
    a->Show();
    EXPECT_EQ(NomeFormularioAtivo, QStringLiteral("F_A"));
    b->Show();
    EXPECT_EQ(NomeFormularioAtivo, QStringLiteral("F_B"));
    // Destroying any of them empties it, even the one not held.
    a->Free();
    // The name held was F_B, yet freeing F_A empties it although F_B is still on screen. Code that
    // reads the name must expect it empty while windows are open. The created flag is not reset
    // with it.
    EXPECT_EQ(NomeFormularioAtivo, QString());
    EXPECT_TRUE(FormularioCriado);
    b->Free();
}

// ShowModal gives mrCancel whichever button ends it, so a caller cannot learn from the result that
// OK was pressed.
TEST(BaseWindows, FiltersButtonsBothEndCancelled)
{
    ScriptedDialogs dlg;
    TFilter *f = CreateForm<TFilter>(nullptr);
    // The script runs inside ShowModal in place of the user, so it has to be set before each call.
    // The cast holds because the only window shown modally here is a TFilter.
    dlg.OnModal([](TForm *w) { static_cast<TFilter *>(w)->B_OK->Click(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    dlg.OnModal([](TForm *w) { static_cast<TFilter *>(w)->B_Cancela->Click(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    f->Free();
}

// A print window whose handler runs a click again, as a nested loop of a modal preview
// would let the user do, and fails when asked.
class TF_Print_Test : public TF_Print_Form {
public:
    using TF_Print_Form::TF_Print_Form;
    void B_ImprimeClick(TObject *) override
    {
        // Counted before the failure is thrown, so a failed run counts too.
        ++Runs;
        if (Fail)
            throw Exception(QStringLiteral("printer gone"));
        if (Runs == 1) {
            // The nested click takes the same route as the outer one and must be refused before it
            // reaches this handler, which leaves Runs at 1. The EAbort is caught here, so the
            // outer run ends normally.
            EXPECT_THROW(B_Imprime->OnClick(B_Imprime), EAbort);
        }
    }
    int Runs = 0;
    bool Fail = false;
};

TEST(BaseWindows, PrintHandlerRunsOnceAtATimeAndIsReleasedAfterAFailure)
{
    Shown<TF_Print_Test> w;
    w.f->SetActiveControl(w.c.Edit1);
    w.f->B_Imprime->OnClick(w.f->B_Imprime);
    EXPECT_EQ(w.f->Runs, 1);
    EXPECT_EQ(w.f->ActiveControl(), nullptr); // the field's exit ran first
    w.f->Fail = true;
    // The handler's own exception reaches the caller, not the EAbort of a refused click.
    EXPECT_THROW(w.f->B_Imprime->OnClick(w.f->B_Imprime), Exception);
    w.f->Fail = false;
    // If the failed run had left the guard held, this click would throw EAbort and Runs would stay
    // at 2.
    w.f->B_Imprime->OnClick(w.f->B_Imprime);
    // One run with its nested click refused, one that failed and one after the failure make 3.
    EXPECT_EQ(w.f->Runs, 3);
    // Everyone may print, so both buttons are enabled on show.
    EXPECT_TRUE(w.f->B_Imprime->Enabled());
    EXPECT_TRUE(w.f->B_Visualiza->Enabled());
}

} // namespace
