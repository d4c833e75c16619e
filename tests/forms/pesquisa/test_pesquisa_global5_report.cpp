// The multi-select look-up: ticked keys, every column of a single choice or of the one
// row a search left, the active/inactive filter, tick buttons, colours, and a failing
// statement reported to the user without a half-built list.
#include "pesquisa_fixture.h"

#include "core/u_biblioteca.h"
#include "forms/c_pesquisa_global5_report.h"

namespace {

// Runs the report look-up through scripted dialogs: a test fills parametrosPesquisa, queues its
// handler and calls Open, which answers with an optional list of strings. The list holds the
// ticked keys, or every column of one row when a single row was chosen or left by a search; it is
// missing after a cancel or an error. Open puts the parameters back to their defaults, so they
// must be filled again before each call. SEL is a constant 0 in the select; ticks change it in the
// fetched rows and are not sent to the database.
const QString Marcaveis = QStringLiteral("select 0 SEL, codigo_banco \"Código\", nome \"Nome\" from korva_fin.banco");
// Codes below 400 count as active, which splits the banks evenly: 1, 237 and 341 active, 422, 655
// and 756 inactive.
const QString ComSituacao = QStringLiteral("select 0 SEL, codigo_banco \"Código\", nome \"Nome\", "
                                           "case when codigo_banco < 400 then 1 else 0 end ATIVO from korva_fin.banco");

class PesquisaReport : public PesquisaTest {
protected:
    TF_PesquisaGlobal5Report *F = nullptr;
    void SetUp() override
    {
        PesquisaTest::SetUp();
        F = F_PesquisaGlobal5Report;
        ASSERT_NE(F, nullptr);
        // The window is reused: what the last test typed stays in it.
        F->Word_Search->SetText(QString());
    }
    // Sets what a multiple choice needs and leaves the other parameters at their defaults.
    // ResultField 1 yields the code, although SEL stands before it in the statement.
    void Multipla(const QString &Sql)
    {
        F->parametrosPesquisa.Sql = Sql;
        F->parametrosPesquisa.utilizaMultiplasSelecao = true;
        F->parametrosPesquisa.ResultField = 1;
    }
    // Ticks a row the way the user does: the check box of the grid's first column.
    void Tick(int Row)
    {
        QAbstractItemModel *m = F->cxGrid1DBTableView1->Site()->model();
        // Rows count from 0 here. A failed ASSERT leaves this helper but not the test that called
        // it, which goes on without the tick.
        ASSERT_TRUE(m->flags(m->index(Row, 0)) & Qt::ItemIsUserCheckable);
        ASSERT_TRUE(m->setData(m->index(Row, 0), Qt::Checked, Qt::CheckStateRole));
    }
    QStringList Codes() { return Column(F->Query, QStringLiteral("Código")); }
    // Looks at the statement and the multiple-choice flag, the two that Multipla changes from
    // their defaults.
    bool Reset() const { return F->parametrosPesquisa.Sql.isEmpty() && !F->parametrosPesquisa.utilizaMultiplasSelecao; }
};

TEST_F(PesquisaReport, MultiSelectReturnsTheTickedKeysWhichNeverReachTheDatabase)
{
    Multipla(Marcaveis);
    dialogs.OnModal(QStringLiteral("F_PesquisaGlobal5Report"), [&](TForm *) {
        EXPECT_TRUE(F->pnlMultiplasSelecao->Visible());
        EXPECT_TRUE(F->grdColunSelecionado->Visible());
        EXPECT_FALSE(F->pnlAtivo->Visible());
        // SEL is a column of the statement but is not offered as something to search by.
        EXPECT_EQ(F->ComboBox1->Items(), (QStringList{"Código", "Nome"}));
        EXPECT_EQ(F->ComboBox1->Text(), QStringLiteral("Nome"));
        EXPECT_EQ(F->ComboBox2->Text(), QStringLiteral("Contendo"));
        EXPECT_EQ(F->ActiveControl(), F->Word_Search);
        EXPECT_EQ(F->Query->SQL->Lines().first(), QStringLiteral("SELECT T.*  FROM ("));
        EXPECT_EQ(Codes(), (QStringList{"1", "237", "341", "422", "655", "756"}));
        // Grid rows 1 and 3, counted from 0, are banks 237 and 422, the keys expected from Open.
        Tick(1);
        Tick(3);
        EXPECT_EQ(Column(F->Query, QStringLiteral("SEL")), (QStringList{"0", "1", "0", "1", "0", "0"}));
        F->B_OK->Click();
    });
    const auto chosen = F->Open();
    // Stops the test when there is no list, since the next line reads through the optional.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (QStringList{"237", "422"}));
    EXPECT_TRUE(Reset());
    EXPECT_FALSE(F->Query->Active());
    // Goes through the whole trace, not just the statements on the bank table, so a tick written
    // anywhere would show.
    for (const QString &s : Trace)
        EXPECT_FALSE(s.contains(QStringLiteral("UPDATE"), Qt::CaseInsensitive)) << s.toStdString();
}

TEST_F(PesquisaReport, TickButtonsMarkClearAndInvertAndADoubleClickTicksAndConfirms)
{
    Multipla(Marcaveis);
    dialogs.OnModal([&](TForm *) {
        // The buttons change every row, and the cursor must be back on record 3 afterwards, so the
        // user does not lose the place.
        F->Query->SetRecNo(3);
        F->b_SelecionarTodos->Click();
        EXPECT_EQ(Column(F->Query, QStringLiteral("SEL")), QStringList(6, QStringLiteral("1")));
        EXPECT_EQ(F->Query->RecNo(), 3);
        F->b_DesmarcarTodos->Click();
        EXPECT_EQ(Column(F->Query, QStringLiteral("SEL")), QStringList(6, QStringLiteral("0")));
        Tick(0);
        Tick(4);
        const QStringList ticks = Column(F->Query, QStringLiteral("SEL"));
        // Ticks on rows 0 and 4 read 1,0,0,0,1,0 and turn into 0,1,1,1,0,1; inverting a second
        // time gives the first pattern again.
        F->b_InverterSelecao->Click();
        EXPECT_EQ(Column(F->Query, QStringLiteral("SEL")), (QStringList{"0", "1", "1", "1", "0", "1"}));
        F->b_InverterSelecao->Click();
        EXPECT_EQ(Column(F->Query, QStringLiteral("SEL")), ticks);
        // Record 6 is bank 756, not ticked so far. The double click ticks it and confirms, adding
        // it to 1 and 655.
        F->Query->SetRecNo(6);
        F->cxGrid1DBTableView1->OnDblClick(F->cxGrid1DBTableView1);
    });
    EXPECT_EQ(F->Open().value_or(QStringList{"none"}), (QStringList{"1", "655", "756"}));
}

// One row left by a search overrides the multiple choice: nothing is ticked, yet the whole row
// comes back, with its SEL of 0 in front, instead of a list of keys.
TEST_F(PesquisaReport, ASearchThatLeavesOneRowClosesAndReturnsEveryColumnTickedOrNot)
{
    Multipla(Marcaveis);
    dialogs.OnModal([&](TForm *) {
        F->Word_Search->SetText(QStringLiteral("bradesco"));
        F->Word_Search->SetFocus();
        F->PressKey(VK_RETURN);
        // Enter alone has set the result; the handler clicks no button.
        EXPECT_EQ(F->ModalResult(), mrOk);
    });
    EXPECT_EQ(F->Open().value_or(QStringList{"none"}), (QStringList{"0", "237", "Bradesco"}));
}

TEST_F(PesquisaReport, SingleSelectionReturnsEveryColumnOfTheCurrentRow)
{
    // The multiple-choice flag is not touched and stays off, so no SEL column is needed and OK
    // returns the current row.
    F->parametrosPesquisa.Sql = QStringLiteral("select codigo_banco \"Código\", nome \"Nome\" from korva_fin.banco");
    dialogs.OnModal([&](TForm *) {
        EXPECT_FALSE(F->pnlMultiplasSelecao->Visible());
        EXPECT_FALSE(F->grdColunSelecionado->Visible());
        EXPECT_EQ(F->ColunaGrade(1)->FieldName(), QStringLiteral("Código"));
        EXPECT_EQ(F->ColunaGrade(2)->FieldName(), QStringLiteral("Nome"));
        EXPECT_TRUE(F->ColunaGrade(2)->Visible());
        // Grid columns count from 1 and follow the statement; it has two, so the third stays
        // hidden.
        EXPECT_FALSE(F->ColunaGrade(3)->Visible());
        ASSERT_TRUE(F->Query->Locate(QStringLiteral("Código"), 341));
        F->OK1->Click();
    });
    EXPECT_EQ(F->Open().value_or(QStringList{"none"}), (QStringList{"341", "Itau Unibanco"}));
    EXPECT_TRUE(Reset());
}

TEST_F(PesquisaReport, CancelReturnsNoneAndResetsTheParameters)
{
    Multipla(Marcaveis);
    // A value other than the default, so that finding 3 again after Open proves a reset.
    F->parametrosPesquisa.DefaultOperator = 1;
    dialogs.OnModal([&](TForm *) {
        Tick(2);
        F->Cancela1->Click();
    });
    EXPECT_FALSE(F->Open().has_value());
    EXPECT_TRUE(Reset());
    EXPECT_EQ(F->parametrosPesquisa.ResultField, 1);
    EXPECT_EQ(F->parametrosPesquisa.DefaultField, 2);
    EXPECT_EQ(F->parametrosPesquisa.DefaultOperator, 3);
    EXPECT_EQ(F->parametrosPesquisa.Style, pgWordSearch);
}

TEST_F(PesquisaReport, TheSituationFilterListsActiveRowsFirstAndRefusesNoChoice)
{
    Multipla(ComSituacao);
    dialogs.OnModal([&](TForm *) {
        EXPECT_TRUE(F->pnlAtivo->Visible());
        // The test did not set this name: the window found the column in the caller's statement.
        EXPECT_EQ(F->parametrosPesquisa.nomeCampoAtivo, QStringLiteral("ATIVO"));
        EXPECT_EQ(F->grdAtivo->FieldName(), QStringLiteral("ATIVO"));
        EXPECT_EQ(F->ComboBox1->Items(), (QStringList{"Código", "Nome"}));
        // ATIVO is the third column but is shown through grdAtivo, so its ordinary grid column
        // stays hidden.
        EXPECT_FALSE(F->ColunaGrade(3)->Visible());
        // The window opens with active rows alone; adding the inactive box gives all six, and
        // clearing the active one then leaves the other three.
        EXPECT_EQ(Codes(), (QStringList{"1", "237", "341"}));
        F->chkInativos->SetChecked(true);
        EXPECT_EQ(Codes().size(), 6);
        F->chkAtivos->SetChecked(false);
        EXPECT_EQ(Codes(), (QStringList{"422", "655", "756"}));
        const QStringList sql = F->Query->SQL->Lines();
        // Clearing the last box would leave no situation to list. The window shows a message and
        // keeps both the statement and the rows as they were.
        F->chkInativos->SetChecked(false);
        EXPECT_EQ(dialogs.Messages(),
                  QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
        EXPECT_EQ(dialogs.Calls.back().Type, mtInformation);
        EXPECT_EQ(F->Query->SQL->Lines(), sql);
        EXPECT_EQ(Codes(), (QStringList{"422", "655", "756"}));
        F->B_Cancela->Click();
    });
    EXPECT_FALSE(F->Open().has_value());
}

TEST_F(PesquisaReport, SelectedRowsAreWhiteOnBlueInactiveRowsRedOthersBlack)
{
    Multipla(ComSituacao);
    dialogs.OnModal([&](TForm *) {
        F->chkInativos->SetChecked(true);
        ASSERT_EQ(Codes().size(), 6);
        // Record numbers start at 1 and grid rows at 0, so record 2 is the row asked for as 1
        // below.
        F->Query->SetRecNo(2);
        TcxGridSite *site = F->cxGrid1DBTableView1->Site();
        const TCellDrawInfo selected = site->CellColors(1, 1);
        EXPECT_TRUE(selected.Selected);
        EXPECT_EQ(selected.TextColor, clWhite);
        EXPECT_EQ(selected.BrushColor, TColor(0x6A240A));
        EXPECT_EQ(site->CellColors(0, 1).TextColor, clBlack); // 1, active
        EXPECT_EQ(site->CellColors(4, 2).TextColor, clRed);   // 655, inactive
        // The grid's model must hand out the same colour that CellColors computes for the cell.
        EXPECT_EQ(site->model()->data(site->model()->index(4, 2), Qt::ForegroundRole).value<QColor>(),
                  ColorToQColor(clRed));
        F->B_Cancela->Click();
    });
    F->Open();

    // Without the situation panel every row is black.
    Multipla(Marcaveis);
    dialogs.OnModal([&](TForm *) {
        // The same cell of bank 655 that was red above: this statement has no ATIVO, so there is
        // no situation to colour by.
        EXPECT_EQ(F->cxGrid1DBTableView1->Site()->CellColors(4, 2).TextColor, clBlack);
        F->B_Cancela->Click();
    });
    F->Open();
}

TEST_F(PesquisaReport, AFailingStatementIsShownResetsAndGivesNoList)
{
    // "INATIVO" mentions ATIVO: the situation panel turns on, but there is no such column.
    F->parametrosPesquisa.Sql =
        QStringLiteral("select codigo_banco \"Código\", nome \"Nome\", 'INATIVO' situacao from korva_fin.banco");
    QStringList shown;
    // Open does not raise to its caller; the error arrives at this handler, which notes its class.
    Application->OnException = [&](TObject *, const Exception &E) { shown << E.ClassName(); };
    // No dialog is queued, because the statement fails before the window is shown.
    EXPECT_FALSE(F->Open().has_value());
    EXPECT_EQ(shown, QStringList{QStringLiteral("EDatabaseError")});
    EXPECT_TRUE(F->pnlAtivo->Visible());
    EXPECT_TRUE(Reset());
    EXPECT_TRUE(F->parametrosPesquisa.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(F->Visible());
    EXPECT_FALSE(F->Query->Active());

    // A key column past the statement's end fails while the list is built: nothing returned.
    Multipla(Marcaveis);
    // The statement has three columns, so position 7 does not exist. The window opens and takes
    // ticks as usual, and the error comes after OK, when the keys are read.
    F->parametrosPesquisa.ResultField = 7;
    dialogs.OnModal([&](TForm *) {
        Tick(0);
        Tick(1);
        F->B_OK->Click();
    });
    EXPECT_FALSE(F->Open().has_value());
    // The handler is still in place, so the second failure adds one more entry.
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(Reset());
}

} // namespace
