// A CNAB 240 return of KORVA_BENCH_LINES detail lines (default 1,000,000) read into
// the host's return window and matched against a batch of the same size on the
// embedded database, beside a plain loop that only reads the file's lines.
// Reports lines/s, the ratio to the plain loop (x_line_loop) and the process's peak
// memory (VmHWM) after each run.
#include "medidas.h"
#include "core/u_datamodule_library.h"
#include "host_database.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "returns/u_processarretorno.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
qint64 Linhas()
{
    const qint64 n = qEnvironmentVariableIntValue("KORVA_BENCH_LINES");
    return n > 0 ? n : 1000000;
}

QByteArray Campo(QByteArray linha, int pos, const QByteArray &v)
{
    linha.replace(pos - 1, v.size(), v);
    return linha;
}

struct Ambiente {
    QTemporaryDir dir;
    std::unique_ptr<HostDatabase> host;
    QString arquivo;
    qint64 n = Linhas();

    Ambiente()
    {
        // The batch is the bench's own: no demo data beside it.
        host = HostDatabase::Open(dir.filePath(QStringLiteral("bench.db")), {}, false);
        auto s = host->Session();
        const QString ins = QStringLiteral(
            "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) VALUES (:i, 1000, :t, 100, :m)");
        for (qint64 i = 1; i <= n; ++i)
            s->Execute(ins,
                       {{QStringLiteral("i"), ftInteger, i},
                        {QStringLiteral("t"), ftInteger, i + 500000},
                        {QStringLiteral("m"), ftInteger, i + 900000}});
        s->Commit();

        // The file: one lote of segment A details, every third one rejected.
        QByteArray a(240, ' ');
        a = Campo(a, 1, "001");
        a = Campo(a, 4, "0001");
        a = Campo(a, 8, "3");
        a = Campo(a, 14, "A");
        a = Campo(a, 15, "0");
        a = Campo(a, 21, "237");
        a = Campo(a, 24, "01234");
        a = Campo(a, 29, "5");
        a = Campo(a, 30, "000000056789");
        a = Campo(a, 42, "0");
        a = Campo(a, 44, "FORNECEDOR DE PECAS E SERVICOS");
        a = Campo(a, 94, "15012027");
        a = Campo(a, 155, "16012027");
        a = Campo(a, 163, "000000000012345");
        arquivo = dir.filePath(QStringLiteral("bench.ret"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        QByteArray cab(240, ' ');
        f.write(Campo(Campo(Campo(cab, 1, "001"), 8, "0"), 143, "2") + "\r\n");
        f.write(Campo(Campo(Campo(cab, 1, "001"), 8, "1"), 12, "01") + "\r\n");
        for (qint64 i = 1; i <= n; ++i) {
            QByteArray l = Campo(a, 74, QByteArray::number(i).rightJustified(20, '0'));
            f.write(Campo(l, 231, i % 3 ? "00" : "AG") + "\r\n");
        }
        f.write(Campo(Campo(cab, 1, "001"), 8, "5") + "\r\n");
        f.write(Campo(Campo(cab, 1, "001"), 8, "9") + "\r\n");
        f.close();

        host->WriteHandOver();
        DBSync(0, s.get(), 0);
    }
    ~Ambiente() { DataModule_Library->Database1->SetHandle(nullptr); }
};

Ambiente &Env()
{
    static Ambiente e;
    return e;
}

double &TaxaLeituraDeLinhas()
{
    static double taxa = 0;
    return taxa;
}

void BM_LeituraDeLinhas(benchmark::State &state)
{
    Ambiente &e = Env();
    QElapsedTimer relogio;
    relogio.start();
    for (auto _ : state) {
        QFile f(e.arquivo);
        f.open(QIODevice::ReadOnly);
        qint64 linhas = 0;
        while (!f.atEnd()) {
            const QByteArray l = f.readLine();
            benchmark::DoNotOptimize(l.data());
            ++linhas;
        }
        state.counters["lines"] = double(linhas);
    }
    TaxaLeituraDeLinhas() = double(e.n + 4) * double(state.iterations()) / (double(relogio.nsecsElapsed()) / 1e9);
    state.counters["lines/s"] = benchmark::Counter(double(e.n + 4), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = double(PicoMemoriaKb()) / 1024.0;
}

void BM_RetornoBrasil(benchmark::State &state)
{
    Ambiente &e = Env();
    QElapsedTimer relogio;
    relogio.start();
    for (auto _ : state) {
        auto F = std::make_unique<TF_Processar_Retorno>(nullptr);
        F->Edit2->SetText(e.arquivo);
        TF_Processar_Retorno *p = F.get();
        ProcessarRetornoBrasil(p);
        if (F->Q_Retorno->RecordCount() != e.n)
            state.SkipWithError("rows do not match the batch");
        state.counters["rows"] = double(F->Q_Retorno->RecordCount());
    }
    const double taxa = double(e.n + 4) * double(state.iterations()) / (double(relogio.nsecsElapsed()) / 1e9);
    if (TaxaLeituraDeLinhas() > 0)
        state.counters["x_line_loop"] = TaxaLeituraDeLinhas() / taxa;
    state.counters["lines/s"] = benchmark::Counter(double(e.n + 4), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = double(PicoMemoriaKb()) / 1024.0;
}

BENCHMARK(BM_LeituraDeLinhas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoBrasil)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
