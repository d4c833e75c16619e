#pragma once
// Gerar Parcelas Contas Pagar: created and freed by the payable title's detail window; what it shows and
// edits is its own work.
#include "forms/c_form.h"

class TF_GerarParcelasContasPagar : public TF_Single_Form {
public:
    explicit TF_GerarParcelasContasPagar(TComponent *AOwner) : TF_Single_Form(AOwner)
    {
        SetName(QStringLiteral("F_GerarParcelasContasPagar"));
        SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    }
};
