#pragma once
// One reconciliation history of a bank's statements: the statement text, the bank
// histories used for its credits and its debits, and how the text is matched.
#include "forms/c_detail_grid2.h"

class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(TComponent *AOwner);

    TDataSource *DS_Extrato;
    TDBEdit *E_Descricao;
    TDBEdit *E_HistoricoCredito;
    TSpeedButton *B_HistoricoCredito;
    TDBEdit *E_DescHistCredito;
    TDBEdit *E_HistoricoDebito;
    TSpeedButton *B_HistoricoDebito;
    TDBEdit *E_DescHistDebito;
    TDBCheckBox *CB_AtualizaExtrato;
    TDBRadioGroup *RG_FormaBusca;

    void Liga(TQuery *Q_Extrato);
    void Grava() override;
    void B_NovoClick(TObject *Sender) override;
    // Leaving a history code: the history must exist and its kind of movement be 'C'
    // (credit) or 'D' (debit); its description is shown beside it.
    void E_HistoricoExit(TObject *Sender);
    void B_HistoricoClick(TObject *Sender);
};
