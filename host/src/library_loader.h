#pragma once
// Loads libkorvafin.so as a real host does (dlopen) and finds its exports by name.
#include <QString>
#include <QStringList>

class KorvaFinLibrary {
public:
    KorvaFinLibrary() = default;
    ~KorvaFinLibrary();
    KorvaFinLibrary(const KorvaFinLibrary &) = delete;
    KorvaFinLibrary &operator=(const KorvaFinLibrary &) = delete;

    // Where the host looks, in order: Dir when given, $KORVA_LIB_DIR, beside the
    // executable, the build's src/.
    static QStringList Candidates(const QString &Dir = {});
    // Loads the first candidate that exists (or the given file). Raises EInOutError with
    // the loader's text when it cannot. Resident: the library stays mapped after Unload,
    // as a host needs it (Qt keeps type registrations that point into it).
    void Load(const QString &file = {}, bool Resident = false);
    bool IsLoaded() const { return handle_ != nullptr; }
    QString File() const { return file_; }

    // The export of that name; EInOutError naming it when the library has none.
    void *Symbol(const char *name) const;
    template <class F>
    F Export(const char *name) const
    {
        return reinterpret_cast<F>(Symbol(name));
    }

    void Unload();

private:
    void *handle_ = nullptr;
    QString file_;
};
