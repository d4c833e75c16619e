#pragma once
// The host database of the fixture (schema only) with two small tables of banks and
// their branches, the host's session attached as "Data_Base", and its statement trace.
#include "platform/data/dbtables.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "fixture/korva_test_db.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx = std::make_unique<KorvaTestDb>(false);
        conn = fx->Session();
        // The host's own bank and agency tables give way to these two small ones.
        conn->ExecuteScript(
            "DROP TABLE KORVA_FIN.BANCO;\n"
            "DROP TABLE KORVA_FIN.AGENCIA;\n"
            "CREATE TABLE KORVA_FIN.BANCO (CODIGO_BANCO NUMBER(5) NOT NULL PRIMARY KEY, NOME VARCHAR2(40),"
            " SALDO NUMBER(15,2), DATA_ABERTURA DATE, ATIVO NUMBER(1), LOGO BLOB);\n"
            "CREATE TABLE KORVA_FIN.AGENCIA (CODIGO_BANCO NUMBER(5) NOT NULL, CODIGO_AGENCIA NUMBER(5) NOT NULL,"
            " NOME VARCHAR2(40), PRIMARY KEY (CODIGO_BANCO, CODIGO_AGENCIA));\n"
            "INSERT INTO KORVA_FIN.BANCO VALUES (1, 'Banco do Brasil', 1234.5, TO_DATE('15/03/2001','DD/MM/YYYY'), 1, NULL);\n"
            "INSERT INTO KORVA_FIN.BANCO VALUES (237, 'Bradesco', NULL, NULL, 0, NULL);\n"
            "INSERT INTO KORVA_FIN.BANCO VALUES (341, 'Itaú Unibanco', -10, TO_DATE('01/12/2020','DD/MM/YYYY'), 1, NULL);\n"
            "INSERT INTO KORVA_FIN.AGENCIA VALUES (1, 10, 'Centro');\n"
            "INSERT INTO KORVA_FIN.AGENCIA VALUES (1, 11, 'Savassi');\n"
            "INSERT INTO KORVA_FIN.AGENCIA VALUES (341, 500, 'Paulista');\n"
            "COMMIT;\n");
        conn->Commit();
        conn->OnTrace = [this](const SqlTraceEntry &e) { trace.push_back(e); };
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(conn.get());
    }
    void TearDown() override
    {
        db.reset();
        if (conn)
            conn->OnTrace = nullptr;
    }

    // A query on "data_base" (the name matches in any case).
    std::unique_ptr<TQuery> query(const QString &sql, const QString &name = "Q_Teste")
    {
        auto q = std::make_unique<TQuery>();
        q->SetName(name);
        q->SetDatabaseName("data_base");
        q->SQL->SetText(sql);
        return q;
    }
    // One value straight from the database, beside the data set under test.
    QVariant scalar(const QString &sql)
    {
        const SqlResult r = conn->Execute(sql);
        return r.Rows.isEmpty() ? QVariant(QStringLiteral("<no row>")) : r.Rows[0][0];
    }
    // A second session on the same file: sees only what was committed.
    std::shared_ptr<OracleSqliteConnection> otherSession() { return fx->OpenSecond(); }

    std::unique_ptr<KorvaTestDb> fx;
    std::shared_ptr<OracleSqliteConnection> conn;
    std::unique_ptr<TDatabase> db;
    std::vector<SqlTraceEntry> trace;
};
