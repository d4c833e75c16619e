#pragma once
// The cheque window on the host's demo database, the library attached to its session.
#include "banking/u_impressao_cheque_drobana.h"
#include "core/u_datamodule_library.h"
#include "fixture/korva_test_db.h"
#include "korvafin/exports.h"
#include "platform/data/tdatabase.h"

#include <gtest/gtest.h>
#include <memory>

class ChequesFixture : public ::testing::Test {
protected:
    KorvaTestDb Db{true};
    std::shared_ptr<OracleSqliteConnection> Session = Db.Session();
    TF_Impressao_Cheque_Drobana *F = nullptr;

    void SetUp() override
    {
        Db.Host().WriteHandOver();
        DBSync(0, Session.get(), 0);
        Session->Commit();
    }
    void TearDown() override
    {
        if (F)
            F->Free();
        F_Impressao_Cheque_Drobana = nullptr;
        DataModule_Library->Database1->SetHandle(nullptr);
    }
    TF_Impressao_Cheque_Drobana *Abre()
    {
        F = new TF_Impressao_Cheque_Drobana(nullptr);
        F_Impressao_Cheque_Drobana = F;
        F->AfterConstruction();
        F->SetVisible(true);
        F->ArquivoCopias = Db.TempDir() + QStringLiteral("/Cheque.txt");
        return F;
    }
    // Bank 237: its default account fills agency and account.
    void EscolheBradesco()
    {
        F->AdrockSpinEdit1->SetValue(237);
        F->AdrockSpinEdit1Exit(F->AdrockSpinEdit1);
        F->b_executaClick(F->b_executa);
    }
};
