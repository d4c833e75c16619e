/*
 * Chooses the Qt platform list by first connecting to the X and Wayland sockets the environment
 * names, so that a display that does not answer is left out and explained in a message. Sockets
 * that answered are not closed after the probe but handed to the ConexoesTela inside the result.
 * The choice has to be made before the QGuiApplication exists, while SemTelaNoAplicativo asks
 * afterwards which platform was really loaded. PlataformaEmInicio is a scope guard that changes
 * logging rules and SIGPIPE handling for the whole process until it is destroyed.
 */
#include "host_tela.h"

#include <QGuiApplication>
#include <QList>
#include <QLoggingCategory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A display on another machine that does not answer within this is taken as absent.
constexpr int EsperaTcpMs = 1500;

// An abstract name starts after a zero byte and has no terminator, so its exact length matters; a
// file path counts its closing NUL. For /tmp/.X11-unix/X0, 17 characters, both forms use 18 bytes
// of sun_path. On success the descriptor passes to abertas, otherwise it is closed here.
bool ConectaUnix(const QByteArray &caminho, bool abstrato, ConexoesTela &abertas)
{
    sockaddr_un end{};
    end.sun_family = AF_UNIX;
    const qsizetype inicio = abstrato ? 1 : 0;
    if (caminho.isEmpty() || caminho.size() + inicio >= qsizetype(sizeof end.sun_path))
        return false;
    std::memcpy(end.sun_path + inicio, caminho.constData(), size_t(caminho.size()));
    const socklen_t tamanho =
        socklen_t(offsetof(sockaddr_un, sun_path) + size_t(inicio + caminho.size()) + (abstrato ? 0 : 1));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr *>(&end), tamanho) == 0;
    if (ok)
        abertas.Guarda(s);
    else
        ::close(s);
    return ok;
}

bool ConectaTcp(const QByteArray &maquina, int porta, ConexoesTela &abertas)
{
    addrinfo dica{};
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *lista = nullptr;
    if (::getaddrinfo(maquina.constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0)
        return false;
    bool ok = false;
    // Addresses are tried in turn until one accepts. The time limit applies to each, so two silent
    // ones can take 3000 ms.
    for (addrinfo *a = lista; a && !ok; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            // A socket becomes writable when the connection fails as well, so SO_ERROR has to tell
            // the two outcomes apart.
            pollfd p{s, POLLOUT, 0};
            int erro = 0;
            socklen_t n = sizeof erro;
            ok = ::poll(&p, 1, EsperaTcpMs) == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &n) == 0 && erro == 0;
        }
        if (ok)
            abertas.Guarda(s);
        else
            ::close(s);
    }
    ::freeaddrinfo(lista);
    return ok;
}

// Whether the X display named answers on its socket ("[unix/|tcp/][host]:N[.S]").
bool XResponde(QByteArray nome, ConexoesTela &abertas)
{
    QByteArray protocolo;
    // The prefix counts only when its slash comes before the first colon: tcp/host:0 gives tcp and
    // host:0, while a socket path starting with a slash stays whole.
    if (const qsizetype barra = nome.indexOf('/'); barra > 0 && nome.indexOf(':') > barra && nome[0] != '/') {
        protocolo = nome.left(barra);
        nome = nome.mid(barra + 1);
    }
    const qsizetype doisPontos = nome.lastIndexOf(':');
    if (doisPontos < 0)
        return false;
    const QByteArray maquina = nome.left(doisPontos);
    QByteArray numero = nome.mid(doisPontos + 1);
    // The screen number plays no part in the address: host:10.0 leaves 10, which means TCP port
    // 6010.
    numero.truncate(numero.indexOf('.') < 0 ? numero.size() : numero.indexOf('.'));
    bool ok = false;
    const int n = numero.toInt(&ok);
    if (!ok || n < 0)
        return false;
    // A socket path of its own (as launchd gives).
    if (maquina.startsWith('/'))
        return ConectaUnix(maquina, false, abertas);
    if (protocolo != "tcp" && (maquina.isEmpty() || maquina == "unix")) {
        const QByteArray caminho = "/tmp/.X11-unix/X" + QByteArray::number(n);
        return ConectaUnix(caminho, true, abertas) || ConectaUnix(caminho, false, abertas);
    }
    return ConectaTcp(maquina.isEmpty() ? QByteArray("localhost") : maquina, 6000 + n, abertas);
}

// A relative name is looked up in XDG_RUNTIME_DIR; without that variable it counts as not
// answering.
bool WaylandResponde(const QByteArray &nome, ConexoesTela &abertas)
{
    if (nome.startsWith('/'))
        return ConectaUnix(nome, false, abertas);
    const QByteArray pasta = qgetenv("XDG_RUNTIME_DIR");
    return !pasta.isEmpty() && ConectaUnix(pasta + '/' + nome, false, abertas);
}

