// Dialogs on a display with no other client: a bare X server, no window manager, no
// compositor, as a kiosk or thin-client session runs the program. What the user sees there
// is what the server holds on its screen, so each dialog's area read back from the root
// window must be the dialog's own picture; the dialog takes the keyboard, stands over the
// window it speaks for, and once answered gives the keyboard back to that window, with
// the pointer left away from every window (the keys go by the server's focus alone).
//
// The program starts its own server (Xvfb, told to answer with its display number once it
// takes clients) and connects Qt to it; without Xvfb or xdotool it says so and is skipped.
#include "core/u_erro.h"
#include "fixture/korva_test_db.h"
#include "korvafin/exports.h"
#include "platform/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/componentes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Rounds of the server's answers a wait may take before it gives up: a bound on the
// exchanges, never on time.
constexpr int MaximoRodadas = 2000;

xcb_connection_t *g_x = nullptr; // the test's own connection, as any other client's
pid_t g_xvfb = 0;
xcb_window_t g_raiz = 0;

xcb_connection_t *ConexaoDoQt()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// One exchange: Qt's queued events handled, then a round trip on Qt's connection, so that
// what Qt sent (maps, pictures) has reached the server before the test reads it.
void Rodada()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (xcb_connection_t *c = ConexaoDoQt())
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool EsperaAte(const std::function<bool()> &Condicao)
{
    for (int i = 0; i < MaximoRodadas; ++i) {
        if (Condicao())
            return true;
        Rodada();
    }
    return Condicao();
}

// Where the server has the window on its screen.
QRect NaTela(xcb_window_t Janela)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(g_x, xcb_get_geometry(g_x, Janela), nullptr);
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(g_x, xcb_translate_coordinates(g_x, Janela, g_raiz, 0, 0), nullptr);
    QRect r;
    if (g && t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    return r;
}

// The screen's pixels in the area, as the root window answers them.
QImage DaRaiz(const QRect &Area)
{
    xcb_get_image_reply_t *r =
        xcb_get_image_reply(g_x,
                            xcb_get_image(g_x, XCB_IMAGE_FORMAT_Z_PIXMAP, g_raiz, int16_t(Area.x()), int16_t(Area.y()),
                                          uint16_t(Area.width()), uint16_t(Area.height()), ~0u),
                            nullptr);
    QImage im;
    const qsizetype linha = qsizetype(Area.width()) * 4;
    if (r && r->depth == 24 && xcb_get_image_data_length(r) >= linha * Area.height())
        im = QImage(xcb_get_image_data(r), Area.width(), Area.height(), linha, QImage::Format_RGB32).copy();
    free(r);
    return im;
}

xcb_window_t Foco()
{
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(g_x, xcb_get_input_focus(g_x), nullptr);
    const xcb_window_t f = r ? r->focus : 0;
    free(r);
    return f;
}

struct Comparacao {
    double Iguais = 0; // share of the pixels equal to the dialog's own picture
    double Pretos = 1; // share of black pixels
};

Comparacao Compara(const QImage &Raiz, const QImage &Propria)
{
    Comparacao c;
    if (Raiz.isNull() || Raiz.size() != Propria.size())
        return c;
    const QImage a = Raiz.convertToFormat(QImage::Format_RGB32);
    const QImage b = Propria.convertToFormat(QImage::Format_RGB32);
    qint64 iguais = 0, pretos = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            iguais += (la[x] & 0xffffff) == (lb[x] & 0xffffff);
            pretos += (la[x] & 0xffffff) == 0;
        }
    }
    const double n = double(a.width()) * a.height();
    c.Iguais = iguais / n;
    c.Pretos = pretos / n;
    return c;
}

// Waits until the screen's pixels in the window's area are its own picture; the last
// comparison.
Comparacao NaTelaInteira(QWidget *W, QRect &Area)
{
    const auto id = xcb_window_t(W->winId());
    Comparacao c;
    EsperaAte([&] {
        Area = NaTela(id);
        c = Compara(DaRaiz(Area), W->grab().toImage());
        return c.Iguais > 0.98;
    });
    return c;
}

// Keys typed as a user types them: through the server (XTEST), to whichever window has
// its focus.
void Digita(const QStringList &Argumentos)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), Argumentos), 0) << Argumentos.join(u' ').toStdString();
}

