// The record-editing window over the bank records: insert, change and delete through a
// derived window, the save in one transaction with OnCommit inside it, failures rolled
// back whole with the cache kept, the rights read only where they are asked, the
// read-only showing of a user without update rights, and the questions on closing.
#include "banco_fixture.h"
#include "fixture/raises.h"

#include "forms/c_detail_grid2.h"

namespace {

// Drives a bank window derived from TF_DetailGrid2 over the fixture's cached-updates query. Each
// test first scripts what happens while the window is open, then calls an operation such as
// NovoRegistro, which returns only after the window has closed. Results are checked on two sides:
// the test's own session sees uncommitted work, while the second session sees only what was
// committed. The derived class counts its FormShow calls, which lets the tests tell a showing that
// ran the handler from one that skipped it.
class TF_Banco_Detalhe : public TF_BancoDetalheT<TF_DetailGrid2> {
public:
    using TF_BancoDetalheT::TF_BancoDetalheT;
    int Mostrado = 0;
    void FormShow(TObject *Sender) override
    {
        ++Mostrado;
        TF_DetailGrid2::FormShow(Sender);
    }
};

// Adds the window to the bank fixture and records the operation code of every OnCommit call. Tests
// that need a failing or checking OnCommit replace the handler, and Commits then stays empty
// unless their own handler fills it.
class DetailGrid2 : public BancoFixture {
protected:
    void SetUp() override
    {
        BancoFixture::SetUp();
        F = CreateForm<TF_Banco_Detalhe>(nullptr);
        // The base SetUp has already created and opened Q, which the window's data source is
        // attached to here.
        F->Edita(Q.get());
        F->OnCommit = [this](quint8 op) { Commits << op; };
    }
    void TearDown() override
    {
        // The window goes first because its data source still points at the query, which the base
        // TearDown destroys.
        F->Free();
        BancoFixture::TearDown();
    }
    TF_Banco_Detalhe *F = nullptr;
    // Holds 0 for a saved insert or change and 1 for a delete, in the order they were committed.
    QList<int> Commits;
};

TEST_F(DetailGrid2, RecordCreatedChangedAndDeletedThroughTheWindow)
{
    dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
        EXPECT_EQ(Q->State(), dsInsert);
        // E_Nome has the focus because the window names it as its FirstTabField.
        EXPECT_EQ(F->ActiveControl(), F->E_Nome);
        // The window has no control for the bank code, so the field is set directly; only the name
        // goes through an edit.
        Campo("CODIGO_BANCO")->SetAsInteger(745);
        F->E_Nome->SetText(QStringLiteral("Citibank"));
        F->B_Grava->Click();
    });
    F->NovoRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 745 AND NOME = 'Citibank'")), 1);
    EXPECT_FALSE(Q->UpdatesPending());
    EXPECT_EQ(Q->State(), dsBrowse);

    // The change and the delete act on the query's current record, so bank 745 must be the one
    // located.
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 745));
    dialogs.OnModal([&](TForm *) {
        EXPECT_EQ(Q->State(), dsEdit);
        F->E_Nome->SetText(QStringLiteral("Banco Citibank"));
        F->B_Grava->Click();
    });
    F->AlteraRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 745 AND NOME = 'Banco Citibank'")), 1);

    // A refused delete must leave no trace: it removes nothing and adds no entry to Commits.
    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrNo);
    F->ExcluiRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 745")), 1);

    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    F->ExcluiRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 745")), 0);
    EXPECT_FALSE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 745));
    EXPECT_FALSE(Q->UpdatesPending());
    // Four operations give three entries: insert 0, change 0, the refused delete nothing, the
    // confirmed delete 1.
    EXPECT_EQ(Commits, (QList<int>{0, 0, 1}));
}

