#pragma once
// Asks the number of the first text copy of a cheque.
#include "forms/c_filter.h"
#include "platform/ui/editors.h"
#include "platform/ui/stdctrls.h"

class TF_Impressao_Cheque_Drobana_Numero : public TFilter {
public:
    explicit TF_Impressao_Cheque_Drobana_Numero(TComponent *AOwner);
    TLabel *Label1;
    TCurrencyEdit *AdrockSpinEdit1;
    double Numero() const { return AdrockSpinEdit1->Value(); }
    void B_OKClick(TObject *Sender) override;
};
