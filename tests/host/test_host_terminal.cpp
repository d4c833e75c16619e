// korva-host as a newcomer first runs it: what prints runs whatever the display, a window
// without a display says so, help and usage errors each go where they belong, and what
// the system answers to a file that cannot be made is told in Portuguese.
#include "comandos_host.h"
#include "host_tela.h"
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

class HostTerminal : public HostComandos {};

QString Demo(const char *arquivo)
{
    return HostDatabase::SchemaDir() + QStringLiteral("/../demo/") + QLatin1String(arquivo);
}

// The abstract socket of X display n, as the X libraries look for it first.
sockaddr_un EnderecoX(int n, socklen_t &tamanho)
{
    sockaddr_un e{};
    e.sun_family = AF_UNIX;
    const QByteArray nome = "/tmp/.X11-unix/X" + QByteArray::number(n);
    std::memcpy(e.sun_path + 1, nome.constData(), size_t(nome.size()));
    tamanho = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(nome.size()));
    return e;
}

bool XAtende(int n)
{
    socklen_t t = 0;
    const sockaddr_un e = EnderecoX(n, t);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr *>(&e), t) == 0 ||
        QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n));
    ::close(s);
    return ok;
}

// A display number nothing answers on here.
QString TelaMorta()
{
    int n = 4711;
    while (XAtende(n))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

// A display that takes every connection and closes it at once, as an X server refusing
// the client does; it counts who came.
class TelaQueRecusa {
public:
    TelaQueRecusa()
    {
        for (int n = 4811; n < 4911 && Nome.isEmpty(); ++n) {
            socklen_t t = 0;
            const sockaddr_un e = EnderecoX(n, t);
            s_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                ::bind(s_, reinterpret_cast<const sockaddr *>(&e), t) == 0 && ::listen(s_, 8) == 0)
                Nome = QStringLiteral(":%1").arg(n);
            else
                ::close(s_);
        }
        if (!Nome.isEmpty())
            t_ = std::thread([this] {
                while (!fim_) {
                    pollfd p{s_, POLLIN, 0};
                    if (::poll(&p, 1, 50) == 1) {
                        const int c = ::accept(s_, nullptr, nullptr);
                        if (c >= 0) {
                            ++Conexoes;
                            ::close(c);
                        }
                    }
                }
            });
    }
    ~TelaQueRecusa()
    {
        fim_ = true;
        if (t_.joinable())
            t_.join();
        if (!Nome.isEmpty())
            ::close(s_);
    }
    QString Nome;
    std::atomic<int> Conexoes{0};

private:
    int s_ = -1;
    std::atomic<bool> fim_{false};
    std::thread t_;
};

// What Qt says in English when it cannot use a display.
void SemAvisoDoQt(const Execucao &e)
{
    for (const char *texto : {"qt.qpa", "could not connect", "platform plugin", "display"})
        EXPECT_FALSE(e.Erros.contains(QLatin1String(texto), Qt::CaseInsensitive)) << e;
}