TEST_F(DetailGrid2, WithoutAQueryTheOperationsSaySoAndShowNothing)
{
    EXPECT_TRUE(Raises([&] { F->NovoRegistro(nullptr); }, QStringLiteral("Nenhuma tabela em edição.")));
    EXPECT_TRUE(Raises([&] { F->AlteraRegistro(nullptr); }, QStringLiteral("Nenhuma tabela em edição.")));
    // With a yes at hand, the delete cannot fail to happen merely because the question was
    // refused; the missing query has to stop it.
    dialogs.Answer(mrYes);
    EXPECT_TRUE(Raises([&] { F->ExcluiRegistro(nullptr); }, QStringLiteral("Nenhuma tabela em edição.")));
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());
    EXPECT_FALSE(F->Visible());
}

TEST_F(DetailGrid2, OnCommitRunsInsideTheOneTransactionThatAlsoCommitsTheHostsWork)
{
    // A transaction the host left open is joined, and its work committed with the save.
    DataModule_Library->Database1->StartTransaction();
    // This update stays uncommitted in the open transaction, so only the window's save can make it
    // visible to the second session.
    Exec(QStringLiteral("UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 400' WHERE CODIGO_BANCO = 1"));
    F->OnCommit = [this](quint8 op) {
        Commits << op;
        // Inside OnCommit the new row is already written but not yet committed: this session
        // counts 1 and the second session 0.
        EXPECT_EQ(Bancos(QStringLiteral("CODIGO_BANCO = 999")), 1);
        EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 999")), 0);
        EXPECT_TRUE(DataModule_Library->Database1->InTransaction());
    };
    dialogs.OnModal([&](TForm *) {
        Campo("CODIGO_BANCO")->SetAsInteger(999);
        Campo("NOME")->SetAsString(QStringLiteral("Banco Teste"));
        F->B_Grava->Click();
    });
    F->NovoRegistro(Q.get());
    EXPECT_EQ(Commits, QList<int>{0});
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 999")), 1);
    // The host's own update became visible together with the new bank, although the test never
    // committed it.
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 1 AND LEIAUTE_PAGFOR = 'CNAB 400'")), 1);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

// A save fails in the database (a bank code already taken) or in the derived window's
// OnCommit after it wrote a row of its own: nothing stays written, the record is back in
// edit with what was typed, its change still cached, and the corrected save goes through.
struct FalhaGravacao {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char *Nome;
    // The code used in the first, failing save; the correction always uses 888.
    int Codigo;
    // True makes OnCommit throw after its own insert; false leaves the failure to the repeated
    // bank code.
    bool FalhaNoCommit;
    // Kept as UTF-8 because one of the messages has an accented letter, and decoded accordingly
    // where it is compared.
    const char *Erro;
};

class GravacaoQueFalha : public DetailGrid2, public ::testing::WithParamInterface<FalhaGravacao> {};

TEST_P(GravacaoQueFalha, RollsBackWholeKeepsTheCacheAndSavesOnceCorrected)
{
    const FalhaGravacao caso = GetParam();
    // A separate flag, since the window stays open between the failing save and the corrected one
    // and the handler must change its answer in between.
    bool falhar = caso.FalhaNoCommit;
    F->OnCommit = [&](quint8) {
        // The branch row is written before the throw, so that the rollback has to undo work of the
        // derived window as well as the bank itself.
        Exec(QStringLiteral("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) "
                            "VALUES (KORVA_FIN.SQ_AGENCIA.NEXTVAL, :b, '0001', 'Matriz')"),
             {{QStringLiteral("b"), ftInteger, Campo("CODIGO_BANCO")->AsInteger()}});
        if (falhar)
            throw EDatabaseError(QStringLiteral("ORA-20001: Agência recusada"));
    };
    dialogs.OnModal([&](TForm *) {
        Campo("CODIGO_BANCO")->SetAsInteger(caso.Codigo);
        F->E_Nome->SetText(QStringLiteral("Banco Novo"));
        // The exception is caught inside the modal script, which keeps the window open for the
        // second try.
        EXPECT_TRUE(Raises([&] { F->B_Grava->Click(); }, QString::fromUtf8(caso.Erro)));
        // The record began as an insert but comes back in dsEdit, because it is already held in
        // the query's cache.
        EXPECT_EQ(Q->State(), dsEdit);
        EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Banco Novo"));
        EXPECT_TRUE(Q->UpdatesPending());
        // Counted in the session that did the writing: 0 here means rolled back, not just
        // uncommitted.
        EXPECT_EQ(Bancos(QStringLiteral("NOME = 'Banco Novo'")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.AGENCIA WHERE CODIGO_AGENCIA = '0001'")), 0);
        EXPECT_FALSE(DataModule_Library->Database1->InTransaction());

        // Both causes are removed at once, so the same steps serve either case: a free code cures
        // the repeated one, and the cleared flag cures OnCommit.
        Campo("CODIGO_BANCO")->SetAsInteger(888);
        falhar = false;
        F->B_Grava->Click();
    });
    F->NovoRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 888 AND NOME = 'Banco Novo'")), 1);
    // Counting by name alone shows that the failed try left no second bank behind under 237 or
    // 777.
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("NOME = 'Banco Novo'")), 1);
    EXPECT_FALSE(Q->UpdatesPending());
}

// Code 237 is one of the fixture's banks, so its insert breaks the unique key. Code 777 is free,
// so the bank is written and only OnCommit fails.
INSTANTIATE_TEST_SUITE_P(, GravacaoQueFalha,
                         ::testing::Values(FalhaGravacao{"CodigoRepetido", 237, false, "ORA-00001"},
                                           FalhaGravacao{"OnCommitRecusa", 777, true, "ORA-20001: Agência recusada"}),
                         [](const auto &info) { return std::string(info.param.Nome); });

TEST_F(DetailGrid2, FailedDeleteRollsBackAndDropsEveryCachedChange)
{
    // A change to another record, bank 1, is posted to the cache without being saved; the failed
    // delete of 422 has to drop it too.
    Q->First();
    Q->Edit();
    Campo("NOME")->SetAsString(QStringLiteral("Alterado sem gravar"));
    Q->Post();
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 422));
    F->OnCommit = [](quint8 op) {
        // Only the delete's code fails, so the error can come from no other operation.
        if (op == 1)
            throw EDatabaseError(QStringLiteral("ORA-02292: registro filho encontrado"));
    };
    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    EXPECT_TRUE(Raises([&] { F->ExcluiRegistro(Q.get()); }, QStringLiteral("ORA-02292")));
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 422")), 1);
    // This session would still miss the row if the delete were merely pending; finding it proves
    // the rollback.
    EXPECT_EQ(Bancos(QStringLiteral("CODIGO_BANCO = 422")), 1);
    EXPECT_EQ(Bancos(QStringLiteral("NOME = 'Alterado sem gravar'")), 0);
    EXPECT_FALSE(Q->UpdatesPending());
    EXPECT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 422));
    // All four banks are in the query again, the one whose delete failed included.
    EXPECT_EQ(Q->RecordCount(), 4);
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 1));
    // The original name is back, so the unsaved change was discarded rather than written.
    EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Banco do Brasil"));
}

