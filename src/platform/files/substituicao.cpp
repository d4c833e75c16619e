#include "platform/files/substituicao.h"
#include "platform/files/arquivointeiro.h"
#include "platform/files/errosistema.h"
#include "platform/files/etapas.h"
#include "platform/files/publicacao.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Falha(QString *Causa, const QString &Texto)
{
    if (Causa)
        *Causa = Texto;
    return false;
}

struct Descritor {
    int fd = -1;
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The new bytes under a hidden name of their own in the same folder, synced.
bool GravaOculto(const QString &Caminho, const QByteArray &Bytes, QByteArray &Oculto, QString *Causa)
{
    const QFileInfo info(Caminho);
    Oculto = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    Descritor d{::mkostemp(Oculto.data(), O_CLOEXEC)};
    if (d.fd < 0)
        return Falha(Causa, TextoErroSistema(errno));
    // mkostemp makes it 0600; the file is to read as any other the user writes.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(d.fd, 0666 & ~mascara);
    for (qsizetype feito = 0; feito < Bytes.size();) {
        const ssize_t n = ::write(d.fd, Bytes.constData() + feito, size_t(Bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int erro = n < 0 ? errno : ENOSPC;
            ::unlink(Oculto.constData());
            return Falha(Causa, TextoErroSistema(erro));
        }
        feito += qsizetype(n);
    }
    if (SincronizaDescritor(d.fd) != 0) {
        const int erro = errno;
        ::unlink(Oculto.constData());
        return Falha(Causa, TextoErroSistema(erro));
    }
    return true;
}

} // namespace

TArquivoNoNome ArquivoNoNome(const QString &Caminho)
{
    TArquivoNoNome a;
    struct stat s {};
    if (::stat(QFile::encodeName(Caminho).constData(), &s) != 0)
        return a;
    a.Existe = true;
    a.Regular = S_ISREG(s.st_mode);
    a.Dispositivo = quint64(s.st_dev);
    a.Inode = quint64(s.st_ino);
    a.Tamanho = qint64(s.st_size);
    a.Modificado = qint64(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    return a;
}

bool SubstituiAceito(const QString &Caminho, const QByteArray &Bytes, TArquivoNoNome &Aceito, QString *Causa,
                     bool *Outro)
{
    if (Outro)
        *Outro = false;
    const TArquivoNoNome agora = ArquivoNoNome(Caminho);
    if (agora.Existe && !agora.Regular)
        return GravaArquivoInteiro(Caminho, Bytes, Causa);
    QByteArray oculto;
    if (!GravaOculto(Caminho, Bytes, oculto, Causa))
        return false;
    Etapa("impressao.pdf.pronto");
    const auto desiste = [&](const QString &causa) {
        ::unlink(oculto.constData());
        return Falha(Causa, causa);
    };
    const QString pasta = QFileInfo(Caminho).path();
    Descritor trava{::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    int r;
    do
        r = trava.fd < 0 ? -1 : ::flock(trava.fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0)
        return desiste(TextoErroSistema(errno));
    // Under the lock no other run of this program puts a file under the name.
    const QString outro = QStringLiteral("outro arquivo foi gravado com esse nome depois que ele foi escolhido");
    const TArquivoNoNome atual = ArquivoNoNome(Caminho);
    if (atual.Existe && atual != Aceito) {
        if (Outro)
            *Outro = true;
        return desiste(outro);
    }
    if (!atual.Existe) {
        // Nothing to replace: never over a file another program put there even now.
        QString causa;
        if (!PublicaOculto(QFile::decodeName(oculto), Caminho, &causa)) {
            const bool veio = QFileInfo::exists(Caminho);
            if (Outro)
                *Outro = veio;
            return desiste(veio ? outro : causa);
        }
    } else {
        if (::rename(oculto.constData(), QFile::encodeName(Caminho).constData()) != 0)
            return desiste(TextoErroSistema(errno));
        SincronizaPasta(pasta);
    }
    Aceito = ArquivoNoNome(Caminho);
    return true;
}
