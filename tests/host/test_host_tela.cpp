// A window command on a bare X server, as a user starts one (Xvfb :N, its defaults): the
// server resets whenever its last client leaves, so a check that came and went before Qt
// connected lost Qt's connection now and then. Every run must open its window.
#include "comandos_host.h"
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

class HostTela : public HostComandos {};

// An inotify descriptor watching one folder for the events asked, closed on leaving.
class Observa {
public:
    Observa(const QString &pasta, uint32_t eventos) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        if (fd_ >= 0)
            ok_ = ::inotify_add_watch(fd_, QFile::encodeName(pasta).constData(), eventos) >= 0;
    }
    ~Observa()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Observa(const Observa &) = delete;
    Observa &operator=(const Observa &) = delete;
    int Fd() const { return fd_; }
    bool Ok() const { return ok_; }
    // Whether one of the events read now names the file.
    bool Viu(const QByteArray &nome)
    {
        alignas(inotify_event) char buf[4096];
        bool visto = false;
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
            for (char *p = buf; p < buf + n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                if (e->len > 0 && nome == e->name)
                    visto = true;
                p += sizeof(inotify_event) + e->len;
            }
        return visto;
    }

private:
    int fd_;
    bool ok_ = false;
};

int PidFd(qint64 pid)
{
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
}

// Waits on the descriptors (no time limit beyond the runs' own); false when the process
// ended first.
bool EsperaAte(int fd, int processo)
{
    pollfd p[2] = {{fd, POLLIN, 0}, {processo, POLLIN, 0}};
    while (::poll(p, 2, LimiteMs) < 0 && errno == EINTR) {}
    return (p[0].revents & POLLIN) != 0;
}

// A top-level window of a client, mapped: none of the server's own, no menu or tip.
bool Mapeada(xcb_connection_t *c, xcb_window_t raiz, xcb_window_t &janela)
{
    xcb_query_tree_reply_t *arvore = xcb_query_tree_reply(c, xcb_query_tree(c, raiz), nullptr);
    if (!arvore)
        return false;
    bool achou = false;
    const xcb_window_t *filhas = xcb_query_tree_children(arvore);
    for (int i = 0; i < xcb_query_tree_children_length(arvore) && !achou; ++i) {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, filhas[i]), nullptr);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect) {
            janela = filhas[i];
            achou = true;
        }
        free(a);
    }
    free(arvore);
    return achou;
}

xcb_atom_t Atomo(xcb_connection_t *c, const char *nome)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// Closes the window as a window manager's close button does.
void Fecha(xcb_connection_t *c, xcb_window_t janela)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = janela;
    m.type = Atomo(c, "WM_PROTOCOLS");
    m.data.data32[0] = Atomo(c, "WM_DELETE_WINDOW");
    m.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, janela, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&m));
    xcb_flush(c);
}

// A display that notes, in order, each connection made ("+"), each the client ended ("-")
// and each it ended itself ("x") because the client spoke X to it: it takes nobody.
class TelaQueAnota {
public:
    TelaQueAnota()
    {
        for (int n = 5111; n < 5211 && Nome.isEmpty(); ++n) {
            sockaddr_un e{};
            e.sun_family = AF_UNIX;
            const QByteArray nome = "/tmp/.X11-unix/X" + QByteArray::number(n);
            std::memcpy(e.sun_path + 1, nome.constData(), size_t(nome.size()));
            const auto t = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(nome.size()));
            s_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (!QFileInfo::exists(QString::fromLatin1(nome)) &&
                ::bind(s_, reinterpret_cast<const sockaddr *>(&e), t) == 0 && ::listen(s_, 8) == 0)
                Nome = QStringLiteral(":%1").arg(n);
            else
                ::close(s_);
        }
        if (Nome.isEmpty())
            return;
        ::pipe2(fim_, O_CLOEXEC);
        t_ = std::thread([this] {
            std::vector<int> clientes;
            for (;;) {
                std::vector<pollfd> p{{fim_[0], POLLIN, 0}, {s_, POLLIN, 0}};
                for (const int c : clientes)
                    p.push_back({c, POLLIN, 0});
                if (::poll(p.data(), nfds_t(p.size()), -1) < 0 && errno == EINTR)
                    continue;
                if (p[0].revents)
                    break;
                if (p[1].revents & POLLIN) {
                    const int c = ::accept4(s_, nullptr, nullptr, SOCK_CLOEXEC);
                    if (c >= 0) {
                        clientes.push_back(c);
                        Anota('+');
                    }
                }
                for (size_t i = 2; i < p.size(); ++i) {
                    if (!p[i].revents)
                        continue;
                    char b[256];
                    const bool falou = ::read(p[i].fd, b, sizeof b) > 0;
                    Anota(falou ? 'x' : '-');
                    ::close(p[i].fd);
                    std::erase(clientes, p[i].fd);
                }
            }
            for (const int c : clientes)
                ::close(c);
        });
    }
    ~TelaQueAnota()
    {
        if (Nome.isEmpty())
            return;
        ::write(fim_[1], "", 1);
        t_.join();
        ::close(fim_[0]);
        ::close(fim_[1]);
        ::close(s_);
    }
    QString Eventos()
    {
        const std::lock_guard l(m_);
        return eventos_;
    }
    QString Nome;

