// The error window: the text comes from the database, the raw message stays as detail,
// and the accounting marker takes the inconsistency road instead.
#include "core_session.h"

#include "core/u_erro.h"
#include "fixture/scripted_dialogs.h"
#include "platform/ui/stdctrls.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

// Drives exceptions through Application->HandleException or straight into F_Erro->Translate, then
// checks three records: the window's own text, the modal windows ScriptedDialogs met, and the
// statements left in Trace. A scripted callback runs while the error window is modal, so it must
// both read what it needs and close the window. The accounting tests swap the global function
// behind AbreInconsistenciaContabil(). HookGuard copies that function when constructed and puts it
// back on scope exit, even after a failed ASSERT or an exception, so it has to be declared before
// the swap.
struct HookGuard {
    std::function<void()> saved = AbreInconsistenciaContabil();
    ~HookGuard() { AbreInconsistenciaContabil() = saved; }
};

} // namespace

TEST_F(Synced, TranslateShowsTheDatabasesTextAndCopiesBoth)
{
    ScriptedDialogs dialogs;
    QString shown;
    // The handler call further down returns only once this callback has closed the window, so the
    // text is copied out here.
    dialogs.OnModal(QStringLiteral("F_Erro"), [&](TForm *f) {
        auto *erro = static_cast<TF_Erro *>(f);
        shown = erro->Memo1->Text();
        erro->SpeedButton1->Click();
    });
    // The database's text has neither the ORA prefix nor the second line, so the shown and the
    // technical message cannot be mistaken for each other.
    const QString raw = QStringLiteral("ORA-20001: Título bloqueado\nlinha 2");
    Application->HandleException(nullptr, EDatabaseError(raw));
    EXPECT_EQ(shown, QStringLiteral("Título bloqueado"));
    EXPECT_EQ(F_Erro->MensagemTecnica(), raw);
    EXPECT_TRUE(Trace.contains(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual")));

    // F_Erro still holds both messages after its modal run, and the copy is built from them.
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
    // An abort must not even ask the database for a message text.
    EXPECT_TRUE(Trace.isEmpty());
}

TEST_F(Synced, AccountingMarkerOpensTheInconsistencyWindowAndCleansUp)
{
    HookGuard guard;
    int opened = 0;
    // Runs inside Translate. One statement in Trace at this point proves the order: write, open
    // the window, then clean up.
    AbreInconsistenciaContabil() = [&] {
        ++opened;
        // The inconsistencies are written before the window reads them.
        EXPECT_EQ(Trace.size(), 1);
    };
    ScriptedDialogs dialogs;
    // The marker sits in the middle of the text, so it has to be found anywhere in the message.
    F_Erro->Translate(nullptr, Exception(QStringLiteral("ORA-20100: erro CTB_ONLINE na contabilização")));
    EXPECT_EQ(opened, 1);
    // Stops the test here if a statement is absent, since the lines below index Trace directly.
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
    // The failure of the window must reach the caller, and the clean-up must still have run before
    // it does.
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
    // Here the ordinary window is expected, so it needs a script that closes it.
    dialogs.OnModal(QStringLiteral("F_Erro"), [](TForm *f) { f->SetModalResult(mrOk); });
    F_Erro->Translate(nullptr, Exception(QStringLiteral("ctb_online")));
    EXPECT_EQ(opened, 0);
    // A message without an ORA prefix is shown unchanged.
    EXPECT_EQ(F_Erro->Memo1->Text(), QStringLiteral("ctb_online"));
}

// The error window opens centred on the window whose handler failed (or, for a failure of
// no window's, on the active one, else on the screen), never outside the screen, and
// draws its frame. Each case is tried twice: the window reused opens where the next
// failure's window is.
TEST_F(Synced, TheErrorWindowOpensFramedAndCentredOnTheWindowItSpeaksFor)
{
    ScriptedDialogs dialogs;
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char *Nome;
        QRect Janela; // empty: no window of the failure's
        // True passes the button as sender, so the window has to be found from the control.
        bool PeloControle;
    };
    // JanelaNaBorda starts 200 pixels before the right edge and is 300 wide, so it hangs over the
    // right side, and likewise over the bottom.
    const Caso casos[] = {
        {"SobreAJanela", QRect(tela.left() + 40, tela.top() + 30, 600, 400), false},
        {"PeloBotaoDaJanela", QRect(tela.left() + 100, tela.top() + 60, 500, 300), true},
        {"JanelaNaBorda", QRect(tela.right() - 200, tela.bottom() - 100, 300, 200), false},
        {"SemJanela", QRect(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Nome);
        TForm *janela = nullptr;
        TButton *botao = nullptr;
        if (!c.Janela.isEmpty()) {
            janela = CreateForm<TForm>(nullptr);
            janela->SetBounds(c.Janela.x(), c.Janela.y(), c.Janela.width(), c.Janela.height());
            botao = new TButton(janela);
            botao->SetParent(janela);
            janela->Show();
        }
        for (int vez = 0; vez < 2; ++vez) {
            QRect aberta;
            QImage imagem;
            // Registered anew on each pass because it captures that pass's own aberta and imagem.
            dialogs.OnModal(QStringLiteral("F_Erro"), [&](TForm *f) {
                aberta = f->geometry();
                imagem = f->grab().toImage();
                static_cast<TF_Erro *>(f)->SpeedButton1->Click();
            });
            // With no window both pointers are null, so the handler gets a null sender.
            TObject *sender = c.PeloControle ? static_cast<TObject *>(botao) : static_cast<TObject *>(janela);
            Application->HandleException(sender, EDatabaseError(QStringLiteral("ORA-20001: Título bloqueado")));
            // An empty rectangle would mean the callback never ran and the window never opened.
            ASSERT_FALSE(aberta.isEmpty());
            EXPECT_TRUE(tela.contains(aberta)) << aberta.x() << "," << aberta.y();
            // A window partly off the screen gets only the containment check above, as centring on
            // it could push the error window outside.
            if (janela && tela.contains(janela->geometry())) {
                // Halving odd sizes can shift a centre by a pixel on each axis, hence 2.
                EXPECT_LE((aberta.center() - janela->geometry().center()).manhattanLength(), 2);
            } else if (!janela) {
                EXPECT_LE((aberta.center() - tela.center()).manhattanLength(), 2);
            }
            // The frame: the outermost pixels are the frame's, not the white face's.
            ASSERT_FALSE(imagem.isNull());
            for (const QPoint p : {QPoint(0, 0), QPoint(imagem.width() - 1, imagem.height() / 2),
                                   QPoint(imagem.width() / 2, imagem.height() - 1)})
                EXPECT_LT(qGray(imagem.pixel(p)), 128) << p.x() << "," << p.y();
            // The OR forces the alpha bits on, so only the colour counts: four rows below the top
            // edge the face must already be white.
            EXPECT_EQ(imagem.pixel(imagem.width() / 2, 4) | 0xff000000u, 0xffffffffu);
        }
        // Freed before the next case, because SemJanela expects the centre of the screen and a
        // window left open could be the active one.
        if (janela)
            janela->Free();
    }
}
