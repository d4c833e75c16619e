// Oracle constructs of the list statements on the embedded database: WM_CONCAT over
// distinct values, DECODE with nulls, the TO_CHAR formats of the payable-titles list,
// outer joins written with JOIN, CAST to VARCHAR2 and a new table only when absent.
#include "fixture/korva_test_db.h"
#include <gtest/gtest.h>

namespace {

class Listas : public ::testing::Test {
protected:
    KorvaTestDb db{false};
    // Declared after db because members are initialised in declaration order, and this one calls
    // it; destruction runs in reverse, so this pointer is released first.
    std::shared_ptr<OracleSqliteConnection> s = db.Session();
    // Gives the first column of the first row. No rows also gives a null QVariant, so isNull() on
    // the result can't tell an empty result from a null value.
    QVariant one(const QString &sql, const QVector<SqlParam> &p = {})
    {
        const SqlResult r = s->Execute(sql, p);
        return r.Rows.isEmpty() ? QVariant() : r.Rows[0].value(0);
    }
    void SetUp() override
    {
        s->Execute(QStringLiteral("CREATE TABLE KORVA_FIN.T_LISTA (GRUPO NUMBER(5), VALOR VARCHAR2(10))"));
        // Group 1 gets A, B, A and a null; group 2 gets C. The split keeps empty parts, so "1|"
        // still has a p[1], which is bound below as null.
        for (const char *v : {"1|A", "1|B", "1|A", "1|", "2|C"}) {
            const QStringList p = QString::fromLatin1(v).split(QLatin1Char('|'));
            s->Execute(QStringLiteral("INSERT INTO KORVA_FIN.T_LISTA VALUES (:g, :v)"),
                       {{QStringLiteral("g"), ftInteger, p[0].toInt()},
                        {QStringLiteral("v"), ftString, p[1].isEmpty() ? QVariant() : QVariant(p[1])}});
        }
    }
};

TEST_F(Listas, WmConcatJoinsTheDistinctNonNullValuesWithCommas)
{
    // The second A is folded by DISTINCT and the null is skipped, leaving two values out of four
    // rows.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(WM_CONCAT(DISTINCT VALOR) AS VARCHAR2(100)) FROM KORVA_FIN.T_LISTA "
                                 "WHERE GRUPO = 1"))
                  .toString(),
              QStringLiteral("A,B"));
    // No ORDER BY here: the expected text relies on the rows being read in the order SetUp
    // inserted them.
    EXPECT_EQ(one(QStringLiteral("SELECT WM_CONCAT(VALOR) FROM KORVA_FIN.T_LISTA WHERE GRUPO = 1")).toString(),
              QStringLiteral("A,B,A"));
    EXPECT_TRUE(one(QStringLiteral("SELECT WM_CONCAT(VALOR) FROM KORVA_FIN.T_LISTA WHERE GRUPO = 9")).isNull());
    const SqlResult r = s->Execute(
        QStringLiteral("SELECT GRUPO, WM_CONCAT(DISTINCT VALOR) FROM KORVA_FIN.T_LISTA GROUP BY GRUPO ORDER BY GRUPO"));
    // Fatal on purpose: the next line indexes the second row.
    ASSERT_EQ(r.Rows.size(), 2);
    EXPECT_EQ(r.Rows[1][1].toString(), QStringLiteral("C"));
}

TEST_F(Listas, DecodeMatchesNullsAndFallsToItsDefault)
{
    // Unlike the = operator, DECODE takes two nulls as equal.
    EXPECT_EQ(one(QStringLiteral("SELECT DECODE(NULL, NULL, 'nulo', 'outro') FROM DUAL")).toString(),
              QStringLiteral("nulo"));
    EXPECT_EQ(one(QStringLiteral("SELECT DECODE('R', 'N', 'Pendente', 'R', 'Não Aprovado') FROM DUAL")).toString(),
              QStringLiteral("Não Aprovado"));
    // No pair matches and there is no trailing default, so the result is null.
    EXPECT_TRUE(one(QStringLiteral("SELECT DECODE('X', 'P', '%', 'V', '$') FROM DUAL")).isNull());
    // A and B make the distinct count 2, as the null is not counted; 2 differs from 1, so the
    // default is taken.
    EXPECT_EQ(one(QStringLiteral("SELECT DECODE(COUNT(DISTINCT VALOR), 1, MAX(VALOR), 'DIVERSAS') FROM "
                                 "KORVA_FIN.T_LISTA WHERE GRUPO = 1"))
                  .toString(),
              QStringLiteral("DIVERSAS"));
}

TEST_F(Listas, ToCharWritesTheListsFormats)
{
    // Without FM the format keeps a leading blank for the sign, hence the space before 07.
    EXPECT_EQ(one(QStringLiteral("SELECT '(' || TO_CHAR(7, '09') || ')' FROM DUAL")).toString(),
              QStringLiteral("( 07)"));
    EXPECT_EQ(one(QStringLiteral("SELECT TO_CHAR(5.428, 'FM9990D000') FROM DUAL")).toString(), QStringLiteral("5,428"));
    // The 0 before D forces the units digit, and the three after it pad the decimals.
    EXPECT_EQ(one(QStringLiteral("SELECT TO_CHAR(0.5, 'FM9990D000') FROM DUAL")).toString(), QStringLiteral("0,500"));
    EXPECT_EQ(one(QStringLiteral("SELECT TO_CHAR(:d, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"),
                  {{QStringLiteral("d"), ftDateTime, QDateTime(QDate(2026, 12, 5), QTime(14, 3, 9), Qt::UTC)}})
                  .toString(),
              QStringLiteral("05/12/2026 14:03:09"));
}

TEST_F(Listas, OuterJoinsKeepTheRowsWithoutAMatch)
{
    s->Execute(QStringLiteral("CREATE TABLE KORVA_FIN.T_NOME (GRUPO NUMBER(5), NOME VARCHAR2(10))"));
    s->Execute(QStringLiteral("INSERT INTO KORVA_FIN.T_NOME VALUES (1, 'um')"));
    // The filter is on L, the side kept whole, so it drops only the null VALOR; group 2 sorts
    // last, at index 3, with no name to join.
    const SqlResult r = s->Execute(QStringLiteral(
        "SELECT L.GRUPO, N.NOME FROM KORVA_FIN.T_LISTA L LEFT JOIN KORVA_FIN.T_NOME N ON N.GRUPO = L.GRUPO "
        "WHERE L.VALOR IS NOT NULL ORDER BY L.GRUPO, L.VALOR"));
    ASSERT_EQ(r.Rows.size(), 4);
    EXPECT_EQ(r.Rows[0][1].toString(), QStringLiteral("um"));
    EXPECT_TRUE(r.Rows[3][1].isNull());
}

TEST_F(Listas, ATableMadeOnlyWhenAbsentKeepsTheOneThatExists)
{
    s->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS KORVA_FIN.T_LISTA (OUTRA NUMBER(1))"));
    // Five are SetUp's rows, the null one included, since COUNT(*) counts rows.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.T_LISTA")).toInt(), 5);
}

} // namespace
