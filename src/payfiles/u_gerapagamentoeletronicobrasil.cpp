// Banco do Brasil CNAB 240: file header, one lote per (service type, form of payment)
// of the batch, file trailer.
#include "payfiles/u_gerapagamentoeletronicobrasil.h"
#include "core/u_funcoes.h"
#include "platform/exceptions.h"
#include <cmath>

using namespace Steps;
using K = FieldKind;

namespace {

// A text column read as a number; empty is 0, as the database's empty text is null.
double NumeroOuZero(const RowSource &row, const char *column)
{
    return row.Empty(column) ? 0 : row.Number(column);
}

bool ModalidadeBoleto(const QString &m)
{
    return UmDe(m, {"30", "31"});
}

// Only the characters 0-9, A-Z and a-z, in their order.
QString SomenteLetrasNumeros(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            r += c;
    }
    return r;
}
}

bool ModalidadeEscritaBrasil(const QString &m)
{
    return ModalidadeDescrita(DescricaoRemessaBrasil(), m) != nullptr;
}

const RecordLayout &BrasilEmpresa()
{
    static const RecordLayout l("Brasil 240 empresa", 18, 72,
                                {
                                    {18, 1, K::N, "TIPO_INSCRICAO_EMPRESA"},
                                    {19, 14, K::N, "CNPJ_EMPRESA", {Digits, First(14)}},
                                    {33, 9, K::N, "CODIGO_CONVENIO_PAGAMENTO", {First(9)}},
                                    {42, 4, K::N, Lit("0126")},
                                    {46, 7, K::A, Blanks},
                                    {53, 5, K::N, "CODIGO_AGENCIA", {First(5)}},
                                    {58, 1, K::A, "DIGITO_AGENCIA", {First(1)}},
                                    {59, 12, K::N, "NUMERO_CONTA", {First(12)}},
                                    {71, 1, K::A, "DIGITO_CONTA", {First(1), Upper}},
                                    {72, 1, K::A, "DIGITO_CONTA", {From(2), First(1), Upper}},
                                });
    return l;
}

