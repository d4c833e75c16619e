#include "oracle_sequences.h"
#include "oracle_functions.h"
#include "oracle_sqlite.h"
#include "../../exceptions.h"
#include <sqlite3.h>
#include <QStringList>
#include <chrono>
#include <thread>

namespace {

[[noreturn]] void fail(sqlite3 *db, int rc)
{
    throw EDatabaseError(OracleErrorText(db, rc));
}

// One statement, finalized on leaving (or only reset, when it is kept for the next time).
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) : db_(db)
    {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
        if (rc != SQLITE_OK)
            fail(db, rc);
    }
    Statement(sqlite3 *db, sqlite3_stmt *&kept, const char *sql) : db_(db), kept_(true)
    {
        if (!kept) {
            const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr);
            if (rc != SQLITE_OK)
                fail(db, rc);
        }
        s_ = kept;
    }
    ~Statement()
    {
        if (kept_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        } else {
            sqlite3_finalize(s_);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &Bind(int i, const QString &text)
    {
        const QByteArray u = text.toUtf8();
        sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &Bind(int i, qint64 v)
    {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    int StepCode() { return sqlite3_step(s_); }
    // True on a row, false when done; any other outcome raises.
    bool Step()
    {
        const int rc = StepCode();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(db_, rc);
        return rc == SQLITE_ROW;
    }
    qint64 Int(int c) const { return sqlite3_column_int64(s_, c); }
    QString Text(int c) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s_, c)),
                                 sqlite3_column_bytes(s_, c));
    }

private:
    sqlite3 *db_;
    sqlite3_stmt *s_ = nullptr;
    bool kept_ = false;
};

QString missing(const QString &name)
{
    return QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name);
}

} // namespace

OracleSequences::OracleSequences(sqlite3 *db, int busyTimeoutMs) : db_(db), busyTimeoutMs_(busyTimeoutMs) {}

OracleSequences::~OracleSequences()
{
    if (find_)
        sqlite3_finalize(find_);
    if (store_)
        sqlite3_close_v2(store_);
}

void OracleSequences::PrepareTable(sqlite3 *db)
{
    OracleExec(db,
               "CREATE TABLE IF NOT EXISTS \"KORVA$SEQUENCES\" (NAME VARCHAR2(100) PRIMARY KEY,"
               " LAST_VALUE INTEGER NOT NULL, STEP INTEGER NOT NULL, STARTED INTEGER NOT NULL, TOKEN VARCHAR2(16))");
    bool hasToken;
    {
        Statement s(db, "SELECT 1 FROM pragma_table_info('KORVA$SEQUENCES') WHERE name = 'TOKEN'");
        hasToken = s.Step();
    }
    // A file made before the store had no tokens: its sequences get theirs now.
    if (!hasToken)
        OracleExec(db, "ALTER TABLE \"KORVA$SEQUENCES\" ADD COLUMN TOKEN VARCHAR2(16)");
    OracleExec(db, "UPDATE \"KORVA$SEQUENCES\" SET TOKEN = lower(hex(randomblob(8))) WHERE TOKEN IS NULL");
}

bool OracleSequences::find(const QString &name, Definition &d)
{
    QStringList tries{name.toUpper()};
    if (!name.contains(u'.'))
        tries.append(QStringLiteral("KORVA.") + name.toUpper());
    for (const QString &n : tries) {
        Statement s(db_, find_,
                    "SELECT NAME, LAST_VALUE, STEP, STARTED, TOKEN FROM \"KORVA$SEQUENCES\" WHERE NAME = ?1");
        s.Bind(1, n);
        if (s.Step()) {
            d.name = s.Text(0);
            d.last = s.Int(1);
            d.step = s.Int(2);
            d.started = s.Int(3) != 0;
            d.token = s.Text(4);
            return true;
        }
    }
    return false;
}

OracleSequences::Definition OracleSequences::definition(const QString &name)
{
    Definition d;
    if (!find(name, d))
        throw EDatabaseError(missing(name));
    return d;
}

