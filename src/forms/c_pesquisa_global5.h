#pragma once
// The fifth-generation look-up: as the second, with an initial order, a ROWID column
// kept out of sight and a search that finds exactly one row choosing it at once.
#include "forms/c_pesquisa_global2.h"

class TF_PesquisaGlobal5 : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal5(TComponent *AOwner);

    TPanel *Panel1;
    TEdit *Word_Search;
    TDBGrid *DBGrid1;
    TComboBox *ComboBox1;
    TComboBox *ComboBox2;
    TPopupMenu *PopupMenu2;
    TMenuItem *Localizar1;
    TRadioButton *RadioMaiuscula;
    TRadioButton *RadioMinuscula;
    TRadioButton *RadioIdentico;
    TToolBar *ToolBar2;
    TPanel *Panel2;
    TSpeedButton *B_Localiza;
    TToolButton *ToolButton2;


    // As TF_PesquisaGlobal2::Open, first ordered by the column OrderField when given.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField, const TParams *Parametros = nullptr);
    QString Predicado(const QString &operador, const QString &valor) const;

    virtual void FormShow(TObject *Sender);
    virtual void QueryAfterOpen(TDataSet *DataSet);
    virtual void B_LocalizaClick(TObject *Sender);
    virtual void Localizar1Click(TObject *Sender);
    virtual void Word_SearchKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void Word_SearchChange(TObject *Sender);
    virtual void Pesquisar1Click(TObject *Sender);
    virtual void DBGrid1TitleClick(TColumn *Column);
    virtual void B_SairClick(TObject *Sender);
    virtual void B_SairClick2(TObject *Sender);
};

// Created when the library loads, freed at LibExit.
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
