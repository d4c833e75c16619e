/*
 * Runs Oracle statements on an SQLite session: a statement's text is looked up or rewritten, then
 * dispatched by kind to the cached-statement runner, the data-definition path, the sequences, or a
 * routine. For queries and DML the path is lookup, a lazy prepare, resolve (which types fit the
 * parameters and result columns), bind, then stepping the rows into variants or a caller's row
 * store. Blocks and routine calls run their inner statements back through the same entry, under a
 * savepoint when a transaction is already open. The session state they share is the statement and
 * schema caches, the sequences, the NLS settings and a count of ended transactions. Data
 * definition must clear the caches, and a commit must store the drawn sequence values first.
 */
#include "oracle_sqlite.h"
#include "oracle_catalogue.h"
#include "oracle_functions.h"
#include "oracle_rewriter.h"
#include "oracle_sequences.h"
#include "../rowstore.h"
#include "../sqltokenizer.h"
#include "../../exceptions.h"
#include <sqlite3.h>
#include <chrono>
#include <cmath>
#include <thread>
#include <type_traits>

using namespace OracleValues;

// ---------------------------------------------------------------- routines

void OracleRoutines::Register(const QString &name, OracleRoutine routine)
{
    // The key is trimmed and upper-cased exactly as Find does it, so the two must change together
    // or registered names stop being found.
    routines_.emplace(name.trimmed().toUpper(), std::move(routine));
}

// The pointer returned leads into the table itself, so it should not be kept across a later
// Register. Null means the name is not registered.
const OracleRoutine *OracleRoutines::Find(const QString &name) const
{
    auto it = routines_.constFind(name.trimmed().toUpper());
    return it == routines_.constEnd() ? nullptr : &it.value();
}

QStringList OracleRoutines::Names() const
{
    // Sorted, so the listing does not depend on the container's own order.
    QStringList n = routines_.keys();
    n.sort();
    return n;
}

// ---------------------------------------------------------------- connection

namespace {

// Maps a declared column type to a field type. The text is cut at the parenthesis: "NUMBER(10,2)"
// gives base NUMBER and arguments 10 and 2, "TIMESTAMP(6) WITH TIME ZONE" gives TIMESTAMP and 6.
// Both out parameters are reset first, so a caller may pass them uninitialised.
TFieldType typeFromDecl(const QString &declIn, int &size, bool &isDate)
{
    const QString decl = declIn.trimmed().toUpper();
    size = 0;
    isDate = false;
    const int open = int(decl.indexOf(u'('));
    const QString base = (open < 0 ? decl : decl.left(open)).trimmed();
    QList<int> args;
    if (open >= 0) {
        const QString inner = decl.mid(open + 1, decl.indexOf(u')') - open - 1);
        // Taking the first word of each argument lets "VARCHAR2(100 CHAR)" yield 100; toInt on the
        // whole "100 CHAR" would give 0.
        for (const QString &a : inner.split(u','))
            args.append(a.trimmed().section(u' ', 0, 0).toInt());
    }
    if (base == QLatin1String("DATE") || base.startsWith(QLatin1String("TIMESTAMP"))) {
        isDate = true;
        return ftDateTime;
    }
    if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT")) {
        // Size 0 stands for no declared length. A bare CHAR is one character long, as in Oracle.
        size = args.isEmpty() ? (base == QLatin1String("CHAR") ? 1 : 0) : args[0];
        return ftString;
    }
    if (base == QLatin1String("CLOB") || base == QLatin1String("NCLOB") || base == QLatin1String("LONG"))
        return ftMemo;
    if (base == QLatin1String("BLOB") || base == QLatin1String("RAW") || base == QLatin1String("LONG RAW"))
        return ftBlob;
    if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") || base == QLatin1String("SMALLINT"))
        return ftInteger;
    if (base == QLatin1String("NUMBER") || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")) {
        // Without decimals the precision picks the type: 9 digits fit 32 bits and 18 fit 64, so
        // NUMBER(9) is ftInteger, NUMBER(10) ftLargeint and NUMBER(38) ftFloat. NUMBER(10,2) and a
        // bare NUMBER fall through to ftFloat.
        if (!args.isEmpty() && (args.size() < 2 || args[1] == 0))
            return args[0] <= 9 ? ftInteger : (args[0] <= 18 ? ftLargeint : ftFloat);
        return ftFloat;
    }
    if (base == QLatin1String("FLOAT") || base == QLatin1String("REAL") || base == QLatin1String("DOUBLE"))
        return ftFloat;
    // An unrecognised type is text of size 0, the one string form that follow() in step still lets
    // an integer value replace.
    return ftString;
}

// One rewritten statement with what was learned about it. The cache and a running call share it
// through shared_ptr, so dropping it from the cache does not pull it from under the call.
struct Prepared {
    OracleStatement st;
    // Null until the first step, which prepares it and keeps it for later runs.
    sqlite3_stmt *stmt = nullptr;
    // Set while stmt is being bound and stepped. It makes a nested run of the same text take a
    // separate statement, and keeps schemaChanged from evicting the entry.
    bool busy = false;
    bool resolved = false;     // parameter targets and columns worked out
    QVector<char> paramTarget; // 'D' date, 'N' number, 'S' text, 0 unknown
    QVector<SqlColumn> columns;
    // Columns whose numbers are day counts and are to be handed out as date-times.
    QVector<char> dateColumn;
    // Columns whose type is settled before any row is read; the others are refined by the values.
    QVector<char> typeKnown;
    // Select items whose date-ness depends on what is bound: column, the parameter that makes
    // it a date (-1: it is one anyway), the parameter subtracted from it (-1: none).
    struct ParamColumn {
        // For example the hint "P:0|P:1" becomes dateParam 0 and minusParam 1, while "D|P:1"
        // becomes -1 and 1.
        int column, dateParam, minusParam;
    };
    QVector<ParamColumn> paramColumns;
    // The callers' names of the last binding whose names all came in the statement's order,
    // held (so their text cannot change) to know the same names again by their storage.
    mutable QVector<QString> boundNames;
    ~Prepared()
    {
        // Must happen before the database handle closes, which is why ~Impl empties the cache
        // first.
        if (stmt)
            sqlite3_finalize(stmt);
    }
};

