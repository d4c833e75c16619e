#pragma once
// What the remittance benches share: a batch of n titles on a host database of its own;
// the floor, Q_Arquivo's own statement exactly as the host's window holds it for the
// batch, rewritten by the dialect and stepped raw through sqlite3 with the batch's values
// bound, in one read transaction; and runs of an export through the host's windows, with
// the ratio to the floor and the run's peak memory per row beside the raw bytes of a row.
#include "leitura_bruta.h"
#include "medidas.h"
#include "core/u_biblioteca.h"
#include "host_database.h"
#include "korvafin/exports.h"
#include "payfiles/remessa_execucao.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/data/tquery.h"
#include "platform/exceptions.h"
#include "platform/ui/dialogs.h"
#include "u_enviar_pagamento_banco.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sqlite3.h>

namespace remessa_bench {

// Answers OK and keeps what a run showed, to say why it was not recorded.
class Quiet : public TDialogService {
public:
    QStringList Mensagens;
    TDialogAnswer Ask(const TDialogRequest &r) override
    {
        if (r.Kind == TDialogKind::Message)
            Mensagens << r.Text;
        return {mrOk, QString()};
    }
    bool RunModal(TForm *) override { return true; }
    bool ShowsWindows() const override { return false; }
};

struct Lote {
    QTemporaryDir dir;
    std::unique_ptr<HostDatabase> host;
    int n = 0;
    double pagamento = 0;   // SEQUENCIAL_PAGAMENTO of the batch
    QDate data;             // its DATA_PAGAMENTO
    double rawRate = 0;     // rows/s of the raw read
    double rawBytesRow = 0; // bytes of a row as sqlite3 hands them over
};

// Fills the batch: its PAGAMENTO_ELETRONICO row, its titles and items, committed.
using EncheLote = std::function<void(OracleSqliteConnection &session, int n)>;

// One batch per size, made once for the program and kept.
inline Lote &Prepara(int n, double pagamento, QDate data, const EncheLote &enche)
{
    // Keyed by batch too: one program may bench several banks' batches of one size.
    static std::map<std::pair<int, double>, std::unique_ptr<Lote>> lotes;
    auto &l = lotes[{n, pagamento}];
    if (l)
        return *l;
    l = std::make_unique<Lote>();
    l->n = n;
    l->pagamento = pagamento;
    l->data = data;
    l->host = HostDatabase::Open(l->dir.filePath("bench.db"), {}, true);
    auto s = l->host->Session();
    s->Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :D"),
               {{QStringLiteral("D"), ftString, l->dir.path() + "/"}});
    enche(*s, n);
    s->Commit();
    return *l;
}

// A CNAB 240 batch of n copies of a demo credit (its title and payment-method rows, the
// item paying `valor`), paid from the account of the batch row made here. A lote numbers
// its records in five digits: the credits are spread over four service types, as a batch
// this size must be.
inline void CopiasDoCredito(OracleSqliteConnection &s, int n, double pagamento, int conta, int numero, int modelo,
                            qint64 primeiro, double valor)
{
    s.Execute("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
              "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
              "VALUES (:P, 1, :C, :N, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')",
              {{"P", ftFloat, pagamento}, {"C", ftInteger, conta}, {"N", ftInteger, numero}});
    const char *const finalidades[] = {"20", "30", "90", "98"};
    for (int i = 0; i < n; ++i) {
        const QVector<SqlParam> p{{"T", ftInteger, primeiro + i},
                                  {"F", ftString, QString::fromLatin1(finalidades[i % 4])},
                                  {"M", ftInteger, modelo},
                                  {"P", ftFloat, pagamento},
                                  {"V", ftFloat, valor}};
        s.Execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
            "NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR_TITULO, "
            "ABATIMENTO, DESCONTO_DIARIO) SELECT :T, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
            "TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR_TITULO, ABATIMENTO, "
            "DESCONTO_DIARIO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :M",
            p);
        s.Execute("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
                  "FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
                  "CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO, RAZAO_SOCIAL_FAVORECIDO, "
                  "TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, ID_TITULO_PAGAR_MODALIDADE) SELECT :T, "
                  "MODALIDADE_PAGAMENTO, :F, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, "
                  "DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO, "
                  "RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, :T "
                  "FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :M",
                  p);
        s.Execute("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                  "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) VALUES (:T, :P, :T, :V, :T)",
                  p);
    }
}

// The floor: Q_Arquivo's statement for the batch, exactly as the host's window holds it,
// read raw on a sqlite3 connection of its own with the dialect's functions and the host's
// routines registered, the batch's values bound.
struct Piso {
    explicit Piso(Lote &l)
        : leitor(l.dir.filePath("bench.db"), l.host->Session().get()), valores{{QStringLiteral("SEQUENCIAL_PAGAMENTO"),
                                                                                ftFloat, l.pagamento},
                                                                               {QStringLiteral("DATA_PAGAMENTO"),
                                                                                ftDate, l.data}}
    {
        EnvioPagamento envio(l.host->Session().get(), l.pagamento);
        sql = envio.F_Enviar_Pagamento_Banco->SQL_INICIAL_Arquivo;
    }
    LeitorBruto::Leitura Le() { return leitor.Le(sql, valores); }
    LeitorBruto leitor;
    QString sql;
    QVector<SqlParam> valores;
};

