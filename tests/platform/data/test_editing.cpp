// Edit, insert, post, cancel and delete: states, values and the order of events.
#include "data_support.h"
#include "fixture/raises.h"

namespace {

class Editing : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        q = query("SELECT CODIGO_BANCO, NOME, SALDO, LOGO FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO", "Q_Banco");
        // Makes a handler that appends its own name to `events`. The pointer is kept, not the
        // characters, so only string literals may be passed.
        auto log = [this](const char *name) { return [this, name](TDataSet *) { events << name; }; };
        q->BeforeInsert = log("BeforeInsert");
        q->AfterInsert = log("AfterInsert");
        q->OnNewRecord = [this](TDataSet *ds) {
            events << "OnNewRecord";
            ds->FieldByName("SALDO")->SetAsFloat(0); // a default is not a change of the user's
        };
        q->BeforeEdit = log("BeforeEdit");
        q->AfterEdit = log("AfterEdit");
        q->BeforePost = log("BeforePost");
        q->AfterPost = log("AfterPost");
        q->BeforeCancel = log("BeforeCancel");
        q->AfterCancel = log("AfterCancel");
        q->BeforeDelete = log("BeforeDelete");
        q->AfterDelete = log("AfterDelete");
        q->BeforeScroll = log("BeforeScroll");
        q->AfterScroll = log("AfterScroll");
        q->BeforeOpen = log("BeforeOpen");
        q->AfterOpen = log("AfterOpen");
        q->BeforeClose = log("BeforeClose");
        q->AfterClose = log("AfterClose");
        // Posted changes stay pending in the set, which is what lets the tests below look at
        // UpdateStatus, UpdatesPending and the old values after Post.
        q->SetCachedUpdates(true);
        // Opening already logs three events, so a test that checks a later sequence calls take()
        // first to drop them.
        q->Open();
    }
    // Returns the log and empties it, so each check sees only the events since the previous
    // take().
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
    std::unique_ptr<TQuery> q;
    QStringList events;
};

TEST_F(Editing, OpenAndCloseRunTheirEvents)
{
    EXPECT_EQ(take(), QStringList({"BeforeOpen", "AfterOpen", "AfterScroll"}));
    q->Close();
    EXPECT_EQ(take(), QStringList({"BeforeClose", "AfterClose"}));
}

