// The host database: schema and demo data from host/db, the host's stored routines and
// the hand-over rows.
#include "fixture/korva_test_db.h"
#include "fixture/raises.h"
#include "host_database.h"
#include "platform/exceptions.h"
#include "platform/files/etapas.h"
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <gtest/gtest.h>

namespace {

// The table name is put into the statement's text, as a bind parameter can stand only for a value.
// COUNT(*) gives one row even for an empty table, so Rows[0][0] is there to read.
qint64 count(OracleSqliteConnection &s, const QString &table)
{
    return s.Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).Rows[0][0].toLongLong();
}

// Recomputes both check digits from the digits before them and compares. The length test comes
// first because positions 12 and 13 are indexed below.
bool validCnpj(const QString &cnpj)
{
    if (cnpj.size() != 14)
        return false;
    auto dv = [&](int n) {
        // One table serves both digits: the start 13 - n skips the leading 6 for the first digit
        // (n = 12, weights 5, 4, 3, 2, 9...) and uses the whole row for the second (n = 13), which
        // also weighs the first check digit.
        static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += cnpj[i].digitValue() * w[13 - n + i];
        const int r = sum % 11;
        // Remainders 0 and 1 give digit 0, as 11 - r would have two digits. A sum of 102 leaves 3
        // and gives 8.
        return r < 2 ? 0 : 11 - r;
    };
    return dv(12) == cnpj[12].digitValue() && dv(13) == cnpj[13].digitValue();
}

TEST(HostDatabase, SchemaFilesLoadInNameOrderAndDemoDataIsSeparate)
{
    const QStringList files = HostDatabase::SchemaFiles();
    ASSERT_FALSE(files.isEmpty());
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(files, sorted);
    // A demo file among the schema files would put demo rows into every base, even one asked for
    // without them.
    for (const QString &f : HostDatabase::DemoFiles())
        EXPECT_FALSE(files.contains(f));

    // Without demo data there is no company, yet the one-row dual and the error messages are
    // there: both come with the schema.
    KorvaTestDb empty(false);
    auto s = empty.Session();
    EXPECT_EQ(count(*s, QStringLiteral("KORVA_FIS.EMPRESA")), 0);
    EXPECT_EQ(count(*s, QStringLiteral("korva.dual")), 1);
    EXPECT_GT(count(*s, QStringLiteral("KORVA.MENSAGEM_ERRO")), 0);
}

TEST(HostDatabase, DemoCompanyHasAValidCnpjAndTheSettingsRow)
{
    KorvaTestDb db;
    auto s = db.Session();
    const SqlResult r = s->Execute(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CGC FROM KORVA_FIS.EMPRESA"));
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_TRUE(validCnpj(r.Rows[0][2].toString())) << r.Rows[0][2].toString().toStdString();
    EXPECT_EQ(count(*s, QStringLiteral("KORVA.CONFIG_KORVA")), 1);
}

TEST(HostDatabase, ReopeningKeepsTheDataAndLoadsNothingTwice)
{
    KorvaTestDb db;
    const qint64 entidades = count(*db.Session(), QStringLiteral("korva_ven.entidade"));
    db.Session()->Execute(QStringLiteral("INSERT INTO korva_ven.entidade (id_entidade, nome) VALUES (9, 'Nova')"));
    // The second session below sees only what is committed, so without this the count would not
    // grow by one.
    db.Session()->Commit();
    auto again = HostDatabase::Open(db.Path());
    EXPECT_FALSE(again->Created());
    // Exactly one more: the new row survived and the demo entities were not loaded again.
    EXPECT_EQ(count(*again->Session(), QStringLiteral("korva_ven.entidade")), entidades + 1);
    EXPECT_EQ(count(*again->Session(), QStringLiteral("KORVA_FIS.EMPRESA")), 1);
}

TEST(HostDatabase, HandOverRowsFollowTheSettingsAndKeepThePasswordOutOfTheTrace)
{
    HostSettings settings;
    settings.Company = 3;
    settings.Language = 2;
    settings.Password = QStringLiteral("segredo-42");
    KorvaTestDb db(true, settings);
    QStringList traced;
    // Set before the hand-over is written, so that the values bound by both writes are collected.
    // Only parameter values are looked at here, not statement text.
    db.Session()->OnTrace = [&](const SqlTraceEntry &e) {
        for (const SqlParam &p : e.Params)
            traced.append(p.Value.toString());
    };
    db.Host().WriteHandOver();
    db.Host().WriteHandOver(); // rewriting replaces the rows
    EXPECT_FALSE(traced.contains(QStringLiteral("segredo-42")));
    // In LIKE the asterisks are plain characters and only % is a wildcard. Ordering by n_value
    // makes the list comparable line by line; a second set of rows from the repeated write would
    // make it longer than five.
    const SqlResult r = db.Session()->Execute(
        QStringLiteral("select name, c_value from korva.korva_session where name like '*BDE*%' order by n_value"));
    QStringList lines;
    for (const auto &row : r.Rows)
        lines.append(row[0].toString() + u'=' + row[1].toString());
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("*BDE*SERVER NAME=korva-embedded"), QStringLiteral("*BDE*USER NAME=KORVA"),
                           QStringLiteral("*BDE*PASSWORD=segredo-42"), QStringLiteral("*BDE*DEFAULT COMPANY=3"),
                           QStringLiteral("*BDE*LANGUAGE=2")}));
    // Written uncommitted: they go with the session's transaction.
    db.Session()->Rollback();
    EXPECT_EQ(db.Session()
                  ->Execute(QStringLiteral("select count(*) from korva.korva_session where name like '*BDE*%'"))
                  .Rows[0][0]
                  .toLongLong(),
              0);
    // The session company is the setting's; other sessions are set up the same way.
    EXPECT_EQ(db.OpenSecond()
                  ->Execute(QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"))
                  .Rows[0][0]
                  .toLongLong(),
              3);
    // Without a password no password row is written.
    KorvaTestDb plain;
    plain.Host().WriteHandOver();
    EXPECT_EQ(plain.Session()
                  ->Execute(QStringLiteral("select count(*) from korva.korva_session where name = '*BDE*PASSWORD'"))
                  .Rows[0][0]
                  .toLongLong(),
              0);
}

