/*
 * Shows a data set as a table and keeps the view's current row and the data set's current record
 * together. The model holds no rows of its own and asks the grid's visible columns for its cells.
 * The link turns data events into a rebuild, a repaint or a move, while a move by the user reaches
 * the data set through UserMovedTo. FFollowing is raised during moves made by code, so that they
 * do not come back as the user's, and FRestoringMarks guards the marked rows likewise. The suite's
 * grid adds a view and a summary footer.
 */
#include "platform/ui/dbgrids.h"
#include "platform/data/dbvalue.h"
#include "platform/data/tfield.h"
#include "platform/ui/editors.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelection>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QLocale>
#include <QVBoxLayout>
#include <QPainter>

// Model row r stands for record r + 1, and model column c for the c-th visible column, so hidden
// columns take no number here.
class TDataGridBase::Model : public QAbstractTableModel {
public:
    explicit Model(TDataGridBase *Grid) : QAbstractTableModel(Grid), FGrid(Grid) {}
    int rowCount(const QModelIndex &parent) const override
    {
        TDataSet *ds = FGrid->DataSet();
        // A valid parent would ask for the children of a cell; a table has none. A closed data set
        // counts as empty.
        return parent.isValid() || !ds || !ds->Active() ? 0 : ds->RecordCount();
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(FGrid->VisibleColumns().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto cols = FGrid->VisibleColumns();
        TColumn *col = index.column() < int(cols.size()) ? cols[size_t(index.column())] : nullptr;
        if (!col)
            return QVariant();
        // A check box column gives no text, or the view would draw it beside the box; its state
        // goes out through the role below.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return col->IsCheckBox() ? QVariant() : QVariant(FGrid->CellText(index.row(), index.column()));
        if (role == Qt::CheckStateRole && col->IsCheckBox()) {
            TField *f = col->Field();
            // The field's value is compared as text and by case with ValueChecked; whatever
            // differs from it, not just ValueChecked's counterpart, shows unticked.
            const bool ticked = f && dbvalue::ToString(f->ValueAt(index.row()), f->DataType()) == col->ValueChecked();
            return ticked ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::TextAlignmentRole) {
            // Numbers stand right unless the window placed them otherwise.
            if (col->Alignment == (Qt::AlignLeft | Qt::AlignVCenter))
                if (TField *f = col->Field())
                    if (dbvalue::IsIntegerType(f->DataType()) || dbvalue::IsFloatType(f->DataType()))
                        return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(col->Alignment);
        }
        // Without a draw handler the view's own font and colours apply. With one, the font and the
        // two colours are asked for separately, so the handler runs several times for one painted
        // cell and should give the same answer each time.
        if (FGrid->OnCustomDrawCell && role == Qt::FontRole) {
            if (!FGrid->CellColors(index.row(), index.column()).Bold)
                return QVariant();
            QFont f = FGrid->font();
            f.setBold(true);
            return f;
        }
        if (FGrid->OnCustomDrawCell && (role == Qt::ForegroundRole || role == Qt::BackgroundRole)) {
            const TCellDrawInfo info = FGrid->CellColors(index.row(), index.column());
            return ColorToQColor(role == Qt::ForegroundRole ? info.TextColor : info.BrushColor);
        }
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        const auto cols = FGrid->VisibleColumns();
        return section < int(cols.size()) ? QVariant(cols[size_t(section)]->Caption()) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const auto cols = FGrid->VisibleColumns();
        TColumn *col = index.column() < int(cols.size()) ? cols[size_t(index.column())] : nullptr;
        if (!FGrid->FReadOnly && col && !col->ReadOnly())
            f |= col->IsCheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }
    // Typing into a cell edits the current record's field; ticking a check box writes
    // its value and posts.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if ((role != Qt::EditRole && role != Qt::CheckStateRole) || FGrid->FReadOnly)
            return false;
        // Raised as the last step inside, so a change given up on the way is reported to the view
        // as not made.
        bool done = false;
        Dispatch([&] {
            TDataSet *ds = FGrid->DataSet();
            const auto cols = FGrid->VisibleColumns();
            if (!ds || index.column() >= int(cols.size()))
                return;
            TColumn *col = cols[size_t(index.column())];
            TField *f = col->Field();
            // The role must fit the column: a tick for a check box column, text for the others.
            if (!f || f->ReadOnly() || col->ReadOnly() || (role == Qt::CheckStateRole) != col->IsCheckBox())
                return;
            // The edit acts on the current record, so the data set moves to the cell's row first.
            // RecNo counts from 1: row 4 is record 5.
            if (ds->RecNo() != index.row() + 1)
                ds->SetRecNo(index.row() + 1);
            FGrid->DataSource()->Edit();
            if (role == Qt::CheckStateRole) {
                f->SetText(value.toInt() == Qt::Checked ? col->ValueChecked() : col->ValueUnchecked());
                ds->Post();
            } else {
                // Typed text leaves the record in edit, without a post. An empty text stores null,
                // not an empty string.
                const QString t = value.toString();
                if (t.isEmpty())
                    f->Clear();
                else
                    f->SetText(t);
            }
            done = true;
        });
        return done;
    }
    void Reset()
    {
        // A reset makes the view forget its selection and current cell, so MostraNaVista restores
        // both afterwards.
        beginResetModel();
        endResetModel();
    }
    void RowChanged(int row)
    {
        // The row comes from RecNo - 1 and can be -1 when there is no current record.
        if (row >= 0 && row < rowCount(QModelIndex()))
            emit dataChanged(index(row, 0), index(row, columnCount(QModelIndex()) - 1));
    }

private:
    TDataGridBase *FGrid;
};

