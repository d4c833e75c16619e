// A CNAB 240 batch of 100k credits (segments A and B, four lotes) generated, read back and
// verified by the generic file (from an Itau account) and by Bradesco CNAB 240 (from a
// Bradesco account), each beside its floor: Q_Arquivo's own statement, as the dialect
// rewrites it, stepped raw through sqlite3 with the batch's values bound. Prints rows/s,
// the ratio, and the run's peak memory per row beside the raw bytes of a row.
#include "remessa_lote.h"

namespace {
using namespace remessa_bench;

constexpr double kGenerico = 2004;
constexpr double kBradesco = 2005;

// Copies of a demo credit paying 2300.00: title 5061 in an Itau account paid from the
// generic file's demo account, title 5100 in a Bradesco account from Bradesco's.
void TitulosGenerico(OracleSqliteConnection &s, int n)
{
    CopiasDoCredito(s, n, kGenerico, 6, 78, 5061, 2000000, 2300);
}
void TitulosBradesco(OracleSqliteConnection &s, int n)
{
    CopiasDoCredito(s, n, kBradesco, 10, 78, 5100, 2000000, 2300);
}
} // namespace

int main(int argc, char **argv)
{
    Registra("Cnab240", kGenerico, TitulosGenerico, ex_gera_pagamento_eletronico_cnab240, {100000});
    Registra("BradescoCnab240", kBradesco, TitulosBradesco, ex_gera_pagamento_eletronico_bradescocnab240, {100000});
    return Roda(argc, argv);
}
