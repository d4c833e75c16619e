// korva-host on files that are not what it expects: another program's database, a return
// file with no line end, a remittance folder given for one run. Each run ends with its
// message and leaves the database as it was.
#include "comandos_host.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class HostArquivos : public HostComandos {
protected:
    QString Diretorio(int conta) const
    {
        const QVariant v =
            Valor(QStringLiteral("SELECT DIRETORIO_ARQUIVO_REMESSA FROM "
                                 "KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = %1")
                      .arg(conta));
        return v.isNull() ? QStringLiteral("(null)") : v.toString();
    }
};

// An SQLite database of another program: a table of its own, in the journal mode SQLite
// gives a new file or in write-ahead-log mode.
void BaseDeOutroPrograma(const QString &arquivo, bool wal = false)
{
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
    char *erro = nullptr;
    if (wal) {
        ASSERT_EQ(sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const int rc = sqlite3_exec(h,
                                "CREATE TABLE clientes (id INTEGER PRIMARY KEY, nome TEXT);"
                                "INSERT INTO clientes (nome) VALUES ('Fulano');",
                                nullptr, nullptr, &erro);
    EXPECT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
    sqlite3_free(erro);
    sqlite3_close(h);
}

TEST_F(HostArquivos, AnotherProgramsDatabaseIsRefusedUntouched)
{
    for (const bool wal : {false, true}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
        const QString outra =
            db.TempDir() + (wal ? QStringLiteral("/agenda-wal.sqlite") : QStringLiteral("/agenda.sqlite"));
        BaseDeOutroPrograma(outra, wal);
        // Its own close took its log away; nothing may be left beside it.
        ASSERT_FALSE(QFile::exists(outra + QStringLiteral("-wal")));
        const QByteArray antes = LeArquivo(outra);
        ASSERT_FALSE(antes.isEmpty());
        const QString retorno = db.TempDir() + QStringLiteral("/r.ret");
        Grava(retorno, LeArquivo(HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret")));
        for (const QStringList &args : {
                 QStringList{QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("brasil"),
                             QStringLiteral("--pagamento"), QStringLiteral("1003"), QStringLiteral("--dir"), remessas,
                             QStringLiteral("--yes"), QStringLiteral("--db"), outra},
                 QStringList{QStringLiteral("retorno"), retorno, QStringLiteral("--banco"), QStringLiteral("brasil"),
                             QStringLiteral("--db"), outra},
                 QStringList{QStringLiteral("boletos"), QStringLiteral("--modelo"), QStringLiteral("bradesco"),
                             QStringLiteral("--primeiro"), QStringLiteral("1"), QStringLiteral("--titulos"),
                             QStringLiteral("9101"), QStringLiteral("--yes"), QStringLiteral("--db"), outra},
                 // Not even --create makes the host's schema in it.
                 QStringList{QStringLiteral("demo"), QStringLiteral("--db"), outra},
             }) {
            SCOPED_TRACE(args[0].toStdString());
            const Execucao e = Executa(args);
            ASSERT_TRUE(e.Terminou) << e;
            EXPECT_EQ(e.Codigo, 1) << e;
            EXPECT_TRUE(
                e.Erros.contains(outra + QStringLiteral(": não é uma base do host korva (sem a estrutura do host)")))
                << e;
            EXPECT_EQ(LeArquivo(outra), antes);
            EXPECT_FALSE(QFile::exists(outra + QStringLiteral("-wal")));
            EXPECT_FALSE(QFile::exists(outra + QStringLiteral("-shm")));
            EXPECT_FALSE(QFile::exists(outra + QStringLiteral("-journal")));
            EXPECT_TRUE(ArquivosRemessa().isEmpty());
        }
    }
    // The host's own database, open in another session, is still recognised.
    const Execucao e = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(e.Terminou) << e;
    EXPECT_EQ(e.Codigo, 0) << e;
}

TEST_F(HostArquivos, AReturnLineLongerThanAnyRecordIsAnErrorNamingTheLine)
{
    QByteArray longa = LeArquivo(HostDatabase::SchemaDir() + QStringLiteral("/../demo/retorno_bb_1003.ret"));
    const qsizetype fim2 = longa.indexOf('\n', longa.indexOf('\n') + 1);
    ASSERT_GT(fim2, 0);
    // The third line made 5000 characters long.
    longa.insert(fim2 + 1, QByteArray(5000 - 240, '0'));
    const QString arquivo = db.TempDir() + QStringLiteral("/longa.ret");
    Grava(arquivo, longa);
    struct Caso {
        QString arquivo;
        QString texto;
    };
    for (const Caso &c : {
             Caso{arquivo, QStringLiteral("A linha 3 do arquivo \"%1\" tem mais de 4096 caracteres").arg(arquivo)},
             // A file without any line end: refused at its first line, never read whole.
             Caso{QStringLiteral("/dev/zero"), QStringLiteral("A linha 1 do arquivo \"/dev/zero\" tem mais de 4096")},
         }) {
        SCOPED_TRACE(c.arquivo.toStdString());
        const QStringList antes = Estado();
        const Execucao e = Executa({QStringLiteral("retorno"), c.arquivo, QStringLiteral("--banco"),
                                    QStringLiteral("brasil"), QStringLiteral("--db"), db.Path()});
        ASSERT_TRUE(e.Terminou) << e;
        EXPECT_EQ(e.Codigo, 1) << e;
        EXPECT_TRUE((e.Erros + e.Saida).contains(c.texto)) << e;
        EXPECT_EQ(Estado(), antes);
    }
}

TEST_F(HostArquivos, TheFolderGivenForARunIsForThatRunOnly)
{
    const QString guardado = Diretorio(3);
    const Execucao e = Executa(Remessa("brasil", 1003));
    ASSERT_TRUE(e.Terminou) << e;
    ASSERT_EQ(e.Codigo, 0) << e;
    EXPECT_EQ(ArquivosRemessa().size(), 1);
    EXPECT_EQ(Diretorio(3), guardado);

    // A run the checks cancel commits its problem log: the account's folder stays.
    db.Session()->Execute(
        QStringLiteral("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = 5022"));
    db.Session()->Commit();
    const QString outra = db.TempDir() + QStringLiteral("/outra");
    QDir().mkpath(outra);
    QStringList args = Remessa("brasil", 1003, {QStringLiteral("--reenviar")});
    args[args.indexOf(QStringLiteral("--dir")) + 1] = outra;
    const Execucao cancelada = Executa(args);
    ASSERT_TRUE(cancelada.Terminou) << cancelada;
    EXPECT_EQ(cancelada.Codigo, 1) << cancelada;
    EXPECT_TRUE(cancelada.Erros.contains(QStringLiteral("lote 1003: nada foi registrado"))) << cancelada;
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.LOG_REMESSA_PAGFOR")).toLongLong(), 0);
    EXPECT_EQ(Diretorio(3), guardado);
    EXPECT_TRUE(QDir(outra).entryList(QDir::Files).isEmpty());
}

} // namespace
