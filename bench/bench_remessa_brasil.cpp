// A Banco do Brasil CNAB 240 batch of 100k credits (segments A and B, four lotes)
// generated, read back and verified through the export, beside the floor: Q_Arquivo's own
// statement, as the dialect rewrites it, stepped raw through sqlite3 with the batch's
// values bound. Prints rows/s, the ratio, and the run's peak memory per row beside the
// raw bytes of a row.
#include "remessa_lote.h"

namespace {
using namespace remessa_bench;

constexpr double kPagamento = 2003;

// Copies of the demo's credit in a Banco do Brasil account (title 5021, paying 1475.00),
// paid from the demo's BB account.
void Titulos(OracleSqliteConnection &s, int n)
{
    CopiasDoCredito(s, n, kPagamento, 3, 79, 5021, 3000000, 1475);
}
} // namespace

int main(int argc, char **argv)
{
    Registra("Brasil240", kPagamento, Titulos, ex_gera_pagamento_eletronico_brasil, {100000});
    return Roda(argc, argv);
}
