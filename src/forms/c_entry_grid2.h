#pragma once
// The browse list every list window derives from: a grid over the list's query with new,
// change, delete, filter, print and exit. The base reads the user's rights when shown,
// applies the filter composed in the filter window (remembered between uses), orders by
// a clicked column title, prints the grid as a listing and re-reads one row.
#include "forms/c_global_form.h"

class TQuery;
class TColumn;
class TDBGrid;
class TcxGridDBTableView;
class TQuickRep;
class TF_FiltroGlobal;

class TF_EntryGrid2 : public TForm {
public:
    explicit TF_EntryGrid2(TComponent *AOwner);

    TPopupMenu *PopupMenu1;
    TMenuItem *Novo1;
    TMenuItem *Altera1;
    TMenuItem *Exclui1;
    TMenuItem *N1;
    TMenuItem *Filtro1;
    TMenuItem *Imprime1;
    TMenuItem *N2;
    TMenuItem *Sair1;
    TMenuItem *N3;
    TMenuItem *Permisses1;
    TPanel *Panel_ToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Altera;
    TSpeedButton *B_Exclui;
    TToolButton *ToolButton5;
    TSpeedButton *B_Filtro;
    TSpeedButton *B_Print;
    TToolButton *ToolButton6;
    TSpeedButton *B_Sair;
    TPanel *Panel_TopToolBar;
    TBevel *Bevel_Panel;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TQuery *MainTableFiltro = nullptr;
    TQuickRep *Report = nullptr;
    TDBGrid *Grid = nullptr;
    TcxGridDBTableView *cxGridTV = nullptr;
    // A banded view is a table view of the suite too; it prints the same way.
    TcxGridDBTableView *cxGridBandTV = nullptr;
    TQuery *MainTable = nullptr;
    QStringList ReportFields;
    QString Log_Korva;

    void SetMaintableFiltro(TQuery *Query);
    QString GetCriterioFiltro() const;
    QString GetSQLPrincipal() const;
    // The remembered filter with an extra condition, without showing the filter window;
    // a failing trial shows its message and aborts silently, the list unchanged.
    void AplicaFiltro(const QString &Condicao);
    // Orders the column's query by the column, ascending then descending on the next click.
    void OnCliqueTitulo(TColumn *Column);
    // Reads the current row of MainTable again from the database, leaving no pending change.
    void AtualizaValueFields(const QString &pChaveUnica);

    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormDestroy(TObject *Sender);
    virtual void FormKeyPress(TObject *Sender, char16_t &Key);
    virtual void B_AlteraClick(TObject *Sender);
    virtual void B_ExcluiClick(TObject *Sender);
    virtual void B_FiltroClick(TObject *Sender);
    virtual void B_PrintClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void Novo1Click(TObject *Sender);
    virtual void Altera1Click(TObject *Sender);
    virtual void Exclui1Click(TObject *Sender);
    virtual void Filtro1Click(TObject *Sender);
    virtual void Imprime1Click(TObject *Sender);
    virtual void Sair1Click(TObject *Sender);

private:
    // Composes the filter (shown or hidden) and reopens the list when it changed.
    void Filtra(bool Oculto, const QString &CondicaoExtra);
};

// Orders the column's query by the column, always ascending (the detail windows' grids).
void OrdenaPorColuna(TDBGrid *Grid, TColumn *Column);

// The text of a title click: the order in Direcao (empty: none) after the ORDER BY
// marker, everything from the marker on replaced, or the statement wrapped once.
QString TextoOrdenado(const QString &Texto, const QString &Coluna, const QString &Direcao);
