#include "bankfiles/itau240.h"
#include "bankfiles/fieldsteps.h"

using namespace Steps;
using K = FieldKind;

const RecordLayout &TabelaSegmentoOItau()
{
    // The typed line is written as stored and read back by its parts: the bank, the
    // payee's agency and account where a bank's own line carries them.
    static const FieldSource linha = Col("LINHA_DIGITAVEL_BOLETO");
    static const RecordLayout t("Itau 240 segmento O", 18, 230,
                                {
                                    {18, 3, K::A, linha.Como("banco_barras"), {First(3)}},
                                    {21, 17, K::A, linha.Como("barras_21_37"), {From(4), First(17)}},
                                    {38, 4, K::A, linha.Como("agencia_barras"), {From(21), First(4)}},
                                    {42, 7, K::A, linha.Como("conta_barras"), {From(25), First(7)}},
                                    {49, 17, K::A, linha.Como("barras_49_65"), {From(32), First(17)}},
                                    // As stored: small letters and accents stay.
                                    {66, 30, K::A, Col("NOME_CONTRIBUINTE").Como("nome_concessionaria"), {First(30)}},
                                    {96, 8, K::N, "data_vencimento"},
                                    {104, 3, K::A, Lit("REA").Como("moeda")},
                                    {107, 15, K::N, "quantidade_moeda"},
                                    {122, 15, K::N, "valor_a_pagar"},
                                    {137, 8, K::N, "data_pagamento"},
                                    {145, 15, K::N, Zeros.Como("valor_pago")},
                                    {160, 15, K::A, Blanks.Como("nota_fiscal")},
                                    {175, 20, K::A, Col("SEQUENCIAL_ITEM_PAGAMENTO").Como("seu_numero"), {Trim}},
                                    {195, 36, K::A, Blanks.Como("nosso_numero")},
                                });
    return t;
}