// A host base whose schema is still only in its log, copied with the log but without the
// log's index: reading it to recognise it makes an index. Another run that opened the base
// meanwhile works on that index: it stays, and what that run commits the next session sees.
TEST(HostDatabase, RecognisingABaseLeavesTheIndexAnotherRunOpenedMeanwhile)
{
    // The order matters: make the base with its table in the log, copy both files while it is
    // open, then let a second connection arrive in the middle of the recognition and check that it
    // still shares its index with a later one.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("copia.db"));
    // Copied while the session that made it holds it open, as a backup tool would copy it.
    const QString viva = dir.filePath(QStringLiteral("viva.db"));
    sqlite3 *sessao = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(viva).constData(), &sessao, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    // With automatic checkpoints off, the table stays in the log and is not moved to the main
    // file. The quoted name is a single table name containing a dot, not a schema and a table.
    ASSERT_EQ(sqlite3_exec(sessao,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                           "CREATE TABLE \"KORVA.KORVA_SESSION\" (USUARIO VARCHAR2(30))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(sessao);
    ASSERT_TRUE(QFile::copy(viva, base));
    ASSERT_TRUE(QFile::copy(viva + QStringLiteral("-wal"), base + QStringLiteral("-wal")));
    // Closed only after the copies: the last connection to close checkpoints the log and removes
    // it, which would leave nothing to copy.
    sqlite3_close(sessao);
    ASSERT_GT(QFile(base + QStringLiteral("-wal")).size(), 0);
    ASSERT_FALSE(QFile::exists(base + QStringLiteral("-shm")));

    const QByteArray caminho = QFile::encodeName(base);
    // Opens without SQLITE_OPEN_CREATE, so a missing base is an error and not a new empty file.
    // The caller closes the connection. A lock is waited for up to 60 seconds.
    const auto abre = [&](sqlite3 *&c) {
        EXPECT_EQ(sqlite3_open_v2(caminho.constData(), &c, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(c, 60000);
    };
    // Counts the schema entries of that name as this connection sees them now. A failed step gives
    // -1, which cannot pass for either expected count, 0 or 1.
    const auto tabelas = [](sqlite3 *c, const char *nome) {
        sqlite3_stmt *st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(c, "SELECT COUNT(*) FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, nome, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(st);
        EXPECT_EQ(rc, SQLITE_ROW) << sqlite3_errmsg(c);
        const qint64 n = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };
    sqlite3 *outra = nullptr, *proxima = nullptr;
    int chegadas = 0;
    // The handler runs inside NotAHostDatabase, at the named step, and so plays the other run at a
    // fixed moment without threads or timing.
    DefineEtapas([&](const QString &etapa) {
        if (etapa != QLatin1String("base.reconhecida"))
            return;
        ++chegadas;
        abre(outra);
        // SQLite opens the log and its index at the first read, not at sqlite3_open_v2, so this
        // query is what makes the connection use the index.
        EXPECT_EQ(tabelas(outra, "KORVA.KORVA_SESSION"), 1);
    });
    // An empty answer means that the base was recognised as the host's.
    EXPECT_EQ(HostDatabase::NotAHostDatabase(base), QString());
    // The handler holds references to this test's locals and would open outra again at another
    // such step, so it is removed at once.
    DefineEtapas(nullptr);
    // Without this count the test could pass with the step never reached and no second connection
    // opened.
    EXPECT_EQ(chegadas, 1);
    ASSERT_NE(outra, nullptr);
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("-shm")));

    abre(proxima);
    // Read before the other connection writes, so that proxima is already on its index. Had the
    // index file been removed and made anew, the two would work on different ones and the table
    // created next would stay unseen.
    EXPECT_EQ(tabelas(proxima, "MARCA_DA_OUTRA"), 0);
    EXPECT_EQ(sqlite3_exec(outra, "CREATE TABLE MARCA_DA_OUTRA (X)", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(outra);
    EXPECT_EQ(tabelas(proxima, "MARCA_DA_OUTRA"), 1);
    sqlite3_close(proxima);
    sqlite3_close(outra);
}

// The session user may use company 1 and not 2, and the view of permitted companies agrees with
// one row.
TEST(HostRoutines, AnswerForTheSessionUser)
{
    KorvaTestDb db;
    auto s = db.Session();
    const QString perm = QStringLiteral("SELECT KORVA.PERMISSAO_EMPRESA(:e) FROM DUAL");
    EXPECT_EQ(s->Execute(perm, {{QStringLiteral("e"), ftFloat, 1.0}}).Rows[0][0].toLongLong(), 1);
    EXPECT_EQ(s->Execute(perm, {{QStringLiteral("e"), ftFloat, 2.0}}).Rows[0][0].toLongLong(), 0);
    EXPECT_EQ(s->Execute(QStringLiteral("SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS")).Rows[0][0].toLongLong(), 1);
    const QString msg = QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual");
    // An ordinary message comes back unchanged, while the ORA-01400 text below is replaced by a
    // sentence for the user.
    EXPECT_EQ(s->Execute(msg, {{QStringLiteral("1"), ftString, QStringLiteral("Arquivo não encontrado")}})
                  .Rows[0][0]
                  .toString(),
              QStringLiteral("Arquivo não encontrado"));
    EXPECT_EQ(s->Execute(msg, {{QStringLiteral("1"), ftString, QStringLiteral("ORA-01400: cannot insert NULL")}})
                  .Rows[0][0]
                  .toString(),
              QStringLiteral("Um campo obrigatório não foi preenchido."));
}

// One call has an argument too many and the other lacks its argument; both must give the same
// PLS-00306 text with the routine's name.
TEST(HostRoutines, WrongArgumentsAndUnknownRoutinesAreDatabaseErrors)
{
    KorvaTestDb db;
    auto s = db.Session();
    EXPECT_TRUE(Raises(
        [&] { s->Execute(QStringLiteral("SELECT KORVA.PERMISSAO_EMPRESA(1, 2) FROM DUAL")); },
        QStringLiteral(
            "ORA-06550: PLS-00306: número incorreto de tipos de argumentos na chamada para 'KORVA.PERMISSAO_EMPRESA'")));
    EXPECT_TRUE(Raises(
        [&] { s->Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA; END;")); },
        QStringLiteral(
            "ORA-06550: PLS-00306: número incorreto de tipos de argumentos na chamada para 'KORVA.PKG_KORVA.SET_EMPRESA'")));
    // Only the name is looked for, as the rest of the message is not fixed here. FAIL covers a
    // call that raises nothing.
    try {
        s->Execute(QStringLiteral("SELECT KORVA_FIN.PKG_TITULO_PAGAR.VALOR_NAO_REGISTRADO(1) FROM DUAL"));
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_NAO_REGISTRADO")))
            << e.Message.toStdString();
    }
    // The registry stays open: a later area registers its own routine and it runs.
    db.Host().Routines()->Register(QStringLiteral("korva_fin.descricao_titulo"),
                                   [](OracleSession &, const QVector<QVariant> &a) {
                                       return QVariant(QStringLiteral("Título %1").arg(a.value(0).toInt()));
                                   });
    EXPECT_EQ(s->Execute(QStringLiteral("SELECT KORVA_FIN.DESCRICAO_TITULO(12) FROM DUAL")).Rows[0][0].toString(),
              QStringLiteral("Título 12"));
}

} // namespace
