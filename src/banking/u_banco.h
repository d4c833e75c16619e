#pragma once
// The list of banks, opened from the payment-method window's "Cadastrar Bancos" buttons;
// each bank is edited in TF_Banco_Detalhe.
#include "forms/c_entry_grid2.h"

class TDataSet;
class TDataSource;
class TF_Banco_Detalhe;
class TUpdateSQL;

class TF_Banco : public TF_EntryGrid2 {
public:
    explicit TF_Banco(TComponent *AOwner);
    ~TF_Banco() override;

    TQuery *Q_Banco;
    TUpdateSQL *U_Banco;
    TDataSource *DS_Banco;
    TDBGrid *DBGrid1;
    TF_Banco_Detalhe *F_Banco_Detalhe = nullptr;

    void FormCreate(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void Novo1Click(TObject *Sender) override;
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void Q_BancoAfterInsert(TDataSet *DataSet);
    void Q_BancoBeforePost(TDataSet *DataSet);
};

// The list window while it exists.
extern TF_Banco *F_Banco;
