/*
 * Before each test, creates and fills two tables through the session, commits, and builds a
 * database component, a query and a data source on top of that session. The query reaches the
 * database by its name and the data source reaches the query by pointer, so they are set up in
 * that order and released in the opposite one. SetUp only assigns the query's text; a test opens
 * it when it needs rows.
 */
#pragma once
// A host database with a small table of payable titles for the data-aware controls,
// attached as "Data_Base", and a query with its data source over it.
#include "fixture/korva_test_db.h"
#include "platform/data/dbtables.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/data/tdatasource.h"
#include "fixture/scripted_dialogs.h"

#include <gtest/gtest.h>

class UiDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx = std::make_unique<KorvaTestDb>(false);
        conn = fx->Session();
        // Title 3 has a null due date and a null origin, so the controls also meet empty fields;
        // titles 1 and 3 share company 1, so a look-up by CODIGO_EMPRESA meets a repeated key.
        conn->ExecuteScript(
            "CREATE TABLE KORVA_FIN.TITULO_TESTE (SEQUENCIAL NUMBER(10) NOT NULL PRIMARY KEY,"
            " NUMERO_TITULO VARCHAR2(20), VALOR NUMBER(15,2), DATA_VENCIMENTO DATE, PAGO NUMBER(1),"
            " ORIGEM VARCHAR2(1), CODIGO_EMPRESA NUMBER(5));\n"
            "CREATE TABLE KORVA_FIN.EMPRESA_TESTE (CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(40));\n"
            "INSERT INTO KORVA_FIN.TITULO_TESTE VALUES (1, 'NF-1001', 150.5, TO_DATE('10/01/2027','DD/MM/YYYY'), 0, 'M', 1);\n"
            "INSERT INTO KORVA_FIN.TITULO_TESTE VALUES (2, 'NF-1002', 2000, TO_DATE('20/02/2027','DD/MM/YYYY'), 1, 'P', 2);\n"
            "INSERT INTO KORVA_FIN.TITULO_TESTE VALUES (3, 'DUP-7', 19.99, NULL, 0, NULL, 1);\n"
            "INSERT INTO KORVA_FIN.EMPRESA_TESTE VALUES (1, 'Korva Matriz');\n"
            "INSERT INTO KORVA_FIN.EMPRESA_TESTE VALUES (2, 'Korva Filial Sul');\n"
            "COMMIT;\n");
        conn->Commit();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        // The handle is a raw pointer; the conn member keeps the session alive while db uses it.
        db->SetHandle(conn.get());
        Q_Titulo = std::make_unique<TQuery>();
        Q_Titulo->SetName("Q_Titulo");
        Q_Titulo->SetDatabaseName("Data_Base");
        // Ordering by the key fixes the row sequence as 1, 2, 3.
        Q_Titulo->SQL->SetText("SELECT SEQUENCIAL, NUMERO_TITULO, VALOR, DATA_VENCIMENTO, PAGO, ORIGEM, CODIGO_EMPRESA"
                               " FROM KORVA_FIN.TITULO_TESTE ORDER BY SEQUENCIAL");
        DS_Titulo = std::make_unique<TDataSource>();
        DS_Titulo->SetDataSet(Q_Titulo.get());
    }
    void TearDown() override
    {
        DS_Titulo.reset();
        Q_Titulo.reset();
        db.reset();
    }
    ScriptedDialogs dlg;
    std::unique_ptr<KorvaTestDb> fx;
    std::shared_ptr<OracleSqliteConnection> conn;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TQuery> Q_Titulo;
    std::unique_ptr<TDataSource> DS_Titulo;
};
