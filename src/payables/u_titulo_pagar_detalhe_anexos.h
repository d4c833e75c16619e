#pragma once
// Título Pagar Detalhe Anexos: created and freed by the payable title's detail window; what it shows and
// edits is its own work.
#include "forms/c_detail_grid5.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TComponent *AOwner) : TF_DetailGrid5(AOwner)
    {
        SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
        SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    }
};
