#include "services/registra_contratos_servico.h"

#include "services/cargo/wscargas.h"
#include "services/integrations/apisullog.h"
#include "services/integrations/apisullogprod.h"
#include "services/integrations/u_averbacaoseguroatm.h"
#include "services/integrations/u_mapeamentodadosplugboleto.h"
#include "services/integrations/u_roterizacaovisilogws.h"
#include "services/integrations/ws_cep.h"
#include "services/integrations/ws_pamcard.h"
#include "services/integrations/wsintegracaoravex.h"
#include "services/integrations/wsintegracaosafetrace.h"

void RegistraContratosServico()
{
    // Order of the modules' initialization: cargo first (a name it shares with the NF-e,
    // CT-e and MDF-e modules resolves to its class), then those three once they exist; the
    // first risk-management module before the second, so that a shared XML name resolves
    // to ApisulLogProd's class; then trip monitoring, address, traceability, routing,
    // insurance and freight card.
    WSCargas::InitializeModule();
    ApisulLogProd::InitializeModule();
    ApisulLog::InitializeModule();
    WSIntegracaoRavex::InitializeModule();
    WS_CEP::InitializeModule();
    WSIntegracaoSafeTrace::InitializeModule();
    U_RoterizacaoVisilogWS::InitializeModule();
    U_AverbacaoSeguroATM::InitializeModule();
    WS_PamCard::InitializeModule();
    // The boleto API's field lists are built with the contracts.
    U_MapeamentoDadosPlugBoleto::InitializeModule();
}

void FinalizaContratosServico()
{
    // The contracts' finalizations only count down; the field lists are freed.
    U_MapeamentoDadosPlugBoleto::FinalizeModule();
    WS_PamCard::FinalizeModule();
    U_AverbacaoSeguroATM::FinalizeModule();
    U_RoterizacaoVisilogWS::FinalizeModule();
    WSIntegracaoSafeTrace::FinalizeModule();
    WS_CEP::FinalizeModule();
    WSIntegracaoRavex::FinalizeModule();
    ApisulLog::FinalizeModule();
    ApisulLogProd::FinalizeModule();
    WSCargas::FinalizeModule();
}
