// The Qt Sql session that a real Oracle runs behind (QOCI / QODBC). No Oracle here: the
// same code path is checked on Qt's own SQLite driver with plain SQL.
#include "platform/data/dbtables.h"
#include "fixture/raises.h"
#include "platform/data/qtsql/qtsqlconnection.h"
#include "platform/exceptions.h"
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class QtSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here also keeps the test's body from running, which would otherwise use a null
        // `conn`.
        if (!QSqlDatabase::isDriverAvailable("QSQLITE"))
            GTEST_SKIP() << "Qt's SQLite driver is not installed";
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("qt.db");
        // A database file, unlike one in memory, can be opened by a second session, which the
        // commit tests need.
        conn = std::make_unique<QtSqlConnection>("QSQLITE", file, "", "");
        conn->Execute("CREATE TABLE conta (id INTEGER PRIMARY KEY, nome TEXT, saldo REAL, aberta TEXT)");
        // Ends the transaction that created the table; otherwise the first Rollback in a test
        // would take the table away too.
        conn->Commit();
    }
    // Declared before `conn` and so destroyed after it: the session closes its file before the
    // directory is removed.
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<QtSqlConnection> conn;
};

TEST_F(QtSql, BindsByNameInAnyCaseAndReadsTypedColumns)
{
    const SqlResult ins = conn->Execute("INSERT INTO conta (id, nome, saldo) VALUES (:ID, :Nome, :saldo)",
                                        {{"id", ftInteger, 7}, {"NOME", ftString, "Caixa"}, {"SALDO", ftFloat, 10.25}});
    EXPECT_EQ(ins.RowsAffected, 1);
    // The null values still carry their field types and must come back as nulls, not as "" or 0.
    conn->Execute("INSERT INTO conta (id, nome, saldo) VALUES (:id, :nome, :saldo)",
                  {{"id", ftInteger, 8}, {"nome", ftString, QVariant()}, {"saldo", ftFloat, QVariant()}});
    const SqlResult r =
        conn->Execute("SELECT id, nome, saldo FROM conta WHERE id >= :minimo ORDER BY id", {{"MINIMO", ftInteger, 7}});
    ASSERT_EQ(r.Columns.size(), 3);
    EXPECT_EQ(r.Columns[1].Name, "nome");
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[0][0].toLongLong(), 7);
    EXPECT_EQ(r.Rows[0][1].toString(), "Caixa");
    EXPECT_DOUBLE_EQ(r.Rows[0][2].toDouble(), 10.25);
    EXPECT_TRUE(r.Rows[1][1].isNull());
    EXPECT_TRUE(r.Rows[1][2].isNull());
    // A placeholder without a matching parameter is an error naming it, not a silent null.
    EXPECT_TRUE(Raises([&] { conn->Execute("SELECT * FROM conta WHERE id = :faltando"); },
                       QStringLiteral("No value for parameter 'faltando'")));
}

TEST_F(QtSql, WorkStaysPendingUntilCommitAndRollbackUndoesIt)
{
    // A second session on the same file, which can see only what `conn` has committed.
    QtSqlConnection other("QSQLITE", file, "", "");
    conn->Execute("INSERT INTO conta (id, nome) VALUES (1, 'a')");
    conn->Rollback();
    EXPECT_TRUE(conn->Execute("SELECT * FROM conta").Rows.isEmpty());
    conn->Execute("INSERT INTO conta (id, nome) VALUES (2, 'b')");
    conn->Commit();
    other.Rollback(); // a fresh read transaction sees the commit
    EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM conta").Rows[0][0].toInt(), 1);
}

TEST_F(QtSql, DatabaseErrorsCarryTheDriversText)
{
    try {
        conn->Execute("SELECT * FROM tabela_inexistente");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains("tabela_inexistente")) << e.Message.toStdString();
    }
    // A failed statement must leave the session usable for the next one.
    EXPECT_NO_THROW(conn->Execute("SELECT 1"));
    // An unknown driver is refused by the constructor itself, so no half-open session comes into
    // being.
    EXPECT_TRUE(Raises([&] { QtSqlConnection("QNAO_EXISTE", file, "", ""); },
                       QStringLiteral("O driver QNAO_EXISTE do Qt Sql não está instalado")));
}

TEST_F(QtSql, ADatabaseLogsInThroughItsParameters)
{
    TDatabase d;
    d.SetDatabaseName("Data_QtSql");
    d.Params->SetText("QT DRIVER=QSQLITE\nSERVER NAME=" + file + "\nUSER NAME=korva\nPASSWORD=x");
    int connects = 0;
    d.AfterConnect = [&](TDatabase *) { ++connects; };
    TQuery q;
    // The query finds its database by name, in any case; no pointer links the two objects.
    q.SetDatabaseName("data_qtsql");
    q.SQL->SetText("INSERT INTO conta (id, nome) VALUES (:ID, :NOME)");
    // The parameters exist as soon as the SQL text is set, taken from its placeholders.
    q.ParamByName("id")->SetAsInteger(5);
    q.ParamByName("nome")->SetAsString("via TQuery");
    q.ExecSQL();
    // Nothing opened the database explicitly: ExecSQL logged in when it needed the session, and
    // only once.
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(q.RowsAffected(), 1);
    // The row is read back through `conn`, another session, so it has to be committed first.
    d.Commit();
    // value(0) yields an empty default when no row came back, so a missing row fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(conn->Execute("SELECT nome FROM conta WHERE id = 5").Rows.value(0).value(0).toString(), "via TQuery");
}

} // namespace
