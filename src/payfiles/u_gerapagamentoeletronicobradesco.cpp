// Bradesco PAGFOR 500: header, one detail per row of the batch, trailer.
#include "payfiles/u_gerapagamentoeletronicobradesco.h"
#include "core/u_funcoes.h"

using namespace Steps;
using K = FieldKind;

namespace {
QString SeguidoDeDoisBrancos(const QString &s)
{
    return s + QStringLiteral("  ");
}

// Agency and account block, positions 099-119, one table per group of modalities.
const RecordLayout &AgenciaContaCompleta() // "01", "03", "05", "07", "08"; "31" with bank 237
{
    static const RecordLayout l(
        "Bradesco 500 agencia/conta", 99, 119,
        {
            {99, 5, K::N, "CODIGO_AGENCIA_FORNECEDOR"},
            {104, 1, K::A, "DIGITO_AGENCIA_FORNECEDOR"},
            {105, 13, K::N, "CONTA_CORRENTE"},
            {118, 2, K::AsIs, "DIGITO_CONTA_CORRENTE", {Trim, Via(&SeguidoDeDoisBrancos), First(2)}},
        });
    return l;
}
const RecordLayout &AgenciaOrdemPagamento() // "02"
{
    static const RecordLayout l("Bradesco 500 agencia OP", 99, 119,
                                {
                                    {99, 5, K::N, "CODIGO_AGENCIA_FORNECEDOR"},
                                    {104, 1, K::N, "DIGITO_AGENCIA_FORNECEDOR"},
                                    {105, 13, K::N, Zeros},
                                    {118, 2, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &AgenciaContaVazia() // "30"; "31" with another bank
{
    static const RecordLayout l("Bradesco 500 sem agencia", 99, 119,
                                {
                                    {99, 5, K::N, Zeros},
                                    {104, 1, K::A, Blanks},
                                    {105, 13, K::N, Zeros},
                                    {118, 2, K::A, Blanks},
                                });
    return l;
}

// Complementary information, positions 374-413, by modality.
const RecordLayout &InfoBrancos() // "01", "05"; "30" with bank 237
{
    static const RecordLayout l("Bradesco 500 info brancos", 374, 413,
                                {
                                    {374, 40, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &InfoOrdemPagamento() // "02"
{
    static const RecordLayout l("Bradesco 500 info OP", 374, 413,
                                {
                                    {374, 40, K::A, "INSTRUCAO", {Unaccent, First(40), Upper}},
                                });
    return l;
}
const RecordLayout &InfoDocTed() // "03", "07", "08"
{
    static const RecordLayout l("Bradesco 500 info DOC/TED", 374, 413,
                                {
                                    {374, 1, K::A, "CAMPO_LIVRE", {Unaccent, First(1), Upper}},
                                    {375, 6, K::AsIs, Lit("000000")},
                                    {381, 2, K::N, "FINALIDADE_DOC"},
                                    {383, 2, K::N, "TIPO_CONTA_TITULO_PAGAR"},
                                    {385, 29, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &InfoBoleto() // "31"
{
    static const RecordLayout l("Bradesco 500 info boleto", 374, 413,
                                {
                                    {374, 25, K::A, "CAMPO_LIVRE", {First(25), Upper}},
                                    {399, 1, K::AsIs, "DIGITO_CODIGO_BARRA", {First(1)}},
                                    {400, 1, K::AsIs, "CODIGO_INDICE", {First(1)}},
                                    {401, 13, K::A, Blanks},
                                });
    return l;
}
const RecordLayout &InfoRastreamento() // "30" with a bank other than 237
{
    static const RecordLayout l("Bradesco 500 info DDA", 374, 413,
                                {
                                    {374, 25, K::A, "CAMPO_LIVRE", {Unaccent, First(25), Upper}},
                                    {399, 1, K::A, "DIGITO_CODIGO_BARRA", {First(1)}},
                                    {400, 1, K::A, "MOEDA", {First(1)}},
                                    {401, 2, K::A, "RECONHECIMENTO_DIVIDA"},
                                    {403, 4, K::A, "CODIGO_MOTIVO_ALEGACAO"},
                                    {407, 7, K::A, Blanks},
                                });
    return l;
}

} // namespace

// NumTit: the first 10 characters of the title number without its first "-" and
// then its first "/".
QString NumTit(const QString &numeroTitulo)
{
    QString s = numeroTitulo.left(10);
    qsizetype i = s.indexOf(QLatin1Char('-'));
    if (i >= 0)
        s.remove(i, 1);
    i = s.indexOf(QLatin1Char('/'));
    if (i >= 0)
        s.remove(i, 1);
    return s;
}

namespace {

// The platform's StrToFloat: blanks around, a sign, digits with one decimal comma,
// an exponent.
bool ConverteNumero(const QString &text)
{
    const QString t = TrimText(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&]() {
        const qsizetype from = i;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128)
            ++i;
        return i - from;
    };
    if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype count = digits();
    if (i < n && t.at(i) == QLatin1Char(',')) {
        ++i;
        count += digits();
    }
    if (count == 0)
        return false;
    if (i < n && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

bool ModalidadeEscrita(const QString &m)
{
    static const QStringList codes = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("08"),
                                      QStringLiteral("30"), QStringLiteral("31")};
    return codes.contains(m);
}

}

const RecordLayout &Bradesco500Header()
{
    static const RecordLayout l("Bradesco 500 header", 500,
                                {
                                    {1, 1, K::AsIs, Lit("0")},
                                    {2, 8, K::N, "IDENTIFICACAO_EMPRESA"},
                                    {10, 1, K::AsIs, Lit("2")},
                                    {11, 15, K::N, "CNPJ_EMPRESA", {Via(&Digitos14)}},
                                    {26, 40, K::A, "RAZAO_SOCIAL_EMPRESA", {First(40), Upper, Unaccent}},
                                    {66, 2, K::AsIs, Lit("20")},
                                    {68, 1, K::AsIs, Lit("1")},
                                    {69, 5, K::N, "NUMERO_PAGAMENTO"},
                                    {74, 5, K::AsIs, Lit("00000")},
                                    {79, 8, K::A, "DATA_GRAVACAO"},
                                    {87, 6, K::A, "HORA_GRAVACAO"},
                                    {93, 5, K::A, Blanks},
                                    {98, 3, K::A, Blanks},
                                    {101, 5, K::A, Blanks},
                                    {106, 1, K::AsIs, Lit("0")},
                                    {107, 74, K::A, Blanks},
                                    {181, 80, K::A, Blanks},
                                    {261, 234, K::A, Blanks},
                                    {495, 6, K::AsIs, Lit("000001")},
                                });
    return l;
}

const RecordLayout &Bradesco500Detalhe()
{
    static const RecordLayout l("Bradesco 500 detalhe", 500,
                                {
                                    {1, 1, K::AsIs, Lit("1")},
                                    {2, 1, K::A, "TIPO_INSCRICAO"},
                                    {3, 15, K::N, "INSCRICAO"},
                                    {18, 30, K::A, "NOME", {First(30), Upper, Unaccent}},
                                    {48, 40, K::A, "ENDERECO"},
                                    {88, 8, K::N, "CEP"},
                                    {96, 3, K::N, "BANCO"},
                                    {99, 21, K::AsIs, "AGENCIA_CONTA"},
                                    {120, 16, K::A, "NUMERO_PAGAMENTO", {Trim}},
                                    {136, 3, K::N, "CARTEIRA"},
                                    {139, 12, K::N, "NOSSO_NUMERO"},
                                    {151, 15, K::A, Blanks},
                                    {166, 8, K::N, "DATA_VENCIMENTO"},
                                    {174, 8, K::N, "DATA_EMISSAO"},
                                    {182, 8, K::N, "DATA_LIMITE_DESCONTO"},
                                    {190, 1, K::AsIs, Lit("0")},
                                    {191, 4, K::N, "FATOR_VENCIMENTO"},
                                    {195, 10, K::N, "VALOR_DOCUMENTO"},
                                    {205, 15, K::N, "VALOR_PAGAMENTO"},
                                    {220, 15, K::N, "VALOR_DESCONTO"},
                                    {235, 15, K::N, "VALOR_ACRESCIMO"},
                                    {250, 2, K::N, "TIPO_DOCUMENTO"},
                                    {252, 10, K::N, "NUMERO_DOCUMENTO"},
                                    {262, 2, K::A, Blanks},
                                    {264, 2, K::N, "MODALIDADE_PAGAMENTO"},
                                    {266, 8, K::N, "DATA_PAGAMENTO_ARQUIVO"},
                                    {274, 3, K::A, Blanks},
                                    {277, 2, K::AsIs, Lit("01")},
                                    {279, 10, K::A, Blanks},
                                    {289, 1, K::A, "TIPO_MOVIMENTO"},
                                    {290, 2, K::AsIs, Lit("00")},
                                    {292, 4, K::A, "HORA_CONSULTA_SALDO"},
                                    {296, 15, K::A, Blanks},
                                    {311, 15, K::A, Blanks},
                                    {326, 6, K::A, Blanks},
                                    {332, 40, K::A, Blanks},
                                    {372, 1, K::A, Blanks},
                                    {373, 1, K::A, Blanks},
                                    {374, 40, K::AsIs, "INFORMACAO_COMPLEMENTAR"},
                                    {414, 2, K::AsIs, Lit("00")},
                                    {416, 35, K::A, "NUMERO_TITULO", {Unaccent, Trim}},
                                    {451, 22, K::A, Blanks},
                                    {473, 5, K::A, "CODIGO_AREA_EMPRESA"},
                                    {478, 1, K::A, Blanks},
                                    {479, 1, K::N, "TIPO_CONTA"},
                                    {480, 7, K::N, "CONTA_COMPLEMENTAR"},
                                    {487, 8, K::A, Blanks},
                                    {495, 6, K::N, "SEQUENCIAL_REGISTRO"},
                                });
    return l;
}

const RecordLayout &Bradesco500Trailer()
{
    static const RecordLayout l("Bradesco 500 trailer", 500,
                                {
                                    {1, 1, K::AsIs, Lit("9")},
                                    {2, 6, K::N, "QUANTIDADE_REGISTROS"},
                                    {8, 17, K::N, "VALOR_TOTAL"},
                                    {25, 470, K::A, Blanks},
                                    {495, 6, K::N, "SEQUENCIAL_REGISTRO"},
                                });
    return l;
}

QString HeaderBradesco500(const RowSource &pagamento, const RowSource &parametro, const QDateTime &agora)
{
    RecordValues v(Bradesco500Header());
    v.Set("IDENTIFICACAO_EMPRESA", parametro.Text("IDENTIFICACAO_EMPRESA"))
        .Set("CNPJ_EMPRESA", parametro.Text("CNPJ_EMPRESA"))
        .Set("RAZAO_SOCIAL_EMPRESA", parametro.Text("RAZAO_SOCIAL_EMPRESA"))
        .Set("NUMERO_PAGAMENTO", pagamento.Text("NUMERO_PAGAMENTO"))
        .Set("DATA_GRAVACAO", agora.date().toString(QStringLiteral("yyyyMMdd")))
        .Set("HORA_GRAVACAO", agora.time().toString(QStringLiteral("hhmmss")));
    return v.Render();
}

QString DetalheBradesco500(const RowSource &row, const ContextoBradesco500 &ctx, int contador)
{
    const QString tipo = row.Text("TIPO");
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const bool banco237 = row.Number("CODIGO_BANCO_FORNECEDOR") == 237;

    const ValoresLinha vl = ValoresDaLinha(row);
    AcrescimosDeducoes ad = CalculaValoresLinha(vl, ctx.DataPagamento, ctx.Hoje);
    if (tipo == QLatin1String("D") && mod == QLatin1String("31") && row.Number("VALOR_DOCUMENTO") == 0)
        ad = {};

    RecordValues v(Bradesco500Detalhe());

    // The party paid.
    const bool favorecido = ctx.Edicao == EdicaoBradesco500::Primeira && !row.IsNull("RAZAO_SOCIAL_FAVORECIDO");
    if (favorecido) {
        const bool pf = row.Text("TIPO_PESSOA_FAVORECIDO") == QLatin1String("F");
        v.Set("TIPO_INSCRICAO", pf ? QStringLiteral("1") : QStringLiteral("2"))
            .Set("INSCRICAO", pf ? row.Text("CPF_FAVORECIDO") : Digitos14(row.Text("CNPJ_FAVORECIDO")))
            .Set("NOME", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
            .Set("ENDERECO", QString())
            .Set("CEP", QStringLiteral("00000000"));
    } else {
        const bool pf = row.Text("TIPO_PESSOA") == QLatin1String("F");
        v.Set("TIPO_INSCRICAO", pf ? QStringLiteral("1") : QStringLiteral("2"))
            .Set("INSCRICAO", pf ? row.Text("CPF_FORNECEDOR") : Digitos14(row.Text("CGC_FORNECEDOR")))
            .Set("NOME", row.Text("RAZAO_SOCIAL_FORNECEDOR"))
            .Set("ENDERECO", Steps::UpperAZ(SemAcentos(row.Text("ENDERECO_FORNECEDOR")).left(40)))
            .Set("CEP", Digitos8(row.Text("CEP_FORNECEDOR")).left(8));
    }

    // Bank, agency and account.
    if (UmDe(mod, {"01", "02", "05"}))
        v.Set("BANCO", QStringLiteral("237"));
    else
        v.Set("BANCO", row.Text("CODIGO_BANCO_FORNECEDOR"));
    const RecordLayout *agencia = &AgenciaContaVazia();
    if (UmDe(mod, {"01", "03", "05", "07", "08"}) || (mod == QLatin1String("31") && banco237))
        agencia = &AgenciaContaCompleta();
    else if (mod == QLatin1String("02"))
        agencia = &AgenciaOrdemPagamento();
    {
        RecordValues a(*agencia);
        for (const char *c :
             {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"})
            if (agencia->Slot(c) >= 0)
                a.Set(c, row.Text(c));
        v.Set("AGENCIA_CONTA", a.Render());
    }

    v.Set("NUMERO_PAGAMENTO",
          mod == QLatin1String("30") ? row.Text("CODIGO_RASTREAMENTO") : tipo + row.Text("SEQUENCIAL_ITEM_PAGAMENTO"));
    const bool boleto237 = mod == QLatin1String("31") && banco237;
    v.Set("CARTEIRA", boleto237 ? row.Text("CARTEIRA") : QStringLiteral("000"))
        .Set("NOSSO_NUMERO", boleto237 ? row.Text("NOSSO_NUMERO") : QStringLiteral("000000000000"))
        .Set("DATA_VENCIMENTO", row.Text("DATA_VENCIMENTO"))
        .Set("DATA_EMISSAO", row.Text("DATA_EMISSAO"));
    const bool semDataDesconto = row.Empty("DATA_DESCONTO");
    v.Set("DATA_LIMITE_DESCONTO",
          semDataDesconto && ad.Deducoes > 0 ? row.Text("DATA_VENCIMENTO")
              : semDataDesconto              ? QStringLiteral("00000000")
                                             : row.Text("DATA_DESCONTO"));
    v.Set("FATOR_VENCIMENTO", mod == QLatin1String("31") ? row.Text("FATOR_VENCIMENTO") : QStringLiteral("0000"));

    // Amounts.
    QString valorDocumento;
    if (tipo == QLatin1String("T"))
        valorDocumento = QStringLiteral("0000000000");
    else if (mod == QLatin1String("31"))
        valorDocumento = CentavosMetadeAfastada(row.Number("VALOR_DOCUMENTO"));
    else
        valorDocumento = CentavosMetadeAfastada(vl.VALOR_BRUTO - ad.Acrescimos + ad.Deducoes);
    v.Set("VALOR_DOCUMENTO", valorDocumento)
        .Set("VALOR_PAGAMENTO", CentavosMetadeAfastada(vl.VALOR_BRUTO))
        .Set("VALOR_DESCONTO", ad.Deducoes > 0 ? CentavosMetadeAfastada(ad.Deducoes) : QStringLiteral("0"))
        .Set("VALOR_ACRESCIMO",
             ad.Deducoes <= 0 && ad.Acrescimos > 0 ? CentavosMetadeAfastada(ad.Acrescimos) : QStringLiteral("0"));

    // Document.
    QString tipoDocumento = QStringLiteral("04");
    if (tipo == QLatin1String("T"))
        tipoDocumento = QStringLiteral("01");
    else if (mod == QLatin1String("01"))
        tipoDocumento = row.Text("TIPO_DOCUMENTO");
    v.Set("TIPO_DOCUMENTO", tipoDocumento);
    const bool comNumero =
        tipo == QLatin1String("D") && mod == QLatin1String("01") && UmDe(row.Text("TIPO_DOCUMENTO"), {"01", "03"});
    v.Set("NUMERO_DOCUMENTO",
          comNumero ? RemoveAcentos(NumTit(row.Text("NUMERO_TITULO"))) : QStringLiteral("0000000000"))
        .Set("MODALIDADE_PAGAMENTO", mod)
        .Set("DATA_PAGAMENTO_ARQUIVO", ctx.Pagamento->Text("DATA_PAGAMENTO_ARQUIVO"))
        .Set("TIPO_MOVIMENTO", mod == QLatin1String("30") ? QStringLiteral("5") : QStringLiteral("0"))
        .Set("HORA_CONSULTA_SALDO", row.Text("HORA_CONSULTA_SALDO"));

    // Complementary information.
    const RecordLayout *info = &InfoBrancos();
    if (mod == QLatin1String("02"))
        info = &InfoOrdemPagamento();
    else if (UmDe(mod, {"03", "07", "08"}))
        info = &InfoDocTed();
    else if (mod == QLatin1String("31"))
        info = &InfoBoleto();
    else if (mod == QLatin1String("30") && !banco237)
        info = &InfoRastreamento();
    {
        RecordValues c(*info);
        for (int s = 0; s < info->SlotCount(); ++s)
            c.Set(s, row.Text(info->SlotKey(s)));
        v.Set("INFORMACAO_COMPLEMENTAR", c.Render());
    }

    v.Set("NUMERO_TITULO", row.Text("NUMERO_TITULO"))
        .Set("CODIGO_AREA_EMPRESA",
             row.Text("ORIGEM") == QLatin1String("L") ? QStringLiteral("00298") : QStringLiteral("00000"))
        .Set("TIPO_CONTA", UmDe(mod, {"01", "05"}) ? row.Text("TIPO_CONTA") : QStringLiteral("0"))
        .Set("CONTA_COMPLEMENTAR", ctx.Parametro->Text("CONTA_COMPLEMENTAR"))
        .Set("SEQUENCIAL_REGISTRO", QString::number(contador));
    return v.Render();
}

QString TrailerBradesco500(int contador, double qtdeRegistrosGerados, double valorTotalGerado)
{
    RecordValues v(Bradesco500Trailer());
    v.Set("QUANTIDADE_REGISTROS", QString::number(contador))
        .Set("VALOR_TOTAL", CentavosMetadeAfastada(valorTotalGerado))
        .Set("SEQUENCIAL_REGISTRO", QString::number(qint64(qtdeRegistrosGerados) + 2));
    return v.Render();
}

QList<Problema> ProblemasBradesco500(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    const bool titulo = row.Text("TIPO") == QLatin1String("D");
    const QString mod = row.Text("MODALIDADE_PAGAMENTO");
    const bool banco237 = row.Number("CODIGO_BANCO_FORNECEDOR") == 237;
    const QString verifiqueTudo =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");

    if (titulo) {
        double fornecedor = 0;
        if (q.TituloLiquidado(row.Number("SEQUENCIAL_TITULO_PAGAR"), fornecedor))
            p << QStringLiteral("Título já está liquidado!");
        const QString tipoPessoa = q.TipoPessoaFornecedor(row.Number("CODIGO_FORNECEDOR"));
        if (q.ValidarCnpjCpf()) {
            const QString cgc = row.Text("CGC_FORNECEDOR");
            if (tipoPessoa != QLatin1String("F") && !q.CnpjValido(cgc))
                p << QStringLiteral("CNPJ ") + cgc + QStringLiteral(" está inválido!");
            else if (tipoPessoa == QLatin1String("F") && !q.CpfValido(cgc))
                p << QStringLiteral("CPF ") + cgc + QStringLiteral(" está inválido!");
        }
    }
    // A modality this layout does not write is refused like an empty one.
    if (row.Empty("MODALIDADE_PAGAMENTO") || !ModalidadeEscrita(mod))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    if (UmDe(mod, {"03", "07", "08", "31"}) && row.Empty("CODIGO_BANCO_FORNECEDOR"))
        p << QStringLiteral("Código banco fornecedor incorreto!");
    const bool quatroVazias = row.Empty("CODIGO_AGENCIA_FORNECEDOR") || row.Empty("DIGITO_AGENCIA_FORNECEDOR") ||
        row.Empty("CONTA_CORRENTE") || row.Empty("DIGITO_CONTA_CORRENTE");
    if (mod == QLatin1String("31") && banco237 && quatroVazias)
        p << verifiqueTudo;
    if (mod == QLatin1String("02") &&
        (row.Empty("CODIGO_AGENCIA_FORNECEDOR") || row.Empty("DIGITO_AGENCIA_FORNECEDOR")))
        p << QStringLiteral("Verifique a Agencia e dígito da Agência!");
    if (UmDe(mod, {"01", "05"}) && quatroVazias)
        p << verifiqueTudo;
    if (UmDe(mod, {"03", "07", "08"}) &&
        (row.Empty("CODIGO_AGENCIA_FORNECEDOR") || row.Empty("CONTA_CORRENTE") || row.Empty("DIGITO_CONTA_CORRENTE")))
        p << QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (mod == QLatin1String("31") && banco237 && row.Empty("CARTEIRA"))
        p << QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (mod == QLatin1String("31") && banco237 && row.Empty("NOSSO_NUMERO"))
        p << QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (titulo && mod == QLatin1String("01") && UmDe(row.Text("TIPO_DOCUMENTO"), {"01", "03"}) &&
        !ConverteNumero(NumTit(row.Text("NUMERO_TITULO"))))
        p << QStringLiteral(
            "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    if (mod == QLatin1String("31")) {
        const char *livre =
            row.Text("CODIGO_BANCO_FORNECEDOR") == QLatin1String("237") ? "NOSSO_NUMERO" : "CAMPO_LIVRE";
        if (TrimText(row.Text(livre)).size() <= 4 || row.Empty("DIGITO_CODIGO_BARRA") || row.Empty("CODIGO_INDICE"))
            p << QStringLiteral(
                "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (row.Empty("FATOR_VENCIMENTO"))
            p << QStringLiteral(
                "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
    return p.Lista;
}

// ---------------------------------------------------------------------------------

#include "korvafin/host_pagamento.h"
#include "platform/data/formatsettings.h"
#include "platform/data/tfield.h"

namespace {
const QString kTag = QStringLiteral("/*PRG #7326*/");

void GeraBradesco500(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S,
                     EdicaoBradesco500 edicao)
{
    TF_Enviar_Pagamento_Banco *F = *F_Pagamento;
    ReabreArquivoPagamento(F, S);
    {
        const ConsultasRemessa consultas(S, kTag);
        ChecaLinhasRemessa(F, S, [&](const RowSource &r) { return ProblemasBradesco500(r, consultas.Consultas()); });
    }
    TestaLogRemessa(F, QStringLiteral("Select %1 * from korva_fin.log_remessa_pagfor").arg(kTag));
    TQuery *arq = F->Q_Arquivo;
    if (arq->IsEmpty())
        return;
    TExecucaoRemessa run;
    const ArquivoGerado arquivo = CriaArquivoRemessa(F, S, run.ArqRemessa);

    const QueryRow row(arq), pagamento(F->Q_Pagamento), parametro(F->Q_Parametro);
    arq->First();
    S->ValorTotalGerado = 0;
    S->ValorTotalEsperado = arq->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    run.QtdeRegistrosGerados = 0;
    int contador = 1;
    run.ArqRemessa.WriteLn(HeaderBradesco500(pagamento, parametro, AgoraEstacao()));

    ContextoBradesco500 ctx;
    ctx.Pagamento = &pagamento;
    ctx.Parametro = &parametro;
    ctx.DataPagamento = pagamento.Date("DATA_PAGAMENTO");
    ctx.Hoje = DateValue(AgoraEstacao().date());
    ctx.Edicao = edicao;
    const TField *valorBruto = arq->FieldByName(QStringLiteral("VALOR_BRUTO"));
    while (!arq->Eof()) {
        ++contador;
        run.ArqRemessa.WriteLn(DetalheBradesco500(row, ctx, contador));
        S->ValorTotalGerado += valorBruto->AsFloat();
        run.QtdeRegistrosGerados += 1;
        arq->Next();
    }
    ++contador;
    run.ArqRemessa.WriteLn(TrailerBradesco500(contador, run.QtdeRegistrosGerados, S->ValorTotalGerado));
    run.ArqRemessa.Close();

    S->ValidaArquivoRemessa(F, run);
    if (run.ErroValidacao == 0)
        GravaRemessaEnviada(F, kTag, arquivo);
}
}

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha)
{
    GeraBradesco500(F_Pagamento, F_Senha, EdicaoBradesco500::Primeira);
}

void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                       TF_Enviar_Pagamento_Banco_Senha *F_Senha)
{
    GeraBradesco500(F_Pagamento, F_Senha, EdicaoBradesco500::Segunda);
}