inline void LeituraBruta(benchmark::State &state, Lote &l)
{
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    Piso piso(l);
    for (auto _ : state) {
        const LeitorBruto::Leitura r = piso.Le();
        if (!r.Erro.isEmpty()) {
            state.SkipWithError(r.Erro.toUtf8().constData());
            break;
        }
        if (r.Linhas != l.n)
            state.SkipWithError("the statement does not give the batch's rows");
        l.rawRate = double(r.Linhas) / (r.Ms / 1e3);
        l.rawBytesRow = r.BytesPorLinha();
        state.counters["rows/s"] = benchmark::Counter(double(r.Linhas), benchmark::Counter::kIsIterationInvariantRate);
        state.counters["raw_B/row"] = l.rawBytesRow;
    }
    SetDialogService(previous);
}

// Q_Arquivo opened on the batch through the host's windows, as a run opens it: the time
// beside the floor's, and the memory the open data set holds per row beside the raw bytes
// of a row. Run before anything else of the size has grown the heap.
inline void ArquivoAberto(benchmark::State &state, Lote &l)
{
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    double heldRow = 0;
    for (auto _ : state) {
        EnvioPagamento envio(l.host->Session().get(), l.pagamento);
        TF_Enviar_Pagamento_Banco *F = envio.F_Enviar_Pagamento_Banco;
        const long antesKb = MemoriaAtualKb();
        QElapsedTimer clock;
        clock.start();
        ReabreArquivoPagamento(F, envio.F_Enviar_Pagamento_Banco_Senha);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const int rows = F->Q_Arquivo->RecordCount();
        heldRow = std::max(heldRow, double(MemoriaAtualKb() - antesKb) * 1024.0 / double(rows ? rows : 1));
        if (rows != l.n)
            state.SkipWithError("Q_Arquivo does not hold the batch's rows");
        if (l.rawRate > 0)
            state.counters["x_raw"] = l.rawRate / (double(rows) / seconds);
        state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    }
    state.counters["held_B/row"] = heldRow;
    state.counters["raw_B/row"] = l.rawBytesRow;
    if (l.rawBytesRow > 0)
        state.counters["x_raw_bytes"] = heldRow / l.rawBytesRow;
    SetDialogService(previous);
}

using Exportacao = std::function<void(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *)>;

