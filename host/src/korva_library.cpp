#include "korva_library.h"

#include "korvafin/exports.h"
#include "platform/exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

KorvaLibrary::KorvaLibrary(const QString &Dir)
{
    QStringList candidates;
    if (!Dir.isEmpty())
        candidates << Dir;
    if (const QString env = qEnvironmentVariable("KORVA_LIB_DIR"); !env.isEmpty())
        candidates << env;
    const QString exeDir = QCoreApplication::applicationDirPath();
    candidates << exeDir << exeDir + QStringLiteral("/../src");
    for (const QString &d : candidates) {
        const QString f = QDir(d).absoluteFilePath(QStringLiteral("libkorvafin.so"));
        if (QFileInfo::exists(f)) {
            path_ = f;
            break;
        }
    }
    if (path_.isEmpty())
        path_ = QStringLiteral("libkorvafin.so");
    // Kept mapped after dlclose: Qt keeps type registrations that point into it.
    handle_ = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    if (!handle_)
        throw EInOutError(QStringLiteral("Cannot load %1: %2").arg(path_, QString::fromLocal8Bit(dlerror())));
}

KorvaLibrary::~KorvaLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void *KorvaLibrary::Export(const char *Name) const
{
    void *f = dlsym(handle_, Name);
    if (!f)
        throw EInOutError(QStringLiteral("%1 has no export %2").arg(path_, QString::fromLatin1(Name)));
    return f;
}

void KorvaLibrary::DBSync(SqlConnection *Handle) const
{
    Function<TDBSync>("DBSync")(0, Handle, 0);
}

void KorvaLibrary::LibExit() const
{
    Function<TLibExit>("LibExit")();
}
