/*
 * Two tables of fixed-width fields, each built on its function's first call and then handed out by
 * reference. An entry gives the start position, the width, the kind, where the value comes from
 * and, for some, the steps that shape it. The entries follow one another without gaps, so a
 * changed width moves the starts after it.
 */
#include "bankfiles/registros_proprios240.h"
#include "bankfiles/fieldsteps.h"

using namespace Steps;
using K = FieldKind;

// Each start is the previous start plus its width, up to 195 + 36 - 1 = 230. A field with nothing
// to send keeps its entry, so the positions stay covered.
const RecordLayout &TabelaSegmentoOItau()
{
    // The typed line is written as stored and read back by its parts: the bank, the
    // payee's agency and account where a bank's own line carries them.
    static const FieldSource linha = Col("LINHA_DIGITAVEL_BOLETO");
    // The five parts of linha take its characters 1-3, 4-20, 21-24, 25-31 and 32-48, which fill
    // 018-065. Como gives each a name of its own, as they share one column.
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

// The same chain as segment O: 18 + 15 = 33, 33 + 40 = 73, and the 46 blanks from 185 end at 230.
const RecordLayout &TabelaSegmentoISantander()
{
    // The name at 033-072 is the company's, which the return calls the favoured party's.
    static const RecordLayout t(
        "Santander 240 segmento I", 18, 230,
        {
            {18, 15, K::A, Blanks.Como("dados_18_32")},
            {33, 40, K::A, "nome_favorecido", {First(40), Upper, Unaccent}},
            {73, 40, K::A, Lit("OCT identificada").Como("dados_73_112")},
            {113, 15, K::N, "valor_pagamento"},
            {128, 8, K::N, "data_pagamento"},
            {136, 20, K::A, Col("SEQUENCIAL_ITEM_PAGAMENTO").Como("seu_numero"), {First(20), Upper, Unaccent}},
            {156, 20, K::N, "identificacao_empresa"},
            {176, 9, K::N, "convenio"},
            {185, 46, K::A, Blanks},
        });
    return t;
}
