#pragma once
// A host database whose session has been handed to the library through DBSync, and
// a trace of the statements the library sends on it.
#include "core/u_biblioteca.h"
#include "core/u_datamodule_library.h"
#include "fixture/korva_test_db.h"
#include "korvafin/exports.h"
#include "platform/data/tdatabase.h"

#include <gtest/gtest.h>

class CoreSession : public ::testing::Test {
protected:
    KorvaTestDb Db;
    QStringList Trace;

    void SetUp() override
    {
        ASSERT_TRUE(BibliotecaInicializada());
        Db.Session()->OnTrace = [this](const SqlTraceEntry &e) { Trace << e.Sql; };
    }
    void TearDown() override
    {
        Db.Session()->OnTrace = nullptr;
        // The library must never outlive the host's connection it adopted.
        DataModule_Library->Database1->SetHandle(nullptr);
        Application->OnException = nullptr;
    }

    void Exec(const QString &sql, const QVector<SqlParam> &params = {}) { Db.Session()->Execute(sql, params); }
    void HandOverRow(const QString &name, const QVariant &value, int order)
    {
        Exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES (:n, :v, :o)"),
             {{QStringLiteral("n"), ftString, name},
              {QStringLiteral("v"), ftString, value},
              {QStringLiteral("o"), ftInteger, order}});
    }
    void ClearHandOver() { Exec(QStringLiteral("DELETE korva.korva_session")); }
    void Sync()
    {
        Trace.clear();
        DBSync(0, Db.Session().get(), 0);
    }
    QStringList Params() const { return DataModule_Library->Database1->Params->Lines(); }
    int Language() const { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
    qint64 Count(const QString &sql) { return Db.Session()->Execute(sql).Rows[0][0].toLongLong(); }
    // The session user's rights row, committed as the host's administration would.
    void DireitosUsuario(int NoInsert, int NoUpdate, int NoDelete)
    {
        Exec(QStringLiteral("DELETE FROM KORVA.DIREITO_USUARIO"));
        Exec(QStringLiteral("INSERT INTO KORVA.DIREITO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                            "VALUES (USER, :i, :u, :d)"),
             {{QStringLiteral("i"), ftInteger, NoInsert},
              {QStringLiteral("u"), ftInteger, NoUpdate},
              {QStringLiteral("d"), ftInteger, NoDelete}});
        Db.Session()->Commit();
    }
};

// The library attached to the host's session, hand-over done, for the routines' tests.
class Synced : public CoreSession {
protected:
    void SetUp() override
    {
        CoreSession::SetUp();
        Db.Host().WriteHandOver();
        Sync();
        Trace.clear();
    }
};
