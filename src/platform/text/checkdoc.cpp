#include "platform/text/checkdoc.h"
#include <algorithm>

namespace {

// The digits of a taxpayer number once its separators are gone, into d; false when any
// other character is found or the count is not Tamanho (at most 14).
bool Digitos(const QString &Numero, int Tamanho, char16_t *d)
{
    int n = 0;
    for (QChar c : Numero) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (n == Tamanho)
                return false;
            d[n++] = c.unicode();
        } else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' ')) {
            return false;
        }
    }
    return n == Tamanho;
}

// Modulo-11 digit over the first n digits, weights 2, 3, ... from the right,
// starting again at 2 after PesoMaximo.
int Digito(const char16_t *d, int n, int PesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += (d[i] - '0') * peso;
        peso = peso == PesoMaximo ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// Checked for every title row of a batch: the digits are kept in place, no text made.
bool Confere(const QString &Numero, int Tamanho, int PesoMaximo)
{
    char16_t d[14];
    if (!Digitos(Numero, Tamanho, d))
        return false;
    // Repeated digits pass the arithmetic but are no one's number.
    if (std::all_of(d, d + Tamanho, [&](char16_t c) { return c == d[0]; }))
        return false;
    return Digito(d, Tamanho - 2, PesoMaximo) == d[Tamanho - 2] - '0' &&
        Digito(d, Tamanho - 1, PesoMaximo) == d[Tamanho - 1] - '0';
}

} // namespace

bool TCheckCPF::IsValid(const QString &Numero)
{
    return Confere(Numero, 11, 11);
}

bool TCheckCGC::IsValid(const QString &Numero)
{
    return Confere(Numero, 14, 9);
}
