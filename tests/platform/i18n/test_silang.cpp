// Translation dispatcher: the translation components follow its active language.
#include "fixture/qt_printers.h"
#include "platform/i18n/silang.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <gtest/gtest.h>

namespace {

// Checks that translation components take their language from a shared dispatcher, both when they
// attach and at each later switch. The fixture builds a form with a menu item and a speed button,
// then a TsiLang whose caption entries are matched to those controls by component name. SetUp
// leaves the TsiLang unattached, so each test decides whether the language is set before or after
// SetLangDispatcher.
class Translated : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TForm(nullptr);
        Novo1 = new TMenuItem(form);
        Novo1->SetName("Novo1");
        Novo1->SetCaption("&Novo");
        B_Sair = new TSpeedButton(form);
        B_Sair->SetName("B_Sair");
        B_Sair->SetCaption("&Sair");
        B_Sair->SetHint("Fechar a tela");
        lang = new TsiLang(form);
        lang->SetName("siLang_F_DetailGrid5");
        lang->AddCaption("Novo1", {"&Novo", "&Nuevo", "&New"});
        lang->AddCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
        lang->AddMessage("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
        // The empty Spanish text is deliberate: it separates GetText, which returns it as it is,
        // from GetTextOrDefault, which falls back to Portuguese.
        lang->AddMessage("IDS_1", {"Dados alterados. Deseja gravar o registro?", "", "Do you save record?"});
    }
    // Freeing the form also frees the components it owns. This runs before the fixture's members
    // are destroyed, so the dispatcher still exists while they go.
    void TearDown() override { form->Free(); }
    TsiLangDispatcher dispatcher;
    TForm *form = nullptr;
    TMenuItem *Novo1 = nullptr;
    TSpeedButton *B_Sair = nullptr;
    TsiLang *lang = nullptr;
};

} // namespace

TEST_F(Translated, AttachingTakesTheDispatchersLanguage)
{
    // Set before attaching, so no later switch can account for the English captions checked below.
    dispatcher.SetActiveLanguage(LangEnglish);
    lang->SetLangDispatcher(&dispatcher);
    EXPECT_EQ(lang->ActiveLanguage(), LangEnglish);
    EXPECT_EQ(Novo1->Caption(), QStringLiteral("&New"));
    EXPECT_EQ(B_Sair->Caption(), QStringLiteral("E&xit"));
    // Texts the component does not carry keep their Portuguese text.
    EXPECT_EQ(B_Sair->Hint(), QStringLiteral("Fechar a tela"));
}

TEST_F(Translated, SwitchingTheDispatcherSwitchesEveryComponent)
{
    lang->SetLangDispatcher(&dispatcher);
    auto *second = new TsiLang(form);
    second->AddMessage("IDS_0", {"Sim", "Sí", "Yes"});
    second->SetLangDispatcher(&dispatcher);
    struct Case {
        int language;
        const char *caption, *ids0, *ids1, *second;
    } cases[] = {
        {LangPortuguese, "&Novo", "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?", "Sim"},
        {LangSpanish, "&Nuevo", "Desea borrar el registro?", "Dados alterados. Deseja gravar o registro?", "Sí"},
        {LangEnglish, "&New", "Do you delete record?", "Do you save record?", "Yes"},
        // A number the components do not know is kept and shows the Portuguese texts.
        {7, "&Novo", "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?", "Sim"},
    };
    for (const Case &c : cases) {
        dispatcher.SetActiveLanguage(c.language);
        EXPECT_EQ(dispatcher.ActiveLanguage(), c.language);
        EXPECT_EQ(lang->ActiveLanguage(), c.language);
        EXPECT_EQ(Novo1->Caption(), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(lang->GetTextOrDefault("IDS_0"), QString::fromUtf8(c.ids0)) << c.language;
        // The key was added as "IDS_1"; the lower-case spelling checks that the lookup ignores
        // case.
        EXPECT_EQ(lang->GetTextOrDefault("ids_1"), QString::fromUtf8(c.ids1)) << c.language;
        EXPECT_EQ(second->GetTextOrDefault("IDS_0"), QString::fromUtf8(c.second)) << c.language;
    }
    // An identifier that was never added gives an empty string, not an error.
    EXPECT_EQ(lang->GetTextOrDefault("IDS_99"), QString());
    dispatcher.SetActiveLanguage(LangSpanish);
    EXPECT_EQ(lang->GetText("IDS_1"), QString());
}

TEST_F(Translated, DetachedComponentStaysInItsLanguage)
{
    lang->SetLangDispatcher(&dispatcher);
    dispatcher.SetActiveLanguage(LangSpanish);
    // A null dispatcher detaches the component, which keeps Spanish although the dispatcher then
    // moves to English.
    lang->SetLangDispatcher(nullptr);
    dispatcher.SetActiveLanguage(LangEnglish);
    EXPECT_EQ(lang->ActiveLanguage(), LangSpanish);
    EXPECT_EQ(Novo1->Caption(), QStringLiteral("&Nuevo"));
}

TEST(TranslationDispatcher, ComponentOutlivingItsDispatcherIsLeftAlone)
{
    // Declared outside the inner block so that it outlives the dispatcher, whose destruction must
    // clear the component's pointer to it.
    TsiLang lang;
    {
        TsiLangDispatcher d;
        lang.SetLangDispatcher(&d);
    }
    EXPECT_EQ(lang.LangDispatcher(), nullptr);
}