// The rights are asked at an insert, a change and a delete, never at a consultation
// (which saves nothing whatever they say).
struct LeituraDireitos {
    const char *Operacao;
    // The number of statements in the trace that ask for the update right, which stands for one
    // reading of the rights.
    int Leituras;
};

class DireitosLidos : public DetailGrid2, public ::testing::WithParamInterface<LeituraDireitos> {};

TEST_P(DireitosLidos, OnlyWhereTheOperationAsks)
{
    const QString op = QString::fromLatin1(GetParam().Operacao);
    // Insert and delete are forbidden and update is allowed. The call also clears the trace, so
    // the count at the end covers the operation alone.
    Direitos(1, 0, 1);
    if (op == QLatin1String("NovoRegistro")) {
        // Without the insert right nothing is shown.
        F->NovoRegistro(Q.get());
        EXPECT_TRUE(dialogs.ModalForms.isEmpty());
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Usuário sem permissão para incluir registros.")});
        EXPECT_EQ(Q->State(), dsBrowse);
        // One reading fills all three flags, even though the operation itself was refused.
        EXPECT_TRUE(F->NO_Insert);
        EXPECT_TRUE(F->NO_Delete);
        EXPECT_FALSE(F->NO_Update);
    } else if (op == QLatin1String("AlteraRegistro")) {
        dialogs.OnModal([&](TForm *) { F->B_Sair->Click(); });
        F->AlteraRegistro(Q.get());
        // The insert flag is filled by a change as well, which shows that the reading is not
        // limited to the right being used.
        EXPECT_TRUE(F->NO_Insert);
    } else if (op == QLatin1String("ConsultaRegistro")) {
        dialogs.OnModal([&](TForm *) {
            EXPECT_FALSE(F->B_Grava->Enabled());
            EXPECT_FALSE(F->B_Novo->Enabled());
            EXPECT_FALSE(F->Grava1->Enabled());
            EXPECT_FALSE(F->Novo1->Enabled());
            F->B_Sair->Click();
        });
        F->ConsultaRegistro(Q.get());
        // The consultation switched these off only for its own showing and has to give them back
        // on return.
        EXPECT_TRUE(F->B_Grava->Enabled());
        EXPECT_TRUE(F->Novo1->Enabled());
        // Still false although the rights row forbids inserting: the consultation did not read it.
        EXPECT_FALSE(F->NO_Insert);
    } else {
        // Without the delete right nothing is asked and nothing deleted.
        F->ExcluiRegistro(Q.get());
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Usuário sem permissão para excluir registros.")});
        EXPECT_EQ(Q->RecordCount(), 4);
        // Bank 1 is the first in the query's order and so the current record that the delete would
        // have taken.
        EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 1")), 1);
        EXPECT_TRUE(F->NO_Delete);
    }
    EXPECT_EQ(LeiturasDeDireitos(), GetParam().Leituras);
}

