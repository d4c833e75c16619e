// Behaviour of the standard controls that the windows rely on.
#include "platform/ui/comctrls.h"
#include "fixture/scripted_dialogs.h"
#include "platform/ui/editors.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTabBar>
#include <QTextCursor>
#include <map>
#include <gtest/gtest.h>

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override { f = CreateForm<TForm>(nullptr); }
    void TearDown() override { f->Free(); }
    template <class T>
    T *Add(const QString &name = QString(), TWinControl *parent = nullptr)
    {
        auto *c = new T(f);
        c->SetName(name);
        c->SetParent(parent ? parent : f);
        return c;
    }
    ScriptedDialogs dlg;
    TForm *f = nullptr;
};

// The tabs a page control offers, left to right.
QStringList Oferecidas(const TPageControl *P)
{
    QStringList abas;
    for (int i = 0; i < P->count(); ++i)
        if (P->isTabVisible(i))
            abas << P->tabText(i);
    return abas;
}

} // namespace

TEST_F(Controls, PageControlShowsOnePageAndHidesTabs)
{
    auto *pc = Add<TPageControl>("PageControl1");
    auto *t1 = new TTabSheet(f);
    t1->SetPageControl(pc);
    t1->SetCaption("Dados");
    auto *t2 = new TTabSheet(f);
    t2->SetParent(pc);
    t2->SetCaption("Anexos");
    QStringList shown;
    t2->OnShow = [&](TObject *) { shown << "Anexos"; };
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), t1);
    EXPECT_TRUE(t1->Visible());
    EXPECT_FALSE(t2->Visible());
    pc->SetActivePageIndex(1);
    EXPECT_EQ(shown, QStringList{"Anexos"});
    EXPECT_FALSE(t1->Visible());
    EXPECT_EQ(t2->PageIndex(), 1);
    t1->SetTabVisible(false);
    EXPECT_FALSE(t1->TabVisible());
    EXPECT_EQ(pc->tabBar()->count(), 1);
    EXPECT_EQ(pc->tabText(0), QStringLiteral("Anexos"));
    // A control on a page that is not shown cannot take the focus.
    auto *edit = Add<TEdit>("Edit1", t1);
    f->Show();
    EXPECT_FALSE(edit->CanFocus());
    pc->SetActivePage(t1);
    EXPECT_TRUE(edit->CanFocus());
}

