#include "bankfiles/febraban240.h"

using K = FieldKind;

const RecordLayout &TabelaHeaderArquivo240()
{
    static const RecordLayout t("header de arquivo 240", 240,
                                {
                                    {1, 3, K::N, "banco"},
                                    {4, 4, K::N, "lote"},
                                    {8, 1, K::N, "registro"},
                                    {9, 9, K::A, Blanks},
                                    {18, 1, K::N, "tipo_inscricao"},
                                    {19, 14, K::N, "inscricao"},
                                    {33, 20, K::A, "convenio"},
                                    {53, 5, K::N, "agencia"},
                                    {58, 1, K::A, "dv_agencia"},
                                    {59, 12, K::N, "conta"},
                                    {71, 1, K::A, "dv_conta"},
                                    {72, 1, K::A, "dv_agencia_conta"},
                                    {73, 30, K::A, "nome_empresa"},
                                    {103, 30, K::A, "nome_banco"},
                                    {133, 10, K::A, Blanks},
                                    {143, 1, K::N, "remessa_retorno"}, // 1 remessa, 2 retorno
                                    {144, 8, K::N, "data_geracao"},
                                    {152, 6, K::N, "hora_geracao"},
                                    {158, 6, K::N, "sequencial_arquivo"},
                                    {164, 3, K::N, "versao_layout"},
                                    {167, 5, K::N, "densidade"},
                                    {172, 20, K::A, "reservado_banco"},
                                    {192, 20, K::A, "reservado_empresa"},
                                    {212, 29, K::A, Blanks},
                                });
    return t;
}

const RecordLayout &TabelaHeaderLote240()
{
    static const RecordLayout t("header de lote 240", 240,
                                {
                                    {1, 3, K::N, "banco"},
                                    {4, 4, K::N, "lote"},
                                    {8, 1, K::N, "registro"},
                                    {9, 1, K::A, "operacao"},
                                    {10, 2, K::N, "servico"},
                                    {12, 2, K::N, "forma_lancamento"},
                                    {14, 3, K::N, "versao_layout"},
                                    {17, 1, K::A, Blanks},
                                    {18, 1, K::N, "tipo_inscricao"},
                                    {19, 14, K::N, "inscricao"},
                                    {33, 20, K::A, "convenio"},
                                    {53, 5, K::N, "agencia"},
                                    {58, 1, K::A, "dv_agencia"},
                                    {59, 12, K::N, "conta"},
                                    {71, 1, K::A, "dv_conta"},
                                    {72, 1, K::A, "dv_agencia_conta"},
                                    {73, 30, K::A, "nome_empresa"},
                                    {103, 40, K::A, "mensagem"},
                                    // The company's address.
                                    {143, 30, K::A, "logradouro"},
                                    {173, 5, K::N, "numero"},
                                    {178, 15, K::A, "complemento"},
                                    {193, 20, K::A, "cidade"},
                                    {213, 5, K::N, "cep"},
                                    {218, 3, K::A, "complemento_cep"},
                                    {221, 2, K::A, "uf"},
                                    {223, 2, K::N, "forma_pagamento"},
                                    {225, 6, K::A, Blanks},
                                    {231, 10, K::A, "ocorrencias"},
                                });
    return t;
}

const RecordLayout &TabelaDetalhe240()
{
    static const RecordLayout t("detalhe 240", 240,
                                {
                                    {1, 3, K::N, "banco"},
                                    {4, 4, K::N, "lote"},
                                    {8, 1, K::N, "registro"},
                                    {9, 5, K::N, "numero_registro"},
                                    {14, 1, K::A, "segmento"},
                                    {15, 1, K::N, "tipo_movimento"},
                                    {16, 2, K::N, "codigo_instrucao"},
                                    {18, 2, K::N, "registro_opcional"}, // "52" in a J-52 record
                                    {20, 211, K::A, "dados_segmento"},
                                    {231, 2, K::A, "ocorrencia1"},
                                    {233, 2, K::A, "ocorrencia2"},
                                    {235, 2, K::A, "ocorrencia3"},
                                    {237, 2, K::A, "ocorrencia4"},
                                    {239, 2, K::A, "ocorrencia5"},
                                });
    return t;
}

// Each segment's own positions, 18 to 230; the control part before them and the
// occurrence codes after them are TabelaDetalhe240's, the same in every segment.

const RecordLayout &TabelaSegmentoA240()
{
    static const RecordLayout t("segmento A 240", 18, 230,
                                {
                                    {18, 3, K::N, "camara"},
                                    {21, 3, K::N, "banco_favorecido"},
                                    {24, 5, K::N, "agencia"},
                                    {29, 1, K::A, "dv_agencia"},
                                    {30, 12, K::N, "conta"},
                                    {42, 1, K::A, "dv_conta"},
                                    {43, 1, K::A, "dv_agencia_conta"},
                                    {44, 30, K::A, "nome_favorecido"},
                                    {74, 20, K::A, "seu_numero"},
                                    {94, 8, K::N, "data_pagamento"},
                                    {102, 3, K::A, "tipo_moeda"},
                                    {105, 15, K::N, "quantidade_moeda"},
                                    {120, 15, K::N, "valor_pagamento"},
                                    {135, 20, K::A, "nosso_numero"},
                                    {155, 8, K::N, "data_real"},
                                    {163, 15, K::N, "valor_real"},
                                    {178, 40, K::A, "informacao2"},
                                    {218, 2, K::A, "finalidade_doc"},
                                    {220, 5, K::A, "finalidade_ted"},
                                    {225, 2, K::A, "finalidade_complementar"},
                                    {227, 3, K::A, Blanks},
                                    {230, 1, K::N, "aviso"},
                                });
    return t;
}

