// The remittance exports, one per entry of the bank registry: each runs its description on
// its engine with the host's arguments.
#include "korvafin/exports.h"
#include "payfiles/remessa_registro.h"

#define KORVA_REMESSA(key, exportacao, motor, descricao, ...)                                                          \
    void exportacao(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha)                 \
    {                                                                                                                  \
        KORVA_MOTOR_REMESSA_##motor(descricao(), *F_Pagamento, F_Senha);                                               \
    }
#include "korvafin/bancos.inc"
