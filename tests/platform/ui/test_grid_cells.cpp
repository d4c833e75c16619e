// Grid cells beyond text: check-box columns that tick and post, read-only columns, the
// custom-draw colours; and a modal show whose result is set while it is being shown.
#include "platform/data/tfield.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "ui_data.h"

#include <QHeaderView>
#include <QTimer>

#include <functional>

namespace {

class GridCells : public UiDataTest {
protected:
    void SetUp() override
    {
        UiDataTest::SetUp();
        f = CreateForm<TForm>(nullptr);
        Q_Titulo->Open();
        grid = new TDBGrid(f);
        grid->SetParent(f);
        grid->SetDataSource(DS_Titulo.get());
        pago = grid->AddColumn("PAGO", QStringLiteral("Pago"));
        pago->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
        numero = grid->AddColumn("NUMERO_TITULO", QStringLiteral("Número"));
    }
    void TearDown() override
    {
        f->Free();
        UiDataTest::TearDown();
    }
    QAbstractItemModel *m() const { return grid->model(); }
    TForm *f = nullptr;
    TDBGrid *grid = nullptr;
    TColumn *pago = nullptr;
    TColumn *numero = nullptr;
};

TEST_F(GridCells, ACheckBoxColumnShowsTicksAndTickingWritesAndPosts)
{
    EXPECT_EQ(m()->data(m()->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m()->data(m()->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(m()->data(m()->index(1, 0), Qt::DisplayRole).isValid());
    EXPECT_TRUE(m()->flags(m()->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m()->flags(m()->index(0, 0)) & Qt::ItemIsEditable);

    ASSERT_TRUE(m()->setData(m()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Q_Titulo->RecNo(), 3);
    EXPECT_EQ(Q_Titulo->State(), dsBrowse);
    EXPECT_EQ(Q_Titulo->FieldByName("PAGO")->AsInteger(), 1);
    ASSERT_TRUE(m()->setData(m()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(Q_Titulo->FieldByName("PAGO")->AsInteger(), 0);
    // Text is no way into a check box, nor a tick into a text column.
    EXPECT_FALSE(m()->setData(m()->index(0, 0), QStringLiteral("1"), Qt::EditRole));
    EXPECT_FALSE(m()->setData(m()->index(0, 1), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(GridCells, AReadOnlyColumnIsNeverEditedFromTheGrid)
{
    numero->SetReadOnly(true);
    pago->SetReadOnly(true);
    EXPECT_FALSE(m()->flags(m()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m()->flags(m()->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m()->setData(m()->index(0, 1), QStringLiteral("X"), Qt::EditRole));
    EXPECT_FALSE(m()->setData(m()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Q_Titulo->State(), dsBrowse);
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("NF-1001"));
}

TEST_F(GridCells, CustomDrawColoursEachCellAndKnowsTheCurrentRow)
{
    EXPECT_FALSE(m()->data(m()->index(0, 1), Qt::ForegroundRole).isValid());
    std::vector<int> rows;
    grid->OnCustomDrawCell = [&](TDataGridBase *, TCellDrawInfo &Info) {
        rows.push_back(Info.Row);
        if (Info.Selected)
            Info.BrushColor = clNavy;
        else if (Info.Column == numero)
            Info.TextColor = clRed;
    };
    Q_Titulo->SetRecNo(2);
    EXPECT_EQ(grid->CellColors(1, 1).BrushColor, clNavy);
    EXPECT_EQ(grid->CellColors(0, 1).TextColor, clRed);
    EXPECT_EQ(grid->CellColors(0, 0).TextColor, clWindowText);
    EXPECT_EQ(m()->data(m()->index(2, 1), Qt::ForegroundRole).value<QColor>(), ColorToQColor(clRed));
    EXPECT_EQ(m()->data(m()->index(1, 0), Qt::BackgroundRole).value<QColor>(), ColorToQColor(clNavy));
    EXPECT_FALSE(rows.empty());
    // A failing handler is reported, never passed to the painting.
    QStringList shown;
    Application->OnException = [&](TObject *, const Exception &E) { shown << E.Message; };
    grid->OnCustomDrawCell = [](TDataGridBase *, TCellDrawInfo &) { throw Exception(QStringLiteral("cor")); };
    EXPECT_EQ(grid->CellColors(0, 0).TextColor, clWindowText);
    Application->OnException = nullptr;
    EXPECT_EQ(shown, QStringList{QStringLiteral("cor")});
}

TEST(ModalShow, AResultSetWhileShowingEndsTheShowWithoutWaiting)
{
    // The Qt dialogs service: the show runs its own loop.
    TDialogService *previous = SetDialogService(nullptr);
    TForm *f = CreateForm<TForm>(nullptr);
    f->OnShow = [f](TObject *) { f->SetModalResult(mrOk); };
    // Only a regression would reach this: it ends the loop so the test fails instead of hanging.
    QTimer::singleShot(5000, f, [f] { f->SetModalResult(mrAbort); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->Visible());
    f->Free();
    SetDialogService(previous);
}

// A grid made with its data set closed gives Qt's view its rows only when first needed;
// whichever way that comes, the view shows what the grid holds: a section per column at
// its fitted width, and with the data set open its rows, the current record's row
// selected, the marks kept.
TEST_F(UiDataTest, AGridMadeClosedShowsItsRowsWhicheverWayItIsFirstNeeded)
{
    struct Way {
        const char *Name;
        std::function<void(TForm *, TDBGrid *, TQuery *)> Need;
    };
    const Way ways[] = {
        {"its data set opened", [](TForm *, TDBGrid *, TQuery *Q) { Q->Open(); }},
        {"its window shown, the data set closed", [](TForm *F, TDBGrid *, TQuery *) { F->SetVisible(true); }},
        {"its window fitted, the data set closed", [](TForm *F, TDBGrid *, TQuery *) { F->FitToContent(); }},
        {"its marks asked, the data set closed", [](TForm *, TDBGrid *G, TQuery *) { G->RowSelected(0); }},
        {"its window shown after the data set opened",
         [](TForm *F, TDBGrid *, TQuery *Q) {
             Q->Open();
             F->SetVisible(true);
         }},
        {"a row marked",
         [](TForm *, TDBGrid *G, TQuery *Q) {
             G->SetMultiSelect(true);
             Q->Open();
             G->SelectRow(0);
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.Name);
        Q_Titulo->Close();
        TForm *f = CreateForm<TForm>(nullptr);
        auto *grid = new TDBGrid(f);
        grid->SetParent(f);
        grid->SetDataSource(DS_Titulo.get());
        grid->AddColumn("NUMERO_TITULO", QStringLiteral("Número do título"));
        grid->AddColumn("VALOR", QStringLiteral("Valor"));
        way.Need(f, grid, Q_Titulo.get());
        ASSERT_NE(grid->model(), nullptr);
        ASSERT_EQ(grid->horizontalHeader()->count(), 2);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(grid->columnWidth(c), grid->FittedColumnWidth(c)) << c;
        if (!Q_Titulo->Active()) {
            EXPECT_EQ(grid->model()->rowCount(), 0);
            f->Free();
            continue;
        }
        Q_Titulo->SetRecNo(2);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->data(grid->model()->index(2, 0)).toString(), QStringLiteral("DUP-7"));
        EXPECT_EQ(grid->currentIndex().row(), 1);
        if (grid->MultiSelect())
            EXPECT_EQ(grid->SelectedRows(), QList<int>{0});
        else
            EXPECT_TRUE(grid->RowSelected(1));
        f->Free();
    }
}

} // namespace
