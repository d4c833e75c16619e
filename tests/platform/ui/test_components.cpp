// Components: names, owners, class tests, own settings of controls.
#include "platform/ui/forms.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

#include <gtest/gtest.h>

namespace {

class TEditDescendant : public TEdit {
public:
    using TEdit::TEdit;
};

struct Tracked : TComponent {
    Tracked(TComponent *owner, std::vector<QString> &log, const QString &name) : TComponent(owner), FLog(log)
    {
        SetName(name);
    }
    ~Tracked() override { FLog.push_back(Name()); }
    std::vector<QString> &FLog;
};

} // namespace

TEST(Components, FindComponentIgnoresLetterCase)
{
    TComponent owner;
    auto *a = new TComponent(&owner);
    a->SetName(QStringLiteral("Q_TituloPagar"));
    EXPECT_EQ(owner.FindComponent(QStringLiteral("q_titulopagar")), a);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Q_TITULOPAGAR")), a);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("Q_Titulo")), nullptr);
    EXPECT_EQ(owner.FindComponent(QString()), nullptr);
}

TEST(Components, DuplicateNameUnderOneOwnerIsRefused)
{
    TComponent owner;
    auto *a = new TComponent(&owner);
    a->SetName(QStringLiteral("B_Novo"));
    auto *b = new TComponent(&owner);
    EXPECT_THROW(b->SetName(QStringLiteral("b_novo")), Exception);
    EXPECT_EQ(b->Name(), QString());
    // Changing only the case of one's own name is allowed.
    a->SetName(QStringLiteral("B_NOVO"));
    EXPECT_EQ(a->Name(), QStringLiteral("B_NOVO"));
}

TEST(Components, OwnerFreesItsComponentsLastFirst)
{
    std::vector<QString> log;
    {
        TComponent owner;
        new Tracked(&owner, log, QStringLiteral("first"));
        auto *second = new Tracked(&owner, log, QStringLiteral("second"));
        new Tracked(second, log, QStringLiteral("grandchild"));
        new Tracked(&owner, log, QStringLiteral("third"));
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // A component's own destructor runs before it frees what it owns.
    EXPECT_EQ(log, (std::vector<QString>{"third", "second", "grandchild", "first"}));
}

TEST(Components, FreedComponentLeavesItsOwner)
{
    std::vector<QString> log;
    TComponent owner;
    auto *c = new Tracked(&owner, log, QStringLiteral("x"));
    c->Free();
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(owner.FindComponent(QStringLiteral("x")), nullptr);
}

TEST(Components, ClassTestsTellExactClassFromDescendant)
{
    TForm form(nullptr);
    auto *edit = new TEdit(&form);
    auto *descendant = new TEditDescendant(&form);
    auto *memo = new TMemo(&form);
    auto *currency = new TCurrencyEdit(&form);
    EXPECT_EQ(edit->ClassName(), QStringLiteral("TEdit"));
    EXPECT_EQ(descendant->ClassName(), QStringLiteral("TEditDescendant"));
    EXPECT_TRUE(IsExactly<TEdit>(edit));
    EXPECT_FALSE(IsExactly<TEdit>(descendant));
    EXPECT_TRUE(Is<TEdit>(descendant));
    // The edit family: memos and currency edits are edits, but not TEdit.
    EXPECT_TRUE(Is<TCustomEdit>(memo));
    EXPECT_TRUE(Is<TCustomEdit>(currency));
    EXPECT_FALSE(Is<TEdit>(memo));
    EXPECT_FALSE(Is<TEdit>(currency));
    EXPECT_TRUE(Is<TCustomMemo>(memo));
    EXPECT_FALSE(Is<TEdit>(static_cast<TControl *>(nullptr)));
    // Grid-suite editors are a family of their own.
    auto *cxDate = new TcxDateEdit(&form);
    EXPECT_FALSE(Is<TCustomEdit>(cxDate));
    EXPECT_TRUE(Is<TcxCustomEdit>(cxDate));
    EXPECT_EQ(cxDate->ClassName(), QStringLiteral("TcxDateEdit"));
}

TEST(Components, VisibleIsTheControlsOwnSetting)
{
    TForm form(nullptr);
    auto *panel = new TPanel(&form);
    panel->SetParent(&form);
    auto *edit = new TEdit(&form);
    edit->SetParent(panel);
    panel->SetVisible(false);
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(edit->Showing());
    panel->SetEnabled(false);
    EXPECT_TRUE(edit->Enabled());
    form.Show();
    EXPECT_FALSE(edit->CanFocus());
    panel->SetVisible(true);
    panel->SetEnabled(true);
    EXPECT_TRUE(edit->CanFocus());
    form.Hide();
}

TEST(Components, ControlsAndTabOrderFollowCreationAndTabOrder)
{
    TForm form(nullptr);
    auto *a = new TEdit(&form);
    auto *label = new TLabel(&form);
    auto *b = new TEdit(&form);
    a->SetParent(&form);
    label->SetParent(&form);
    b->SetParent(&form);
    EXPECT_EQ(form.ControlCount(), 3);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    b->SetTabOrder(0);
    EXPECT_EQ(b->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    // A destroyed control leaves its parent's lists.
    a->Free();
    EXPECT_EQ(form.ControlCount(), 2);
    EXPECT_EQ(form.TabList().size(), 1u);
}

TEST(Components, ColorAndReadOnlyAreKept)
{
    TForm form(nullptr);
    auto *edit = new TEdit(&form);
    edit->SetParent(&form);
    EXPECT_EQ(edit->Color(), clWindow);
    edit->SetColor(clMenu);
    edit->SetReadOnly(true);
    EXPECT_EQ(edit->Color(), clMenu);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(edit->isReadOnly());
    // The suite's editors keep read-only in Properties and colour in Style.
    auto *date = new TcxDateEdit(&form);
    date->SetParent(&form);
    date->Properties.SetReadOnly(true);
    date->Style.SetColor(clWhite);
    EXPECT_TRUE(date->Properties.ReadOnly());
    EXPECT_TRUE(date->isReadOnly());
    EXPECT_EQ(date->Style.Color(), clWhite);
}