// Hiding and showing tabs: the tabs offered in the pages' order, and the current page
// when its own tab goes (the next shown one, else the one before, chosen as the user's
// choice: OnChanging, OnHide, OnShow, OnChange), as the user would see them.
TEST_F(Controls, PageControlHidingTabsKeepsTheActivePageAndTheOrder)
{
    struct Caso {
        const char *Nome;
        QStringList Ocultas; // hidden in this order, the page of index Ativa current
        int Ativa;
        bool Recusa;      // OnChanging refuses
        QStringList Abas; // the tabs offered after
        QString Ativa2;   // the active page after
        QStringList Eventos;
    };
    const Caso casos[] = {
        {"a page not current", {"B"}, 0, false, {"A", "C", "D"}, "A", {}},
        {"the current one, the next shown takes it",
         {"B"},
         1,
         false,
         {"A", "C", "D"},
         "C",
         {"changing", "hide B", "show C", "change"}},
        {"the last, the one before takes it",
         {"D"},
         3,
         false,
         {"A", "B", "C"},
         "C",
         {"changing", "hide D", "show C", "change"}},
        {"the next hidden too, the one after it",
         {"C", "B"},
         1,
         false,
         {"A", "D"},
         "D",
         {"changing", "hide B", "show D", "change"}},
        {"refused, the page stays", {"B"}, 1, true, {"A", "C", "D"}, "B", {"changing"}},
        {"every one, the current one last: it stays", {"A", "B", "C", "D"}, 3, false, {}, "D", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Nome);
        TForm *janela = CreateForm<TForm>(nullptr);
        auto *pc = new TPageControl(janela);
        pc->SetParent(janela);
        pc->SetBounds(0, 0, 600, 200);
        std::map<QString, TTabSheet *> paginas;
        QStringList eventos;
        for (const char *n : {"A", "B", "C", "D"}) {
            auto *p = new TTabSheet(janela);
            p->SetPageControl(pc);
            p->SetCaption(QString::fromLatin1(n));
            p->OnShow = [&eventos, n](TObject *) { eventos << QStringLiteral("show ") + QString::fromLatin1(n); };
            p->OnHide = [&eventos, n](TObject *) { eventos << QStringLiteral("hide ") + QString::fromLatin1(n); };
            paginas[QString::fromLatin1(n)] = p;
        }
        janela->Show();
        pc->SetActivePageIndex(c.Ativa);
        pc->OnChanging = [&](TObject *, bool &Allow) {
            eventos << QStringLiteral("changing");
            Allow = !c.Recusa;
        };
        pc->OnChange = [&](TObject *) { eventos << QStringLiteral("change"); };
        eventos.clear();
        for (const QString &n : c.Ocultas)
            paginas[n]->SetTabVisible(false);
        EXPECT_EQ(Oferecidas(pc), c.Abas);
        // No room on the bar for a hidden tab, but the current page's.
        EXPECT_EQ(pc->count(), c.Abas.size() + (pc->ActivePage()->TabVisible() ? 0 : 1));
        EXPECT_EQ(pc->ActivePage()->Caption(), c.Ativa2);
        EXPECT_EQ(pc->currentWidget(), pc->ActivePage()) << "the active page is the one shown";
        EXPECT_EQ(eventos, c.Eventos);
        // Shown again, each tab comes back in its place.
        for (const QString &n : c.Ocultas)
            paginas[n]->SetTabVisible(true);
        EXPECT_EQ(Oferecidas(pc), (QStringList{"A", "B", "C", "D"}));
        EXPECT_EQ(pc->currentWidget(), pc->ActivePage());
        // Hidden again and shown in the other order: each in its place all the same.
        for (const QString &n : c.Ocultas)
            paginas[n]->SetTabVisible(false);
        for (auto n = c.Ocultas.crbegin(); n != c.Ocultas.crend(); ++n) {
            paginas[*n]->SetTabVisible(true);
            EXPECT_EQ(pc->currentWidget(), pc->ActivePage()) << n->toStdString();
        }
        EXPECT_EQ(Oferecidas(pc), (QStringList{"A", "B", "C", "D"}));
        janela->Free();
    }
}

// A page made current while its tab is hidden shows, no tab offered for it; once another
// page is current it leaves the bar.
TEST_F(Controls, PageControlShowsAPageWhoseTabIsHidden)
{
    auto *pc = Add<TPageControl>("PageControl1");
    auto *a = new TTabSheet(f);
    a->SetPageControl(pc);
    a->SetCaption("Dados");
    auto *b = new TTabSheet(f);
    b->SetPageControl(pc);
    b->SetCaption("Anexos");
    b->SetTabVisible(false);
    f->Show();
    pc->SetActivePage(b);
    EXPECT_EQ(pc->ActivePage(), b);
    EXPECT_EQ(pc->currentWidget(), b);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(Oferecidas(pc), QStringList{"Dados"});
    pc->SetActivePage(a);
    EXPECT_EQ(pc->currentWidget(), a);
    EXPECT_EQ(pc->count(), 1);
    EXPECT_EQ(pc->tabText(0), QStringLiteral("Dados"));
}

TEST_F(Controls, SpeedButtonsOfAGroupAreDownOneAtATime)
{
    auto *a = Add<TSpeedButton>("A");
    auto *b = Add<TSpeedButton>("B");
    auto *plain = Add<TSpeedButton>("C");
    a->GroupIndex = b->GroupIndex = 1;
    int clicks = 0;
    b->OnClick = [&](TObject *) { ++clicks; };
    a->SetDown(true);
    b->click();
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(clicks, 1);
    // Without AllowAllUp the last one down stays down.
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
}

