// Banco Safra 400: header, one detail per row of the batch, trailer.
#include "payfiles/u_gerapagamentoeletronicosafra.h"
#include "core/u_funcoes.h"

using namespace Steps;
using K = FieldKind;

namespace {
// The first "-" and then the first "/" deleted.
QString SemHifenBarra(const QString &s)
{
    QString r = s;
    qsizetype i = r.indexOf(QLatin1Char('-'));
    if (i >= 0)
        r.remove(i, 1);
    i = r.indexOf(QLatin1Char('/'));
    if (i >= 0)
        r.remove(i, 1);
    return r;
}
QString Cents13(double v)
{
    return QString::number(CentavosMetadePar(v));
}

enum class Variante {
    Credito,
    Cheque,
    Boleto
};
Variante VarianteDe(const QString &mod)
{
    if (ContidoEm(mod, QStringLiteral("CC, DOC, TED")))
        return Variante::Credito;
    if (ContidoEm(mod, QStringLiteral("CHQ")))
        return Variante::Cheque;
    return Variante::Boleto;
}
}

const RecordLayout &Safra400Header()
{
    static const RecordLayout l("Safra 400 header", 400,
                                {
                                    {1, 1, K::N, Lit("0")},
                                    {2, 1, K::N, Lit("1")},
                                    {3, 7, K::A, Lit("REMESSA")},
                                    {10, 2, K::N, Lit("11")},
                                    {12, 15, K::A, Lit("PAGTOS FORNECED")},
                                    {27, 8, K::N, "IDENTIFICACAO_EMPRESA", {First(8)}},
                                    {35, 1, K::A, Lit("S")},
                                    {36, 2, K::A, Blanks},
                                    {38, 7, K::N, "CODIGO_AGENCIA", {First(7)}},
                                    {45, 2, K::A, Blanks},
                                    {47, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {77, 3, K::N, "CODIGO_BANCO", {First(3)}},
                                    {80, 15, K::A, "BANCO", {First(15), Upper, Unaccent}},
                                    {95, 6, K::N, "DATA_GRAVACAO"},
                                    {101, 287, K::A, Blanks},
                                    {388, 1, K::A, Lit("S")},
                                    {389, 6, K::N, "NUMERO_PAGAMENTO", {First(6)}},
                                    {395, 6, K::N, Lit("000001")},
                                });
    return l;
}

const RecordLayout &Safra400Detalhe()
{
    static const RecordLayout l("Safra 400 detalhe", 400,
                                {
                                    {1, 1, K::N, Lit("1")},
                                    {2, 2, K::N, "TIPO_INSCRICAO_EMPRESA"},
                                    {4, 14, K::N, "CNPJ_EMPRESA", {First(14)}},
                                    {18, 8, K::N, "IDENTIFICACAO_EMPRESA", {First(8)}},
                                    {26, 3, K::A, Blanks},
                                    {29, 7, K::N, "CODIGO_AGENCIA", {First(7)}},
                                    {36, 2, K::A, Blanks},
                                    {38, 25, K::A, "NUMERO_PAGAMENTO"},
                                    {63, 14, K::N, "CPF", {First(14)}},
                                    {77, 3, K::A, "TIPO_DOCUMENTO", {Upper, Unaccent}},
                                    {80, 10, K::A, "NUMERO_TITULO", {First(10), Via(&SemHifenBarra)}},
                                    {90, 1, K::N, Lit("1")},
                                    {91, 16, K::A, Blanks},
                                    {107, 1, K::AsIs, "TIPO_PESSOA_FAVORECIDO"},
                                    {108, 1, K::A, Lit("C")},
                                    {109, 2, K::N, "INDICATIVO_FORMA_PAGAMENTO"},
                                    {111, 10, K::N, "SEQUENCIAL_TITULO_PAGAR"},
                                    {121, 6, K::N, "DATA_VENCIMENTO"},
                                    {127, 13, K::N, "VALOR_NOMINAL", {First(13)}},
                                    {140, 3, K::A, "MODALIDADE_PAGAMENTO", {First(3)}},
                                    {143, 252, K::AsIs, "VARIANTE"},
                                    {395, 6, K::N, "SEQUENCIAL_REGISTRO"},
                                });
    return l;
}

const RecordLayout &Safra400Credito()
{
    static const RecordLayout l("Safra 400 credito", 143, 394,
                                {
                                    {143, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {146, 7, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(7)}},
                                    {153, 3, K::N, Zeros},
                                    {156, 10, K::N, "CONTA_CORRENTE", {First(10)}},
                                    {166, 20, K::A, Blanks},
                                    {186, 7, K::N, "CODIGO_AGENCIA", {First(7)}},
                                    {193, 16, K::A, Blanks},
                                    {209, 8, K::N, "CODIGO_ISPB", {First(8)}},
                                    {217, 31, K::A, Blanks},
                                    {248, 16, K::N, Zeros},
                                    {264, 30, K::A, "NOME_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {294, 54, K::A, Blanks},
                                    {348, 13, K::N, Zeros},
                                    {361, 6, K::N, "DATA_PAGAMENTO"},
                                    {367, 13, K::N, "VALOR_BRUTO", {First(13)}},
                                    {380, 4, K::A, Lit("R$  ")},
                                    {384, 8, K::A, Blanks},
                                    {392, 1, K::A, "DIGITO_AGENCIA_FORNECEDOR", {First(1)}},
                                    {393, 2, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &Safra400Cheque()
{
    static const RecordLayout l("Safra 400 cheque", 143, 394,
                                {
                                    {143, 23, K::N, Zeros},
                                    {166, 20, K::A, Blanks},
                                    {186, 7, K::N, Zeros},
                                    {193, 55, K::A, Blanks},
                                    {248, 16, K::N, Zeros},
                                    {264, 30, K::A, "NOME_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {294, 54, K::A, Blanks},
                                    {348, 13, K::N, Zeros},
                                    {361, 6, K::N, "DATA_PAGAMENTO"},
                                    {367, 13, K::N, "VALOR_BRUTO", {First(13)}},
                                    {380, 4, K::A, Lit("R$  ")},
                                    {384, 11, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &Safra400Boleto()
{
    static const RecordLayout l("Safra 400 boleto", 143, 394,
                                {
                                    {143, 3, K::N, "CODIGO_BANCO_FORNECEDOR", {First(3)}},
                                    {146, 20, K::N, Zeros},
                                    {166, 20, K::A, Blanks},
                                    {186, 7, K::N, "CODIGO_AGENCIA", {First(7)}},
                                    {193, 16, K::N, "NOSSO_NUMERO", {From(16)}},
                                    {209, 39, K::A, Blanks},
                                    {248, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {251, 13, K::N, "DEDUCOES", {First(13)}},
                                    {264, 30, K::A, "NOME_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {294, 10, K::A, Blanks},
                                    {304, 44, K::N, "CODIGO_BARRA_BOLETO", {First(44)}},
                                    {348, 13, K::N, "ACRESCIMOS", {First(13)}},
                                    {361, 6, K::N, "DATA_PAGAMENTO"},
                                    {367, 13, K::N, "VALOR_BRUTO", {First(13)}},
                                    {380, 4, K::A, Lit("R$  ")},
                                    {384, 11, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &Safra400Trailer()
{
    static const RecordLayout l("Safra 400 trailer", 400,
                                {
                                    {1, 1, K::N, Lit("9")},
                                    {2, 123, K::A, Blanks},
                                    {125, 15, K::N, "VALOR_TOTAL"},
                                    {140, 109, K::A, Blanks},
                                    {249, 15, K::N, "TOTAL_ACRESCIMOS"},
                                    {264, 82, K::A, Blanks},
                                    {346, 15, K::N, "TOTAL_DEDUCOES"},
                                    {361, 4, K::A, Blanks},
                                    {365, 15, K::N, "VALOR_TOTAL"},
                                    {380, 15, K::A, Blanks},
                                    {395, 6, K::N, "SEQUENCIAL_REGISTRO"},
                                });
    return l;
}

QString HeaderSafra400(const RowSource &pagamento, const RowSource &parametro, const QDate &hoje)
{
    RecordValues v(Safra400Header());
    v.Set("IDENTIFICACAO_EMPRESA", parametro.Text("IDENTIFICACAO_EMPRESA"))
        .Set("CODIGO_AGENCIA", parametro.Text("CODIGO_AGENCIA"))
        .Set("RAZAO_SOCIAL_EMPRESA", parametro.Text("RAZAO_SOCIAL_EMPRESA"))
        .Set("CODIGO_BANCO", parametro.Text("CODIGO_BANCO"))
        .Set("BANCO", parametro.Text("BANCO"))
        .Set("DATA_GRAVACAO", hoje.toString(QStringLiteral("ddMMyy")))
        .Set("NUMERO_PAGAMENTO", pagamento.Text("NUMERO_PAGAMENTO"));
    return v.Render();
}

QString DetalheSafra400(const RowSource &row, const RowSource &parametro, double dataPagamento, double hoje,
                        int contador, TotaisSafra400 &totais)
{
    const QString tipo = row.Text("TIPO");
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const Variante variante = VarianteDe(mod);

    const ValoresLinha vl = ValoresDaLinha(row);
    AcrescimosDeducoes ad = CalculaValoresLinha(vl, dataPagamento, hoje);
    if (tipo == QLatin1String("D") && (mod == QLatin1String("COB") || mod == QLatin1String("CAB")) &&
        row.Number("VALOR_DOCUMENTO") == 0)
        ad = {};
    const double nominal = vl.VALOR_BRUTO - ad.Acrescimos + ad.Deducoes;

    const bool favorecido = !row.IsNull("RAZAO_SOCIAL_FAVORECIDO");
    const QString nome = favorecido ? row.Text("RAZAO_SOCIAL_FAVORECIDO") : row.Text("RAZAO_SOCIAL_FORNECEDOR");

    RecordValues v(Safra400Detalhe());
    v.Set("TIPO_INSCRICAO_EMPRESA", parametro.Text("TIPO_INSCRICAO_EMPRESA"))
        .Set("CNPJ_EMPRESA", parametro.Text("CNPJ_EMPRESA"))
        .Set("IDENTIFICACAO_EMPRESA", parametro.Text("IDENTIFICACAO_EMPRESA"))
        .Set("CODIGO_AGENCIA", parametro.Text("CODIGO_AGENCIA"))
        .Set("NUMERO_PAGAMENTO", tipo + CompletaZerosEsquerda(TrimText(row.Text("SEQUENCIAL_ITEM_PAGAMENTO")), 24))
        .Set("CPF", favorecido ? row.Text("CPF_FAVORECIDO") : row.Text("CPF_FORNECEDOR"))
        .Set("TIPO_DOCUMENTO", row.Text("TIPO_DOCUMENTO"))
        .Set("NUMERO_TITULO", row.Text("NUMERO_TITULO"));
    QString tipoPessoa = QStringLiteral(" ");
    if (variante == Variante::Credito) {
        const QString tp = favorecido ? row.Text("TIPO_PESSOA_FAVORECIDO") : row.Text("TIPO_PESSOA");
        tipoPessoa = tp == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
    }
    v.Set("TIPO_PESSOA_FAVORECIDO", tipoPessoa)
        .Set("INDICATIVO_FORMA_PAGAMENTO", row.Text("INDICATIVO_FORMA_PAGAMENTO"))
        .Set("SEQUENCIAL_TITULO_PAGAR", row.Text("SEQUENCIAL_TITULO_PAGAR"))
        .Set("DATA_VENCIMENTO", FormatDateValue(row.Date("DATA_VENCIMENTO_SEM_FORMATO"), "ddMMyy"))
        .Set("VALOR_NOMINAL",
             ContidoEm(mod, QStringLiteral("CC, DOC, TED, CHQ")) ? Cents13(vl.VALOR_BRUTO) : Cents13(nominal))
        .Set("MODALIDADE_PAGAMENTO", mod);

    const RecordLayout &lay = variante == Variante::Credito ? Safra400Credito()
        : variante == Variante::Cheque                      ? Safra400Cheque()
                                                            : Safra400Boleto();
    RecordValues b(lay);
    b.Set("NOME_FAVORECIDO", nome)
        .Set("DATA_PAGAMENTO", FormatDateValue(row.Date("DATA_PAGAMENTO_SEM_FORMATO"), "ddMMyy"))
        .Set("VALOR_BRUTO", Cents13(vl.VALOR_BRUTO));
    if (variante == Variante::Credito) {
        b.Set("CODIGO_BANCO_FORNECEDOR", row.Text("CODIGO_BANCO_FORNECEDOR"))
            .Set("CODIGO_AGENCIA_FORNECEDOR", row.Text("CODIGO_AGENCIA_FORNECEDOR"))
            .Set("CONTA_CORRENTE", row.Text("CONTA_CORRENTE"))
            .Set("CODIGO_AGENCIA", parametro.Text("CODIGO_AGENCIA"))
            .Set("CODIGO_ISPB", row.Text("CODIGO_ISPB"))
            .Set("DIGITO_AGENCIA_FORNECEDOR", row.Text("DIGITO_AGENCIA_FORNECEDOR"));
    } else if (variante == Variante::Boleto) {
        b.Set("CODIGO_BANCO_FORNECEDOR", row.Text("CODIGO_BANCO_FORNECEDOR"))
            .Set("CODIGO_AGENCIA", parametro.Text("CODIGO_AGENCIA"))
            .Set("NOSSO_NUMERO", row.Text("NOSSO_NUMERO"))
            .Set("DEDUCOES", Cents13(ad.Deducoes))
            .Set("CODIGO_BARRA_BOLETO", row.Text("CODIGO_BARRA_BOLETO"))
            .Set("ACRESCIMOS", Cents13(ad.Acrescimos));
        totais.Acrescimos += ad.Acrescimos;
        totais.Deducoes += ad.Deducoes;
    }
    v.Set("VARIANTE", b.Render()).Set("SEQUENCIAL_REGISTRO", QString::number(contador));
    return v.Render();
}

QString TrailerSafra400(int contador, double valorTotalGerado, const TotaisSafra400 &totais, QChar decimalSeparator)
{
    QString total = FormatFloat00(valorTotalGerado);
    total.replace(QLatin1Char('.'), decimalSeparator);
    const qsizetype comma = total.indexOf(QLatin1Char(','));
    if (comma >= 0)
        total.remove(comma, 1);
    RecordValues v(Safra400Trailer());
    v.Set("VALOR_TOTAL", total)
        .Set("TOTAL_ACRESCIMOS", QString::number(CentavosMetadePar(totais.Acrescimos)))
        .Set("TOTAL_DEDUCOES", QString::number(CentavosMetadePar(totais.Deducoes)))
        .Set("SEQUENCIAL_REGISTRO", QString::number(contador));
    return v.Render();
}

QList<Problema> ProblemasSafra400(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    if (row.Text("TIPO") != QLatin1String("D"))
        return p.Lista;
    double fornecedor = 0;
    if (q.TituloLiquidado(row.Number("SEQUENCIAL_TITULO_PAGAR"), fornecedor))
        p.Lista.append(
            {QStringLiteral("Título já está liquidado!"), row.Number("SEQUENCIAL_TITULO_PAGAR"), fornecedor});
    const QString tipoPessoa = q.TipoPessoaFornecedor(row.Number("CODIGO_FORNECEDOR"));
    if (q.ValidarCnpjCpf()) {
        const QString cgc = row.Text("CGC_FORNECEDOR");
        if (tipoPessoa != QLatin1String("F") && !q.CnpjValido(cgc))
            p << QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!");
        else if (tipoPessoa == QLatin1String("F") && !q.CpfValido(cgc))
            p << QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!");
    }
    if (row.Empty("MODALIDADE_PAGAMENTO"))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    return p.Lista;
}

// ---------------------------------------------------------------------------------

#include "korvafin/host_pagamento.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tfield.h"

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    const QString tag = QStringLiteral("/*PRG #7326*/");
    TF_Enviar_Pagamento_Banco *F = *F_Pagamento;
    ReabreArquivoPagamento(F, S);
    {
        const ConsultasRemessa consultas(S, tag);
        ChecaLinhasRemessa(F, S, [&](const RowSource &r) { return ProblemasSafra400(r, consultas.Consultas()); });
    }
    TestaLogRemessa(F, QStringLiteral("Select %1 * from korva_fin.log_remessa_pagfor").arg(tag));
    TQuery *arq = F->Q_Arquivo;
    if (arq->IsEmpty())
        return;
    TExecucaoRemessa run;
    const ArquivoGerado arquivo = CriaArquivoRemessa(F, S, run.ArqRemessa);

    const QueryRow row(arq), pagamento(F->Q_Pagamento), parametro(F->Q_Parametro);
    const QDate hoje = AgoraEstacao().date();
    run.ArqRemessa.WriteLn(HeaderSafra400(pagamento, parametro, hoje));
    int contador = 1;
    S->ValorTotalGerado = 0;
    run.QtdeRegistrosGerados = 0;
    arq->First();
    S->ValorTotalEsperado = arq->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    TotaisSafra400 totais;
    const double dataPagamento = pagamento.Date("DATA_PAGAMENTO");
    const double hojeValor = DateValue(hoje);
    const TField *valorBruto = arq->FieldByName(QStringLiteral("VALOR_BRUTO"));
    while (!arq->Eof()) {
        ++contador;
        run.ArqRemessa.WriteLn(DetalheSafra400(row, parametro, dataPagamento, hojeValor, contador, totais));
        S->ValorTotalGerado += valorBruto->AsFloat();
        run.QtdeRegistrosGerados += 1;
        arq->Next();
    }
    ++contador;
    run.ArqRemessa.WriteLn(TrailerSafra400(contador, S->ValorTotalGerado, totais, FormatSettings().DecimalSeparator));
    run.ArqRemessa.Close();

    S->ValidaArquivoRemessa(F, run);
    if (run.ErroValidacao == 0)
        GravaRemessaEnviada(F, tag, arquivo);
}
