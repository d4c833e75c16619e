#pragma once
// A power cut emulated in the test's own process. Every file SQLite opens goes through a
// VFS that keeps, for each file, what its writes since the last sync overwrote; the
// remittance folder's syncs go through the files' sync hook, which notes each file's
// content as synced and the folder's entries as synced. At the nth sync of the watched
// stretch the power goes: that sync and every write after it never reach the disk. The run
// goes on to its end (its process would have died there: what it does afterwards never
// reaches the disk either), then Restaura puts the files back as the disk would hold them
// after the cut.
#include <QByteArray>
#include <QMap>
#include <QString>

class Apagao {
public:
    // The folder's entries after the cut: as its last sync left them, or as they stood at
    // the cut (a file system may keep a rename it was never asked to sync).
    enum class Pasta {
        ComoSincronizada,
        ComoNoCorte
    };

    // Installs the VFS as SQLite's default; the previous one comes back on destruction.
    explicit Apagao(const QString &pasta);
    ~Apagao();
    Apagao(const Apagao &) = delete;
    Apagao &operator=(const Apagao &) = delete;

    // From here the syncs are counted; corte 0 counts them without cutting.
    void Arma(int corte);
    int Sincronizacoes() const;
    bool Cortou() const;
    // The files SQLite holds open through the VFS.
    int Abertos() const;
    // The database files and the folder as the disk holds them after the cut (every file
    // closed first). The writes of the synced stretch before the cut stay.
    void Restaura(Pasta pasta);
};

// A folder's regular files, hidden ones too, with their contents.
QMap<QString, QByteArray> ConteudoDaPasta(const QString &pasta);