// Whatever DISPLAY names, the commands that print run, and never ask it anything.
TEST_F(HostTerminal, TheTerminalCommandsRunWhateverTheDisplay)
{
    TelaQueRecusa recusa;
    ASSERT_FALSE(recusa.Nome.isEmpty());
    const QString pdf = db.TempDir() + QStringLiteral("/duplicatas.pdf");
    struct Caso {
        QStringList args;
        const char *saida;
        bool muda; // sends or prints: run once
    };
    const QList<Caso> casos = {
        {{QStringLiteral("--help")}, "uso: korva-host COMANDO [OPÇÕES]", false},
        {{QStringLiteral("remessa"), QStringLiteral("--help")}, "uso: korva-host remessa ", false},
        {{QStringLiteral("titulos"), QStringLiteral("--help")}, "uso: korva-host titulos ", false},
        {{QStringLiteral("retorno"), Demo("retorno_bb_1003.ret"), QStringLiteral("--banco"), QStringLiteral("brasil"),
          QStringLiteral("--db"), db.Path()},
         "\n9 linha(s)",
         false},
        {{QStringLiteral("demo"), QStringLiteral("--db"), db.TempDir() + QStringLiteral("/demo/korva-demo.db")},
         "\nRetorno ",
         false},
        {{QStringLiteral("duplicatas"), QStringLiteral("--modelo"), QStringLiteral("telvora"),
          QStringLiteral("--titulos"), QStringLiteral("9104"), QStringLiteral("--yes"), QStringLiteral("--db"),
          db.Path()},
         "1 documento(s) impresso(s).",
         true},
        {{QStringLiteral("boletos"), QStringLiteral("--modelo"), QStringLiteral("bradesco"),
          QStringLiteral("--primeiro"), QStringLiteral("1"), QStringLiteral("--titulos"), QStringLiteral("9101"),
          QStringLiteral("--yes"), QStringLiteral("--db"), db.Path()},
         "impresso(s)",
         true},
        {Remessa("brasil", 1003), "Lote 1003: banco 1, CNAB 240", true},
    };
    for (const QString &tela : {TelaMorta(), recusa.Nome}) {
        for (const Caso &c : casos) {
            if (c.muda && tela == recusa.Nome)
                continue;
            SCOPED_TRACE((tela + u' ' + c.args.join(u' ')).toStdString());
            Ambiente a;
            a.Variaveis.insert(QStringLiteral("DISPLAY"), tela);
            a.Variaveis.insert(QStringLiteral("KORVA_MATRIX_OUTPUT"), pdf);
            a.Sem << QStringLiteral("QT_QPA_PLATFORM") << QStringLiteral("WAYLAND_DISPLAY");
            const Execucao e = Executa(c.args, a);
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, 0) << e;
            EXPECT_TRUE(e.Saida.contains(QString::fromUtf8(c.saida))) << e;
            SemAvisoDoQt(e);
        }
    }
    EXPECT_EQ(recusa.Conexoes.load(), 0);
}

// A window needs a display: without one that answers, or where none can be shown, the
// command says which and why in Portuguese, before the database is opened.
TEST_F(HostTerminal, AWindowWithoutAUsableDisplaySaysSoAndOpensNothing)
{
    TelaQueRecusa recusa;
    ASSERT_FALSE(recusa.Nome.isEmpty());
    const QString morta = TelaMorta();
    struct Caso {
        const char *nome;
        QMap<QString, QString> variaveis;
        QString texto;
    };
    const Caso casos[] = {
        {"a display nothing answers on",
         {{QStringLiteral("DISPLAY"), morta}},
         QStringLiteral("a janela precisa de uma tela: a tela %1 (DISPLAY) não responde").arg(morta)},
        {"no display named",
         {},
         QStringLiteral("a janela precisa de uma tela: DISPLAY e WAYLAND_DISPLAY não estão definidas")},
        {"a Wayland display nothing answers on",
         {{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("korva-nenhuma")}},
         QStringLiteral("a janela precisa de uma tela: a tela korva-nenhuma (WAYLAND_DISPLAY) não responde")},
        {"a display that refuses the connection",
         {{QStringLiteral("DISPLAY"), recusa.Nome}},
         QStringLiteral("a janela precisa de uma tela: a tela não aceitou a conexão")},
        {"a platform without windows chosen",
         {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}, {QStringLiteral("DISPLAY"), morta}},
         QStringLiteral("a janela precisa de uma tela: QT_QPA_PLATFORM=offscreen não mostra janelas")},
    };
    const QStringList antes = Estado();
    for (const Caso &c : casos) {
        for (const char *comando : {"titulos", "lotes", "cheques", "bancos"}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + comando);
            Ambiente a;
            a.Variaveis = c.variaveis;
            a.Sem << QStringLiteral("DISPLAY") << QStringLiteral("WAYLAND_DISPLAY");
            if (!c.variaveis.contains(QStringLiteral("QT_QPA_PLATFORM")))
                a.Sem << QStringLiteral("QT_QPA_PLATFORM");
            for (const QString &v : c.variaveis.keys())
                a.Sem.removeAll(v);
            const Execucao e = Executa({QLatin1String(comando), QStringLiteral("--db"), db.Path()}, a);
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, 2) << e;
            EXPECT_EQ(e.Erros, QStringLiteral("korva-host %1: %2\n").arg(QLatin1String(comando), c.texto)) << e;
            EXPECT_TRUE(e.Saida.isEmpty()) << e;
        }
    }
    EXPECT_EQ(Estado(), antes);
}

