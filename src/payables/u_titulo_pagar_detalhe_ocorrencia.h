#pragma once
// Detalhes Ocorrências: created and freed by the payable title's detail window; what it shows and
// edits is its own work.
#include "forms/c_detail_grid2.h"

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent *AOwner) : TF_DetailGrid2(AOwner)
    {
        SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
        SetCaption(QStringLiteral("Detalhes Ocorrências"));
    }
};
