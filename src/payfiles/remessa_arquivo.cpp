#include "payfiles/remessa_arquivo.h"
#include "platform/exceptions.h"
#include "platform/text/win1252.h"
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// What the records fill before it goes to the file: a batch of 100k records is 50 MB,
// and memory touched for the first time costs more than the writes it would save.
constexpr qsizetype kPedaco = qsizetype(1) << 20;

// The whole buffer to the file; a short write is followed by another, which names the
// cause (a full disk). false on a failure.
bool Grava(QFile &file, const QByteArray &buffer)
{
    for (qsizetype done = 0; done < buffer.size();) {
        const qint64 n = file.write(buffer.constData() + done, buffer.size() - done);
        if (n <= 0)
            return false;
        done += qsizetype(n);
    }
    return true;
}
// The ASCII characters at the start of u[0..n) narrowed into out, sixteen at a time where
// the processor has SSE2; how many were.
qsizetype EstreitaAscii(const char16_t *u, qsizetype n, char *out)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i alto = _mm_set1_epi16(short(0xFF80));
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i + 8));
        const __m128i fora = _mm_and_si128(_mm_or_si128(a, b), alto);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n && u[i] < 0x80; ++i)
        out[i] = char(u[i]);
    return i;
}
} // namespace

void TArquivoRemessa::Assign(const QString &path)
{
    if (file_.isOpen())
        file_.close();
    path_ = path;
    file_.setFileName(path);
    buffer_.clear();
}

void TArquivoRemessa::Fail(const char *what)
{
    const QString why = file_.errorString();
    if (file_.isOpen())
        file_.close();
    throw EInOutError(QStringLiteral("Erro de E/S ao %1 %2: %3").arg(QString::fromLatin1(what), path_, why));
}

void TArquivoRemessa::Rewrite()
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        Fail("criar");
}

void TArquivoRemessa::Write(const QString &text)
{
    if (!file_.isOpen())
        throw EInOutError(QStringLiteral("Erro de E/S 103: arquivo não aberto: %1").arg(path_));
    // Most records are plain ASCII, which Windows-1252 writes byte for byte; anything else
    // goes through the codec, the ASCII part written taken back first.
    const char16_t *u = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype at = buffer_.size();
    buffer_.resize(at + n);
    if (EstreitaAscii(u, n, buffer_.data() + at) < n) {
        buffer_.truncate(at);
        buffer_ += Win1252::Encode(text);
    }
}

void TArquivoRemessa::WriteLn(const QString &text)
{
    Write(text);
    buffer_ += "\r\n";
    if (buffer_.size() >= kPedaco) {
        if (!Grava(file_, buffer_))
            Fail("gravar");
        buffer_.truncate(0); // its memory serves the next records
    }
}

void TArquivoRemessa::Close()
{
    if (!file_.isOpen())
        return;
    const QByteArray rest = std::exchange(buffer_, QByteArray());
    if (!Grava(file_, rest))
        Fail("gravar");
    if (!file_.flush())
        Fail("fechar");
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        Fail("fechar");
}
