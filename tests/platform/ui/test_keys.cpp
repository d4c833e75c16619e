// Keys: short cuts of popup menus, Tab, key preview with the Enter rule, focus events.
#include "fixture/scripted_dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A single-record window as the base windows build it: an exit button reached by Esc
// through the menu item Sair1, and Enter moving to the next control except in memos.
class TF_Keys : public TForm {
public:
    explicit TF_Keys(TComponent *AOwner) : TForm(AOwner)
    {
        SetName(QStringLiteral("F_Keys"));
        // With the preview on, the window's own key handlers see a key before the focused control
        // does; the Enter rule below depends on it.
        KeyPreview = true;
        PopupMenu3 = new TPopupMenu(this);
        PopupMenu3->SetName(QStringLiteral("PopupMenu3"));
        Sair1 = new TMenuItem(this);
        Sair1->SetName(QStringLiteral("Sair1"));
        Sair1->SetCaption(QStringLiteral("&Sair"));
        Sair1->SetShortCut(ShortCut(VK_ESCAPE));
        PopupMenu3->Items()->Add(Sair1);
        Grava1 = new TMenuItem(this);
        Grava1->SetShortCut(ShortCut('S', ssCtrl));
        PopupMenu3->Items()->Add(Grava1);
        SetPopupMenu(PopupMenu3);
        B_Sair = new TSpeedButton(this);
        B_Sair->SetName(QStringLiteral("B_Sair"));
        B_Sair->SetParent(this);
        // The order of creation gives the tab order the tests count on: Edit1, Edit2, Memo1,
        // Edit3.
        Edit1 = AddEdit(QStringLiteral("Edit1"));
        Edit2 = AddEdit(QStringLiteral("Edit2"));
        Memo1 = new TMemo(this);
        Memo1->SetName(QStringLiteral("Memo1"));
        Memo1->SetParent(this);
        Edit3 = AddEdit(QStringLiteral("Edit3"));

        Sair1->OnClick = [this](TObject *) { B_Sair->Click(); };
        B_Sair->OnClick = [this](TObject *) {
            Log << QStringLiteral("B_SairClick");
            Close();
        };
        Grava1->OnClick = [this](TObject *) { Log << QStringLiteral("Grava1Click"); };
        // Clearing Key keeps the Enter from the edit, and the message then moves the focus to the
        // next control. In a memo the key is left alone, so it breaks the line there.
        OnKeyPress = [this](TObject *, char16_t &Key) {
            if (Key == 13 && !Is<TCustomMemo>(ActiveControl())) {
                Key = 0;
                Perform(WM_NEXTDLGCTL, 0, 0);
            }
        };
    }
    TEdit *AddEdit(const QString &name)
    {
        auto *e = new TEdit(this);
        e->SetName(name);
        e->SetParent(this);
        // The name is captured by value, since the parameter is a reference that may be gone when
        // the handler runs.
        e->OnEnter = [this, name](TObject *) { Log << name + QStringLiteral(".Enter"); };
        e->OnExit = [this, name](TObject *) { Log << name + QStringLiteral(".Exit"); };
        return e;
    }
    TPopupMenu *PopupMenu3;
    TMenuItem *Sair1, *Grava1;
    TSpeedButton *B_Sair;
    TEdit *Edit1, *Edit2, *Edit3;
    TMemo *Memo1;
    QStringList Log;
};

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window is already shown when each test starts, so Edit1.Enter is the first entry in
        // Log, and a test that wants a modal show must hide it first.
        f = CreateForm<TF_Keys>(nullptr);
        f->Show();
    }
    void TearDown() override { f->Free(); }
    ScriptedDialogs dlg;
    TF_Keys *f = nullptr;
};

} // namespace

TEST_F(Keys, ShowingFocusesTheFirstControlInTabOrder)
{
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
    EXPECT_EQ(f->Log, QStringList{"Edit1.Enter"});
}

