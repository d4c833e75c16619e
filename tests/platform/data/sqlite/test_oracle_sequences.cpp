// Sequences on the embedded database as Oracle keeps them: a value drawn is used up,
// whatever the transaction that drew it does, no two sessions or processes ever get the
// same one (a process killed between the draw and its commit included), CURRVAL is the
// session's own, and a copy of the file carries on past the rows it holds.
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
        for (int i = modo.mid(8).toInt(); i > 0; --i)
            std::printf("%lld\n", Proximo(*c));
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

// Starts the other process on Arquivo; once its session is open runs Antes, lets it go,
// runs Durante while it works, and returns what it wrote and how it ended.
Processo OutroProcesso(const QString &Arquivo, const QByteArray &Modo, const std::function<void()> &Antes,
                       const std::function<void()> &Durante)
{
    Processo p;
    QList<QByteArray> env;
    for (char **e = environ; *e; ++e)
        env << QByteArray(*e);
    env << "KORVA_SEQ_FILHO=" + Modo << "KORVA_SEQ_ARQUIVO=" + Arquivo.toLocal8Bit();
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char programa[] = "/proc/self/exe";
    char *argv[] = {programa, nullptr};
    int saida[2], entrada[2];
    if (pipe(saida) != 0 || pipe(entrada) != 0) {
        ADD_FAILURE() << "no pipe";
        return p;
    }
    const pid_t filho = fork();
    if (filho == 0) {
        dup2(saida[1], 1);
        dup2(entrada[0], 0);
        close(saida[0]);
        close(entrada[1]);
        execve(programa, argv, envp.data());
        _exit(127);
    }
    close(saida[1]);
    close(entrada[0]);
    QByteArray lido;
    char buf[4096];
    const auto le = [&] {
        const ssize_t n = read(saida[0], buf, sizeof buf);
        if (n > 0)
            lido.append(buf, n);
        return n > 0;
    };
    while (!lido.contains('\n') && le()) {}
    if (lido.startsWith("pronto\n")) {
        lido.remove(0, 7);
        Antes();
        if (write(entrada[1], "vai\n", 4) != 4)
            ADD_FAILURE() << "the other process went away";
        Durante();
    } else {
        ADD_FAILURE() << "the other process did not open its session: " << lido.toStdString();
    }
    close(entrada[1]);
    while (le()) {}
    close(saida[0]);
    waitpid(filho, &p.Estado, 0);
    for (const QByteArray &l : lido.split('\n'))
        if (!l.isEmpty())
            p.Numeros << l.toLongLong();
    return p;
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