TEST_F(Controls, ProgrammaticChangesFireClickOfCheckBoxesAndRadioGroups)
{
    auto *check = Add<TCheckBox>("CheckBox1");
    auto *radio = Add<TRadioGroup>("RadioGroup1");
    radio->SetItems({"Código de Barra", "Linha Digitável"});
    QStringList log;
    check->OnClick = [&](TObject *) { log << QString("check %1").arg(check->Checked()); };
    radio->OnClick = [&](TObject *) { log << QString("radio %1").arg(radio->ItemIndex()); };
    check->SetChecked(true);
    check->SetChecked(true);
    radio->SetItemIndex(1);
    radio->SetItemIndex(5);
    EXPECT_EQ(log, (QStringList{"check 1", "radio 1", "radio -1"}));
}

TEST_F(Controls, ComboBoxChangeFiresForTheUsersChoiceOnly)
{
    auto *combo = Add<TComboBox>("ComboBox2");
    combo->SetStyle(csDropDownList);
    combo->SetItems({"Contendo", "Iniciado", "Finalizado", "="});
    int changes = 0;
    combo->OnChange = [&](TObject *) { ++changes; };
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), QStringLiteral("Finalizado"));
    EXPECT_EQ(changes, 0);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(changes, 1);
}

// However late a box's drop-down list is built, it shows in the box's font: the window's,
// and one set on the box before or after it was placed.
TEST_F(Controls, ComboBoxListInTheBoxFont)
{
    struct Case {
        const char *name;
        TComboBoxStyle style;
        bool boldBefore;
        bool boldAfter;
    } cases[] = {{"lista", csDropDownList, false, false},
                 {"editavel", csDropDown, false, false},
                 {"negrito_antes", csDropDownList, true, false},
                 {"negrito_depois", csDropDownList, false, true}};
    for (const Case &c : cases) {
        auto *combo = new TComboBox(f, c.style);
        combo->SetName(c.name);
        QFont bold = f->font();
        bold.setBold(true);
        if (c.boldBefore)
            combo->setFont(bold);
        combo->SetParent(f);
        combo->SetItems({"Contendo", "Iniciado", "Finalizado"});
        if (c.boldAfter)
            combo->setFont(bold);
        EXPECT_EQ(combo->font(), c.boldBefore || c.boldAfter ? bold : f->font()) << c.name;
        QAbstractItemView *list = combo->view();
        EXPECT_EQ(list->window()->font(), combo->font()) << c.name;
        EXPECT_EQ(list->font(), combo->font()) << c.name;
        EXPECT_EQ(list->model()->rowCount(), 3) << c.name;
    }
}

