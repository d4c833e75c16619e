// Banco do Brasil return: the FEBRABAN CNAB 240 reader as it stands, for bank 001's files.
#include "returns/retornocnab240.h"

const TDescricaoRetorno &DescricaoRetornoBrasil()
{
    static const TDescricaoRetorno d = [] {
        TDescricaoRetorno b = DescricaoRetornoCNAB240();
        b.Cabecalho.Banco = 1;
        return b;
    }();
    return d;
}
