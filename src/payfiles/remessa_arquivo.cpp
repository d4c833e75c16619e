#include "payfiles/remessa_arquivo.h"
#include "platform/exceptions.h"
#include "platform/text/win1252.h"
#include <utility>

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
    throw EInOutError(QStringLiteral("I/O error: %1 %2: %3").arg(QString::fromLatin1(what), path_, why));
}

void TArquivoRemessa::Rewrite()
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        Fail("creating");
}

void TArquivoRemessa::Write(const QString &text)
{
    if (!file_.isOpen())
        throw EInOutError(QStringLiteral("I/O error 103: file not open: %1").arg(path_));
    // Most records are plain ASCII, which Windows-1252 writes byte for byte. Both loops
    // have no early exit, so the compiler runs them a vector at a time.
    const char16_t *u = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    char16_t todos = 0;
    for (qsizetype i = 0; i < n; ++i)
        todos |= u[i];
    if (todos >= 0x80) {
        buffer_ += Win1252::Encode(text);
        return;
    }
    const qsizetype at = buffer_.size();
    buffer_.resize(at + n);
    char *out = buffer_.data() + at;
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char(u[i]);
}

void TArquivoRemessa::WriteLn(const QString &text)
{
    Write(text);
    buffer_ += "\r\n";
    if (buffer_.size() >= kPedaco) {
        if (!Grava(file_, buffer_))
            Fail("writing");
        buffer_.truncate(0); // its memory serves the next records
    }
}

void TArquivoRemessa::Close()
{
    if (!file_.isOpen())
        return;
    const QByteArray rest = std::exchange(buffer_, QByteArray());
    if (!Grava(file_, rest))
        Fail("writing");
    if (!file_.flush())
        Fail("closing");
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        Fail("closing");
}