const RecordLayout &TabelaSegmentoJ240()
{
    static const RecordLayout t("segmento J 240", 18, 230,
                                {
                                    {18, 3, K::N, "banco_barras"},
                                    {21, 41, K::A, "resto_barras"},
                                    {62, 30, K::A, "nome_cedente"},
                                    {92, 8, K::N, "data_vencimento"},
                                    {100, 15, K::N, "valor_titulo"},
                                    {115, 15, K::N, "desconto"},
                                    {130, 15, K::N, "acrescimos"},
                                    {145, 8, K::N, "data_pagamento"},
                                    {153, 15, K::N, "valor_pagamento"},
                                    {168, 15, K::N, "quantidade_moeda"},
                                    {183, 20, K::A, "seu_numero"},
                                    {203, 20, K::A, "nosso_numero"},
                                    {223, 2, K::N, "moeda"},
                                    {225, 6, K::A, Blanks},
                                });
    return t;
}

const RecordLayout &TabelaSegmentoO240()
{
    // The bar code (18-61) is cut where a bank's own bar code carries the agency and
    // account of the payee.
    static const RecordLayout t("segmento O 240", 18, 230,
                                {
                                    {18, 3, K::N, "banco_barras"},
                                    {21, 17, K::A, "barras_21_37"},
                                    {38, 4, K::N, "agencia_barras"},
                                    {42, 7, K::N, "conta_barras"},
                                    {49, 13, K::A, "barras_49_61"},
                                    {62, 30, K::A, "nome_concessionaria"},
                                    {92, 8, K::N, "data_vencimento"},
                                    {100, 8, K::N, "data_pagamento"},
                                    {108, 15, K::N, "valor_pagamento"},
                                    {123, 20, K::A, "seu_numero"},
                                    {143, 20, K::A, "nosso_numero"},
                                    {163, 68, K::A, Blanks},
                                });
    return t;
}

const RecordLayout &TabelaSegmentoN240()
{
    static const RecordLayout t("segmento N 240", 18, 230,
                                {
                                    {18, 20, K::A, "seu_numero"},
                                    {38, 20, K::A, "nosso_numero"},
                                    {58, 30, K::A, "nome_contribuinte"},
                                    {88, 8, K::N, "data_pagamento"},
                                    {96, 15, K::N, "valor_total"},
                                    {111, 120, K::A, "dados_tributo"},
                                });
    return t;
}

const RecordLayout &TabelaSegmentoB240()
{
    static const RecordLayout t("segmento B 240", 15, 240,
                                {
                                    {15, 3, K::A, Blanks},
                                    {18, 1, K::N, "tipo_inscricao"},
                                    {19, 14, K::N, "inscricao"},
                                    // The favoured party's address.
                                    {33, 30, K::A, "logradouro"},
                                    {63, 5, K::N, "numero"},
                                    {68, 15, K::A, "complemento"},
                                    {83, 15, K::A, "bairro"},
                                    {98, 20, K::A, "cidade"},
                                    {118, 5, K::N, "cep"},
                                    {123, 3, K::A, "complemento_cep"},
                                    {126, 2, K::A, "uf"},
                                    // The title's amounts.
                                    {128, 8, K::N, "data_vencimento"},
                                    {136, 15, K::N, "valor_documento"},
                                    {151, 15, K::N, "abatimento"},
                                    {166, 15, K::N, "desconto"},
                                    {181, 15, K::N, "mora"},
                                    {196, 15, K::N, "multa"},
                                    {211, 15, K::A, "codigo_documento_favorecido"},
                                    {226, 1, K::N, "aviso"},
                                    {227, 6, K::N, "codigo_ug"},
                                    {233, 8, K::A, Blanks},
                                });
    return t;
}

const RecordLayout &TabelaTrailerLote240()
{
    static const RecordLayout t("trailer de lote 240", 240,
                                {
                                    {1, 3, K::N, "banco"},
                                    {4, 4, K::N, "lote"},
                                    {8, 1, K::N, "registro"},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "quantidade_registros"},
                                    {24, 18, K::N, "somatoria_valores"},
                                    {42, 18, K::N, "somatoria_moedas"},
                                    {60, 6, K::N, "numero_aviso_debito"},
                                    {66, 165, K::A, Blanks},
                                    {231, 10, K::A, "ocorrencias"},
                                });
    return t;
}

const RecordLayout &TabelaTrailerArquivo240()
{
    static const RecordLayout t("trailer de arquivo 240", 240,
                                {
                                    {1, 3, K::N, "banco"},
                                    {4, 4, K::N, "lote"},
                                    {8, 1, K::N, "registro"},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "quantidade_lotes"},
                                    {24, 6, K::N, "quantidade_registros"},
                                    {30, 6, K::N, "quantidade_contas"},
                                    {36, 205, K::A, Blanks},
                                });
    return t;
}
