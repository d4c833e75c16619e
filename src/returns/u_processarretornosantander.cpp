// Santander CNAB 240 return: refuses a remittance file; a record with the payment
// code "00" makes the file a confirmation of payments.
#include "returns/retornocnab240.h"

namespace {
using K = FieldKind;

const RecordLayout &TabelaSegmentoISantander()
{
    static const RecordLayout t("segmento I Santander", 240, {
        {1, 3, K::N, "banco"},
        {4, 4, K::N, "lote"},
        {8, 1, K::N, "registro"},
        {9, 5, K::N, "numero_registro"},
        {14, 1, K::A, "segmento"},
        {15, 1, K::N, "tipo_movimento"},
        {16, 2, K::N, "codigo_instrucao"},
        {18, 15, K::A, "dados_18_32"},
        {33, 40, K::A, "nome_favorecido"},
        {73, 40, K::A, "dados_73_112"},
        {113, 15, K::N, "valor_pagamento"},
        {128, 8, K::N, "data_pagamento"},
        {136, 20, K::A, "seu_numero"},
        {156, 75, K::A, Blanks},
        {231, 10, K::A, "ocorrencias"},
    });
    return t;
}
} // namespace

const TDescricaoRetorno &DescricaoRetornoSantander()
{
    static const TDescricaoRetorno d = [] {
        const RecordLayout &A = TabelaSegmentoA240();
        const RecordLayout &I = TabelaSegmentoISantander();
        const RecordLayout &J = TabelaSegmentoJ240();
        const RecordLayout &O = TabelaSegmentoO240();
        const RecordLayout &N = TabelaSegmentoN240();
        std::vector<TSegmentoRetorno> segmentos = {
            {.Segmento = u'A', .Item = {A, "seu_numero"}, .Fornecedor = {A, "nome_favorecido"},
             .Banco = {A, "banco_favorecido"}, .ValorDocumento = {A, "valor_pagamento"},
             .ValorPagamento = {A, "valor_real"}, .Vencimento = {A, "data_pagamento"},
             .Pagamento = {A, "data_real"}, .Conta = TContaSegmento::Favorecido,
             .Agencia = {A, "agencia"}, .DigitoAgencia = {A, "dv_agencia"},
             .ContaCorrente = {A, "conta"}, .DigitoConta = {A, "dv_conta"}},
            {.Segmento = u'I', .Item = {I, "seu_numero"}, .Fornecedor = {I, "nome_favorecido"},
             .Banco = {I, "banco"}, .ValorDocumento = {I, "valor_pagamento"},
             .ValorPagamento = {I, "valor_pagamento"}, .Vencimento = {I, "data_pagamento"},
             .Pagamento = {I, "data_pagamento"}, .Conta = TContaSegmento::Vazia,
             .DigitoAgenciaIntocado = true, .CampoTotal = TFormaCampoTotal::Curta},
            {.Segmento = u'J', .Item = {J, "seu_numero"}, .Fornecedor = {J, "nome_cedente"},
             .Banco = {J, "banco"}, .ValorDocumento = {J, "valor_titulo"},
             .ValorPagamento = {J, "valor_pagamento"}, .Vencimento = {J, "data_vencimento"},
             .Pagamento = {J, "data_pagamento"}, .Conta = TContaSegmento::Vazia,
             .DigitoAgenciaIntocado = true, .CampoTotal = TFormaCampoTotal::Curta},
            {.Segmento = u'O', .Item = {O, "seu_numero"}, .Fornecedor = {O, "nome_concessionaria"},
             .Banco = {O, "banco"}, .ValorDocumento = {O, "valor_pagamento"},
             .ValorPagamento = {O, "valor_pagamento"}, .Vencimento = {O, "data_vencimento"},
             .Pagamento = {O, "data_pagamento"}, .Conta = TContaSegmento::Vazia,
             .CampoTotal = TFormaCampoTotal::Curta},
            {.Segmento = u'N', .Item = {N, "seu_numero"}, .Fornecedor = {N, "nome_contribuinte"},
             .Banco = {N, "banco"}, .ValorDocumento = {N, "valor_total"},
             .ValorPagamento = {N, "valor_total"}, .Vencimento = {N, "data_pagamento"},
             .Pagamento = {N, "data_pagamento"}, .Conta = TContaSegmento::Vazia,
             .CampoTotal = TFormaCampoTotal::Longa},
        };
        return TDescricaoRetorno{
            .Nome = "Santander",
            .SqlLocaliza = QStringLiteral(
                "Select rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade     \n"
                "  from korva_fin.item_pagamento_eletronico                             \n"
                " where sequencial_item_pagamento = :sequencial                         \n"
                "   and (retorno is null or retorno <> 'O')                             "),
            .SqlLocalizaLote = SqlLocalizaItens(""),
            .PrimeiraLinha = TPrimeiraLinha::GuardaRemessa,
            .J52 = TRegistroJ52::BrancoEm15,
            .Chave = TChaveItem::Digitos,
            .Avaliacao = TAvaliacao::QualquerCodigo,
            .DataEmBrancoSemAvaliacao = false,
            .Legenda = TLegenda::SoPagamento,
            .Segmentos = std::move(segmentos),
        };
    }();
    return d;
}