// Selected rows take the custom-draw colours too, not only the style's highlight.
class CellColorDelegate : public QStyledItemDelegate {
public:
    explicit CellColorDelegate(TDataGridBase *Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Other rows get their colours from the model's roles. A selected one is painted with the
        // palette's highlight pair, which is replaced here.
        if (!FGrid->OnCustomDrawCell || !(option->state & QStyle::State_Selected))
            return;
        const TCellDrawInfo info = FGrid->CellColors(index.row(), index.column());
        option->palette.setColor(QPalette::Highlight, ColorToQColor(info.BrushColor));
        option->palette.setColor(QPalette::HighlightedText, ColorToQColor(info.TextColor));
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is painted first, so the icon lies over its text and background; IconAt is
        // counted from the cell's top left corner.
        QStyledItemDelegate::paint(painter, option, index);
        if (!FGrid->OnCustomDrawCell)
            return;
        const TCellDrawInfo info = FGrid->CellColors(index.row(), index.column());
        if (!info.Icon.isNull())
            painter->drawImage(option.rect.topLeft() + info.IconAt, info.Icon);
    }

private:
    TDataGridBase *FGrid;
};

// A change of the data, the layout or the open state rebuilds the whole view; a scroll moves the
// current row and no more.
class TDataGridBase::Link : public TDataLink {
public:
    explicit Link(TDataGridBase *Grid) : FGrid(Grid) {}

protected:
    void ActiveChanged() override { FGrid->Reload(); }
    void LayoutChanged() override { FGrid->Reload(); }
    void DataSetChanged() override { FGrid->Reload(); }
    void DataSetScrolled() override { FGrid->FollowRecord(); }
    void RecordChanged(TField *) override
    {
        if (TDataSet *ds = FGrid->DataSet()) {
            if (FGrid->FModel->rowCount(QModelIndex()) != ds->RecordCount())
                FGrid->Reload();
            else
                FGrid->FModel->RowChanged(ds->RecNo() - 1);
        }
        FGrid->DataChanged();
    }

private:
    TDataGridBase *FGrid;
};

// FGrid is null once the grid has been destroyed, hence the test here and in the other setters.
void TColumn::SetFieldName(const QString &Value)
{
    FFieldName = Value;
    if (FGrid)
        FGrid->ColumnsChanged();
}

void TColumn::SetCaption(const QString &Value)
{
    FCaption = Value;
    if (FGrid)
        FGrid->ColumnsChanged();
}

void TColumn::SetWidth(int Value)
{
    FWidth = Value;
    // From now on FittedColumnWidth no longer measures the rows for this column; just a longer
    // title can still widen it.
    FWidthFixed = true;
    if (FGrid)
        FGrid->ColumnsChanged();
}

void TColumn::SetCheckBox(const QString &ValueChecked, const QString &ValueUnchecked)
{
    FValueChecked = ValueChecked;
    FValueUnchecked = ValueUnchecked;
    if (FGrid)
        FGrid->ColumnsChanged();
}

void TColumn::SetVisible(bool Value)
{
    FVisible = Value;
    if (FGrid)
        FGrid->ColumnsChanged();
}

