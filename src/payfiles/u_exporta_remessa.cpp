// The remittance exports, one per entry of the bank registry: each passes its arguments on
// unchanged to its generator.
#include "korvafin/exports.h"

#define KORVA_REMESSA(key, exportacao, gerador, ...)                                                                   \
    void gerador(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);                   \
    void exportacao(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha)                 \
    {                                                                                                                  \
        gerador(F_Pagamento, F_Senha);                                                                                 \
    }
#include "korvafin/bancos.inc"
