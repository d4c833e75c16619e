// The handler guard: what escapes a handler reaches the application's exception
// handler; the silent abort does not; Qt never sees an exception.
#include "fixture/scripted_dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {

struct Handled {
    TObject *Sender = nullptr;
    QString Class;
    QString Message;
    int Count = 0;
};

class Guarded : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Application->OnException;
        Application->OnException = [this](TObject *Sender, const Exception &E) {
            seen.Sender = Sender;
            seen.Class = E.ClassName();
            seen.Message = E.Message;
            ++seen.Count;
        };
        form = CreateForm<TForm>(nullptr);
        button = new TButton(form);
        button->SetParent(form);
    }
    void TearDown() override
    {
        form->Free();
        Application->OnException = saved;
    }
    ScriptedDialogs dlg;
    TExceptionEvent saved;
    Handled seen;
    TForm *form = nullptr;
    TButton *button = nullptr;
};

} // namespace

TEST_F(Guarded, ExceptionFromAClickReachesOnException)
{
    button->OnClick = [](TObject *) {
        throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
    };
    button->click(); // as a user's click arrives from Qt
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(seen.Class, QStringLiteral("EDatabaseError"));
    EXPECT_EQ(seen.Message, QStringLiteral("ORA-00942: table or view does not exist"));
    EXPECT_TRUE(dlg.Calls.empty());
}

TEST_F(Guarded, SilentAbortReachesNobody)
{
    button->OnClick = [](TObject *) { Abort(); };
    button->click();
    EXPECT_EQ(seen.Count, 0);
    EXPECT_TRUE(dlg.Calls.empty());
}

TEST_F(Guarded, OtherExceptionsAreHandledToo)
{
    button->OnClick = [](TObject *) { throw std::runtime_error("bad_alloc-like failure"); };
    button->click();
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(seen.Message, QStringLiteral("bad_alloc-like failure"));
}

// A failure inside the C++ library reaches the user in Portuguese, saying what failed.
TEST_F(Guarded, AFailureOfTheLibrarySaysWhatFailedInPortuguese)
{
    button->OnClick = [](TObject *) { throw std::bad_alloc(); };
    button->click();
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(seen.Message, QStringLiteral("memória insuficiente"));
    button->OnClick = [](TObject *) { (void)std::stoi(std::string("doze")); };
    button->click();
    EXPECT_EQ(seen.Count, 2);
    EXPECT_EQ(seen.Message, QStringLiteral("o texto não é um número"));
}

TEST_F(Guarded, ProgrammaticClickPassesTheFailureToItsCaller)
{
    auto *inner = new TButton(form);
    inner->OnClick = [](TObject *) { throw Exception(QStringLiteral("inner")); };
    bool caught = false;
    button->OnClick = [&](TObject *) {
        try {
            inner->Click();
        } catch (const Exception &e) {
            caught = e.Message == QStringLiteral("inner");
        }
    };
    button->click();
    EXPECT_TRUE(caught);
    EXPECT_EQ(seen.Count, 0);
    // The same holds for a change handler run by a programmatic change.
    auto *edit = new TEdit(form);
    edit->OnChange = [](TObject *) { throw Exception(QStringLiteral("change")); };
    button->OnClick = [&](TObject *) { edit->SetText(QStringLiteral("x")); };
    button->click();
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(seen.Message, QStringLiteral("change"));
}

TEST_F(Guarded, WithoutAHandlerTheMessageIsShown)
{
    Application->OnException = nullptr;
    button->OnClick = [](TObject *) { throw Exception(QStringLiteral("Registro não encontrado")); };
    button->click();
    ASSERT_EQ(dlg.Calls.size(), 1u);
    EXPECT_EQ(dlg.Calls[0].Text, QStringLiteral("Registro não encontrado."));
    EXPECT_EQ(dlg.Calls[0].Type, mtError);
    // A message that ends in a full stop keeps it single.
    button->OnClick = [](TObject *) { throw Exception(QStringLiteral("Fim.")); };
    button->click();
    EXPECT_EQ(dlg.Calls[1].Text, QStringLiteral("Fim."));
}

TEST_F(Guarded, FailingExceptionHandlerFallsBackToTheMessage)
{
    Application->OnException = [](TObject *, const Exception &) { throw Exception(QStringLiteral("handler broke")); };
    button->OnClick = [](TObject *) { throw Exception(QStringLiteral("first")); };
    button->click();
    ASSERT_EQ(dlg.Calls.size(), 1u);
    EXPECT_EQ(dlg.Calls[0].Text, QStringLiteral("handler broke."));
}