private:
    void Anota(char c)
    {
        const std::lock_guard l(m_);
        eventos_ += QLatin1Char(c);
    }
    int s_ = -1;
    int fim_[2] = {-1, -1};
    std::thread t_;
    std::mutex m_;
    QString eventos_;
};

// The check's connection is still open when Qt's comes: the server never sees its only
// client leave before Qt is there, whatever became of Qt's connection.
TEST_F(HostTela, TheDisplayCheckStaysConnectedUntilQtHasConnected)
{
    for (const char *comando : {"titulos", "lotes", "cheques", "bancos"}) {
        SCOPED_TRACE(comando);
        TelaQueAnota tela;
        ASSERT_FALSE(tela.Nome.isEmpty());
        Ambiente a;
        a.Variaveis.insert(QStringLiteral("DISPLAY"), tela.Nome);
        a.Sem << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("WAYLAND_DISPLAY");
        const Execucao e = Executa({QLatin1String(comando), QStringLiteral("--db"), db.Path()}, a);
        ASSERT_TRUE(e.Terminou) << e;
        // This display takes nobody, so the window is refused as before.
        EXPECT_EQ(e.Codigo, 2) << e;
        EXPECT_EQ(e.Erros,
                  QStringLiteral("korva-host %1: a janela precisa de uma tela: a tela não aceitou a conexão\n")
                      .arg(QLatin1String(comando)))
            << e;
        // The check connects, then Qt, which is turned away; the check leaves only after.
        const QString eventos = tela.Eventos();
        EXPECT_TRUE(eventos.startsWith(QStringLiteral("++"))) << eventos.toStdString();
        EXPECT_EQ(eventos.count(u'+'), eventos.count(u'-') + eventos.count(u'x')) << eventos.toStdString();
    }
}

// A bare X server, as a user starts it: "Xvfb :N", nothing more. Ready once its socket is
// there; ended with the test.
class XvfbNu {
public:
    XvfbNu()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return;
        // The folder of the servers' sockets, as the server itself makes it.
        const QString pastaX = QStringLiteral("/tmp/.X11-unix");
        ::mkdir(QFile::encodeName(pastaX).constData(), 01777);
        // A number another server took meanwhile (another test program) ends that server
        // at once: the next is tried.
        for (int n = 5011; n < 5111 && Nome.isEmpty(); ++n) {
            if (QFileInfo::exists(QStringLiteral("%1/X%2").arg(pastaX).arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            Observa socketX(pastaX, IN_CREATE);
            if (!socketX.Ok())
                return;
            p_.setProgram(QStringLiteral("Xvfb"));
            p_.setArguments({QStringLiteral(":%1").arg(n)});
            p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p_.start();
            if (!p_.waitForStarted(LimiteMs))
                return;
            const int pid = PidFd(p_.processId());
            const QByteArray nome = "X" + QByteArray::number(n);
            bool pronto = QFileInfo::exists(pastaX + u'/' + QLatin1String(nome));
            while (!pronto && EsperaAte(socketX.Fd(), pid))
                pronto = socketX.Viu(nome);
            ::close(pid);
            if (pronto)
                Nome = QStringLiteral(":%1").arg(n);
            else
                p_.waitForFinished(LimiteMs);
        }
    }
    ~XvfbNu()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.terminate();
            p_.waitForFinished(LimiteMs);
        }
    }
    QString Nome; // empty when no server could be started
    XvfbNu(const XvfbNu &) = delete;
    XvfbNu &operator=(const XvfbNu &) = delete;

private:
    QProcess p_;
};

// The property's text on the window, or empty.
QString Texto(xcb_connection_t *c, xcb_window_t janela, const char *propriedade)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, janela, Atomo(c, propriedade), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    QString t;
    if (r)
        t = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return t;
}

// One run of korva-host on the display as its user meets it: it opens the base (after Qt
// has connected: only then does the test connect, so it never keeps the server from
// resetting under the run), maps a window, which the test closes as a window manager's
// close button would.
struct NaTela {
    bool Abriu = false, Mostrou = false;
    QString Titulo; // of the window mapped
    Execucao Fim;
};

