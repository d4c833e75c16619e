#include "payfiles/remessa_arquivo.h"
#include "platform/files/errosistema.h"
#include "platform/exceptions.h"
#include "platform/files/publicacao.h"
#include "platform/text/win1252.h"
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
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

// C0 controls, DEL and the C1 controls: no layout has a place for them.
constexpr bool Controle(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The ASCII characters at the start of u[0..n) narrowed into out, controls as blanks,
// sixteen at a time where the processor has SSE2; how many were.
qsizetype EstreitaAscii(const char16_t *u, qsizetype n, char *out)
{
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i alto = _mm_set1_epi16(short(0xFF80));
    const __m128i espaco = _mm_set1_epi16(0x20);
    const __m128i del = _mm_set1_epi16(0x7F);
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i + 8));
        const __m128i fora = _mm_and_si128(_mm_or_si128(a, b), alto);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) != 0xFFFF)
            break;
        // Below 0x80 from here, so the signed comparison holds.
        const __m128i controles = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(a, espaco), _mm_cmpeq_epi16(a, del)),
                                               _mm_or_si128(_mm_cmplt_epi16(b, espaco), _mm_cmpeq_epi16(b, del)));
        if (_mm_movemask_epi8(controles) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n && u[i] < 0x80; ++i)
        out[i] = Controle(u[i]) ? ' ' : char(u[i]);
    return i;
}

// The folder of a path, for its hidden file and its rename.
QString Pasta(const QString &path)
{
    const QString dir = QFileInfo(path).path();
    return dir.isEmpty() ? QStringLiteral(".") : dir;
}
} // namespace

TArquivoRemessa::TArquivoRemessa() = default;
TArquivoRemessa::~TArquivoRemessa()
{
    Descarta();
}

void TArquivoRemessa::Assign(const QString &path, qint64 lote)
{
    Descarta();
    path_ = path;
    lote_ = lote;
    publicado_ = false;
    buffer_.clear();
}

bool TArquivoRemessa::IsOpen() const
{
    return file_ && escrevendo_;
}

void TArquivoRemessa::Fail(const char *what)
{
    const QString why = file_ ? TextoErroDispositivo(*file_) : QString();
    escrevendo_ = false;
    throw EInOutError(QStringLiteral("Erro de E/S ao %1 %2: %3").arg(QString::fromLatin1(what), path_, why));
}

void TArquivoRemessa::Rewrite()
{
    Descarta();
    publicado_ = false;
    const QFileInfo alvo(path_);
    if (alvo.exists() || alvo.isSymLink())
        throw EInOutError(QStringLiteral("Erro de E/S ao criar %1: %2").arg(path_, TextoErroSistema(EEXIST)));
    // Without a name; hidden and without the bank's extension where it must have one.
    oculto_ = NomeOculto(path_, lote_);
    fd_ = CriaSemNome(Pasta(path_));
    oculto_nomeado_ = fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
    if (oculto_nomeado_)
        fd_ = CriaOculto(oculto_);
    if (fd_ < 0)
        throw EInOutError(QStringLiteral("Erro de E/S ao criar %1: %2").arg(path_, TextoErroSistema(errno)));
    // Written without Qt's own buffer, which would keep the cause of a failed write from
    // the caller: the records' buffer is the only one.
    file_ = std::make_unique<QFile>();
    if (!file_->open(fd_, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        Fail("criar");
    escrevendo_ = true;
}
void TArquivoRemessa::Write(const QString &text)
{
    if (!IsOpen())
        throw EInOutError(QStringLiteral("Erro de E/S 103: arquivo não aberto: %1").arg(path_));
    // Most records are plain ASCII, which Windows-1252 writes byte for byte; anything else
    // goes through the codec, the ASCII part written taken back first.
    const char16_t *u = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype at = buffer_.size();
    buffer_.resize(at + n);
    if (EstreitaAscii(u, n, buffer_.data() + at) < n) {
        buffer_.truncate(at);
        QString limpo = text;
        for (QChar &c : limpo)
            if (Controle(c.unicode()))
                c = QLatin1Char(' ');
        buffer_ += Win1252::Encode(limpo);
    }
}

void TArquivoRemessa::WriteLn(const QString &text)
{
    Write(text);
    buffer_ += "\r\n";
    if (buffer_.size() >= kPedaco) {
        if (!Grava(*file_, buffer_))
            Fail("gravar");
        buffer_.truncate(0); // its memory serves the next records
    }
}

void TArquivoRemessa::Close()
{
    if (!IsOpen())
        return;
    const QByteArray rest = std::exchange(buffer_, QByteArray());
    if (!Grava(*file_, rest))
        Fail("gravar");
    if (!file_->flush())
        Fail("fechar");
    // The file must be on the disk before the batch is recorded as sent with it, and its
    // hidden name too: a run that dies once the batch is recorded leaves it to be named.
    if (SincronizaDescritor(fd_) != 0) {
        escrevendo_ = false;
        throw EInOutError(QStringLiteral("Erro de E/S ao fechar %1: %2").arg(path_, TextoErroSistema(errno)));
    }
    if (oculto_nomeado_)
        SincronizaPasta(Pasta(path_));
    escrevendo_ = false;
}

void TArquivoRemessa::Oculta()
{
    if (!file_ || publicado_)
        throw EInOutError(QStringLiteral("Erro de E/S 103: arquivo não aberto: %1").arg(path_));
    if (oculto_nomeado_)
        return;
    QString why;
    if (!NomeiaOculto(fd_, oculto_, &why))
        throw EInOutError(QStringLiteral("Erro de E/S ao nomear %1: %2").arg(oculto_, why));
    oculto_nomeado_ = true;
}

QIODevice &TArquivoRemessa::Conteudo()
{
    if (!file_ || publicado_)
        throw EInOutError(QStringLiteral("Erro de E/S 103: arquivo não aberto: %1").arg(path_));
    if (!file_->seek(0))
        Fail("ler");
    return *file_;
}

void TArquivoRemessa::Publica()
{
    if (!file_ || publicado_)
        throw EInOutError(QStringLiteral("Erro de E/S 103: arquivo não aberto: %1").arg(path_));
    escrevendo_ = false;
    // Never over another file: one made under this name since the name was chosen stays.
    QString why;
    // A file without a name gets its own at once (linked, never over another file).
    const bool ok = oculto_nomeado_ ? PublicaOculto(oculto_, path_, &why) : NomeiaOculto(fd_, path_, &why);
    if (!ok)
        throw EInOutError(QStringLiteral("Erro de E/S ao nomear %1: %2").arg(path_, why));
    publicado_ = true;
    file_.reset();
    ::close(std::exchange(fd_, -1));
}

void TArquivoRemessa::Descarta()
{
    // Removed while it is still locked: no settling of the folder takes it for a run gone.
    file_.reset();
    if (fd_ >= 0) {
        if (!publicado_ && oculto_nomeado_)
            ::unlink(QFile::encodeName(oculto_).constData());
        ::close(std::exchange(fd_, -1));
    }
    escrevendo_ = false;
    oculto_nomeado_ = false;
    buffer_.clear();
}
