#include "services/registra_contratos_servico.h"

#include "services/integrations/apisullog.h"
#include "services/integrations/apisullogprod.h"

void RegistraContratosServico()
{
    // Order of the modules' initialization: cargo, NF-e, CT-e and MDF-e first once they
    // exist; the first risk-management module before the second, so that a shared XML
    // name resolves to ApisulLogProd's class.
    ApisulLogProd::InitializeModule();
    ApisulLog::InitializeModule();
}
