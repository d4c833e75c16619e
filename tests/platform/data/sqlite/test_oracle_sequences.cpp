// Sequences on the embedded database as Oracle keeps them: a value drawn is used up,
// whatever the transaction that drew it does, no two sessions or processes ever get the
// same one (a process killed between the draw and its commit included), one waiting for a
// value is served however busy the others keep the store, CURRVAL is the session's own, and
// a copy of the file carries on past the rows it holds.
#include "fixture/korva_test_db.h"
#include "fixture/raises.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kSeq = QStringLiteral("KORVA_FIN.SQ_AGENCIA");

qint64 Proximo(OracleSqliteConnection &c, const QString &seq = kSeq)
{
    return c.Execute(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(seq)).Rows[0][0].toLongLong();
}

qint64 Atual(OracleSqliteConnection &c, const QString &seq = kSeq)
{
    return c.Execute(QStringLiteral("SELECT %1.CURRVAL FROM DUAL").arg(seq)).Rows[0][0].toLongLong();
}

const QString kInsere =
    QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (71, KORVA_FIN.SQ_AGENCIA.NEXTVAL)");

// The other process of a test is this program started again with KORVA_SEQ_FILHO set:
// it opens its own session on KORVA_SEQ_ARQUIVO, says so ("pronto"), waits for a line,
// does what it is asked and ends before any test would start. "sorteia N": N draws, each
// value on its line; "morre": a row stored with a drawn key, the key written, and killed
// before the commit.
const int kFilho = [] {
    const QByteArray modo = qgetenv("KORVA_SEQ_FILHO");
    if (modo.isEmpty())
        return 0;
    auto c = OpenOracleSqlite(QString::fromLocal8Bit(qgetenv("KORVA_SEQ_ARQUIVO")));
    std::printf("pronto\n");
    std::fflush(stdout);
    char linha[16];
    if (!std::fgets(linha, sizeof linha, stdin))
        _exit(2);
    if (modo.startsWith("sorteia ")) {
        try {
            for (int i = modo.mid(8).toInt(); i > 0; --i)
                std::printf("%lld\n", Proximo(*c));
        } catch (const EDatabaseError &e) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", e.what());
            _exit(3);
        }
    } else {
        c->Execute(kInsere);
        std::printf("%lld\n", Atual(*c));
        std::fflush(stdout);
        raise(SIGKILL);
    }
    std::fflush(stdout);
    _exit(0);
}();

struct Processo {
    QList<qint64> Numeros;
    int Estado = 0;
};

