#pragma once
// One bar-code type of a bank with its field layout: the type's own record (the bank
// window's current type) and the list of its fields, each edited in TF_Config_Boleto.
#include "forms/c_detail_grid2.h"

class TDBCheckBox;
class TDBEdit;
class TDataSet;
class TDataSource;
class TF_Config_Boleto;
class TUpdateSQL;

class TF_TipoCodBar : public TF_DetailGrid2 {
public:
    explicit TF_TipoCodBar(TComponent *AOwner);

    TDataSource *DS_TipoCodBar;
    TDBEdit *E_Codigo;
    TDBEdit *E_Descricao;
    TDBCheckBox *CB_Padrao;
    TQuery *Q_Config_Boleto;
    TUpdateSQL *U_Config_Boleto;
    TDataSource *DS_Config_Boleto;
    TDBGrid *DBGrid1;
    TSpeedButton *bt_Adiciona;
    TSpeedButton *bt_Modifica;
    TSpeedButton *bt_Excluir;
    TF_Config_Boleto *F_Config_Boleto;

    // The bank window's type list, edited here.
    void Liga(TQuery *Q_TipoCodBar);
    void ChamaCadastroConfigBoleto(TObject *Sender);
    void FormShow(TObject *Sender) override;
    void FormDestroy(TObject *Sender);
    void Q_Config_BoletoNewRecord(TDataSet *DataSet);

private:
    void AbreCampos();
};