int TColumn::Index() const
{
    if (!FGrid)
        return -1;
    // Counts hidden columns too, so this is not the column number the view uses.
    const auto &list = FGrid->ColumnList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this)
            return int(i);
    return -1;
}

void TColumn::SetIndex(int Value)
{
    // Default columns, made from the fields, cannot be moved: FColumns is empty then.
    if (!FGrid || FGrid->FColumns.empty())
        return;
    auto &list = FGrid->FColumns;
    std::erase(list, this);
    // Clamped after the column has been taken out, when the list is one shorter: with 4 columns,
    // SetIndex(9) finds 3 left and inserts at 3, the end.
    const int pos = std::clamp(Value, 0, int(list.size()));
    list.insert(list.begin() + pos, this);
    FGrid->ColumnsChanged();
}

TField *TColumn::Field() const
{
    // Looked up by name on each call, so the column holds no field pointer that could go stale
    // when the data set is closed or its fields are rebuilt.
    TDataSet *ds = FGrid ? FGrid->DataSet() : nullptr;
    return ds && ds->Active() && !FFieldName.isEmpty() ? ds->FindField(FFieldName) : nullptr;
}

bool TColumn::SetTextProperty(const QString &Property, const QString &Value)
{
    if (Property.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0) {
        SetCaption(Value);
        return true;
    }
    return false;
}

// The model is made here but not yet given to the view; LigaVista does that. The model belongs to
// the grid as its Qt parent, while the link is deleted in the destructor.
TDataGridBase::TDataGridBase(TComponent *AOwner)
    : TQtControl<QTableView, TWinControl>(AOwner), FModel(new Model(this)), FLink(new Link(this))
{
    FColor = clWindow;
    setItemDelegate(new CellColorDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A plain key press does not open an editor; a double click or the platform's edit key does.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(true);
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        Dispatch([this, section] {
            const auto cols = VisibleColumns();
            if (OnTitleClick && section < int(cols.size()))
                OnTitleClick(cols[size_t(section)]);
        });
    });
    QObject::connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        Dispatch([this, index] {
            // Moves the data set before the handler runs, so OnCellClick finds the clicked record
            // current.
            UserMovedTo(index.row(), index.column());
            const auto cols = VisibleColumns();
            if (OnCellClick && index.column() < int(cols.size()))
                OnCellClick(cols[size_t(index.column())]);
        });
    });
    QObject::connect(this, &QTableView::doubleClicked, this,
                     [this](const QModelIndex &) { Dispatch([this] { DblClick(); }); });
}

// The view takes its model only when it first has rows to show, is shown or is asked for
// its rows: Qt's view makes dozens of connections as it takes a model, and a window made
// once and kept (the look-ups made at load) may never show its grid.
void TDataGridBase::LigaVista() const
{
    if (FVistaLigada)
        return;
    auto *self = const_cast<TDataGridBase *>(this);
    // Raised before the hook-up, because FollowRecord, reached through MostraNaVista below, does
    // nothing while it is down, and a nested call must not bind twice.
    self->FVistaLigada = true;
    self->setModel(FModel);
    // setModel gives the view a new selection model, so both connections have to come after it.
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, self, [self] {
        if (self->FMultiSelect && !self->FRestoringMarks)
            self->KeepMarks();
    });
    // Keyboard moves arrive here as well as clicks. Without the FFollowing test, a row set by
    // FollowRecord would be sent back to the data set as the user's move.
    QObject::connect(selectionModel(), &QItemSelectionModel::currentChanged, self,
                     [self](const QModelIndex &current, const QModelIndex &) {
                         if (!self->FFollowing && current.isValid())
                             Dispatch([self, current] { self->UserMovedTo(current.row(), current.column()); });
                     });
    self->MostraNaVista();
}

void TDataGridBase::showEvent(QShowEvent *e)
{
    LigaVista();
    TQtControl<QTableView, TWinControl>::showEvent(e);
}

TDataGridBase::~TDataGridBase()
{
    // The link goes first and is nulled, as DataSet and Reload test it: whatever still calls them
    // during the destruction finds no data. The columns are then cut loose so that their setters
    // do not reach a dead grid.
    delete FLink;
    FLink = nullptr;
    for (TColumn *c : FColumns)
        c->FGrid = nullptr;
    for (TColumn *c : FDefaultColumns)
        c->FGrid = nullptr;
}