TEST_F(Controls, DateAndNumberTexts)
{
    struct DateCase {
        const char *text;
        QDate date;
    } dates[] = {{"05/03/2027", QDate(2027, 3, 5)},
                 {"5/3/2027", QDate(2027, 3, 5)},
                 {"05/03/27", QDate(2027, 3, 5)},
                 {"31/02/2027", QDate()},
                 {"", QDate()},
                 {"abc", QDate()}};
    for (const DateCase &c : dates)
        EXPECT_EQ(ParseShortDate(c.text), c.date) << c.text;
    struct NumberCase {
        const char *text;
        bool ok;
        double value;
    } numbers[] = {{"1.234,56", true, 1234.56},  {"1234,5", true, 1234.5}, {"12.5", true, 12.5},
                   {"1.234.567", true, 1234567}, {"-0,01", true, -0.01},   {"", false, 0},
                   {"1,2,3", false, 0}};
    for (const NumberCase &c : numbers) {
        double v = 0;
        EXPECT_EQ(ParseLocalNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    auto *currency = Add<TCurrencyEdit>("Valor");
    currency->SetValue(1234567.891);
    EXPECT_EQ(currency->Text(), QStringLiteral("1.234.567,89"));
    EXPECT_DOUBLE_EQ(currency->Value(), 1234567.89);
}

TEST_F(Controls, SuiteRadioGroupKeepsItemValues)
{
    auto *rg = Add<TcxRadioGroup>("cxRadioGroup1");
    rg->Properties.Items = {{"Real", "R"}, {"Previsão", "P"}, {"Outros", QVariant()}};
    rg->ItemsChanged();
    QStringList changes;
    rg->Properties.OnChange = [&](TObject *) { changes << rg->EditValue().toString(); };
    rg->SetEditValue("P");
    EXPECT_EQ(rg->ItemIndex(), 1);
    rg->SetItemIndex(2);
    EXPECT_EQ(rg->EditValue().toString(), QStringLiteral("Outros"));
    EXPECT_EQ(changes, (QStringList{"P", "Outros"}));
    rg->SetEditValue("X");
    EXPECT_EQ(rg->ItemIndex(), -1);
}

TEST_F(Controls, ClipboardText)
{
    Clipboard()->SetAsText(QStringLiteral("34191.79001 01043.510047"));
    EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("34191.79001 01043.510047"));
}

// A control follows its own Visible when the window it is placed in shows, however it got
// there: placed before or after the window shows, moved from a window on the screen, hidden
// while it had no parent.
TEST_F(Controls, PlacedControlsShowWithTheirWindowAsTheirVisibleSays)
{
    struct Case {
        const char *name;
        bool windowShownFirst;
        bool fromShownWindow;
        bool hiddenWithoutParent;
        bool visible;
    };
    const Case cases[] = {
        {"placed in a window not yet shown", false, false, false, true},
        {"placed in a window on the screen", true, false, false, true},
        {"moved from a window on the screen", false, true, false, true},
        {"hidden and shown again before it was placed", false, false, true, true},
        {"hidden before it was placed", false, false, false, false},
        {"hidden, placed in a window on the screen", true, false, false, false},
    };
    // Windows go on the (offscreen) screen here, as they do outside the tests.
    struct OnScreen : ScriptedDialogs {
        bool ShowsWindows() const override { return true; }
    } screen;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TForm *w = CreateForm<TForm>(nullptr);
        TForm *other = CreateForm<TForm>(nullptr);
        if (c.windowShownFirst)
            w->Show();
        auto *edit = new TEdit(w);
        if (c.fromShownWindow) {
            other->Show();
            edit->SetParent(other);
            ASSERT_TRUE(edit->isVisible());
        }
        if (c.hiddenWithoutParent) {
            // Hidden where it was, taken out and shown while it had no parent.
            edit->SetParent(other);
            edit->Hide();
            edit->SetParent(nullptr);
            edit->Show();
        }
        if (!c.visible)
            edit->Hide();
        edit->SetParent(w);
        edit->SetBounds(8, 8, 80, 21);
        w->Show();
        EXPECT_EQ(edit->isVisible(), c.visible);
        EXPECT_EQ(edit->Visible(), c.visible);
        EXPECT_EQ(edit->Width(), 80);
        other->Free();
        w->Free();
    }
}

TEST_F(Controls, ToolBarLaysButtonsInARow)
{
    auto *tb = Add<TToolBar>("ToolBar1");
    tb->SetBounds(0, 0, 400, 26);
    auto *b1 = Add<TSpeedButton>("B_Novo", tb);
    auto *sep = Add<TToolButton>("ToolButton1", tb);
    sep->SetStyle(tbsDivider);
    auto *b2 = Add<TSpeedButton>("B_Sair", tb);
    tb->AlignControls();
    EXPECT_EQ(b1->Left(), 0);
    EXPECT_EQ(b1->Width(), 70);
    EXPECT_EQ(sep->Left(), 70);
    EXPECT_EQ(b2->Left(), 78);
}