// A trigger fails the statement that fired it, as Oracle's do, never the whole transaction:
// RAISE(ROLLBACK, ...) in a trigger's text becomes RAISE(ABORT, ...), so the session's
// pending work stays.
QString SoOComando(const QString &sql)
{
    const QVector<SqlToken> t = SqlTokenize(sql);
    // Indexes of the tokens that are neither space nor comment, so a comment between CREATE and
    // TRIGGER does not hide the match.
    QVector<int> palavras;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].kind != SqlToken::Space && t[i].kind != SqlToken::Comment)
            palavras << i;
    // Compares the k-th such token regardless of case; past the end it is simply false, so short
    // statements need no length check.
    const auto e = [&](int k, const char *texto) {
        return k < palavras.size() &&
            SqlTokenText(sql, t[palavras[k]]).compare(QLatin1String(texto), Qt::CaseInsensitive) == 0;
    };
    if (!(e(0, "CREATE") && (e(1, "TRIGGER") || ((e(1, "TEMP") || e(1, "TEMPORARY")) && e(2, "TRIGGER")))))
        return sql;
    QString r = sql;
    // Runs from the end because each replacement shortens the text by three characters (ROLLBACK
    // to ABORT): the token positions still to be visited lie before it and stay valid. With fewer
    // than three tokens the loop does not start.
    for (int k = palavras.size() - 3; k >= 0; --k)
        if (e(k, "RAISE") && e(k + 1, "(") && e(k + 2, "ROLLBACK")) {
            const SqlToken &rb = t[palavras[k + 2]];
            r.replace(rb.pos, rb.len, QStringLiteral("ABORT"));
        }
    return r;
}

} // namespace

