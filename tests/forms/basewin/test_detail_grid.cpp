// The simple record dialog over a real query: insert keeps the window open for the next
// record, change posts and closes, consultation disables the fields; a missing data set
// is reported and the host is only asked to end.
#include "core/session/core_session.h"

#include "forms/c_detail_grid.h"
#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"
#include "fixture/scripted_dialogs.h"

namespace {

// The smallest dialog that exercises the base: an edit that takes the first focus and a memo,
// giving the consultation test two kinds of field to find disabled.
class TF_Cheque : public TF_Detail_Grid {
public:
    explicit TF_Cheque(TComponent *AOwner) : TF_Detail_Grid(AOwner)
    {
        SetName(QStringLiteral("F_Cheque"));
        Chave = new TEdit(this);
        Chave->SetName(QStringLiteral("Chave"));
        Chave->SetParent(this);
        Memo1 = new TMemo(this);
        Memo1->SetName(QStringLiteral("Memo1"));
        Memo1->SetParent(this);
        // The insert test expects the focus on this control once the window is up.
        FirstTabField = Chave;
    }
    TEdit *Chave;
    TMemo *Memo1;
};

// Each test starts with one stored row, key A, an open query over it and a dialog not yet shown.
// The dialog receives the query only through the call under test.
class DetailGrid : public Synced {
protected:
    void SetUp() override
    {
        Synced::SetUp();
        // Stored before the query opens, so every count below starts from 1.
        Exec(QStringLiteral("INSERT INTO korva_fis.inconsistencia_pendente (codigo_empresa, chave) VALUES (1, 'A')"));
        Q = new TQuery(nullptr);
        Q->SetDatabaseName(QStringLiteral("Data_Base"));
        Q->SQL->Add(
            QStringLiteral("select codigo_empresa, chave from korva_fis.inconsistencia_pendente order by chave"));
        U = new TUpdateSQL(nullptr);
        U->InsertSQL->Add(QStringLiteral("insert into korva_fis.inconsistencia_pendente (codigo_empresa, chave) "
                                         "values (:CODIGO_EMPRESA, :CHAVE)"));
        // OLD_CHAVE carries the key as it was before the edit. Changing A to Z needs it: the row
        // is still stored under A when the update looks for it.
        U->ModifySQL->Add(QStringLiteral("update korva_fis.inconsistencia_pendente set chave = :CHAVE "
                                         "where chave = :OLD_CHAVE"));
        Q->SetUpdateObject(U);
        Q->Open();
        F = CreateForm<TF_Cheque>(nullptr);
    }
    void TearDown() override
    {
        // The window goes first, as it may have been given Q; then Q, which refers to U; then U,
        // and the base fixture last.
        F->Free();
        delete Q;
        delete U;
        Synced::TearDown();
    }
    // Counts in the database itself, apart from the records Q holds, so a post that reached only
    // one of the two shows up.
    qint64 Rows() { return Count(QStringLiteral("SELECT COUNT(*) FROM korva_fis.inconsistencia_pendente")); }
    ScriptedDialogs dialogs;
    TQuery *Q = nullptr;
    TUpdateSQL *U = nullptr;
    TF_Cheque *F = nullptr;
};

TEST_F(DetailGrid, InsertPostsAndStartsTheNextRecordCancelaDropsIt)
{
    // Set before NovoRegistro, which shows the window and returns only after this script has ended
    // it.
    dialogs.OnModal([&](TForm *) {
        EXPECT_EQ(Q->State(), dsInsert);
        EXPECT_EQ(F->ActiveControl(), F->Chave);
        Q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(1);
        Q->FieldByName(QStringLiteral("CHAVE"))->SetAsString(QStringLiteral("B"));
        F->B_OK->Click();
        EXPECT_TRUE(F->Visible());
        // OK has posted B and begun another insert. Cancela then drops that blank record, so A and
        // B make 2 rows, not 3.
        EXPECT_EQ(Q->State(), dsInsert);
        F->B_Cancela->Click();
    });
    F->NovoRegistro(Q);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->RecordCount(), 2);
}

TEST_F(DetailGrid, ClosingAfterAnInsertDropsTheEmptyNextRecord)
{
    dialogs.OnModal([&](TForm *) {
        Q->FieldByName(QStringLiteral("CHAVE"))->SetAsString(QStringLiteral("B"));
        F->B_OK->Click();
        // Closing the window has to do the same as Cancela: B stays, the blank record goes and Q
        // returns to browsing.
        F->Close();
    });
    F->NovoRegistro(Q);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->RecordCount(), 2);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(DetailGrid, ChangePostsAndClosesTheCloseBoxCancels)
{
    dialogs.OnModal([&](TForm *) {
        EXPECT_EQ(Q->State(), dsEdit);
        Q->FieldByName(QStringLiteral("CHAVE"))->SetAsString(QStringLiteral("Z"));
        // Unlike an insert, a change needs no second click: OK both posts and ends the modal show.
        F->B_OK->Click();
    });
    F->AlteraRegistro(Q);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->FieldByName(QStringLiteral("CHAVE"))->AsString(), QStringLiteral("Z"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM korva_fis.inconsistencia_pendente WHERE chave = 'Z'")), 1);

    // Starts from the Z left by the first half. Y is typed but never posted, so the field must
    // read Z again after the close.
    dialogs.OnModal([&](TForm *) {
        Q->FieldByName(QStringLiteral("CHAVE"))->SetAsString(QStringLiteral("Y"));
        F->Close();
    });
    F->AlteraRegistro(Q);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->FieldByName(QStringLiteral("CHAVE"))->AsString(), QStringLiteral("Z"));
}

TEST_F(DetailGrid, ConsultationDisablesTheFieldsAndOkCloses)
{
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(F->Chave->Enabled());
        EXPECT_FALSE(F->Memo1->Enabled());
        // The button has to stay enabled while the fields are not, or the window could not be left
        // through it.
        EXPECT_TRUE(F->B_OK->Enabled());
        // No edit was begun, so OK has nothing to post and only closes.
        EXPECT_EQ(Q->State(), dsBrowse);
        F->B_OK->Click();
    });
    F->ConsultaRegistro(Q);
    EXPECT_FALSE(F->Visible());
}

TEST_F(DetailGrid, WithoutADataSetTheErrorIsShownAndTheHostOnlyAsked)
{
    // The window ends its own show, cancelled, as it activates.
    dialogs.OnModal([](TForm *f) { EXPECT_EQ(f->ModalResult(), mrCancel); });
    F->NovoRegistro(nullptr);
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.Calls.empty());
    EXPECT_EQ(dialogs.Calls.back().Text, QStringLiteral("Procedimento inválido de ativação do formulário."));
    // Only the flag is set: NovoRegistro has returned and the process is still running to check
    // it.
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(F->Visible());
}

} // namespace
