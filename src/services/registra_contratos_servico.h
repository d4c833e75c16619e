#pragma once
// Registers every service-client contract with the SOAP runtime, in the modules'
// initialization order. The library's load routine calls it before it creates its
// global objects; a second call registers nothing.
void RegistraContratosServico();
