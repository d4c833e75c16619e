#include "win1252.h"
#include "../exceptions.h"
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace {

// iconv's own "no descriptor" value.
const iconv_t kNoConverter = iconv_t(-1); // NOLINT(performance-no-int-to-ptr): the value iconv_open returns

// iconv descriptors are not safe to share between threads; one per direction and thread.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != kNoConverter)
            iconv_close(cd_);
    }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

iconv_t encoder()
{
    thread_local Converter c("WINDOWS-1252", "UTF-16LE");
    if (c.get() == kNoConverter)
        throw EConvertError(QStringLiteral("O Windows-1252 não está disponível (iconv)"));
    return c.get();
}

iconv_t decoder()
{
    thread_local Converter c("UTF-16LE", "WINDOWS-1252");
    if (c.get() == kNoConverter)
        throw EConvertError(QStringLiteral("O Windows-1252 não está disponível (iconv)"));
    return c.get();
}

bool undefinedByte(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

namespace Win1252 {

QByteArray Encode(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    if (text.isEmpty())
        return out;
    iconv_t cd = encoder();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * 2;
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
            const qsizetype pos =
                (reinterpret_cast<const char16_t *>(in) - reinterpret_cast<const char16_t *>(text.utf16()));
            if (errno == E2BIG)
                break; // cannot happen: one byte per UTF-16 unit at most
            // Undefined bytes 0x81... come back as their C1 controls; keep them round-trip.
            const char16_t c = text.at(pos).unicode();
            if (c < 0x100 && undefinedByte(static_cast<unsigned char>(c))) {
                *o++ = char(c);
                --outLeft;
                in += 2;
                inLeft -= 2;
                continue;
            }
            // A character beyond the BMP is named whole, not by the first half of its pair.
            const bool par = QChar::isHighSurrogate(c) && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate();
            const char32_t ponto = par ? QChar::surrogateToUcs4(c, text.at(pos + 1).unicode()) : char32_t(c);
            throw EConvertError(QStringLiteral("O caractere '%1' (U+%2) da posição %3 não existe no Windows-1252")
                                    .arg(text.mid(pos, par ? 2 : 1))
                                    .arg(uint(ponto), 4, 16, QLatin1Char('0'))
                                    .arg(pos + 1));
        }
    }
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}

bool CanEncode(const QString &text)
{
    try {
        Encode(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

QString Decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    iconv_t cd = decoder();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray buf(bytes.size() * 2 + 2, Qt::Uninitialized);
    const char *begin = bytes.constData();
    qsizetype i = 0;
    while (i < bytes.size()) {
        // Convert runs of defined bytes with iconv; undefined ones map to U+0080..U+009F.
        qsizetype j = i;
        while (j < bytes.size() && !undefinedByte(static_cast<unsigned char>(bytes[j])))
            ++j;
        if (j > i) {
            char *in = const_cast<char *>(begin + i);
            size_t inLeft = size_t(j - i);
            char *o = buf.data();
            size_t outLeft = size_t(buf.size());
            if (iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1))
                throw EConvertError(QStringLiteral("Byte inválido para o Windows-1252 na posição %1").arg(i + 1));
            out.append(reinterpret_cast<const QChar *>(buf.constData()), (buf.size() - qsizetype(outLeft)) / 2);
        }
        if (j < bytes.size())
            out.append(QChar(char16_t(static_cast<unsigned char>(bytes[j]))));
        i = j + 1;
    }
    return out;
}

} // namespace Win1252
