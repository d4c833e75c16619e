// Banco do Brasil return: the FEBRABAN CNAB 240 reader as it stands.
#include "returns/retornocnab240.h"

const TDescricaoRetorno &DescricaoRetornoBrasil()
{
    return DescricaoRetornoCNAB240();
}
