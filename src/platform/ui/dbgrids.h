#pragma once
// Grids over a data source: the rows of the data set, one column per field chosen (all
// visible fields when no column was added), the current row following the data set's
// current record and back. TDBGrid is the plain data-aware grid; TcxGrid holds a table
// view (TcxGridDBTableView) shown through its grid site, with footer summaries.
#include "platform/data/tdatasource.h"
#include "platform/ui/controls.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QLabel>
#include <QTableView>

class TDataGridBase;

// One column of a grid.
class TColumn : public TComponent {
public:
    explicit TColumn(TComponent *AOwner) : TComponent(AOwner), Title{this}, DataBinding{this} {}
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &Value);
    QString Caption() const { return FCaption.isEmpty() ? FFieldName : FCaption; }
    void SetCaption(const QString &Value);
    int Width() const { return FWidth; }
    // A width the window gives; without one the column fits its title and content.
    void SetWidth(int Value);
    bool WidthFixed() const { return FWidthFixed; }
    // A read-only column is never edited from the grid, even when the grid may be.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // A check-box column: ticked when the field's text is ValueChecked; ticking writes
    // ValueChecked or ValueUnchecked and posts the record.
    bool IsCheckBox() const { return !FValueChecked.isEmpty(); }
    void SetCheckBox(const QString &ValueChecked, const QString &ValueUnchecked);
    QString ValueChecked() const { return FValueChecked; }
    QString ValueUnchecked() const { return FValueUnchecked; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // Position among the grid's columns.
    int Index() const;
    void SetIndex(int Value);
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    TField *Field() const;
    TDataGridBase *Grid() const { return FGrid; }

    // The title of the plain grid's column, and the binding of the suite's column.
    struct TTitle {
        TColumn *Column;
        QString Caption() const { return Column->Caption(); }
        void SetCaption(const QString &Value) { Column->SetCaption(Value); }
    } Title;
    struct TBinding {
        TColumn *Column;
        QString FieldName() const { return Column->FieldName(); }
        void SetFieldName(const QString &Value) { Column->SetFieldName(Value); }
    } DataBinding;

    bool SetTextProperty(const QString &Property, const QString &Value) override;

private:
    friend class TDataGridBase;
    TDataGridBase *FGrid = nullptr;
    QString FFieldName;
    QString FCaption;
    int FWidth = 64;
    bool FWidthFixed = false;
    bool FVisible = true;
    bool FReadOnly = false;
    QString FValueChecked;
    QString FValueUnchecked;
};

class TcxGridDBColumn : public TColumn {
public:
    using TColumn::TColumn;
};

using TColumnEvent = std::function<void(TColumn *Column)>;

// What a cell is painted with; a custom-draw handler may change the colours.
struct TCellDrawInfo {
    int Row = -1; // 0-based among the data set's records
    TColumn *Column = nullptr;
    bool Selected = false; // the current record's row
    TColor TextColor = clWindowText;
    TColor BrushColor = clWindow;
    bool Bold = false;
    // A picture drawn over the cell, IconAt from the cell's top-left corner.
    QImage Icon;
    QPoint IconAt;
};
class TDataGridBase;
using TCustomDrawCellEvent = std::function<void(TDataGridBase *Grid, TCellDrawInfo &Info)>;

// The table shared by both grids.
class TDataGridBase : public TQtControl<QTableView, TWinControl> {
public:
    explicit TDataGridBase(TComponent *AOwner);
    ~TDataGridBase() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Value);
    TDataSet *DataSet() const;

    // Columns added by the window; none means one per visible field.
    TColumn *AddColumn(const QString &FieldName = QString(), const QString &Caption = QString());
    int ColumnCount() const { return int(ColumnList().size()); }
    TColumn *Columns(int Index) const { return ColumnList().at(size_t(Index)); }
    // The column that holds the field, or null.
    TColumn *ColumnByFieldName(const QString &FieldName) const;

    // The selected column (of the shown ones) in the current row.
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int Value);
    TField *SelectedField() const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // Several rows marked at once (the user's Ctrl and Shift clicks, or SelectRow); the
    // current record moving leaves the marks as they are. The marks are the records': the
    // grid drawn anew (a row deleted, another posted) keeps those of the records still
    // there, and the data set closing drops them all.
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    void SelectRow(int Row, bool Selected = true);
    bool RowSelected(int Row) const;
    QList<int> SelectedRows() const;

    TColumnEvent OnTitleClick;
    TColumnEvent OnCellClick;
    TKeyEvent OnGridKeyDown;
    TCustomDrawCellEvent OnCustomDrawCell;
    // The colours a cell is painted with (after OnCustomDrawCell).
    TCellDrawInfo CellColors(int Row, int Column) const;

    // Columns share the grid's width (true) or keep their own widths.
    bool ColumnAutoWidth() const { return FColumnAutoWidth; }
    void SetColumnAutoWidth(bool Value);
    // Each column as wide as its content.
    void ApplyBestFit();

    // The grid's picture of the data is rebuilt (the data set changed as a whole).
    void Reload();
    // Text shown in a cell (row 0-based among the data set's records).
    QString CellText(int Row, int Column) const;
    // The width a shown column takes: its own when fixed, else its title's and its first
    // rows' texts; never narrower than its title.
    int FittedColumnWidth(int Column) const;

    void ColumnsChanged();
    // Gives Qt's view its model, once (see dbgrids.cpp); the view's own rows, selection
    // and sections read after it.
    void LigaVista() const;

