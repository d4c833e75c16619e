#pragma once
// The second-generation look-up: Open takes the statement, wraps it as a sub-select and
// lets the user choose a column, an operator and a letter-case mode; the typed text is
// bound to :WordSearch. The window is created once at load and reused.
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <QVariant>

enum pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal2 : public TForm {
public:
    explicit TF_PesquisaGlobal2(TComponent *AOwner);

    TPanel *Panel1;
    TDataSource *DataSource1;
    TQuery *Query;
    TDBGrid *DBGrid1;
    TPopupMenu *PopupMenu1;
    TMenuItem *Pesquisar1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TMenuItem *N1;
    TComboBox *ComboBox1;
    TComboBox *ComboBox2;
    TEdit *Word_Search;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioIdentico;
    TSpeedButton *B_Pesquisa;
    TPopupMenu *PopupMenu2;
    TMenuItem *Localizar1;
    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    TToolButton *ToolButton1;
    TSpeedButton *B_Tabela;
    TBevel *Bevel_Panel;

    int ResultField = 1;
    bool WordSearch = false;
    TForm *TableForm = nullptr;

    // Shows the window over SQL; column ResultField (1-based) of the chosen row, or null.
    // DefaultField and DefaultOperator preselect the column and the operator (1-based).
    // Parametros, when given, binds the statement's own parameters by name.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const TParams *Parametros = nullptr);
    QString Predicado(const QString &operador, const QString &valor) const;

    virtual void FormShow(TObject *Sender);
    virtual void B_PesquisaClick(TObject *Sender);
    virtual void Localizar1Click(TObject *Sender);
    virtual void Word_SearchKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void Word_SearchChange(TObject *Sender);
    virtual void DBGrid1KeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    virtual void OK1Click(TObject *Sender);
    virtual void Cancela1Click(TObject *Sender);
    virtual void Pesquisar1Click(TObject *Sender);
    virtual void DBGrid1DblClick(TObject *Sender);
    virtual void DBGrid3D1DblClick(TObject *Sender);
    virtual void DBGrid1TitleClick(TColumn *Column);
};

// Created when the library loads, freed at LibExit.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
