// Grid cells beyond text: check-box columns that tick and post, read-only columns, the
// custom-draw colours; and a modal show whose result is set while it is being shown.
#include "platform/data/tfield.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "ui_data.h"

#include <QTimer>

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

} // namespace
