// Itau CNAB 240 (SISPAG) return: every record says whether it confirms a scheduling
// or a payment.
#include "returns/retornocnab240.h"

namespace {
using K = FieldKind;

const RecordLayout &TabelaSegmentoOItau()
{
    // The bar code takes 48 positions here (18-65).
    static const RecordLayout t("segmento O Itau", 240, {
        {1, 3, K::N, "banco"},
        {4, 4, K::N, "lote"},
        {8, 1, K::N, "registro"},
        {9, 5, K::N, "numero_registro"},
        {14, 1, K::A, "segmento"},
        {15, 1, K::N, "tipo_movimento"},
        {16, 2, K::N, "codigo_instrucao"},
        {18, 3, K::N, "banco_barras"},
        {21, 17, K::A, "barras_21_37"},
        {38, 4, K::N, "agencia_barras"},
        {42, 7, K::N, "conta_barras"},
        {49, 17, K::A, "barras_49_65"},
        {66, 30, K::A, "nome_concessionaria"},
        {96, 8, K::N, "data_vencimento"},
        {104, 3, K::A, "moeda"},
        {107, 15, K::N, "quantidade_moeda"},
        {122, 15, K::N, "valor_a_pagar"},
        {137, 8, K::N, "data_pagamento"},
        {145, 15, K::N, "valor_pago"},
        {160, 15, K::A, "nota_fiscal"},
        {175, 20, K::A, "seu_numero"},
        {195, 36, K::A, "nosso_numero"},
        {231, 10, K::A, "ocorrencias"},
    });
    return t;
}

const RecordLayout &TabelaSegmentoNItau()
{
    static const RecordLayout t("segmento N Itau", 240, {
        {1, 3, K::N, "banco"},
        {4, 4, K::N, "lote"},
        {8, 1, K::N, "registro"},
        {9, 5, K::N, "numero_registro"},
        {14, 1, K::A, "segmento"},
        {15, 1, K::N, "tipo_movimento"},
        {16, 2, K::N, "codigo_instrucao"},
        {18, 26, K::A, "dados_tributo"},
        {44, 15, K::N, "valor_principal"},
        {59, 27, K::A, "encargos"},
        {86, 15, K::N, "valor_total"},
        {101, 65, K::A, "dados_tributo_fim"},
        {166, 30, K::A, "nome_contribuinte"},
        {196, 20, K::A, "seu_numero"},
        {216, 15, K::A, "nosso_numero"},
        {231, 10, K::A, "ocorrencias"},
    });
    return t;
}

// The tax record's date is read at 100-107, across the last position of the total;
// a second table holds it so that each table stays contiguous.
const RecordLayout &TabelaSegmentoNItauData()
{
    static const RecordLayout t("segmento N Itau (data)", 240, {
        {1, 99, K::A, Blanks},
        {100, 8, K::N, "data_pagamento"},
        {108, 133, K::A, Blanks},
    });
    return t;
}
} // namespace

const TDescricaoRetorno &DescricaoRetornoItau()
{
    static const TDescricaoRetorno d = [] {
        const RecordLayout &A = TabelaSegmentoA240();
        const RecordLayout &J = TabelaSegmentoJ240();
        const RecordLayout &O = TabelaSegmentoOItau();
        const RecordLayout &N = TabelaSegmentoNItau();
        const RecordLayout &ND = TabelaSegmentoNItauData();
        std::vector<TSegmentoRetorno> segmentos = {
            {.Segmento = u'A', .Item = {A, "seu_numero"}, .Fornecedor = {A, "nome_favorecido"},
             .Banco = {A, "banco_favorecido"}, .ValorDocumento = {A, "valor_pagamento"},
             .ValorPagamento = {A, "valor_real"}, .Vencimento = {A, "data_pagamento"},
             .Pagamento = {A, "data_real"}, .Conta = TContaSegmento::Favorecido,
             .Agencia = {A, "agencia"}, .DigitoAgencia = {A, "dv_agencia"},
             .ContaCorrente = {A, "conta"}, .DigitoConta = {A, "dv_conta"}},
            {.Segmento = u'J', .Item = {J, "seu_numero"}, .Fornecedor = {J, "nome_cedente"},
             .Banco = {J, "banco_barras"}, .ValorDocumento = {J, "valor_titulo"},
             .ValorPagamento = {J, "valor_pagamento"}, .Vencimento = {J, "data_vencimento"},
             .Pagamento = {J, "data_pagamento"}, .Conta = TContaSegmento::Vazia,
             .DigitoAgenciaIntocado = true, .CampoTotal = TFormaCampoTotal::Curta},
            {.Segmento = u'O', .Item = {O, "seu_numero"}, .Fornecedor = {O, "nome_concessionaria"},
             .Banco = {O, "banco_barras"}, .ValorDocumento = {O, "valor_a_pagar"},
             .ValorPagamento = {O, "valor_a_pagar"}, .Vencimento = {O, "data_vencimento"},
             .Pagamento = {O, "data_pagamento"}, .Conta = TContaSegmento::CodigoBarras,
             .Agencia = {O, "agencia_barras"}, .ContaCorrente = {O, "conta_barras"},
             .BancoDaConta = 341},
            {.Segmento = u'N', .Item = {N, "seu_numero"}, .Fornecedor = {N, "nome_contribuinte"},
             .Banco = {N, "banco"}, .ValorDocumento = {N, "valor_principal"},
             .ValorPagamento = {N, "valor_total"}, .Vencimento = {ND, "data_pagamento"},
             .Pagamento = {ND, "data_pagamento"}, .Conta = TContaSegmento::Vazia,
             .CampoTotal = TFormaCampoTotal::Longa},
        };
        return TDescricaoRetorno{
            .Nome = "Itau",
            .SqlLocaliza = SqlLocalizaItem("/*PRG# 7327*/"),
            .SqlLocalizaLote = SqlLocalizaItens("/*PRG# 7327*/"),
            .PrimeiraLinha = TPrimeiraLinha::Descartada,
            .J52 = TRegistroJ52::NaoReconhecido,
            .Chave = TChaveItem::CampoInteiro,
            .Avaliacao = TAvaliacao::AgendamentoOuPagamento,
            .DataEmBrancoSemAvaliacao = false,
            .Legenda = TLegenda::PorRegistro,
            .Segmentos = std::move(segmentos),
        };
    }();
    return d;
}
