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
    QString arquivo, arquivo500;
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

        // The same batch as a Bradesco PAGFOR 500 return: a header, one detail per item, a trailer.
        QByteArray d(500, ' ');
        d = Campo(d, 1, "1");
        d = Campo(d, 3, "011222333000181");
        d = Campo(d, 18, "FORNECEDOR DE PECAS E SERVICOS");
        d = Campo(d, 96, "237");
        d = Campo(d, 99, "01234");
        d = Campo(d, 104, "5");
        d = Campo(d, 105, "0000000056789");
        d = Campo(d, 118, "0 ");
        d = Campo(d, 166, "20270115");
        d = Campo(d, 195, "0000012345");
        d = Campo(d, 205, "000000000012345");
        d = Campo(d, 250, "03");
        d = Campo(d, 264, "01");
        d = Campo(d, 266, "20270116");
        d = Campo(d, 416, "NF 12345");
        arquivo500 = dir.filePath(QStringLiteral("bench500.ret"));
        QFile g(arquivo500);
        g.open(QIODevice::WriteOnly);
        QByteArray h(500, ' ');
        g.write(Campo(Campo(Campo(h, 1, "0"), 68, "0"), 106, "1") + "\r\n");
        for (qint64 i = 1; i <= n; ++i) {
            QByteArray l = Campo(d, 120, "D" + QByteArray::number(i).rightJustified(15, '0'));
            g.write(Campo(l, 279, i % 3 ? "BW" : "AJ") + "\r\n");
        }
        g.write(Campo(h, 1, "9") + "\r\n");
        g.close();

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

// The 500-position reader on its own file, beside the plain loop over that file.
double &TaxaLeituraDeLinhas500()
{
    static double taxa = 0;
    return taxa;
}

void BM_LeituraDeLinhas500(benchmark::State &state)
{
    Ambiente &e = Env();
    QElapsedTimer relogio;
    relogio.start();
    for (auto _ : state) {
        QFile f(e.arquivo500);
        f.open(QIODevice::ReadOnly);
        while (!f.atEnd()) {
            const QByteArray l = f.readLine();
            benchmark::DoNotOptimize(l.data());
        }
    }
    TaxaLeituraDeLinhas500() = double(e.n + 2) * double(state.iterations()) / (double(relogio.nsecsElapsed()) / 1e9);
    state.counters["lines/s"] = benchmark::Counter(double(e.n + 2), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RetornoBradesco500(benchmark::State &state)
{
    Ambiente &e = Env();
    QElapsedTimer relogio;
    relogio.start();
    const long antes = MemoriaAtualKb();
    for (auto _ : state) {
        auto F = std::make_unique<TF_Processar_Retorno>(nullptr);
        F->Edit2->SetText(e.arquivo500);
        TF_Processar_Retorno *p = F.get();
        ex_processar_retorno_bradesco(&p);
        if (F->Q_Retorno->RecordCount() != e.n)
            state.SkipWithError("rows do not match the batch");
        state.counters["rows"] = double(F->Q_Retorno->RecordCount());
        // Held per row with the rows still in the window, beside the 502 bytes of its line.
        state.counters["KiB_per_1000_rows"] = double(MemoriaAtualKb() - antes) * 1000.0 / double(e.n);
    }
    const double taxa = double(e.n + 2) * double(state.iterations()) / (double(relogio.nsecsElapsed()) / 1e9);
    if (TaxaLeituraDeLinhas500() > 0)
        state.counters["x_line_loop"] = TaxaLeituraDeLinhas500() / taxa;
    state.counters["lines/s"] = benchmark::Counter(double(e.n + 2), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = double(PicoMemoriaKb()) / 1024.0;
}

BENCHMARK(BM_LeituraDeLinhas)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoBrasil)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeituraDeLinhas500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoBradesco500)->Iterations(1)->Unit(benchmark::kMillisecond);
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
