// Banco Real CNAB 240: file header, one lote per (service type, form of payment) of the
// batch, file trailer.
#include "payfiles/u_gerapagamentoeletronicoreal.h"
#include "payfiles/remessa_codigo_barras.h"
#include "bankfiles/febraban240.h"
#include "core/u_funcoes.h"
#include "payfiles/u_gerapagamentoeletronicobrasil.h"
#include "payfiles/u_gerapagamentoeletronicocnab240.h"
#include "platform/exceptions.h"
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace Steps;
using K = FieldKind;

namespace {
double ValorNominal(const RowSource &row, const AcrescimosDeducoes &ad)
{
    return row.Number("VALOR_BRUTO") - ad.Acrescimos + ad.Deducoes;
}

} // namespace

bool ModalidadeEscritaReal(const QString &m)
{
    return ModalidadeDescrita(DescricaoRemessaReal(), m) != nullptr;
}

QString VersaoLoteReal(const QString &modalidade)
{
    const qint64 m = StrToIntDelphi(modalidade);
    return m == 11 || (m >= 16 && m <= 20) || (m >= 22 && m <= 27) ? QStringLiteral("010") : QStringLiteral("030");
}

// The headers, A, B and J are the FEBRABAN tables as the writers fill them, with this
// bank's own positions.

