// A database on a file system that only reads, or on one that is full: the command says
// so in Portuguese, naming the file, instead of "the file does not exist" or SQLite's
// English. Each case runs korva-host in a mount namespace of its own (unshare), where a
// small file system of the test's is mounted over a folder of the test's.
#include "comandos_host.h"
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class HostSomenteLeitura : public HostComandos {
protected:
    // Runs korva-host with ARGS after the shell lines have prepared $D (the test's mount
    // point, a fresh file system with the demo base as $D/g.db); null when no mount
    // namespace can be made here.
    std::optional<Execucao> Roda(const QString &preparo, const QStringList &args)
    {
        const QString d = db.TempDir() + QStringLiteral("/montado");
        QDir().mkpath(d);
        const QString script = QStringLiteral("set -e\n"
                                              "mount -t tmpfs -o size=64m korva \"$D\"\n"
                                              "cp \"$BASE\" \"$D/g.db\"\n") +
            preparo + QStringLiteral("\nexec \"$@\"\n");
        Ambiente a;
        a.Variaveis.insert(QStringLiteral("D"), d);
        a.Variaveis.insert(QStringLiteral("BASE"), db.Path());
        auto p = Inicia(QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                    QStringLiteral("sh"), QStringLiteral(KORVA_HOST_EXE)} +
                            args,
                        QStringLiteral("unshare"), {}, a);
        const Execucao e = Espera(*p);
        if (e.Erros.startsWith(QLatin1String("unshare:")) || e.Erros.startsWith(QLatin1String("mount:")))
            return std::nullopt;
        return e;
    }
};

TEST_F(HostSomenteLeitura, AReadOnlyOrFullFileSystemIsNamedAsSuch)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "unshare (util-linux) is missing";
    const QString d = db.TempDir() + QStringLiteral("/montado");
    const QString ro = QStringLiteral("o sistema de arquivos é somente de leitura");
    const QStringList remessa = {QStringLiteral("remessa"),
                                 QStringLiteral("--banco"),
                                 QStringLiteral("brasil"),
                                 QStringLiteral("--pagamento"),
                                 QStringLiteral("1003"),
                                 QStringLiteral("--dir"),
                                 remessas,
                                 QStringLiteral("--yes"),
                                 QStringLiteral("--db"),
                                 d + QStringLiteral("/g.db")};
    // A side file alone on a file system that only reads: a copy of itself mounted over it.
    const auto lado = [](const char *sufixo) {
        return QStringLiteral(": > \"$D/g.db%1\"\nmount --bind \"$D/g.db%1\" \"$D/g.db%1\"\n"
                              "mount -o remount,ro,bind \"$D/g.db%1\" \"$D/g.db%1\"")
            .arg(QLatin1String(sufixo));
    };
    struct Caso {
        const char *nome;
        QString preparo;
        QStringList args;
        QString texto; // the whole error output
    };
    const Caso casos[] = {
        {"the base on a read-only file system", QStringLiteral("mount -o remount,ro \"$D\""), remessa,
         QStringLiteral("korva-host remessa: ORA-12154: não foi possível abrir a base %1/g.db: %2\n").arg(d, ro)},
        {"demo on a read-only file system",
         QStringLiteral("mount -o remount,ro \"$D\""),
         {QStringLiteral("demo"), QStringLiteral("--db"), d + QStringLiteral("/g.db")},
         QStringLiteral("korva-host demo: ORA-12154: não foi possível abrir a base %1/g.db: %2\n").arg(d, ro)},
        {"a new base on a read-only file system",
         QStringLiteral("rm \"$D/g.db\"\nmount -o remount,ro \"$D\""),
         {QStringLiteral("demo"), QStringLiteral("--db"), d + QStringLiteral("/g.db")},
         QStringLiteral("korva-host demo: ORA-12154: não foi possível abrir a base %1/g.db: %2\n").arg(d, ro)},
        {"the base's log on a read-only file system", lado("-wal"), remessa,
         QStringLiteral("korva-host remessa: ORA-12154: não foi possível abrir a base %1/g.db: %2 (%1/g.db-wal)\n")
             .arg(d, ro)},
        {"the base's shared index on a read-only file system", lado("-shm"), remessa,
         QStringLiteral("korva-host remessa: ORA-12154: não foi possível abrir a base %1/g.db: %2 (%1/g.db-shm)\n")
             .arg(d, ro)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<Execucao> e = Roda(c.preparo, c.args);
        if (!e)
            GTEST_SKIP() << "no mount namespace can be made here";
        ASSERT_TRUE(e->Terminou) << *e;
        EXPECT_EQ(e->Codigo, 1) << *e;
        EXPECT_EQ(e->Erros, c.texto) << *e;
    }
    EXPECT_TRUE(ArquivosRemessa().isEmpty());
}

// A disk that fills while a batch is sent: the run says so in Portuguese, naming the
// base, and nothing is recorded.
TEST_F(HostSomenteLeitura, AFullDiskIsToldInPortugueseNamingTheBase)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "unshare (util-linux) is missing";
    const QString d = db.TempDir() + QStringLiteral("/montado");
    // Filled to the last block once the base and its side files are open in the shell.
    const std::optional<Execucao> e =
        Roda(QStringLiteral("dd if=/dev/zero of=\"$D/enche\" bs=4096 2>/dev/null || true"),
             {QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("brasil"),
              QStringLiteral("--pagamento"), QStringLiteral("1003"), QStringLiteral("--dir"), remessas,
              QStringLiteral("--yes"), QStringLiteral("--db"), d + QStringLiteral("/g.db")});
    if (!e)
        GTEST_SKIP() << "no mount namespace can be made here";
    ASSERT_TRUE(e->Terminou) << *e;
    EXPECT_NE(e->Codigo, 0) << *e;
    EXPECT_TRUE(e->Erros.contains(QStringLiteral("a base %1/g.db: não há espaço livre no dispositivo").arg(d))) << *e;
    for (const char *ingles : {"full", "disk", "database"})
        EXPECT_FALSE(e->Erros.contains(QLatin1String(ingles))) << *e;
    EXPECT_TRUE(ArquivosRemessa().isEmpty());
}

} // namespace
