// libFuzzer target for the text and check-digit routines, the amount in words and the
// CPF/CNPJ checks: no crash, no undefined behaviour, and the invariants callers rely
// on (fixed widths, digit ranges, the bar-code check agreeing with the digit routine).
#include "core/u_funcoes.h"
#include "platform/exceptions.h"
#include "platform/text/checkdoc.h"
#include "platform/text/extenso.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Aborts instead of using assert, so a failed check still ends the run in a build with NDEBUG, and
// no catch below can swallow it.
void Confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

// Accepts only ASCII 0 to 9, and an empty string passes, so callers that need content also check
// the size.
bool SoDigitos(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool SoAscii44Digitos(const QString &s)
{
    return s.size() == 44 && SoDigitos(s);
}

void Exercita(const QString &s, int n)
{
    const QString numeros = SomenteNumeros(s);
    Confere(SoDigitos(numeros) && numeros.size() <= s.size());

    const QString aparado = TiraEspacos(s);
    Confere(!aparado.startsWith(QLatin1Char(' ')) && !aparado.endsWith(QLatin1Char(' ')));
    Confere(TiraEspacosEsquerda(TiraEspacosDireita(s)) == aparado);

    // Padding may widen the trimmed text but never cut it: for " 7 " the expected width is 3 when
    // n is 3, and 1 when n is -5.
    const qsizetype largura = qMax<qsizetype>(n, aparado.size());
    Confere(PreencheZerosEsquerda(s, n).size() == largura);
    Confere(PreencheEspacosEsquerda(s, n).size() == largura);
    Confere(Replica(QLatin1Char('x'), n).size() == qMax(n, 0));
    Confere(Espacos(n).size() == qMax(n, 0));

    Confere(RemoveAcentos(s).size() == s.size());
    Confere(SubstituiCaractere(s, QLatin1Char('a'), QLatin1Char('b')).size() == s.size());
    // The result is ignored; the call only has to survive month numbers outside 1 to 12.
    NomeMes(n);

    const QString z14 = DigitosZeros14(s);
    const QString z8 = DigitosZeros8(s);
    Confere(z14.size() >= 14 && SoDigitos(z14) && z8.size() >= 8 && SoDigitos(z8));

    const int dv = DigitoCodBarBoleto(s);
    Confere(dv >= 1 && dv <= 9);
    try {
        const bool valido = ValidaCodBarBoleto(s);
        // The fifth character of a 44-digit code is its check digit, so the validator must accept
        // exactly when it equals dv.
        if (SoAscii44Digitos(s))
            Confere(valido == (s.at(4).unicode() - '0' == dv));
    } catch (const EConvertError &) {
        // A conversion error is allowed only if a non-digit is among the first 44 characters;
        // short or empty text must not throw.
        Confere(!SoDigitos(s.left(44)));
    }
    try {
        ValidaLinhaDigitavel(s);
    } catch (const EConvertError &) {
        Confere(!SoDigitos(s.left(47)));
    }
    try {
        QString digito;
        DigitoContaBradesco(s, digito);
        Confere(digito.size() == 1 && SoDigitos(digito));
    } catch (const EConvertError &) {}
    // n adds moduli that are zero or negative, and even then the digit must stay within 0 to 9.
    for (int modulo : {10, 11, n}) {
        const int d = CalculaDigitoModulo(s, modulo);
        Confere(d >= 0 && d <= 9);
    }

    // The digits are counted in numeros, not s, so accepted text may carry punctuation. The check
    // runs one way: eleven digits need not be valid.
    if (TCheckCPF::IsValid(s))
        Confere(numeros.size() == 11);
    if (TCheckCGC::IsValid(s))
        Confere(numeros.size() == 14);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const int n = int(std::int8_t(dados[0])); // a width or modulus, negatives included
    const char *resto = reinterpret_cast<const char *>(dados + 1);
    const std::size_t restoTamanho = tamanho - 1;

    // The bytes as UTF-8 text, and as UTF-16 units (lone surrogates and all).
    Exercita(QString::fromUtf8(resto, qsizetype(restoTamanho)), n);
    // An odd last byte is dropped: 5 bytes give 2 units.
    std::vector<char16_t> unidades(restoTamanho / 2);
    if (!unidades.empty())
        std::memcpy(unidades.data(), resto, unidades.size() * 2);
    Exercita(QString::fromUtf16(unidades.data(), qsizetype(unidades.size())), n);

    // The same bytes as an amount.
    if (restoTamanho >= sizeof(double)) {
        // Copied because resto starts one byte into the input and may be misaligned for a double.
        // Any bit pattern can arrive, NaN and infinities included.
        double valor;
        std::memcpy(&valor, resto, sizeof valor);
        TExtenso extenso;
        extenso.Value = valor;
        try {
            const QString w = extenso.Text();
            Confere(!w.isEmpty() && !w.contains(QStringLiteral("  ")) && !w.endsWith(QLatin1Char(' ')));
        } catch (const EConvertError &) {}
    }
    return 0;
}
