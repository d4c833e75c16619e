// The column dictionary on the embedded database: ALL_TAB_COLUMNS lists what the host's
// tables and views really hold, follows a table created later, and knows nothing else.
#include "fixture/korva_test_db.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

namespace {

class Catalogue : public ::testing::Test {
protected:
    KorvaTestDb db;
    std::shared_ptr<OracleSqliteConnection> s = db.Session();

    qint64 Colunas(const char *Owner, const char *Table, const QString &Column)
    {
        return s
            ->Execute(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = :o AND TABLE_NAME = :t "
                                     "AND COLUMN_NAME = :c"),
                      {{QStringLiteral("o"), ftString, QString::fromLatin1(Owner)},
                       {QStringLiteral("t"), ftString, QString::fromLatin1(Table)},
                       {QStringLiteral("c"), ftString, Column}})
            .Rows[0][0]
            .toLongLong();
    }
};

TEST_F(Catalogue, AnswersRealColumnsAndRefusesOthers)
{
    struct Caso {
        const char *Owner, *Table, *Column;
        qint64 Esperado;
    };
    const Caso casos[] = {
        {"KORVA_FIN", "TITULO_PAGAR_MODALIDADE", "CODIGO_BARRA_BOLETO", 1},
        {"KORVA_FIN", "TITULO_PAGAR_MODALIDADE", "NOSSO_NUMERO", 1},
        {"KORVA_FIN", "TITULO_PAGAR_MODALIDADE", "DIGITO_LACRE_CONECT_SOCIAL", 1},
        {"KORVA_FIN", "V_CONFIG_BOLETO", "DESCRICAO_TIPO", 1}, // views too
        {"korva_ven", "ENTIDADE", "ATIVA", 0},                 // owners are stored in upper case
        {"KORVA_VEN", "ENTIDADE", "ATIVA", 1},                 // a table created in lower case
        {"KORVA_FIN", "TITULO_PAGAR_MODALIDADE", "codigo_barra_boleto", 0},
        {"KORVA_FIN", "TITULO_PAGAR_MODALIDADE", "CODIGO_BARRAS", 0},
        {"KORVA_FIN", "TITULO_PAGAR", "CODIGO_BARRA", 0}, // a column of another table
        {"KORVA_FIS", "TITULO_PAGAR_MODALIDADE", "CODIGO_BARRA_BOLETO", 0},
        {"", "DUAL", "DUMMY", 0}, // the stand-in's own tables are no owner's
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Colunas(c.Owner, c.Table, QString::fromLatin1(c.Column)), c.Esperado)
            << c.Owner << "." << c.Table << "." << c.Column;
}

TEST_F(Catalogue, TypesOrderAndNullabilityAsOracleListsThem)
{
    const SqlResult r = s->Execute(
        QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, NULLABLE FROM ALL_TAB_COLUMNS WHERE OWNER = 'KORVA_FIN' "
                       "AND TABLE_NAME = 'TIPO_CODBAR' ORDER BY COLUMN_ID"));
    QStringList l;
    for (const auto &row : r.Rows)
        l << row[0].toString() + QLatin1Char(' ') + row[1].toString() + QLatin1Char(' ') + row[2].toString();
    EXPECT_EQ(l,
              (QStringList{"ID_TIPO_CODBAR NUMBER N", "CODIGO_BANCO NUMBER N", "DESCRICAO VARCHAR2 Y",
                           "CODIGO_BARRA_PADRAO NUMBER Y"}));
}

TEST_F(Catalogue, FollowsTablesCreatedAfterTheSessionOpened)
{
    EXPECT_EQ(Colunas("KORVA_GER", "NOVA", QStringLiteral("X")), 0);
    s->Execute(QStringLiteral("CREATE TABLE KORVA_GER.NOVA (X NUMBER(3))"));
    EXPECT_EQ(Colunas("KORVA_GER", "NOVA", QStringLiteral("X")), 1);
    // Another session sees it as well: the view is each session's own.
    EXPECT_EQ(db.OpenSecond()
                  ->Execute(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'NOVA'"))
                  .Rows[0][0]
                  .toLongLong(),
              1);
}

} // namespace
