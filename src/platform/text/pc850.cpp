#include "pc850.h"
#include "../exceptions.h"

#include <QHash>
#include <iconv.h>

namespace {

// The upper half of the table, read from the system's own chart of it once.
QHash<char16_t, int> MetadeSuperior()
{
    QHash<char16_t, int> h;
    const iconv_t cd = iconv_open("UTF-16LE", "IBM850");
    if (cd == iconv_t(-1)) // NOLINT(performance-no-int-to-ptr): the value iconv_open returns
        return h;
    char bytes[128];
    for (int b = 0; b < 128; ++b)
        bytes[b] = char(0x80 + b);
    char16_t unidades[128];
    char *in = bytes;
    size_t inLeft = sizeof bytes;
    char *out = reinterpret_cast<char *>(unidades);
    size_t outLeft = sizeof unidades;
    const bool lido = iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1) && inLeft == 0 && outLeft == 0;
    iconv_close(cd);
    if (lido)
        for (int b = 0; b < 128; ++b)
            h.insert(unidades[b], 0x80 + b);
    return h;
}

} // namespace

namespace Pc850 {

int Byte(QChar Caractere)
{
    const char16_t c = Caractere.unicode();
    if (c < 0x80)
        return c;
    static const QHash<char16_t, int> tabela = MetadeSuperior();
    if (tabela.isEmpty())
        throw EConvertError(QStringLiteral("A página de código 850 não está disponível (iconv)"));
    return tabela.value(c, -1);
}

} // namespace Pc850
