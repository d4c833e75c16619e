// Opening and walking a 100k-row, 50-column query through TQuery on the embedded
// database, beside the same walk through raw sqlite3 on the same file, in one run. The two
// walks alternate in rounds (raw then TQuery, then TQuery then raw, ...), so a change of the
// machine's load meets both; printed are each round's times, each side's best and median
// and the ratios of those, and the memory the open query holds per row beside the row's
// raw bytes.
#include "medidas.h"
#include "platform/data/dbtables.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100000;
// 10 whole numbers, 10 amounts, 20 texts, 10 dates: 50 columns.
constexpr int kInts = 10, kAmounts = 10, kTexts = 20, kDates = 10;
constexpr int kColumns = kInts + kAmounts + kTexts + kDates;

QTemporaryDir *benchDir;
QString benchFile;
int rounds_ = 7; // --rounds=N (1 for a profiler's run)
double stringSeconds = 0, fetchSeconds = 0;
struct Round {
    double Raw = 0, Query = 0, Open = 0;
};
std::vector<Round> rounds;
long rawPeakKb = 0, queryPeakKb = 0, queryBaseKb = 0, queryHeldKb = 0;
double rawBytesPerRow = 0;

QString columnName(int i)
{
    if (i < kInts)
        return QStringLiteral("N%1").arg(i);
    if (i < kInts + kAmounts)
        return QStringLiteral("V%1").arg(i - kInts);
    if (i < kInts + kAmounts + kTexts)
        return QStringLiteral("T%1").arg(i - kInts - kAmounts);
    return QStringLiteral("D%1").arg(i - kInts - kAmounts - kTexts);
}

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void buildDatabase()
{
    benchDir = new QTemporaryDir;
    benchFile = benchDir->filePath("bench.db");
    {
        // The table as the host's schema would declare it, through the stand-in.
        QStringList cols;
        for (int i = 0; i < kColumns; ++i) {
            const char *type = i < kInts        ? "NUMBER(10)"
                : i < kInts + kAmounts          ? "NUMBER(15,2)"
                : i < kInts + kAmounts + kTexts ? "VARCHAR2(40)"
                                                : "DATE";
            cols << columnName(i) + QLatin1Char(' ') + QLatin1String(type);
        }
        auto conn = OpenOracleSqlite(benchFile);
        conn->ExecuteScript("CREATE TABLE KORVA_FIN.BENCH_TITULO (" + cols.join(", ") + ");\n");
        conn->Commit();
    }
    // Rows written straight into the file: the stand-in keeps dates as days since 1899-12-30.
    sqlite3 *db = nullptr;
    check(sqlite3_open(benchFile.toUtf8().constData(), &db), db, "open");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    QString sql = "INSERT INTO \"KORVA_FIN.BENCH_TITULO\" VALUES (";
    for (int i = 0; i < kColumns; ++i)
        sql += i ? ",?" : "?";
    sql += ")";
    sqlite3_stmt *ins = nullptr;
    check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &ins, nullptr), db, "prepare");
    for (int r = 0; r < kRows; ++r) {
        int c = 1;
        for (int i = 0; i < kInts; ++i)
            sqlite3_bind_int64(ins, c++, qint64(r) * 10 + i);
        for (int i = 0; i < kAmounts; ++i)
            sqlite3_bind_double(ins, c++, (r % 100000) * 1.25 + i / 100.0);
        for (int i = 0; i < kTexts; ++i) {
            const QByteArray t = QStringLiteral("FORNECEDOR %1 LTDA %2").arg(r).arg(i).toUtf8();
            sqlite3_bind_text(ins, c++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        for (int i = 0; i < kDates; ++i)
            sqlite3_bind_double(ins, c++, 46000.0 + (r % 3000) + i);
        check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// One walk of the raw floor: every column of every row in its stored type, texts read in
// place. Its connection runs without SQLite's mutex as the session's does (a mutex taken
// per value is work the query side never does). Returns its seconds.
double rawWalk(double &sum, qint64 &chars)
{
    const auto t0 = std::chrono::steady_clock::now();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(benchFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM \"KORVA_FIN.BENCH_TITULO\"", -1, &st, nullptr), db, "select");
    int rows = 0;
    qint64 textBytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < kColumns; ++c) {
            if (c < kInts)
                sum += double(sqlite3_column_int64(st, c));
            else if (c < kInts + kAmounts || c >= kInts + kAmounts + kTexts)
                sum += sqlite3_column_double(st, c);
            else {
                chars += sqlite3_column_text(st, c) ? 1 : 0;
                textBytes += sqlite3_column_bytes(st, c);
            }
        }
        ++rows;
    }
    chars += textBytes;
    // A row's raw bytes: 8 per number or date, the texts' bytes.
    rawBytesPerRow = 8.0 * (kInts + kAmounts + kDates) + double(textBytes) / kRows;
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (rows != kRows) {
        std::fprintf(stderr, "raw walk: %d rows\n", rows);
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One open and walk of the query on the session `db`: every value through the fields,
// typed accessors, and texts through the view accessor (asString: a QString made for
// every text instead). A date is read as the day it falls on and summed as its day
// number, as the raw walk sums its stored day number. Returns its seconds; `open` gets
// the Open's share.
double queryWalk(bool asString, double &sum, qint64 &chars, double &open)
{
    QByteArray scratch;
    const auto t0 = std::chrono::steady_clock::now();
    TQuery q;
    q.SetDatabaseName("data_base");
    q.SQL->Add("SELECT * FROM KORVA_FIN.BENCH_TITULO");
    q.Open();
    open = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::vector<TField *> fields;
    fields.reserve(q.FieldCount());
    for (int c = 0; c < q.FieldCount(); ++c)
        fields.push_back(q.Fields->Fields(c));
    int rows = 0;
    while (!q.Eof()) {
        for (int c = 0; c < kColumns; ++c) {
            TField *f = fields[size_t(c)];
            if (c < kInts)
                sum += f->AsInteger();
            else if (c < kInts + kAmounts)
                sum += f->AsFloat();
            else if (c < kInts + kAmounts + kTexts)
                chars += asString ? f->AsString().size() : f->AsUtf8(scratch).size();
            else
                sum += double(f->AsDate().toJulianDay());
        }
        ++rows;
        q.Next();
    }
    if (!asString) {
        queryPeakKb = std::max(queryPeakKb, PicoMemoriaKb());
        queryHeldKb = std::max(queryHeldKb, MemoriaAtualKb() - queryBaseKb);
    }
    q.Close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (rows != kRows || q.FieldCount() != 0) {
        std::fprintf(stderr, "query walk: %d rows\n", rows);
        std::exit(1);
    }
    return seconds;
}

// The session the query walks read through, open for the whole run (its block pool too).
struct Session {
    std::shared_ptr<OracleSqliteConnection> conn = OpenOracleSqlite(benchFile);
    TDatabase db;
    Session()
    {
        db.SetDatabaseName("Data_Base");
        db.SetHandle(conn.get());
    }
};

// The raw walk and the query walk in rounds, one after the other, the order changing
// from round to round, so both sides meet the same machine: each round gives one time of
// each side. The query's session stays open over the rounds, as a window's does.
void BM_AlternatedWalks(benchmark::State &state)
{
    Session session;
    double sum = 0;
    qint64 chars = 0;
    queryBaseKb = MemoriaAtualKb();
    for (auto _ : state) {
        Round r;
        const bool rawFirst = rounds.size() % 2 == 0;
        if (rawFirst)
            r.Raw = rawWalk(sum, chars);
        if (rounds.empty())
            rawPeakKb = PicoMemoriaKb();
        r.Query = queryWalk(false, sum, chars, r.Open);
        if (!rawFirst)
            r.Raw = rawWalk(sum, chars);
        rounds.push_back(r);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    state.counters["held_B/row"] = double(queryHeldKb) * 1024.0 / kRows;
}

void BM_TQueryWalkAsString(benchmark::State &state)
{
    Session session;
    double sum = 0, open = 0;
    qint64 chars = 0;
    for (auto _ : state)
        stringSeconds = queryWalk(true, sum, chars, open);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

// The stand-in's share: the session's fetch of every row into values, without TQuery.
void BM_SessionFetch(benchmark::State &state)
{
    auto conn = OpenOracleSqlite(benchFile);
    double sum = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const SqlResult r = conn->Execute("SELECT * FROM KORVA_FIN.BENCH_TITULO");
        for (const auto &row : r.Rows)
            sum += row[0].toDouble();
        fetchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds_ = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // The alternated walks run before anything has grown the heap, so what the query holds
    // is its own.
    benchmark::RegisterBenchmark("BM_AlternatedWalks", BM_AlternatedWalks)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(rounds_);
    benchmark::RegisterBenchmark("BM_TQueryWalkAsString", BM_TQueryWalkAsString)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_SessionFetch", BM_SessionFetch)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    const long startKb = PicoMemoriaKb();
    buildDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!rounds.empty()) {
        std::vector<double> raw, query, open, ratio;
        for (const Round &r : rounds) {
            raw.push_back(r.Raw);
            query.push_back(r.Query);
            open.push_back(r.Open);
            ratio.push_back(r.Query / r.Raw);
        }
        const double rawBest = *std::min_element(raw.begin(), raw.end());
        const double queryBest = *std::min_element(query.begin(), query.end());
        std::printf("\n%d rows x %d columns, %zu rounds; each round walks raw sqlite3 and TQuery one after the"
                    " other,\nthe order changing from round to round (seconds; raw / TQuery / its Open):\n",
                    kRows, kColumns, rounds.size());
        for (size_t i = 0; i < rounds.size(); ++i)
            std::printf("  round %zu: %.3f / %.3f / %.3f  (%.2fx)\n", i + 1, rounds[i].Raw, rounds[i].Query,
                        rounds[i].Open, ratio[i]);
        std::printf("  raw sqlite3 walk : best %.3f s, median %.3f s (%.0f rows/s at best)\n", rawBest, Mediana(raw),
                    kRows / rawBest);
        std::printf("  TQuery open+walk : best %.3f s, median %.3f s (%.0f rows/s at best; typed accessors,"
                    " texts through the view)\n",
                    queryBest, Mediana(query), kRows / queryBest);
        std::printf("    of which Open  : best %.3f s, median %.3f s (the session's fetch into the column store)\n",
                    *std::min_element(open.begin(), open.end()), Mediana(open));
        if (stringSeconds > 0)
            std::printf("  the same, AsString: %.3f s (last of 3; a QString made for every text)\n", stringSeconds);
        if (fetchSeconds > 0)
            std::printf("  session fetch    : %.3f s (last of 3; every value as a QVariant, without TQuery)\n",
                        fetchSeconds);
        std::printf("  ratio TQuery/raw : %.2fx best against best, %.2fx median against median, %.2fx median of"
                    " the rounds' own (target: within 1.25x)\n",
                    queryBest / rawBest, Mediana(query) / Mediana(raw), Mediana(ratio));
        const double held = double(queryHeldKb) * 1024.0 / kRows;
        std::printf("  memory per row   : %.0f bytes held with the query open, raw %.0f bytes per row: %.2fx"
                    " (target: no more than the raw bytes)\n",
                    held, rawBytesPerRow, held / rawBytesPerRow);
        std::printf("  peak RSS: start %.1f MB, after the first raw walk %.1f MB, with the query open %.1f MB\n",
                    startKb / 1024.0, rawPeakKb / 1024.0, queryPeakKb / 1024.0);
    }
    delete benchDir;
    return 0;
}
