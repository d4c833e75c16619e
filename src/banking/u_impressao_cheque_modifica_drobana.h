#pragma once
// Changes the payee text of a listed cheque (number and value shown read only).
#include "forms/c_detail_grid.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

class TDataSource;

class TF_Impressao_Cheque_Modifica_Drobana : public TF_Detail_Grid {
public:
    TF_Impressao_Cheque_Modifica_Drobana(TComponent *AOwner, TDataSource *Lista);
    TLabel *Label1, *Label2, *Label3;
    TDBEdit *DBEdit1; // DOCUMENTO
    TDBEdit *DBEdit2; // VALOR
    TDBEdit *DBEdit3; // NOMINAL
};
