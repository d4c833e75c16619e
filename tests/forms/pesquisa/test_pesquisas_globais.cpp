// The look-up windows live from load to LibExit: created in their order before the error
// window and the data module, owned by the application, never shown; LibExit clears each
// global before it frees the window, in the same order.
#include "pesquisa_fixture.h"

#include "core/u_biblioteca.h"
#include "core/u_erro.h"
#include "forms/c_pesquisa_global.h"
#include "forms/c_pesquisa_global2.h"
#include "forms/c_pesquisa_global5.h"
#include "forms/c_pesquisa_global5_report.h"

namespace {

// Gives the component's place in the application's list, which stands for creation order here. The
// answer -1 means the application does not own it, and is below every real index.
int OwnedAt(const TComponent *c)
{
    for (int i = 0; i < Application->ComponentCount(); ++i)
        if (Application->Components(i) == c)
            return i;
    return -1;
}

TEST_F(CoreSession, TheLookUpWindowsExistAfterLoadInTheirOrder)
{
    // Listed in the expected creation order, since the loop below compares each index with the one
    // before it. F_Erro comes last, so its index is the one the data module must exceed.
    const std::vector<TForm *> forms = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
                                        F_Erro};
    EXPECT_TRUE(IsExactly<TF_PesquisaGlobal>(F_PesquisaGlobal));
    EXPECT_TRUE(IsExactly<TF_PesquisaGlobal2>(F_PesquisaGlobal2));
    EXPECT_TRUE(IsExactly<TF_PesquisaGlobal5>(F_PesquisaGlobal5));
    EXPECT_TRUE(IsExactly<TF_PesquisaGlobal5Report>(F_PesquisaGlobal5Report));
    // Starting at -1 makes even the first window fail the comparison if OwnedAt does not find it.
    int previous = -1;
    for (TForm *f : forms) {
        // A fatal check, because the lines after it dereference the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Owner(), Application);
        EXPECT_FALSE(f->Visible()) << f->Name().toStdString();
        if (f != F_Erro) {
            EXPECT_EQ(f->Caption(), QStringLiteral("Pesquisa "));
        }
        const int at = OwnedAt(f);
        EXPECT_GT(at, previous) << f->Name().toStdString();
        previous = at;
    }
    EXPECT_GT(OwnedAt(DataModule_Library), previous);
    // The multi-select window's creation reset its parameters.
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.DefaultField, 2);
}

TEST_F(CoreSession, LibExitClearsEachLookUpGlobalThenFreesItsWindowInOrder)
{
    Db.Host().WriteHandOver();
    Sync();
    // Holds the pointer as it was before LibExit, while cleared reads the global itself at the
    // moment it is called.
    struct Global {
        const char *name;
        QObject *object;
        std::function<bool()> cleared;
    };
    const std::vector<Global> globals = {
        {"F_PesquisaGlobal", F_PesquisaGlobal, [] { return F_PesquisaGlobal == nullptr; }},
        {"F_PesquisaGlobal2", F_PesquisaGlobal2, [] { return F_PesquisaGlobal2 == nullptr; }},
        {"F_PesquisaGlobal5", F_PesquisaGlobal5, [] { return F_PesquisaGlobal5 == nullptr; }},
        {"F_PesquisaGlobal5Report", F_PesquisaGlobal5Report, [] { return F_PesquisaGlobal5Report == nullptr; }},
        {"F_Erro", F_Erro, [] { return F_Erro == nullptr; }},
    };
    QStringList freed;
    // Qt emits destroyed from the object's destructor, so each entry records the order of freeing
    // and whether the global was already null by then. A global still set adds a suffix to the
    // name, so the single list comparison below checks both.
    for (const Global &g : globals)
        QObject::connect(g.object, &QObject::destroyed, [&freed, g] {
            freed << QString::fromLatin1(g.name) + (g.cleared() ? QString() : QStringLiteral(" (global still set)"));
        });
    LibExit();
    EXPECT_EQ(freed,
              (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
                           "F_Erro"}));
    EXPECT_EQ(DataModule_Library, nullptr);
    // Loads the library again after LibExit, so the windows exist once more when the test ends.
    InicializaBiblioteca();
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    EXPECT_NE(F_PesquisaGlobal, nullptr);
}

} // namespace
