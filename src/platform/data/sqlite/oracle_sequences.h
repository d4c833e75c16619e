#pragma once
// Oracle's sequences on the embedded database. A value drawn is used up, whatever the
// transaction that drew it does: it is taken from a store of its own beside the database
// file ("<file>-seq"), through a connection of its own, and committed there before the
// statement that asked for it goes on. The store's lock is held only for the draw, not for
// its sync to disk, so sessions (and processes) holding the database's write lock never wait
// on each other there, and one waiting for a value finds the lock free at once. The database keeps each sequence's definition in "KORVA$SEQUENCES", and at
// every commit the last value its committed rows may hold: a copy of the file alone, or
// a new store, carries on from there. A token per definition tells the store's row of an
// older sequence (dropped, or a database made anew at the same place) from this one's.
#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class OracleSequences {
public:
    // db: the session's handle; its file names the store. Nothing is opened yet.
    OracleSequences(sqlite3 *db, int busyTimeoutMs);
    ~OracleSequences();
    OracleSequences(const OracleSequences &) = delete;
    OracleSequences &operator=(const OracleSequences &) = delete;

    // Makes or brings up to date the definitions' table, inside the caller's transaction.
    static void PrepareTable(sqlite3 *db);

    // NEXTVAL and CURRVAL; a name without its schema is looked for in KORVA too.
    qint64 NextVal(const QString &name);
    qint64 CurrVal(const QString &name);
    // CREATE / DROP SEQUENCE, with the session's transaction already committed.
    void Create(const QString &name, qint64 start, qint64 step);
    void Drop(const QString &name);

    // Around the session's COMMIT: what was drawn since the last one goes into the
    // definitions first, and is forgotten once the commit holds.
    void BeforeCommit();
    void Committed() { drawn_.clear(); }

private:
    struct Definition {
        QString name, token;
        qint64 last = 0, step = 1;
        bool started = false;
    };
    struct Drawn {
        QString token;
        qint64 value;
    };
    bool find(const QString &name, Definition &d);
    Definition definition(const QString &name);
    qint64 draw(const Definition &d);
    void syncLog();
    void openStore();

    sqlite3 *db_;
    sqlite3 *store_ = nullptr;
    int busyTimeoutMs_;
    sqlite3_stmt *find_ = nullptr;
    QHash<QString, qint64> currval_; // the session's own, by full name
    QHash<QString, Drawn> drawn_;    // since the last commit, by full name
};
