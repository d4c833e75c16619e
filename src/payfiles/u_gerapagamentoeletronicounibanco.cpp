// Unibanco 320: header, one detail per row of the batch by its modality, trailer.
#include "payfiles/u_gerapagamentoeletronicounibanco.h"
#include "core/u_funcoes.h"
#include "core/u_funcoes_bd.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"
#include <QFile>
#include <cmath>

using namespace Steps;
using K = FieldKind;

namespace {
const QString kNumeroInvalido = QStringLiteral("Campo de controle: \"%1\" não é um número");

// The paying account, positions 002-012 of every detail (and three times in the boleto
// by "nosso número").
const RecordLayout &ContaPagadora()
{
    static const RecordLayout l("Unibanco 320 conta pagadora", 2, 12,
                                {
                                    {2, 4, K::N, "CODIGO_AGENCIA", {First(4)}},
                                    {6, 6, K::N, "NUMERO_CONTA", {First(6)}},
                                    {12, 1, K::N, "DIGITO_CONTA", {First(1)}},
                                });
    return l;
}
QString ContaPagadoraTexto(const RowSource &parametro)
{
    RecordValues v(ContaPagadora());
    v.Set("CODIGO_AGENCIA", parametro.Text("CODIGO_AGENCIA"))
        .Set("NUMERO_CONTA", parametro.Text("NUMERO_CONTA"))
        .Set("DIGITO_CONTA", parametro.Text("DIGITO_CONTA"));
    return v.Render();
}

QString DDMMYY(double data)
{
    return FormatDateValue(data, "ddMMyy");
}

// Positions 041-050 of modality "01": the account with its digit when the digit has two
// characters (the second one goes to position 314).
bool DigitoDuplo(const RowSource &row)
{
    return TrimText(row.Text("DIGITO_CONTA_CORRENTE")).size() >= 2;
}
QString ContaFavorecida(const RowSource &row)
{
    if (!DigitoDuplo(row))
        return CompletaZerosEsquerda(row.Text("CONTA_CORRENTE").left(10), 10);
    return CompletaZerosEsquerda(row.Text("CONTA_CORRENTE").left(9), 9) +
        CompletaZerosEsquerda(row.Text("DIGITO_CONTA_CORRENTE").left(1), 1);
}
QString DigitoContaFavorecida(const RowSource &row)
{
    const QString d = RemoveAcentos(UpperAZ(row.Text("DIGITO_CONTA_CORRENTE")));
    return d.mid(DigitoDuplo(row) ? 1 : 0, 1);
}
QString BancoAgencia(const RowSource &row)
{
    return CompletaZerosEsquerda(row.Text("CODIGO_BANCO_FORNECEDOR").left(4), 4) +
        CompletaZerosEsquerda(row.Text("CODIGO_AGENCIA_FORNECEDOR").left(4), 4);
}

QString TipoPessoa(const RowSource &row)
{
    return row.Text("TIPO_PESSOA_FAVORECIDO") == QLatin1String("F") ? QStringLiteral("01") : QStringLiteral("02");
}

// The fields every credit detail (modalities "01" to "04") shares.
void Credito(RecordValues &v, const RowSource &row, const ContextoUnibanco320 &ctx, double V)
{
    v.Set("CONTA_PAGADORA", ContaPagadoraTexto(*ctx.Parametro))
        .Set("CODIGO_BANCO_FORNECEDOR", row.Text("CODIGO_BANCO_FORNECEDOR"))
        .Set("CODIGO_AGENCIA_FORNECEDOR", row.Text("CODIGO_AGENCIA_FORNECEDOR"))
        .Set("CODIGO_COMPENSACAO", row.Text("CODIGO_COMPENSACAO"))
        .Set("VALOR", CentavosMascara(V, 13))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", TrimText(row.Text("SEQUENCIAL_ITEM_PAGAMENTO")))
        .Set("HOJE", DDMMYY(ctx.Hoje))
        .Set("DATA_PAGAMENTO", DDMMYY(ctx.DataPagamento))
        .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"));
}

// Positions 055-094 of the tax details: value, taxpayer, dates.
void Tributo(RecordValues &v, const RowSource &row, const ContextoUnibanco320 &ctx, double V)
{
    v.Set("CONTA_PAGADORA", ContaPagadoraTexto(*ctx.Parametro))
        .Set("CODIGO_COMPENSACAO", row.Text("CODIGO_COMPENSACAO"))
        .Set("FINALIDADE_DOC", row.Text("FINALIDADE_DOC"))
        .Set("VALOR", CentavosMascara(V, 13))
        .Set("ID_CONTRIBUINTE", row.Text("ID_CONTRIBUINTE"))
        .Set("HOJE", DDMMYY(ctx.Hoje))
        .Set("DATA_PAGAMENTO", DDMMYY(ctx.DataPagamento))
        .Set("NOME_CONTRIBUINTE", row.Text("NOME_CONTRIBUINTE"))
        .Set("CODIGO_RECEITA_TRIBUTO", row.Text("CODIGO_RECEITA_TRIBUTO"))
        .Set("EXERCICIO", row.Text("EXERCICIO"))
        .Set("SEQUENCIAL_ITEM_PAGAMENTO", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"));
}

QString FinalidadeCodigo(const QString &finalidade)
{
    if (finalidade == QLatin1String("1"))
        return QStringLiteral("00610");
    if (finalidade == QLatin1String("2"))
        return QStringLiteral("00636");
    if (finalidade == QLatin1String("3"))
        return QStringLiteral("00617");
    if (finalidade == QLatin1String("4"))
        return QStringLiteral("00606");
    return QString();
}

QString TipoContribuinte(const QString &tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("2");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("1");
    return QStringLiteral("0");
}

// A whole number of at most 38 digits, as Oracle's TO_NUMBER reads the control field's
// parts: an optional sign and digits.
__int128 Inteiro(const QString &texto)
{
    qsizetype i = 0;
    bool neg = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
        neg = texto[i++] == QLatin1Char('-');
    if (i >= texto.size() || texto.size() - i > 38)
        throw EConvertError(kNumeroInvalido.arg(texto));
    __int128 n = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw EConvertError(kNumeroInvalido.arg(texto));
        n = n * 10 + (c.unicode() - '0');
    }
    return neg ? -n : n;
}
} // namespace