struct OracleSqliteConnection::Impl {
    // Back pointer to the owner, for its options, NLS settings, Commit and Rollback; set first
    // thing in the constructor.
    OracleSqliteConnection *self = nullptr;
    sqlite3 *db = nullptr;
    // The wait for another session's commit, on the clock: SQLite's own handler adds up the
    // sleeps it asked for, which a busy machine stretches (a 60 s wait failed after 64 s).
    int busyTimeoutMs = 0;
    std::chrono::steady_clock::time_point busySince;
    // SQLite's busy handler: a non-zero return tries the lock again, zero gives up and lets the
    // statement fail as busy.
    static int WaitForLock(void *arg, int times)
    {
        auto *d = static_cast<Impl *>(arg);
        const auto now = std::chrono::steady_clock::now();
        // SQLite counts the calls for one lock from 0, so a zero marks a new wait and restarts the
        // clock.
        if (times == 0)
            d->busySince = now;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - d->busySince).count();
        if (waited >= d->busyTimeoutMs)
            return 0;
        // Short sleeps first: most locks are held for a moment.
        const qint64 step = times < 10 ? 2 * (times + 1) : 50;
        // The sleeps grow as 2, 4 ... 20 ms over the first ten calls, 110 ms in all, then stay at
        // 50 ms. The last one is cut to the time left: with 30 ms remaining it sleeps 30, not 50.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(step, d->busyTimeoutMs - waited)));
        return 1;
    }
    QHash<QString, std::shared_ptr<Prepared>> cache;
    QHash<QString, QHash<QString, QString>> tableColumns; // table -> column -> declared type ("#n" too)
    // Negative answers are kept too, so a table created later is seen only because schemaChanged
    // empties this.
    QHash<QString, bool> tableExists;
    std::unique_ptr<OracleSequences> sequences;
    // whole() compares this count before and after its work to learn whether its savepoint can
    // still exist.
    quint64 ended = 0; // transactions the session ended (COMMIT, ROLLBACK)

    ~Impl()
    {
        // The order matters: cached statements and the sequences' kept statement both belong to
        // db, and close_v2 would leave the connection lingering while any were still unfinalized.
        cache.clear();
        sequences.reset();
        if (db)
            sqlite3_close_v2(db);
    }

    [[noreturn]] void raise(int rc) { throw EDatabaseError(OracleErrorText(db, rc)); }

    void exec(const char *sql) { OracleExec(db, sql); }

    // Compiles exactly one statement; the caller owns the result. Persistent, since cached
    // statements live long.
    sqlite3_stmt *prepare(const QString &sql)
    {
        const QByteArray u = sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (rc != SQLITE_OK)
            raise(rc);
        // SQLite reports success with no statement for text that is empty or holds nothing but
        // comments.
        if (!stmt)
            throw EDatabaseError(OraComandoInvalido());
        // SQLite compiles the first statement and points tail at the rest. "DELETE FROM A;" leaves
        // nothing and passes; "DELETE FROM A; DELETE FROM B" leaves the second one and is refused
        // rather than silently dropped.
        for (; tail && *tail; ++tail)
            if (!isspace(static_cast<unsigned char>(*tail))) {
                sqlite3_finalize(stmt);
                throw EDatabaseError(QStringLiteral("ORA-00933: comando SQL não encerrado adequadamente"));
            }
        return stmt;
    }

    // Opens the transaction Oracle has implicitly, or joins the one already open. IMMEDIATE takes
    // the write lock here, where the busy handler can wait for it; a transaction that began by
    // reading may be refused at once when it turns to writing.
    void beginWrite()
    {
        if (sqlite3_get_autocommit(db))
            exec("BEGIN IMMEDIATE");
    }

    // Answers for views as well as tables. The rewriter asks through this while it works, so
    // cached rewrites depend on the schema.
    bool isTable(const QString &name)
    {
        auto it = tableExists.constFind(name);
        if (it != tableExists.constEnd())
            return *it;
        sqlite3_stmt *s = prepare(
            QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE"));
        const QByteArray u = name.toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
        tableExists.insert(name, found);
        return found;
    }

    // Each column is entered twice, by upper-case name and by position: CODE NUMBER(5), NAME
    // VARCHAR2(40) gives CODE, #1, NAME and #2. An unknown table gives an empty map. The reference
    // leads into the cache, so use it before the next lookup or schemaChanged.
    const QHash<QString, QString> &columnsOf(const QString &table)
    {
        auto it = tableColumns.find(table);
        if (it != tableColumns.end())
            return *it;
        QHash<QString, QString> cols;
        sqlite3_stmt *s = prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
        const QByteArray u = table.toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))).toUpper();
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)));
            cols.insert(name, type);
            cols.insert(QStringLiteral("#%1").arg(++n), type);
        }
        sqlite3_finalize(s);
        return *tableColumns.insert(table, cols);
    }

    // The declared type of a column of the statement's tables.
    QString declaredType(const OracleStatement &st, const QString &column)
    {
        // The first table that has the column wins, in the order the statement's table list gives.
        for (const QString &t : st.tables) {
            const auto &cols = columnsOf(t);
            auto it = cols.constFind(column);
            if (it != cols.constEnd())
                return *it;
            // A position such as "#3" is asked of the first table alone; going on would take the
            // third column of some unrelated table.
            if (column.startsWith(u'#'))
                return {};
        }
        return {};
    }

    // Rewrites consulted isTable, and resolved types came from the declarations, so both go stale
    // with the schema and are dropped with it. Entries that are running stay.
    void schemaChanged()
    {
        // No increment in the loop head: erase already returns the next entry.
        for (auto it = cache.begin(); it != cache.end();)
            if (!it.value()->busy)
                it = cache.erase(it);
            else
                ++it;
        tableColumns.clear();
        tableExists.clear();
    }

    // The key is the exact text, so a different spelling or spacing of the same statement is
    // another entry. A rewrite that throws leaves nothing behind in the cache.
    std::shared_ptr<Prepared> lookup(const QString &sql)
    {
        auto it = cache.constFind(sql);
        if (it != cache.constEnd())
            return *it;
        OracleRewriteContext ctx;
        // Without a routine table no name counts as a routine.
        ctx.isRoutine = [this](const QString &n) {
            return self->options_.Routines && self->options_.Routines->Contains(n);
        };
        ctx.isTable = [this](const QString &n) { return isTable(n); };
        auto p = std::make_shared<Prepared>();
        p->st = RewriteOracle(sql, ctx);
        // At the limit the idle entries go together, with no tracking of use. It happens before
        // the insert, so the new statement is not lost with them.
        if (cache.size() > 500)
            schemaChanged();
        // The other kinds are rewritten at each run. A block's inner statements still profit,
        // because they come back here one by one.
        if (p->st.kind == OracleStatement::Query || p->st.kind == OracleStatement::Dml)
            cache.insert(sql, p);
        return p;
    }

    // Works out, once per prepared statement, how parameters are to be bound and what the result
    // columns are. It needs stmt already prepared, since the columns are read from it.
    void resolve(Prepared &p)
    {
        p.paramTarget.resize(p.st.paramNames.size());
        for (int i = 0; i < p.st.paramNames.size(); ++i) {
            char t = 0;
            // value() gives an empty name when the list is shorter, which leaves the target
            // unknown.
            const QString col = p.st.paramColumns.value(i);
            if (!col.isEmpty()) {
                int size;
                bool date;
                const QString decl = declaredType(p.st, col);
                if (!decl.isEmpty()) {
                    const TFieldType ft = typeFromDecl(decl, size, date);
                    // With CODE declared NUMBER(5), a parameter compared with CODE gets 'N'; one
                    // stored in a DATE column gets 'D'. A BLOB column gives 0, so the value's own
                    // type decides.
                    t = date                                                     ? 'D'
                        : (ft == ftInteger || ft == ftLargeint || ft == ftFloat) ? 'N'
                        : (ft == ftString || ft == ftMemo)                       ? 'S'
                                                                                 : 0;
                }
            }
            p.paramTarget[i] = t;
        }
        const int n = sqlite3_column_count(p.stmt);
        p.columns.resize(n);
        p.dateColumn.fill(0, n);
        p.typeKnown.fill(0, n);
        // Hints go by select item, so they are used only if there is one per actual column; a star
        // that expands to several columns breaks the match.
        const bool hints = p.st.itemHints.size() == n;
        for (int c = 0; c < n; ++c) {
            SqlColumn &col = p.columns[c];
            col.Name = QString::fromUtf8(sqlite3_column_name(p.stmt, c));
            const char *decl = sqlite3_column_decltype(p.stmt, c);
            bool date = false;
            // SQLite reports a declared type just for results taken straight from a table column;
            // for an expression it is null and the hint has to serve.
            if (decl) {
                col.DataType = typeFromDecl(QString::fromUtf8(decl), col.Size, date);
                p.typeKnown[c] = 1;
            } else if (hints) {
                QString h = p.st.itemHints[c];
                int minus = -1;
                // "D|P:1" is a date from which parameter 1 is subtracted: minus becomes 1 and the
                // hint is cut back to "D".
                if (h.contains(QLatin1String("|P:"))) {
                    minus = h.section(QLatin1String("|P:"), 1).toInt();
                    h = h.section(u'|', 0, 0);
                }
                if (h == QLatin1String("D"))
                    date = true;
                else if (h.startsWith(QLatin1String("C:"))) {
                    // An expression over a column: its declared type is the default (an
                    // empty result still has a type); the values refine it.
                    const QString d = declaredType(p.st, h.mid(2));
                    if (!d.isEmpty())
                        col.DataType = typeFromDecl(d, col.Size, date);
                }
                // An item led by a parameter cannot be typed until something is bound, so the
                // decision is left to step.
                if (h.startsWith(QLatin1String("P:")))
                    p.paramColumns.append({c, h.mid(2).toInt(), minus});
                else if (date && minus >= 0) {
                    // A date minus a number is a date, but a date minus a date is a number of
                    // days. Which one this is depends on the bound value, so the column is not
                    // marked as a date here.
                    p.paramColumns.append({c, -1, minus});
                    date = false;
                }
                if (date) {
                    col.DataType = ftDateTime;
                    p.typeKnown[c] = 1;
                }
            }
            p.dateColumn[c] = date;
        }
        p.resolved = true;
    }

    // Binds each parameter in the form its target column stores, so that comparisons and inserts
    // behave as with Oracle's implicit conversion. Values the caller passed that the statement
    // does not name are ignored.
    void bind(sqlite3_stmt *stmt, const Prepared &p, const QVector<SqlParam> &params)
    {
        const OracleValues::Nls &nls = self->nls_;
        // Callers pass the parameters in the statement's order: while they come so, the
        // i-th is the first of its name (the statement's names are unique), and a
        // statement of many parameters binds without a search per parameter.
        bool inOrder = true;
        if (p.boundNames.size() < p.st.paramNames.size())
            p.boundNames.resize(p.st.paramNames.size());
        for (int i = 0; i < p.st.paramNames.size(); ++i) {
            const QString &name = p.st.paramNames[i];
            const SqlParam *param = nullptr;
            // A name held from an earlier binding is known by its storage; otherwise the same
            // spelling is the usual case, compared as it is before regardless of case.
            if (inOrder && i < params.size()) {
                const QString &given = params[i].Name;
                QString &held = p.boundNames[i];
                // A slot not yet filled is a null string, and a null name from the caller could
                // share its storage; the isNull test keeps the two from matching.
                if (given.constData() == held.constData() && given.size() == held.size() && !held.isNull()) {
                    param = &params[i];
                } else if (given == name || given.compare(name, Qt::CaseInsensitive) == 0) {
                    param = &params[i];
                    held = given;
                }
            }
            if (!param) {
                // After one miss the remaining parameters are searched by name too, because
                // positions no longer tell anything.
                inOrder = false;
                for (const SqlParam &q : params)
                    if (q.Name.compare(name, Qt::CaseInsensitive) == 0) {
                        param = &q;
                        break;
                    }
            }
            if (!param)
                throw EDatabaseError(
                    QStringLiteral("ORA-01008: nem todas as variáveis são limitadas (:%1 sem valor)").arg(name));
            char target = p.paramTarget.value(i);
            // No column settled the target, so the type the caller declared does. A declared
            // string leaves it unknown, and a text value then goes in as text even if it is all
            // digits.
            if (!target) {
                switch (param->DataType) {
                case ftDate:
                case ftDateTime:
                case ftTime: target = 'D'; break;
                case ftSmallint:
                case ftInteger:
                case ftWord:
                case ftLargeint:
                case ftFloat:
                case ftCurrency:
                case ftBCD: target = 'N'; break;
                default: break;
                }
            }
            const QVariant &v = param->Value;
            // SQLite numbers parameters from 1, and the rewriter wrote them as ?1, ?2 in
            // paramNames order.
            const int idx = i + 1;
            int rc = SQLITE_OK;
            auto bindText = [&](const QString &s) {
                if (s.isEmpty())
                    return sqlite3_bind_null(stmt, idx); // Oracle: '' is NULL
                const QByteArray u = s.toUtf8();
                return sqlite3_bind_text(stmt, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            };
            switch (v.typeId()) {
            // A QVariant holding nothing is NULL.
            case QMetaType::UnknownType: rc = sqlite3_bind_null(stmt, idx); break;
            case QMetaType::QDateTime:
            case QMetaType::QDate: {
                // A plain date counts as midnight, in UTC so that no local clock change can move
                // it.
                const QDateTime dt =
                    v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0), Qt::UTC) : v.toDateTime();
                // An invalid date is NULL. For a text column the date is written in the session's
                // date format; anywhere else the day count is bound.
                if (!dt.isValid())
                    rc = sqlite3_bind_null(stmt, idx);
                else if (target == 'S')
                    rc = bindText(FormatDate(DaysFromDateTime(dt), nls.DateFormat));
                else
                    rc = sqlite3_bind_double(stmt, idx, DaysFromDateTime(dt));
                break;
            }
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt, idx, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                // For a text column 42 is bound as '42'.
                rc = target == 'S' ? bindText(QString::number(v.toLongLong()))
                                   : sqlite3_bind_int64(stmt, idx, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // Written with the session's NLS settings, so the decimal character follows
                // NLS_NUMERIC_CHARACTERS.
                rc = target == 'S' ? bindText(NumberToText(v.toDouble(), nls))
                                   : sqlite3_bind_double(stmt, idx, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString s = v.toString();
                // Blank text is NULL for a date or number target. For text it goes on to bindText,
                // where just the empty string is NULL and spaces are kept.
                if (s.trimmed().isEmpty() && target && target != 'S') {
                    rc = sqlite3_bind_null(stmt, idx);
                    break;
                }
                if (target == 'D') {
                    // Text for a date target is read by the session's date format, so an ALTER
                    // SESSION changes what is accepted here.
                    const auto d = ParseDate(s, nls.DateFormat, true);
                    if (!d)
                        throw EDatabaseError(OraLiteralForaDoFormato() + QStringLiteral(" (:%1 = '%2')").arg(name, s));
                    rc = sqlite3_bind_double(stmt, idx, *d);
                } else if (target == 'N' && ParseInteger(s)) {
                    // Tried before the general number parser so that long keys do not pass through
                    // a double, which is exact for whole numbers only up to 2^53, about 9.007e15.
                    rc = sqlite3_bind_int64(stmt, idx, *ParseInteger(s));
                } else if (target == 'N') {
                    const auto d = ParseNumber(s, nls);
                    if (!d)
                        throw EDatabaseError((OraNumeroInvalido() + QStringLiteral(" (:%1)")).arg(name));
                    // A whole value such as 12.0 is bound as the integer 12, and 12.5 as a double.
                    // The 9e15 bound stays below 2^53, where the conversion is still exact.
                    if (*d == std::floor(*d) && std::fabs(*d) < 9e15)
                        rc = sqlite3_bind_int64(stmt, idx, qint64(*d));
                    else
                        rc = sqlite3_bind_double(stmt, idx, *d);
                } else {
                    rc = bindText(s);
                }
            }
            }
            if (rc != SQLITE_OK)
                raise(rc);
        }
    }

    // Runs a query or DML statement. Rows go to the caller's store when into is given, otherwise
    // into the result.
    SqlResult step(Prepared &p, const QVector<SqlParam> &params, SqlRowStore *into)
    {
        // Comes before the statement is prepared or stepped, so that it runs inside the write
        // transaction and any wait for the lock happens first.
        if (p.st.writes || p.st.kind == OracleStatement::Dml)
            beginWrite();
        if (!p.stmt)
            p.stmt = prepare(p.st.sql);
        if (!p.resolved)
            resolve(p);
        // A routine running inside this very statement may ask for it again.
        const bool own = p.busy;
        // Resetting or rebinding the shared statement would cut off the outer run's rows, so a
        // nested run gets a temporary one. In that case own is true and the guard finalizes it.
        sqlite3_stmt *stmt = own ? prepare(p.st.sql) : p.stmt;
        struct Guard {
            sqlite3_stmt *s;
            bool own;
            bool *busy;
            ~Guard()
            {
                // Runs on every way out, including a failed bind. A statement left unreset would
                // hold its read snapshot open, and bindings left in place would keep their copies
                // of text and blobs.
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
                if (own)
                    sqlite3_finalize(s);
                else
                    *busy = false;
            }
        } guard{stmt, own, &p.busy};
        // A nested run leaves the flag alone, since it belongs to the outer one.
        if (!own)
            p.busy = true;
        bind(stmt, p, params);

        SqlResult r;
        const int n = int(p.columns.size());
        if (n > 0)
            r.Columns = p.columns;
        // Copies for this run: what is bound may turn further columns into dates, and the next run
        // may bind something else.
        QVector<char> dateColumn = p.dateColumn;
        QVector<char> typeKnown = p.typeKnown;
        // The value's type or the declared type is enough, so a NULL declared as a date still
        // counts as one.
        auto boundDate = [&](int param) {
            const QString &name = p.st.paramNames[param];
            for (const SqlParam &q : params)
                if (q.Name.compare(name, Qt::CaseInsensitive) == 0)
                    return q.Value.typeId() == QMetaType::QDateTime || q.Value.typeId() == QMetaType::QDate ||
                        q.DataType == ftDateTime || q.DataType == ftDate;
            return false;
        };
        for (const auto &pc : p.paramColumns) {
            // A select item that starts with a bound date is a date, unless a date is subtracted.
            if ((pc.dateParam < 0 || boundDate(pc.dateParam)) && !(pc.minusParam >= 0 && boundDate(pc.minusParam))) {
                // With :a bound to a date, ":a - 7" comes out as a date-time; with :b a date as
                // well, ":a - :b" stays a number.
                dateColumn[pc.column] = 1;
                typeKnown[pc.column] = 1;
                r.Columns[pc.column].DataType = ftDateTime;
            }
        }
        // An expression's type follows its values.
        auto follow = [&](int c, int type, qint64 i, const char *text, int bytes) {
            SqlColumn &col = r.Columns[c];
            switch (type) {
            case SQLITE_INTEGER:
                // An integer sets the type only while nothing better is known, so it does not turn
                // a column already seen as fractional back into a whole one.
                if (col.DataType == ftUnknown || (col.DataType == ftString && col.Size == 0))
                    col.DataType = std::llabs(i) < 2147483648LL ? ftInteger : ftLargeint;
                break;
            case SQLITE_FLOAT:
                // Text outranks numbers: a column that has held a string stays a string.
                if (col.DataType != ftString)
                    col.DataType = ftFloat;
                break;
            case SQLITE_TEXT: {
                col.DataType = ftString;
                int units = 0; // UTF-16 units of the UTF-8 text
                for (int k = 0; k < bytes; ++k) {
                    const auto ch = static_cast<unsigned char>(text[k]);
                    // Continuation bytes count 0, lead bytes 1, and the lead of a four-byte
                    // sequence 2, because it becomes a surrogate pair. "é" is two bytes and one
                    // unit; an emoji of four bytes is two units. Size ends as the longest value,
                    // or the declared size if that is larger.
                    units += (ch & 0xC0) != 0x80 ? (ch >= 0xF0 ? 2 : 1) : 0;
                }
                col.Size = qMax(col.Size, units);
                break;
            }
            case SQLITE_BLOB: col.DataType = ftBlob; break;
            default: break;
            }
        };
        // Read without a detach check per value.
        const char *const isDate = dateColumn.constData();
        const char *const known = typeKnown.constData();
        int rc;
        qint64 rowCount = 0;
        // Gives the store its width even if no row follows.
        if (into)
            into->Reset(n);
        // A row's cells go to a sink: the column store, or a row of QVariants.
        struct ToVariants {
            // The row starts as invalid variants, which already mean NULL, so SetNull has nothing
            // to do.
            QVector<QVariant> &row;
            void SetInt(int c, qint64 v) { row[c] = QVariant(v); }
            void SetFloat(int c, double v) { row[c] = QVariant(v); }
            void SetDays(int c, double v) { row[c] = DateTimeFromDays(v); }
            void SetText(int c, const char *t, int bytes) { row[c] = QString::fromUtf8(t, bytes); }
            void SetBytes(int c, const char *t, int bytes) { row[c] = QByteArray(t, bytes); }
            void SetNull(int) {}
        };
        // The store's rows are written whole: each cell a value or a null.
        struct ToStore {
            SqlRowStore &rows;
            void SetInt(int c, qint64 v) { rows.SetInt<true>(c, v); }
            void SetFloat(int c, double v) { rows.SetFloat<true>(c, v); }
            void SetDays(int c, double v) { rows.SetDays<true>(c, v); }
            void SetText(int c, const char *t, int bytes) { rows.SetText<true>(c, t, bytes); }
            void SetBytes(int c, const char *t, int bytes) { rows.SetBytes<true>(c, t, bytes); }
            void SetNull(int c) { rows.SetNull(c); }
        };
        // Each cell is taken once as its value and read from there: the column_* calls
        // would find the cell again for its type and for each of its parts. The session
        // runs without SQLite's mutex (SQLITE_OPEN_NOMUTEX), so the value needs none. The
        // store's writers are inlined into the loop (flatten): a call per cell cost as much
        // as the store itself.
        // A column whose type follows its values (an expression's) is looked at per value;
        // a statement with none, as one of table columns, reads without asking.
        bool anyFollows = false;
        for (int c = 0; c < n; ++c)
            anyFollows = anyFollows || (!known[c] && !isDate[c]);
        // follows is a type, not a flag: the lambda is compiled once for true_type and once for
        // false_type, and the second carries no per-cell test.
        auto readRow = [&](auto &sink, auto follows) __attribute__((flatten))
        {
            // What every cell reads, as locals: through the captures it would be read again
            // after each call into SQLite.
            sqlite3_stmt *const st = stmt;
            const int columns = n;
            const char *const date = isDate;
            for (int c = 0; c < columns; ++c) {
                sqlite3_value *value = sqlite3_column_value(st, c);
                const int type = sqlite3_value_type(value);
                qint64 i = 0;
                const char *text = nullptr;
                int bytes = 0;
                switch (type) {
                case SQLITE_INTEGER:
                    i = sqlite3_value_int64(value);
                    // A day count without a time part may be stored as an integer, so dates have
                    // to be recognised here as well as among the floats.
                    if (date[c])
                        sink.SetDays(c, double(i));
                    else
                        sink.SetInt(c, i);
                    break;
                case SQLITE_FLOAT:
                    if (date[c])
                        sink.SetDays(c, sqlite3_value_double(value));
                    else
                        sink.SetFloat(c, sqlite3_value_double(value));
                    break;
                case SQLITE_TEXT:
                    // The text is fetched before its length, so the length is that of the UTF-8
                    // form. The pointer holds only until the next step, so a sink must copy what
                    // it keeps.
                    text = reinterpret_cast<const char *>(sqlite3_value_text(value));
                    bytes = sqlite3_value_bytes(value);
                    sink.SetText(c, text, bytes);
                    break;
                case SQLITE_BLOB:
                    text = static_cast<const char *>(sqlite3_value_blob(value));
                    bytes = sqlite3_value_bytes(value);
                    sink.SetBytes(c, text, bytes);
                    break;
                // NULL says nothing about the type, and follow ignores it as well.
                default: sink.SetNull(c); break;
                }
                if constexpr (decltype(follows)::value)
                    if (!known[c] && !date[c])
                        follow(c, type, i, text, bytes);
            }
        };
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++rowCount;
            if (into) {
                into->BeginWholeRow();
                ToStore sink{*into};
                if (anyFollows)
                    readRow(sink, std::true_type());
                else
                    readRow(sink, std::false_type());
                continue;
            }
            QVector<QVariant> row(n);
            ToVariants sink{row};
            // This path asks the type question per value whether or not a column needs it; only
            // the store path picks the shorter loop.
            readRow(sink, std::true_type());
            r.Rows.append(std::move(row));
        }
        // The message is taken here, before the guard resets the statement on the way out.
        if (rc != SQLITE_DONE)
            throw EDatabaseError(OracleErrorText(db, rc));
        // A column still unknown had no hint that helped and no value but NULL, or no rows at all;
        // it is reported as text.
        for (SqlColumn &c : r.Columns)
            if (c.DataType == ftUnknown)
                c.DataType = ftString;
        // For DML SQLite counts the rows the statement changed itself, without those changed by
        // triggers or foreign key actions.
        if (p.st.kind != OracleStatement::Query)
            r.RowsAffected = sqlite3_changes64(db);
        else
            r.RowsAffected = rowCount;
        return r;
    }

    SqlResult runDdl(const OracleStatement &st)
    {
        self->Commit(); // Oracle commits before data definition
        // Must run before the prepare below: SQLite already refuses a CREATE VIEW at compile time
        // while the old view exists.
        if (!st.preSql.isEmpty())
            exec(st.preSql.toUtf8().constData());
        sqlite3_stmt *s = prepare(SoOComando(st.sql));
        const int rc = sqlite3_step(s);
        sqlite3_finalize(s);
        // Done before the result is checked, since preSql may have dropped a view even if the main
        // statement failed.
        schemaChanged();
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw EDatabaseError(OracleErrorText(db, rc));
        SqlResult r;
        r.RowsAffected = sqlite3_changes64(db);
        return r;
    }

    SqlResult sequenceDdl(const OracleStatement &st)
    {
        // Stores the values drawn so far in the definitions before one is dropped or made, and
        // leaves no transaction open, so the change itself is committed at once.
        self->Commit();
        if (st.kind == OracleStatement::CreateSequence)
            sequences->Create(st.name, st.start, st.step);
        else
            sequences->Drop(st.name);
        return {};
    }

    SqlResult run(const QString &sql, const QVector<SqlParam> &params, SqlRowStore *into = nullptr);

    // A block or a routine's call is one statement to its caller, as in Oracle: an error
    // inside undoes its uncommitted work and nothing before it; a COMMIT inside it stays.
    template <class Work>
    SqlResult whole(Work &&work)
    {
        const quint64 at = ended;
        bool savepoint = false;
        // Without an open transaction no savepoint is set: in SQLite it would open one itself, and
        // the release would then commit the work.
        if (!sqlite3_get_autocommit(db)) {
            exec("SAVEPOINT korva_block");
            savepoint = true;
        }
        SqlResult r;
        try {
            r = work();
        } catch (...) {
            // A COMMIT or ROLLBACK inside took the savepoint with it; a failure that already
            // ended the whole transaction (a full disk) left none to return to: its own
            // error is the one to tell.
            if (savepoint && ended == at && !sqlite3_get_autocommit(db)) {
                // Rolling back to a savepoint leaves it on the stack, so it has to be released
                // too.
                exec("ROLLBACK TO korva_block");
                exec("RELEASE korva_block");
            } else if (!sqlite3_get_autocommit(db)) {
                // Either no transaction was open at the start or the work ended it, so what is
                // uncommitted now was begun inside the work and can all go.
                exec("ROLLBACK");
            }
            throw;
        }
        // After a COMMIT inside the work the savepoint is gone, and releasing it would be an
        // error.
        if (savepoint && ended == at && !sqlite3_get_autocommit(db))
            exec("RELEASE korva_block");
        return r;
    }
};

