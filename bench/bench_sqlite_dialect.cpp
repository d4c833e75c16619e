// Reading rows through the Oracle dialect against reading them with raw sqlite3 on the
// same file: 10k and 100k rows of 50 columns (numbers, texts, dates), rows per second
// for both and the ratio. Also the cost of one small statement (prepare cache hit).
#include "medidas.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kColumns = 50;

struct BenchDb {
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<OracleSqliteConnection> conn;
    int rows = 0;

    explicit BenchDb(int n) : path(dir.filePath(QStringLiteral("bench.db"))), rows(n)
    {
        conn = OpenOracleSqlite(path);
        QString ddl = QStringLiteral("CREATE TABLE KORVA_FIN.BENCH_ITEM (ID NUMBER(10) PRIMARY KEY");
        for (int c = 1; c < kColumns; ++c) {
            switch (c % 3) {
            case 0: ddl += QStringLiteral(", N%1 NUMBER(15,2)").arg(c); break;
            case 1: ddl += QStringLiteral(", T%1 VARCHAR2(40)").arg(c); break;
            default: ddl += QStringLiteral(", D%1 DATE").arg(c); break;
            }
        }
        conn->Execute(ddl + u')');
        // Filled with raw inserts: the bench is about reading.
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QString ins = QStringLiteral("INSERT INTO \"KORVA_FIN.BENCH_ITEM\" VALUES (?1");
        for (int c = 2; c <= kColumns; ++c)
            ins += QStringLiteral(", ?%1").arg(c);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, (ins + u')').toUtf8().constData(), -1, &st, nullptr);
        for (int r = 0; r < n; ++r) {
            sqlite3_bind_int64(st, 1, r + 1);
            for (int c = 1; c < kColumns; ++c) {
                switch (c % 3) {
                case 0: sqlite3_bind_double(st, c + 1, r * 1.25 + c); break;
                case 1: sqlite3_bind_text(st, c + 1, "FORNECEDOR DE INSUMOS LTDA", -1, SQLITE_STATIC); break;
                default: sqlite3_bind_double(st, c + 1, 46000.0 + r % 365); break;
                }
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

BenchDb &benchDb(int n)
{
    static std::map<int, std::unique_ptr<BenchDb>> dbs;
    auto &p = dbs[n];
    if (!p)
        p = std::make_unique<BenchDb>(n);
    return *p;
}

void BM_RawSqlite(benchmark::State &state)
{
    BenchDb &b = benchDb(int(state.range(0)));
    sqlite3 *db = nullptr;
    // Without SQLite's mutex, as the session opens.
    sqlite3_open_v2(b.path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM \"KORVA_FIN.BENCH_ITEM\"", -1, &st, nullptr);
    for (auto _ : state) {
        // The same work a caller needs: every value into a QVariant of its type.
        QVector<QVector<QVariant>> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVector<QVariant> row(kColumns);
            for (int c = 0; c < kColumns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row[c] = QVariant(qint64(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row[c] = QVariant(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT:
                    row[c] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                               sqlite3_column_bytes(st, c));
                    break;
                default: break;
                }
            }
            rows.append(std::move(row));
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(rows.size());
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["rows/s"] = benchmark::Counter(double(b.rows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_kb"] = double(PicoMemoriaKb());
}

void BM_OracleDialect(benchmark::State &state)
{
    BenchDb &b = benchDb(int(state.range(0)));
    auto conn = OpenOracleSqlite(b.path);
    for (auto _ : state) {
        const SqlResult r = conn->Execute(QStringLiteral("SELECT * FROM KORVA_FIN.BENCH_ITEM"));
        benchmark::DoNotOptimize(r.Rows.size());
    }
    state.counters["rows/s"] = benchmark::Counter(double(b.rows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_kb"] = double(PicoMemoriaKb());
}

void BM_SmallStatement(benchmark::State &state)
{
    BenchDb &b = benchDb(10000);
    auto conn = OpenOracleSqlite(b.path);
    qint64 id = 0;
    for (auto _ : state) {
        const SqlResult r = conn->Execute(QStringLiteral("SELECT T1, D2 FROM korva_fin.bench_item WHERE ID = :ID"),
                                          {{QStringLiteral("ID"), ftInteger, ++id % 10000 + 1}});
        benchmark::DoNotOptimize(r.Rows.size());
    }
}

BENCHMARK(BM_RawSqlite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OracleDialect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallStatement)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