INSTANTIATE_TEST_SUITE_P(, DireitosLidos,
                         ::testing::Values(LeituraDireitos{"NovoRegistro", 1}, LeituraDireitos{"AlteraRegistro", 1},
                                           LeituraDireitos{"ExcluiRegistro", 1},
                                           LeituraDireitos{"ConsultaRegistro", 0}),
                         [](const auto &info) { return std::string(info.param.Operacao); });

// Update rights read as 1 give a read-only showing until the next insert; any other
// value (2 here) is allowed.
class SemAlteracao : public DetailGrid2, public ::testing::WithParamInterface<int> {};

// Three showings in a row: a change, a consultation and an insert. With the value 1, FormShow runs
// in the first and third, so Mostrado goes 1, 1, 2; with 2 it runs in each, giving 1, 2, 3.
TEST_P(SemAlteracao, DisablesTheActionsUntilTheNextInsert)
{
    const bool proibido = GetParam() == 1;
    Direitos(0, GetParam(), 0);
    dialogs.OnModal([&](TForm *) {
        // B_Extra was added to the toolbar by the derived window, so the disabling has to reach
        // buttons the base class does not know by name.
        for (TSpeedButton *b : {F->B_Novo, F->B_Grava, F->B_Extra})
            EXPECT_EQ(b->Enabled(), !proibido) << b->Name().toStdString();
        for (TMenuItem *m : {F->Novo1, F->Grava1, F->Adiciona1, F->Modifica1, F->Exclui1})
            EXPECT_EQ(m->Enabled(), !proibido) << m->Name().toStdString();
        EXPECT_TRUE(F->B_Sair->Enabled());
        EXPECT_TRUE(F->Sair1->Enabled());
        EXPECT_EQ(F->Grid_Agencias->ReadOnly(), proibido);
        // A changed record: without the right, closing asks nothing.
        Campo("NOME")->SetAsString(QStringLiteral("Outro nome"));
        if (proibido) {
            // The short cut of a disabled item does nothing; Esc still reaches the exit.
            F->PressKey(VK_INSERT);
            EXPECT_EQ(Q->State(), dsEdit);
            EXPECT_EQ(Q->RecordCount(), 4);
        } else {
            // With the right present, the same change brings up the question, and No discards it.
            dialogs.Expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        }
        // One key closes the window in both cases; only the question before it differs.
        F->PressKey(VK_ESCAPE);
    });
    F->AlteraRegistro(Q.get());
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_FALSE(Q->UpdatesPending());
    EXPECT_EQ(F->Mostrado, 1);

    // A consultation right after: the parked show handler stays parked, and whatever the
    // rights, every action but the exit is off for it.
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(F->B_Extra->Enabled());
        EXPECT_TRUE(F->B_Sair->Enabled());
        F->B_Sair->Click();
    });
    F->ConsultaRegistro(Q.get());
    EXPECT_EQ(F->Mostrado, proibido ? 1 : 2);

    // The update right is given back here, but the controls return only when the insert below
    // shows the window.
    Direitos(0, 0, 0);
    dialogs.OnModal([&](TForm *) {
        for (TSpeedButton *b : {F->B_Novo, F->B_Grava, F->B_Extra})
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        EXPECT_TRUE(F->Grava1->Enabled());
        EXPECT_FALSE(F->Grid_Agencias->ReadOnly());
        F->B_Sair->Click();
    });
    F->NovoRegistro(Q.get());
    EXPECT_EQ(F->Mostrado, proibido ? 2 : 3);
    // The list of remembered control states is empty once they have been given back.
    EXPECT_EQ(F->SavedObjectsCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(, SemAlteracao, ::testing::Values(1, 2));

// Two read-only showings in a row: the second must not take the disabled states for the
// controls' own, or a user who may insert could never save a new record again.
TEST_F(DetailGrid2, TwoReadOnlyShowingsInARowStillGiveTheActionsBackAtTheNextInsert)
{
    // Only the update right is missing, so the insert at the end is permitted.
    Direitos(0, 1, 0);
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.OnModal([&](TForm *) {
            EXPECT_FALSE(F->B_Grava->Enabled());
            EXPECT_TRUE(F->Grid_Agencias->ReadOnly());
            F->B_Sair->Click();
        });
        F->AlteraRegistro(Q.get());
    }
    // Both change showings ran FormShow, unlike a consultation that follows a read-only showing.
    EXPECT_EQ(F->Mostrado, 2);

    dialogs.OnModal([&](TForm *) {
        for (TSpeedButton *b : {F->B_Novo, F->B_Grava, F->B_Extra})
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        for (TMenuItem *m : {F->Novo1, F->Grava1, F->Exclui1})
            EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
        EXPECT_FALSE(F->Grid_Agencias->ReadOnly());
        // The fixture deleted bank 104, so the code is free and the save proves that the returned
        // buttons really work.
        Campo("CODIGO_BANCO")->SetAsInteger(104);
        Campo("NOME")->SetAsString(QStringLiteral("Caixa"));
        F->Grava1->Click();
    });
    F->NovoRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 104")), 1);
    EXPECT_EQ(F->Mostrado, 3);
    EXPECT_EQ(F->SavedObjectsCount(), 0);
}

