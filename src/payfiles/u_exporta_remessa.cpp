// The remittance exports: each passes its arguments on unchanged.
#include "korvafin/exports.h"
#include "payfiles/u_gerapagamentoeletronicobradesco.h"
#include "payfiles/u_gerapagamentoeletronicobrasil.h"
#include "payfiles/u_gerapagamentoeletronicosafra.h"

void ex_gera_pagamento_eletronico_bradesco(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                           TF_Enviar_Pagamento_Banco_Senha *F_Senha)
{
    GeraPagamentoEletronicoBradesco(F_Pagamento, F_Senha);
}

void ex_gera_pagamento_eletronico_bradesco_v2(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                              TF_Enviar_Pagamento_Banco_Senha *F_Senha)
{
    GeraPagamentoEletronicoBradescoV2(F_Pagamento, F_Senha);
}

void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                        TF_Enviar_Pagamento_Banco_Senha *F_Senha)
{
    GeraPagamentoEletronicoSafra(F_Pagamento, F_Senha);
}

void ex_gera_pagamento_eletronico_brasil(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                         TF_Enviar_Pagamento_Banco_Senha *F_Senha)
{
    GeraPagamentoEletronicoBrasil(F_Pagamento, F_Senha);
}