QString CentavosMascara(double valor, int largura)
{
    const QString c = CentavosMascaraMetadeAfastada(valor);
    if (c.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + CompletaZerosEsquerda(c.mid(1), largura);
    return CompletaZerosEsquerda(c, largura);
}

QString CalculaCampoControle(const QString &dadosFavorecido, double valor, const QString &codigoCompensacao)
{
    if (dadosFavorecido.isEmpty())
        return QString(18, QLatin1Char('0'));
    const __int128 dados = Inteiro(dadosFavorecido);
    const __int128 centavos = Inteiro(CentavosMascara(valor, 13));
    const __int128 tipo = Inteiro(CompletaZerosEsquerda(codigoCompensacao.left(1), 1));
    // Each part has at most 38 digits; the product must stay within 38 as well.
    const __int128 soma = dados + centavos;
    const __int128 limite = (__int128(1) << 126) / 10;
    if (soma > limite || soma < -limite)
        throw EConvertError(kNumeroInvalido.arg(dadosFavorecido));
    __int128 produto = soma * tipo;
    const bool negativo = produto < 0;
    if (negativo)
        produto = -produto;
    // Its digits, at least 18; the field keeps the last 18 (the product's low-order
    // digits, right-aligned as an 18-digit number is).
    QString digitos;
    do {
        digitos.prepend(QChar(char16_t(u'0' + int(produto % 10))));
        produto /= 10;
    } while (produto > 0);
    digitos = CompletaZerosEsquerda(digitos, 18);
    if (negativo)
        digitos.prepend(QLatin1Char('-'));
    return digitos.right(18);
}

const RecordLayout &Unibanco320Header()
{
    static const RecordLayout l("Unibanco 320 header", 320,
                                {
                                    {1, 1, K::AsIs, Lit("0")},
                                    {2, 1, K::AsIs, Lit("1")},
                                    {3, 7, K::AsIs, Lit("REMESSA")},
                                    {10, 2, K::AsIs, Lit("08")},
                                    {12, 14, K::AsIs, Lit("CONTAS A PAGAR")},
                                    {26, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {37, 30, K::A, "RAZAO_SOCIAL_EMPRESA", {First(30), Upper, Unaccent}},
                                    {67, 18, K::A, Lit("409UNIBANCO")},
                                    {85, 6, K::N, "HOJE"},
                                    {91, 224, K::A, Blanks},
                                    {315, 6, K::AsIs, Lit("000001")},
                                });
    return l;
}

const RecordLayout &Unibanco320Trailer()
{
    static const RecordLayout l("Unibanco 320 trailer", 320,
                                {
                                    {1, 1, K::AsIs, Lit("9")},
                                    {2, 6, K::N, "QTD_PAGAMENTOS", {First(6)}},
                                    {8, 13, K::N, "VALOR_TOTAL"},
                                    {21, 6, K::N, "R"},
                                    {27, 288, K::A, Blanks},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

namespace {
const RecordLayout &Modalidade01()
{
    static const RecordLayout l("Unibanco 320 modalidade 01", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 17, K::A, Blanks},
                                    {30, 3, K::A, "CEP_FORNECEDOR", {Cep8, From(6), First(3)}},
                                    {33, 4, K::N, "CODIGO_BANCO_FORNECEDOR", {First(4)}},
                                    {37, 4, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(4)}},
                                    {41, 10, K::N, "CONTA_FAVORECIDA"},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::N, "FINALIDADE_DOC", {First(1)}},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 15, K::N, "SEQUENCIAL_ITEM_PAGAMENTO"},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {125, 30, K::A, "ENDERECO_FORNECEDOR", {First(30), Upper, Unaccent}},
                                    {155, 15, K::A, "CIDADE_FORNECEDOR", {First(15), Upper, Unaccent}},
                                    {170, 2, K::A, "UF_FORNECEDOR", {First(2), Upper, Unaccent}},
                                    {172, 5, K::N, "CEP_FORNECEDOR", {Cep8, First(5)}},
                                    {177, 20, K::A, Blanks},
                                    {197, 20, K::A, "AGENCIA", {Upper, Unaccent, First(20)}},
                                    {217, 3, K::AsIs, Lit("000")},
                                    {220, 15, K::A, "NUMERO_TITULO", {Upper, Unaccent, First(15)}},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 11, K::A, Blanks},
                                    {248, 11, K::N, Zeros},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 1, K::AsIs, Lit("0")},
                                    {262, 1, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 2, K::AsIs, "TIPO_PESSOA"},
                                    {283, 14, K::N, "CNPJ_FAVORECIDO", {Digits, First(14)}},
                                    {297, 10, K::A, Blanks},
                                    {307, 5, K::N, "CEP_FORNECEDOR", {Cep8, First(5)}},
                                    {312, 1, K::A, Blanks},
                                    {313, 1, K::A, "DIGITO_AGENCIA_FORNECEDOR", {Upper, Unaccent, First(1)}},
                                    {314, 1, K::A, "DIGITO_CONTA"},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade02()
{
    static const RecordLayout l("Unibanco 320 modalidade 02", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 20, K::A, Blanks},
                                    {33, 4, K::N, "CODIGO_BANCO_FORNECEDOR", {First(4)}},
                                    {37, 4, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(4)}},
                                    {41, 10, K::N, "CONTA_CORRENTE", {First(10)}},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::N, "FINALIDADE_DOC", {First(1)}},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 15, K::N, "SEQUENCIAL_ITEM_PAGAMENTO"},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {125, 95, K::A, Blanks},
                                    {220, 15, K::A, "NUMERO_TITULO", {Upper, Unaccent, First(15)}},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 11, K::A, Blanks},
                                    {248, 11, K::N, Zeros},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 1, K::AsIs, Lit("0")},
                                    {262, 1, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 2, K::AsIs, "TIPO_PESSOA"},
                                    {283, 14, K::N, "CNPJ_FAVORECIDO", {Digits, First(14)}},
                                    {297, 10, K::A, Blanks},
                                    {307, 5, K::A, "FINALIDADE"},
                                    {312, 2, K::A, Blanks},
                                    {314, 1, K::A, "DIGITO_CONTA_CORRENTE", {Upper, Unaccent, First(1)}},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade03()
{
    static const RecordLayout l("Unibanco 320 modalidade 03", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 20, K::A, Blanks},
                                    {33, 4, K::N, "CODIGO_BANCO_FORNECEDOR", {First(4)}},
                                    {37, 4, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(4)}},
                                    {41, 10, K::N, "CONTA_CORRENTE", {First(10)}},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::AsIs, Lit("0")},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 15, K::N, "SEQUENCIAL_ITEM_PAGAMENTO"},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {125, 95, K::A, Blanks},
                                    {220, 15, K::N, "NUMERO_TITULO_BANCO", {Unaccent, Digits, First(15), Upper}},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 5, K::AsIs, "CARTEIRA_OC"},
                                    {242, 6, K::N, "DATA_VENCIMENTO_ORIGINAL"},
                                    {248, 11, K::N, Zeros},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 2, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 20, K::N, "SEQUENCIAL_ITEM", {First(20)}},
                                    {301, 13, K::A, Blanks},
                                    {314, 1, K::A, "DIGITO_CONTA_CORRENTE", {Upper, Unaccent, First(1)}},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade04()
{
    static const RecordLayout l("Unibanco 320 modalidade 04", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 17, K::A, Blanks},
                                    {30, 3, K::A, "CEP_FORNECEDOR", {Cep8, From(6), First(3)}},
                                    {33, 4, K::N, "CODIGO_BANCO_FORNECEDOR", {First(4)}},
                                    {37, 4, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(4)}},
                                    {41, 10, K::N, Zeros},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::N, "FINALIDADE_DOC", {First(1)}},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 15, K::N, "SEQUENCIAL_ITEM_PAGAMENTO"},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {125, 30, K::A, "ENDERECO_FORNECEDOR", {First(30), Upper, Unaccent}},
                                    {155, 15, K::A, "CIDADE_FORNECEDOR", {First(15), Upper, Unaccent}},
                                    {170, 2, K::A, "UF_FORNECEDOR", {First(2), Upper, Unaccent}},
                                    {172, 5, K::N, "CEP_FORNECEDOR", {Cep8, First(5)}},
                                    {177, 43, K::A, Blanks},
                                    {220, 15, K::A, "NUMERO_TITULO", {Upper, Unaccent, First(15)}},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 11, K::A, Blanks},
                                    {248, 11, K::N, Zeros},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 2, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 2, K::AsIs, "TIPO_PESSOA"},
                                    {283, 14, K::N, "CNPJ_FAVORECIDO", {Digits, First(14)}},
                                    {297, 18, K::A, Blanks},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade05()
{
    static const RecordLayout l("Unibanco 320 modalidade 05", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 20, K::A, Blanks},
                                    {33, 13, K::N, "RECEITA_BRUTA"},
                                    {46, 5, K::N, "PERCENTUAL"},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::N, "FINALIDADE_DOC", {First(1)}},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 1, K::AsIs, Lit("2")},
                                    {69, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "NOME_CONTRIBUINTE", {First(30), Upper, Unaccent}},
                                    {125, 4, K::A, "CODIGO_RECEITA_TRIBUTO", {First(4)}},
                                    {129, 8, K::N, "EXERCICIO", {First(8)}},
                                    {137, 13, K::N, "VALOR"},
                                    {150, 13, K::N, "MULTA"},
                                    {163, 13, K::N, "VALOR_MORA"},
                                    {176, 59, K::A, Blanks},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 1, K::AsIs, Lit("1")},
                                    {238, 10, K::A, Blanks},
                                    {248, 11, K::N, "SEQUENCIAL_ITEM_PAGAMENTO", {First(11)}},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 2, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 34, K::A, Blanks},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade06()
{
    // Modality 05's record with the tax reference in place of the gross revenue and
    // percentage, the taxpayer's kind and the due date.
    static const RecordLayout l("Unibanco 320 modalidade 06", Modalidade05(),
                                {
                                    {33, 17, K::N, "NUMERO_REFERENCIA_TRIBUTO", {First(17)}},
                                    {50, 1, K::A, Blanks},
                                    {68, 1, K::AsIs, "TIPO_CONTRIBUINTE"},
                                    {238, 2, K::A, Blanks},
                                    {240, 8, K::N, "DATA_VENCIMENTO"},
                                });
    return l;
}

