// Santander CNAB 240: file header, one lote per (service type, form of payment) of the
// batch with its header before its first record, file trailer; the file is named ".TXT".
#include "payfiles/u_gerapagamentoeletronicosantander.h"
#include "core/u_funcoes.h"
#include "payfiles/u_gerapagamentoeletronicobrasil.h"
#include "platform/exceptions.h"
#include <cmath>

using namespace Steps;
using K = FieldKind;

namespace {
bool LoteCredito(const QString &m)
{
    return UmDe(m, {"01", "03", "05", "10", "20"});
}
bool LoteBoleto(const QString &m)
{
    return UmDe(m, {"30", "31"});
}
bool LoteTributo(const QString &m)
{
    return UmDe(m, {"16", "17", "18", "22", "23", "24", "25", "26", "27"});
}
bool LoteOCT(const QString &m)
{
    return m == QLatin1String("35");
}
bool LoteContas(const QString &m)
{
    return m == QLatin1String("11");
}

QString Centavos(double v)
{
    return CentavosMetadeParTexto(v);
}
QString Numero(int n)
{
    return QString::number(n);
}
QString Pessoa(const RowSource &row, const char *coluna)
{
    return row.Text(coluna) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}
double Nominal(const RowSource &row, const AcrescimosDeducoes &ad)
{
    return row.Number("VALOR_BRUTO") - ad.Acrescimos + ad.Deducoes;
}

// Positions 018-072 of both headers: the company, its agreement and its account.
const RecordLayout &Empresa()
{
    static const RecordLayout l("Santander 240 empresa", 18, 72,
                                {
                                    {18, 1, K::N, "TIPO_INSCRICAO_EMPRESA"},
                                    {19, 14, K::N, "CNPJ_EMPRESA", {Digits, First(14)}},
                                    {33, 20, K::N, "CODIGO_CONVENIO_SANTANDER"},
                                    {53, 5, K::N, "CODIGO_AGENCIA", {First(5)}},
                                    {58, 1, K::N, "DIGITO_AGENCIA", {First(1), Upper}},
                                    {59, 12, K::N, "NUMERO_CONTA", {First(12)}},
                                    {71, 1, K::N, "DIGITO_CONTA", {First(1), Upper}},
                                    {72, 1, K::A, Blanks},
                                });
    return l;
}

// The control part of every detail record; a segment replaces its letter and 018-240.
const RecordLayout &Detalhe()
{
    static const RecordLayout l("Santander 240 detalhe", 240,
                                {
                                    {1, 3, K::N, Lit("033")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, "SEGMENTO"},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 223, K::AsIs, "DADOS"},
                                });
    return l;
}
} // namespace