protected:
    void showEvent(QShowEvent *e) override;
    friend class TColumn;
    class Model;
    class Link;
    std::vector<TColumn *> VisibleColumns() const;
    const std::vector<TColumn *> &ColumnList() const;
    void FollowRecord();
    void UserMovedTo(int Row, int Column);
    virtual void DataChanged() {}
    Model *FModel;
    Link *FLink;
    std::vector<TColumn *> FColumns;
    mutable std::vector<TColumn *> FDefaultColumns;
    int FSelectedIndex = 0;
    bool FReadOnly = false;
    bool FMultiSelect = false;
    bool FFollowing = false;
    std::vector<TBookmark> FMarks; // the marked records, while several rows may be marked
    bool FRestoringMarks = false;
    void KeepMarks();
    void RestoreMarks();
    bool FColumnAutoWidth = false;
    bool FVistaLigada = false;
    void MostraNaVista();
};

class TCustomDBGrid : public TDataGridBase {
public:
    using TDataGridBase::TDataGridBase;
};

class TDBGrid : public TCustomDBGrid {
public:
    explicit TDBGrid(TComponent *AOwner) : TCustomDBGrid(AOwner) {}
};

// The suite's grid: a container whose grid site shows its table view.
class TcxGridDBTableView;

class TcxGridSite : public TDataGridBase {
public:
    explicit TcxGridSite(TComponent *AOwner) : TDataGridBase(AOwner) {}
    TcxGridDBTableView *View = nullptr;

protected:
    void DataChanged() override;
};

enum TcxSummaryKind {
    skNone,
    skSum,
    skMin,
    skMax,
    skCount,
    skAverage
};

struct TcxGridDBTableSummaryItem {
    QString FieldName;
    TcxSummaryKind Kind = skCount;
    // A display format such as "Total:,0" (the text before the last comma is a prefix).
    QString Format;
};

class TcxGrid : public TQtControl<QWidget, TWinControl> {
public:
    explicit TcxGrid(TComponent *AOwner);
    // Makes a view of this grid (the first one is the one shown).
    TcxGridDBTableView *CreateView(const QString &Name);
    TcxGridDBTableView *ActiveView() const { return FView; }
    void AlignControls() override;

private:
    TcxGridDBTableView *FView = nullptr;
};

class TcxGridDBTableView : public TComponent {
public:
    TcxGridDBTableView(TComponent *AOwner, TcxGrid *Grid);
    TcxGrid *Grid() const { return FGrid; }
    TcxGridSite *Site() const { return FSite; }

    // The view's data controller: its data source and its footer summaries.
    struct TDataController {
        TcxGridDBTableView *View;
        TDataSource *DataSource() const { return View->FSite->DataSource(); }
        void SetDataSource(TDataSource *Value) { View->FSite->SetDataSource(Value); }
        std::vector<TcxGridDBTableSummaryItem> FooterSummaryItems;
    } DataController;

    TcxGridDBColumn *CreateColumn(const QString &FieldName = QString(), const QString &Caption = QString());
    int ColumnCount() const { return FSite->ColumnCount(); }
    TColumn *Columns(int Index) const { return FSite->Columns(Index); }

    // The summary's value (count, or the sum over the rows) and its text in the footer.
    QVariant FooterSummaryValue(int Index) const;
    QString FooterSummaryText(int Index) const;
    void UpdateFooter();

    struct TOptionsView {
        TcxGridDBTableView *View;
        bool ColumnAutoWidth() const { return View->FSite->ColumnAutoWidth(); }
        void SetColumnAutoWidth(bool Value) { View->FSite->SetColumnAutoWidth(Value); }
    } OptionsView;
    void ApplyBestFit() { FSite->ApplyBestFit(); }

    TNotifyEvent OnDblClick;
    // Cell painting: the view's handler sees each cell of its site.
    TCustomDrawCellEvent OnCustomDrawCell;

private:
    TcxGrid *FGrid;
    TcxGridSite *FSite;
    QLabel *FFooter;
    friend class TcxGrid;
};
