// Citibank: a PAY line per row of the batch, titles and transfers alike, then TRL.
#include "payfiles/u_gerapagamentoeletronicocitibank.h"
#include "payfiles/u_gerapagamentoeletronicounibanco.h"

using namespace Steps;
using K = FieldKind;

const RecordLayout &CitiBankPay()
{
    static const RecordLayout l("Citibank PAY", 600,
                                {
                                    {1, 3, K::AsIs, Lit("PAY")},
                                    {4, 3, K::AsIs, Lit("076")},
                                    {7, 10, K::N, "NUMERO_CONTA", {First(10)}},
                                    {17, 6, K::N, "DATA_PAGAMENTO"},
                                    {23, 3, K::N, "CODIGO_COMPENSACAO", {First(3)}},
                                    {26, 15, K::N, "SEQUENCIAL_ITEM_PAGAMENTO", {Trim}},
                                    {41, 8, K::N, "S"},
                                    {49, 14, K::N, "CNPJ_FAVORECIDO", {Digits, First(14)}},
                                    {63, 3, K::AsIs, Lit("BRL")},
                                    {66, 10, K::A, Blanks},
                                    {76, 15, K::N, "VALOR"},
                                    {91, 6, K::N, Zeros},
                                    {97, 60, K::A, Blanks},
                                    {157, 6, K::N, Zeros},
                                    {163, 2, K::N, "TIPO_DOCUMENTO", {Trim}},
                                    {165, 2, K::AsIs, Lit("01")},
                                    {167, 80, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(80), Upper, Unaccent}},
                                    {247, 30, K::A, "ENDERECO_FORNECEDOR", {First(30), Upper, Unaccent}},
                                    {277, 15, K::A, "CIDADE_FORNECEDOR", {First(15), Upper, Unaccent}},
                                    {292, 2, K::A, "UF_FORNECEDOR", {First(2), Upper, Unaccent}},
                                    {294, 8, K::N, "CEP_FORNECEDOR", {Cep8, First(8)}},
                                    {302, 11, K::N, Zeros},
                                    {313, 3, K::N, "BANCO", {First(3)}},
                                    {316, 4, K::N, "AGENCIA", {First(4)}},
                                    {320, 4, K::A, Blanks},
                                    {324, 15, K::N, "CONTA_OUTRO_BANCO", {First(15)}},
                                    {339, 1, K::A, Blanks},
                                    {340, 2, K::AsIs, Lit("01")},
                                    {342, 47, K::A, Blanks},
                                    {389, 45, K::N, Zeros},
                                    {434, 10, K::N, "CONTA_CITIBANK", {First(10)}},
                                    {444, 2, K::AsIs, "CONTA_NO_CITIBANK"},
                                    {446, 3, K::N, "CODIGO_FILIAL", {First(3)}},
                                    {449, 50, K::N, "LINHA_DIGITAVEL_BOLETO", {First(50)}},
                                    {499, 102, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &CitiBankTrl()
{
    static const RecordLayout l("Citibank TRL", 100,
                                {
                                    {1, 3, K::AsIs, Lit("TRL")},
                                    {4, 15, K::N, "QTD_PAGAMENTOS", {First(15)}},
                                    {19, 15, K::N, "VALOR_TOTAL"},
                                    {34, 15, K::N, Zeros},
                                    {49, 15, K::N, "QTD_PAGAMENTOS", {First(15)}},
                                    {64, 37, K::A, Blanks},
                                });
    return l;
}

QString LinhaPayCitiBank(const RowSource &row, const ContextoCitiBank &ctx, int S, double valor)
{
    // A favoured account at Citibank itself goes to positions 434-445.
    const bool citibank = row.Text("CODIGO_BANCO_FORNECEDOR") == QLatin1String("745");
    const QString conta = row.Text("CONTA_CORRENTE");
    RecordValues v(CitiBankPay());
    v.Set("NUMERO_CONTA", ctx.Parametro->Text("NUMERO_CONTA"))
        .Set("DATA_PAGAMENTO", FormatDateValue(ctx.DataPagamento, "yyMMdd"))
        .Set("CODIGO_COMPENSACAO", row.Text("CODIGO_COMPENSACAO"))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("S", QString::number(S))
        .Set("CNPJ_FAVORECIDO", row.Text("CNPJ_FAVORECIDO"))
        .Set("VALOR", CentavosMascara(valor, 15))
        .Set("TIPO_DOCUMENTO", row.Text("TIPO_DOCUMENTO"))
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("ENDERECO_FORNECEDOR", row.Text("ENDERECO_FORNECEDOR"))
        .Set("CIDADE_FORNECEDOR", row.Text("CIDADE_FORNECEDOR"))
        .Set("UF_FORNECEDOR", row.Text("UF_FORNECEDOR"))
        .Set("CEP_FORNECEDOR", row.Text("CEP_FORNECEDOR"))
        .Set("BANCO", citibank ? QStringLiteral("000") : row.Text("CODIGO_BANCO_FORNECEDOR"))
        .Set("AGENCIA", citibank ? QStringLiteral("0000") : row.Text("CODIGO_AGENCIA_FORNECEDOR"))
        .Set("CONTA_OUTRO_BANCO", citibank ? QString(15, QLatin1Char('0')) : conta)
        .Set("CONTA_CITIBANK", citibank ? conta : QString(10, QLatin1Char('0')))
        .Set("CONTA_NO_CITIBANK", citibank ? QStringLiteral("01") : QStringLiteral("00"))
        .Set("CODIGO_FILIAL", row.Text("CODIGO_FILIAL"))
        .Set("LINHA_DIGITAVEL_BOLETO", row.Text("LINHA_DIGITAVEL_BOLETO"));
    return v.Render();
}

QString TrailerCitiBank(const QString &qtdPagamentos, qint64 totalCentavos)
{
    RecordValues v(CitiBankTrl());
    v.Set("QTD_PAGAMENTOS", qtdPagamentos).Set("VALOR_TOTAL", QString::number(totalCentavos));
    return v.Render();
}

QList<Problema> ProblemasCitiBank(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    if (row.Text("TIPO") == QLatin1String("D")) {
        ProblemasDoTitulo(row, q, p);
        if (row.Text("MODALIDADE_PAGAMENTO") == QLatin1String("073") && row.Empty("CODIGO_FILIAL"))
            p << QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
    }
    if (row.Empty("MODALIDADE_PAGAMENTO"))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    return p.Lista;
}

// ---------------------------------------------------------------------------------

#include "korvafin/host_pagamento.h"
#include "platform/data/tfield.h"
#include "platform/exceptions.h"

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    const QString tag = QStringLiteral("/*PRG #7977*/");
    TF_Enviar_Pagamento_Banco *F = *F_Pagamento;
    TExecucaoRemessa run;
    ArquivoGerado arquivo;
    if (!PreparaRemessa(F, S, tag, &ProblemasCitiBank, run, arquivo))
        return;
    TQuery *arq = F->Q_Arquivo;
    const QueryRow row(arq), pagamento(F->Q_Pagamento), parametro(F->Q_Parametro);
    ContextoCitiBank ctx;
    ctx.Parametro = &parametro;
    ctx.DataPagamento = pagamento.Date("DATA_PAGAMENTO");
    const double hoje = DateValue(AgoraEstacao().date());
    EscreveVerificaEGrava(F, S, tag, run, arquivo, [&] {
        run.ErroValidacao = 0;
        arq->First();
        S->ValorTotalEsperado = row.Number("VALOR_TOTAL");
        S->ValorTotalGerado = 0;
        run.QtdeRegistrosGerados = 0;
        S->QtdeLinhasArquivo = 0;
        S->QtdeLinhasControle = 0;
        const QString qtdPagamentos = row.Text("QTD_PAGAMENTOS");
        // The trailer's total is the sum of the values the PAY lines carry, in cents.
        qint64 totalCentavos = 0;
        int sequencia = 1;
        while (!arq->Eof()) {
            ++sequencia;
            S->QtdeLinhasArquivo += 1;
            const AcrescimosDeducoes ad = CalculaValoresLinha(ValoresDaLinha(row), ctx.DataPagamento, hoje);
            const double bruto = row.Number("VALOR_BRUTO");
            const double V = bruto - ad.Acrescimos + ad.Deducoes;
            S->ValorTotalGerado += bruto;
            run.ArqRemessa.WriteLn(LinhaPayCitiBank(row, ctx, sequencia, V));
            totalCentavos += StrToIntDelphi(CentavosMascaraMetadeAfastada(V));
            arq->Next();
            run.QtdeRegistrosGerados += 1;
        }
        run.QtdeRegistrosGerados += 1;
        S->QtdeLinhasControle += 1;
        run.ArqRemessa.WriteLn(TrailerCitiBank(qtdPagamentos, totalCentavos));
    });
}
