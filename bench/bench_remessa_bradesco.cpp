// A Bradesco 500 batch of 10k and 100k titles generated, read back and verified through
// the export, beside the floor: Q_Arquivo's own statement, as the dialect rewrites it,
// stepped raw through sqlite3 with the batch's values bound. Prints rows/s, the ratio,
// and the run's peak memory per row beside the raw bytes of a row.
#include "remessa_lote.h"

namespace {
using namespace remessa_bench;

constexpr double kPagamento = 2000;

// Copies of the demo's Bradesco title 5001, each a credit in a Bradesco account.
void Titulos(OracleSqliteConnection &s, int n)
{
    s.Execute(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) VALUES (2000, 1, 1, 77, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')");
    for (int i = 0; i < n; ++i) {
        const qint64 t = 1000000 + i;
        const QVector<SqlParam> p{{"T", ftInteger, t}};
        s.Execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
            "TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO, ORIGEM) SELECT :T, 1, 1, '12-34/5', '03', "
            "DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO, ORIGEM FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5001",
            p);
        s.Execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_FORNECEDOR, "
            "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_CONTA, "
            "ID_TITULO_PAGAR_MODALIDADE) VALUES (:T, '01', '237', '1234', '5', '123456', '7', '1', :T)",
            p);
        s.Execute("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                  "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO) VALUES (:T, 2000, :T, 12.34)",
                  p);
    }
}
} // namespace

int main(int argc, char **argv)
{
    Registra("Bradesco500", kPagamento, Titulos, ex_gera_pagamento_eletronico_bradesco, {10000, 100000});
    return Roda(argc, argv);
}