const RecordLayout &Modalidade07()
{
    static const RecordLayout l("Unibanco 320 modalidade 07", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 38, K::A, Blanks},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::N, "FINALIDADE_DOC", {First(1)}},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 1, K::N, "TIPO_DOCUMENTO", {First(1)}},
                                    {69, 14, K::N, "ID_CONTRIBUINTE", {Digits, First(14)}},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "NOME_CONTRIBUINTE", {First(30), Upper, Unaccent}},
                                    {125, 4, K::A, "CODIGO_RECEITA_TRIBUTO", {First(4)}},
                                    {129, 6, K::N, "EXERCICIO", {First(6)}},
                                    {135, 13, K::N, "VALOR_BRUTO"},
                                    {148, 13, K::N, "DEDUCOES"},
                                    {161, 13, K::N, "ACRESCIMOS"},
                                    {174, 61, K::A, Blanks},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 1, K::AsIs, Lit("2")},
                                    {238, 10, K::A, Blanks},
                                    {248, 11, K::N, "SEQUENCIAL_ITEM_PAGAMENTO", {First(11)}},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 2, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 34, K::A, Blanks},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade30()
{
    static const RecordLayout l("Unibanco 320 modalidade 30", 320,
                                {
                                    {1, 1, K::AsIs, Lit("1")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {24, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {35, 2, K::AsIs, Lit("01")},
                                    {37, 7, K::A, Blanks},
                                    {44, 25, K::N, "SEQUENCIAL_ITEM_PAGAMENTO"},
                                    {69, 2, K::AsIs, Lit("14")},
                                    {71, 2, K::AsIs, Lit("01")},
                                    {73, 11, K::N, "NOSSO_NUMERO", {First(11)}},
                                    {84, 6, K::N, "DATA_PAGAMENTO"},
                                    {90, 13, K::N, "VALOR_DOCUMENTO", {First(13)}},
                                    {103, 13, K::N, "VALOR_MORA"},
                                    {116, 13, K::N, Zeros},
                                    {129, 13, K::N, "DEDUCOES"},
                                    {142, 13, K::N, "VALOR"},
                                    {155, 13, K::N, "ACRESCIMOS"},
                                    {168, 147, K::A, Blanks},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}

const RecordLayout &Modalidade31()
{
    static const RecordLayout l("Unibanco 320 modalidade 31", 320,
                                {
                                    {1, 1, K::AsIs, Lit("2")},
                                    {2, 11, K::AsIs, "CONTA_PAGADORA"},
                                    {13, 20, K::A, Blanks},
                                    {33, 4, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {37, 14, K::A, Blanks},
                                    {51, 1, K::AsIs, Lit("4")},
                                    {52, 1, K::AsIs, Lit("0")},
                                    {53, 1, K::N, "CODIGO_COMPENSACAO", {First(1)}},
                                    {54, 1, K::N, "FINALIDADE_DOC", {First(1)}},
                                    {55, 13, K::N, "VALOR"},
                                    {68, 15, K::N, "SEQUENCIAL_ITEM_PAGAMENTO"},
                                    {83, 6, K::N, "HOJE"},
                                    {89, 6, K::N, "DATA_PAGAMENTO"},
                                    {95, 30, K::A, "RAZAO_SOCIAL_FAVORECIDO", {First(30), Upper, Unaccent}},
                                    {125, 3, K::N, "CODIGO_BANCO_FORNECEDOR"},
                                    {128, 1, K::AsIs, Lit("9")},
                                    {129, 1, K::N, "DIGITO_CODIGO_BARRA", {First(1)}},
                                    {130, 4, K::N, "FATOR_VENCIMENTO"},
                                    {134, 10, K::N, "VALOR_DOCUMENTO"},
                                    {144, 25, K::A, "CAMPO_LIVRE", {Unaccent, Upper}},
                                    {169, 28, K::A, Blanks},
                                    {197, 20, K::A, "NOSSO_NUMERO", {First(20)}},
                                    {217, 3, K::A, Blanks},
                                    {220, 15, K::A, "NUMERO_TITULO", {First(15), Unaccent, Upper}},
                                    {235, 2, K::AsIs, Lit("14")},
                                    {237, 5, K::A, Blanks},
                                    {242, 6, K::N, "DATA_VENCIMENTO"},
                                    {248, 11, K::N, Zeros},
                                    {259, 2, K::AsIs, Lit("01")},
                                    {261, 2, K::A, Blanks},
                                    {263, 18, K::N, "CAMPO_CONTROLE"},
                                    {281, 5, K::N, "CODIGO_AGENCIA_FORNECEDOR", {First(5)}},
                                    {286, 15, K::N, "CONTA_CORRENTE", {First(15)}},
                                    {301, 14, K::A, Blanks},
                                    {315, 6, K::N, "R"},
                                });
    return l;
}
} // namespace

const RecordLayout *Unibanco320Detalhe(const QString &m)
{
    if (m == QLatin1String("01"))
        return &Modalidade01();
    if (m == QLatin1String("02"))
        return &Modalidade02();
    if (m == QLatin1String("03"))
        return &Modalidade03();
    if (m == QLatin1String("04"))
        return &Modalidade04();
    if (m == QLatin1String("05"))
        return &Modalidade05();
    if (m == QLatin1String("06"))
        return &Modalidade06();
    if (m == QLatin1String("07"))
        return &Modalidade07();
    if (m == QLatin1String("30"))
        return &Modalidade30();
    if (m == QLatin1String("31"))
        return &Modalidade31();
    return nullptr;
}

QString HeaderUnibanco320(const RowSource &parametro, double hoje)
{
    RecordValues v(Unibanco320Header());
    v.Set("CONTA_PAGADORA", ContaPagadoraTexto(parametro))
        .Set("RAZAO_SOCIAL_EMPRESA", parametro.Text("RAZAO_SOCIAL_EMPRESA"))
        .Set("HOJE", DDMMYY(hoje));
    return v.Render();
}

QString DetalheUnibanco320(const RowSource &row, const ContextoUnibanco320 &ctx, int R, const AcrescimosDeducoes &ad)
{
    const QString m = row.Text("MODALIDADE_PAGAMENTO");
    const RecordLayout *lay = Unibanco320Detalhe(m);
    if (!lay)
        return QString();
    const double V = row.Number("VALOR_BRUTO") - ad.Acrescimos + ad.Deducoes;
    const QString compensacao = row.Text("CODIGO_COMPENSACAO");
    RecordValues v(*lay);
    v.Set("R", QString::number(R));
    if (m == QLatin1String("01")) {
        Credito(v, row, ctx, V);
        const QString conta = ContaFavorecida(row);
        v.Set("CEP_FORNECEDOR", row.Text("CEP_FORNECEDOR"))
            .Set("CONTA_FAVORECIDA", conta)
            .Set("FINALIDADE_DOC", row.Text("FINALIDADE_DOC"))
            .Set("ENDERECO_FORNECEDOR", row.Text("ENDERECO_FORNECEDOR"))
            .Set("CIDADE_FORNECEDOR", row.Text("CIDADE_FORNECEDOR"))
            .Set("UF_FORNECEDOR", row.Text("UF_FORNECEDOR"))
            .Set("AGENCIA", QStringLiteral("AGENCIA ") + row.Text("NOME_BANCO_FORNECEDOR"))
            .Set("NUMERO_TITULO", row.Text("NUMERO_TITULO"))
            .Set("CAMPO_CONTROLE", CalculaCampoControle(BancoAgencia(row) + conta, V, compensacao))
            .Set("TIPO_PESSOA", TipoPessoa(row))
            .Set("CNPJ_FAVORECIDO", row.Text("CNPJ_FAVORECIDO"))
            .Set("DIGITO_AGENCIA_FORNECEDOR", row.Text("DIGITO_AGENCIA_FORNECEDOR"))
            .Set("DIGITO_CONTA", DigitoContaFavorecida(row));
    } else if (m == QLatin1String("02") || m == QLatin1String("03")) {
        Credito(v, row, ctx, V);
        const QString dados = BancoAgencia(row) + CompletaZerosEsquerda(row.Text("CONTA_CORRENTE").left(10), 10);
        v.Set("CONTA_CORRENTE", row.Text("CONTA_CORRENTE"))
            .Set("CAMPO_CONTROLE", CalculaCampoControle(dados, V, compensacao))
            .Set("DIGITO_CONTA_CORRENTE", row.Text("DIGITO_CONTA_CORRENTE"));
        if (m == QLatin1String("02")) {
            v.Set("FINALIDADE_DOC", row.Text("FINALIDADE_DOC"))
                .Set("NUMERO_TITULO", row.Text("NUMERO_TITULO"))
                .Set("TIPO_PESSOA", TipoPessoa(row))
                .Set("CNPJ_FAVORECIDO", row.Text("CNPJ_FAVORECIDO"))
                .Set("FINALIDADE", FinalidadeCodigo(row.Text("FINALIDADE_DOC")));
        } else {
            v.Set("NUMERO_TITULO_BANCO", row.Text("NUMERO_TITULO_BANCO"))
                .Set("CARTEIRA_OC",
                     row.Number("CODIGO_BANCO_FORNECEDOR") == 409 ? QStringLiteral("77445") : QStringLiteral("77500"))
                .Set("DATA_VENCIMENTO_ORIGINAL", DDMMYY(row.Date("DATA_VENCIMENTO_ORIGINAL")))
                .Set("SEQUENCIAL_ITEM", row.Text("SEQUENCIAL_ITEM_PAGAMENTO"));
        }
    } else if (m == QLatin1String("04")) {
        Credito(v, row, ctx, V);
        v.Set("CEP_FORNECEDOR", row.Text("CEP_FORNECEDOR"))
            .Set("FINALIDADE_DOC", row.Text("FINALIDADE_DOC"))
            .Set("ENDERECO_FORNECEDOR", row.Text("ENDERECO_FORNECEDOR"))
            .Set("CIDADE_FORNECEDOR", row.Text("CIDADE_FORNECEDOR"))
            .Set("UF_FORNECEDOR", row.Text("UF_FORNECEDOR"))
            .Set("NUMERO_TITULO", row.Text("NUMERO_TITULO"))
            .Set("CAMPO_CONTROLE",
                 CalculaCampoControle(BancoAgencia(row) + QStringLiteral("0000000000"), V, compensacao))
            .Set("TIPO_PESSOA", TipoPessoa(row))
            .Set("CNPJ_FAVORECIDO", row.Text("CNPJ_FAVORECIDO"));
    } else if (m == QLatin1String("05")) {
        // The share of the revenue; a zero revenue is refused by the checks.
        const double receita = row.Number("VALOR_RECEITA_BRUTA_ACUMULADA");
        if (receita == 0)
            throw EConvertError(QStringLiteral("Receita bruta acumulada zerada na modalidade 05"));
        const double percentual = std::nearbyint(V / receita * 10000);
        Tributo(v, row, ctx, V);
        // Its own favoured data, built as a credit in an account builds them.
        v.Set("RECEITA_BRUTA", CentavosMascara(receita, 13))
            .Set("PERCENTUAL", CompletaZerosEsquerda(QString::number(qint64(percentual)), 5))
            .Set("MULTA", CentavosMascara(row.Number("MULTA"), 13))
            .Set("VALOR_MORA", CentavosMascara(row.Number("VALOR_MORA"), 13))
            .Set("CAMPO_CONTROLE", CalculaCampoControle(BancoAgencia(row) + ContaFavorecida(row), V, compensacao));
    } else if (m == QLatin1String("06")) {
        Tributo(v, row, ctx, V);
        const QString referencia = row.Text("NUMERO_REFERENCIA_TRIBUTO");
        v.Set("NUMERO_REFERENCIA_TRIBUTO", referencia)
            .Set("TIPO_CONTRIBUINTE", TipoContribuinte(row.Text("TIPO_CONTRIBUINTE")))
            .Set("MULTA", CentavosMascara(row.Number("MULTA"), 13))
            .Set("VALOR_MORA", CentavosMascara(row.Number("VALOR_MORA"), 13))
            .Set("DATA_VENCIMENTO", FormatDateValue(row.Date("DATA_VENCIMENTO_SEM_FORMATO"), "yyyyMMdd"))
            .Set("CAMPO_CONTROLE",
                 CalculaCampoControle(CompletaZerosEsquerda(referencia.left(17), 17) + QLatin1Char('0'), V,
                                      compensacao));
    } else if (m == QLatin1String("07")) {
        Tributo(v, row, ctx, V);
        v.Set("TIPO_DOCUMENTO", row.Text("TIPO_DOCUMENTO"))
            .Set("VALOR_BRUTO", CentavosMascara(row.Number("VALOR_BRUTO"), 13))
            .Set("DEDUCOES", CentavosMascara(ad.Deducoes, 13))
            .Set("ACRESCIMOS", CentavosMascara(ad.Acrescimos, 13))
            .Set("CAMPO_CONTROLE", CalculaCampoControle(QString(18, QLatin1Char('0')), V, compensacao));
    } else if (m == QLatin1String("30")) {
        v.Set("CONTA_PAGADORA", ContaPagadoraTexto(*ctx.Parametro))
            .Set("SEQUENCIAL_ITEM_PAGAMENTO", TrimText(row.Text("SEQUENCIAL_ITEM_PAGAMENTO")))
            .Set("NOSSO_NUMERO", row.Text("NOSSO_NUMERO"))
            .Set("DATA_PAGAMENTO", DDMMYY(ctx.DataPagamento))
            .Set("VALOR_DOCUMENTO", CentavosMascara(row.Number("VALOR_DOCUMENTO"), 13))
            .Set("VALOR_MORA", CentavosMascara(row.Number("VALOR_MORA"), 13))
            .Set("DEDUCOES", CentavosMascara(ad.Deducoes, 13))
            .Set("VALOR", CentavosMascara(V, 13))
            .Set("ACRESCIMOS", CentavosMascara(ad.Acrescimos, 13));
    } else {
        const QString banco = row.Text("CODIGO_BANCO_FORNECEDOR");
        v.Set("CONTA_PAGADORA", ContaPagadoraTexto(*ctx.Parametro))
            .Set("CODIGO_BANCO_FORNECEDOR", banco)
            .Set("CODIGO_COMPENSACAO", compensacao)
            .Set("FINALIDADE_DOC", row.Text("FINALIDADE_DOC"))
            .Set("VALOR", CentavosMascara(V, 13))
            .Set("SEQUENCIAL_ITEM_PAGAMENTO", TrimText(row.Text("SEQUENCIAL_ITEM_PAGAMENTO")))
            .Set("HOJE", DDMMYY(ctx.Hoje))
            .Set("DATA_PAGAMENTO", DDMMYY(ctx.DataPagamento))
            .Set("RAZAO_SOCIAL_FAVORECIDO", row.Text("RAZAO_SOCIAL_FAVORECIDO"))
            .Set("DIGITO_CODIGO_BARRA", row.Text("DIGITO_CODIGO_BARRA"))
            .Set("FATOR_VENCIMENTO", row.Text("FATOR_VENCIMENTO"))
            .Set("VALOR_DOCUMENTO", CentavosMascara(row.Number("VALOR_DOCUMENTO"), 10))
            .Set("CAMPO_LIVRE", row.Text("CAMPO_LIVRE"))
            .Set("NOSSO_NUMERO", row.Text("NOSSO_NUMERO"))
            .Set("NUMERO_TITULO", row.Text("NUMERO_TITULO"))
            .Set("DATA_VENCIMENTO", DDMMYY(row.Date("DATA_VENCIMENTO_SEM_FORMATO")))
            .Set("CAMPO_CONTROLE",
                 CalculaCampoControle(CompletaZerosEsquerda(banco, 4) + QString(14, QLatin1Char('0')), V, compensacao))
            .Set("CODIGO_AGENCIA_FORNECEDOR", row.Text("CODIGO_AGENCIA_FORNECEDOR"))
            .Set("CONTA_CORRENTE", row.Text("CONTA_CORRENTE"));
    }
    return v.Render();
}

QString TrailerUnibanco320(const QString &qtdPagamentos, double valorTotalGerado, int R)
{
    RecordValues v(Unibanco320Trailer());
    v.Set("QTD_PAGAMENTOS", qtdPagamentos)
        .Set("VALOR_TOTAL", CentavosMascara(valorTotalGerado, 13))
        .Set("R", QString::number(R));
    return v.Render();
}

namespace {
bool VazioOuPonto(const RowSource &row, const char *coluna)
{
    const QString t = TrimText(row.Text(coluna));
    return t.isEmpty() || t == QLatin1String(".");
}
} // namespace

QList<Problema> ProblemasUnibanco320(const RowSource &row, const ConsultasChecagem &q)
{
    ProblemasLinha p(row);
    const QString m = row.Text("MODALIDADE_PAGAMENTO");
    if (row.Text("TIPO") == QLatin1String("D")) {
        ProblemasDoTitulo(row, q, p);
        const QString banco409 = QStringLiteral("Para esta modalidade ") + row.Text("DESCRICAO_MODALIDADE") +
            QStringLiteral(" o banco do favorecido deve ser 409-Unibanco!");
        const bool do409 = row.Number("CODIGO_BANCO_FORNECEDOR") == 409;
        if (m == QLatin1String("02")) {
            if (!do409)
                p << banco409;
            const qint64 camara = row.Empty("CODIGO_COMPENSACAO") ? 0 : StrToIntDelphi(row.Text("CODIGO_COMPENSACAO"));
            if (camara != 5 && camara != 7)
                p << QStringLiteral("Para esta modalidade ") + row.Text("DESCRICAO_MODALIDADE") +
                        QStringLiteral(" deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!");
        }
        if (m == QLatin1String("03")) {
            if (!do409)
                p << banco409;
            if (VazioOuPonto(row, "NUMERO_TITULO_BANCO"))
                p << QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de "
                                    "titulos à pagar!");
        }
        if (m == QLatin1String("04") && !do409)
            p << banco409;
        if ((m == QLatin1String("30") || m == QLatin1String("31")) && VazioOuPonto(row, "NOSSO_NUMERO"))
            p << QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!");
        if (m == QLatin1String("30")) {
            const QString livre = row.Text("CAMPO_LIVRE");
            if (livre.isEmpty())
                p << QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!");
            else if (livre.startsWith(QLatin1Char('5')))
                p << QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é "
                                    "uma cobrança sem registro!");
        }
        if (m == QLatin1String("31")) {
            if (row.Empty("CODIGO_BANCO_FORNECEDOR"))
                p << QStringLiteral("É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!");
            if (row.Empty("DIGITO_CODIGO_BARRA"))
                p << QStringLiteral(
                    "É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!");
            if (row.Empty("FATOR_VENCIMENTO"))
                p << QStringLiteral("É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!");
            if (row.Empty("CAMPO_LIVRE"))
                p << QStringLiteral("É necessário informar o \"Campo Livre\" na modalidade de pagamento!");
            if (row.IsNull("VALOR_DOCUMENTO"))
                p << QStringLiteral("É necessário informar o \"Valor Documento\" na modalidade de pagamento!");
        }
    }
    if (row.Empty("MODALIDADE_PAGAMENTO"))
        p << QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    // The share of the revenue divides by it, for transfers too.
    if (m == QLatin1String("05") && row.Number("VALOR_RECEITA_BRUTA_ACUMULADA") == 0)
        p << QStringLiteral("É necessário informar o \"Valor da Receita Bruta Acumulada\" na modalidade de "
                            "pagamento!");
    return p.Lista;
}

// ---------------------------------------------------------------------------------

#include "korvafin/host_pagamento.h"
#include "platform/data/tfield.h"

bool PreparaRemessa(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, const QString &tag,
                    QList<Problema> (*problemas)(const RowSource &, const ConsultasChecagem &), TExecucaoRemessa &run,
                    ArquivoGerado &arquivo)
{
    ReabreArquivoPagamento(F, S);
    {
        const ConsultasRemessa consultas(S, tag);
        ConsultasChecagem q = consultas.Consultas();
        const bool validar = LeValidarCnpjCpf();
        q.ValidarCnpjCpf = [validar] { return validar; };
        ChecaLinhasRemessa(F, S, [&](const RowSource &r) { return problemas(r, q); });
    }
    TestaLogRemessa(F, QStringLiteral("Select %1 * from korva_fin.log_remessa_pagfor").arg(tag));
    // The name step comes first: an empty batch still goes through it.
    arquivo = CriaArquivoRemessa(F, S, run.ArqRemessa);
    if (!F->Q_Arquivo->IsEmpty())
        return true;
    // Nothing to send: the file just made (under a name no other file had) goes.
    run.ArqRemessa.Close();
    QFile::remove(run.ArqRemessa.Path());
    return false;
}

void EscreveVerificaEGrava(TF_Enviar_Pagamento_Banco *F, TF_Enviar_Pagamento_Banco_Senha *S, const QString &tag,
                           TExecucaoRemessa &run, const ArquivoGerado &arquivo, const std::function<void()> &escreve)
{
    auto verificaEGrava = [&] {
        S->ValidaArquivoRemessa(F, run);
        if (run.ErroValidacao == 0)
            GravaRemessaEnviada(F, tag, arquivo);
    };
    try {
        escreve();
        run.ArqRemessa.Close();
    } catch (...) {
        // What was written is closed and checked; the failure then goes on to the host.
        try {
            run.ArqRemessa.Close();
        } catch (const EInOutError &) {
            // the write that failed has already been reported by its own exception
        }
        verificaEGrava();
        throw;
    }
    verificaEGrava();
}

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *S)
{
    const QString tag = QStringLiteral("/*PRG #7968*/");
    TF_Enviar_Pagamento_Banco *F = *F_Pagamento;
    // The whole problem log goes before the checks.
    NovaQuery({QStringLiteral("DELETE KORVA_FIN.LOG_REMESSA_PAGFOR")})->ExecSQL();
    TExecucaoRemessa run;
    ArquivoGerado arquivo;
    if (!PreparaRemessa(F, S, tag, &ProblemasUnibanco320, run, arquivo))
        return;
    TQuery *arq = F->Q_Arquivo;

    const QueryRow row(arq), pagamento(F->Q_Pagamento), parametro(F->Q_Parametro);
    ContextoUnibanco320 ctx;
    ctx.Parametro = &parametro;
    ctx.DataPagamento = pagamento.Date("DATA_PAGAMENTO");
    ctx.Hoje = DateValue(AgoraEstacao().date());
    EscreveVerificaEGrava(F, S, tag, run, arquivo, [&] {
        run.ArqRemessa.WriteLn(HeaderUnibanco320(parametro, ctx.Hoje));
        int R = 1;
        run.QtdeRegistrosGerados = 1;
        S->QtdeLinhasControle = 1;
        S->QtdeLinhasArquivo = 0;
        S->ValorTotalEsperado = 0;
        S->ValorTotalGerado = 0;
        arq->First();
        const QString qtdPagamentos = row.Text("QTD_PAGAMENTOS");
        while (!arq->Eof()) {
            ++R;
            S->QtdeLinhasArquivo += 1;
            const AcrescimosDeducoes ad = CalculaValoresLinha(ValoresDaLinha(row), ctx.DataPagamento, ctx.Hoje);
            const double V = row.Number("VALOR_BRUTO") - ad.Acrescimos + ad.Deducoes;
            S->ValorTotalEsperado += V;
            const QString registro = DetalheUnibanco320(row, ctx, R, ad);
            if (!registro.isEmpty()) {
                run.ArqRemessa.WriteLn(registro);
                S->ValorTotalGerado += V;
            }
            arq->Next();
            run.QtdeRegistrosGerados += 1;
        }
        ++R;
        run.QtdeRegistrosGerados += 1;
        S->QtdeLinhasControle += 1;
        run.ArqRemessa.WriteLn(TrailerUnibanco320(qtdPagamentos, S->ValorTotalGerado, R));
    });
}