// One run of the export on the batch, from the host's windows made to their end: the
// seconds it took. Then, off the clock (the bench's own reset, not the run's work), the
// batch is checked to have been recorded as sent (why not, in `erro`), and rolled back with
// its file removed, so that the next run names the same file number; and the session is
// handed over again as korva-host hands it over before each export (its rows written, then
// DBSync), so that every run starts where the first did.
inline double UmaRemessa(Lote &l, const Exportacao &gera, Quiet &quiet, QString &erro)
{
    QElapsedTimer clock;
    clock.start();
    {
        EnvioPagamento envio(l.host->Session().get(), l.pagamento);
        TF_Enviar_Pagamento_Banco *F = envio.F_Enviar_Pagamento_Banco;
        try {
            gera(&F, envio.F_Enviar_Pagamento_Banco_Senha);
        } catch (const EAbort &) {
            // refused: its messages say why, below
        }
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const SqlResult sent = l.host->Session()->Execute(
        QStringLiteral("SELECT SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
            .arg(l.pagamento));
    if (sent.Rows.isEmpty() || sent.Rows[0][0].toString() != QLatin1String("E"))
        erro = QStringLiteral("not recorded: ") + quiet.Mensagens.join(QStringLiteral(" | "));
    quiet.Mensagens.clear();
    l.host->Session()->Rollback();
    QDir d(l.dir.path());
    for (const QString &f : d.entryList({"*.REM"}, QDir::Files))
        d.remove(f);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    return seconds;
}

// Runs of the export on the batch, with the run's peak memory per row.
inline void Remessa(benchmark::State &state, Lote &l, const Exportacao &gera)
{
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    double seconds = 0;
    const long antesKb = MemoriaAtualKb();
    RecomecaPicoMemoria();
    for (auto _ : state) {
        QString erro;
        seconds += UmaRemessa(l, gera, quiet, erro);
        if (!erro.isEmpty())
            state.SkipWithError(erro.toUtf8().constData());
        state.counters["rows/s"] = benchmark::Counter(double(l.n), benchmark::Counter::kIsIterationInvariantRate);
    }
    const double picoPorLinha = double(PicoDesdeRecomecoKb() - antesKb) * 1024.0 / double(l.n);
    if (l.rawRate > 0 && seconds > 0) {
        // How many times slower than reading Q_Arquivo's own statement raw.
        state.counters["x_raw"] = l.rawRate / (double(l.n) * double(state.iterations()) / seconds);
        state.counters["x_raw_bytes"] = picoPorLinha / l.rawBytesRow;
    }
    state.counters["raw_B/row"] = l.rawBytesRow;
    state.counters["peak_B/row"] = picoPorLinha;
    state.counters["peak_MB"] = double(PicoDesdeRecomecoKb()) / 1024.0;
    SetDialogService(previous);
}

// The floor, Q_Arquivo opened and the run, one after the other in each round, the order
// turned round from one round to the next, so that a change of the machine's load meets all
// three; printed are each round's times and each side's best and median, the ratios best
// against best, median against median, and the median of the rounds' own ratios.
inline void Rodadas(benchmark::State &state, Lote &l, const Exportacao &gera, const std::string &banco)
{
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    Piso piso(l);
    std::vector<double> bruto, aberto, remessa, razao;
    for (auto _ : state) {
        auto le = [&] {
            const LeitorBruto::Leitura r = piso.Le();
            if (!r.Erro.isEmpty() || r.Linhas != l.n)
                state.SkipWithError("the statement does not give the batch's rows");
            bruto.push_back(r.Ms / 1e3);
        };
        auto abre = [&] {
            EnvioPagamento envio(l.host->Session().get(), l.pagamento);
            QElapsedTimer clock;
            clock.start();
            ReabreArquivoPagamento(envio.F_Enviar_Pagamento_Banco, envio.F_Enviar_Pagamento_Banco_Senha);
            aberto.push_back(double(clock.nsecsElapsed()) / 1e9);
        };
        auto gera1 = [&] {
            QString erro;
            remessa.push_back(UmaRemessa(l, gera, quiet, erro));
            if (!erro.isEmpty())
                state.SkipWithError(erro.toUtf8().constData());
        };
        if (bruto.size() % 2 == 0) {
            le();
            abre();
            gera1();
        } else {
            gera1();
            abre();
            le();
        }
        razao.push_back(remessa.back() / bruto.back());
    }
    const double melhorBruto = *std::min_element(bruto.begin(), bruto.end());
    const double melhorRemessa = *std::min_element(remessa.begin(), remessa.end());
    std::printf("\n%s, %d rows, %zu rounds (seconds; raw read / Q_Arquivo opened / the run):\n", banco.c_str(), l.n,
                bruto.size());
    for (size_t i = 0; i < bruto.size(); ++i)
        std::printf("  round %zu: %.3f / %.3f / %.3f  (%.2fx)\n", i + 1, bruto[i], aberto[i], remessa[i], razao[i]);
    std::printf("  best %.3f / %.3f / %.3f, median %.3f / %.3f / %.3f\n", melhorBruto,
                *std::min_element(aberto.begin(), aberto.end()), melhorRemessa, Mediana(bruto), Mediana(aberto),
                Mediana(remessa));
    std::printf("  the run against the raw read: %.2fx best against best, %.2fx median against median, %.2fx median"
                " of the rounds' own (target: within 1.25x)\n",
                melhorRemessa / melhorBruto, Mediana(remessa) / Mediana(bruto), Mediana(razao));
    std::fflush(stdout);
    state.counters["x_raw_best"] = melhorRemessa / melhorBruto;
    state.counters["x_raw_median"] = Mediana(remessa) / Mediana(bruto);
    state.counters["x_open_median"] = Mediana(aberto) / Mediana(bruto);
    SetDialogService(previous);
}

// The benchmarks of a bank's batch, for each size: the floor, Q_Arquivo opened (with the
// memory it holds), the run of the export (with its peak), in this order so that each ratio
// has its floor; then the three in alternated rounds, the figure to compare.
inline void Registra(const std::string &banco, double pagamento, const EncheLote &enche, const Exportacao &gera,
                     std::initializer_list<int> tamanhos)
{
    auto lote = [=](const benchmark::State &state) -> Lote & {
        return Prepara(int(state.range(0)), pagamento, QDate(2026, 12, 16), enche);
    };
    auto add = [&](const std::string &nome, int iteracoes, std::function<void(benchmark::State &)> corpo) {
        auto *b = benchmark::RegisterBenchmark(nome.c_str(), std::move(corpo));
        for (int n : tamanhos)
            b->Arg(n);
        b->Iterations(iteracoes)->Unit(benchmark::kMillisecond);
    };
    add("BM_ArquivoBruto" + banco, 3, [=](benchmark::State &s) { LeituraBruta(s, lote(s)); });
    add("BM_ArquivoAberto" + banco, 1, [=](benchmark::State &s) { ArquivoAberto(s, lote(s)); });
    add("BM_Remessa" + banco, 1, [=](benchmark::State &s) { Remessa(s, lote(s), gera); });
    add("BM_Rodadas" + banco, 5, [=](benchmark::State &s) { Rodadas(s, lote(s), gera, banco); });
}

inline int Roda(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace remessa_bench
