// The roundings of amounts to cents, done on the value's digits as the platform's formatter
// writes them, never on a binary product that could land a hair below a half.
#include "core/centavos.h"
#include "platform/exceptions.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
// The value as the platform's formatter rounds it to `decimals` places ("0.00" or "0"):
// its 18 significant digits, rounded half up at the last place kept. The digits (at
// least decimals + 1, no leading zeros beyond those) are left at *first, count
// returned; negative: the value is below zero and does not round to zero.
int DigitosArredondados(double value, int decimals, char (&work)[352], const char *&first, bool &negative)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("O valor não é um número"));
    char buf[48];
    // As printf's "%.17e" writes it, without going through the C library's printf.
    *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 17).ptr = 0;
    // buf: [-]d.ddddddddddddddddde[+-]xx
    const bool neg = buf[0] == '-';
    const char *p = buf + (neg ? 1 : 0);
    char digits[20];
    int nd = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && nd < 20)
            digits[nd++] = *p;
    // value = d1.d2...d18 x 10^exp10: keep the integer digits and the decimals
    const int keep = std::atoi(p + 1) + 1 + decimals;
    char *kept = work + 4; // room in front for a carry and the zero fill
    int nk;
    bool roundUp;
    if (keep <= 0) {
        kept[0] = '0';
        nk = 1;
        roundUp = keep == 0 && digits[0] >= '5';
    } else {
        for (int i = 0; i < keep; ++i)
            kept[i] = i < nd ? digits[i] : '0';
        nk = keep;
        roundUp = keep < nd && digits[keep] >= '5';
    }
    if (roundUp) {
        int i = nk - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            *--kept = '1';
            ++nk;
        }
    }
    while (nk < decimals + 1) {
        *--kept = '0';
        ++nk;
    }
    // leading zeros of the integer part go, one digit stays
    while (nk > decimals + 1 && *kept == '0') {
        ++kept;
        --nk;
    }
    bool zero = true;
    for (int i = 0; i < nk && zero; ++i)
        zero = kept[i] == '0';
    first = kept;
    negative = neg && !zero;
    return nk;
}

// An amount of whole cents, as most are: within a thousandth of a cent of k cents and below
// 1e9, the value's 18 digits round to k whatever their last digits, so k is the answer
// without writing them. false for any other value.
bool CentavosInteiros(double value, char (&work)[352], const char *&first, int &n, bool &negative)
{
    if (!(std::fabs(value) < 1e9))
        return false;
    const double c = value * 100.0;
    const double k = std::nearbyint(c);
    if (!(std::fabs(c - k) < 1e-3))
        return false;
    qint64 cents = qint64(k);
    negative = cents < 0;
    if (negative)
        cents = -cents;
    char *end = work + sizeof work;
    char *p = end;
    do {
        *--p = char('0' + cents % 10);
        cents /= 10;
    } while (cents > 0);
    while (end - p < 3) // at least a digit before the two decimals
        *--p = '0';
    first = p;
    n = int(end - p);
    return true;
}

[[noreturn]] void ForaDoLimite(const QString &centavos)
{
    throw EConvertError(QStringLiteral("Valor fora do limite: %1 centavos").arg(centavos));
}

// Whether the digits of a rounded amount make a whole number of 64 bits.
bool Cabem(const char *d, int n)
{
    qint64 v = 0;
    for (int i = 0; i < n; ++i) {
        if (v > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        v = v * 10 + (d[i] - '0');
    }
    return true;
}

// Digits of a rounded amount as a whole number; beyond 64 bits a conversion error.
qint64 DigitosInteiros(const char *d, int n, bool negativo)
{
    if (!Cabem(d, n))
        ForaDoLimite(QLatin1StringView(d, n));
    qint64 v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (d[i] - '0');
    return negativo ? -v : v;
}

// The digits of the amount's cents as "0.00" rounds them.
int DigitosCentavos(double value, char (&work)[352], const char *&d, bool &neg)
{
    int n;
    if (!CentavosInteiros(value, work, d, n, neg))
        n = DigitosArredondados(value, 2, work, d, neg);
    return n;
}

// The amount's cents as digits with their sign, a point before the last two when asked.
QString TextoCentavos(double value, bool ponto)
{
    char work[352];
    const char *d;
    bool neg;
    const int n = DigitosCentavos(value, work, d, neg);
    QString out;
    out.reserve(n + 2);
    if (neg)
        out += QLatin1Char('-');
    if (ponto) {
        out += QLatin1StringView(d, n - 2);
        out += QLatin1Char('.');
        out += QLatin1StringView(d + n - 2, 2);
    } else {
        out += QLatin1StringView(d, n);
    }
    return out;
}
} // namespace

QString FormatFloat00(double value)
{
    return TextoCentavos(value, true);
}

QString CentavosMetadeAfastada(double value)
{
    return TextoCentavos(value, false);
}