TEST_F(Editing, EventsComeInTheOrderWindowsRelyOn)
{
    take();
    q->Edit();
    EXPECT_EQ(q->State(), dsEdit);
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    // Edit and Post stay on the same record, so no scroll events appear.
    EXPECT_EQ(take(), QStringList({"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));

    q->Append();
    EXPECT_EQ(q->State(), dsInsert);
    // The scroll pair is nested inside the insert pair, and OnNewRecord runs when the new record
    // is already there to receive defaults, before AfterInsert.
    EXPECT_EQ(take(), QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    EXPECT_FALSE(q->Modified()); // OnNewRecord's default does not count
    EXPECT_DOUBLE_EQ(q->FieldByName("SALDO")->AsFloat(), 0);
    q->Cancel();
    // Cancelling the insert brings no scroll events, although the appended record disappears and
    // the count is back at 3.
    EXPECT_EQ(take(), QStringList({"BeforeCancel", "AfterCancel"}));
    EXPECT_EQ(q->RecordCount(), 3);

    q->Last();
    take();
    q->Delete();
    // Deleting the last of three records moves the cursor to the one before it, bank 237, hence
    // the scroll events around the removal.
    EXPECT_EQ(take(), QStringList({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
}

TEST_F(Editing, ValuesOldValuesAndCancel)
{
    TField *nome = q->FieldByName("NOME");
    q->Edit();
    nome->SetAsString("Banco do Brasil S.A.");
    EXPECT_TRUE(q->Modified());
    EXPECT_EQ(nome->AsString(), "Banco do Brasil S.A.");
    // During the edit the field holds both values: AsString gives the new one, OldValue the one
    // read from the database. Cancel puts the latter back.
    EXPECT_EQ(nome->OldValue().toString(), "Banco do Brasil");
    q->Cancel();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(nome->AsString(), "Banco do Brasil");

    q->Edit();
    nome->SetAsString("BB");
    q->FieldByName("SALDO")->Clear();
    q->Post();
    EXPECT_EQ(nome->AsString(), "BB");
    EXPECT_TRUE(q->FieldByName("SALDO")->IsNull());
    // Until applied, the value as read stays the old value.
    EXPECT_EQ(nome->OldValue().toString(), "Banco do Brasil");
    EXPECT_EQ(q->UpdateStatus(), usModified);

    q->Insert();
    // An inserted record was never read from the database, so its old values are null.
    EXPECT_TRUE(nome->OldValue().isNull());
    nome->SetAsString("Novo");
    q->FieldByName("SALDO")->SetAsString("12,5"); // typed text converts by the field's type
    EXPECT_DOUBLE_EQ(q->FieldByName("SALDO")->AsFloat(), 12.5);
    // Text that is no number raises the error at the assignment, not at Post; the record remains
    // in insert and can still be posted.
    EXPECT_THROW(q->FieldByName("SALDO")->SetAsString("doze"), EConvertError);
    q->Post();
    EXPECT_EQ(q->RecNo(), 1); // Insert puts the record before the current one
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->UpdateStatus(), usInserted);
}

TEST_F(Editing, WritingOrPostingWhileBrowsingIsRefused)
{
    // The message starts with the name given to the query in SetUp, which tells the user which
    // data set refused.
    try {
        q->FieldByName("NOME")->SetAsString("x");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message, "Q_Banco: O conjunto de dados não está em modo de edição ou inserção");
    }
    EXPECT_TRUE(Raises([&] { q->Post(); },
                       QStringLiteral("Q_Banco: O conjunto de dados não está em modo de edição ou inserção")));
    EXPECT_NO_THROW(q->Cancel()); // nothing to cancel
    // A read-only field does not stop the record from entering edit; only writing to that field is
    // refused. A read-only data set, further down, already refuses Edit and Append.
    q->FieldByName("NOME")->SetReadOnly(true);
    q->Edit();
    EXPECT_TRUE(Raises([&] { q->FieldByName("NOME")->SetAsString("x"); },
                       QStringLiteral("Q_Banco: O campo 'NOME' não pode ser modificado")));
    q->Cancel();
    q->SetReadOnly(true);
    EXPECT_TRUE(Raises([&] { q->Edit(); },
                       QStringLiteral("Q_Banco: Não é possível modificar um conjunto de dados somente leitura")));
    EXPECT_TRUE(Raises([&] { q->Append(); },
                       QStringLiteral("Q_Banco: Não é possível modificar um conjunto de dados somente leitura")));
}

TEST_F(Editing, AbortInBeforePostKeepsTheRecordInEdit)
{
    // Takes the place of the logging handler. Abort() leaves Post by an exception, so the record
    // stays in edit with the text as typed, and a corrected value can be posted without calling
    // Edit again.
    q->BeforePost = [](TDataSet *ds) {
        if (ds->FieldByName("NOME")->AsString().isEmpty())
            Abort();
    };
    q->Edit();
    q->FieldByName("NOME")->SetAsString("");
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "");
    q->FieldByName("NOME")->SetAsString("Ok");
    q->Post();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Ok");
}

TEST_F(Editing, AbortInBeforeInsertOrDeleteChangesNothing)
{
    // Both handlers raise before the set is touched, so the state, the record count and the
    // pending updates must be as they were after Open.
    q->BeforeInsert = [](TDataSet *) { Abort(); };
    q->BeforeDelete = [](TDataSet *) { Abort(); };
    EXPECT_THROW(q->Append(), EAbort);
    EXPECT_THROW(q->Delete(), EAbort);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(Editing, MovingPostsAChangedRecordAndDropsAnUntouchedInsert)
{
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    // Moving away posts the changed record by itself; no call to Post is needed to keep "BB".
    q->Next();
    EXPECT_EQ(q->State(), dsBrowse);
    q->First();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "BB");

    q->Append();
    take();
    q->First();
    // The default that OnNewRecord wrote to SALDO does not make the record modified, so leaving it
    // cancels instead of posting. The cancel is complete before the scroll begins.
    EXPECT_EQ(take(), QStringList({"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}));
    EXPECT_EQ(q->RecordCount(), 3);

    q->Append();
    // A single assigned field is enough for the insert to be posted on leaving: 3 + 1 = 4 records.
    // It stays where it was appended, so 104 comes after 237 in spite of the query's ORDER BY.
    q->FieldByName("CODIGO_BANCO")->SetAsInteger(104);
    q->First();
    EXPECT_EQ(q->RecordCount(), 4);
    q->Last();
    EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 104);
}

TEST_F(Editing, EditOnAnEmptySetInsertsAndDeleteInInsertCancels)
{
    // The condition is false for every row, which gives an open set with fields but no records.
    auto e = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO WHERE 1 = 0");
    e->SetCachedUpdates(true);
    e->Open();
    e->Edit();
    EXPECT_EQ(e->State(), dsInsert);
    // Deleting a record that was not posted yet merely discards it, and the set is empty again.
    e->Delete();
    EXPECT_EQ(e->State(), dsBrowse);
    EXPECT_TRUE(e->IsEmpty());
}

TEST_F(Editing, RequiredFieldMustHaveAValue)
{
    q->FieldByName("CODIGO_BANCO")->SetRequired(true);
    q->Append();
    q->FieldByName("NOME")->SetAsString("Sem código");
    // The check runs in Post and leaves the set in insert, so the missing value can still be
    // filled in.
    EXPECT_TRUE(Raises([&] { q->Post(); }, QStringLiteral("Q_Banco: O campo 'CODIGO_BANCO' deve ter um valor")));
    EXPECT_EQ(q->State(), dsInsert);
}

TEST_F(Editing, BlobsTrackWhetherTheirContentWasAssigned)
{
    TField *logo = q->FieldByName("LOGO");
    EXPECT_EQ(logo->ClassName(), "TBlobField");
    q->Edit();
    EXPECT_FALSE(logo->Modified());
    // The length is given because the bytes contain a zero: without it the array would end there,
    // with 8 bytes instead of 10.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\xff", 10);
    logo->SetAsBytes(png);
    EXPECT_TRUE(logo->Modified());
    EXPECT_EQ(logo->AsBytes(), png);
    q->Post();
    // Post clears the mark but keeps the content; entering edit alone does not set it.
    EXPECT_FALSE(logo->Modified());
    EXPECT_EQ(logo->AsBytes(), png);
}

TEST_F(Editing, DisabledControlsHearOneChangeAtTheEnd)
{
    TDataSource ds;
    ds.SetDataSet(q.get());
    int changes = 0;
    // Attached after SetDataSet, so the count does not include what attaching the source may
    // report.
    ds.OnDataChange = [&](TDataSource *, TField *) { ++changes; };
    q->DisableControls();
    while (!q->Eof())
        q->Next();
    q->First();
    EXPECT_EQ(changes, 0);
    q->EnableControls();
    // One report stands for all the moves, and it comes even though the cursor is back on the
    // record where it started.
    EXPECT_EQ(changes, 1);
    q->Next();
    EXPECT_EQ(changes, 2);
}

// A change made while controls are disabled and no source listens is still told when they
// are enabled again, to a source that came in between.
TEST_F(Editing, ASourceAttachedWhileControlsAreDisabledHearsTheChangeAtTheEnd)
{
    q->DisableControls();
    q->Next();
    TDataSource ds;
    int changes = 0;
    ds.OnDataChange = [&](TDataSource *, TField *) { ++changes; };
    ds.SetDataSet(q.get());
    // Attaching may report changes of its own; counting from here leaves just the one that
    // EnableControls must deliver.
    const int attached = changes;
    q->EnableControls();
    EXPECT_EQ(changes, attached + 1);
    EXPECT_EQ(ds.DataSet()->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
}

} // namespace
