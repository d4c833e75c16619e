#pragma once
// The first-generation look-up: the caller writes the whole statement into Query (with
// :WordSearch where the typed text goes when WordSearch is on), sets ResultField and
// WordSearch, and calls Open. The window is created once at load and reused.
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <QVariant>
#include <QVector>

class TF_PesquisaGlobal : public TForm {
public:
    explicit TF_PesquisaGlobal(TComponent *AOwner);

    TPanel *Panel1;
    TEdit *Word_Search;
    TSpeedButton *B_Pesquisa;
    TDataSource *DataSource1;
    TQuery *Query;
    TDBGrid *DBGrid1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Pesquisar1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TMenuItem *N1;
    TLabel *Label1;
    TRadioButton *RadioButton1;
    TRadioButton *RadioButton2;
    TRadioButton *RadioButton3;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TToolButton *ToolButton1;
    TSpeedButton *B_Tabela;
    TBevel *Bevel_Panel;
    TPopupMenu *PopupMenu2;
    TMenuItem *Pesquisar2;

    // 1-based number of the column Open returns.
    int ResultField = 1;
    // Shows the search panel and binds :WordSearch.
    bool WordSearch = false;
    TForm *TableForm = nullptr;

    // Shows the window over Query; the chosen row's column ResultField, or null. Query
    // is closed afterwards.
    QVariant Open();
    // Column Index (1-based) of the row chosen at the last confirmed Open; null when
    // there is no such column.
    QVariant GetResults(int Index) const;

    virtual void FormShow(TObject *Sender);
    virtual void B_PesquisaClick(TObject *Sender);
    virtual void Pesquisar1Click(TObject *Sender);
    virtual void Pesquisar2Click(TObject *Sender);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void OK1Click(TObject *Sender);
    virtual void Cancela1Click(TObject *Sender);
    virtual void DBGrid1DblClick(TObject *Sender);
    virtual void DBGrid3D1DblClick(TObject *Sender);
    virtual void DBGrid1TitleClick(TColumn *Column);

private:
    void LigaTextoPesquisa();
    QVector<QVariant> Results;
};

// The first generation's title-click ordering: toggles " ASC /* ORDER ASC */" and
// " DESC /* ORDER DESC */" on the clicked column; a statement that no longer runs is put
// back after "Erro no filtro!" and the click ends silently.
void OrdenaGridPorTitulo(TDataGridBase *Grid, TColumn *Column);

// Created when the library loads, freed at LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
