// HSBC CNAB 240: file header, one lote per (service type, form of payment) of the batch,
// file trailer.
#include "payfiles/u_gerapagamentoeletronicohsbc.h"
#include "core/u_funcoes.h"

using namespace Steps;
using K = FieldKind;

namespace {
bool LoteBoleto(const QString &modalidade)
{
    return UmDe(modalidade, {"30", "31"});
}
QString Centavos(double v)
{
    return CentavosMetadeAfastada(v);
}
QString Numero(int n)
{
    return QString::number(n);
}
}

QString InscricaoHSBC(const QString &cnpj)
{
    return DigitosZeros14(cnpj);
}

const RecordLayout &HSBCHeaderArquivo()
{
    static const RecordLayout l("HSBC 240 header de arquivo", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, Lit("0000")},
                                    {8, 1, K::N, Lit("0")},
                                    {9, 9, K::A, Blanks},
                                    {18, 1, K::N, Lit("2")},
                                    {19, 14, K::N, "CNPJ_EMPRESA"},
                                    {33, 6, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {39, 14, K::A, Blanks},
                                    {53, 5, K::N, "CODIGO_AGENCIA"},
                                    {58, 1, K::A, Blanks},
                                    {59, 12, K::N, "NUMERO_CONTA_HSBC"},
                                    {71, 1, K::A, "DIGITO_CONTA_HSBC", {Upper}},
                                    {72, 1, K::A, Blanks},
                                    {73, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {103, 30, K::A, "BANCO", {First(30), Upper, Unaccent}},
                                    {133, 10, K::A, Blanks},
                                    {143, 1, K::N, Lit("1")},
                                    {144, 8, K::N, "DATA_GERACAO"},
                                    {152, 6, K::N, "HORA_GERACAO"},
                                    {158, 6, K::N, "NUMERO_PAGAMENTO"},
                                    {164, 3, K::N, Lit("020")},
                                    {167, 5, K::N, Lit("01600")},
                                    {172, 3, K::A, Lit("CPG")},
                                    {175, 3, K::A, Lit("Y2K")},
                                    {178, 63, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &HSBCHeaderLote()
{
    static const RecordLayout l("HSBC 240 header de lote", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("1")},
                                    {9, 1, K::A, Lit("C")},
                                    {10, 2, K::N, "TIPO_SERVICO"},
                                    {12, 2, K::N, "MODALIDADE_PAGAMENTO"},
                                    {14, 3, K::N, Lit("020")},
                                    {17, 1, K::A, Blanks},
                                    {18, 1, K::N, Lit("2")},
                                    {19, 14, K::N, "CNPJ_EMPRESA"},
                                    {33, 6, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {39, 14, K::A, Blanks},
                                    {53, 5, K::N, "CODIGO_AGENCIA"},
                                    {58, 1, K::A, Blanks},
                                    {59, 12, K::N, "NUMERO_CONTA_HSBC"},
                                    {71, 1, K::A, "DIGITO_CONTA_HSBC", {First(1), Upper}},
                                    {72, 1, K::A, Blanks},
                                    {73, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {103, 40, K::A, Blanks},
                                    {143, 30, K::A, "ENDERECO", {First(30), Upper, Unaccent}},
                                    {173, 20, K::A, Blanks},
                                    {193, 20, K::A, "CIDADE", {First(20), Upper, Unaccent}},
                                    {213, 5, K::N, "CEP"},
                                    {218, 3, K::N, "COMPLEMENTO_CEP"},
                                    {221, 2, K::A, "UF", {First(2), Upper, Unaccent}},
                                    {223, 1, K::A, Lit("N")},
                                    {224, 17, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &HSBCSegmentoA()
{
    static const RecordLayout l("HSBC 240 segmento A", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("A")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 3, K::A, "CODIGO_COMPENSACAO", {First(3), Upper, Unaccent}},
                                    {21, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {24, 5, K::N, "AGENCIA"},
                                    {29, 1, K::A, Blanks},
                                    {30, 12, K::N, "CONTA"},
                                    {42, 1, K::A, "DIGITO_CONTA"},
                                    {43, 1, K::A, Blanks},
                                    {44, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {74, 16, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {Trim}},
                                    {90, 4, K::A, Blanks},
                                    {94, 8, K::N, "DATA_VENCIMENTO"},
                                    {102, 3, K::A, Lit("R$")},
                                    {105, 17, K::A, Blanks},
                                    {122, 13, K::N, "VALOR_PAGO"},
                                    {135, 1, K::A, Lit("N")},
                                    {136, 94, K::A, Blanks},
                                    {230, 1, K::N, Lit("0")},
                                    {231, 10, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &HSBCSegmentoB()
{
    static const RecordLayout l("HSBC 240 segmento B", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("B")},
                                    {15, 3, K::A, Blanks},
                                    {18, 1, K::N, "TIPO_INSCRICAO"},
                                    {19, 14, K::N, "CNPJ_FAVORECIDO"},
                                    {33, 30, K::A, "ENDERECO_FORNECEDOR", {Unaccent, First(30), Upper}},
                                    {63, 20, K::A, Blanks},
                                    {83, 15, K::A, "BAIRRO_FORNECEDOR", {Unaccent, First(15), Upper}},
                                    {98, 20, K::A, "CIDADE_FORNECEDOR", {Unaccent, First(20), Upper}},
                                    {118, 5, K::A, "CEP_FORNECEDOR", {First(5), Upper}},
                                    {123, 3, K::A, "CEP_FORNECEDOR", {From(7), First(3), Upper}},
                                    {126, 2, K::A, "UF_FORNECEDOR", {Upper}},
                                    {128, 113, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &HSBCSegmentoD()
{
    static const RecordLayout l("HSBC 240 segmento D", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("D")},
                                    {15, 25, K::A, Blanks},
                                    {40, 14, K::N, "CNPJ_FAVORECIDO"},
                                    {54, 4, K::N, "CODIGO_PARAMETRO_PAG_INSS"},
                                    {58, 6, K::N, "DATA_VENCIMENTO", {From(3), First(6)}},
                                    {64, 15, K::N, "VALOR_PAGO"},
                                    {79, 15, K::N, Lit("000000000000000")},
                                    {94, 15, K::N, "ACRESCIMOS"},
                                    {109, 132, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &HSBCSegmentoJ()
{
    static const RecordLayout l("HSBC 240 segmento J", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("3")},
                                    {9, 5, K::N, "SEQUENCIA"},
                                    {14, 1, K::A, Lit("J")},
                                    {15, 1, K::N, Lit("0")},
                                    {16, 2, K::N, Lit("00")},
                                    {18, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {21, 1, K::N, Lit("9")},
                                    // Filled: an empty digit must not shorten the line.
                                    {22, 1, K::N, "DIGITO_CODIGO_BARRA", {First(1)}},
                                    {23, 4, K::N, "FATOR_VENCIMENTO"},
                                    {27, 10, K::N, "VALOR_DOCUMENTO"},
                                    {37, 25, K::A, "CAMPO_LIVRE", {Unaccent, Upper}},
                                    {62, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {92, 8, K::N, "DATA_VENCIMENTO"},
                                    {100, 2, K::A, Blanks},
                                    {102, 13, K::N, "VALOR_PAGO"},
                                    {115, 2, K::A, Blanks},
                                    {117, 13, K::N, "DESCONTOS"},
                                    {130, 2, K::A, Blanks},
                                    {132, 13, K::N, "ACRESCIMOS"},
                                    {145, 8, K::N, "DATA_PAGAMENTO"},
                                    {153, 2, K::A, Blanks},
                                    {155, 13, K::N, "VALOR_DOCUMENTO"},
                                    {168, 2, K::A, Blanks},
                                    {170, 13, K::N, Lit("0000000000000")},
                                    {183, 20, K::A, "SEQUENCIAL_ITEM_PAGAMENTO", {First(20), Upper, Unaccent}},
                                    {203, 22, K::A, Blanks},
                                    {225, 1, K::A, Lit("N")},
                                    {226, 15, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &HSBCTrailerLote()
{
    static const RecordLayout l("HSBC 240 trailer de lote", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, "NUMERO_LOTE"},
                                    {8, 1, K::N, Lit("5")},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "QUANTIDADE_REGISTROS"},
                                    {24, 3, K::A, Blanks},
                                    {27, 15, K::N, "VALOR_TOTAL"},
                                    {42, 199, K::AsIs, "COMPLEMENTO"},
                                });
    return l;
}

namespace {
// Positions 042-240 of the lote trailer.
const RecordLayout &ComplementoTrailerLote(bool boleto)
{
    static const RecordLayout credito("HSBC 240 trailer de lote, complemento", 42, 240, {{42, 199, K::A, Blanks}});
    static const RecordLayout boletos("HSBC 240 trailer de lote de boletos, complemento", 42, 240,
                                      {
                                          {42, 1, K::A, Blanks},
                                          {43, 15, K::N, Lit("000000000000000")},
                                          {58, 183, K::A, Blanks},
                                      });
    return boleto ? boletos : credito;
}
}

const RecordLayout &HSBCTrailerArquivo()
{
    static const RecordLayout l("HSBC 240 trailer de arquivo", 240,
                                {
                                    {1, 3, K::N, Lit("399")},
                                    {4, 4, K::N, Lit("9999")},
                                    {8, 1, K::N, Lit("9")},
                                    {9, 9, K::A, Blanks},
                                    {18, 6, K::N, "QTDE_LOTES"},
                                    {24, 6, K::N, "QTDE_REGISTROS"},
                                    {30, 211, K::A, Blanks},
                                });
    return l;
}

namespace {
// Company fields of both headers.
void Empresa(RecordValues &v, const RowSource &p)
{
    v.Set("CNPJ_EMPRESA", InscricaoHSBC(p.Text("CNPJ_EMPRESA")));
    for (const char *c :
         {"IDENTIFICACAO_EMPRESA", "CODIGO_AGENCIA", "NUMERO_CONTA_HSBC", "DIGITO_CONTA_HSBC", "RAZAO_SOCIAL_EMPRESA"})
        v.Set(c, p.Text(c));
}

QString HeaderArquivo(const TContextoRemessa240 &ctx)
{
    RecordValues v(HSBCHeaderArquivo());
    Empresa(v, *ctx.Parametro);
    v.Set("BANCO", ctx.Parametro->Text("BANCO"))
        .Set("DATA_GERACAO", ctx.Agora.date().toString(QStringLiteral("ddMMyyyy")))
        .Set("HORA_GERACAO", ctx.Agora.time().toString(QStringLiteral("hhmmss")))
        .Set("NUMERO_PAGAMENTO", ctx.Pagamento->Text("NUMERO_PAGAMENTO"));
    return v.Render();
}

QString HeaderLote(const TContextoRemessa240 &ctx)
{
    RecordValues v(HSBCHeaderLote());
    Empresa(v, *ctx.Parametro);
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("TIPO_SERVICO", LoteBoleto(ctx.ModalidadeLote) ? QStringLiteral("01") : ctx.FinalidadeLote)
        .Set("MODALIDADE_PAGAMENTO", ctx.ModalidadeLote);
    for (const char *c : {"ENDERECO", "CIDADE", "CEP", "COMPLEMENTO_CEP", "UF"})
        v.Set(c, ctx.Parametro->Text(c));
    return v.Render();
}

double ValorPagoA(const RowSource &row, const AcrescimosDeducoes &ad)
{
    return row.Number("VALOR_BRUTO") - ad.Acrescimos;
}
double ValorPagoJ(const RowSource &row, const AcrescimosDeducoes &ad)
{
    return row.Number("VALOR_BRUTO") - ad.Acrescimos + ad.Deducoes;
}

QString SegmentoA(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    QString conta, digito;
    if (UmDe(mod, {"02", "34"})) {
        conta = QStringLiteral("000000000000");
        digito = QStringLiteral("0");
    } else if (mod == QLatin1String("07")) {
        conta = QStringLiteral("111111111111");
        digito = QStringLiteral("1");
    } else {
        conta = row.Text("CONTA_CORRENTE_HSBC");
        const QString d = TrimText(row.Text("DIGITO_CONTA_CORRENTE_HSBC"));
        digito = d.isEmpty() ? QStringLiteral(" ") : d.left(1);
    }
    RecordValues v(HSBCSegmentoA());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", Numero(sequencia))
        .Set("CODIGO_COMPENSACAO", row.Text("CODIGO_COMPENSACAO"))
        .Set("CODIGO_BANCO_FORNECEDOR", row.Text("CODIGO_BANCO_FORNECEDOR"))
        .Set("AGENCIA", UmDe(mod, {"05", "07", "34"}) ? QStringLiteral("00000") : row.Text("CODIGO_AGENCIA_FORNECEDOR"))
        .Set("CONTA", conta)
        .Set("DIGITO_CONTA", digito)
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("DATA_VENCIMENTO", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("VALOR_PAGO", Centavos(ValorPagoA(row, ad)));
    return v.Render();
}

QString SegmentoB(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &)
{
    RecordValues v(HSBCSegmentoB());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", Numero(sequencia))
        .Set("TIPO_INSCRICAO",
             row.Text("TIPO_PESSOA_FAVORECIDO") == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"))
        .Set("CNPJ_FAVORECIDO", InscricaoHSBC(row.Text("CNPJ_FAVORECIDO")));
    for (const char *c :
         {"ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR", "CEP_FORNECEDOR", "UF_FORNECEDOR"})
        v.Set(c, row.Text(c));
    return v.Render();
}

QString SegmentoD(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    RecordValues v(HSBCSegmentoD());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", Numero(sequencia))
        .Set("CNPJ_FAVORECIDO", InscricaoHSBC(row.Text("CNPJ_FAVORECIDO")))
        .Set("CODIGO_PARAMETRO_PAG_INSS", row.Text("CODIGO_PARAMETRO_PAG_INSS"))
        .Set("DATA_VENCIMENTO", row.Text("DATA_VENCIMENTO"))
        .Set("VALOR_PAGO", Centavos(ValorPagoA(row, ad)))
        .Set("ACRESCIMOS", Centavos(ad.Acrescimos));
    return v.Render();
}

QString SegmentoJ(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // "as a number": the cents without leading zeros before the fill, the same digits.
    auto comoNumero = [](double v) { return QString::number(StrToIntDelphi(Centavos(v))); };
    RecordValues v(HSBCSegmentoJ());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("SEQUENCIA", Numero(sequencia))
        .Set("CODIGO_BANCO_FORNECEDOR", row.Text("CODIGO_BANCO_FORNECEDOR"))
        .Set("DIGITO_CODIGO_BARRA", row.Text("DIGITO_CODIGO_BARRA"))
        .Set("FATOR_VENCIMENTO", row.Text("FATOR_VENCIMENTO"))
        .Set("VALOR_DOCUMENTO", Centavos(row.Number("VALOR_DOCUMENTO")))
        .Set("CAMPO_LIVRE", row.Text("CAMPO_LIVRE"))
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("DATA_VENCIMENTO", row.Text("DATA_VENCIMENTO"))
        .Set("VALOR_PAGO", Centavos(ValorPagoJ(row, ad)))
        .Set("DESCONTOS", ad.Deducoes > 0 ? comoNumero(ad.Deducoes) : QStringLiteral("0"))
        .Set("ACRESCIMOS", !(ad.Deducoes > 0) && ad.Acrescimos > 0 ? comoNumero(ad.Acrescimos) : QStringLiteral("0"))
        .Set("DATA_PAGAMENTO", DDMMYYYY(ctx.DataPagamento))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"));
    return v.Render();
}

QString TrailerLote(const TContextoRemessa240 &ctx, int registros, qint64 totalCentavos)
{
    RecordValues v(HSBCTrailerLote());
    v.Set("NUMERO_LOTE", ctx.NumeroLote)
        .Set("QUANTIDADE_REGISTROS", Numero(registros))
        .Set("VALOR_TOTAL", QString::number(totalCentavos))
        .Set("COMPLEMENTO", RecordValues(ComplementoTrailerLote(LoteBoleto(ctx.ModalidadeLote))).Render());
    return v.Render();
}

QString TrailerArquivo(const TContextoRemessa240 &, const QString &qtdeLotes, int linhas)
{
    RecordValues v(HSBCTrailerArquivo());
    v.Set("QTDE_LOTES", qtdeLotes).Set("QTDE_REGISTROS", Numero(linhas));
    return v.Render();
}

std::vector<TSegmento240> Segmentos(const RowSource &row, const TContextoRemessa240 &ctx)
{
    if (LoteBoleto(ctx.ModalidadeLote))
        return {&SegmentoJ};
    if (row.Text("MODALIDADE_PAGAMENTO") == QLatin1String("34"))
        return {&SegmentoA, &SegmentoB, &SegmentoD};
    return {&SegmentoA, &SegmentoB};
}
} // namespace

QList<Problema> ProblemasHSBC(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const bool hsbc = !row.Empty("CODIGO_BANCO_FORNECEDOR") && row.Number("CODIGO_BANCO_FORNECEDOR") == 399;
    if (row.Text("TIPO") == QLatin1String("D")) {
        double fornecedor = 0;
        const double titulo = row.Number("SEQUENCIAL_TITULO_PAGAR");
        if (q.TituloLiquidado(titulo, fornecedor))
            p.Lista.append({QStringLiteral("Título já está liquidado!"), titulo, fornecedor});
        if (q.ValidarCnpjCpf()) {
            const QString cgc = row.Text("CGC_FORNECEDOR");
            const bool fisica = q.TipoPessoaFornecedor(row.Number("CODIGO_FORNECEDOR")) == QLatin1String("F");
            if (!fisica && !q.CnpjValido(cgc))
                p << QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!");
            if (fisica && !q.CpfValido(cgc))
                p << QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!");
        }
    }
    if (row.Empty("MODALIDADE_PAGAMENTO"))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (UmDe(mod, {"01", "02", "03", "05", "07", "30", "31", "34"}) && row.Empty("CODIGO_BANCO_FORNECEDOR"))
        p << QStringLiteral("Código banco fornecedor incorreto!");
    const QString contaIncompleta =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (UmDe(mod, {"01", "30", "31"}) && hsbc &&
        (row.Text("CODIGO_AGENCIA_FORNECEDOR").isEmpty() || row.Empty("CONTA_CORRENTE") ||
         row.Text("DIGITO_CONTA_CORRENTE").isEmpty()))
        p << contaIncompleta;
    if (mod == QLatin1String("02") && row.Empty("CODIGO_AGENCIA_FORNECEDOR"))
        p << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if (mod == QLatin1String("03") &&
        (row.Empty("CODIGO_AGENCIA_FORNECEDOR") || row.Empty("CONTA_CORRENTE") ||
         row.Text("DIGITO_CONTA_CORRENTE").isEmpty()))
        p << contaIncompleta;
    if (LoteBoleto(mod) && hsbc && row.Empty("CARTEIRA"))
        p << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
    // The test is of DOC transfers to HSBC; its text names that modality.
    if (mod == QLatin1String("03") && hsbc && !(!row.Empty("FINALIDADE_DOC") && row.Number("FINALIDADE_DOC") == 50) &&
        row.Empty("NOSSO_NUMERO"))
        p << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 03!");
    // Without a service type the payment falls in no lote and would be left out of a
    // file that is then recorded as sent.
    if (row.Empty("FINALIDADE_DOC"))
        p << QStringLiteral("Finalidade (tipo de serviço) do pagamento não preenchida!");
    return p.Lista;
}

const TDescricaoRemessa240 &DescricaoRemessaHSBC()
{
    static const TDescricaoRemessa240 d{
        .Nome = "HSBC CNAB 240",
        .Tag = "/*PRG #7325*/",
        .HeaderArquivo = THeaderArquivo240::SempreNoInicio,
        .Sequencia = TSequencia240::PorLinha,
        .FiltroLote = TFiltroLote240::FinalidadeEModalidade,
        .Falha = TFalhaEscrita240::ChegaAoHost,
        .Total = TTotalEsperado240::ValorTotalLinha,
        .LoteVazioSemArquivo = false,
        .GravaHeaderArquivo = &HeaderArquivo,
        .GravaHeaderLote = &HeaderLote,
        .SegmentosDaLinha = &Segmentos,
        .Valores =
            [](const RowSource &r, const TContextoRemessa240 &c) {
                return CalculaValoresLinha(ValoresDaLinha(r), c.DataPagamento, c.Hoje);
            },
        .ValorNoLote =
            [](const RowSource &r, const AcrescimosDeducoes &ad) {
                return LoteBoleto(r.Text("MODALIDADE_PAGAMENTO")) ? ValorPagoJ(r, ad) : ValorPagoA(r, ad);
            },
        .GravaTrailerLote = &TrailerLote,
        .GravaTrailerArquivo = &TrailerArquivo,
        .Problemas = &ProblemasHSBC,
    };
    return d;
}

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    GeraRemessa240(DescricaoRemessaHSBC(), *F_Pagamento, S);
}
