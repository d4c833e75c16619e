/*
 * Finds the library on disk, opens it with dlopen and looks up its exports, turning failures into
 * EInOutError. One handle is kept at a time; handle_ and file_ are set by Load and cleared by
 * Unload, which the destructor also runs.
 */
#include "library_loader.h"
#include "platform/exceptions.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

static const char kLibraryName[] = "libkorvafin.so";

KorvaFinLibrary::~KorvaFinLibrary()
{
    Unload();
}

QStringList KorvaFinLibrary::Candidates(const QString &Dir)
{
    QStringList c;
    if (!Dir.isEmpty())
        c.append(QDir(Dir).absoluteFilePath(QLatin1String(kLibraryName)));
    const QByteArray env = qgetenv("KORVA_LIB_DIR");
    if (!env.isEmpty())
        c.append(QDir(QString::fromLocal8Bit(env)).filePath(QLatin1String(kLibraryName)));
    // applicationDirPath needs the application object; before it exists, the last two places are
    // left out.
    if (QCoreApplication::instance()) {
        const QDir app(QCoreApplication::applicationDirPath());
        c.append(app.filePath(QLatin1String(kLibraryName)));
        c.append(QDir(app.filePath(QStringLiteral("../src"))).absoluteFilePath(QLatin1String(kLibraryName)));
    }
    return c;
}

void KorvaFinLibrary::Load(const QString &file, bool Resident)
{
    // The old library goes first, so after a failed Load nothing is loaded and File() is empty.
    Unload();
    QString path = file;
    if (path.isEmpty()) {
        for (const QString &c : Candidates())
            if (QFileInfo::exists(c)) {
                path = c;
                break;
            }
        if (path.isEmpty())
            throw EInOutError(QStringLiteral("%1 não foi encontrada (procurada em: %2)")
                                  .arg(QLatin1String(kLibraryName), Candidates().join(QStringLiteral(", "))));
    }
    // Clears an older error, so that the text raised below is this dlopen's own.
    dlerror();
    handle_ = dlopen(QFile::encodeName(path).constData(),
                     Resident ? RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE : RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw EInOutError(
            QStringLiteral("não foi possível carregar %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    // Set only after success, as Symbol names this path in its message.
    file_ = path;
}

void *KorvaFinLibrary::Symbol(const char *name) const
{
    if (!handle_)
        throw EInOutError(QStringLiteral("%1 não está carregada").arg(QLatin1String(kLibraryName)));
    dlerror();
    void *p = dlsym(handle_, name);
    if (!p)
        throw EInOutError(QStringLiteral("%1 não exporta %2").arg(file_, QLatin1String(name)));
    return p;
}

void KorvaFinLibrary::Unload()
{
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
    file_.clear();
}