const RecordLayout &BrasilHeaderArquivo()
{
    static const RecordLayout l("Brasil 240 header de arquivo", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, Lit("0000")},
                                    {8, 1, K::N, Lit("0")},
                                    {9, 9, K::A, Blanks},
                                    {18, 55, K::AsIs, "EMPRESA"},
                                    {73, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {103, 30, K::A, Lit("BANCO DO BRASIL")},
                                    {133, 10, K::A, Blanks},
                                    {143, 1, K::N, Lit("1")},
                                    {144, 8, K::N, "DATA_GERACAO"},
                                    {152, 6, K::N, "HORA_GERACAO"},
                                    {158, 6, K::N, "NUMERO_PAGAMENTO"},
                                    {164, 3, K::N, Lit("030")},
                                    {167, 5, K::N, Lit("00000")},
                                    {172, 54, K::A, Blanks},
                                    {226, 3, K::N, Lit("000")},
                                    {229, 12, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilHeaderLote()
{
    static const RecordLayout l("Brasil 240 header de lote", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("1")},
                                    {9, 1, K::A, Lit("C")},
                                    {10, 2, K::N, "FINALIDADE_DOC"},
                                    {12, 2, K::N, "MODALIDADE_PAGAMENTO"},
                                    {14, 3, K::N, Lit("020")},
                                    {17, 1, K::A, Blanks},
                                    {18, 55, K::AsIs, "EMPRESA"},
                                    {73, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {103, 40, K::A, Blanks},
                                    {143, 30, K::A, "ENDERECO", {First(30), Upper, Unaccent}},
                                    {173, 20, K::A, Blanks},
                                    {193, 20, K::A, "CIDADE", {First(20), Upper, Unaccent}},
                                    {213, 5, K::N, "CEP"},
                                    {218, 3, K::N, "COMPLEMENTO_CEP"},
                                    {221, 2, K::A, "UF", {First(2), Upper, Unaccent}},
                                    {223, 18, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilFavorecidoA()
{
    static const RecordLayout l("Brasil 240 favorecido A", 21, 43,
                                {
                                    {21, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {24, 5, K::N, "CODIGO_AGENCIA_FORNECEDOR"},
                                    {29, 1, K::A, "DIGITO_AGENCIA_FORNECEDOR", {First(1)}},
                                    {30, 12, K::N, "CONTA_CORRENTE"},
                                    {42, 1, K::A, "DIGITO_CONTA_CORRENTE", {Trim, First(1)}},
                                    {43, 1, K::A, "DIGITO_CONTA_CORRENTE", {Trim, From(2), First(1)}},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoA()
{
    static const RecordLayout l("Brasil 240 segmento A", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("A")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 3, K::N, "CODIGO_COMPENSACAO"},
                                    {21, 23, K::AsIs, "FAVORECIDO"},
                                    {44, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {74, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {Trim}},
                                    {94, 8, K::N, "DATA_PAGAMENTO"},
                                    {102, 3, K::A, Lit("BRL")},
                                    {105, 15, K::N, Zeros},
                                    {120, 15, K::N, "VALOR_BRUTO"},
                                    {135, 20, K::A, Blanks},
                                    {155, 8, K::N, Zeros},
                                    {163, 15, K::N, Zeros},
                                    {178, 52, K::A, Blanks},
                                    {230, 1, K::N, Lit("0")},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoB()
{
    static const RecordLayout l("Brasil 240 segmento B", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("B")},
                                    {15, 3, K::A, Blanks},
                                    {18, 1, K::N, "TIPO_INSCRICAO"},
                                    {19, 14, K::N, "CNPJ_FAVORECIDO", {Digits, First(14)}},
                                    {33, 30, K::A, "ENDERECO_FORNECEDOR", {Unaccent, First(30), Upper}},
                                    {63, 20, K::A, Blanks},
                                    {83, 15, K::A, "BAIRRO_FORNECEDOR", {Unaccent, First(15), Upper}},
                                    {98, 20, K::A, "CIDADE_FORNECEDOR", {Unaccent, First(20), Upper}},
                                    {118, 5, K::N, "CEP_FORNECEDOR", {Cep8, First(5)}},
                                    {123, 3, K::A, "CEP_FORNECEDOR", {Cep8, From(6), First(3)}},
                                    {126, 2, K::A, "UF_FORNECEDOR", {Upper}},
                                    {128, 8, K::N, "DATA_VENCIMENTO"},
                                    {136, 15, K::N, "VALOR_BRUTO"},
                                    {151, 15, K::N, "ABATIMENTO"},
                                    {166, 15, K::N, "DEDUCOES"},
                                    {181, 15, K::N, "VALOR_MORA"},
                                    {196, 15, K::N, Zeros},
                                    {211, 30, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilTrailerLote()
{
    static const RecordLayout l("Brasil 240 trailer de lote", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("5")},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "QUANTIDADE_REGISTROS"},
                                    {24, 18, K::N, "VALOR_TOTAL"},
                                    {42, 18, K::N, Zeros},
                                    {60, 171, K::AsIs, "COMPLEMENTO"},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilComplementoTrailerLote(bool boleto)
{
    static const RecordLayout credito("Brasil 240 trailer de lote, complemento", 60, 230,
                                      {
                                          {60, 171, K::A, Blanks},
                                      });
    static const RecordLayout boletos("Brasil 240 trailer de lote de boletos, complemento", 60, 230,
                                      {
                                          {60, 6, K::N, Lit("000000")},
                                          {66, 165, K::A, Blanks},
                                      });
    return boleto ? boletos : credito;
}

const RecordLayout &BrasilTrailerArquivo()
{
    static const RecordLayout l("Brasil 240 trailer de arquivo", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, Lit("9999")},
                                    {8, 1, K::N, Lit("9")},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "QTDE_LOTES"},
                                    {24, 6, K::N, "QTDE_REGISTROS"},
                                    {30, 6, K::N, Lit("000000")},
                                    {36, 205, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoJ()
{
    static const RecordLayout l("Brasil 240 segmento J", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("J")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 44, K::N, "CODIGO_BARRA", {Unaccent, Upper}},
                                    {62, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {92, 8, K::N, "DATA_VENCIMENTO"},
                                    {100, 15, K::N, "VALOR_NOMINAL"},
                                    {115, 15, K::N, "DEDUCOES"},
                                    {130, 15, K::N, "ACRESCIMOS"},
                                    {145, 8, K::N, "DATA_PAGAMENTO"},
                                    {153, 15, K::N, "VALOR_BRUTO"},
                                    {168, 15, K::N, Zeros},
                                    {183, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {203, 20, K::A, "NOSSO_NUMERO", {First(20)}},
                                    {223, 2, K::N, "CODIGO_INDICE"},
                                    {225, 16, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoJ52()
{
    static const RecordLayout l("Brasil 240 segmento J-52", 240,
                                {
                                    {1, 3, K::N, "CODIGO_BANCO"},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("J")},
                                    {15, 1, K::A, Blanks},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 2, K::N, Lit("52")},
                                    {20, 1, K::N, "TIPO_PAGADOR"},
                                    {21, 15, K::N, "CNPJ_CPF_PAGADOR", {Digits, First(15)}},
                                    {36, 40, K::A, "RAZAO_SOCIAL_PAGADOR", {Unaccent, First(40), Upper}},
                                    {76, 1, K::N, "TIPO_FAVORECIDO"},
                                    {77, 15, K::N, "CNPJ_FAVORECIDO", {Digits, First(15)}},
                                    {92, 40, K::A, "RAZAO_SOCIAL_FAVORECIDO", {Unaccent, First(40), Upper}},
                                    {132, 1, K::N, "TIPO_SACADOR"},
                                    {133, 15, K::N, "CNPJ_CPF_SACADOR", {Digits, First(15)}},
                                    {148, 40, K::A, "RAZAO_SOCIAL_SACADOR", {Unaccent, First(40), Upper}},
                                    {188, 53, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoO()
{
    static const RecordLayout l("Brasil 240 segmento O", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("O")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 44, K::A, "CODIGO_BARRA_BOLETO", {First(44), Unaccent, Upper}},
                                    {62, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {92, 8, K::N, "DATA_VENCIMENTO"},
                                    {100, 8, K::N, "DATA_PAGAMENTO"},
                                    {108, 15, K::N, "VALOR_BRUTO"},
                                    {123, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {143, 20, K::A, "NOSSO_NUMERO", {First(20)}},
                                    {163, 78, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoW()
{
    static const RecordLayout l("Brasil 240 segmento W", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("W")},
                                    {15, 1, K::N, Lit("1")},
                                    {16, 1, K::N, Lit("1")},
                                    {17, 160, K::A, Blanks},
                                    {177, 2, K::N, Lit("01")},
                                    {179, 6, K::A, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                    {185, 2, K::A, "TIPO_CONTRIBUINTE", {First(2)}},
                                    {187, 14, K::A, "ID_CONTRIBUINTE", {Via(&SomenteLetrasNumeros), First(14)}},
                                    {201, 16, K::A, "ID_FGTS", {First(16)}},
                                    {217, 9, K::N, "NUMERO_LACRE_CONECT_SOCIAL", {First(9)}},
                                    {226, 2, K::N, "DIGITO_LACRE_CONECT_SOCIAL", {First(2)}},
                                    {228, 13, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &BrasilSegmentoN()
{
    static const RecordLayout l("Brasil 240 segmento N", 240,
                                {
                                    {1, 3, K::N, Lit("001")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("N")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {38, 20, K::A, Blanks},
                                    {58, 30, K::A, "NOME_CONTRIBUINTE", {First(30), Upper, Unaccent}},
                                    {88, 8, K::N, "DATA_PAGAMENTO"},
                                    {96, 15, K::N, "VALOR_BRUTO"},
                                    {111, 120, K::AsIs, "TRIBUTO"},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

// The tax information of segment N (positions 111-230), by modality. The first three
// fields (revenue code, contributor type and identification) are the same in all.
const RecordLayout *BrasilTributoN(const QString &modalidade)
{
    static const RecordLayout darf("Brasil 240 N DARF", 111, 230,
                                   {
                                       {111, 6, K::N, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                       {117, 2, K::N, "TIPO_CONTRIBUINTE", {First(2)}},
                                       {119, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                       {133, 2, K::A, "MODALIDADE", {First(2)}},
                                       {135, 8, K::N, "EXERCICIO", {First(8)}},
                                       {143, 17, K::N, "NUMERO_REFERENCIA_TRIBUTO", {First(17)}},
                                       {160, 15, K::N, "VALOR_BRUTO"},
                                       {175, 15, K::N, "MULTA"},
                                       {190, 15, K::N, "JUROS"},
                                       {205, 8, K::N, "DATA_VENCIMENTO"},
                                       {213, 18, K::A, Blanks},
                                   });
    static const RecordLayout gps("Brasil 240 N GPS", 111, 230,
                                  {
                                      {111, 6, K::N, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                      {117, 2, K::N, "TIPO_CONTRIBUINTE", {First(2)}},
                                      {119, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                      {133, 2, K::A, "MODALIDADE", {First(2)}},
                                      {135, 6, K::N, "EXERCICIO", {First(6)}},
                                      {141, 15, K::N, "VALOR_BRUTO"},
                                      {156, 15, K::N, "VALOR_OUTRAS_ENTIDADES"},
                                      {171, 15, K::N, Zeros},
                                      {186, 45, K::A, Blanks},
                                  });
    static const RecordLayout simples("Brasil 240 N DARF Simples", 111, 230,
                                      {
                                          {111, 6, K::N, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                          {117, 2, K::N, "TIPO_CONTRIBUINTE", {First(2)}},
                                          {119, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                          {133, 2, K::A, "MODALIDADE", {First(2)}},
                                          {135, 8, K::N, "EXERCICIO", {First(8)}},
                                          {143, 15, K::N, "VALOR_RECEITA_BRUTA_ACUMULADA"},
                                          {158, 7, K::N, "PERCENTUAL"},
                                          {165, 15, K::N, "VALOR_BRUTO"},
                                          {180, 15, K::N, "MULTA"},
                                          {195, 15, K::N, "JUROS"},
                                          {210, 21, K::A, Blanks},
                                      });
    static const RecordLayout darj("Brasil 240 N DARJ", 111, 230,
                                   {
                                       {111, 6, K::N, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                       {117, 2, K::N, "TIPO_CONTRIBUINTE", {First(2)}},
                                       {119, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                       {133, 8, K::N, "INSCRICAO_ESTADUAL_TRIBUTO", {Digits, Unaccent, First(8)}},
                                       {141, 16, K::N, "NUMERO_TITULO", {Digits, Unaccent, First(16)}},
                                       {157, 15, K::N, "VALOR_BRUTO"},
                                       {172, 15, K::N, Zeros},
                                       {187, 15, K::N, "VALOR_MORA"},
                                       {202, 15, K::N, "MULTA"},
                                       {217, 8, K::N, "DATA_VENCIMENTO"},
                                       {225, 6, K::N, "EXERCICIO", {First(6)}},
                                   });
    static const RecordLayout gare("Brasil 240 N GARE-SP", 111, 230,
                                   {
                                       {111, 6, K::N, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                       {117, 2, K::N, "TIPO_CONTRIBUINTE", {First(2)}},
                                       {119, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                       {133, 2, K::N, "MODALIDADE", {First(2)}},
                                       {135, 8, K::N, "DATA_VENCIMENTO"},
                                       {143, 12, K::N, "INSCRICAO_ESTADUAL_TRIBUTO", {Digits, Unaccent, First(12)}},
                                       {155, 13, K::N, "CODIGO_DIVIDA_ATIVA", {Digits, Unaccent, First(13)}},
                                       {168, 6, K::N, "EXERCICIO", {First(6)}},
                                       {174, 13, K::N, "NUMERO_PARCELA_NOTIFICACAO", {Digits, Unaccent, First(13)}},
                                       {187, 15, K::N, "VALOR_BRUTO"},
                                       {202, 14, K::N, "JUROS"},
                                       {216, 14, K::N, "MULTA"},
                                       {230, 1, K::A, Blanks},
                                   });
    if (modalidade == QLatin1String("16"))
        return &darf;
    if (modalidade == QLatin1String("17"))
        return &gps;
    if (modalidade == QLatin1String("18"))
        return &simples;
    if (modalidade == QLatin1String("21"))
        return &darj;
    if (UmDe(modalidade, {"22", "23", "24"}))
        return &gare;
    return nullptr;
}

AcrescimosDeducoes AcrescimosDeducoesBrasil(const RowSource &row, double dataPagamento, double hoje)
{
    AcrescimosDeducoes ad;
    if (row.Text("TIPO") != QLatin1String("D"))
        return ad;
    ad.Acrescimos = row.Number("DESPESAS") + row.Number("TAXA_BOLETO") + row.Number("VALOR_MORA") + row.Number("MULTA");
    ad.Deducoes = row.Number("ABATIMENTO");
    // An empty date is the date 0, which never reaches the payment date.
    if (row.Date("DATA_DESCONTO1") >= dataPagamento) {
        const double bruto = row.Number("VALOR_BRUTO"), desconto = row.Number("DESCONTO");
        ad.Deducoes += row.Text("TIPO_DESCONTO") == QLatin1String("P") ? bruto * desconto / 100 : desconto;
    }
    const double vencimento = row.Date("DATA_VENCIMENTO_ORIGINAL");
    if (vencimento >= dataPagamento && hoje < vencimento)
        ad.Deducoes += row.Number("DESCONTO_DIARIO") * (vencimento - hoje);
    return ad;
}

QString CodigoCompensacaoBrasil(const RowSource &row)
{
    if (NumeroOuZero(row, "CODIGO_BANCO_FORNECEDOR") == 1)
        return QStringLiteral("000");
    if (UmDe(row.Text("MODALIDADE_PAGAMENTO"), {"02", "04", "05"}))
        return QStringLiteral("000");
    const QString codigo = row.Text("CODIGO_COMPENSACAO");
    if (codigo == QLatin1String("018"))
        return row.Number("VALOR_DOCUMENTO") >= 5000 || row.Number("VALOR_BRUTO") >= 5000 ? QStringLiteral("018")
                                                                                          : QStringLiteral("700");
    return RemoveAcentos(CompletaZerosEsquerda(UpperAZ(codigo.left(3)), 3));
}

namespace {
QString EmpresaBrasil(const RowSource &parametro)
{
    RecordValues v(BrasilEmpresa());
    v.Set("TIPO_INSCRICAO_EMPRESA", QString::number(StrToIntDelphi(parametro.Text("TIPO_INSCRICAO_EMPRESA"))));
    for (const char *c : {"CNPJ_EMPRESA", "CODIGO_CONVENIO_PAGAMENTO", "CODIGO_AGENCIA", "DIGITO_AGENCIA",
                          "NUMERO_CONTA", "DIGITO_CONTA"})
        v.Set(c, parametro.Text(c));
    return v.Render();
}

QString SegmentoA(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    const QString &mod = ctx.ModalidadeLote;
    QString favorecido;
    if (mod == QLatin1String("10")) {
        favorecido = Espacos(23); // payment order: no favoured bank, agency or account
    } else {
        RecordValues f(BrasilFavorecidoA());
        for (const char *c :
             {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"})
            f.Set(c, row.Text(c));
        f.Set("DIGITO_AGENCIA_FORNECEDOR",
              mod == QLatin1String("03") ? QString() : row.Text("DIGITO_AGENCIA_FORNECEDOR"));
        favorecido = f.Render();
    }
    RecordValues v(BrasilSegmentoA());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", QString::number(sequencia))
        .Set("CODIGO_COMPENSACAO", CodigoCompensacaoBrasil(row))
        .Set("FAVORECIDO", favorecido)
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("VALOR_BRUTO", ctx.Centavos(row.Number("VALOR_BRUTO")));
    return v.Render();
}

QString Pessoa(const RowSource &row, const char *column)
{
    return row.Text(column) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

QString SegmentoJ(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    const double bruto = row.Number("VALOR_BRUTO");
    RecordValues v(BrasilSegmentoJ());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", QString::number(sequencia))
        .Set("CODIGO_BARRA", CodigoBarraJBrasil(row))
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("DATA_VENCIMENTO", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("VALOR_NOMINAL", ctx.Centavos(bruto - ad.Acrescimos + ad.Deducoes))
        .Set("DEDUCOES", ctx.Centavos(ad.Deducoes))
        .Set("ACRESCIMOS", ctx.Centavos(ad.Acrescimos))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("VALOR_BRUTO", ctx.Centavos(bruto))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("NOSSO_NUMERO", row.Text("NOSSO_NUMERO"))
        .Set("CODIGO_INDICE", row.Text("CODIGO_INDICE"));
    return v.Render();
}

QString SegmentoJ52(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    RecordValues v(BrasilSegmentoJ52());
    v.Set("CODIGO_BANCO", ctx.Parametro->Text("CODIGO_BANCO"))
        .Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", QString::number(sequencia))
        .Set("TIPO_PAGADOR", Pessoa(row, "TIPO_PESSOA_PAGADOR"))
        .Set("TIPO_FAVORECIDO", Pessoa(row, "TIPO_PESSOA_FAVORECIDO"))
        .Set("TIPO_SACADOR", Pessoa(row, "TIPO_PESSOA_SACADOR"));
    for (const char *c : {"CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_PAGADOR", "CNPJ_FAVORECIDO", "RAZAO_SOCIAL_FAVORECIDO",
                          "CNPJ_CPF_SACADOR", "RAZAO_SOCIAL_SACADOR"})
        v.Set(c, row.Text(c));
    return v.Render();
}

QString SegmentoO(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    RecordValues v(BrasilSegmentoO());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", QString::number(sequencia))
        .Set("DATA_VENCIMENTO", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("VALOR_BRUTO", ctx.Centavos(row.Number("VALOR_BRUTO")));
    for (const char *c :
         {"CODIGO_BARRA_BOLETO", "RAZAO_SOCIAL_FAVORECIDO", "SEQUENCIAL_ITEM_PAGAMENTO", "NOSSO_NUMERO"})
        v.Set(c, row.Text(c));
    return v.Render();
}

// GravaSegmentoW: the FGTS data after its O.
QString GravaSegmentoW(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    RecordValues v(BrasilSegmentoW());
    v.Set("NUMERO_LOTE", ctx.NumeroLote).Set("SEQUENCIA", QString::number(sequencia));
    for (const char *c : {"CODIGO_RECEITA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "ID_FGTS",
                          "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"})
        v.Set(c, row.Text(c));
    return v.Render();
}

QString SegmentoN(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &)
{
    const double bruto = row.Number("VALOR_BRUTO");
    RecordValues v(BrasilSegmentoN());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", QString::number(sequencia))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("NOME_CONTRIBUINTE", row.Text("NOME_CONTRIBUINTE"))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("VALOR_BRUTO", ctx.Centavos(bruto))
        .Set("TRIBUTO",
             TributoN240(*BrasilTributoN(ctx.ModalidadeLote), row, ctx.ModalidadeLote,
                         DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO"))));
    return v.Render();
}

QString SegmentoB(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    return SegmentoB240(BrasilSegmentoB(), row, ctx, sequencia, ad, DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")));
}
}

QString SegmentoB240(const RecordLayout &layout, const RowSource &row, const TContextoRemessa240 &ctx, int sequencia,
                     const AcrescimosDeducoes &ad, const QString &vencimento)
{
    RecordValues v(layout);
    if (layout.Slot("CODIGO_BANCO") >= 0)
        v.Set("CODIGO_BANCO", ctx.Parametro->Text("CODIGO_BANCO"));
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", QString::number(sequencia))
        .Set("TIPO_INSCRICAO",
             row.Text("TIPO_PESSOA_FAVORECIDO") == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"));
    for (const char *c : {"CNPJ_FAVORECIDO", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR",
                          "CEP_FORNECEDOR", "UF_FORNECEDOR"})
        v.Set(c, row.Text(c));
    v.Set("DATA_VENCIMENTO", vencimento)
        .Set("VALOR_BRUTO", ctx.Centavos(row.Number("VALOR_BRUTO")))
        .Set("ABATIMENTO", ctx.Centavos(row.Number("ABATIMENTO")))
        .Set("DEDUCOES", ctx.Centavos(ad.Deducoes))
        .Set("VALOR_MORA", ctx.Centavos(row.Number("VALOR_MORA")));
    return v.Render();
}

QString SegmentoJ52Brasil(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    return SegmentoJ52(row, ctx, sequencia, ad);
}

QString TributoN240(const RecordLayout &tributo, const RowSource &row, const QString &modalidade,
                    const QString &vencimento)
{
    RecordValues t(tributo);
    const double bruto = row.Number("VALOR_BRUTO");
    const double mora = row.Number("VALOR_MORA"), outras = row.Number("VALOR_OUTRAS_ENTIDADES");
    // Only the values of the modality's own table are set.
    auto set = [&t, &tributo](const char *key, const QString &value) {
        if (tributo.Slot(key) >= 0)
            t.Set(key, value);
    };
    for (const char *c :
         {"CODIGO_RECEITA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "EXERCICIO", "NUMERO_REFERENCIA_TRIBUTO",
          "INSCRICAO_ESTADUAL_TRIBUTO", "NUMERO_TITULO", "CODIGO_DIVIDA_ATIVA", "NUMERO_PARCELA_NOTIFICACAO"})
        set(c, row.Text(c));
    set("MODALIDADE", modalidade);
    set("VALOR_BRUTO", CentavosMetadeParTexto(bruto));
    set("MULTA", CentavosMetadeParTexto(row.Number("MULTA")));
    set("VALOR_MORA", CentavosMetadeParTexto(mora));
    set("JUROS", CentavosMetadeParTexto(mora + outras));
    set("VALOR_OUTRAS_ENTIDADES", CentavosMetadeParTexto(outras));
    set("DATA_VENCIMENTO", vencimento);
    if (tributo.Slot("PERCENTUAL") >= 0) {
        const double receita = row.Number("VALOR_RECEITA_BRUTA_ACUMULADA");
        if (receita == 0)
            throw EConvertError(QStringLiteral("Division by zero"));
        set("VALOR_RECEITA_BRUTA_ACUMULADA", CentavosMetadeParTexto(receita));
        // Hundredths of a percent, halves to the even number.
        set("PERCENTUAL", QString::number(qint64(std::nearbyint(bruto / receita * 10000))));
    }
    return t.Render();
}

QString CodigoBarraJ240(const RowSource &row, const char *colunaVencimento)
{
    const QString banco = CompletaZerosEsquerda(row.Text("CODIGO_BANCO_FORNECEDOR"), 3);
    const QString livre = CompletaBrancosDireita(UpperAZ(RemoveAcentos(row.Text("CAMPO_LIVRE"))), 25);
    QString codigo;
    if (row.Number("VALOR_DOCUMENTO") != 0) {
        codigo = banco + QStringLiteral("9") + CompletaZerosEsquerda(row.Text("DIGITO_CODIGO_BARRA").left(1), 1) +
            CompletaZerosEsquerda(row.Text("FATOR_VENCIMENTO"), 4) +
            CompletaZerosEsquerda(CentavosMetadeParTexto(row.Number("VALOR_DOCUMENTO")), 10) + livre;
    } else {
        // Rebuilt from the title, with the check digit computed for it.
        codigo = banco + QStringLiteral("90") +
            CompletaZerosEsquerda(QString::number(FatorVencimento(row.Date(colunaVencimento))), 4) +
            CompletaZerosEsquerda(CentavosMetadeParTexto(row.Number("VALOR_BRUTO")), 10) + livre;
        codigo = codigo.left(4) + QString::number(DigitoCodBarBoleto(codigo)) + codigo.mid(5);
    }
    return codigo;
}

QString CodigoBarraJBrasil(const RowSource &row)
{
    return CodigoBarraJ240(row, "DATA_VENCIMENTO_SEM_FORMATO");
}

QString HeaderArquivoBrasil(const RowSource &parametro, const RowSource &pagamento, const QDateTime &agora)
{
    RecordValues v(BrasilHeaderArquivo());
    v.Set("EMPRESA", EmpresaBrasil(parametro))
        .Set("RAZAO_SOCIAL_EMPRESA", parametro.Text("RAZAO_SOCIAL_EMPRESA"))
        .Set("DATA_GERACAO", agora.date().toString(QStringLiteral("ddMMyyyy")))
        .Set("HORA_GERACAO", agora.time().toString(QStringLiteral("hhmmss")))
        .Set("NUMERO_PAGAMENTO", pagamento.Text("NUMERO_PAGAMENTO"));
    return v.Render();
}

QString HeaderLoteBrasil(const RowSource &parametro, const ContextoBrasil &ctx)
{
    RecordValues v(BrasilHeaderLote());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("FINALIDADE_DOC", ctx.FinalidadeLote)
        .Set("MODALIDADE_PAGAMENTO", ctx.ModalidadeLote)
        .Set("EMPRESA", EmpresaBrasil(parametro));
    for (const char *c : {"RAZAO_SOCIAL_EMPRESA", "ENDERECO", "CIDADE", "CEP", "COMPLEMENTO_CEP", "UF"})
        v.Set(c, parametro.Text(c));
    return v.Render();
}

QStringList SegmentosBrasil(const RowSource &row, const ContextoBrasil &ctx, int &sequencia)
{
    return RegistrosDaLinha240(DescricaoRemessaBrasil(), row, ctx, sequencia);
}

QString TrailerLoteBrasil(const ContextoBrasil &ctx, int registros, TCentavos total)
{
    const RecordLayout &complemento = BrasilComplementoTrailerLote(ModalidadeBoleto(ctx.ModalidadeLote));
    RecordValues v(BrasilTrailerLote());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("COMPLEMENTO", RecordValues(complemento).Render())
        .Set("QUANTIDADE_REGISTROS", QString::number(registros))
        .Set("VALOR_TOTAL", total.Texto());
    return v.Render();
}

QString TrailerArquivoBrasil(const QString &qtdeLotes, int linhas)
{
    RecordValues v(BrasilTrailerArquivo());
    v.Set("QTDE_LOTES", qtdeLotes).Set("QTDE_REGISTROS", QString::number(linhas));
    return v.Render();
}

QList<Problema> ProblemasBrasil(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const QString fin = row.Text("FINALIDADE_DOC");
    if (row.Text("TIPO") == QLatin1String("D")) {
        ChecaTituloLiquidado(p, row, q);
        if (mod == QLatin1String("04") && fin != QLatin1String("30"))
            p << QStringLiteral(
                "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
        if (mod == QLatin1String("05") && fin == QLatin1String("20"))
            p << QStringLiteral(
                "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
        if (ModalidadeBoleto(mod) && fin != QLatin1String("98"))
            p << QStringLiteral(
                "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
        if (ModalidadeBoleto(mod) && fin == QLatin1String("98") && row.Empty("CAMPO_LIVRE"))
            p << QStringLiteral(
                "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
    }
    // A modality whose records this file does not hold is refused like an empty one, so
    // that the trailers never count a payment that is not in the file.
    if (row.Empty("MODALIDADE_PAGAMENTO") || !ModalidadeEscritaBrasil(mod))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // Without a service type the payment falls in no lote and would be left out of a
    // file that is then recorded as sent.
    if (row.Empty("FINALIDADE_DOC"))
        p << QStringLiteral("Finalidade (tipo de serviço) do pagamento não preenchida!");
    return p.Lista;
}

const TDescricaoRemessa240 &DescricaoRemessaBrasil()
{
    static const TDescricaoRemessa240 d{
        .Nome = "Banco do Brasil CNAB 240",
        .Tag = "/*PRG #7863*/",
        .HeaderArquivo = THeaderArquivo240::NoPrimeiroLote,
        .Sequencia = TSequencia240::PorRegistro,
        .FiltroLote = TFiltroLote240::ModalidadeEFinalidade,
        .Falha = TFalhaEscrita240::VerificaOEscrito,
        .Total = TTotalEsperado240::Nenhum,
        .LoteVazioSemArquivo = false,
        .GravaHeaderArquivo =
            [](const TContextoRemessa240 &c) { return HeaderArquivoBrasil(*c.Parametro, *c.Pagamento, c.Agora); },
        .GravaHeaderLote = [](const TContextoRemessa240 &c) { return HeaderLoteBrasil(*c.Parametro, c); },
        .Modalidades = {{{"01", "02", "03", "04", "05", "10"}, {{"A", &SegmentoA}, {"B", &SegmentoB}}},
                        {{"30", "31"}, {{"J", &SegmentoJ}, {"J-52", &SegmentoJ52}}},
                        {{"11"}, {{"O", &SegmentoO}, {"W", &GravaSegmentoW, &PagamentoFgts}}},
                        {{"16", "17", "18", "21", "22", "23", "24"}, {{"N", &SegmentoN}}}},
        .Valores = [](const RowSource &r,
                      const TContextoRemessa240 &c) { return AcrescimosDeducoesBrasil(r, c.DataPagamento, c.Hoje); },
        .ValorNoLote = [](const RowSource &r, const AcrescimosDeducoes &) { return r.Number("VALOR_BRUTO"); },
        .GravaTrailerLote = &TrailerLoteBrasil,
        .GravaTrailerArquivo = [](const TContextoRemessa240 &, const QString &lotes,
                                  int linhas) { return TrailerArquivoBrasil(lotes, linhas); },
        .Problemas = &ProblemasBrasil,
        .Verificacao = Verificacao::BancoDoBrasil,
    };
    return d;
}

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    GeraRemessa240(DescricaoRemessaBrasil(), *F_Pagamento, S);
}