void OracleSequences::openStore()
{
    if (store_)
        return;
    const char *file = sqlite3_db_filename(db_, "main");
    const QByteArray path = file && *file ? QByteArray(file) + "-seq" : QByteArrayLiteral(":memory:");
    const int rc = sqlite3_open_v2(path.constData(), &store_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK)
            throw EDatabaseError(QStringLiteral("ORA-12154: não foi possível abrir o arquivo de sequências %1: %2")
                                     .arg(QString::fromUtf8(path), CausaSqlite(store_, rc, QString::fromUtf8(path))));
        sqlite3_busy_timeout(store_, busyTimeoutMs_);
        sqlite3_extended_result_codes(store_, 1);
        // Each draw is on disk before the statement that asked for it goes on, synced by the
        // draw itself once the store's lock is let go (see draw).
        // A store made now takes its log with the file locked whole, and SQLite does not wait
        // for a process that has it open at the same moment: tried again within the lock wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
        for (int wal;;) {
            wal = sqlite3_exec(store_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            if ((wal & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= until) {
                if (wal != SQLITE_OK)
                    fail(store_, wal);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        OracleExec(store_, "PRAGMA synchronous=NORMAL");
        OracleExec(store_,
                   "CREATE TABLE IF NOT EXISTS SEQUENCES (NAME TEXT PRIMARY KEY, TOKEN TEXT NOT NULL,"
                   " LAST_VALUE INTEGER NOT NULL)");
    } catch (...) {
        sqlite3_close_v2(store_);
        store_ = nullptr;
        throw;
    }
}

qint64 OracleSequences::draw(const Definition &d)
{
    openStore();
    // The next value is past both what the store handed out and what the database's
    // committed rows may hold.
    const auto further = [&](qint64 a, qint64 b) { return d.step >= 0 ? qMax(a, b) : qMin(a, b); };
    qint64 next = d.started ? d.last + d.step : d.last;
    OracleExec(store_, "BEGIN IMMEDIATE");
    try {
        {
            Statement s(store_, "SELECT TOKEN, LAST_VALUE FROM SEQUENCES WHERE NAME = ?1");
            s.Bind(1, d.name);
            if (s.Step() && s.Text(0) == d.token)
                next = further(next, s.Int(1) + d.step);
        }
        {
            Statement s(store_,
                        "INSERT INTO SEQUENCES (NAME, TOKEN, LAST_VALUE) VALUES (?1, ?2, ?3)"
                        " ON CONFLICT (NAME) DO UPDATE SET TOKEN = excluded.TOKEN, LAST_VALUE = excluded.LAST_VALUE");
            s.Bind(1, d.name).Bind(2, d.token).Bind(3, next).Step();
        }
        OracleExec(store_, "COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(store_))
            sqlite3_exec(store_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    syncLog();
    return next;
}

// The commit wrote the draw into the store's log; the sync puts it on disk. Done with the
// lock let go: a sync takes the disk's time, milliseconds on a busy one, and a lock held
// that long leaves only moments free between one process's draws, which the others' waits
// keep missing. Held for the draw alone, the lock is free nearly all the time. Whatever the
// log held before this draw, another process's draws included, is synced with it; a log
// started over was checkpointed into the store's synced file first.
void OracleSequences::syncLog()
{
    sqlite3_file *log = nullptr;
    int rc = sqlite3_file_control(store_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    // No log open: a store without one (in memory) commits in place.
    if (rc == SQLITE_OK && log && log->pMethods)
        rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK)
        throw EDatabaseError(OracleErrorText(rc, QString::fromUtf8(sqlite3_errstr(rc))));
}

qint64 OracleSequences::NextVal(const QString &name)
{
    const Definition d = definition(name);
    const qint64 v = draw(d);
    currval_.insert(d.name, v);
    drawn_.insert(d.name, {d.token, v});
    return v;
}

qint64 OracleSequences::CurrVal(const QString &name)
{
    const Definition d = definition(name);
    const auto it = currval_.constFind(d.name);
    if (it == currval_.constEnd())
        throw EDatabaseError(
            QStringLiteral("ORA-08002: a sequência %1.CURRVAL ainda não foi definida nesta sessão").arg(name));
    return *it;
}

void OracleSequences::Create(const QString &name, qint64 start, qint64 step)
{
    Statement s(db_,
                "INSERT INTO \"KORVA$SEQUENCES\" (NAME, LAST_VALUE, STEP, STARTED, TOKEN)"
                " VALUES (?1, ?2, ?3, 0, lower(hex(randomblob(8))))");
    const int rc = s.Bind(1, name).Bind(2, start).Bind(3, step).StepCode();
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw EDatabaseError(QStringLiteral("ORA-00955: o nome %1 já é usado por um objeto existente").arg(name));
    if (rc != SQLITE_DONE)
        fail(db_, rc);
    currval_.remove(name);
    drawn_.remove(name);
}

void OracleSequences::Drop(const QString &name)
{
    Statement s(db_, "DELETE FROM \"KORVA$SEQUENCES\" WHERE NAME = ?1");
    s.Bind(1, name).Step();
    if (sqlite3_changes(db_) == 0)
        throw EDatabaseError(missing(name));
    currval_.remove(name);
    drawn_.remove(name);
}

void OracleSequences::BeforeCommit()
{
    for (auto it = drawn_.constBegin(); it != drawn_.constEnd(); ++it) {
        Statement s(db_,
                    "UPDATE \"KORVA$SEQUENCES\" SET LAST_VALUE = ?2, STARTED = 1 WHERE NAME = ?1 AND TOKEN = ?3"
                    " AND (STARTED = 0 OR (STEP >= 0 AND LAST_VALUE < ?2) OR (STEP < 0 AND LAST_VALUE > ?2))");
        s.Bind(1, it.key()).Bind(2, it->value).Bind(3, it->token).Step();
    }
}
