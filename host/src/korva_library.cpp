/*
 * Finds the library file, loads it resident through KorvaFinLibrary, and calls its exports by
 * exact name.
 */
#include "korva_library.h"

#include "korvafin/exports.h"

#include <QFileInfo>

KorvaLibrary::KorvaLibrary(const QString &Dir)
{
    QString path = QStringLiteral("libkorvafin.so"); // else the loader's own search path
    for (const QString &f : KorvaFinLibrary::Candidates(Dir))
        if (QFileInfo::exists(f)) {
            path = f;
            break;
        }
    lib_.Load(path, true);
}

void *KorvaLibrary::Export(const char *Name) const
{
    return lib_.Symbol(Name);
}

void KorvaLibrary::DBSync(SqlConnection *Handle) const
{
    // Function raises before the call when the export is missing, so no null pointer is called.
    Function<TDBSync>("DBSync")(0, Handle, 0);
}

void KorvaLibrary::LibExit() const
{
    Function<TLibExit>("LibExit")();
}
