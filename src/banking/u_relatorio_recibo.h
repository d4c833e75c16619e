#pragma once
// Asks preview or print of the receipts of the cheques selected in the cheque window.
#include "forms/c_print_form.h"

class TF_Impressao_Cheque_Drobana;

class TF_Relatorio_Recibo : public TF_Print_Form {
public:
    explicit TF_Relatorio_Recibo(TComponent *AOwner);

    // The cheque window whose selected rows and account the receipts are of.
    TF_Impressao_Cheque_Drobana *Cheques = nullptr;

    void FormShow(TObject *Sender) override;
    void B_ImprimeClick(TObject *Sender) override;
};