// The window the dialogs speak for: a record window with a field holding the focus.
class TF_Registro : public TForm {
public:
    explicit TF_Registro(TComponent *AOwner) : TForm(AOwner)
    {
        SetName(QStringLiteral("F_Registro"));
        SetCaption(QStringLiteral("Cadastro de Bancos"));
        Campo = CriaControle<TEdit>(this, this, QStringLiteral("E_Nome"), 16, 16, 300, 22);
    }
    TEdit *Campo;
};

// What one dialog is, how it opens over its window, what the user types into it and
// what its answer must then be.
struct Dialogo {
    const char *Nome;
    std::function<void(TF_Registro *Dono)> Abre; // returns once the dialog was answered
    QString Digitado;                            // typed into the dialog before Enter
    bool Centrada;                               // centred on its window, as the error window is
    std::function<QWidget *()> Janela;           // the dialog while it is shown
    std::function<void()> ConfereResposta;
};

// Ends a dialog the keyboard did not end, so that a failing run goes on to report.
void Encerra(QWidget *W)
{
    if (!W)
        return;
    if (auto *f = dynamic_cast<TForm *>(W))
        f->SetModalResult(mrCancel);
    else if (auto *d = qobject_cast<QDialog *>(W))
        d->reject();
}

class TelaNua : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(g_x, nullptr);
        Db.Host().WriteHandOver();
        DBSync(0, Db.Session().get(), 0);
        Registro = CreateForm<TF_Registro>(Application);
        Registro->setGeometry(100, 100, 640, 420);
        Registro->Show();
        Registro->SetActiveControl(Registro->Campo);
        // The pointer on the bare screen, far from every window.
        xcb_warp_pointer(g_x, XCB_NONE, g_raiz, 0, 0, 0, 0, 1390, 990);
        xcb_flush(g_x);
        ASSERT_TRUE(EsperaAte([&] { return Foco() == xcb_window_t(Registro->winId()); }));
    }
    void TearDown() override
    {
        if (Registro)
            Registro->Free();
        Application->OnException = nullptr;
    }

    KorvaTestDb Db;
    TF_Registro *Registro = nullptr;
};