namespace {

// A window that checks itself as it is made: a missing control fails its constructor,
// a failing step its OnCreate. An outer window makes it in its own OnCreate, as a
// detail window makes its dialogs: by its owner alone, with the list it edits after the
// owner (the cheque window's change dialog), or built with its owner last and finished
// after (the matrix preview).
bool g_falhaConstrutor = false;
bool g_falhaCriacao = false;
int g_vivas = 0;

class TF_Verificada : public TForm {
public:
    explicit TF_Verificada(TComponent *AOwner, const QString &Lista = QString()) : TForm(AOwner), Lista(Lista)
    {
        if (g_falhaConstrutor)
            throw Exception(QStringLiteral("A janela não tem o controle E_Falta"));
        ++g_vivas;
        SetName(QStringLiteral("F_Verificada"));
        OnCreate = [](TObject *) {
            if (g_falhaCriacao)
                throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
        };
    }
    TF_Verificada(const QString &Lista, TComponent *AOwner) : TF_Verificada(AOwner, Lista) {}
    ~TF_Verificada() override { --g_vivas; }
    const QString Lista;
};

enum class Feita {
    PeloDono,
    ComLista,
    DonoPorUltimo
};

class TF_Externa : public TForm {
public:
    TF_Externa(TComponent *AOwner, Feita Como) : TForm(AOwner)
    {
        ++g_vivas;
        SetName(QStringLiteral("F_Externa"));
        OnCreate = [this, Como](TObject *) {
            switch (Como) {
            case Feita::PeloDono: Dialogo = CreateForm<TF_Verificada>(this); break;
            case Feita::ComLista: Dialogo = CreateForm<TF_Verificada>(this, QStringLiteral("DS_Work_Cheque")); break;
            case Feita::DonoPorUltimo:
                Dialogo = TerminaCriacao(new TF_Verificada(QStringLiteral("DS_Work_Cheque"), this));
                break;
            }
        };
    }
    ~TF_Externa() override { --g_vivas; }
    TF_Verificada *Dialogo = nullptr;
};

struct CasoCriacao {
    const char *Nome;
    bool Construtor;
    const char *Mensagem;
    Feita Como;
};

class CriacaoQueFalha : public Guarded, public ::testing::WithParamInterface<CasoCriacao> {
protected:
    void TearDown() override
    {
        g_falhaConstrutor = g_falhaCriacao = false;
        Guarded::TearDown();
    }
};

} // namespace

// The failure is shown once, the window and the one that was making it are not made (both
// freed, nothing shown, the silent abort to the caller); with the fault gone the same
// windows are made, and the next one too.
TEST_P(CriacaoQueFalha, NoWindowIsMadeOfItAndTheFailureIsShownOnce)
{
    const CasoCriacao c = GetParam();
    g_falhaConstrutor = c.Construtor;
    g_falhaCriacao = !c.Construtor;
    const int antes = g_vivas;
    TF_Externa *externa = nullptr;
    EXPECT_THROW(externa = CreateForm<TF_Externa>(nullptr, c.Como), EAbort);
    EXPECT_EQ(externa, nullptr);
    EXPECT_EQ(g_vivas, antes);
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(seen.Message, QString::fromUtf8(c.Mensagem));
    EXPECT_TRUE(dlg.ModalForms.isEmpty());

    // Made by itself, the same.
    EXPECT_THROW(CreateForm<TF_Verificada>(nullptr), Exception);
    EXPECT_EQ(g_vivas, antes);

    g_falhaConstrutor = g_falhaCriacao = false;
    for (int vez = 0; vez < 2; ++vez) {
        externa = CreateForm<TF_Externa>(nullptr, c.Como);
        ASSERT_NE(externa->Dialogo, nullptr);
        EXPECT_EQ(externa->Dialogo->Owner(), externa);
        EXPECT_EQ(externa->Dialogo->Lista, c.Como == Feita::PeloDono ? QString() : QStringLiteral("DS_Work_Cheque"));
        EXPECT_EQ(g_vivas, antes + 2);
        externa->Free();
        EXPECT_EQ(g_vivas, antes);
    }
    EXPECT_EQ(seen.Count, c.Construtor ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    , CriacaoQueFalha,
    ::testing::Values(
        CasoCriacao{"Construtor", true, "A janela não tem o controle E_Falta", Feita::PeloDono},
        CasoCriacao{"OnCreate", false, "ORA-00942: table or view does not exist", Feita::PeloDono},
        CasoCriacao{"ConstrutorComLista", true, "A janela não tem o controle E_Falta", Feita::ComLista},
        CasoCriacao{"OnCreateComLista", false, "ORA-00942: table or view does not exist", Feita::ComLista},
        CasoCriacao{"OnCreateDonoPorUltimo", false, "ORA-00942: table or view does not exist", Feita::DonoPorUltimo}),
    [](const auto &info) { return std::string(info.param.Nome); });
