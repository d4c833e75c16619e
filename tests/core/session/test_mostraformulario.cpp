// The show routine of the window exports: the clock rule for modal windows, modeless
// windows left alone, and the global cleared after a modal show.
#include "core_session.h"

#include "core/u_funcoes_bd.h"
#include "fixture/scripted_dialogs.h"

#include <QTimeZone>

namespace {

int g_destroyed = 0;

class TF_Teste : public TForm {
public:
    explicit TF_Teste(TComponent *AOwner) : TForm(AOwner)
    {
        SetName(QStringLiteral("F_Teste"));
        OnDestroy = [](TObject *) { ++g_destroyed; };
    }
};
TF_Teste *F_Teste = nullptr;

const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

struct ClockGuard {
    std::function<QDateTime()> saved = RelogioLocal();
    ~ClockGuard() { RelogioLocal() = saved; }
};

} // namespace

class ShowRoutine : public Synced {
protected:
    ClockGuard clock;
    // The workstation's clock this far behind the server's (negative: ahead).
    void ServerAhead(qint64 secs)
    {
        RelogioLocal() = [secs] { return DataHoraServidor().addSecs(-secs); };
    }
};

TEST_F(ShowRoutine, ModalWindowWithinThreeHoursIsShownThenFreed)
{
    // Within the limit either way, the limit itself included.
    for (qint64 secs : {qint64(2 * 3600 + 59 * 60), -qint64(2 * 3600 + 59 * 60), qint64(3 * 3600), qint64(0)}) {
        ServerAhead(secs);
        ScriptedDialogs dialogs;
        bool sawGlobal = false;
        dialogs.OnModal(QStringLiteral("F_Teste"), [&](TForm *f) {
            sawGlobal = f == F_Teste;
            f->SetModalResult(mrOk);
        });
        const int destroyed = g_destroyed;
        ExportaJanela(F_Teste, true);
        EXPECT_TRUE(sawGlobal) << secs;
        EXPECT_EQ(F_Teste, nullptr) << secs;
        EXPECT_EQ(g_destroyed, destroyed + 1) << secs;
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << secs;
    }
}

TEST_F(ShowRoutine, TheWorkstationsOwnClockInItsZoneIsCloseToTheServer)
{
    // Server and workstation in Brazil: the clocks read the same hour whatever the zone.
    const std::function<QDateTime()> relogios[] = {
        [] { return QDateTime::currentDateTime(); },
        [] {
            const QDateTime s = DataHoraServidor();
            return QDateTime(s.date(), s.time(), QTimeZone(-4 * 3600));
        },
    };
    for (const auto &relogio : relogios) {
        RelogioLocal() = relogio;
        ScriptedDialogs dialogs;
        dialogs.OnModal(QStringLiteral("F_Teste"), [](TForm *f) { f->SetModalResult(mrOk); });
        ExportaJanela(F_Teste, true);
        EXPECT_EQ(dialogs.ModalForms, QStringList{QStringLiteral("F_Teste")});
        EXPECT_TRUE(dialogs.Messages().isEmpty());
    }
}

TEST_F(ShowRoutine, ModalWindowBeyondThreeHoursWarnsAndIsNotShown)
{
    for (qint64 secs : {qint64(3 * 3600 + 60), -qint64(3 * 3600 + 60)}) {
        ServerAhead(secs);
        ScriptedDialogs dialogs;
        const int destroyed = g_destroyed;
        ExportaJanela(F_Teste, true);
        EXPECT_TRUE(dialogs.ModalForms.isEmpty()) << secs;
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Text, kAviso);
        EXPECT_EQ(dialogs.Calls[0].Type, mtWarning);
        EXPECT_EQ(dialogs.Calls[0].Buttons, mbOK);
        EXPECT_EQ(F_Teste, nullptr);
        EXPECT_EQ(g_destroyed, destroyed + 1);
    }
}

TEST_F(ShowRoutine, ModelessNeverWarnsAndStaysAlive)
{
    ServerAhead(qint64(10) * 3600);
    ScriptedDialogs dialogs;
    Trace.clear();
    const int destroyed = g_destroyed;
    ExportaJanela(F_Teste, false);
    EXPECT_TRUE(dialogs.Calls.empty());
    ASSERT_NE(F_Teste, nullptr);
    EXPECT_TRUE(F_Teste->Visible());
    EXPECT_EQ(g_destroyed, destroyed);
    // The server's clock was asked anyway.
    EXPECT_TRUE(Trace.contains(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")));
    // Closing it leaves the host running.
    F_Teste->Close();
    EXPECT_FALSE(Application->Terminated());
    F_Teste->Free();
    F_Teste = nullptr;
}

TEST_F(ShowRoutine, FailingServerClockEndsTheExportWithTheWindowUnshown)
{
    DataModule_Library->Database1->SetHandle(nullptr);
    DataModule_Library->Database1->SetDriverName(QStringLiteral("NO-SUCH-DRIVER"));
    ScriptedDialogs dialogs;
    EXPECT_THROW(ExportaJanela(F_Teste, true), Exception);
    DataModule_Library->Database1->SetDriverName(QStringLiteral("ORACLE"));
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());
    // It stays with its owner, the application object.
    ASSERT_NE(F_Teste, nullptr);
    F_Teste->Free();
    F_Teste = nullptr;
}
