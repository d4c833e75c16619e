#pragma once
// The first-generation look-up: the caller writes the whole statement into Query (with
// :WordSearch where the typed text goes when WordSearch is on), sets ResultField and
// WordSearch, and calls Open. The window is created once at load and reused.
#include "forms/c_pesquisa_base.h"

#include <QVariant>
#include <QVector>

class TF_PesquisaGlobal : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal(TComponent *AOwner);

    TPanel *Panel1;
    TEdit *Word_Search;
    TSpeedButton *B_Pesquisa;
    TDBGrid *DBGrid1;
    TLabel *Label1;
    TRadioButton *RadioButton1;
    TRadioButton *RadioButton2;
    TRadioButton *RadioButton3;
    TToolBar *ToolBar1;
    TToolButton *ToolButton1;
    TPopupMenu *PopupMenu2;
    TMenuItem *Pesquisar2;

    // ResultField: the column Open returns; WordSearch: shows the search panel and binds
    // :WordSearch (both set by the caller before each Open).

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
