/*
 * Simulates a power cut under SQLite and under code that syncs through a hook. A default VFS
 * forwards to the real one and saves what each write overwrites, while database syncs and hook
 * syncs share one counter. At the chosen count the syncs stop being recorded, though the program
 * runs on unaware. Restaura then undoes the unsynced database writes and rebuilds the folder from
 * synced content. The callbacks share the one state behind E(), so the order is: construct, Arma,
 * run, close the databases, Restaura.
 */
#include "apagao.h"
#include "platform/files/publicacao.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one write (or truncation) overwrote: the bytes that stood at off, and the file's
// size before it.
struct Desfaz {
    sqlite3_int64 off;
    QByteArray antes;
    sqlite3_int64 tamanho;
};

// One instance serves the whole process. The callbacks change the lists, maps and counters under
// m; vfs lives here because SQLite keeps a pointer to it while it is registered.
struct Estado {
    std::mutex m;
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs{};
    QString pasta;
    bool armado = false;
    // corte is the 1-based number of the sync at which the power goes; 0 means count without
    // cutting.
    int corte = 0, contadas = 0;
    bool cortou = false;
    int abertos = 0;
    // Per database file, what its writes since its last sync overwrote, in order.
    QHash<QString, QList<Desfaz>> pendente;
    // Files deleted after the cut: the disk still has them.
    QSet<QString> apagadosDepois;
    // The folder's files by inode: their content as last synced, or as they stood when the
    // watch began.
    QHash<quint64, QByteArray> sincronizado;
    // pastaSincronizada holds the names as of the last folder sync, pastaNoCorte the names present
    // at the cut. Both carry only synced content.
    QMap<QString, QByteArray> pastaSincronizada, pastaNoCorte;
};

Estado &E()
{
    static Estado e;
    return e;
}

// Keyed by device and inode, so synced content follows a file through a rename: written and synced
// under a temporary name, it is found again under the final one. Device 1, inode 5 gives 2^40 + 5.
quint64 Inode(const struct stat &st)
{
    return (quint64(st.st_dev) << 40) ^ quint64(st.st_ino);
}

// The folder's entries with each file's synced content (none: nothing of it is on disk).
QMap<QString, QByteArray> Entradas(const Estado &e)
{
    QMap<QString, QByteArray> m;
    const QDir dir(e.pasta);
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(dir.filePath(n)).constData(), &st) == 0)
            m.insert(n, e.sincronizado.value(Inode(st)));
    }
    return m;
}

// One sync point; true when the power goes here.
bool Conta(Estado &e)
{
    // The caller holds the mutex. After the cut every sync point answers true, so nothing later is
    // taken as durable.
    if (!e.armado || e.cortou)
        return e.cortou;
    ++e.contadas;
    // With corte 3, the first two calls return false and the third cuts.
    if (e.corte == 0 || e.contadas < e.corte)
        return false;
    e.cortou = true;
    // Taken before the caller records this sync, so the content of the sync that cuts is not in
    // the snapshot.
    e.pastaNoCorte = Entradas(e);
    return true;
}

QByteArray LeTudo(int fd)
{
    QByteArray b;
    char buf[65536];
    // pread leaves the descriptor's own position alone, so the caller whose file is being synced
    // doesn't notice.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n <= 0)
            break;
        b.append(buf, qsizetype(n));
        at += n;
    }
    return b;
}

// The folder's syncs and its files' syncs, as the files' hook sees them.
int SincronizaNaPasta(int fd)
{
    Estado &e = E();
    {
        std::lock_guard<std::mutex> g(e.m);
        if (!Conta(e)) {
            struct stat st {};
            if (::fstat(fd, &st) == 0) {
                // Syncing a file makes its content durable but not its name: a new file enters
                // pastaSincronizada only when the folder itself is synced.
                if (S_ISDIR(st.st_mode))
                    e.pastaSincronizada = Entradas(e);
                else
                    e.sincronizado.insert(Inode(st), LeTudo(fd));
            }
        }
    }
    // The real sync runs even after the cut and its result is passed on, so the program under test
    // sees no difference.
    return ::fsync(fd);
}

// Header placed in front of the real VFS's file object, both in the single block SQLite allocates
// from szOsFile. base must stay first, since A() casts the sqlite3_file pointer straight to this
// type.
struct Arquivo {
    sqlite3_file base;
    // A pointer because SQLite hands over raw memory and runs no constructors; Open allocates it
    // and Close deletes it.
    QString *nome;
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};
Arquivo *A(sqlite3_file *f)
{
    return reinterpret_cast<Arquivo *>(f);
}

// What [off, off + n) held, and the size, before a change there.
void Guarda(Arquivo *a, sqlite3_int64 off, sqlite3_int64 n)
{
    sqlite3_int64 tamanho = 0;
    a->real()->pMethods->xFileSize(a->real(), &tamanho);
    QByteArray antes;
    // Only bytes inside the old size can be saved. In a 4096-byte file, 100 bytes written at 4050
    // save 46; a write at 4096 saves none, and the size alone undoes it.
    const sqlite3_int64 ate = std::min(off + n, tamanho);
    if (ate > off) {
        antes.resize(qsizetype(ate - off));
        a->real()->pMethods->xRead(a->real(), antes.data(), int(antes.size()), off);
    }
    std::lock_guard<std::mutex> g(E().m);
    E().pendente[*a->nome].append({off, antes, tamanho});
}

