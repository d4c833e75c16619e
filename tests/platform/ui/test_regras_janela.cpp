// Display rules bound to a window: every control a rule names is found when the window
// is built, and a rule naming a control the window has not got fails that construction;
// a bound table runs its rules in order on the facts as the earlier rules left them.
#include "platform/ui/componentes.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct Fatos {
    bool Editando = false;
    int Lidos = 0; // how often the facts were refreshed
};

class TJanelaRegras;
using Regra = TRegra<TJanelaRegras, Fatos>;

class TJanelaRegras : public TForm {
public:
    TJanelaRegras(const std::vector<Regra> &Regras, bool CriaBotao = true) : TForm(nullptr)
    {
        SetName(QStringLiteral("F_Regras"));
        E_Nome = CriaControle<TEdit>(this, this, QStringLiteral("E_Nome"), 8, 8, 120, 21);
        if (CriaBotao)
            b_Grava = CriaControle<TSpeedButton>(this, this, QStringLiteral("b_Grava"), 8, 40, 80, 25);
        L_Titulo = CriaControle<TLabel>(this, this, QStringLiteral("L_Titulo"), 8, 70, 80, 17);
        Menu = CriaComponente<TPopupMenu>(this, QStringLiteral("Menu"));
        Novo1 = CriaComponente<TMenuItem>(this, QStringLiteral("Novo1"));
        FRegras.emplace(*this, Regras);
    }
    void Mostra(Fatos &f)
    {
        FRegras->Aplica(f, [](Fatos &x) { ++x.Lidos; });
    }
    TEdit *E_Nome = nullptr;
    TSpeedButton *b_Grava = nullptr;
    TLabel *L_Titulo = nullptr;
    TPopupMenu *Menu = nullptr;
    TMenuItem *Novo1 = nullptr;

private:
    std::optional<TRegrasJanela<TJanelaRegras, Fatos>> FRegras;
};

using J = TJanelaRegras;

TEST(RegrasJanela, ARuleNamingAMissingControlFailsTheWindowsConstruction)
{
    const std::vector<Regra> regras = {
        {QStringLiteral("saving while editing"), {}, {Acao<J, Fatos>(TAjuste::Habilita, {&J::b_Grava})}, {}},
        {QStringLiteral("the name is read-only"), {}, {Acao<J, Fatos>(TAjuste::SoLeitura, {"E_Nmoe"})}, {}},
    };
    try {
        J janela(regras);
        FAIL() << "the window was built";
    } catch (const EControleAusente &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("F_Regras: a regra \"the name is read-only\" nomeia o controle \"E_Nmoe\", que a "
                                 "janela não tem"));
    }
}

TEST(RegrasJanela, ARuleNamingAMemberNeverBuiltFailsTheWindowsConstruction)
{
    const std::vector<Regra> regras = {
        {QStringLiteral("saving while editing"),
         {},
         {Acao<J, Fatos>(TAjuste::Habilita, {&J::E_Nome, &J::b_Grava})},
         {}},
    };
    try {
        J janela(regras, /*CriaBotao=*/false);
        FAIL() << "the window was built";
    } catch (const EControleAusente &e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("F_Regras: a regra \"saving while editing\" nomeia o controle \"(membro não "
                                 "criado)\", que a janela não tem"));
    }
}

// A name that is a component but neither a control nor a menu item cannot take a setting.
TEST(RegrasJanela, ANameOfAComponentThatTakesNoSettingIsRefusedToo)
{
    const std::vector<Regra> regras = {
        {QStringLiteral("the menu shows"), {}, {Acao<J, Fatos>(TAjuste::Mostra, {"Menu"})}, {}},
    };
    EXPECT_THROW(J janela(regras), EControleAusente);
}

TEST(RegrasJanela, RulesRunInOrderOnTheFactsTheEarlierRulesLeft)
{
    std::vector<QString> passos;
    const std::vector<Regra> regras = {
        {QStringLiteral("editing starts"),
         {},
         {Acao<J, Fatos>(TAjuste::Desabilita, {&J::b_Grava, "Novo1"})},
         [&](J &, Fatos &f) {
             passos.push_back(QStringLiteral("edita"));
             f.Editando = true;
         }},
        {QStringLiteral("saving while editing"),
         [](const Fatos &f) { return f.Editando; },
         {Acao<J, Fatos>(TAjuste::Habilita, {&J::b_Grava}), Acao<J, Fatos>(TAjuste::SoLeitura, {&J::E_Nome}),
          Acao<J, Fatos>(TAjuste::Legenda, {&J::L_Titulo}, QStringLiteral("Alterando")),
          AcaoPropria<J, Fatos>([&](J &, const Fatos &) { passos.push_back(QStringLiteral("propria")); }),
          Acao<J, Fatos>(TAjuste::Esconde, {"novo1"})},
         [&](J &, Fatos &) { passos.push_back(QStringLiteral("grava")); }},
        {QStringLiteral("nothing while browsing"),
         [](const Fatos &f) { return !f.Editando; },
         {Acao<J, Fatos>(TAjuste::Esconde, {&J::E_Nome})},
         {}},
    };
    J janela(regras);
    Fatos f;
    janela.Mostra(f);
    EXPECT_EQ(passos,
              (std::vector<QString>{QStringLiteral("edita"), QStringLiteral("grava"), QStringLiteral("propria")}));
    EXPECT_EQ(f.Lidos, 3);
    EXPECT_TRUE(janela.b_Grava->Enabled());
    EXPECT_TRUE(janela.E_Nome->ReadOnly());
    EXPECT_TRUE(janela.E_Nome->Visible());
    EXPECT_EQ(janela.L_Titulo->Caption(), QStringLiteral("Alterando"));
    EXPECT_FALSE(janela.Novo1->Enabled());
    EXPECT_FALSE(janela.Novo1->Visible());
}

