#pragma once
// Registers every service-client contract with the SOAP runtime, in the modules'
// initialization order, and builds the boleto API's field lists. The library's load
// routine calls it before it creates its global objects; a second call registers
// nothing.
#include "platform/soap/soapregistrationtable.h"

#include <QList>

#include <span>

void RegistraContratosServico();
// The modules' finalizations, at unload: registrations stay, the field lists go.
void FinalizaContratosServico();
// Every contract module's registration tables, in the order of the load.
QList<std::span<const TSoapRegTable>> TabelasRegistroServico();
