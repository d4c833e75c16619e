// A CNAB 240 return of KORVA_BENCH_LINES detail lines (default and most 999,995) read into
// the host's return window and matched against a batch of the same size on the
// embedded database, beside two floors: a plain loop that only reads the file's lines,
// and the same work done raw (every field of every detail cut and parsed, the items
// looked up in the readers' groups through the readers' own statement on raw sqlite3).
// Reports lines/s, the ratios (x_line_loop, x_raw), the run's peak memory per row and
// the raw bytes of a row of Q_Retorno; then the floor and the run in alternated rounds,
// the figure to compare.
#include <algorithm>
#include "medidas.h"
#include "core/u_datamodule_library.h"
#include "host_database.h"
#include "korvafin/exports.h"
#include "korvafin/host_retorno.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "bankfiles/febraban240.h"
#include "platform/data/dbvalue.h"
#include "platform/data/sqlite/oracle_rewriter.h"
#include "returns/u_processarretorno.h"
#include "principal_janelas.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace {
qint64 Linhas()
{
    // A CNAB 240 trailer counts the file's records in six digits: details, two headers and
    // two trailers fit 999,999 at the most, and a file past that is refused as not whole.
    constexpr qint64 kMaximo = 999995;
    const qint64 n = qEnvironmentVariableIntValue("KORVA_BENCH_LINES");
    return n > 0 ? std::min(n, kMaximo) : kMaximo;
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
        // One statement on a raw handle of the same file: a million items in seconds.
        {
            sqlite3 *db = nullptr;
            sqlite3_open(dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &db);
            const QByteArray sql =
                QStringLiteral("INSERT INTO \"KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_ITEM_PAGAMENTO,"
                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO,"
                               " ID_TITULO_PAGAR_MODALIDADE) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL"
                               " SELECT i + 1 FROM n WHERE i < %1) SELECT i, 1000, i + 500000, 100, i + 900000 FROM n")
                    .arg(n)
                    .toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                qFatal("bench data: %s", sqlite3_errmsg(db));
            sqlite3_close(db);
        }
        auto s = host->Session();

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
        f.write(Campo(Campo(Campo(Campo(cab, 1, "001"), 4, "0000"), 8, "0"), 143, "2") + "\r\n");
        f.write(Campo(Campo(Campo(cab, 1, "001"), 8, "1"), 12, "01") + "\r\n");
        for (qint64 i = 1; i <= n; ++i) {
            QByteArray l = Campo(a, 74, QByteArray::number(i).rightJustified(20, '0'));
            f.write(Campo(l, 231, i % 3 ? "00" : "AG") + "\r\n");
        }
        // The trailers count the lote's and the file's records, as the bank writes them.
        const auto seis = [](qint64 v) { return QByteArray::number(v).rightJustified(6, '0'); };
        f.write(Campo(Campo(Campo(cab, 1, "001"), 8, "5"), 18, seis(n + 2)) + "\r\n");
        f.write(Campo(Campo(Campo(Campo(cab, 1, "001"), 8, "9"), 18, seis(1)), 24, seis(n + 4)) + "\r\n");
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
        // Every record numbered at 495-500, the trailer counting them all.
        g.write(Campo(Campo(Campo(Campo(Campo(h, 1, "0"), 2, "00123456"), 68, "0"), 106, "1"), 495, seis(1)) + "\r\n");
        for (qint64 i = 1; i <= n; ++i) {
            QByteArray l = Campo(d, 120, "D" + QByteArray::number(i).rightJustified(15, '0'));
            g.write(Campo(Campo(l, 279, i % 3 ? "BW" : "AJ"), 495, seis(i + 1)) + "\r\n");
        }
        g.write(Campo(Campo(Campo(h, 1, "9"), 2, seis(n + 2)), 495, seis(n + 2)) + "\r\n");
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

// The machine's load average over the last minute.
double Carga()
{
    double carga = 0;
    return getloadavg(&carga, 1) == 1 ? carga : 0;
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

double &TaxaBruta()
{
    static double taxa = 0;
    return taxa;
}

// Digits of a field as a number (what the readers make of an N field).
qint64 Digitos(QStringView v)
{
    qint64 n = 0;
    for (QChar ch : v)
        if (ch >= u'0' && ch <= u'9')
            n = n * 10 + (ch.unicode() - u'0');
    return n;
}

// One raw run: every field of every detail cut and parsed, the items looked up in groups.
// Gives its seconds and the items found.
struct Piso {
    double segundos = 0;
    double cpu = 0; // processor seconds of the same span
    qint64 encontrados = 0;
    QString erro;
};

Piso UmPiso(Ambiente &e)
{
    const RecordLayout &detalhe = TabelaDetalhe240();
    const RecordLayout &a = TabelaSegmentoA240();
    Piso r;
    const double cpu0 = CpuNow();
    QElapsedTimer relogio;
    relogio.start();
    sqlite3 *db = nullptr;
    // Without SQLite's mutex, as the session opens its own: a lock per call is no part of the floor.
    sqlite3_open_v2(e.dir.filePath(QStringLiteral("bench.db")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    OracleRewriteContext ctx;
    ctx.isTable = [db](const QString &n) { return TabelaExiste(db, n); };
    const OracleStatement st = RewriteOracle(DescricaoRetornoBrasil().SqlLocalizaLote, ctx);
    sqlite3_stmt *grupo = nullptr;
    if (sqlite3_prepare_v2(db, st.sql.toUtf8().constData(), -1, &grupo, nullptr) != SQLITE_OK) {
        r.erro = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return r;
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::unordered_map<qint64, std::pair<qint64, qint64>> achados;
    std::vector<qint64> chaves;
    qint64 soma = 0;
    auto consulta = [&] {
        sqlite3_reset(grupo);
        for (int i = 0; i < ItensPorConsulta; ++i) {
            if (size_t(i) < chaves.size())
                sqlite3_bind_int64(grupo, i + 1, chaves[size_t(i)]);
            else
                sqlite3_bind_null(grupo, i + 1);
        }
        achados.clear();
        while (sqlite3_step(grupo) == SQLITE_ROW)
            achados.try_emplace(sqlite3_column_int64(grupo, 0), sqlite3_column_int64(grupo, 1),
                                sqlite3_column_int64(grupo, 2));
        for (qint64 k : chaves)
            r.encontrados += achados.count(k) ? 1 : 0;
        chaves.clear();
    };
    QFile f(e.arquivo);
    f.open(QIODevice::ReadOnly);
    while (!f.atEnd()) {
        const QString l = QString::fromLatin1(f.readLine());
        if (l.size() < 240 || l.at(7) != u'3')
            continue;
        // Every field of the detail, cut, trimmed and, when numeric, parsed.
        for (const RecordLayout *t : {&detalhe, &a})
            for (const FieldDef &fd : t->Fields()) {
                const QStringView v = t->Cut(l, fd).trimmed();
                soma += fd.Kind == FieldKind::N ? Digitos(v) : v.size();
            }
        chaves.push_back(Digitos(a.Cut(l, "seu_numero")));
        if (chaves.size() == size_t(ItensPorConsulta))
            consulta();
    }
    if (!chaves.empty())
        consulta();
    sqlite3_finalize(grupo);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    benchmark::DoNotOptimize(soma);
    r.segundos = double(relogio.nsecsElapsed()) / 1e9;
    r.cpu = CpuNow() - cpu0;
    if (r.erro.isEmpty() && r.encontrados != e.n)
        r.erro = QStringLiteral("the raw look-ups do not find the batch");
    return r;
}

void BM_PisoBruto(benchmark::State &state)
{
    Ambiente &e = Env();
    double segundos = 0;
    for (auto _ : state) {
        const Piso r = UmPiso(e);
        if (!r.erro.isEmpty()) {
            state.SkipWithError(r.erro.toUtf8().constData());
            break;
        }
        segundos += r.segundos;
        state.counters["found"] = double(r.encontrados);
    }
    if (segundos > 0)
        TaxaBruta() = double(e.n + 4) * double(state.iterations()) / segundos;
    state.counters["lines/s"] = benchmark::Counter(double(e.n + 4), benchmark::Counter::kIsIterationInvariantRate);
}

// The bytes of a row of Q_Retorno as raw values: 8 for a number or a date, a text's UTF-8.
double BytesBrutosPorLinha(TQuery *q)
{
    double bytes = 0;
    QByteArray scratch;
    for (q->First(); !q->Eof(); q->Next())
        for (int c = 0; c < q->FieldCount(); ++c) {
            TField *f = q->Fields->Fields(c);
            if (f->IsNull())
                continue;
            bytes += dbvalue::IsTextType(f->DataType()) ? double(f->AsUtf8(scratch).size()) : 8.0;
        }
    return q->RecordCount() ? bytes / q->RecordCount() : 0;
}

// The return read into a new window, as the host runs it; adds the run's seconds (and its
// processor seconds when asked).
std::unique_ptr<TF_Processar_Retorno> UmRetorno(Ambiente &e, double &segundos, double *cpu = nullptr)
{
    const double cpu0 = CpuNow();
    QElapsedTimer relogio;
    relogio.start();
    auto F = std::make_unique<TF_Processar_Retorno>(nullptr);
    F->Edit2->SetText(e.arquivo);
    TF_Processar_Retorno *p = F.get();
    ProcessarRetornoBrasil(p);
    segundos += double(relogio.nsecsElapsed()) / 1e9;
    if (cpu)
        *cpu += CpuNow() - cpu0;
    return F;
}

void BM_RetornoBrasil(benchmark::State &state)
{
    Ambiente &e = Env();
    const long antesKb = MemoriaAtualKb();
    RecomecaPicoMemoria();
    double segundos = 0, brutos = 0;
    long picoKb = 0;
    for (auto _ : state) {
        const auto F = UmRetorno(e, segundos);
        picoKb = PicoDesdeRecomecoKb();
        if (F->Q_Retorno->RecordCount() != e.n)
            state.SkipWithError("rows do not match the batch");
        state.counters["rows"] = double(F->Q_Retorno->RecordCount());
        brutos = BytesBrutosPorLinha(F->Q_Retorno);
    }
    const double taxa = double(e.n + 4) * double(state.iterations()) / segundos;
    if (TaxaLeituraDeLinhas() > 0)
        state.counters["x_line_loop"] = TaxaLeituraDeLinhas() / taxa;
    if (TaxaBruta() > 0)
        state.counters["x_raw"] = TaxaBruta() / taxa;
    const double porLinha = double(picoKb - antesKb) * 1024.0 / double(e.n);
    state.counters["lines/s"] = benchmark::Counter(double(e.n + 4), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = double(picoKb) / 1024.0;
    state.counters["peak_B/row"] = porLinha;
    state.counters["raw_B/row"] = brutos;
    if (brutos > 0)
        state.counters["x_raw_bytes"] = porLinha / brutos;
}

// The floor and the run one after the other in each round, the order turned round from one
// round to the next, so that a change of the machine's pace meets both. The first run of the
// process fills pages it has never had; later ones find the blocks the session kept from the
// run before (as a second return read in the same session does), so the first round is
// printed apart from the best and the median.
void BM_RodadasRetorno(benchmark::State &state)
{
    Ambiente &e = Env();
    std::vector<double> piso, corrida, razao, pisoCpu, corridaCpu, razaoCpu;
    for (auto _ : state) {
        auto mede = [&] {
            const Piso r = UmPiso(e);
            if (!r.erro.isEmpty())
                state.SkipWithError(r.erro.toUtf8().constData());
            piso.push_back(r.segundos);
            pisoCpu.push_back(r.cpu);
        };
        auto roda = [&] {
            double segundos = 0, cpu = 0;
            const auto F = UmRetorno(e, segundos, &cpu);
            corrida.push_back(segundos);
            corridaCpu.push_back(cpu);
            if (F->Q_Retorno->RecordCount() != e.n)
                state.SkipWithError("rows do not match the batch");
        };
        if (piso.size() % 2 == 0) {
            mede();
            roda();
        } else {
            roda();
            mede();
        }
        razao.push_back(corrida.back() / piso.back());
        razaoCpu.push_back(corridaCpu.back() / pisoCpu.back());
    }
    if (piso.empty() || corrida.size() != piso.size())
        return;
    const double melhorPiso = *std::min_element(piso.begin(), piso.end());
    const double melhorCorrida = *std::min_element(corrida.begin(), corrida.end());
    std::printf("\nReturn of %lld lines against a batch of as many items, %zu rounds (seconds; raw floor / the run):\n",
                static_cast<long long>(e.n), piso.size());
    for (size_t i = 0; i < piso.size(); ++i)
        std::printf("  round %zu: %.3f / %.3f  (%.2fx)\n", i + 1, piso[i], corrida[i], razao[i]);
    std::printf("  best %.3f / %.3f, median %.3f / %.3f\n", melhorPiso, melhorCorrida, Mediana(piso), Mediana(corrida));
    std::printf("  the run against the floor: %.2fx best against best, %.2fx median against median, %.2fx median of"
                " the rounds' own, %.2fx in the first round (target: within 1.25x)\n",
                melhorCorrida / melhorPiso, Mediana(corrida) / Mediana(piso), Mediana(razao), razao.front());
    // On a shared machine the wall clock counts the time others held the core; the
    // processor time of each side does not.
    std::printf("  processor time: %.2fx best against best, %.2fx median of the rounds' own, %.2fx in the first"
                " round; load average %.1f\n",
                *std::min_element(corridaCpu.begin(), corridaCpu.end()) /
                    *std::min_element(pisoCpu.begin(), pisoCpu.end()),
                Mediana(razaoCpu), razaoCpu.front(), Carga());
    std::fflush(stdout);
    state.counters["x_raw_best"] = melhorCorrida / melhorPiso;
    state.counters["x_raw_median"] = Mediana(corrida) / Mediana(piso);
    state.counters["x_raw_first"] = razao.front();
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
BENCHMARK(BM_PisoBruto)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoBrasil)->Iterations(1)->Unit(benchmark::kMillisecond);
// KORVA_BENCH_ROUNDS rounds (default 5): more where the machine is shared.
BENCHMARK(BM_RodadasRetorno)
    ->Iterations(qEnvironmentVariableIntValue("KORVA_BENCH_ROUNDS") > 0
                     ? qEnvironmentVariableIntValue("KORVA_BENCH_ROUNDS")
                     : 5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeituraDeLinhas500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetornoBradesco500)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return RodaComJanelas(argc, argv);
}
