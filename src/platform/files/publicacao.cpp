#include "platform/files/publicacao.h"
#include "platform/files/errosistema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QLatin1String kSufixo(".parcial");

QString Pasta(const QString &path)
{
    const QString dir = QFileInfo(path).path();
    return dir.isEmpty() ? QStringLiteral(".") : dir;
}

QString Causa(int erro)
{
    return TextoErroSistema(erro);
}

// Whether the name still names the file open on fd (it may have been renamed or removed
// between the open and the lock).
bool MesmoArquivo(int fd, const QByteArray &nome)
{
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::lstat(nome.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name the hidden file stands for and its key; false for any other file.
bool LeNomeOculto(const QString &arquivo, QString &destino, qint64 &chave)
{
    if (!arquivo.startsWith(u'.') || !arquivo.endsWith(kSufixo))
        return false;
    const QString meio = arquivo.mid(1, arquivo.size() - 1 - kSufixo.size());
    const qsizetype ponto = meio.lastIndexOf(u'.');
    if (ponto <= 0)
        return false;
    bool ok = false;
    chave = meio.mid(ponto + 1).toLongLong(&ok);
    destino = meio.left(ponto);
    return ok && !meio.mid(ponto + 1).startsWith(u'+') && !meio.mid(ponto + 1).startsWith(u'-');
}
} // namespace

QString NomeOculto(const QString &destino, qint64 chave)
{
    return Pasta(destino) + QStringLiteral("/.") + QFileInfo(destino).fileName() + u'.' + QString::number(chave) +
        kSufixo;
}

int CriaOculto(const QString &oculto)
{
    const QByteArray nome = QFile::encodeName(oculto);
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // Locked at once; a folder's settling that took it in between removed it.
    if (::flock(fd, LOCK_EX) != 0 || !MesmoArquivo(fd, nome)) {
        const int erro = errno ? errno : ENOENT;
        ::close(fd);
        errno = erro;
        return -1;
    }
    return fd;
}

int CriaSemNome(const QString &pasta)
{
    // Naming it later goes through its descriptor's entry in /proc.
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd"))) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const QByteArray p = QFile::encodeName(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    return ::open(p.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
}

bool NomeiaOculto(int fd, const QString &oculto, QString *causa)
{
    const QByteArray origem = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray nome = QFile::encodeName(oculto);
    // Locked before it has a name: no settling of the folder ever sees it unlocked.
    if (::flock(fd, LOCK_EX) != 0 ||
        ::linkat(AT_FDCWD, origem.constData(), AT_FDCWD, nome.constData(), AT_SYMLINK_FOLLOW) != 0) {
        if (causa)
            *causa = Causa(errno);
        return false;
    }
    SincronizaPasta(Pasta(oculto));
    return true;
}

namespace {
std::function<int(int)> &Sincronizacao()
{
    static std::function<int(int)> s;
    return s;
}
} // namespace

void DefineSincronizacao(std::function<int(int)> sincroniza)
{
    Sincronizacao() = std::move(sincroniza);
}

int SincronizaDescritor(int fd)
{
    return Sincronizacao() ? Sincronizacao()(fd) : ::fsync(fd);
}

void SincronizaPasta(const QString &pasta)
{
    const QByteArray p = QFile::encodeName(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        SincronizaDescritor(fd);
        ::close(fd);
    }
}

bool PublicaOculto(const QString &oculto, const QString &destino, QString *causa)
{
    const QByteArray de = QFile::encodeName(oculto), para = QFile::encodeName(destino);
    int rc = ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the one-step form: a second name, then the hidden one goes.
        rc = ::link(de.constData(), para.constData());
        if (rc == 0 || errno == EEXIST) {
            struct stat a {
            }, b{};
            const bool mesmo = ::stat(de.constData(), &a) == 0 && ::stat(para.constData(), &b) == 0 &&
                a.st_dev == b.st_dev && a.st_ino == b.st_ino;
            rc = mesmo ? ::unlink(de.constData()) : -1;
            if (!mesmo)
                errno = EEXIST;
        }
    }
    if (rc != 0) {
        if (causa)
            *causa = Causa(errno);
        return false;
    }
    SincronizaPasta(Pasta(destino));
    return true;
}

QStringList AcertaOcultos(const QString &pasta, const std::function<bool(qint64, const QString &)> &registrado)
{
    QStringList feito;
    if (pasta.isEmpty())
        return feito;
    const QDir dir(pasta);
    const QStringList ocultos =
        dir.entryList({QStringLiteral(".*") + kSufixo}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &arquivo : ocultos) {
        QString nome;
        qint64 chave = 0;
        if (!LeNomeOculto(arquivo, nome, chave))
            continue;
        const QString oculto = dir.filePath(arquivo), destino = dir.filePath(nome);
        const QByteArray o = QFile::encodeName(oculto);
        struct Aberto {
            int fd;
            ~Aberto()
            {
                if (fd >= 0)
                    ::close(fd);
            }
        } aberto{::open(o.constData(), O_RDONLY | O_CLOEXEC)};
        // Its writer still holds it, or it went meanwhile: not this look's to settle.
        if (aberto.fd < 0 || ::flock(aberto.fd, LOCK_EX | LOCK_NB) != 0 || !MesmoArquivo(aberto.fd, o))
            continue;
        QString causa;
        if (registrado(chave, destino)) {
            if (PublicaOculto(oculto, destino, &causa))
                feito << QStringLiteral("%1 publicado: estava registrado e não tinha sido posto no diretório")
                             .arg(destino);
            else
                feito << QStringLiteral("%1 está registrado e não pôde ser posto no diretório (%2); fica em %3")
                             .arg(destino, causa, oculto);
        } else if (::unlink(o.constData()) == 0) {
            SincronizaPasta(pasta);
            feito << QStringLiteral("%1 removido: não foi registrado").arg(oculto);
        } else {
            feito << QStringLiteral("%1 não foi registrado e não pôde ser removido (%2)").arg(oculto, Causa(errno));
        }
    }
    return feito;
}
