// A Bradesco 500 batch of 10k and 100k titles generated, read back and verified through
// the export, beside the floor: Q_Arquivo's own statement, as the dialect rewrites it,
// stepped raw through sqlite3 with the batch's values bound. Prints rows/s, the ratio,
// and the run's peak memory per row beside the raw bytes of a row.
#include "medidas.h"
#include "core/u_biblioteca.h"
#include "host_database.h"
#include "korvafin/exports.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/data/dbvalue.h"
#include "platform/data/sqlite/oracle_functions.h"
#include "platform/data/sqlite/oracle_rewriter.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/ui/dialogs.h"
#include "u_enviar_pagamento_banco.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {
class Quiet : public TDialogService {
public:
    TDialogAnswer Ask(const TDialogRequest &) override { return {mrOk, QString()}; }
    bool RunModal(TForm *) override { return true; }
    bool ShowsWindows() const override { return false; }
};

struct Lote {
    QTemporaryDir dir;
    std::unique_ptr<HostDatabase> host;
    int n = 0;
};

Lote &Prepara(int n)
{
    static std::map<int, std::unique_ptr<Lote>> lotes;
    auto &l = lotes[n];
    if (l)
        return *l;
    l = std::make_unique<Lote>();
    l->n = n;
    l->host = HostDatabase::Open(l->dir.filePath("bench.db"), {}, true);
    auto s = l->host->Session();
    s->Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :D"),
               {{QStringLiteral("D"), ftString, l->dir.path() + "/"}});
    s->Execute(
        "INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
        "NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) VALUES (2000, 1, 1, 77, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')");
    for (int i = 0; i < n; ++i) {
        const qint64 t = 1000000 + i;
        const QVector<SqlParam> p{{"T", ftInteger, t}};
        s->Execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
            "TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO, ORIGEM) SELECT :T, 1, 1, '12-34/5', '03', "
            "DATA_EMISSAO, DATA_VENCIMENTO, VALOR_TITULO, ORIGEM FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 5001",
            p);
        s->Execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_FORNECEDOR, "
            "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, TIPO_CONTA) "
            "VALUES (:T, '01', '237', '1234', '5', '123456', '7', '1')",
            p);
        s->Execute("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                   "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO) VALUES (:T, 2000, :T, 12.34)",
                   p);
    }
    s->Commit();
    return *l;
}

// The floor of each batch size: rows per second and bytes per row of the raw read.
struct Piso {
    double RowsPerSecond = 0;
    double BytesPerRow = 0;
};
std::map<int, Piso> &Pisos()
{
    static std::map<int, Piso> pisos;
    return pisos;
}

// Q_Arquivo's statement exactly as the host's window holds it for the batch, rewritten
// by the dialect as the session would run it.
struct SqlBruto {
    OracleStatement St;
    QVector<QVariant> Valores; // in St.paramNames order
};

SqlBruto ArquivoBruto(Lote &l, sqlite3 *db)
{
    EnvioPagamento envio(l.host->Session().get(), 2000);
    TF_Enviar_Pagamento_Banco *F = envio.F_Enviar_Pagamento_Banco;
    OracleRewriteContext ctx;
    auto routines = l.host->Session()->Routines();
    ctx.isRoutine = [routines](const QString &n) { return routines && routines->Contains(n); };
    ctx.isTable = [db](const QString &n) { return TabelaExiste(db, n); };
    SqlBruto b;
    b.St = RewriteOracle(F->SQL_INICIAL_Arquivo, ctx);
    const QDateTime data = dbvalue::MakeDateTime(QDate(2026, 12, 16));
    for (const QString &n : b.St.paramNames) {
        if (n.compare(QLatin1String("SEQUENCIAL_PAGAMENTO"), Qt::CaseInsensitive) == 0)
            b.Valores << QVariant(2000.0);
        else if (n.compare(QLatin1String("DATA_PAGAMENTO"), Qt::CaseInsensitive) == 0)
            b.Valores << QVariant(dbvalue::DaysFromDateTime(data));
        else
            b.Valores << QVariant();
    }
    return b;
}

void BM_ArquivoBruto(benchmark::State &state)
{
    Lote &l = Prepara(int(state.range(0)));
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open(l.dir.filePath("bench.db").toUtf8().constData(), &db);
        RegisterOracleFunctions(db, l.host->Session().get());
        const SqlBruto b = ArquivoBruto(l, db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = b.St.sql.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            break;
        }
        for (int i = 0; i < b.Valores.size(); ++i) {
            if (b.Valores[i].isNull())
                sqlite3_bind_null(st, i + 1);
            else
                sqlite3_bind_double(st, i + 1, b.Valores[i].toDouble());
        }
        std::int64_t bytes = 0;
        const std::int64_t rows = PassaLinhasBrutas(st, bytes);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rows != l.n)
            state.SkipWithError("the statement does not give the batch's rows");
        Pisos()[l.n] = {double(rows) / seconds, double(bytes) / double(rows ? rows : 1)};
        state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
        state.counters["raw_B/row"] = Pisos()[l.n].BytesPerRow;
    }
    SetDialogService(previous);
}

void BM_RemessaBradesco500(benchmark::State &state)
{
    Lote &l = Prepara(int(state.range(0)));
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    double seconds = 0;
    const long antesKb = MemoriaAtualKb();
    RecomecaPicoMemoria();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        EnvioPagamento envio(l.host->Session().get(), 2000);
        TF_Enviar_Pagamento_Banco *F = envio.F_Enviar_Pagamento_Banco;
        ex_gera_pagamento_eletronico_bradesco(&F, envio.F_Enviar_Pagamento_Banco_Senha);
        const SqlResult sent = l.host->Session()->Execute(
            QStringLiteral("SELECT SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 2000"));
        if (sent.Rows.isEmpty() || sent.Rows[0][0].toString() != QLatin1String("E"))
            state.SkipWithError("verification failed");
        l.host->Session()->Rollback(); // the next run names the same file number
        QDir d(l.dir.path());
        for (const QString &f : d.entryList({"*.REM"}, QDir::Files))
            d.remove(f);
        seconds += double(clock.nsecsElapsed()) / 1e9;
        state.counters["rows/s"] = benchmark::Counter(double(l.n), benchmark::Counter::kIsIterationInvariantRate);
    }
    // How many times slower than reading Q_Arquivo's own statement straight from sqlite3.
    const double picoPorLinha = double(PicoDesdeRecomecoKb() - antesKb) * 1024.0 / double(l.n);
    if (Pisos().count(l.n) && seconds > 0) {
        const Piso &p = Pisos()[l.n];
        state.counters["x_raw"] = p.RowsPerSecond / (double(l.n) * double(state.iterations()) / seconds);
        state.counters["raw_B/row"] = p.BytesPerRow;
        state.counters["x_raw_bytes"] = picoPorLinha / p.BytesPerRow;
    }
    state.counters["peak_B/row"] = picoPorLinha;
    state.counters["peak_MB"] = double(PicoDesdeRecomecoKb()) / 1024.0;
    SetDialogService(previous);
}
}

BENCHMARK(BM_ArquivoBruto)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaBradesco500)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