const RecordLayout &SantanderHeaderArquivo()
{
    static const RecordLayout l("Santander 240 header de arquivo", 240,
                                {
                                    {1, 3, K::N, Lit("033")},
                                    {4, 4, K::N, Lit("0000")},
                                    {8, 1, K::N, Lit("0")},
                                    {9, 9, K::A, Blanks},
                                    {18, 55, K::AsIs, "EMPRESA"},
                                    {73, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {103, 30, K::A, Lit("Banco Santander")},
                                    {133, 10, K::A, Blanks},
                                    {143, 1, K::N, Lit("1")},
                                    {144, 8, K::N, "DATA_GERACAO"},
                                    {152, 6, K::N, "HORA_GERACAO"},
                                    {158, 6, K::N, "NUMERO_PAGAMENTO"},
                                    {164, 3, K::N, Lit("060")},
                                    {167, 5, K::N, Zeros},
                                    {172, 69, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderHeaderLote()
{
    static const RecordLayout l("Santander 240 header de lote", 240,
                                {
                                    {1, 3, K::N, Lit("033")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("1")},
                                    {9, 1, K::A, Lit("C")},
                                    {10, 2, K::N, "FINALIDADE_DOC"},
                                    {12, 2, K::N, "FORMA_PAGAMENTO"},
                                    {14, 3, K::N, "VERSAO"},
                                    {17, 1, K::A, Blanks},
                                    {18, 55, K::AsIs, "EMPRESA"},
                                    {73, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {103, 40, K::A, Blanks},
                                    {143, 30, K::A, "ENDERECO", {First(30), Upper, Unaccent}},
                                    {173, 5, K::N, Zeros},
                                    {178, 15, K::A, Blanks},
                                    {193, 20, K::A, "CIDADE", {First(20), Upper, Unaccent}},
                                    {213, 5, K::N, "CEP"},
                                    {218, 3, K::N, "COMPLEMENTO_CEP"},
                                    {221, 2, K::A, "UF", {First(2), Upper, Unaccent}},
                                    {223, 18, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderSegmentoA()
{
    static const RecordLayout l("Santander 240 segmento A", Detalhe(),
                                {
                                    {14, 1, K::A, Lit("A")},
                                    {18, 3, K::N, "CODIGO_COMPENSACAO"},
                                    {21, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {24, 5, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(5)}},
                                    {29, 1, K::A, Blanks},
                                    {30, 12, K::N, "CONTA_CORRENTE", {First(12)}},
                                    {42, 1, K::A, "DIGITO_CONTA", {Trim, First(1)}},
                                    {43, 1, K::A, "DIGITO_CONTA", {Trim, From(2), First(1)}},
                                    {44, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {74, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {Trim}},
                                    {94, 8, K::N, "DATA_PAGAMENTO"},
                                    {102, 3, K::A, Lit("BRL")},
                                    {105, 15, K::N, Zeros},
                                    {120, 15, K::N, "VALOR_BRUTO"},
                                    {135, 20, K::N, "NOSSO_NUMERO"},
                                    {155, 8, K::N, Zeros},
                                    {163, 15, K::N, "VALOR_BRUTO"},
                                    {178, 40, K::A, "OBSERVACAO_PAGFOR", {First(40)}},
                                    {218, 12, K::A, Blanks},
                                    {230, 1, K::N, Lit("0")},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderSegmentoB()
{
    static const RecordLayout l("Santander 240 segmento B", 240,
                                {
                                    {1, 3, K::N, Lit("033")},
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
                                    {118, 8, K::N, "CEP_FORNECEDOR", {Cep8, First(8)}},
                                    {126, 2, K::A, "UF_FORNECEDOR", {Upper}},
                                    {128, 8, K::N, "DATA_VENCIMENTO"},
                                    {136, 15, K::N, "VALOR_NOMINAL"},
                                    {151, 15, K::N, "ABATIMENTO"},
                                    {166, 15, K::N, "DESCONTO"},
                                    {181, 15, K::N, "VALOR_MORA"},
                                    {196, 15, K::N, "MULTA"},
                                    {211, 4, K::N, "HORA"},
                                    {215, 11, K::A, Blanks},
                                    {226, 4, K::N, Lit("0183")},
                                    {230, 1, K::N, Lit("0")},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderSegmentoI()
{
    static const RecordLayout l("Santander 240 segmento I", Detalhe(),
                                {
                                    {14, 1, K::A, Lit("I")},
                                    {18, 15, K::A, Blanks},
                                    {33, 40, K::A, "RAZAO_SOCIAL_EMPRESA", {First(40), Upper, Unaccent}},
                                    {73, 40, K::A, Lit("OCT identificada")},
                                    {113, 15, K::N, "VALOR_NOMINAL"},
                                    {128, 8, K::N, "DATA_PAGAMENTO"},
                                    {136, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {156, 20, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {176, 9, K::N, "CODIGO_CONVENIO_SANTANDER"},
                                    {185, 56, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderSegmentoJ()
{
    static const RecordLayout l("Santander 240 segmento J", Detalhe(),
                                {
                                    {14, 1, K::A, Lit("J")},
                                    {18, 44, K::N, "CODIGO_BARRA_BOLETO", {First(44)}},
                                    {62, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30)}},
                                    {92, 8, K::N, "DATA_VENCIMENTO"},
                                    {100, 15, K::N, "VALOR_NOMINAL"},
                                    {115, 15, K::N, Zeros},
                                    {130, 15, K::N, Zeros},
                                    {145, 8, K::N, "DATA_PAGAMENTO"},
                                    {153, 15, K::N, "VALOR_BRUTO"},
                                    {168, 15, K::N, "VALOR_NOMINAL"},
                                    {183, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {203, 20, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {223, 18, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderSegmentoO()
{
    static const RecordLayout l("Santander 240 segmento O", Detalhe(),
                                {
                                    {14, 1, K::A, Lit("O")},
                                    {18, 44, K::N, "CODIGO_BARRA_BOLETO", {First(44)}},
                                    {62, 30, K::A, "NOME_CONTRIBUINTE", {First(30)}},
                                    {92, 8, K::N, "DATA_VENCIMENTO"},
                                    {100, 8, K::N, "DATA_PAGAMENTO"},
                                    {108, 15, K::N, "VALOR_BRUTO"},
                                    {123, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {143, 20, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {163, 78, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderSegmentoN()
{
    static const RecordLayout l("Santander 240 segmento N", Detalhe(),
                                {
                                    {14, 1, K::A, Lit("N")},
                                    {18, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {38, 20, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {58, 30, K::A, "NOME_CONTRIBUINTE", {First(30)}},
                                    {88, 8, K::N, "DATA_PAGAMENTO"},
                                    {96, 15, K::N, "VALOR_BRUTO"},
                                    {111, 6, K::A, "CODIGO_RECEITA_TRIBUTO", {First(6)}},
                                    {117, 2, K::N, "TIPO_CONTRIBUINTE"},
                                    {119, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                    {133, 98, K::AsIs, "TRIBUTO"},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderTrailerLote()
{
    static const RecordLayout l("Santander 240 trailer de lote", 240,
                                {
                                    {1, 3, K::N, Lit("033")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("5")},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "QUANTIDADE_REGISTROS"},
                                    {24, 18, K::N, "VALOR_TOTAL"},
                                    {42, 18, K::N, Zeros},
                                    {60, 6, K::N, Zeros},
                                    {66, 175, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &SantanderTrailerArquivo()
{
    static const RecordLayout l("Santander 240 trailer de arquivo", 240,
                                {
                                    {1, 3, K::N, Lit("033")},
                                    {4, 4, K::N, Lit("9999")},
                                    {8, 1, K::N, Lit("9")},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "QTDE_LOTES"},
                                    {24, 6, K::N, "QTDE_LINHAS"},
                                    {30, 211, K::A, Blanks},
                                });
    return l;
}

namespace {
// Positions 133-230 of segment N, one table per tax family.
const RecordLayout &TributoGPS()
{
    static const RecordLayout l("Santander 240 segmento N, GPS", 133, 230,
                                {
                                    {133, 2, K::N, Lit("17")},
                                    {135, 6, K::N, "EXERCICIO", {First(6)}},
                                    {141, 15, K::N, "VALOR_BRUTO"},
                                    {156, 15, K::N, "ACRESCIMOS"},
                                    {171, 15, K::N, Zeros},
                                    {186, 45, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &TributoDARF()
{
    static const RecordLayout l("Santander 240 segmento N, DARF", 133, 230,
                                {
                                    {133, 2, K::N, Lit("16")},
                                    {135, 8, K::N, "DATA_PAGAMENTO"},
                                    {143, 17, K::N, "NUMERO_REFERENCIA_TRIBUTO", {First(17)}},
                                    {160, 15, K::N, "VALOR_BRUTO"},
                                    {175, 15, K::N, Zeros},
                                    {190, 15, K::N, "ACRESCIMOS"},
                                    {205, 8, K::N, "DATA_VENCIMENTO"},
                                    {213, 18, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &TributoDARFSimples()
{
    static const RecordLayout l("Santander 240 segmento N, DARF Simples", 133, 230,
                                {
                                    {133, 2, K::N, Lit("18")},
                                    {135, 8, K::N, "DATA_PAGAMENTO"},
                                    {143, 15, K::N, "VALOR_RECEITA_BRUTA_ACUMULADA"},
                                    {158, 7, K::N, "PERCENTUAL"},
                                    {165, 15, K::N, "VALOR_BRUTO"},
                                    {180, 15, K::N, "MULTA"},
                                    {195, 15, K::N, "VALOR_MORA"},
                                    {210, 21, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &TributoGARE()
{
    static const RecordLayout l("Santander 240 segmento N, GARE", 133, 230,
                                {
                                    {133, 2, K::AsIs, "MODALIDADE"},
                                    {135, 8, K::N, "DATA_VENCIMENTO"},
                                    {143, 12, K::N, "INSCRICAO_ESTADUAL_TRIBUTO", {Digits, Unaccent, First(12)}},
                                    {155, 13, K::N, "CODIGO_DIVIDA_ATIVA", {Digits, Unaccent, First(13)}},
                                    {168, 6, K::N, "EXERCICIO", {First(6)}},
                                    {174, 13, K::N, "NUMERO_PARCELA_NOTIFICACAO", {Digits, Unaccent, First(13)}},
                                    {187, 15, K::N, "VALOR_BRUTO"},
                                    {202, 14, K::N, "VALOR_MORA"},
                                    {216, 14, K::N, "MULTA"},
                                    {230, 1, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &TributoVeiculo()
{
    static const RecordLayout l("Santander 240 segmento N, IPVA, licenciamento e DPVAT", 133, 230,
                                {
                                    {133, 2, K::N, "MODALIDADE", {Digits}},
                                    {135, 4, K::N, "EXERCICIO", {First(4)}},
                                    {139, 9, K::N, "RENAVAM", {Digits, Unaccent, First(9)}},
                                    {148, 2, K::A, "UNIDADE_FEDERATIVA", {First(2)}},
                                    {150, 5, K::N, "CODIGO_MUNICIPIO", {Digits, Unaccent, First(5)}},
                                    {155, 7, K::N, "PLACA", {Digits, Unaccent, First(7)}},
                                    {162, 1, K::A, "OPCAO_PARCELA"},
                                    {163, 1, K::A, "LICENCIAMENTO"},
                                    {164, 12, K::N, "NOVO_RENAVAM", {Digits, Unaccent, First(12)}},
                                    {176, 55, K::A, Blanks},
                                });
    return l;
}

QString BlocoEmpresa(const RowSource &p)
{
    RecordValues v(Empresa());
    // Read as a number and written as its shortest text ("02" gives "2").
    v.Set("TIPO_INSCRICAO_EMPRESA", QString::number(StrToIntDelphi(p.Text("TIPO_INSCRICAO_EMPRESA"))));
    for (const char *c : {"CNPJ_EMPRESA", "CODIGO_CONVENIO_SANTANDER", "CODIGO_AGENCIA", "DIGITO_AGENCIA",
                          "NUMERO_CONTA", "DIGITO_CONTA"})
        v.Set(c, p.Text(c));
    return v.Render();
}

QString HeaderArquivo(const TContextoRemessa240 &ctx)
{
    RecordValues v(SantanderHeaderArquivo());
    v.Set("EMPRESA", BlocoEmpresa(*ctx.Parametro))
        .Set("RAZAO_SOCIAL_EMPRESA", ctx.Parametro->Text("RAZAO_SOCIAL_EMPRESA"))
        .Set("DATA_GERACAO", ctx.Agora.date().toString(QStringLiteral("ddMMyyyy")))
        .Set("HORA_GERACAO", ctx.Agora.time().toString(QStringLiteral("hhmmss")))
        .Set("NUMERO_PAGAMENTO", ctx.Pagamento->Text("NUMERO_PAGAMENTO"));
    return v.Render();
}

QString HeaderLote(const TContextoRemessa240 &ctx)
{
    const QString &mod = ctx.ModalidadeLote;
    QString versao = QStringLiteral("010");
    if (LoteCredito(mod))
        versao = QStringLiteral("031");
    else if (LoteOCT(mod) || LoteBoleto(mod))
        versao = QStringLiteral("030");
    RecordValues v(SantanderHeaderLote());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("FINALIDADE_DOC", ctx.FinalidadeLote)
        .Set("FORMA_PAGAMENTO", LoteOCT(mod) ? QStringLiteral("35") : mod)
        .Set("VERSAO", versao)
        .Set("EMPRESA", BlocoEmpresa(*ctx.Parametro));
    for (const char *c : {"RAZAO_SOCIAL_EMPRESA", "ENDERECO", "CIDADE", "CEP", "COMPLEMENTO_CEP", "UF"})
        v.Set(c, ctx.Parametro->Text(c));
    return v.Render();
}

// The control values of a detail record.
RecordValues Controle(const RecordLayout &l, const TContextoRemessa240 &ctx, int sequencia)
{
    RecordValues v(l);
    v.Set("NUMERO_LOTE", ctx.NumeroLote).Set("SEQUENCIA", Numero(sequencia));
    return v;
}

QString SegmentoA(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    RecordValues v = Controle(SantanderSegmentoA(), ctx, sequencia);
    v.Set("DIGITO_CONTA", row.Text("DIGITO_CONTA_CORRENTE"))
        .Set("DATA_PAGAMENTO", DDMMYYYY(row.Date("DATA_PAGAMENTO_SEM_FORMATO")))
        .Set("VALOR_BRUTO", Centavos(row.Number("VALOR_BRUTO")));
    for (const char *c :
         {"CODIGO_COMPENSACAO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
          "RAZAO_SOCIAL_FAVORECIDO", "SEQUENCIAL_ITEM_PAGAMENTO", "NOSSO_NUMERO", "OBSERVACAO_PAGFOR"})
        v.Set(c, row.Text(c));
    return v.Render();
}

QString SegmentoB(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // The layout's field is an amount: a discount kept as a percentage of the gross value
    // is written as the amount it comes to.
    const double desconto = row.Text("TIPO_DESCONTO") == QLatin1String("P")
        ? row.Number("VALOR_BRUTO") * row.Number("DESCONTO") / 100
        : row.Number("DESCONTO");
    RecordValues v = Controle(SantanderSegmentoB(), ctx, sequencia);
    v.Set("TIPO_INSCRICAO", Pessoa(row, "TIPO_PESSOA_FAVORECIDO"))
        .Set("DATA_VENCIMENTO", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("VALOR_NOMINAL", Centavos(Nominal(row, ad)))
        .Set("ABATIMENTO", Centavos(row.Number("ABATIMENTO")))
        .Set("DESCONTO", Centavos(desconto))
        .Set("VALOR_MORA", Centavos(row.Number("VALOR_MORA")))
        .Set("MULTA", Centavos(row.Number("MULTA")))
        .Set("HORA", ctx.Agora.time().toString(QStringLiteral("hhmm")));
    for (const char *c : {"CNPJ_FAVORECIDO", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR",
                          "CEP_FORNECEDOR", "UF_FORNECEDOR"})
        v.Set(c, row.Text(c));
    return v.Render();
}

QString SegmentoI(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    RecordValues v = Controle(SantanderSegmentoI(), ctx, sequencia);
    v.Set("RAZAO_SOCIAL_EMPRESA", ctx.Parametro->Text("RAZAO_SOCIAL_EMPRESA"))
        .Set("VALOR_NOMINAL", Centavos(Nominal(row, ad)))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("IDENTIFICACAO_EMPRESA", ctx.Parametro->Text("IDENTIFICACAO_EMPRESA"))
        .Set("CODIGO_CONVENIO_SANTANDER", ctx.Parametro->Text("CODIGO_CONVENIO_SANTANDER"));
    return v.Render();
}

QString SegmentoJ(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    const QString nominal = Centavos(Nominal(row, ad));
    RecordValues v = Controle(SantanderSegmentoJ(), ctx, sequencia);
    v.Set("CODIGO_BARRA_BOLETO", row.Text("CODIGO_BARRA_BOLETO"))
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("DATA_VENCIMENTO", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("VALOR_NOMINAL", nominal)
        .Set("DATA_PAGAMENTO", DDMMYYYY(row.Date("DATA_PAGAMENTO_SEM_FORMATO")))
        .Set("VALOR_BRUTO", Centavos(row.Number("VALOR_BRUTO")))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("IDENTIFICACAO_EMPRESA", ctx.Parametro->Text("IDENTIFICACAO_EMPRESA"));
    return v.Render();
}

QString SegmentoO(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    RecordValues v = Controle(SantanderSegmentoO(), ctx, sequencia);
    v.Set("CODIGO_BARRA_BOLETO", row.Text("CODIGO_BARRA_BOLETO"))
        .Set("NOME_CONTRIBUINTE", row.Text("NOME_CONTRIBUINTE"))
        .Set("DATA_VENCIMENTO", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("VALOR_BRUTO", Centavos(row.Number("VALOR_BRUTO")))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("IDENTIFICACAO_EMPRESA", ctx.Parametro->Text("IDENTIFICACAO_EMPRESA"));
    return v.Render();
}

// Hundredths of a percent of the accumulated gross revenue, halves to even.
QString PercentualReceita(const RowSource &row, const AcrescimosDeducoes &ad)
{
    const double receita = row.Number("VALOR_RECEITA_BRUTA_ACUMULADA");
    if (receita == 0)
        throw EConvertError(QStringLiteral("DARF Simples sem a receita bruta acumulada"));
    return QString::number(qint64(std::nearbyint(Nominal(row, ad) / receita * 10000)));
}

QString Tributo(const RowSource &row, const TContextoRemessa240 &ctx, const AcrescimosDeducoes &ad)
{
    const QString &mod = ctx.ModalidadeLote;
    const QString pagamento = DDMMYYYY(ctx.DataPagamento),
                  vencimento = DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO"));
    const QString bruto = Centavos(row.Number("VALOR_BRUTO"));
    if (mod == QLatin1String("17")) {
        RecordValues v(TributoGPS());
        v.Set("EXERCICIO", row.Text("EXERCICIO")).Set("VALOR_BRUTO", bruto).Set("ACRESCIMOS", Centavos(ad.Acrescimos));
        return v.Render();
    }
    if (mod == QLatin1String("16")) {
        RecordValues v(TributoDARF());
        v.Set("DATA_PAGAMENTO", pagamento)
            .Set("NUMERO_REFERENCIA_TRIBUTO", row.Text("NUMERO_REFERENCIA_TRIBUTO"))
            .Set("VALOR_BRUTO", bruto)
            .Set("ACRESCIMOS", Centavos(ad.Acrescimos))
            .Set("DATA_VENCIMENTO", vencimento);
        return v.Render();
    }
    if (mod == QLatin1String("18")) {
        RecordValues v(TributoDARFSimples());
        v.Set("DATA_PAGAMENTO", pagamento)
            .Set("VALOR_RECEITA_BRUTA_ACUMULADA", Centavos(row.Number("VALOR_RECEITA_BRUTA_ACUMULADA")))
            .Set("PERCENTUAL", PercentualReceita(row, ad))
            .Set("VALOR_BRUTO", bruto)
            .Set("MULTA", Centavos(row.Number("MULTA")))
            .Set("VALOR_MORA", Centavos(row.Number("VALOR_MORA")));
        return v.Render();
    }
    if (UmDe(mod, {"22", "23", "24"})) {
        RecordValues v(TributoGARE());
        v.Set("MODALIDADE", mod)
            .Set("DATA_VENCIMENTO", vencimento)
            .Set("VALOR_BRUTO", bruto)
            .Set("VALOR_MORA", Centavos(row.Number("VALOR_MORA")))
            .Set("MULTA", Centavos(row.Number("MULTA")));
        for (const char *c :
             {"INSCRICAO_ESTADUAL_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "EXERCICIO", "NUMERO_PARCELA_NOTIFICACAO"})
            v.Set(c, row.Text(c));
        return v.Render();
    }
    const QString m = TrimText(mod);
    RecordValues v(TributoVeiculo());
    v.Set("MODALIDADE", mod)
        .Set("OPCAO_PARCELA",
             m == QLatin1String("25") ? row.Text("NUMERO_PARCELA_NOTIFICACAO").left(1) : QStringLiteral("5"))
        .Set("LICENCIAMENTO", m == QLatin1String("26") ? QStringLiteral("1") : QString());
    for (const char *c : {"EXERCICIO", "RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "NOVO_RENAVAM"})
        v.Set(c, row.Text(c));
    return v.Render();
}

QString SegmentoN(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    const QString tipo = row.Text("TIPO_CONTRIBUINTE");
    RecordValues v = Controle(SantanderSegmentoN(), ctx, sequencia);
    v.Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("IDENTIFICACAO_EMPRESA", ctx.Parametro->Text("IDENTIFICACAO_EMPRESA"))
        .Set("NOME_CONTRIBUINTE", row.Text("NOME_CONTRIBUINTE"))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("VALOR_BRUTO", Centavos(row.Number("VALOR_BRUTO")))
        .Set("CODIGO_RECEITA_TRIBUTO", row.Text("CODIGO_RECEITA_TRIBUTO"))
        .Set("TIPO_CONTRIBUINTE", (ctx.ModalidadeLote == QLatin1String("17") ? SomenteNumeros(tipo) : tipo).left(2))
        .Set("ID_CONTRIBUINTE", row.Text("ID_CONTRIBUINTE"))
        .Set("TRIBUTO", Tributo(row, ctx, ad));
    return v.Render();
}

QString TrailerLote(const TContextoRemessa240 &ctx, int registros, qint64 totalCentavos)
{
    RecordValues v(SantanderTrailerLote());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("QUANTIDADE_REGISTROS", Numero(registros))
        .Set("VALOR_TOTAL", QString::number(totalCentavos));
    return v.Render();
}

QString TrailerArquivo(const TContextoRemessa240 &, const QString &qtdeLotes, int linhas)
{
    RecordValues v(SantanderTrailerArquivo());
    v.Set("QTDE_LOTES", qtdeLotes).Set("QTDE_LINHAS", Numero(linhas));
    return v.Render();
}

std::vector<TSegmento240> Segmentos(const RowSource &, const TContextoRemessa240 &ctx)
{
    const QString &mod = ctx.ModalidadeLote;
    if (LoteCredito(mod))
        return {&SegmentoA, &SegmentoB};
    if (LoteOCT(mod))
        return {&SegmentoI};
    if (LoteBoleto(mod))
        return {&SegmentoJ, &SegmentoJ52Brasil}; // the same J-52 as Banco do Brasil's
    if (LoteContas(mod))
        return {&SegmentoO};
    if (LoteTributo(mod))
        return {&SegmentoN, &SegmentoB};
    return {};
}
} // namespace

bool ModalidadeSantander(const QString &m)
{
    return LoteCredito(m) || LoteOCT(m) || LoteBoleto(m) || LoteContas(m) || LoteTributo(m);
}

AcrescimosDeducoes ValoresSantander(const RowSource &row, double dataPagamento, double hoje)
{
    ValoresLinha v = ValoresDaLinha(row);
    if (!(v.ABATIMENTO > 0) && !(hoje < v.DATA_VENCIMENTO_ORIGINAL))
        v.DESCONTO_DIARIO = 0;
    return CalculaValoresLinha(v, dataPagamento, hoje);
}

QList<Problema> ProblemasSantander(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const QString tipoServico = QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!");
    if (row.Text("TIPO") == QLatin1String("D")) {
        ChecaTituloEInscricao(p, row, q);
        if (row.Empty("MODALIDADE_PAGAMENTO"))
            p << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
        if (row.Empty("FINALIDADE_DOC"))
            p << tipoServico;
        if (UmDe(TrimText(mod), {"13", "19", "28"}) && row.Empty("LINHA_DIGITAVEL_BOLETO"))
            p << QStringLiteral("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    } else if (row.Empty("FINALIDADE_DOC")) {
        // A transfer without a service type falls in no lote: it would be left out of the file.
        p << tipoServico;
    }
    if (row.Empty("MODALIDADE_PAGAMENTO"))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // A form of payment without records of its own would be counted in its lote's
    // trailer and left out of the file.
    else if (!ModalidadeSantander(mod))
        p << QStringLiteral("Modalidade de pagamento ") + mod + QStringLiteral(" não é aceita pelo Santander!");
    // The percentage of a DARF Simples is the value over this revenue.
    if (mod == QLatin1String("18") && row.Number("VALOR_RECEITA_BRUTA_ACUMULADA") == 0)
        p << QStringLiteral("DARF Simples sem a receita bruta acumulada: o percentual não pode ser calculado!");
    return p.Lista;
}

const TDescricaoRemessa240 &DescricaoRemessaSantander()
{
    static const TDescricaoRemessa240 d{
        .Nome = "Santander CNAB 240",
        .Tag = "/*PRG #7990*/",
        .HeaderArquivo = THeaderArquivo240::NoPrimeiroLote,
        .Sequencia = TSequencia240::PorRegistro,
        .FiltroLote = TFiltroLote240::FinalidadeEModalidade,
        .Falha = TFalhaEscrita240::VerificaOEscrito,
        .Total = TTotalEsperado240::ValorTotalLinha,
        // A batch without rows gets no file: a trailer alone would pass the check and
        // be recorded as sent.
        .LoteVazioSemArquivo = true,
        .GravaHeaderArquivo = &HeaderArquivo,
        .GravaHeaderLote = &HeaderLote,
        .SegmentosDaLinha = &Segmentos,
        .Valores = [](const RowSource &r,
                      const TContextoRemessa240 &c) { return ValoresSantander(r, c.DataPagamento, c.Hoje); },
        .ValorNoLote = [](const RowSource &r, const AcrescimosDeducoes &) { return r.Number("VALOR_BRUTO"); },
        .GravaTrailerLote = &TrailerLote,
        .GravaTrailerArquivo = &TrailerArquivo,
        .Problemas = &ProblemasSantander,
        .HeaderLote = THeaderLote240::NoPrimeiroRegistro,
        .Extensao = ".TXT",
        .FimMensagem = " gerado!",
    };
    return d;
}

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    GeraRemessa240(DescricaoRemessaSantander(), *F_Pagamento, S);
}
