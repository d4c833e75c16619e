#include "platform/text/extenso.h"

#include "platform/exceptions.h"

#include <cmath>
#include <cstdint>

namespace {

const char *const Unidades[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                                "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                                "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char *const Dezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                               "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const Centenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Joins the non-empty parts with a blank, so an empty unit word leaves no gap.
QString Junta(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char(' ') + b;
}

// 1 to 999.
QString Centena(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QString r = QString::fromUtf8(Centenas[n / 100]);
    const int resto = n % 100;
    QString dezena;
    if (resto < 20) {
        dezena = QString::fromUtf8(Unidades[resto]);
    } else {
        dezena = QString::fromUtf8(Dezenas[resto / 10]);
        if (resto % 10)
            dezena += QStringLiteral(" e ") + QString::fromUtf8(Unidades[resto % 10]);
    }
    if (r.isEmpty())
        return dezena;
    return dezena.isEmpty() ? r : r + QStringLiteral(" e ") + dezena;
}

// 1 to 999 999 999 999 999.
QString Inteiro(std::int64_t n)
{
    struct Grupo {
        const char *singular;
        const char *plural;
    };
    static const Grupo escalas[] = {
        {"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};
    int valores[5] = {};
    for (int i = 0; i < 5; ++i) {
        valores[i] = int(n % 1000);
        n /= 1000;
    }
    QString r;
    int ultimo = -1; // lowest group that is not zero
    for (int i = 0; i < 5; ++i)
        if (valores[i]) {
            ultimo = i;
            break;
        }
    for (int i = 4; i >= 0; --i) {
        const int v = valores[i];
        if (!v)
            continue;
        QString grupo;
        if (i == 1 && v == 1)
            grupo = QStringLiteral("mil");
        else
            grupo = Junta(Centena(v), QString::fromUtf8(v == 1 ? escalas[i].singular : escalas[i].plural));
        if (r.isEmpty())
            r = grupo;
        else if (i == ultimo && (v < 100 || v % 100 == 0))
            r += QStringLiteral(" e ") + grupo;
        else
            r += QLatin1Char(' ') + grupo;
    }
    return r;
}

} // namespace

QString TExtenso::GetExtenso(double Valor) const
{
    if (!std::isfinite(Valor) || std::fabs(Valor) >= 1e15)
        throw EConvertError(QStringLiteral("Valor fora da faixa do extenso: %1").arg(Valor));
    const std::int64_t total = std::llround(std::fabs(Valor) * 100.0);
    const std::int64_t reais = total / 100;
    const int centavos = int(total % 100);

    QString r;
    if (reais > 0) {
        r = Inteiro(reais);
        if (reais % 1000000 == 0)
            r += QStringLiteral(" de");
        r = Junta(r, reais == 1 ? MoedaSingular : MoedaPlural);
    }
    if (centavos > 0) {
        const QString c = Junta(Centena(centavos), centavos == 1 ? CentavoSingular : CentavoPlural);
        r = r.isEmpty() ? c : r + QStringLiteral(" e ") + c;
    }
    if (r.isEmpty())
        return Junta(QStringLiteral("zero"), MoedaPlural);
    return Valor < 0 ? QStringLiteral("menos ") + r : r;
}