// Closing is not a sync, so the file's entries in pendente stay for Restaura.
int Close(sqlite3_file *f)
{
    Arquivo *a = A(f);
    const int rc = a->real()->pMethods ? a->real()->pMethods->xClose(a->real()) : SQLITE_OK;
    delete a->nome;
    std::lock_guard<std::mutex> g(E().m);
    --E().abertos;
    return rc;
}
int Read(sqlite3_file *f, void *p, int n, sqlite3_int64 off)
{
    return A(f)->real()->pMethods->xRead(A(f)->real(), p, n, off);
}
int Write(sqlite3_file *f, const void *p, int n, sqlite3_int64 off)
{
    // Must come before the real write, which destroys the old bytes.
    Guarda(A(f), off, n);
    return A(f)->real()->pMethods->xWrite(A(f)->real(), p, n, off);
}
int Truncate(sqlite3_file *f, sqlite3_int64 size)
{
    sqlite3_int64 tamanho = 0;
    A(f)->real()->pMethods->xFileSize(A(f)->real(), &tamanho);
    // Shrinking from 8192 to 4096 saves the last 4096 bytes along with the old size.
    if (tamanho > size)
        Guarda(A(f), size, tamanho - size);
    return A(f)->real()->pMethods->xTruncate(A(f)->real(), size);
}
int Sync(sqlite3_file *f, int flags)
{
    Estado &e = E();
    {
        std::lock_guard<std::mutex> g(e.m);
        // A sync before the cut makes the file's earlier writes durable, so there is nothing left
        // to undo. From the cut on, the list is kept and goes on growing.
        if (!Conta(e))
            e.pendente.remove(*A(f)->nome);
    }
    return A(f)->real()->pMethods->xSync(A(f)->real(), flags);
}
int FileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return A(f)->real()->pMethods->xFileSize(A(f)->real(), size);
}
int Lock(sqlite3_file *f, int l)
{
    return A(f)->real()->pMethods->xLock(A(f)->real(), l);
}
int Unlock(sqlite3_file *f, int l)
{
    return A(f)->real()->pMethods->xUnlock(A(f)->real(), l);
}
int CheckReserved(sqlite3_file *f, int *r)
{
    return A(f)->real()->pMethods->xCheckReservedLock(A(f)->real(), r);
}
int FileControl(sqlite3_file *f, int op, void *arg)
{
    return A(f)->real()->pMethods->xFileControl(A(f)->real(), op, arg);
}
int SectorSize(sqlite3_file *f)
{
    return A(f)->real()->pMethods->xSectorSize(A(f)->real());
}
int DeviceCharacteristics(sqlite3_file *f)
{
    return A(f)->real()->pMethods->xDeviceCharacteristics(A(f)->real());
}
// SQLite needs the four Shm methods for a write-ahead log with a shared index. Changes to the
// mapped memory don't pass through Write, so they are not recorded.
int ShmMap(sqlite3_file *f, int pg, int sz, int ext, void volatile **pp)
{
    return A(f)->real()->pMethods->xShmMap(A(f)->real(), pg, sz, ext, pp);
}
int ShmLock(sqlite3_file *f, int off, int n, int flags)
{
    return A(f)->real()->pMethods->xShmLock(A(f)->real(), off, n, flags);
}
void ShmBarrier(sqlite3_file *f)
{
    A(f)->real()->pMethods->xShmBarrier(A(f)->real());
}
int ShmUnmap(sqlite3_file *f, int del)
{
    return A(f)->real()->pMethods->xShmUnmap(A(f)->real(), del);
}

// Version 2: no memory-mapped reads, so every change of a file is a write seen here.
const sqlite3_io_methods kMetodos = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReserved,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs *, sqlite3_filename nome, sqlite3_file *f, int flags, int *saida)
{
    Estado &e = E();
    Arquivo *a = A(f);
    // SQLite calls xClose only when pMethods is set, so a failed open ends here with no name to
    // free and no count to take back.
    a->base.pMethods = nullptr;
    const int rc = e.real->xOpen(e.real, nome, a->real(), flags, saida);
    if (rc != SQLITE_OK)
        return rc;
    a->nome = new QString(nome ? QString::fromUtf8(nome) : QString());
    a->base.pMethods = &kMetodos;
    std::lock_guard<std::mutex> g(e.m);
    ++e.abertos;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs *, const char *nome, int syncDir)
{
    Estado &e = E();
    {
        std::lock_guard<std::mutex> g(e.m);
        const QString n = QString::fromUtf8(nome);
        // After the cut a deletion reports success but leaves the file in place, as the disk would
        // still have it.
        if (e.cortou) {
            e.apagadosDepois.insert(n);
            return SQLITE_OK;
        }
        // Restaura opens each listed file without creating it, so an entry for a deleted file
        // would make it fail.
        e.pendente.remove(n);
    }
    return e.real->xDelete(e.real, nome, syncDir);
}

} // namespace

