#pragma once
// The host's side of loading libkorvafin.so: dlopen, the exports by name, and the
// session hand-over.
#include "library_loader.h"
#include <QString>

class SqlConnection;

class KorvaLibrary {
public:
    // Looks in Dir, else $KORVA_LIB_DIR, else beside the executable and in ../src, else
    // the loader's path. Raises EInOutError when the library cannot be loaded.
    explicit KorvaLibrary(const QString &Dir = QString());
    KorvaLibrary(const KorvaLibrary &) = delete;
    KorvaLibrary &operator=(const KorvaLibrary &) = delete;

    QString Path() const { return lib_.File(); }
    // An export by its exact name; raises EInOutError when it is missing.
    void *Export(const char *Name) const;
    template <class F>
    F Function(const char *Name) const
    {
        return reinterpret_cast<F>(Export(Name));
    }

    // The host's first call: its open connection goes to the library.
    void DBSync(SqlConnection *Handle) const;
    void LibExit() const;

private:
    KorvaFinLibrary lib_;
};