TEST_F(Keys, EnterMovesToTheNextControlAndIsSwallowed)
{
    f->Edit1->SetText(QStringLiteral("abc"));
    f->PressKey(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
    EXPECT_EQ(f->Edit1->Text(), QStringLiteral("abc"));
    EXPECT_EQ(f->Log, (QStringList{"Edit1.Enter", "Edit1.Exit", "Edit2.Enter"}));
}

// From Edit1, the disabled Edit2 and the memo without a tab stop are passed over, giving Edit3;
// the next Enter wraps to Edit1. Then Edit2 is enabled but hidden, and is skipped just the same.
TEST_F(Keys, EnterSkipsWhatCannotTakeTheFocusAndWraps)
{
    f->Edit2->SetEnabled(false);
    f->Memo1->SetTabStop(false);
    f->PressKey(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Edit3);
    f->PressKey(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
    f->Edit2->SetEnabled(true);
    f->Edit2->SetVisible(false);
    f->PressKey(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Edit3);
}

TEST_F(Keys, EnterInAMemoReachesTheMemo)
{
    f->SetActiveControl(f->Memo1);
    f->PressKey(VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->Memo1);
    EXPECT_EQ(f->Memo1->Text(), QStringLiteral("\n"));
}

TEST_F(Keys, TabAndShiftTabFollowTheTabOrder)
{
    // Position 0 puts Edit3 ahead of Edit1, so Tab goes from Edit3 to Edit1 and Shift+Tab goes
    // back.
    f->Edit3->SetTabOrder(0);
    f->SetActiveControl(f->Edit3);
    f->PressKey(VK_TAB);
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
    f->PressKey(VK_TAB, ssShift);
    EXPECT_EQ(f->ActiveControl(), f->Edit3);
}

TEST_F(Keys, EscReachesTheExitButtonThroughTheMenuItem)
{
    // SetUp has shown the window, and ShowModal throws for a visible one.
    f->Hide();
    // Esc runs Sair1, which clicks B_Sair, whose handler calls Close; in a modal show that ends
    // with mrCancel.
    dlg.OnModal([](TForm *form) { form->PressKey(VK_ESCAPE); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_TRUE(f->Log.contains(QStringLiteral("B_SairClick")));
}

TEST_F(Keys, ShortCutWithCtrlRunsItsItem)
{
    f->PressKey('S', ssCtrl);
    EXPECT_TRUE(f->Log.contains(QStringLiteral("Grava1Click")));
    // The short cut uses up the key, so no character reaches the focused edit.
    EXPECT_EQ(f->Edit1->Text(), QString());
}

TEST_F(Keys, DisabledItemTakesTheKeyWithoutRunning)
{
    f->Grava1->SetEnabled(false);
    f->PressKey('S', ssCtrl);
    EXPECT_FALSE(f->Log.contains(QStringLiteral("Grava1Click")));
    f->Grava1->SetEnabled(true);
    // Here the item itself is enabled again and only the menu's root is disabled, which must stop
    // the short cut as well.
    f->PopupMenu3->Items()->SetEnabled(false);
    f->PressKey('S', ssCtrl);
    EXPECT_FALSE(f->Log.contains(QStringLiteral("Grava1Click")));
}

TEST_F(Keys, KeyPressHandlerCanChangeTheTypedCharacter)
{
    f->Edit1->OnKeyPress = [](TObject *, char16_t &Key) { Key = QChar(Key).toUpper().unicode(); };
    // The characters are sent to the edit as Qt key events, and the handler changes each one
    // through its reference before it is inserted: "ab" becomes "AB".
    QTest::keyClicks(f->Edit1, QStringLiteral("ab"));
    EXPECT_EQ(f->Edit1->Text(), QStringLiteral("AB"));
}

TEST_F(Keys, KeyDownOfTheWindowComesBeforeTheControls)
{
    QStringList order;
    // F2 passes through the window to Edit1 and leaves two entries. F9 is cleared by the window,
    // so Edit1 never sees it and only one entry follows.
    f->OnKeyDown = [&](TObject *Sender, WORD &Key, TShiftState) {
        order << Sender->ClassName();
        if (Key == VK_F9)
            Key = 0;
    };
    f->Edit1->OnKeyDown = [&](TObject *Sender, WORD &, TShiftState) { order << static_cast<TEdit *>(Sender)->Name(); };
    f->PressKey(VK_F2);
    f->PressKey(VK_F9);
    EXPECT_EQ(order, (QStringList{"TF_Keys", "Edit1", "TF_Keys"}));
}

TEST_F(Keys, ClearingTheActiveControlRunsItsExit)
{
    f->SetActiveControl(nullptr);
    EXPECT_EQ(f->Log, (QStringList{"Edit1.Enter", "Edit1.Exit"}));
    f->Edit2->SetFocus();
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
    f->Edit3->SetEnabled(false);
    // Giving the focus to a disabled control is an error for the caller, and the failed attempt
    // leaves Edit2 active.
    EXPECT_THROW(f->SetActiveControl(f->Edit3), Exception);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
}
