#pragma once
// The printing exports on the host's demo database: the library attached to the host's
// session, and the invoices or receivables the host lists for a run.
#include "core/u_datamodule_library.h"
#include "fixture/korva_test_db.h"
#include "host_nota_faturada.h"
#include "korvafin/exports.h"
#include "platform/data/tdatabase.h"

#include <gtest/gtest.h>
#include <memory>

class ImpressaoFixture : public ::testing::Test {
protected:
    KorvaTestDb Db{true};
    std::shared_ptr<OracleSqliteConnection> Session = Db.Session();

    void SetUp() override
    {
        Db.Host().WriteHandOver();
        DBSync(0, Session.get(), 0);
        Session->Commit();
    }
    void TearDown() override { DataModule_Library->Database1->SetHandle(nullptr); }
    // KORVA.CLAUSULA_IN key 0 (invoices) or 2 (receivables), committed.
    void Lista(int Chave, const QList<double> &Numeros)
    {
        ListaClausulaIn(Session.get(), Chave, Numeros);
        Session->Commit();
    }
};
