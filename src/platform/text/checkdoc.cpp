#include "platform/text/checkdoc.h"

namespace {

// The digits of a taxpayer number once its separators are gone; empty when any
// other character is found or the count is not Tamanho.
QString Digitos(const QString &Numero, int Tamanho)
{
    QString d;
    d.reserve(Tamanho);
    for (QChar c : Numero) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (d.size() == Tamanho)
                return QString();
            d.append(c);
        } else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' ')) {
            return QString();
        }
    }
    return d.size() == Tamanho ? d : QString();
}

// Modulo-11 digit over the first n digits, weights 2, 3, ... from the right,
// starting again at 2 after PesoMaximo.
int Digito(const QString &d, int n, int PesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += (d.at(i).unicode() - '0') * peso;
        peso = peso == PesoMaximo ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool Confere(const QString &Numero, int Tamanho, int PesoMaximo)
{
    const QString d = Digitos(Numero, Tamanho);
    if (d.isEmpty())
        return false;
    // Repeated digits pass the arithmetic but are no one's number.
    if (d.count(d.at(0)) == Tamanho)
        return false;
    return Digito(d, Tamanho - 2, PesoMaximo) == d.at(Tamanho - 2).unicode() - '0' &&
        Digito(d, Tamanho - 1, PesoMaximo) == d.at(Tamanho - 1).unicode() - '0';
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
