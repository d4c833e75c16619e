#pragma once
// The remittance exports of libkorvafin.so (x86-64 System V calling convention, names
// bound with dlsym). The batch window travels by reference: the address of the host's
// variable that holds it. The confirmation window is the object itself. No export
// catches an exception: a cancelled run ends with EAbort after its message.
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

#ifndef KORVAFIN_EXPORT
#define KORVAFIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

KORVAFIN_EXPORT void ex_gera_pagamento_eletronico_bradesco(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                                           TF_Enviar_Pagamento_Banco_Senha *F_Senha);
KORVAFIN_EXPORT void ex_gera_pagamento_eletronico_bradesco_v2(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                                              TF_Enviar_Pagamento_Banco_Senha *F_Senha);
KORVAFIN_EXPORT void ex_gera_pagamento_eletronico_safra(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                                        TF_Enviar_Pagamento_Banco_Senha *F_Senha);

using TExportaRemessa = void (*)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *);
