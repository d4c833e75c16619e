// A CNAB 240 batch of 100k credits (segments A and B, four lotes) generated and verified by
// GeraPagamentoEletronicoCNAB240 (the generic file, from an Itau account) and by
// GeraPagamentoEletronicoBradescoCNAB240 (from a Bradesco account), each beside the raw
// sqlite3 read, in the same process, of Q_Arquivo's own statement as the dialect rewrites
// it: rows/s, the ratio, and peak memory per row beside the raw bytes of a row.
#include "medidas.h"
#include "core/u_biblioteca.h"
#include "korvafin/exports.h"
#include "host_database.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"
#include "payfiles/u_gerapagamentoeletronicobradescocnab240.h"
#include "payfiles/u_gerapagamentoeletronicocnab240.h"
#include "platform/data/sqlite/oracle_functions.h"
#include "platform/data/sqlite/oracle_rewriter.h"
#include "platform/data/sqlite/oracle_sqlite.h"
#include "platform/data/sqlite/oracle_values.h"
#include "platform/exceptions.h"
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
// Answers OK and keeps what the run showed, to say why a run was not recorded.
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

// The batch of each generator: its number, paying account, the demo credit it copies and the
// paying bank the host's statement is written for.
struct Gerador {
    double Lote;
    int Conta;
    int Titulo;
    int Banco;
    void (*Gera)(TF_Enviar_Pagamento_Banco **, TF_Enviar_Pagamento_Banco_Senha *);
};
const Gerador kGeradores[] = {
    {2004, 6, 5061, 341, &GeraPagamentoEletronicoCNAB240},
    {2005, 10, 5100, 237, &GeraPagamentoEletronicoBradescoCNAB240},
};

struct Lote {
    QTemporaryDir dir;
    std::unique_ptr<HostDatabase> host;
    int n = 0;
    double rawRate = 0;     // rows/s of the raw read
    double rawBytesRow = 0; // bytes of a row as sqlite3 hands them over
};

Lote &Prepara(int n, const Gerador &g)
{
    static std::map<std::pair<int, double>, std::unique_ptr<Lote>> lotes;
    auto &l = lotes[{n, g.Lote}];
    if (l)
        return *l;
    l = std::make_unique<Lote>();
    l->n = n;
    l->host = HostDatabase::Open(l->dir.filePath("bench.db"), {}, true);
    auto s = l->host->Session();
    s->Execute(QStringLiteral("UPDATE KORVA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = :D"),
               {{QStringLiteral("D"), ftString, l->dir.path() + "/"}});
    s->Execute("INSERT INTO KORVA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
               "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA_PAGAMENTO, SITUACAO) "
               "VALUES (:L, 1, :C, 78, TO_DATE('2026-12-16','YYYY-MM-DD'), 'A')",
               {{"L", ftInteger, g.Lote}, {"C", ftInteger, g.Conta}});
    // Copies of a demo credit (title 5061 in an Itau account, 5100 in a Bradesco one), paid
    // from the generator's demo account. A lote numbers its records in five digits: the
    // credits are spread over four service types, four lotes of 50k records, as a batch this
    // size must be.
    const char *const finalidades[] = {"20", "30", "90", "98"};
    for (int i = 0; i < n; ++i) {
        const qint64 t = 2000000 + i;
        const QVector<SqlParam> p{{"T", ftInteger, t},
                                  {"F", ftString, QString::fromLatin1(finalidades[i % 4])},
                                  {"O", ftInteger, g.Titulo},
                                  {"L", ftInteger, g.Lote}};
        s->Execute(
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
            "NUMERO_TITULO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR_TITULO, "
            "ABATIMENTO, DESCONTO_DIARIO) SELECT :T, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
            "TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR_TITULO, ABATIMENTO, "
            "DESCONTO_DIARIO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :O",
            p);
        s->Execute("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, "
                   "FINALIDADE_DOC, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
                   "CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, CODIGO_COMPENSACAO, RAZAO_SOCIAL_FAVORECIDO, "
                   "TIPO_PESSOA_FAVORECIDO, CNPJ_FAVORECIDO, ID_TITULO_PAGAR_MODALIDADE) SELECT :T, "
                   "MODALIDADE_PAGAMENTO, :F, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, "
                   "DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE, CODIGO_COMPENSACAO, "
                   "RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_FAVORECIDO, :T "
                   "FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :O",
                   p);
        s->Execute(
            "INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
            "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE) VALUES (:T, :L, :T, 2300, :T)",
            p);
    }
    s->Commit();
    return *l;
}