// Qt writes its connection's set-up to the display at once: a display that has closed the
// connection by then must give Qt an error to fall back on, not kill the run by SIGPIPE;
// the process's own handling of the signal comes back once Qt has started.
volatile std::sig_atomic_t sigpipes = 0;

TEST(PlataformaEmInicio, AWriteToAClosedDisplayIsAnErrorWhileQtStartsAndTheSignalComesBackAfter)
{
    EXPECT_EXIT(
        {
            struct sigaction conta {};
            conta.sa_handler = [](int) { sigpipes = sigpipes + 1; };
            ::sigaction(SIGPIPE, &conta, nullptr);
            int par[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM, 0, par) != 0)
                ::_exit(3);
            ::close(par[1]);
            bool epipe = false;
            {
                PlataformaEmInicio inicio;
                epipe = ::write(par[0], "l", 1) == -1 && errno == EPIPE;
            }
            const bool ignorado = sigpipes == 0;
            (void)!::write(par[0], "l", 1);
            ::_exit(!epipe ? 1 : !ignorado ? 2 : sigpipes != 1 ? 4 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Help asked for goes to the standard output and ends well; a usage error goes to the
// error output with exit 2, the help not printed in full.
TEST_F(HostTerminal, HelpGoesToTheOutputAndAUsageErrorToTheErrorOutput)
{
    struct Caso {
        QStringList args;
        int codigo;
        const char *texto; // how the output (help) or the error output (usage error) starts
    };
    const QString ret = Demo("retorno_bb_1003.ret");
    const Caso casos[] = {
        {{}, 2, "uso: korva-host COMANDO [OPÇÕES]\n"},
        {{QStringLiteral("--help")}, 0, "uso: korva-host COMANDO [OPÇÕES]\n"},
        {{QStringLiteral("-h")}, 0, "uso: korva-host COMANDO [OPÇÕES]\n"},
        {{QStringLiteral("help")}, 0, "uso: korva-host COMANDO [OPÇÕES]\n"},
        {{QStringLiteral("nenhum")}, 2, "korva-host: comando desconhecido nenhum\nuso: korva-host COMANDO [OPÇÕES]\n"},
        {{QStringLiteral("remessa")}, 2, "uso: korva-host remessa --banco BANCO --pagamento N"},
        {{QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("brasil")},
         2,
         "uso: korva-host remessa --banco BANCO --pagamento N"},
        {{QStringLiteral("retorno")}, 2, "uso: korva-host retorno ARQUIVO --banco BANCO"},
        {{QStringLiteral("retorno"), ret}, 2, "uso: korva-host retorno ARQUIVO --banco BANCO"},
        {{QStringLiteral("boletos")}, 2, "uso: korva-host boletos --modelo LEIAUTE"},
        {{QStringLiteral("duplicatas")}, 2, "uso: korva-host duplicatas --modelo FORMULARIO"},
        {{QStringLiteral("demo"), QStringLiteral("--nada")}, 2, "korva-host demo: opção desconhecida --nada"},
        {{QStringLiteral("titulos"), QStringLiteral("x")}, 2, "korva-host titulos: argumento a mais: x"},
        {{QStringLiteral("lotes"), QStringLiteral("--nada")}, 2, "korva-host lotes: opção desconhecida --nada"},
        {{QStringLiteral("cheques"), QStringLiteral("--nada")}, 2, "korva-host cheques: opção desconhecida --nada"},
        {{QStringLiteral("bancos"), QStringLiteral("--nada")}, 2, "korva-host bancos: opção desconhecida --nada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Execucao e = Executa(c.args);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, c.codigo) << e;
        const QString &onde = c.codigo == 0 ? e.Saida : e.Erros;
        const QString &outra = c.codigo == 0 ? e.Erros : e.Saida;
        EXPECT_TRUE(onde.startsWith(QString::fromUtf8(c.texto))) << e;
        EXPECT_TRUE(outra.isEmpty()) << e;
        // The full help only when asked for: its list of settings is its last paragraph.
        EXPECT_EQ(onde.contains(QStringLiteral("Ajustes pelo ambiente")), c.codigo == 0) << e;
    }
}

// What the system answers to a file that cannot be made or read, in the session's
// language and with the path, never the C library's English.
TEST_F(HostTerminal, TheSystemsCausesAreToldInPortuguese)
{
    const QString arquivo = db.TempDir() + QStringLiteral("/um-arquivo");
    Grava(arquivo, "x");
    struct Caso {
        const char *nome;
        QStringList args;
        QString variavel; // KORVA_MATRIX_OUTPUT
        QString texto;
    };
    const Caso casos[] = {
        {"the database in a folder that is a file",
         {QStringLiteral("demo"), QStringLiteral("--db"), arquivo + QStringLiteral("/korva.db")},
         {},
         QStringLiteral("korva-host demo: ORA-12154: não foi possível abrir a base %1/korva.db: uma parte do caminho "
                        "não é uma pasta\n")
             .arg(arquivo)},
        {"the database in a folder that cannot be made",
         {QStringLiteral("demo"), QStringLiteral("--db"), QStringLiteral("/proc/korva-nenhuma/korva.db")},
         {},
         QStringLiteral("korva-host demo: ORA-12154: não foi possível abrir a base /proc/korva-nenhuma/korva.db: o "
                        "arquivo ou a pasta não existe\n")},
        {"the remittance's folder is a file",
         Remessa("brasil", 1003, {QStringLiteral("--dir"), arquivo}),
         {},
         QStringLiteral("Erro de E/S ao criar %1/").arg(arquivo)},
        {"the printout's folder is a file",
         {QStringLiteral("duplicatas"), QStringLiteral("--modelo"), QStringLiteral("telvora"),
          QStringLiteral("--titulos"), QStringLiteral("9101"), QStringLiteral("--yes"), QStringLiteral("--db"),
          db.Path()},
         arquivo + QStringLiteral("/x.pdf"),
         QStringLiteral("Não foi possível gravar o arquivo %1/x.pdf: uma parte do caminho não é uma pasta")
             .arg(arquivo)},
        {"a return file that is not there",
         {QStringLiteral("retorno"), db.TempDir() + QStringLiteral("/nenhum.ret"), QStringLiteral("--banco"),
          QStringLiteral("brasil"), QStringLiteral("--db"), db.Path()},
         {},
         QStringLiteral("Não foi possível abrir o arquivo \"%1/nenhum.ret\": o arquivo ou a pasta não existe")
             .arg(db.TempDir())},
        {"a return file that is a folder",
         {QStringLiteral("retorno"), db.TempDir(), QStringLiteral("--banco"), QStringLiteral("brasil"),
          QStringLiteral("--db"), db.Path()},
         {},
         QStringLiteral("Não foi possível abrir o arquivo \"%1\": é uma pasta").arg(db.TempDir())},
    };
    const QStringList antes = Estado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Ambiente a;
        if (!c.variavel.isEmpty())
            a.Variaveis.insert(QStringLiteral("KORVA_MATRIX_OUTPUT"), c.variavel);
        const Execucao e = Executa(c.args, a);
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        const QString tudo = e.Saida + e.Erros;
        EXPECT_TRUE(tudo.contains(c.texto)) << e;
        for (const char *ingles : {"Not a directory", "No such file", "Is a directory", "directory", "cannot open",
                                   "unable to open", "Unknown error"})
            EXPECT_FALSE(tudo.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << e;
    }
    // The remittance's cause, after the file's name.
    const Execucao e = Executa(Remessa("brasil", 1003, {QStringLiteral("--dir"), arquivo}));
    EXPECT_TRUE((e.Saida + e.Erros).contains(QStringLiteral(": uma parte do caminho não é uma pasta"))) << e;
    EXPECT_EQ(Estado(), antes);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/korva-nenhuma")));
}

} // namespace