// The display's platforms that answer, in Qt's order of preference; why none does.
QList<QByteArray> Respondem(QString &porque, ConexoesTela &abertas)
{
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray w = qgetenv("WAYLAND_DISPLAY");
    QList<QByteArray> plataformas;
    QStringList motivos;
    const bool xOk = !x.isEmpty() && XResponde(x, abertas);
    const bool wOk = !w.isEmpty() && WaylandResponde(w, abertas);
    // Wayland goes first when X is silent or the session says it is Wayland; otherwise it follows
    // xcb further down.
    if (wOk && (!xOk || qgetenv("XDG_SESSION_TYPE") == "wayland"))
        plataformas << "wayland";
    if (xOk)
        plataformas << "xcb";
    if (wOk && !plataformas.contains("wayland"))
        plataformas << "wayland";
    // A reason is recorded even when the other display answers, so porque may be filled beside a
    // non-empty list.
    if (x.isEmpty() && w.isEmpty())
        motivos << QStringLiteral("DISPLAY e WAYLAND_DISPLAY não estão definidas");
    if (!x.isEmpty() && !xOk)
        motivos << QStringLiteral("a tela %1 (DISPLAY) não responde").arg(QString::fromLocal8Bit(x));
    if (!w.isEmpty() && !wOk)
        motivos << QStringLiteral("a tela %1 (WAYLAND_DISPLAY) não responde").arg(QString::fromLocal8Bit(w));
    porque = motivos.join(QStringLiteral("; "));
    return plataformas;
}

bool SemTela(const QByteArray &plataforma)
{
    return plataforma == "offscreen" || plataforma == "minimal" || plataforma == "minimalegl";
}

} // namespace

ConexoesTela &ConexoesTela::operator=(ConexoesTela &&o) noexcept
{
    // Moving onto itself must not reach Fecha, which would close the descriptors being kept.
    // Clearing the source leaves each descriptor with one owner, so none is closed twice.
    if (this != &o) {
        Fecha();
        fds_ = std::move(o.fds_);
        o.fds_.clear();
    }
    return *this;
}

void ConexoesTela::Fecha()
{
    for (const int fd : fds_)
        ::close(fd);
    fds_.clear();
}

EscolhaTela EscolhePlataforma(bool Janela)
{
    if (!Janela)
        return {"offscreen", {}, {}};
    const QByteArray pedida = qgetenv("QT_QPA_PLATFORM").trimmed();
    // Only the first platform asked for is weighed, without its options: xcb:opt;wayland gives
    // xcb.
    const QByteArray primeira = pedida.split(';').first().split(':').first().trimmed();
    EscolhaTela e;
    if (SemTela(primeira)) {
        // The user's choice stands; a window then has nowhere to go.
        e.SemTela = QStringLiteral("QT_QPA_PLATFORM=%1 não mostra janelas").arg(QString::fromLocal8Bit(pedida));
        return e;
    }
    QString porque;
    const QList<QByteArray> respondem = Respondem(porque, e.Conexoes);
    if (!pedida.isEmpty() && primeira != "xcb" && !primeira.startsWith("wayland")) {
        // A platform of its own (a frame buffer, VNC): Qt alone knows whether it can be used.
        e.Plataforma = pedida + ";offscreen";
        return e;
    }
    QList<QByteArray> usar;
    // With nothing asked for, each display that answers is used, as in xcb;wayland;offscreen.
    // Otherwise only the match stays, in the user's own spelling: wayland-egl becomes
    // wayland-egl;offscreen once the Wayland socket answers.
    for (const QByteArray &p : respondem)
        if (pedida.isEmpty() || p == primeira || (p == "wayland" && primeira.startsWith("wayland")))
            usar << (p == "wayland" && !pedida.isEmpty() ? pedida.split(';').first() : p);
    if (usar.isEmpty()) {
        e.Plataforma = "offscreen";
        // The reason is empty when the displays set did answer but the platform asked for is not
        // among them, such as xcb with only WAYLAND_DISPLAY set.
        e.SemTela = porque.isEmpty()
            ? QStringLiteral("a tela de QT_QPA_PLATFORM=%1 não responde").arg(QString::fromLocal8Bit(pedida))
            : porque;
        return e;
    }
    // Qt tries the list in order, so offscreen at the end lets the program start even if the
    // displays before it fail to load.
    usar << "offscreen";
    e.Plataforma = usar.join(';');
    return e;
}

// Catches the fallback to offscreen, which EscolhePlataforma cannot foresee; it needs a
// constructed QGuiApplication.
bool SemTelaNoAplicativo()
{
    return SemTela(QGuiApplication::platformName().toLatin1());
}

PlataformaEmInicio::PlataformaEmInicio()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*=false"));
    // libxcb writes its set-up with writev, which raises SIGPIPE on a peer already gone.
    struct sigaction ignora {};
    // With the signal ignored, such a write fails with EPIPE instead of ending the process.
    ignora.sa_handler = SIG_IGN;
    sigemptyset(&ignora.sa_mask);
    ::sigaction(SIGPIPE, &ignora, &sigpipe_);
}

PlataformaEmInicio::~PlataformaEmInicio()
{
    ::sigaction(SIGPIPE, &sigpipe_, nullptr);
    // Empty rules drop whatever was set through setFilterRules, including rules set before this
    // object; the signal action, by contrast, returns to the one saved.
    QLoggingCategory::setFilterRules(QString());
}
