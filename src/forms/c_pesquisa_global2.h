#pragma once
// The second-generation look-up: Open takes the statement, wraps it as a sub-select and
// lets the user choose a column, an operator and a letter-case mode; the typed text is
// bound to :WordSearch. The window is created once at load and reused.
#include "forms/c_pesquisa_base.h"

#include <QVariant>

enum pgStyle {
    pgSingle,
    pgWordSearch
};

class TF_PesquisaGlobal2 : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal2(TComponent *AOwner);

    TPanel *Panel1;
    TDBGrid *DBGrid1;
    TComboBox *ComboBox1;
    TComboBox *ComboBox2;
    TEdit *Word_Search;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioIdentico;
    TSpeedButton *B_Pesquisa;
    TPopupMenu *PopupMenu2;
    TMenuItem *Localizar1;
    TToolBar *ToolBar1;
    TToolButton *ToolButton1;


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
    virtual void Pesquisar1Click(TObject *Sender);
    virtual void DBGrid1TitleClick(TColumn *Column);
};

// Created when the library loads, freed at LibExit.
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