qint64 OracleNextVal(OracleSqliteConnection *c, const QString &seq)
{
    // The sequences are created at the end of the constructor, so this and CurrVal need a fully
    // opened session.
    return c->d->sequences->NextVal(seq);
}

qint64 OracleCurrVal(OracleSqliteConnection *c, const QString &seq)
{
    return c->d->sequences->CurrVal(seq);
}

QVariant OracleCallRoutine(OracleSqliteConnection *c, const QString &name, const QVector<QVariant> &args)
{
    // A session without a routine table gives the same "not declared" error as an unknown name.
    const OracleRoutine *r = c->Routines() ? c->Routines()->Find(name) : nullptr;
    if (!r)
        throw EDatabaseError(OraNaoDeclarado(name));
    // Called from a block as well as from a statement: a failure of the C++ library inside
    // the routine is a database error either way.
    try {
        // Exceptions of the Exception type pass on untouched; other standard ones are wrapped with
        // the routine's name.
        return (*r)(*c, args);
    } catch (const Exception &) {
        throw;
    } catch (const std::exception &e) {
        throw EDatabaseError(OraRotinaFalhou(name, e));
    }
}

SqlResult OracleSqliteConnection::Impl::run(const QString &sql, const QVector<SqlParam> &params, SqlRowStore *into)
{
    // This shared_ptr keeps the statement alive for the whole run, even if data definition inside
    // a routine clears the cache; st is a reference into it.
    std::shared_ptr<Prepared> p = lookup(sql);
    const OracleStatement &st = p->st;
    switch (st.kind) {
    case OracleStatement::NoOp: return {};
    case OracleStatement::Commit: self->Commit(); return {};
    case OracleStatement::Rollback: self->Rollback(); return {};
    case OracleStatement::AlterSession:
        // These settings act on later binds. A value of ",." makes the comma the decimal character
        // and the point the group one; a value shorter than two characters is ignored, as are
        // other session parameters.
        if (st.name == QLatin1String("NLS_DATE_FORMAT"))
            self->nls_.DateFormat = st.value;
        else if (st.name == QLatin1String("NLS_NUMERIC_CHARACTERS") && st.value.size() >= 2) {
            self->nls_.Decimal = st.value[0];
            self->nls_.Group = st.value[1];
        }
        return {};
    case OracleStatement::CreateSequence:
    case OracleStatement::DropSequence: return sequenceDdl(st);
    case OracleStatement::Ddl: return runDdl(st);
    case OracleStatement::Call:
        return whole([&] {
            QVector<QVariant> args;
            if (!st.sql.isEmpty()) {
                // The arguments come as the first row of a query. It runs inside whole(), so
                // whatever evaluating them changed is undone with the call.
                const SqlResult a = run(st.sql, params);
                if (!a.Rows.isEmpty())
                    args = a.Rows.first();
            }
            OracleCallRoutine(self, st.routine, args);
            return SqlResult();
        });
    case OracleStatement::Block:
        return whole([&] {
            SqlResult total;
            // Each inner statement gets the full parameter list and picks its own by name. The
            // counts add up: an UPDATE of 3 rows and a DELETE of 2 report 5, and a COMMIT adds 0.
            for (const QString &inner : st.blockStatements)
                total.RowsAffected += run(inner, params).RowsAffected;
            return total;
        });
    case OracleStatement::Query:
    case OracleStatement::Dml: return step(*p, params, into);
    }
    return {};
}