TEST(RegrasJanela, TheColourByStateFollowsWhatTheEarlierChangesLeft)
{
    const std::vector<Regra> regras = {
        {QStringLiteral("the name is closed"),
         {},
         {Acao<J, Fatos>(TAjuste::Desabilita, {&J::E_Nome}),
          Acao<J, Fatos>(TAjuste::CorPorEstado, {&J::E_Nome, &J::b_Grava})},
         {}},
    };
    J janela(regras);
    Fatos f;
    janela.Mostra(f);
    EXPECT_EQ(janela.E_Nome->Color(), clBtnFace);
    EXPECT_EQ(janela.b_Grava->Color(), clWindow);
}

// A change the named control's kind cannot take would do nothing at all: read-only on a
// check box or a look-up list (they keep taking clicks), a page tab on a panel, a caption or
// a colour on a menu item. Such a rule fails the window's construction, naming what it asks
// of which control; the kinds that take the change are bound and act.
TEST(RegrasJanela, AChangeTheControlsKindCannotTakeFailsTheWindowsConstruction)
{
    struct Caso {
        const char *controle;
        TAjuste ajuste;
        const char *nome; // the change as the failure names it; null: taken
    };
    const Caso casos[] = {
        {"CB_Ativo", TAjuste::SoLeitura, "SoLeitura"}, {"CB_Ativo", TAjuste::Escreve, "Escreve"},
        {"LC_Banco", TAjuste::SoLeitura, "SoLeitura"}, {"P_Dados", TAjuste::EscondePagina, "EscondePagina"},
        {"Novo1", TAjuste::Legenda, "Legenda"},        {"Novo1", TAjuste::CorMenu, "CorMenu"},
        {"Novo1", TAjuste::SoLeitura, "SoLeitura"},    {"E_Nome", TAjuste::SoLeitura, nullptr},
        {"RG_Tipo", TAjuste::SoLeitura, nullptr},      {"DC_Lista", TAjuste::Escreve, nullptr},
        {"G_Lista", TAjuste::SoLeitura, nullptr},      {"CB_Ativo", TAjuste::Desabilita, nullptr},
        {"ts_Dados", TAjuste::EscondePagina, nullptr}, {"Novo1", TAjuste::Esconde, nullptr},
        {"P_Dados", TAjuste::CorMenu, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + (c.nome ? c.nome : "taken"));
        const std::vector<Regra> regras = {
            {QStringLiteral("the record is closed"), {}, {Acao<J, Fatos>(c.ajuste, {c.controle})}, {}},
        };
        // The window's own controls of every kind, then the table bound as a window binds it.
        static const std::vector<Regra> nenhuma;
        J janela(nenhuma);
        CriaControle<TDBCheckBox>(&janela, &janela, QStringLiteral("CB_Ativo"), 8, 100, 80, 17);
        CriaControle<TDBLookupComboBox>(&janela, &janela, QStringLiteral("LC_Banco"), 8, 120, 80, 21);
        CriaControle<TDBRadioGroup>(&janela, &janela, QStringLiteral("RG_Tipo"), 8, 150, 80, 40);
        CriaControle<TDBComboBox>(&janela, &janela, QStringLiteral("DC_Lista"), 100, 100, 80, 21);
        CriaControle<TDBGrid>(&janela, &janela, QStringLiteral("G_Lista"), 200, 100, 80, 80);
        CriaControle<TPanel>(&janela, &janela, QStringLiteral("P_Dados"), 300, 100, 80, 80);
        auto *paginas = CriaControle<TPageControl>(&janela, &janela, QStringLiteral("PC_Dados"), 400, 100, 80, 80);
        Pagina(&janela, paginas, "ts_Dados", QStringLiteral("Dados"));
        if (!c.nome) {
            TRegrasJanela<J, Fatos> ligadas(janela, regras);
            Fatos f;
            ligadas.Aplica(f);
            if (c.ajuste == TAjuste::SoLeitura && QLatin1String(c.controle) == QLatin1String("E_Nome")) {
                EXPECT_TRUE(janela.E_Nome->ReadOnly());
            }
            continue;
        }
        try {
            TRegrasJanela<J, Fatos> ligadas(janela, regras);
            ADD_FAILURE() << "the table was bound";
        } catch (const EControleAusente &e) {
            const TComponent *alvo = janela.FindComponent(QLatin1String(c.controle));
            ASSERT_NE(alvo, nullptr);
            EXPECT_EQ(e.Message,
                      QStringLiteral("F_Regras: a regra \"the record is closed\" pede \"%1\" ao controle "
                                     "\"%2\" (%3), que não o aceita")
                          .arg(QLatin1String(c.nome), QLatin1String(c.controle), alvo->ClassName()));
        }
    }
}

} // namespace