// The other process, started in Modo on Arquivo, its output and input on pipes: *saida to
// read it, *entrada to write to it; traced by this one from its start when rastreado (exit
// 126 where the machine forbids it). -1 when no pipe could be made.
pid_t Inicia(const QString &Arquivo, const QByteArray &Modo, int *saida, int *entrada, bool rastreado = false)
{
    QByteArray modo = "KORVA_SEQ_FILHO=" + Modo, arquivo = "KORVA_SEQ_ARQUIVO=" + Arquivo.toLocal8Bit();
    std::vector<char *> envp;
    for (char **e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(modo.data());
    envp.push_back(arquivo.data());
    envp.push_back(nullptr);
    char programa[] = "/proc/self/exe";
    char *argv[] = {programa, nullptr};
    int fora[2], dentro[2];
    if (pipe(fora) != 0)
        return -1;
    if (pipe(dentro) != 0) {
        close(fora[0]);
        close(fora[1]);
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fora[1], 1);
        dup2(dentro[0], 0);
        // Nor the pipes of the processes started before it.
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        if (rastreado && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(126);
        execve(programa, argv, envp.data());
        _exit(127);
    }
    close(fora[1]);
    close(dentro[0]);
    *saida = fora[0];
    *entrada = dentro[1];
    return pid;
}

// Starts one other process per mode on Arquivo; once every session is open runs Antes, lets
// them all go at once, runs Durante while they work, and returns what each wrote and how it
// ended.
std::vector<Processo> OutrosProcessos(const QString &Arquivo, const QList<QByteArray> &Modos,
                                      const std::function<void()> &Antes, const std::function<void()> &Durante)
{
    struct Filho {
        pid_t pid = -1;
        int saida = -1, entrada = -1;
        QByteArray lido;
        bool le()
        {
            char buf[4096];
            const ssize_t n = read(saida, buf, sizeof buf);
            if (n > 0)
                lido.append(buf, n);
            return n > 0;
        }
    };
    std::vector<Filho> filhos(size_t(Modos.size()));
    std::vector<Processo> p(size_t(Modos.size()));
    for (size_t k = 0; k < filhos.size(); ++k) {
        Filho &f = filhos[k];
        f.pid = Inicia(Arquivo, Modos[qsizetype(k)], &f.saida, &f.entrada);
        if (f.pid < 0) {
            ADD_FAILURE() << "no pipe";
            return p;
        }
    }
    bool prontos = true;
    for (Filho &f : filhos) {
        while (!f.lido.contains('\n') && f.le()) {}
        if (f.lido.startsWith("pronto\n")) {
            f.lido.remove(0, 7);
        } else {
            ADD_FAILURE() << "another process did not open its session: " << f.lido.toStdString();
            prontos = false;
        }
    }
    if (prontos) {
        Antes();
        for (Filho &f : filhos)
            if (write(f.entrada, "vai\n", 4) != 4)
                ADD_FAILURE() << "another process went away";
        Durante();
    }
    for (Filho &f : filhos)
        close(f.entrada);
    // Read from all at once: one whose pipe is full would wait for the reader.
    for (size_t abertos = filhos.size(); abertos > 0;) {
        std::vector<pollfd> fds;
        fds.reserve(filhos.size());
        for (const Filho &f : filhos)
            fds.push_back({f.saida, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            break;
        for (size_t k = 0; k < filhos.size(); ++k)
            if (filhos[k].saida >= 0 && fds[k].revents && !filhos[k].le()) {
                close(filhos[k].saida);
                filhos[k].saida = -1;
                --abertos;
            }
    }
    for (size_t k = 0; k < filhos.size(); ++k) {
        Filho &f = filhos[k];
        waitpid(f.pid, &p[k].Estado, 0);
        for (const QByteArray &l : f.lido.split('\n'))
            if (!l.isEmpty())
                p[k].Numeros << l.toLongLong();
    }
    return p;
}

Processo OutroProcesso(const QString &Arquivo, const QByteArray &Modo, const std::function<void()> &Antes,
                       const std::function<void()> &Durante)
{
    return OutrosProcessos(Arquivo, {Modo}, Antes, Durante).front();
}

class Sequencias : public ::testing::Test {
protected:
    KorvaTestDb db;
    std::shared_ptr<OracleSqliteConnection> s = db.Session();

    qint64 Linhas()
    {
        return s->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 71"))
            .Rows[0][0]
            .toLongLong();
    }
};

// What undoes a session's work, and what it draws from there: the value is never handed
// out again, the row that held it is gone.
struct Desfaz {
    const char *como;
    std::function<void(KorvaTestDb &, std::shared_ptr<OracleSqliteConnection> &)> desfaz;
};

TEST_F(Sequencias, AValueDrawnIsNeverHandedOutAgainWhateverUndoesItsTransaction)
{
    const Desfaz casos[] = {
        {"the session's rollback",
         [](KorvaTestDb &, auto &c) {
             c->Execute(kInsere);
             c->Rollback();
         }},
        {"a ROLLBACK statement",
         [](KorvaTestDb &, auto &c) {
             c->Execute(kInsere);
             c->Execute(QStringLiteral("ROLLBACK"));
         }},
        {"a rollback after a commit in between",
         [](KorvaTestDb &, auto &c) {
             c->Execute(QStringLiteral("SELECT KORVA_FIN.SQ_AGENCIA.NEXTVAL FROM DUAL"));
             c->Commit();
             c->Execute(kInsere);
             c->Rollback();
         }},
        {"a block that fails after the draw, back to where it began",
         [](KorvaTestDb &, auto &c) {
             c->Execute(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (72, 0)"));
             EXPECT_TRUE(Raises(
                 [&] {
                     c->Execute(QStringLiteral("BEGIN ") + kInsere +
                                QStringLiteral("; INSERT INTO KORVA.CLAUSULA_IN (CHAVE) VALUES (NULL); END;"));
                 },
                 QStringLiteral("ORA-01400")));
             // Only the block's own work went: the row before it stays.
             EXPECT_EQ(c->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 72"))
                           .Rows[0][0]
                           .toLongLong(),
                       1);
             c->Rollback();
         }},
        {"a statement that fails after the draw",
         [](KorvaTestDb &, auto &c) {
             c->Execute(kInsere);
             EXPECT_TRUE(Raises(
                 [&] { c->Execute(QStringLiteral("SELECT KORVA_FIN.SQ_AGENCIA.NEXTVAL, TO_NUMBER('x') FROM DUAL")); },
                 QStringLiteral("ORA-01722")));
             c->Rollback();
         }},
        {"a session closed without its commit",
         [](KorvaTestDb &d, auto &c) {
             auto outra = d.OpenSecond();
             outra->Execute(kInsere);
             outra.reset();
             c->Rollback();
         }},
    };
    for (const Desfaz &c : casos) {
        SCOPED_TRACE(c.como);
        const qint64 antes = Proximo(*s);
        c.desfaz(db, s);
        EXPECT_EQ(Linhas(), 0);
        const qint64 depois = Proximo(*s);
        EXPECT_GT(depois, antes + 1);
        // Where it left the sequence, another session goes on.
        EXPECT_EQ(Proximo(*db.OpenSecond()), depois + 1);
    }
}

// The key a refused save drew and kept: stored by the next save, the one after it is new.
TEST_F(Sequencias, AKeyKeptThroughARefusedSaveIsNotDrawnAgain)
{
    const qint64 chave = Proximo(*s);
    s->Execute(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (71, :N)"),
               {{QStringLiteral("N"), ftInteger, chave}});
    s->Rollback();
    s->Execute(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (71, :N)"),
               {{QStringLiteral("N"), ftInteger, chave}});
    s->Commit();
    s->Execute(kInsere);
    s->Commit();
    EXPECT_EQ(s->Execute(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 71"))
                  .Rows[0][0]
                  .toLongLong(),
              2);
    EXPECT_EQ(Atual(*s), chave + 1);
}

TEST_F(Sequencias, CurrvalIsTheSessionsOwnAndOutlivesARollback)
{
    auto outra = db.OpenSecond();
    const qint64 dela = Proximo(*outra);
    EXPECT_TRUE(Raises(
        [&] { Atual(*s); },
        QStringLiteral("ORA-08002: a sequência KORVA_FIN.SQ_AGENCIA.CURRVAL ainda não foi definida nesta sessão")));
    s->Execute(kInsere);
    const qint64 minha = Atual(*s);
    EXPECT_GT(minha, dela);
    s->Rollback();
    EXPECT_EQ(Atual(*s), minha);
    EXPECT_EQ(Atual(*outra), dela);
    EXPECT_TRUE(Raises([&] { Atual(*s, QStringLiteral("KORVA_FIN.SQ_NAO_EXISTE")); }, QStringLiteral("ORA-02289")));
}

// Two processes drawing from one sequence at once, this one holding the database's write
// lock all the while: each value once, and neither waits for the other's commit.
TEST_F(Sequencias, TwoProcessesDrawingAtOnceGetEachValueOnce)
{
    constexpr int kVezes = 60;
    QList<qint64> meus;
    const Processo p = OutroProcesso(
        db.Path(), "sorteia " + QByteArray::number(kVezes),
        [&] { s->Execute(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (72, 0)")); },
        [&] {
            for (int i = 0; i < kVezes; ++i)
                meus << Proximo(*s);
        });
    ASSERT_TRUE(WIFEXITED(p.Estado) && WEXITSTATUS(p.Estado) == 0) << p.Estado;
    ASSERT_EQ(p.Numeros.size(), kVezes);
    QSet<qint64> todos;
    for (const qint64 v : meus + p.Numeros)
        todos.insert(v);
    EXPECT_EQ(todos.size(), 2 * kVezes);
    s->Rollback();
}

// Two and three processes let go at once, each drawing thousands of values as fast as it
// can: none waits past the lock's wait however busy the others keep the store, and every
// value goes to one of them only.
TEST_F(Sequencias, ProcessesDrawingThousandsAtOnceAllEndAndGetEachValueOnce)
{
    struct Caso {
        int processos, vezes;
    };
    const Caso casos[] = {{2, 1500}, {3, 1000}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.processos);
        const QList<QByteArray> modos(c.processos, "sorteia " + QByteArray::number(c.vezes));
        const std::vector<Processo> ps = OutrosProcessos(
            db.Path(), modos, [] {}, [] {});
        QSet<qint64> todos;
        qsizetype tirados = 0;
        for (const Processo &p : ps) {
            EXPECT_TRUE(WIFEXITED(p.Estado) && WEXITSTATUS(p.Estado) == 0) << p.Estado;
            EXPECT_EQ(p.Numeros.size(), c.vezes);
            tirados += p.Numeros.size();
            for (const qint64 v : p.Numeros)
                todos.insert(v);
        }
        EXPECT_EQ(todos.size(), tirados);
    }
}

// A process drawing, held where it syncs its draw to disk (a disk that takes its time), as
// long as the test wants: another session draws meanwhile, without waiting for that sync.
// The held process is traced by this one and stopped on entering its first sync of the
// store's log, then let go.
TEST_F(Sequencias, ADrawWaitsForNoOtherProcesssSyncToDisk)
{
    // The store made, and in use by this process too.
    const qint64 primeiro = Proximo(*s);
    const QByteArray log = db.Path().toLocal8Bit() + "-seq-wal";
    int saida = -1, entrada = -1;
    const pid_t filho = Inicia(db.Path(), "sorteia 3", &saida, &entrada, true);
    ASSERT_GT(filho, 0);
    // Whatever fails below, the process does not stay held.
    struct Termina {
        pid_t pid;
        ~Termina()
        {
            if (pid > 0 && kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
        }
    } termina{filho};
    // Let go at once: the process is held by the trace, not by its pipe.
    ASSERT_EQ(write(entrada, "vai\n", 4), 4);
    close(entrada);
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    if (WIFEXITED(estado) && WEXITSTATUS(estado) == 126)
        GTEST_SKIP() << "this machine forbids tracing a process";
    ASSERT_TRUE(WIFSTOPPED(estado)) << estado;
    ASSERT_EQ(ptrace(PTRACE_SETOPTIONS, filho, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL),
              0);
    // On to its first fsync or fdatasync of the store's log, passing on the signals it gets
    // (not the trace's own stops: a program that starts itself again stops at its exec).
    bool preso = false;
    for (int sinal = 0; !preso;) {
        ASSERT_EQ(ptrace(PTRACE_SYSCALL, filho, nullptr, sinal), 0);
        ASSERT_EQ(waitpid(filho, &estado, 0), filho);
        ASSERT_TRUE(WIFSTOPPED(estado)) << "it ended without syncing the store's log: " << estado;
        sinal = 0;
        if (WSTOPSIG(estado) != (SIGTRAP | 0x80)) {
            if (estado >> 16 == 0)
                sinal = WSTOPSIG(estado);
            continue;
        }
        __ptrace_syscall_info info{};
        ASSERT_GT(ptrace(PTRACE_GET_SYSCALL_INFO, filho, sizeof info, &info), 0);
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY || (info.entry.nr != SYS_fsync && info.entry.nr != SYS_fdatasync))
            continue;
        char alvo[4096];
        const QByteArray fd = "/proc/" + QByteArray::number(filho) + "/fd/" + QByteArray::number(info.entry.args[0]);
        const ssize_t n = readlink(fd.constData(), alvo, sizeof alvo);
        preso = n > 0 && QByteArray(alvo, int(n)) == log;
    }
    // Held in its sync: this session's draw goes on.
    qint64 meu = 0;
    QString erro;
    try {
        meu = Proximo(*s);
    } catch (const EDatabaseError &e) {
        erro = e.Message;
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(ptrace(PTRACE_DETACH, filho, nullptr, 0), 0);
    QByteArray lido;
    char buf[4096];
    for (ssize_t n; (n = read(saida, buf, sizeof buf)) > 0;)
        lido.append(buf, n);
    close(saida);
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    termina.pid = -1;
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    QSet<qint64> todos{primeiro, meu};
    for (const QByteArray &l : lido.split('\n'))
        if (!l.isEmpty() && l != "pronto")
            todos.insert(l.toLongLong());
    EXPECT_EQ(todos.size(), 2 + 3) << lido.toStdString();
}

// A process killed after its draw, before its commit: the value stays used up.
TEST_F(Sequencias, AProcessKilledBetweenTheDrawAndTheCommitUsesItsValueUp)
{
    const Processo p = OutroProcesso(
        db.Path(), "morre", [] {}, [] {});
    ASSERT_TRUE(WIFSIGNALED(p.Estado)) << p.Estado;
    ASSERT_EQ(p.Numeros.size(), 1);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_GT(Proximo(*s), p.Numeros[0]);
}

// A file alone on its own: sequences made, drawn, the file copied or made anew.
class ArquivoProprio : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Arquivo(const char *nome) const { return dir.filePath(QString::fromLatin1(nome)); }

    static std::shared_ptr<OracleSqliteConnection> Cria(const QString &arquivo)
    {
        auto c = OpenOracleSqlite(arquivo);
        c->ExecuteScript(QStringLiteral("CREATE SEQUENCE KORVA_FIN.SQ_T START WITH 10 INCREMENT BY 5;\n"
                                        "CREATE TABLE KORVA_FIN.T (ID NUMBER(10) PRIMARY KEY);\n"));
        return c;
    }
    static void Guarda(OracleSqliteConnection &c, qint64 id)
    {
        c.Execute(QStringLiteral("INSERT INTO KORVA_FIN.T (ID) VALUES (:I)"), {{QStringLiteral("I"), ftInteger, id}});
        c.Commit();
    }
};

TEST_F(ArquivoProprio, ACopyOfTheFileAloneGoesOnPastItsRows)
{
    {
        auto c = Cria(Arquivo("a.db"));
        EXPECT_EQ(Proximo(*c, QStringLiteral("KORVA_FIN.SQ_T")), 10);
        Guarda(*c, 10);
        // The next key drawn, refused, kept and stored by a later save.
        const qint64 chave = Proximo(*c, QStringLiteral("KORVA_FIN.SQ_T"));
        c->Execute(QStringLiteral("INSERT INTO KORVA_FIN.T (ID) VALUES (:I)"),
                   {{QStringLiteral("I"), ftInteger, chave}});
        c->Rollback();
        Guarda(*c, chave);
        EXPECT_EQ(chave, 15);
    }
    ASSERT_TRUE(QFile::copy(Arquivo("a.db"), Arquivo("b.db")));
    auto b = OpenOracleSqlite(Arquivo("b.db"));
    const qint64 v = Proximo(*b, QStringLiteral("KORVA_FIN.SQ_T"));
    EXPECT_EQ(v, 20);
    Guarda(*b, v);
    // The original goes on from its own store.
    auto a = OpenOracleSqlite(Arquivo("a.db"));
    EXPECT_EQ(Proximo(*a, QStringLiteral("KORVA_FIN.SQ_T")), 20);
}

// A sequence made anew, and a file made anew at the same place, start where they say:
// what the store kept of the ones before is not theirs.
TEST_F(ArquivoProprio, ASequenceOrFileMadeAnewStartsOver)
{
    const QString seq = QStringLiteral("KORVA_FIN.SQ_T");
    {
        auto c = Cria(Arquivo("a.db"));
        for (int i = 0; i < 3; ++i)
            Proximo(*c, seq);
        EXPECT_EQ(Atual(*c, seq), 20);
        c->Execute(QStringLiteral("DROP SEQUENCE KORVA_FIN.SQ_T"));
        EXPECT_TRUE(Raises([&] { Atual(*c, seq); }, QStringLiteral("ORA-02289")));
        c->Execute(QStringLiteral("CREATE SEQUENCE KORVA_FIN.SQ_T START WITH 10 INCREMENT BY 5"));
        EXPECT_TRUE(Raises([&] { Atual(*c, seq); }, QStringLiteral("ORA-08002")));
        EXPECT_EQ(Proximo(*c, seq), 10);
        EXPECT_EQ(Proximo(*c, seq), 15);
    }
    for (const char *fim : {"", "-wal", "-shm"})
        QFile::remove(Arquivo("a.db") + QString::fromLatin1(fim));
    ASSERT_TRUE(QFile::exists(Arquivo("a.db-seq")));
    auto c = Cria(Arquivo("a.db"));
    EXPECT_EQ(Proximo(*c, seq), 10);
}

} // namespace
