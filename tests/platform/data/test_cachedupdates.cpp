// Cached updates applied through TUpdateSQL inside the caller's transaction, the way
// the record-editing windows save: post, apply, commit; on error roll back, keep the cache.
#include "data_support.h"
#include "fixture/raises.h"

namespace {

class Cached : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        upd = std::make_unique<TUpdateSQL>();
        upd->InsertSQL->SetText("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SALDO)\n"
                                "VALUES (:CODIGO_BANCO, :NOME, :SALDO)");
        upd->ModifySQL->SetText(
            "UPDATE KORVA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME, SALDO = :SALDO\n"
            "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
        upd->DeleteSQL->SetText("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :old_codigo_banco");
        q = query("SELECT CODIGO_BANCO, NOME, SALDO FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO", "Q_Banco");
        q->SetCachedUpdates(true);
        q->SetUpdateObject(upd.get());
        q->Open();
    }
    // The save of the record-editing windows.
    void grava()
    {
        if (!db->InTransaction())
            db->StartTransaction();
        try {
            if (q->State() == dsEdit || q->State() == dsInsert)
                q->Post();
            q->ApplyUpdates();
            if (db->InTransaction())
                db->Commit();
        } catch (...) {
            if (db->InTransaction())
                db->Rollback();
            throw;
        }
        q->CommitUpdates();
    }
    QString committedName(int codigo)
    {
        auto other = otherSession();
        const SqlResult r =
            other->Execute("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :C", {{"C", ftInteger, codigo}});
        return r.Rows.isEmpty() ? QStringLiteral("<no row>") : r.Rows[0][0].toString();
    }
    std::unique_ptr<TUpdateSQL> upd;
    std::unique_ptr<TQuery> q;
};

TEST_F(Cached, PostedChangesStayInMemoryUntilApplied)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1").toString(), "Banco do Brasil");
}

TEST_F(Cached, ApplyRunsEachChangeWithNewAndOldValuesAndCommits)
{
    q->Edit();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(2); // the key itself changes: OLD_ finds the row
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    q->Append();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(104);
    q->FieldByName("NOME")->SetAsString("Caixa 'Econômica'");
    q->Post();
    ASSERT_TRUE(q->Locate("CODIGO_BANCO", 237));
    q->Delete();
    trace.clear();
    grava();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(committedName(2), "BB");
    EXPECT_EQ(committedName(1), "<no row>");
    EXPECT_EQ(committedName(104), "Caixa 'Econômica'");
    EXPECT_EQ(committedName(237), "<no row>");

    // In the order the changes were made, values as binds only.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_TRUE(trace[0].Sql.startsWith("UPDATE KORVA_FIN.BANCO"));
    ASSERT_EQ(trace[0].Params.size(), 4);
    EXPECT_EQ(trace[0].Params[3].Name, "OLD_CODIGO_BANCO");
    EXPECT_EQ(trace[0].Params[3].Value.toLongLong(), 1);
    EXPECT_EQ(trace[0].Params[0].Value.toLongLong(), 2);
    EXPECT_TRUE(trace[1].Sql.startsWith("INSERT"));
    EXPECT_FALSE(trace[1].Sql.contains("Econômica"));
    EXPECT_TRUE(trace[2].Sql.startsWith("DELETE"));
    EXPECT_EQ(trace[2].Params[0].Value.toLongLong(), 237);
}

TEST_F(Cached, AFailureRollsBackTheWholeSaveAndKeepsTheCacheToSaveAgain)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    q->Append();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(341); // already there: the insert fails
    q->FieldByName("NOME")->SetAsString("Duplicado");
    EXPECT_TRUE(Raises([&] { grava(); }, QStringLiteral("ORA-00001")));
    EXPECT_FALSE(db->InTransaction());
    // The modify that ran before the failing insert is undone with it.
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1").toString(), "Banco do Brasil");
    EXPECT_EQ(committedName(1), "Banco do Brasil");
    // Nothing the user typed is lost.
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 4);
    ASSERT_TRUE(q->Locate("NOME", "Duplicado"));
    EXPECT_EQ(q->UpdateStatus(), usInserted);
    q->Edit();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(342);
    grava();
    EXPECT_EQ(committedName(1), "BB");
    EXPECT_EQ(committedName(342), "Duplicado");
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(Cached, ARowChangedMeanwhileFailsTheUpdate)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    conn->Execute("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1");
    try {
        grava();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.startsWith("Q_Banco: Update failed")) << e.Message.toStdString();
    }
    EXPECT_TRUE(q->UpdatesPending());
    // The rollback brought the row back; saving again now works.
    grava();
    EXPECT_EQ(committedName(1), "BB");
}

TEST_F(Cached, CancelUpdatesBringsBackWhatWasRead)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    q->Next();
    q->Delete(); // Bradesco
    q->Append();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(104);
    q->Post();
    q->First();
    q->Delete(); // the modified Banco do Brasil
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    ASSERT_EQ(q->RecordCount(), 3);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName("NOME")->AsString();
    EXPECT_EQ(names, QStringList({"Banco do Brasil", "Bradesco", "Itaú Unibanco"}));
}

TEST_F(Cached, RevertRecordUndoesOnlyTheCurrentRecord)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Brad");
    q->Post();
    q->RevertRecord();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");
    q->First();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "BB");
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(Cached, ApplyNeedsCachedModeAndStatements)
{
    auto plain = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO");
    plain->Open();
    EXPECT_TRUE(Raises([&] { plain->ApplyUpdates(); }, QStringLiteral("Q_Teste: Not in cached update mode")));
    plain->Close();
    plain->SetCachedUpdates(true);
    plain->Open();
    plain->Edit();
    plain->FieldByName("NOME")->SetAsString("x");
    EXPECT_TRUE(Raises([&] { plain->ApplyUpdates(); },
                       QStringLiteral("Q_Teste: No update object to apply the changes"))); // no update object
    EXPECT_TRUE(plain->UpdatesPending());

    upd->DeleteSQL->Clear();
    q->Delete();
    EXPECT_TRUE(
        Raises([&] { q->ApplyUpdates(); }, QStringLiteral("Q_Banco: No SQL statement available to delete the record")));
}

TEST_F(Cached, ANoOpModifyStatementAppliesARereadRecord)
{
    // The browse list re-reads one row this way: a modify that touches only DUAL.
    upd->ModifySQL->SetText("UPDATE DUAL SET DUMMY = DUMMY");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Relido");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Relido");
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1").toString(), "Banco do Brasil");
}

TEST_F(Cached, WithoutCacheAnUpdateObjectWritesAtPost)
{
    q->Close();
    q->SetCachedUpdates(false);
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1").toString(), "BB");
    q->Append();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(237);
    EXPECT_TRUE(Raises([&] { q->Post(); }, QStringLiteral("ORA-00001")));
    EXPECT_EQ(q->State(), dsInsert); // what was typed is still there
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(238);
    q->Post();
    q->Delete();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO").toInt(), 3);
}

TEST_F(Cached, DatabaseApplyUpdatesIsOneTransaction)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    db->ApplyUpdates({q.get()});
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(committedName(1), "BB");

    q->Edit();
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(341);
    q->Post();
    EXPECT_TRUE(Raises([&] { db->ApplyUpdates({q.get()}); }, QStringLiteral("ORA-00001")));
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_FALSE(db->InTransaction());
}

} // namespace