// Q_Arquivo's statement as the host gives it, rewritten by the dialect and stepped raw on
// its own sqlite3 connection in one read transaction, the dialect's functions registered.
void BM_RawQArquivo(benchmark::State &state)
{
    const Gerador &g = kGeradores[state.range(1)];
    Lote &l = Prepara(int(state.range(0)), g);
    sqlite3 *db = nullptr;
    sqlite3_open(l.dir.filePath("bench.db").toUtf8().constData(), &db);
    RegisterOracleFunctions(db, l.host->Session().get());
    OracleRewriteContext ctx;
    ctx.isRoutine = [](const QString &) { return false; };
    ctx.isTable = [db](const QString &name) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE", -1, &s, nullptr);
        const QByteArray u = name.toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
        return found;
    };
    const OracleStatement st = RewriteOracle(SqlInicialArquivo(g.Banco), ctx);
    const double data = OracleValues::DaysFromDateTime(QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *q = nullptr;
        const QByteArray sql = st.sql.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &q, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        for (int i = 0; i < st.paramNames.size(); ++i) {
            if (st.paramNames[i].compare(QLatin1String("DATA_PAGAMENTO"), Qt::CaseInsensitive) == 0)
                sqlite3_bind_double(q, i + 1, data);
            else
                sqlite3_bind_double(q, i + 1, g.Lote);
        }
        std::int64_t bytes = 0;
        const std::int64_t rows = PassaLinhasBrutas(q, bytes);
        sqlite3_finalize(q);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(bytes);
        if (rows != l.n)
            state.SkipWithError("the raw read did not find the batch");
        l.rawRate = double(rows) / (double(clock.nsecsElapsed()) / 1e9);
        l.rawBytesRow = double(bytes) / double(rows);
        state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
        state.counters["raw_B/row"] = l.rawBytesRow;
    }
    sqlite3_close(db);
}

void BM_RemessaCnab240(benchmark::State &state)
{
    const Gerador &g = kGeradores[state.range(1)];
    Lote &l = Prepara(int(state.range(0)), g);
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    l.host->WriteHandOver();
    DBSync(0, l.host->Session().get(), 0);
    const long antes = MemoriaAtualKb();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        EnvioPagamento envio(l.host->Session().get(), g.Lote);
        TF_Enviar_Pagamento_Banco *F = envio.F_Enviar_Pagamento_Banco;
        try {
            g.Gera(&F, envio.F_Enviar_Pagamento_Banco_Senha);
        } catch (const EAbort &) {
            // refused: its messages say why, below
        }
        const SqlResult sent = l.host->Session()->Execute(
            QStringLiteral("SELECT SITUACAO FROM KORVA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :L"),
            {{QStringLiteral("L"), ftInteger, g.Lote}});
        if (sent.Rows.isEmpty() || sent.Rows[0][0].toString() != QLatin1String("E")) {
            const QByteArray why = ("not recorded: " + quiet.Mensagens.join(QStringLiteral(" | "))).toUtf8();
            state.SkipWithError(why.constData());
        }
        quiet.Mensagens.clear();
        l.host->Session()->Rollback(); // the next run names the same file number
        QDir d(l.dir.path());
        for (const QString &f : d.entryList({"*.REM"}, QDir::Files))
            d.remove(f);
        seconds += double(clock.nsecsElapsed()) / 1e9;
        state.counters["rows/s"] = benchmark::Counter(double(l.n), benchmark::Counter::kIsIterationInvariantRate);
    }
    // How many times slower than the raw read of the same statement.
    if (l.rawRate > 0 && seconds > 0)
        state.counters["x_raw"] = l.rawRate / (double(l.n) * double(state.iterations()) / seconds);
    state.counters["peak_MB"] = double(PicoMemoriaKb()) / 1024.0;
    state.counters["peak_B/row"] = double(PicoMemoriaKb() - antes) * 1024.0 / double(l.n);
    state.counters["raw_B/row"] = l.rawBytesRow;
    SetDialogService(previous);
}
} // namespace

// The second argument: 0 the generic file, 1 Bradesco's.
BENCHMARK(BM_RawQArquivo)->Args({100000, 0})->Args({100000, 1})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemessaCnab240)->Args({100000, 0})->Args({100000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