QString CentavosMascaraMetadeAfastada(double value)
{
    char work[352];
    const char *d;
    bool neg;
    const int n = DigitosArredondados(value * 100.0, 0, work, d, neg);
    QString out;
    if (neg)
        out += QLatin1Char('-');
    out += QLatin1StringView(d, n);
    return out;
}

qint64 CentavosMetadePar(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("O valor não é um número"));
    const double c = std::nearbyint(value * 100.0);
    // 2^63: the first double past what 64 bits hold.
    if (!(std::fabs(c) < 9223372036854775808.0))
        ForaDoLimite(QString::number(c, 'f', 0));
    return qint64(c);
}

bool CabeEmCentavos(double valor)
{
    if (!std::isfinite(valor))
        return false;
    char work[352];
    const char *d;
    bool neg;
    const int n = DigitosCentavos(valor, work, d, neg);
    return Cabem(d, n);
}

void TCentavos::SomaForaDoLimite(qint64 a, char op, qint64 b)
{
    ForaDoLimite(QStringLiteral("%1 %2 %3").arg(a).arg(QLatin1Char(op)).arg(b));
}

TCentavos TCentavos::MetadeAfastada(double valor)
{
    char work[352];
    const char *d;
    bool neg;
    const int n = DigitosCentavos(valor, work, d, neg);
    return De(DigitosInteiros(d, n, neg));
}

namespace {
// N / D (D above zero) rounded half away from zero; past 64 bits is out of the limit, the
// operation named by Conta.
template <typename Texto>
qint64 DivideMetadeAfastada(__int128 N, __int128 D, Texto Conta)
{
    __int128 q = N / D;
    const __int128 r = N % D;
    const __int128 resto = r < 0 ? -r : r;
    if (resto >= D - resto)
        q += N < 0 ? -1 : 1;
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        ForaDoLimite(Conta());
    return qint64(q);
}
} // namespace

TCentavos TCentavos::ParteMetadeAfastada(TCentavos Todo, qint64 Numerador, qint64 Denominador)
{
    if (Denominador == 0)
        throw EConvertError(QStringLiteral("Divisão por zero"));
    __int128 n = __int128(Todo.v_) * Numerador;
    __int128 d = Denominador;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return De(DivideMetadeAfastada(
        n, d, [&] { return QStringLiteral("%1 x %2 / %3").arg(Todo.v_).arg(Numerador).arg(Denominador); }));
}

TCentavos TCentavos::PercentualMetadeAfastada(TCentavos Valor, double Percentual)
{
    if (!std::isfinite(Percentual))
        throw EConvertError(QStringLiteral("O valor não é um número"));
    // The shortest digits that read back as the same double: d.ddd...e[+-]x
    char buf[48];
    *std::to_chars(buf, buf + sizeof buf - 1, Percentual, std::chars_format::scientific).ptr = 0;
    const bool neg = buf[0] == '-';
    qint64 mantissa = 0;
    int digitos = 0;
    const char *p = buf + (neg ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + (*p - '0');
            ++digitos;
        }
    // Percentual = mantissa x 10^expoente; the amount times it, over 100.
    const int expoente = std::atoi(p + 1) - (digitos - 1);
    __int128 n = __int128(Valor.v_) * (neg ? -mantissa : mantissa);
    __int128 d = 100;
    if (expoente < -36)
        return {}; // below a thousandth of a cent of any amount cents hold
    for (int i = 0; i < -expoente; ++i)
        d *= 10;
    const auto conta = [&] { return QStringLiteral("%1 x %2%").arg(Valor.v_).arg(Percentual); };
    // Past 10^21 the hundredth is past 64 bits already.
    constexpr __int128 teto = __int128(1000000000000000000) * 1000;
    for (int i = 0; i < expoente; ++i) {
        if (n > teto || n < -teto)
            ForaDoLimite(conta());
        n *= 10;
    }
    return De(DivideMetadeAfastada(n, d, conta));
}

QString TCentavos::ComPonto() const
{
    const quint64 a = v_ < 0 ? quint64(0) - quint64(v_) : quint64(v_);
    QString digitos = QString::number(a);
    if (digitos.size() < 3)
        digitos = QString(3 - digitos.size(), QLatin1Char('0')) + digitos;
    digitos.insert(digitos.size() - 2, QLatin1Char('.'));
    return v_ < 0 ? QLatin1Char('-') + digitos : digitos;
}

TCentavos TCentavos::MascaraMetadeAfastada(double valor)
{
    char work[352];
    const char *d;
    bool neg;
    const int n = DigitosArredondados(valor * 100.0, 0, work, d, neg);
    return De(DigitosInteiros(d, n, neg));
}


QString CentavosMetadeParTexto(double value)
{
    return QString::number(CentavosMetadePar(value));
}