Apagao::Apagao(const QString &pasta)
{
    Estado &e = E();
    e.real = sqlite3_vfs_find(nullptr);
    // A copy keeps the real VFS's other functions; only opening and deleting are replaced.
    e.vfs = *e.real;
    e.vfs.zName = "apagao";
    e.vfs.pNext = nullptr;
    e.vfs.szOsFile = int(sizeof(Arquivo)) + e.real->szOsFile;
    e.vfs.xOpen = Open;
    e.vfs.xDelete = Delete;
    e.pasta = pasta;
    // Registered as the default, so databases opened without naming a VFS come through here.
    // Writes are recorded from now on; counting waits for Arma.
    sqlite3_vfs_register(&e.vfs, 1);
    DefineSincronizacao(SincronizaNaPasta);
}

Apagao::~Apagao()
{
    Estado &e = E();
    DefineSincronizacao(nullptr);
    sqlite3_vfs_unregister(&e.vfs);
    // Makes the real VFS the default again.
    sqlite3_vfs_register(e.real, 1);
    e.pendente.clear();
    e.sincronizado.clear();
    e.armado = e.cortou = false;
}

// Starts a run and takes the folder's present content as the synced baseline. A run armed with 0
// tells, through Sincronizacoes, how many cut points there are to try.
void Apagao::Arma(int corte)
{
    Estado &e = E();
    std::lock_guard<std::mutex> g(e.m);
    e.armado = true;
    e.corte = corte;
    e.contadas = 0;
    e.cortou = false;
    e.apagadosDepois.clear();
    // What stands in the folder now is on disk.
    e.sincronizado.clear();
    const QDir dir(e.pasta);
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(dir.filePath(n)).constData(), &st) == 0) {
            QFile f(dir.filePath(n));
            if (f.open(QIODevice::ReadOnly))
                e.sincronizado.insert(Inode(st), f.readAll());
        }
    }
    e.pastaSincronizada = Entradas(e);
}

// Stops rising at the cut.
int Apagao::Sincronizacoes() const
{
    return E().contadas;
}
bool Apagao::Cortou() const
{
    return E().cortou;
}
int Apagao::Abertos() const
{
    return E().abertos;
}

void Apagao::Restaura(Pasta pasta)
{
    Estado &e = E();
    std::lock_guard<std::mutex> g(e.m);
    // An open connection could still write to files that are being put back.
    ASSERT_EQ(e.abertos, 0) << "a database file is still open";
    for (auto it = e.pendente.begin(); it != e.pendente.end(); ++it) {
        const QByteArray nome = QFile::encodeName(it.key());
        const int fd = ::open(nome.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0) << nome.constData() << ": " << std::strerror(errno);
        const QList<Desfaz> &l = it.value();
        // Newest first, because each entry describes the file just before its own write. An empty
        // file written with A and then B over it goes back to A, then to size 0; the other order
        // would leave A.
        for (qsizetype i = l.size() - 1; i >= 0; --i) {
            ASSERT_EQ(::pwrite(fd, l[i].antes.constData(), size_t(l[i].antes.size()), off_t(l[i].off)),
                      ssize_t(l[i].antes.size()));
            // After the old bytes are back, this cuts off what the write had added past the old
            // end.
            ASSERT_EQ(::ftruncate(fd, off_t(l[i].tamanho)), 0);
        }
        ::close(fd);
    }
    e.pendente.clear();
    // The index of the log is memory of the processes that had the database open.
    for (const QString &n : e.apagadosDepois)
        if (n.endsWith(QLatin1String("-shm")))
            QFile::remove(n);
    const QDir dir(e.pasta);
    // Comes after the undo, which opens files by path. Only the folder's own files go; subfolders
    // are untouched.
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QFile::remove(dir.filePath(n))) << n.toStdString();
    // Suppose a synced file was renamed and the cut came before the folder sync: ComoNoCorte shows
    // the new name, the other choice the names of the last folder sync. Without a cut, both give
    // the latter.
    const QMap<QString, QByteArray> &m = pasta == Pasta::ComoNoCorte && e.cortou ? e.pastaNoCorte : e.pastaSincronizada;
    for (auto it = m.begin(); it != m.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << it.key().toStdString();
        ASSERT_EQ(f.write(it.value()), it.value().size());
    }
    e.armado = e.cortou = false;
    // The rebuilt files are new ones, so the old inode keys no longer apply; another run needs
    // Arma again.
    e.sincronizado.clear();
}

// Reads what is in the folder now, whether synced or not, keyed by name; files that can't be
// opened are left out.
QMap<QString, QByteArray> ConteudoDaPasta(const QString &pasta)
{
    QMap<QString, QByteArray> m;
    const QDir dir(pasta);
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            m.insert(n, f.readAll());
    }
    return m;
}
