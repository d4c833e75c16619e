#include "host_cheques_comando.h"

#include "host_janela_comando.h"

int AbreChequesHost(HostDatabase &host)
{
    // The window commits the numbers of the cheques the printer took; nothing else stays.
    return AbreJanelaHost(host, "cheques", "ex_impressao_cheque_drobana");
}
