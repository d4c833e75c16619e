// A Bradesco 500 batch of 10k and 100k titles generated, read back and verified through
// the export, beside a raw sqlite3 read of the same rows: rows/s, the ratio, peak memory.
#include "medidas.h"
#include "core/u_biblioteca.h"
#include "host_database.h"
#include "korvafin/exports.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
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

// Rows per second of the raw read, by batch size, for the ratio of the export's run.
std::map<int, double> &RawRate()
{
    static std::map<int, double> rates;
    return rates;
}

void BM_RawSqliteRead(benchmark::State &state)
{
    Lote &l = Prepara(int(state.range(0)));
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open(l.dir.filePath("bench.db").toUtf8().constData(), &db);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT * FROM \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" I "
            "JOIN \"KORVA_FIN.TITULO_PAGAR\" T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR "
            "JOIN \"KORVA_MAT.FORNECEDOR\" F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
            "LEFT JOIN \"KORVA_FIN.TITULO_PAGAR_MODALIDADE\" M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
            "WHERE I.SEQUENCIAL_PAGAMENTO = 2000",
            -1, &st, nullptr);
        QElapsedTimer clock;
        clock.start();
        std::int64_t bytes = 0;
        const std::int64_t rows = PassaLinhasBrutas(st, bytes);
        sqlite3_finalize(st);
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
        RawRate()[l.n] = double(rows) / (double(clock.nsecsElapsed()) / 1e9);
        // Counted once, for every iteration: the rate over all of them.
        state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    }
}

void BM_RemessaBradesco500(benchmark::State &state)
{
    Lote &l = Prepara(int(state.range(0)));
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    double seconds = 0;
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
    // How many times slower than reading the same rows straight from sqlite3.
    if (RawRate().count(l.n) && seconds > 0)
        state.counters["x_raw"] = RawRate()[l.n] / (double(l.n) * double(state.iterations()) / seconds);
    state.counters["peak_MB"] = double(PicoMemoriaKb()) / 1024.0;
    SetDialogService(previous);
}
}

BENCHMARK(BM_RawSqliteRead)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaBradesco500)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
