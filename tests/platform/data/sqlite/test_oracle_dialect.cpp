// The Oracle dialect on the embedded database: statements, sessions, errors.
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/exceptions.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Dialect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        routines = std::make_shared<OracleRoutines>();
        OracleSqliteOptions o;
        o.Routines = routines;
        o.BusyTimeoutMs = 0;
        options = o;
        db = OpenOracleSqlite(dir.filePath("t.db"), options);
        db->ExecuteScript(
            "CREATE TABLE KORVA.CLAUSULA_IN (CHAVE VARCHAR2(40) NOT NULL, DATA DATE, VALOR NUMBER(15,2), QTD NUMBER(5));\n"
            "CREATE TABLE korva.korva_session (name VARCHAR2(30), c_value VARCHAR2(4000), n_value NUMBER);\n"
            "CREATE SEQUENCE KORVA_FIN.SQ_TESTE START WITH 10 INCREMENT BY 1;\n");
    }
    SqlResult q(const QString &sql, const QVector<SqlParam> &p = {}) { return db->Execute(sql, p); }
    QVariant one(const QString &sql, const QVector<SqlParam> &p = {})
    {
        const SqlResult r = q(sql, p);
        if (r.Rows.isEmpty() || r.Rows[0].isEmpty()) return QVariant(QStringLiteral("<no row>"));
        return r.Rows[0][0];
    }
    QTemporaryDir dir;
    std::shared_ptr<OracleRoutines> routines;
    OracleSqliteOptions options;
    std::shared_ptr<OracleSqliteConnection> db;
};

TEST_F(Dialect, TextBoundAgainstDateAndNumberColumnsConverts)
{
    q("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, DATA, VALOR) VALUES (:CHAVE, :DADOS, :VALOR)",
      {{"CHAVE", ftString, "A"}, {"DADOS", ftString, "15/12/2026"}, {"valor", ftString, "1234,56"}});
    const SqlResult r = q("select chave, data, valor, data + 1 amanha from korva.clausula_in");
    ASSERT_EQ(r.Rows.size(), 1);
    EXPECT_EQ(r.Columns[1].DataType, ftDateTime);
    EXPECT_EQ(r.Rows[0][1].toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(r.Rows[0][2].toDouble(), 1234.56);
    EXPECT_EQ(r.Columns[0].DataType, ftString);
    EXPECT_EQ(r.Columns[0].Size, 40);
}

TEST_F(Dialect, SequencesAndDual)
{
    EXPECT_EQ(one("SELECT KORVA_FIN.SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL").toLongLong(), 10);
    EXPECT_EQ(one("select korva_fin.sq_teste.nextval sequencial from dual").toLongLong(), 11);
    EXPECT_EQ(one("select korva_fin.sq_teste.currval from dual").toLongLong(), 11);
}

} // namespace
