// The error window: the text comes from the database, the raw message stays as detail,
// and the accounting marker takes the inconsistency road instead.
#include "core_session.h"

#include "core/u_erro.h"
#include "fixture/scripted_dialogs.h"

namespace {

struct HookGuard {
    std::function<void()> saved = AbreInconsistenciaContabil();
    ~HookGuard() { AbreInconsistenciaContabil() = saved; }
};

} // namespace

TEST_F(Synced, TranslateShowsTheDatabasesTextAndCopiesBoth)
{
    ScriptedDialogs dialogs;
    QString shown;
    dialogs.OnModal(QStringLiteral("F_Erro"), [&](TForm *f) {
        auto *erro = static_cast<TF_Erro *>(f);
        shown = erro->Memo1->Text();
        erro->SpeedButton1->Click();
    });
    const QString raw = QStringLiteral("ORA-20001: Título bloqueado\nlinha 2");
    Application->HandleException(nullptr, EDatabaseError(raw));
    EXPECT_EQ(shown, QStringLiteral("Título bloqueado"));
    EXPECT_EQ(F_Erro->MensagemTecnica(), raw);
    EXPECT_TRUE(Trace.contains(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual")));

    F_Erro->Copiarinformaestcnicas1->Click();
    EXPECT_EQ(Clipboard()->AsText(),
              QStringLiteral("****** Mensagem Exibida ******\nTítulo bloqueado\n\n\n****** Mensagem Técnica ******\n") +
                  raw + QStringLiteral("\n"));
}

TEST_F(Synced, SilentAbortNeverReachesTheErrorWindow)
{
    ScriptedDialogs dialogs;
    Application->HandleException(nullptr, EAbort());
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());
    EXPECT_TRUE(Trace.isEmpty());
}

TEST_F(Synced, AccountingMarkerOpensTheInconsistencyWindowAndCleansUp)
{
    HookGuard guard;
    int opened = 0;
    AbreInconsistenciaContabil() = [&] {
        ++opened;
        // The inconsistencies are written before the window reads them.
        EXPECT_EQ(Trace.size(), 1);
    };
    ScriptedDialogs dialogs;
    F_Erro->Translate(nullptr, Exception(QStringLiteral("ORA-20100: erro CTB_ONLINE na contabilização")));
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(Trace.size(), 2);
    EXPECT_EQ(Trace[0], QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"));
    EXPECT_EQ(Trace[1],
              QStringLiteral("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                             "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());
}

TEST_F(Synced, CleanUpRunsWhenTheInconsistencyWindowFails)
{
    HookGuard guard;
    AbreInconsistenciaContabil() = [] { throw Exception(QStringLiteral("show failed")); };
    EXPECT_THROW(F_Erro->Translate(nullptr, Exception(QStringLiteral("CTB_ONLINE"))), Exception);
    ASSERT_EQ(Trace.size(), 2);
    EXPECT_TRUE(Trace[1].contains(QStringLiteral("zera_inconsistencia")));
}

TEST_F(Synced, LowerCaseMarkerIsAnOrdinaryError)
{
    HookGuard guard;
    int opened = 0;
    AbreInconsistenciaContabil() = [&] { ++opened; };
    ScriptedDialogs dialogs;
    dialogs.OnModal(QStringLiteral("F_Erro"), [](TForm *f) { f->SetModalResult(mrOk); });
    F_Erro->Translate(nullptr, Exception(QStringLiteral("ctb_online")));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(F_Erro->Memo1->Text(), QStringLiteral("ctb_online"));
}