TEST_F(TelaNua, EachDialogIsWholeOnTheScreenTakesTheKeysAndGivesThemBack)
{
    TModalResult resposta = mrNone;
    QString valor;
    const Dialogo dialogos[] = {
        {"a confirmação",
         [&](TF_Registro *) {
             resposta = MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo);
         },
         QString(), false, QApplication::activeModalWidget, [&] { EXPECT_EQ(resposta, mrYes); }},
        {"o valor pedido", [&](TF_Registro *) { valor = InputBox(QStringLiteral("Contendo"), QString(), QString()); },
         QStringLiteral("Porto Alegre"), false, QApplication::activeModalWidget,
         [&] { EXPECT_EQ(valor, QStringLiteral("Porto Alegre")); }},
        {"a janela de erro",
         [&](TF_Registro *Dono) {
             Application->HandleException(
                 Dono, EDatabaseError(QStringLiteral("ORA-00001: restrição exclusiva (KORVA_FIN.PK_BANCO) violada")));
         },
         QString(), true, [] { return static_cast<QWidget *>(F_Erro); },
         [] {
             EXPECT_EQ(F_Erro->ModalResult(), mrOk);
             EXPECT_EQ(F_Erro->Memo1->Text().trimmed(), QStringLiteral("Já existe um registro com esta chave."));
         }},
    };
    // The window itself first: whole on the screen as well.
    QRect area;
    const Comparacao janela = NaTelaInteira(Registro, area);
    EXPECT_GT(janela.Iguais, 0.98);
    EXPECT_LT(janela.Pretos, 0.5);

    bool aberto = false, visto = false;
    int rodadas = 0;
    const Dialogo *d = nullptr;
    // Each step runs once the dialog's own loop waits for the user, as a user meets it;
    // the watch then ends a dialog the keyboard did not answer, after a bounded count of
    // the server's answers.
    std::function<void()> passo, vigia;
    QPointer<QWidget> dialogo;
    vigia = [&] {
        if (!aberto || !dialogo || !dialogo->isVisible())
            return;
        if (++rodadas > MaximoRodadas) {
            ADD_FAILURE() << "Enter did not answer the dialog";
            Encerra(dialogo);
            return;
        }
        Rodada();
        QTimer::singleShot(0, vigia);
    };
    passo = [&] {
        if (!aberto)
            return;
        if (QThread::currentThread()->loopLevel() == 0) {
            QTimer::singleShot(0, passo);
            return;
        }
        QWidget *w = d->Janela();
        // A check that stops this step early still ends the dialog, so the run goes on.
        struct Encerrar {
            QPointer<QWidget> W;
            bool Respondido = false;
            ~Encerrar()
            {
                if (!Respondido)
                    Encerra(W ? W.data() : QApplication::activeModalWidget());
            }
        } encerrar{w};
        ASSERT_NE(w, nullptr);
        dialogo = w;
        visto = true;
        ASSERT_TRUE(EsperaAte([&] { return w->isVisible(); }));
        // Whole on the screen: the pixels the root window answers in its area are its own
        // picture, not black.
        QRect area;
        const Comparacao c = NaTelaInteira(w, area);
        EXPECT_GT(c.Iguais, 0.98) << "the screen's pixels against the dialog's own picture";
        EXPECT_LT(c.Pretos, 0.5);
        // Over the window it speaks for.
        const QRect dono = NaTela(xcb_window_t(Registro->winId()));
        EXPECT_TRUE(dono.contains(area)) << area.x() << ',' << area.y() << ' ' << area.width() << 'x' << area.height();
        if (d->Centrada) {
            EXPECT_LE(std::abs(area.center().x() - dono.center().x()), 1);
            EXPECT_LE(std::abs(area.center().y() - dono.center().y()), 1);
        }
        // It has the keyboard: what is typed goes to it, and Enter answers it (once this
        // step has returned to the dialog's loop).
        EXPECT_TRUE(EsperaAte([&] { return Foco() == xcb_window_t(w->winId()); })) << "focus " << Foco();
        if (!d->Digitado.isEmpty())
            Digita({QStringLiteral("type"), d->Digitado});
        Digita({QStringLiteral("key"), QStringLiteral("Return")});
        encerrar.Respondido = true;
        rodadas = 0;
        QTimer::singleShot(0, vigia);
    };
    for (const Dialogo &caso : dialogos) {
        SCOPED_TRACE(caso.Nome);
        d = &caso;
        const QString antes = Registro->Campo->Text();
        visto = false;
        aberto = true;
        QTimer::singleShot(0, passo);
        caso.Abre(Registro);
        aberto = false;
        ASSERT_TRUE(visto);
        caso.ConfereResposta();
        // The keyboard is back with the window: the next key lands in its field.
        EXPECT_TRUE(EsperaAte([&] { return Foco() == xcb_window_t(Registro->winId()); })) << "focus " << Foco();
        Digita({QStringLiteral("type"), QStringLiteral("x")});
        EXPECT_TRUE(EsperaAte([&] { return Registro->Campo->Text() == antes + u'x'; }))
            << Registro->Campo->Text().toStdString();
    }
}

// Starts a bare X server that dies with this program; its display, or empty.
QString IniciaXvfb()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return {};
    ::mkdir("/tmp/.X11-unix", 01777);
    int canal[2];
    if (::pipe(canal) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(canal[0]);
        const QByteArray fd = QByteArray::number(canal[1]);
        const QByteArray exe = QFile::encodeName(xvfb);
        ::execl(exe.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1400x1000x24", "-nolisten",
                "tcp", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(canal[1]);
    if (pid < 0) {
        ::close(canal[0]);
        return {};
    }
    // The server writes its number once it takes clients.
    QByteArray numero;
    char ch;
    while (::read(canal[0], &ch, 1) == 1 && ch != '\n')
        numero += ch;
    ::close(canal[0]);
    g_xvfb = pid;
    bool ok = false;
    numero.toInt(&ok);
    return ok ? QStringLiteral(":") + QString::fromLatin1(numero) : QString();
}

} // namespace

int main(int argc, char **argv)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::puts("tela_nua: no xdotool here; skipped");
        return 77;
    }
    const QString tela = IniciaXvfb();
    if (tela.isEmpty()) {
        std::puts("tela_nua: no Xvfb could be started; skipped");
        return 77;
    }
    qputenv("DISPLAY", tela.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    g_x = xcb_connect(qPrintable(tela), nullptr);
    if (xcb_connection_has_error(g_x)) {
        std::fprintf(stderr, "tela_nua: cannot connect to %s\n", qPrintable(tela));
        return 1;
    }
    g_raiz = xcb_setup_roots_iterator(xcb_get_setup(g_x)).data->root;
    ::testing::InitGoogleTest(&argc, argv);
    const int r = RUN_ALL_TESTS();
    xcb_disconnect(g_x);
    ::kill(g_xvfb, SIGTERM);
    ::waitpid(g_xvfb, nullptr, 0);
    return r;
}