TEST_F(DetailGrid2, TypedTextReachesTheFieldAndItsExitCheckRunsOnceBeforeSaving)
{
    int saidas = 0;
    // A handler that writes to the field itself: if it ran before the typed text arrived, it would
    // put the old name in capitals instead.
    F->E_Nome->OnExit = [&](TObject *Sender) {
        ++saidas;
        EXPECT_EQ(Sender, F->E_Nome);
        // The exit check sees the typed text already in the field.
        Campo("NOME")->SetAsString(Campo("NOME")->AsString().toUpper());
    };
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 341));
    dialogs.OnModal([&](TForm *) {
        // A failed ASSERT inside the lambda leaves only the lambda, not the whole test.
        ASSERT_EQ(F->ActiveControl(), F->E_Nome);
        F->E_Nome->SetText(QStringLiteral("Itaú Unibanco S.A."));
        F->B_Grava->Click();
        // Checked while the window is still open, so the single exit is the save's own. A speed
        // button takes no focus, and the click alone would not make the edit lose it.
        EXPECT_EQ(saidas, 1);
    });
    F->AlteraRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 341 AND NOME = 'ITAÚ UNIBANCO S.A.'")), 1);
    // The control must keep its handler after the save.
    EXPECT_TRUE(F->E_Nome->OnExit != nullptr);
}

