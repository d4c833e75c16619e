#include "services/registra_contratos_servico.h"

#include "services/cargo/wscargas_module.h"
#include "services/fiscal/dovadazivevservices1_module.h"
#include "services/fiscal/wscte_module.h"
#include "services/fiscal/ws_mde_module.h"
#include "services/fiscal/wsmdfe_module.h"
#include "services/fiscal/wsnfe_module.h"
#include "services/integrations/apisullog_module.h"
#include "services/integrations/apisullogprod_module.h"
#include "services/integrations/u_averbacaoseguroatm_module.h"
#include "services/integrations/u_mapeamentodadosplugboleto.h"
#include "services/integrations/u_roterizacaovisilogws_module.h"
#include "services/integrations/ws_cep_module.h"
#include "services/integrations/ws_pamcard_module.h"
#include "services/integrations/wsintegracaoravex_module.h"
#include "services/integrations/wsintegracaosafetrace_module.h"

#include <iterator>

namespace {

struct TModuloContrato {
    void (*Inicializa)();
    void (*Finaliza)();
    std::span<const TSoapRegTable> (*Tabelas)(); // null: no contract
};

// Order of the modules' initialization: cargo first (a name it shares with the NF-e,
// CT-e and MDF-e modules resolves to its class), then NF-e (before CT-e, so a name
// those two share resolves to the NF-e class), CT-e, MDF-e, invoice data
// and received NF-e; the first risk-management module before the second, so that a
// shared XML name resolves to ApisulLogProd's class; then trip monitoring, address,
// traceability, routing, insurance and freight card. The boleto API's field lists are
// built with the contracts. Finalization runs in the reverse order.
const TModuloContrato Modulos[] = {
    {&WSCargas::InitializeModule, &WSCargas::FinalizeModule, &WSCargas::RegistrationTables},
    {&WSNFe::InitializeModule, &WSNFe::FinalizeModule, &WSNFe::RegistrationTables},
    {&WSCTe::InitializeModule, &WSCTe::FinalizeModule, &WSCTe::RegistrationTables},
    {&WSMDFe::InitializeModule, &WSMDFe::FinalizeModule, &WSMDFe::RegistrationTables},
    {&DovadazIvevServices1::InitializeModule, &DovadazIvevServices1::FinalizeModule,
     &DovadazIvevServices1::RegistrationTables},
    {&WS_MDE::InitializeModule, &WS_MDE::FinalizeModule, &WS_MDE::RegistrationTables},
    {&ApisulLogProd::InitializeModule, &ApisulLogProd::FinalizeModule, &ApisulLogProd::RegistrationTables},
    {&ApisulLog::InitializeModule, &ApisulLog::FinalizeModule, &ApisulLog::RegistrationTables},
    {&WSIntegracaoRavex::InitializeModule, &WSIntegracaoRavex::FinalizeModule, &WSIntegracaoRavex::RegistrationTables},
    {&WS_CEP::InitializeModule, &WS_CEP::FinalizeModule, &WS_CEP::RegistrationTables},
    {&WSIntegracaoSafeTrace::InitializeModule, &WSIntegracaoSafeTrace::FinalizeModule,
     &WSIntegracaoSafeTrace::RegistrationTables},
    {&U_RoterizacaoVisilogWS::InitializeModule, &U_RoterizacaoVisilogWS::FinalizeModule,
     &U_RoterizacaoVisilogWS::RegistrationTables},
    {&U_AverbacaoSeguroATM::InitializeModule, &U_AverbacaoSeguroATM::FinalizeModule,
     &U_AverbacaoSeguroATM::RegistrationTables},
    {&WS_PamCard::InitializeModule, &WS_PamCard::FinalizeModule, &WS_PamCard::RegistrationTables},
    {&U_MapeamentoDadosPlugBoleto::InitializeModule, &U_MapeamentoDadosPlugBoleto::FinalizeModule, nullptr},
};

} // namespace

void RegistraContratosServico()
{
    // Room for every module's registrations at once, so that no registry grows (and copies
    // itself) module after module.
    static bool Reservado = false;
    if (!Reservado) {
        Reservado = true;
        TSoapRegCounts Contagem;
        for (const TModuloContrato &M : Modulos)
            if (M.Tabelas) {
                const std::span<const TSoapRegTable> T = M.Tabelas();
                Contagem.Add(T.data(), int(T.size()));
            }
        ReserveSoapRegistration(Contagem);
    }
    for (const TModuloContrato &M : Modulos)
        M.Inicializa();
}

void FinalizaContratosServico()
{
    // The contracts' finalizations only count down; the field lists are freed.
    for (auto M = std::rbegin(Modulos); M != std::rend(Modulos); ++M)
        M->Finaliza();
}

QList<std::span<const TSoapRegTable>> TabelasRegistroServico()
{
    QList<std::span<const TSoapRegTable>> Tabelas;
    for (const TModuloContrato &M : Modulos)
        if (M.Tabelas)
            Tabelas.append(M.Tabelas());
    return Tabelas;
}