TDataSource *TDataGridBase::DataSource() const
{
    return FLink->DataSource();
}

void TDataGridBase::SetDataSource(TDataSource *Value)
{
    FLink->SetDataSource(Value);
    Reload();
}

TDataSet *TDataGridBase::DataSet() const
{
    return FLink ? FLink->DataSet() : nullptr;
}

TColumn *TDataGridBase::AddColumn(const QString &FieldName, const QString &Caption)
{
    // CreateColumn casts the result to TcxGridDBColumn without a check and relies on this choice
    // of class.
    TColumn *c = dynamic_cast<TcxGridSite *>(this) ? new TcxGridDBColumn(this) : new TColumn(this);
    c->FGrid = this;
    c->FFieldName = FieldName;
    c->FCaption = Caption;
    FColumns.push_back(c);
    // The first column added here puts the default columns out of use, since ColumnList prefers
    // FColumns.
    ColumnsChanged();
    return c;
}

const std::vector<TColumn *> &TDataGridBase::ColumnList() const
{
    if (!FColumns.empty())
        return FColumns;
    // Without columns of its own the grid shows every visible field.
    TDataSet *ds = DataSet();
    const int n = ds && ds->Active() ? ds->FieldCount() : 0;
    // While the fields have the same names in the same order, the columns made earlier are kept,
    // with their widths. Otherwise they are freed and made anew, also when the data set closes, so
    // a pointer to a default column must not be kept across such a change.
    bool same = int(FDefaultColumns.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = FDefaultColumns[size_t(i)]->FieldName() == ds->Fields->Fields(i)->FieldName();
    if (!same) {
        auto *self = const_cast<TDataGridBase *>(this);
        for (TColumn *c : FDefaultColumns)
            c->Free();
        FDefaultColumns.clear();
        for (int i = 0; i < n; ++i) {
            TField *f = ds->Fields->Fields(i);
            auto *c = new TColumn(self);
            c->FGrid = self;
            c->FFieldName = f->FieldName();
            c->FCaption = f->DisplayLabel();
            // A hidden field gets a column too. Leaving it out would make the count differ from
            // FieldCount, and the list would be rebuilt on every call.
            c->FVisible = f->Visible();
            FDefaultColumns.push_back(c);
        }
    }
    return FDefaultColumns;
}

std::vector<TColumn *> TDataGridBase::VisibleColumns() const
{
    // The position in this list is the view's column number: with three columns and the second
    // hidden, number 1 is the third column.
    std::vector<TColumn *> out;
    for (TColumn *c : ColumnList())
        if (c->Visible())
            out.push_back(c);
    return out;
}

TColumn *TDataGridBase::ColumnByFieldName(const QString &FieldName) const
{
    for (TColumn *c : ColumnList())
        if (c->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QString TDataGridBase::CellText(int Row, int Column) const
{
    const auto cols = VisibleColumns();
    if (Column < 0 || Column >= int(cols.size()))
        return QString();
    TField *f = cols[size_t(Column)]->Field();
    return f ? f->DisplayTextAt(Row) : QString();
}

int TDataGridBase::FittedColumnWidth(int Column) const
{
    const auto cols = VisibleColumns();
    if (Column < 0 || Column >= int(cols.size()))
        return 0;
    TColumn *col = cols[size_t(Column)];
    const QHeaderView *header = horizontalHeader();
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A section of the current row's columns is drawn bold: the title is measured so.
    QFont negrito = header->font();
    negrito.setBold(true);
    const int title = QFontMetrics(negrito).horizontalAdvance(col->Caption()) + headerMargin + 4;
    // A fixed width still gives way to the title: a width of 40 under a title that needs 62
    // becomes 62.
    if (col->WidthFixed())
        return std::max(col->Width(), title);
    int width = std::max(col->Width(), title);
    if (col->IsCheckBox())
        return width;
    // The first rows tell the content's width; a long list is not measured whole. A name
    // of sixty capitals behind its code is the widest text a column shows whole.
    constexpr int kRowsMeasured = 200;
    constexpr int kWidest = 480;
    TDataSet *ds = DataSet();
    const int rows = ds && ds->Active() ? std::min(ds->RecordCount(), kRowsMeasured) : 0;
    const QFontMetrics fm = fontMetrics();
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    // The limit holds for the measured text, not for the column: one already wider than kWidest
    // keeps its width.
    for (int r = 0; r < rows; ++r)
        width = std::max(width, std::min(kWidest, fm.horizontalAdvance(CellText(r, Column)) + cellMargin));
    // An empty list shows its columns as wide as their fields' texts can be.
    constexpr int kWidestEmpty = 240;
    // The limit applies before the margin is added: 60 characters at 7 pixels make 420, cut to
    // 240, plus the margin. A closed data set has no field to ask, so the width above stands.
    if (rows == 0)
        if (TField *f = col->Field())
            width = std::max(
                width, std::min(kWidestEmpty, f->DisplayWidth() * fm.horizontalAdvance(QLatin1Char('0'))) + cellMargin);
    return width;
}

void TDataGridBase::SetSelectedIndex(int Value)
{
    const int n = int(VisibleColumns().size());
    // std::clamp needs an upper bound that is not below the lower one, so a grid without columns
    // is handled apart.
    FSelectedIndex = n == 0 ? 0 : std::clamp(Value, 0, n - 1);
    FollowRecord();
}

TField *TDataGridBase::SelectedField() const
{
    const auto cols = VisibleColumns();
    return FSelectedIndex < int(cols.size()) ? cols[size_t(FSelectedIndex)]->Field() : nullptr;
}

TCellDrawInfo TDataGridBase::CellColors(int Row, int Column) const
{
    TCellDrawInfo info;
    const auto cols = VisibleColumns();
    info.Row = Row;
    info.Column = Column >= 0 && Column < int(cols.size()) ? cols[size_t(Column)] : nullptr;
    TDataSet *ds = DataSet();
    info.Selected = ds && ds->Active() && ds->RecNo() == Row + 1;
    // The current row of the focused grid is drawn highlighted unless the handler says
    // otherwise: a handler that only whitens its text must not leave it white on white.
    if (info.Selected && Focused()) {
        info.BrushColor = clHighlight;
        info.TextColor = clHighlightText;
    }
    if (OnCustomDrawCell) {
        // Painting runs outside any handler: a failure must not reach Qt.
        auto *self = const_cast<TDataGridBase *>(this);
        // The handler changes info in place, over the colours set above, so what it leaves alone
        // keeps them.
        Dispatch([&] { OnCustomDrawCell(self, info); });
    }
    return info;
}

void TDataGridBase::SetColumnAutoWidth(bool Value)
{
    FColumnAutoWidth = Value;
    // In Stretch mode the header shares out the width itself, and the widths set by MostraNaVista
    // have no effect.
    horizontalHeader()->setSectionResizeMode(Value ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TDataGridBase::ApplyBestFit()
{
    // Without a model there are no columns to measure.
    LigaVista();
    resizeColumnsToContents();
    const auto cols = VisibleColumns();
    // Stored directly and not through SetWidth, which would mark the width as fixed and reload the
    // grid. Later fits take it as the least width, so the column can grow but not shrink below it.
    for (size_t i = 0; i < cols.size(); ++i)
        cols[i]->FWidth = columnWidth(int(i));
}

void TDataGridBase::SetReadOnly(bool Value)
{
    FReadOnly = Value;
}

void TDataGridBase::SetMultiSelect(bool Value)
{
    FMultiSelect = Value;
    // Marks made before the switch are dropped, so a later reload does not bring them back.
    FMarks.clear();
    setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TDataGridBase::SelectRow(int Row, bool Selected)
{
    // The view has no selection model of use until it is bound to the model, so the selection
    // methods bind it first.
    LigaVista();
    if (Row < 0 || Row >= FModel->rowCount(QModelIndex()))
        return;
    const QModelIndex idx = FModel->index(Row, 0);
    // FRestoringMarks stays down, so with multiple selection KeepMarks runs on this change and
    // records the mark.
    FFollowing = true;
    selectionModel()->select(
        idx, (Selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    FFollowing = false;
}

bool TDataGridBase::RowSelected(int Row) const
{
    LigaVista();
    return selectionModel()->isRowSelected(Row, QModelIndex());
}

QList<int> TDataGridBase::SelectedRows() const
{
    LigaVista();
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // Qt gives the selected rows in no set order; callers get them from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDataGridBase::KeepMarks()
{
    FMarks.clear();
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active())
        return;
    // Bookmarks are kept instead of row numbers, because a record can stand in another row after a
    // reload.
    for (int row : SelectedRows())
        if (const TBookmark b = ds->BookmarkAt(row))
            FMarks.push_back(b);
    // RestoreMarks looks them up by binary search, which needs this order.
    std::sort(FMarks.begin(), FMarks.end());
}

void TDataGridBase::RestoreMarks()
{
    TDataSet *ds = DataSet();
    if (!ds || !ds->Active()) {
        FMarks.clear();
        return;
    }
    if (FMarks.empty())
        return;
    QItemSelection marks;
    const int rows = FModel->rowCount(QModelIndex());
    // One cell per row is enough, as the Rows flag below widens the selection to the whole row.
    for (int row = 0; row < rows; ++row)
        if (std::binary_search(FMarks.begin(), FMarks.end(), ds->BookmarkAt(row)))
            marks.select(FModel->index(row, 0), FModel->index(row, 0));
    // Without the flag, selectionChanged would run KeepMarks while the selection is being
    // replaced.
    FRestoringMarks = true;
    selectionModel()->select(marks, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FRestoringMarks = false;
    // Takes the marks from what was really selected, which drops the bookmarks of records no
    // longer there.
    KeepMarks();
}

void TDataGridBase::ColumnsChanged()
{
    Reload();
}

void TDataGridBase::Reload()
{
    if (!FLink)
        return;
    // LigaVista shows the data itself, so the other branch does not call MostraNaVista. With a
    // closed data set the view stays unbound.
    if (FVistaLigada) {
        MostraNaVista();
    } else {
        TDataSet *ds = DataSet();
        if (ds && ds->Active())
            LigaVista();
    }
    DataChanged();
}

void TDataGridBase::MostraNaVista()
{
    FFollowing = true;
    // The reset unmarks every row; the marks kept are the records'.
    FRestoringMarks = true;
    FModel->Reset();
    FRestoringMarks = false;
    const auto cols = VisibleColumns();
    // The widths are set after the reset, once the view knows the present number of columns.
    for (size_t i = 0; i < cols.size(); ++i)
        setColumnWidth(int(i), FittedColumnWidth(int(i)));
    if (FMultiSelect)
        RestoreMarks();
    // Lowered before FollowRecord, which raises and lowers the flag for itself.
    FFollowing = false;
    FollowRecord();
}

void TDataGridBase::FollowRecord()
{
    if (!FVistaLigada)
        return;
    TDataSet *ds = DataSet();
    // An empty data set whose RecNo is 0 gives -1 as well, and so takes the branch without a
    // current row.
    const int row = ds && ds->Active() ? ds->RecNo() - 1 : -1;
    FFollowing = true;
    if (row >= 0 && row < FModel->rowCount(QModelIndex())) {
        const QModelIndex idx = FModel->index(row, FSelectedIndex);
        // With several rows marked the current row moves without touching the marks.
        selectionModel()->setCurrentIndex(idx,
                                          FMultiSelect
                                              ? QItemSelectionModel::NoUpdate
                                              : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (!FMultiSelect) {
        selectionModel()->clearSelection();
    }
    FFollowing = false;
}

void TDataGridBase::UserMovedTo(int Row, int Column)
{
    FSelectedIndex = Column;
    TDataSet *ds = DataSet();
    // The test ends the circle: when the data set is already on this record, nothing is moved and
    // no scroll event comes back.
    if (ds && ds->Active() && Row >= 0 && ds->RecNo() != Row + 1)
        ds->SetRecNo(Row + 1);
}

void TcxGridSite::DataChanged()
{
    // The view sets itself here after the site is built, so there may be none yet.
    if (View)
        View->UpdateFooter();
}

TcxGrid::TcxGrid(TComponent *AOwner) : TQtControl<QWidget, TWinControl>(AOwner)
{
    FTabStop = false;
}

TcxGridDBTableView *TcxGrid::CreateView(const QString &Name)
{
    auto *view = new TcxGridDBTableView(Owner() ? Owner() : this, this);
    view->SetName(Name);
    // The first view made is the one AlignControls lays out; later ones do not replace it.
    if (!FView)
        FView = view;
    AlignControls();
    return view;
}

void TcxGrid::AlignControls()
{
    if (!FView)
        return;
    // isVisible is false until the window itself is shown, so the summary items are asked as well.
    // With a footer, a height of 300 leaves 280 for the site.
    const int footer = FView->FFooter->isVisible() || !FView->DataController.FooterSummaryItems.empty() ? 20 : 0;
    FView->FSite->setGeometry(0, 0, width(), height() - footer);
    FView->FFooter->setGeometry(0, height() - footer, width(), footer);
}

TcxGridDBTableView::TcxGridDBTableView(TComponent *AOwner, TcxGrid *Grid)
    : TComponent(AOwner), DataController{this, {}}, OptionsView{this}, FGrid(Grid), FSite(new TcxGridSite(Grid)),
      FFooter(new QLabel(Grid))
{
    FSite->View = this;
    FSite->SetParent(Grid);
    // The view's handlers are read when the event comes, so they can be set after the view is
    // made.
    FSite->OnDblClick = [this](TObject *) {
        if (OnDblClick)
            OnDblClick(this);
    };
    // The site thus has a draw handler even when the view has none, so its cells take the colours
    // of CellColors in any case.
    FSite->OnCustomDrawCell = [this](TDataGridBase *Site, TCellDrawInfo &Info) {
        if (OnCustomDrawCell)
            OnCustomDrawCell(Site, Info);
    };
    FFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TcxGridDBColumn *TcxGridDBTableView::CreateColumn(const QString &FieldName, const QString &Caption)
{
    return static_cast<TcxGridDBColumn *>(FSite->AddColumn(FieldName, Caption));
}

QVariant TcxGridDBTableView::FooterSummaryValue(int Index) const
{
    const TcxGridDBTableSummaryItem &item = DataController.FooterSummaryItems.at(size_t(Index));
    TDataSet *ds = FSite->DataSet();
    if (!ds || !ds->Active())
        return QVariant();
    // skCount counts every record, while the other kinds pass over nulls.
    const int n = ds->RecordCount();
    if (item.Kind == skCount)
        return n;
    TField *f = ds->FindField(item.FieldName);
    if (!f)
        return QVariant();
    double acc = 0;
    int counted = 0;
    for (int row = 0; row < n; ++row) {
        const QVariant v = f->ValueAt(row);
        if (v.isNull())
            continue;
        const double d = v.toDouble();
        // The first value found starts the minimum or maximum; the initial 0 would otherwise win
        // as the least of 5 and 8.
        if (counted == 0 && (item.Kind == skMin || item.Kind == skMax))
            acc = d;
        else if (item.Kind == skMin)
            acc = std::min(acc, d);
        else if (item.Kind == skMax)
            acc = std::max(acc, d);
        else
            acc += d;
        ++counted;
    }
    // Divides by the values found, not by the records: 10, null and 20 average 15.
    if (item.Kind == skAverage)
        return counted ? QVariant(acc / counted) : QVariant();
    // With no values a sum is still 0, but a minimum or maximum is null and its text stays empty.
    return counted || item.Kind == skSum ? QVariant(acc) : QVariant();
}

QString TcxGridDBTableView::FooterSummaryText(int Index) const
{
    const TcxGridDBTableSummaryItem &item = DataController.FooterSummaryItems.at(size_t(Index));
    const QVariant v = FooterSummaryValue(Index);
    if (v.isNull())
        return QString();
    // "Total:,0" -> prefix "Total:" and the number with thousands and no decimals;
    // ",0.00" -> two decimals.
    const int comma = item.Format.lastIndexOf(QLatin1Char(','));
    // Without a comma there is neither prefix nor grouping: "0.0" is all pattern, with the dot at
    // 1 and 3 - 1 - 1 = 1 decimal.
    const QString prefix = comma > 0 ? item.Format.left(comma) : QString();
    const QString pattern = comma >= 0 ? item.Format.mid(comma + 1) : item.Format;
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const int decimals = dot >= 0 ? int(pattern.size()) - dot - 1 : 0;
    return prefix + FormatLocalNumber(v.toDouble(), decimals, comma >= 0);
}

void TcxGridDBTableView::UpdateFooter()
{
    QStringList parts;
    for (int i = 0; i < int(DataController.FooterSummaryItems.size()); ++i)
        parts << FooterSummaryText(i);
    FFooter->setText(parts.join(QStringLiteral("   ")));
    FFooter->setVisible(!DataController.FooterSummaryItems.empty());
    // Comes after the visibility is set, as the space left for the site depends on it.
    FGrid->AlignControls();
}