TEST_F(Controls, SortedListBoxPlacesEveryNewItemAndAChangeLeavesNoneChosen)
{
    auto *lb = Add<TListBox>("ListBox1");
    lb->Items->Assign(QStringList{"nome", "CODIGO", "Valor"});
    EXPECT_EQ(lb->Items->Lines(), (QStringList{"nome", "CODIGO", "Valor"}));
    lb->SetSorted(true);
    EXPECT_EQ(lb->Items->Lines(), (QStringList{"CODIGO", "nome", "Valor"}));
    lb->Items->Add("BANCO");
    EXPECT_EQ(lb->Items->Lines(), (QStringList{"BANCO", "CODIGO", "nome", "Valor"}));
    ASSERT_EQ(lb->count(), 4);
    EXPECT_EQ(lb->item(0)->text(), QStringLiteral("BANCO"));

    // The user's choice is the item index; any change of the items forgets it.
    lb->setCurrentRow(2);
    EXPECT_EQ(lb->ItemIndex(), 2);
    lb->Items->Delete(0);
    EXPECT_EQ(lb->ItemIndex(), -1);
    lb->SetItemIndex(7);
    EXPECT_EQ(lb->ItemIndex(), -1);
    lb->SetItemIndex(1);
    EXPECT_EQ(lb->currentRow(), 1);

    int clicks = 0;
    lb->OnDblClick = [&](TObject *) { ++clicks; };
    emit lb->itemDoubleClicked(lb->item(1));
    EXPECT_EQ(clicks, 1);
}

// A typed character has room in an edit at its maximum length only where it replaces a
// selection; keys below a space always have room, and a limit of 0 is none.
TEST_F(Controls, AFullEditTakesATypedCharacterOnlyOverASelection)
{
    auto *e = Add<TEdit>("Edit1");
    auto *m = Add<TMemo>("Memo1");
    struct Caso {
        const char *Nome;
        TCustomEdit *Edit;
        const char *Texto;
        int Limite;
        int InicioSelecao, TamanhoSelecao; // -1: nothing selected
        char16_t Tecla;
        bool Cabe;
    };
    const Caso casos[] = {
        {"linha cheia", e, "11222333000181", 14, -1, 0, u'1', false},
        {"linha cheia toda selecionada", e, "11222333000181", 14, 0, 14, u'1', true},
        {"linha cheia com um selecionado", e, "11222333000181", 14, 13, 1, u'2', true},
        {"linha com espaco", e, "1122233300018", 14, -1, 0, u'1', true},
        {"linha cheia Backspace", e, "11222333000181", 14, -1, 0, u'\b', true},
        {"linha sem limite", e, "11222333000181", 0, -1, 0, u'1', true},
        {"memo cheio", m, "+5511987654321", 14, -1, 0, u'9', false},
        {"memo cheio todo selecionado", m, "+5511987654321", 14, 0, 14, u'9', true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Nome);
        c.Edit->SetText(QString::fromLatin1(c.Texto));
        if (auto *l = dynamic_cast<QLineEdit *>(c.Edit)) {
            l->deselect();
            if (c.InicioSelecao >= 0)
                l->setSelection(c.InicioSelecao, c.TamanhoSelecao);
        } else if (auto *p = dynamic_cast<QPlainTextEdit *>(c.Edit)) {
            QTextCursor cursor = p->textCursor();
            cursor.clearSelection();
            if (c.InicioSelecao >= 0) {
                cursor.setPosition(c.InicioSelecao);
                cursor.setPosition(c.InicioSelecao + c.TamanhoSelecao, QTextCursor::KeepAnchor);
            }
            p->setTextCursor(cursor);
        }
        EXPECT_EQ(CabeNoTamanho(c.Edit, c.Tecla, c.Limite), c.Cabe);
    }
}