TEST_F(DetailGrid2, NovoSavesInsertsAndPreparesTheNextRecordAsOnShowing)
{
    dialogs.OnModal([&](TForm *) {
        EXPECT_EQ(F->Mostrado, 1);
        Campo("CODIGO_BANCO")->SetAsInteger(104);
        Campo("NOME")->SetAsString(QStringLiteral("Caixa"));
        // Novo on an unsaved record does three things in one click: it saves 104, starts another
        // insert and runs FormShow again, which takes Mostrado from 1 to 2.
        F->Novo1->Click();
        EXPECT_EQ(F->Mostrado, 2);
        EXPECT_EQ(Q->State(), dsInsert);
        EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 104")), 1);
        // No question is scripted, since the blank record has not been touched.
        F->B_Sair->Click();
    });
    F->NovoRegistro(Q.get());
    // The empty next record is dropped on closing.
    EXPECT_EQ(Q->State(), dsBrowse);
    // The four banks plus 104; the dropped blank record is not counted.
    EXPECT_EQ(Q->RecordCount(), 5);
    EXPECT_EQ(Commits, QList<int>{0});
}

TEST_F(DetailGrid2, ClosingAsksOnlyWhenSomethingChangedAndFollowsTheAnswer)
{
    // Nothing changed: no question.
    dialogs.OnModal([&](TForm *) { F->B_Sair->Click(); });
    F->AlteraRegistro(Q.get());

    // Another record's change is cached but not saved; No drops it as well.
    Q->Last();
    Q->Edit();
    Campo("NOME")->SetAsString(QStringLiteral("Safra"));
    // The query is ordered by code, so this is bank 422. Post only moves the change into the
    // cache.
    Q->Post();
    Q->First();
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    dialogs.OnModal([&](TForm *f) {
        // Two changes are now open: bank 1 in edit and 422 in the cache.
        Campo("NOME")->SetAsString(QStringLiteral("BB"));
        dialogs.Expect(pergunta, mrCancel);
        F->B_Sair->Click();
        // Cancel leaves the window open and the record in edit, so the same showing can go on to
        // try No.
        EXPECT_FALSE(f->TryCloseModal());
        EXPECT_EQ(Q->State(), dsEdit);
        dialogs.Expect(pergunta, mrNo);
        F->Sair1->Click();
    });
    F->AlteraRegistro(Q.get());
    EXPECT_FALSE(Q->UpdatesPending());
    EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Banco do Brasil"));
    ASSERT_TRUE(Q->Locate(QStringLiteral("CODIGO_BANCO"), 422));
    EXPECT_EQ(Campo("NOME")->AsString(), QStringLiteral("Banco Safra S.A."));

    // Yes saves; a failing save keeps the window open and reaches the error window.
    bool falhar = true;
    // Fails until the flag is cleared, which lets one showing cover both the failing and the
    // successful save.
    F->OnCommit = [&](quint8) {
        if (falhar)
            throw EDatabaseError(QStringLiteral("ORA-20002: Banco bloqueado"));
    };
    dialogs.OnModal([&](TForm *f) {
        Campo("NOME")->SetAsString(QStringLiteral("Safra"));
        dialogs.Expect(pergunta, mrYes);
        // The failure does not come out of the click but opens the error window, which is scripted
        // to close itself at once.
        dialogs.OnModal(QStringLiteral("F_Erro"), [](TForm *erro) { erro->Close(); });
        F->B_Sair->Click();
        EXPECT_FALSE(f->TryCloseModal());
        falhar = false;
        // The change is still unsaved, so leaving asks a second time, and this yes goes through.
        dialogs.Expect(pergunta, mrYes);
        F->B_Sair->Click();
    });
    F->AlteraRegistro(Q.get());
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 422 AND NOME = 'Safra'")), 1);
}

} // namespace
