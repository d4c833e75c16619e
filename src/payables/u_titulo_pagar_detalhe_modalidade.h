#pragma once
// Modalidade de Pagamento: created and freed by the payable title's detail window; what it shows and
// edits is its own work.
#include "forms/c_detail_grid2.h"

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TComponent *AOwner) : TF_DetailGrid2(AOwner)
    {
        SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
        SetCaption(QStringLiteral("Modalidade de Pagamento"));
    }
};
