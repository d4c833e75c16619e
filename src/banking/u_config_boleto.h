#pragma once
// One field of a bar-code type: where a piece of the boleto lies (bar code or typed
// line) and which column of the payment method receives it.
#include "forms/c_detail_grid2.h"

class TDBEdit;
class TDBRadioGroup;
class TDataSource;
class TSpeedButton;

// Whether Nome is a column of the payment method of a payable title, as the database's
// dictionary lists it.
bool CampoDaModalidade(const QString &Nome);

class TF_Config_Boleto : public TF_DetailGrid2 {
public:
    explicit TF_Config_Boleto(TComponent *AOwner);

    TDataSource *DS_Config_Boleto;
    TDBEdit *E_Ordem;
    TDBEdit *E_Campo;
    TSpeedButton *B_Campo;
    TDBEdit *E_Descricao;
    TDBEdit *E_Posicao;
    TDBEdit *E_Tamanho;
    TDBRadioGroup *RG_Tipo;

    // The field list of the type window, edited here.
    void Liga(TQuery *Q_Config_Boleto);
    void Grava() override;
    void E_CampoExit(TObject *Sender);
    void B_CampoClick(TObject *Sender);
};