OracleSqliteConnection::OracleSqliteConnection(const QString &file, const OracleSqliteOptions &options)
    : options_(options), d(std::make_unique<Impl>())
{
    d->self = this;
    const QByteArray path = file.toUtf8();
    // NOMUTEX leaves out SQLite's own locking, so a session must not be used by two threads at
    // once.
    int rc = sqlite3_open_v2(path.constData(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // Throwing here does not leak the handle: d is already built, and ~Impl closes it.
    if (rc != SQLITE_OK)
        throw EDatabaseError(
            QStringLiteral("ORA-12154: não foi possível abrir a base %1: %2").arg(file, CausaSqlite(d->db, rc, file)));
    // Double quotes are names, never text.
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(d->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    d->busyTimeoutMs = options_.BusyTimeoutMs;
    // SQLite keeps one busy handler per connection, so a later sqlite3_busy_timeout call would
    // replace this one. The pointer stays good because Impl lives on the heap as long as the
    // handle.
    sqlite3_busy_handler(d->db, &Impl::WaitForLock, d.get());
    sqlite3_extended_result_codes(d->db, 1);
    RegisterOracleFunctions(d->db, this);
    const bool memory = file.isEmpty() || file == QLatin1String(":memory:");
    // SQLite reads and writes the file only now (its header, the log beside it).
    const auto primeira = [&](const char *sql) {
        const int r = sqlite3_exec(d->db, sql, nullptr, nullptr, nullptr);
        // Extended codes are on, so the low byte gives the family: SQLITE_IOERR_READ is 266, and
        // 266 & 0xff is 10, SQLITE_IOERR.
        switch (r & 0xff) {
        case SQLITE_OK: return;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
            throw EDatabaseError(
                QStringLiteral("ORA-12154: não foi possível abrir a base %1: %2").arg(file, CausaSqlite(d->db, r)));
        default: throw EDatabaseError(OracleErrorText(d->db, r));
        }
    };
    // These settings come before BEGIN because SQLite does not let the journal mode, synchronous
    // or foreign_keys be changed inside a transaction.
    if (!memory)
        primeira("PRAGMA journal_mode=WAL");
    // Deleted rows leave no bytes behind in the file or its log (the host's hand-over). A
    // commit is on disk when it returns, as Oracle's is: the log is synced at every commit,
    // before anything that rests on it (a remittance file under the bank's name) leaves.
    primeira("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA secure_delete=ON");
    // Taking the write lock first makes two processes opening the same new file go one after the
    // other, so DUAL does not get two rows.
    primeira("BEGIN IMMEDIATE");
    try {
        d->exec("CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));"
                "INSERT INTO DUAL (DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL)");
        OracleSequences::PrepareTable(d->db);
        d->exec("COMMIT");
    } catch (...) {
        d->exec("ROLLBACK");
        throw;
    }
    CreateOracleCatalogue(d->db);
    // Comes after PrepareTable, since the definitions are read from the table it makes or updates.
    d->sequences = std::make_unique<OracleSequences>(d->db, options_.BusyTimeoutMs);
}

OracleSqliteConnection::~OracleSqliteConnection()
{
    // Uncommitted work is dropped on closing. The plain sqlite3_exec is used because exec throws,
    // which a destructor must not do. This runs before d closes the handle.
    if (d->db && !sqlite3_get_autocommit(d->db))
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void OracleSqliteConnection::Commit()
{
    // With no transaction open, values drawn from sequences stay noted and are written at the next
    // real commit.
    if (sqlite3_get_autocommit(d->db))
        return;
    // Writes the drawn values inside the transaction, so they are committed together with the rows
    // that use them.
    d->sequences->BeforeCommit();
    d->exec("COMMIT");
    // Reached only if COMMIT succeeded. After a failure the count is unchanged and the drawn
    // values are still noted, so a repeated Commit writes them again.
    ++d->ended;
    d->sequences->Committed();
}

void OracleSqliteConnection::Rollback()
{
    if (!sqlite3_get_autocommit(d->db)) {
        // The drawn values are deliberately not forgotten here: they stay used up, and the next
        // commit records them.
        d->exec("ROLLBACK");
        ++d->ended;
    }
}

bool OracleSqliteConnection::InTransaction() const
{
    return !sqlite3_get_autocommit(d->db);
}

SqlResult OracleSqliteConnection::DoExecute(const QString &sql, const QVector<SqlParam> &params)
{
    return d->run(sql, params);
}

SqlResult OracleSqliteConnection::DoExecuteInto(const QString &sql, const QVector<SqlParam> &params, SqlRowStore &rows)
{
    // Empties the caller's store up front, so that no old rows remain if the statement fails early
    // or is of a kind that returns none.
    rows.Reset(0);
    return d->run(sql, params, &rows);
}

void OracleSqliteConnection::ExecuteScript(const QString &script)
{
    // The first failing statement throws and skips both the rest and the final commit. Earlier
    // work stays pending in the transaction, except what a COMMIT or data definition in the script
    // has already committed.
    for (const QString &s : SplitOracleScript(script))
        Execute(s);
    Commit();
}

std::shared_ptr<OracleSqliteConnection> OpenOracleSqlite(const QString &file, const OracleSqliteOptions &options)
{
    return std::make_shared<OracleSqliteConnection>(file, options);
}