const RecordLayout &RealHeaderArquivo()
{
    static const RecordLayout l("Real 240 header de arquivo", HeaderArquivoEmpresa240(),
                                {
                                    {1, 3, K::N, Lit("356")},
                                    {103, 30, K::A, Lit("ABN AMRO REAL S.A.")},
                                    {164, 3, K::N, Lit("040")},
                                    {167, 5, K::N, Lit("00000")},
                                    {172, 69, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &RealHeaderLote()
{
    static const RecordLayout l("Real 240 header de lote", HeaderLoteEmpresa240(), {{1, 3, K::N, Lit("356")}});
    return l;
}

const RecordLayout &RealSegmentoA()
{
    static const RecordLayout l("Real 240 segmento A", SegmentoAReais240(),
                                {
                                    {18, 3, K::N, "camara", {First(3)}},
                                    {29, 1, K::A, "dv_agencia", {First(1)}},
                                    {42, 1, K::A, "dv_conta", {Trim, First(1)}},
                                    {43, 1, K::A, "dv_conta", {Trim, From(2), First(1)}},
                                    {44, 30, K::A, "nome_favorecido", {First(30), Upper, Unaccent}},
                                    {74, 20, K::A, "seu_numero", {Trim}},
                                    {178, 52, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &RealSegmentoB()
{
    static const RecordLayout l("Real 240 segmento B", SegmentoB240(),
                                {
                                    {118, 5, K::N, "cep", {Cep8, First(5)}},
                                    {123, 3, K::A, "cep", {Cep8, From(6), First(3)}},
                                    {128, 8, K::N, Zeros},
                                    {136, 15, K::N, Zeros},
                                    {211, 15, K::A, Blanks},
                                    {226, 1, K::N, Lit("0")},
                                    {227, 14, K::A, Blanks},
                                });
    return l;
}

const RecordLayout &RealSegmentoJ()
{
    static const RecordLayout l("Real 240 segmento J", TabelaSegmentoJ240(),
                                {
                                    {18, 44, K::N, "codigo_barras", {Unaccent, Upper}},
                                    {62, 30, K::A, "nome_cedente", {First(30), Upper, Unaccent}},
                                    {168, 15, K::N, Zeros},
                                    {183, 20, K::A, "seu_numero", {First(20), Upper, Unaccent}},
                                    {203, 20, K::A, "nosso_numero", {First(20)}},
                                    {223, 8, K::A, Blanks},
                                });
    return l;
}

const RecordLayout *RealTributoN(const QString &modalidade)
{
    return TributoN240Febraban(modalidade);
}

namespace {
// Positions 018-072, the same in both headers; the agreement is the account's agency and
// number followed by "PG".
QString Empresa(const RowSource &p)
{
    const QString agencia = p.Text("CODIGO_AGENCIA"), conta = p.Text("NUMERO_CONTA");
    return BlocoEmpresa240(Empresa240(), p,
                           CompletaZerosEsquerda(agencia.left(4), 4) + CompletaZerosEsquerda(conta.left(7), 7) +
                               QStringLiteral("PG"));
}

QString HeaderArquivo(const TContextoRemessa240 &ctx)
{
    return GravaHeaderArquivo240(RealHeaderArquivo(), ctx, Empresa(*ctx.Parametro));
}

QString HeaderLote(const TContextoRemessa240 &ctx)
{
    return ValoresHeaderLote240(RealHeaderLote(), ctx, Empresa(*ctx.Parametro))
        .Set("versao_layout", VersaoLoteReal(ctx.ModalidadeLote))
        .Render();
}

QString SegmentoA(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    RecordValues v = ValoresSegmentoA240(RealSegmentoA(), row);
    v.Set("seu_numero", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("data_pagamento", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("valor_pagamento", ctx.Centavos(ValorNominal(row, ad)));
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "A", v.Render());
}

QString SegmentoB(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    RecordValues v = ValoresSegmentoB240(RealSegmentoB(), row);
    v.Set("abatimento", ctx.Centavos(row.Number("ABATIMENTO")))
        .Set("desconto", ctx.Centavos(ad.Deducoes))
        .Set("mora", ctx.Centavos(row.Number("VALOR_MORA")))
        .Set("multa", ctx.Centavos(row.Number("MULTA")));
    return GravaDetalhe240(ControleDetalhe240(), ctx, sequencia, "B", v.Render());
}

QString SegmentoJ(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    RecordValues v(RealSegmentoJ());
    v.Set("codigo_barras", CodigoBarraJ240(row, "DATA_VENCIMENTO_SEM_FORMATO"))
        .Set("nome_cedente", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
        .Set("data_vencimento", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
        .Set("valor_titulo", ctx.Centavos(ValorNominal(row, ad)))
        .Set("desconto", ctx.Centavos(ad.Deducoes))
        .Set("acrescimos", ctx.Centavos(ad.Acrescimos))
        .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
        .Set("valor_pagamento", ctx.Centavos(row.Number("VALOR_DOCUMENTO")))
        .Set("seu_numero", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"))
        .Set("nosso_numero", row.Text("NOSSO_NUMERO"));
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "J", v.Render());
}

QString SegmentoO(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // Banco do Brasil's O, the nominal value where the amount stands.
    const QString dados = RecordValues(BrasilSegmentoO(), row)
                              .Set("data_vencimento", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
                              .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
                              .Set("valor_pagamento", ctx.Centavos(ValorNominal(row, ad)))
                              .Render();
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "O", dados);
}

// Positions 111-230 of segment N: only the values of the modality's own table are set.
QString TributoN(const RecordLayout &tributo, const RowSource &row, const TContextoRemessa240 &ctx,
                 const AcrescimosDeducoes &ad)
{
    const QString &modalidade = ctx.ModalidadeLote;
    RecordValues t(tributo);
    auto set = [&t, &tributo](const char *key, const QString &value) {
        if (tributo.Slot(key) >= 0)
            t.Set(key, value);
    };
    for (const auto &[campo, coluna] : std::initializer_list<std::pair<const char *, const char *>>{
             {"codigo_receita", "CODIGO_RECEITA_TRIBUTO"},
             {"tipo_contribuinte", "TIPO_CONTRIBUINTE"},
             {"id_contribuinte", "ID_CONTRIBUINTE"},
             {"periodo", "EXERCICIO"},
             {"competencia", "EXERCICIO"},
             {"exercicio", "EXERCICIO"},
             {"referencia", "NUMERO_REFERENCIA_TRIBUTO"},
             {"inscricao_estadual", "INSCRICAO_ESTADUAL_TRIBUTO"},
             {"divida_ativa", "CODIGO_DIVIDA_ATIVA"},
             {"parcela", "NUMERO_PARCELA_NOTIFICACAO"},
             {"opcao_pagamento", "NUMERO_PARCELA_NOTIFICACAO"},
             {"renavam", "RENAVAM"},
             {"uf", "UNIDADE_FEDERATIVA"},
             {"municipio", "CODIGO_MUNICIPIO"},
             {"placa", "PLACA"},
         })
        set(campo, row.Text(coluna));
    // The nominal value is the tax's principal.
    const QString nominal = ctx.Centavos(ValorNominal(row, ad));
    for (const char *campo : {"valor_principal", "valor_tributo", "valor_receita"})
        set(campo, nominal);
    set("codigo_tributo", modalidade);
    set("valor_outras_entidades", ctx.Centavos(ad.Acrescimos));
    set("multa", ctx.Centavos(row.Number("MULTA")));
    set("juros", ctx.Centavos(row.Number("VALOR_MORA")));
    set("data_vencimento", DDMMYYYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")));
    set("licenciamento", modalidade == QLatin1String("26") ? QStringLiteral("1") : QString());
    if (tributo.Slot("percentual") >= 0) {
        const double receita = row.Number("VALOR_RECEITA_BRUTA_ACUMULADA");
        // No revenue, no percentage: the writing stops at this record.
        if (receita == 0)
            throw EConvertError(QStringLiteral("Divisão por zero"));
        set("receita_bruta", ctx.Centavos(receita));
        // Hundredths of a percent, halves to the even number, at least seven digits.
        set("percentual",
            CompletaZerosEsquerda(QString::number(qint64(std::nearbyint(ValorNominal(row, ad) / receita * 10000))), 7));
    }
    return t.Render();
}

QString SegmentoN(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad)
{
    // Banco do Brasil's N, the nominal value where the amount stands.
    const QString dados = RecordValues(BrasilSegmentoN(), row)
                              .Set("data_pagamento", DDMMYYYY(ctx.DataPagamento))
                              .Set("valor_total", ctx.Centavos(ValorNominal(row, ad)))
                              .Set("dados_tributo", TributoN(*RealTributoN(ctx.ModalidadeLote), row, ctx, ad))
                              .Render();
    return GravaDetalhe240(Detalhe240(), ctx, sequencia, "N", dados);
}

QString TrailerLote(const TContextoRemessa240 &ctx, int registros, TCentavos total)
{
    return TrailerLote240(QStringLiteral("356"), ctx, registros, total);
}

QString TrailerArquivo(const TContextoRemessa240 &, const QString &qtdeLotes, int linhas)
{
    return TrailerArquivo240(QStringLiteral("356"), qtdeLotes, linhas);
}

} // namespace

QList<Problema> ProblemasReal(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    if (row.Text("TIPO") == QLatin1String("D"))
        ChecaTituloEInscricao(p, row, q);
    // A modality whose records this file does not hold is refused like an empty one, so
    // that no short record is written and no trailer counts a payment the file lacks.
    if (row.Empty("MODALIDADE_PAGAMENTO") || !ModalidadeEscritaReal(row.Text("MODALIDADE_PAGAMENTO")))
        p << QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    // What segment J or O carries is what the bank reads.
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    if (UmDe(mod, {"30", "31"}))
        ChecaBoletoDasPartes(p, row, CodigoBarraJ240(row, "DATA_VENCIMENTO_SEM_FORMATO"));
    if (mod == QLatin1String("11"))
        ChecaCodigoBarras(p, row.Text("CODIGO_BARRA_BOLETO"), TCodigoBarras::ContaOuTributo);
    return p.Lista;
}

const TDescricaoRemessa240 &DescricaoRemessaReal()
{
    static const TDescricaoRemessa240 d{
        .Nome = "Real CNAB 240",
        .Tag = "/*PRG #7863*/",
        .HeaderArquivo = THeaderArquivo240::NoPrimeiroLote,
        .Sequencia = TSequencia240::PorRegistro,
        .FiltroLote = TFiltroLote240::FinalidadeEModalidade,
        .Falha = TFalhaEscrita240::VerificaOEscrito,
        .Total = TTotalEsperado240::ValorTotalLinha,
        .LoteVazioSemArquivo = false,
        .GravaHeaderArquivo = &HeaderArquivo,
        .GravaHeaderLote = &HeaderLote,
        // "19" has no tax fields of its own: the file has no record for it.
        .Modalidades = {{{"01", "02", "03", "10", "20", "41", "43"}, {{"A", &SegmentoA}, {"B", &SegmentoB}}},
                        {{"30", "31"}, {{"J", &SegmentoJ}}},
                        {{"11"}, {{"O", &SegmentoO}, {"W", &SegmentoW240, &PagamentoFgts}}},
                        {{"16", "17", "18", "22", "23", "24", "25", "26", "27"}, {{"N", &SegmentoN}}}},
        .Valores = &ValoresDaLinha240,
        .ValorNoLote = &ValorNominal,
        .GravaTrailerLote = &TrailerLote,
        .GravaTrailerArquivo = &TrailerArquivo,
        .Problemas = &ProblemasReal,
        .LimpaLogAntes = true,
        .ValidarLidoUmaVez = true,
        .CodigoBanco = "356",
        .Verificacao = Verificacao::Cnab240,
    };
    return d;
}

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    GeraRemessa240(DescricaoRemessaReal(), *F_Pagamento, S);
}