NaTela RodaNaTela(const QString &tela, const QStringList &args, const QString &base, Ambiente a = {})
{
    NaTela r;
    const QFileInfo arquivo(base);
    // Opened anew for each run: the events of the run's base only.
    Observa aberturas(arquivo.absolutePath(), IN_OPEN);
    EXPECT_TRUE(aberturas.Ok());
    a.Variaveis.insert(QStringLiteral("DISPLAY"), tela);
    a.Sem << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("WAYLAND_DISPLAY");
    auto p = Inicia(args, QStringLiteral(KORVA_HOST_EXE), {}, a);
    const bool iniciou = p->waitForStarted(LimiteMs);
    EXPECT_TRUE(iniciou);
    const int processo = iniciou ? PidFd(p->processId()) : -1;
    while (processo >= 0 && !r.Abriu && EsperaAte(aberturas.Fd(), processo))
        r.Abriu = aberturas.Viu(QFile::encodeName(arquivo.fileName()));
    xcb_connection_t *c = nullptr;
    if (r.Abriu) {
        c = xcb_connect(qPrintable(tela), nullptr);
        EXPECT_EQ(xcb_connection_has_error(c), 0);
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, raiz, XCB_CW_EVENT_MASK, &mascara);
        xcb_window_t janela = 0;
        r.Mostrou = Mapeada(c, raiz, janela);
        while (!r.Mostrou && !xcb_connection_has_error(c) && EsperaAte(xcb_get_file_descriptor(c), processo)) {
            while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
                if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t *>(ev)->override_redirect) {
                    janela = reinterpret_cast<xcb_map_notify_event_t *>(ev)->window;
                    r.Mostrou = true;
                }
                free(ev);
            }
        }
        if (r.Mostrou) {
            r.Titulo = Texto(c, janela, "_NET_WM_NAME");
            Fecha(c, janela);
        }
    }
    r.Fim = Espera(*p);
    if (processo >= 0)
        ::close(processo);
    if (c)
        xcb_disconnect(c);
    return r;
}

TEST_F(HostTela, AWindowCommandOpensOnABareXvfbRunAfterRun)
{
    XvfbNu x;
    ASSERT_FALSE(x.Nome.isEmpty()) << "no Xvfb could be started (./korva installs the xvfb package)";
    for (int vez = 1; vez <= 12; ++vez) {
        SCOPED_TRACE("run " + std::to_string(vez));
        const NaTela r = RodaNaTela(x.Nome, {QStringLiteral("titulos"), QStringLiteral("--db"), db.Path()}, db.Path());
        ASSERT_TRUE(r.Abriu) << r.Fim;
        ASSERT_TRUE(r.Mostrou) << r.Fim;
        ASSERT_TRUE(r.Fim.Terminou) << r.Fim;
        EXPECT_EQ(r.Fim.Codigo, 0) << r.Fim;
        EXPECT_FALSE(r.Fim.Erros.contains(QStringLiteral("precisa de uma tela"))) << r.Fim;
    }
}

// KORVA_MATRIX_OUTPUT=preview: what would go to the printer is shown on the display the
// run has, and nothing is marked printed; without a display the run says so.
TEST_F(HostTela, ThePrintersPreviewIsShownWhereADisplayAnswersAndSaidWhereNone)
{
    XvfbNu x;
    ASSERT_FALSE(x.Nome.isEmpty()) << "no Xvfb could be started (./korva installs the xvfb package)";
    struct Caso {
        QStringList args;
        const char *comando;
    };
    const Caso casos[] = {
        {{QStringLiteral("boletos"), QStringLiteral("--modelo"), QStringLiteral("bradesco"),
          QStringLiteral("--primeiro"), QStringLiteral("1"), QStringLiteral("--titulos"), QStringLiteral("9101")},
         "boletos"},
        {{QStringLiteral("duplicatas"), QStringLiteral("--modelo"), QStringLiteral("telvora"),
          QStringLiteral("--titulos"), QStringLiteral("9104")},
         "duplicatas"},
    };
    const QStringList antes = Estado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comando);
        const QStringList args = c.args + QStringList{QStringLiteral("--yes"), QStringLiteral("--db"), db.Path()};
        Ambiente a;
        a.Variaveis.insert(QStringLiteral("KORVA_MATRIX_OUTPUT"), QStringLiteral("preview"));
        const NaTela r = RodaNaTela(x.Nome, args, db.Path(), a);
        ASSERT_TRUE(r.Mostrou) << r.Fim;
        EXPECT_EQ(r.Titulo, QStringLiteral("Visualização da Impressão"));
        ASSERT_TRUE(r.Fim.Terminou) << r.Fim;
        EXPECT_EQ(r.Fim.Codigo, 1) << r.Fim;
        EXPECT_TRUE(r.Fim.Erros.contains(
            QStringLiteral("korva-host %1: 1 documento(s) só visualizado(s) (KORVA_MATRIX_OUTPUT=preview): nada foi "
                           "impresso nem marcado\n")
                .arg(QLatin1String(c.comando))))
            << r.Fim;

        // No display: said plainly, nothing shown or marked.
        a.Sem << QStringLiteral("DISPLAY") << QStringLiteral("WAYLAND_DISPLAY") << QStringLiteral("QT_QPA_PLATFORM");
        const Execucao e = Executa(args, a);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        EXPECT_TRUE(e.Erros.contains(QStringLiteral("korva-host %1: a visualização precisa de uma tela: DISPLAY e "
                                                    "WAYLAND_DISPLAY não estão definidas\nkorva-host %1: nada foi "
                                                    "impresso nem marcado\n")
                                         .arg(QLatin1String(c.comando))))
            << e;
    }
    EXPECT_EQ(Estado(), antes);
}

} // namespace
