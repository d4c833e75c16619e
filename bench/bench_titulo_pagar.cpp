// The payable-titles window over 100k titles of the host database: from showing the window
// (its first search opens the list) to the grid's first paint, a search by the favoured
// party's name, and an ordering by a clicked column title. The floor of each is the same
// list statement, with the same parameters, run through the session into rows in the same
// process; the ratio and the memory held per row are printed beside the row's raw bytes.
#include "medidas.h"
#include "core/u_biblioteca.h"
#include "host_database.h"
#include "korvafin/exports.h"
#include "payables/u_titulo_pagar.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
class Quiet : public TDialogService {
public:
    TDialogAnswer Ask(const TDialogRequest &) override { return {mrOk, QString()}; }
    bool RunModal(TForm *) override { return true; }
    bool ShowsWindows() const override { return false; }
};

constexpr int kTitulos = 100000;

struct Base {
    QTemporaryDir dir;
    std::unique_ptr<HostDatabase> host;
    QString Path() const { return dir.filePath(QStringLiteral("bench.db")); }
    // The list statement as the window last sent it, with its parameters.
    QString Sql;
    QVector<SqlParam> Params;
};

Base &Prepara()
{
    static std::unique_ptr<Base> b;
    if (b)
        return *b;
    b = std::make_unique<Base>();
    b->host = HostDatabase::Open(b->Path());
    b->host.reset();
    // Copies of a demo open title: keys, numbers, suppliers, due dates and values vary; a
    // tenth are settled, so the open list holds about 90k of them.
    sqlite3 *db = nullptr;
    sqlite3_open(b->Path().toUtf8().constData(), &db);
    const QByteArray sql =
        QStringLiteral(
            "INSERT INTO \"KORVA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_FORNECEDOR, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, ORIGEM, DATA_EMISSAO, "
            "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, "
            "MODALIDADE_PAGAMENTO, USUARIO_CRIACAO, DATA_BAIXA, VALOR_PAGO, OBSERVACAO) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT 1000000 + i, t.CODIGO_EMPRESA, t.CODIGO_EMPRESA_LOCAL, "
            "(SELECT CODIGO_FORNECEDOR FROM (SELECT CODIGO_FORNECEDOR, ROW_NUMBER() OVER (ORDER BY "
            "CODIGO_FORNECEDOR) - 1 RN FROM \"KORVA_MAT.FORNECEDOR\") WHERE RN = i % (SELECT COUNT(*) FROM "
            "\"KORVA_MAT.FORNECEDOR\")), printf('NF %06d/%d', (i * 104729) % 1000000, "
            "i % 9), t.SEQUENCIAL_ESPECIE_TITULO, t.CODIGO_INDICE, t.ORIGEM, t.DATA_EMISSAO - (i % 60), "
            "t.DATA_VENCIMENTO + (i * 31) % 300 - 100, t.DATA_VENCIMENTO + (i * 31) % 300 - 100, "
            "((i * 7877) % 2500000) / 100.0 + 1, t.MULTA, t.MORA_DIARIA, t.SITUACAO_APROVACAO, "
            "t.MODALIDADE_PAGAMENTO, t.USUARIO_CRIACAO, CASE WHEN i % 10 = 0 THEN t.DATA_EMISSAO END, "
            "CASE WHEN i % 10 = 0 THEN t.VALOR END, t.OBSERVACAO "
            "FROM n, \"KORVA_FIN.TITULO_PAGAR\" t WHERE t.SEQUENCIAL_TITULO_PAGAR = 7001")
            .arg(kTitulos)
            .toUtf8();
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("bench data: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
    b->host = HostDatabase::OpenExisting(b->Path());
    b->host->WriteHandOver();
    DBSync(0, b->host->Session().get(), 0);
    b->host->Session()->OnTrace = [p = b.get()](const SqlTraceEntry &e) {
        if (e.Sql.contains(QLatin1String("FROM KORVA_FIN.TITULO_PAGAR T\n"))) {
            p->Sql = e.Sql;
            p->Params = e.Params;
        }
    };
    return *b;
}

void Pinta(TDBGrid *Grid)
{
    QImage img(Grid->Widget()->size(), QImage::Format_ARGB32);
    Grid->Widget()->render(&img);
    benchmark::DoNotOptimize(img.constBits());
}

// The floor: the statement the window sent last, run again through the session into rows.
double Piso(Base &b, std::int64_t &Linhas, std::int64_t &Bytes)
{
    QElapsedTimer t;
    t.start();
    const SqlResult r = b.host->Session()->Execute(b.Sql, b.Params);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    Linhas = r.Rows.size();
    Bytes = 0;
    for (const auto &row : r.Rows)
        for (const QVariant &v : row)
            Bytes += v.isNull() ? 0 : (v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : 8);
    return ms;
}

void Relata(benchmark::State &state, Base &b, double MsJanela, long KbAntes)
{
    std::int64_t linhas = 0, bytes = 0;
    const double piso = Piso(b, linhas, bytes);
    state.counters["rows"] = double(linhas);
    state.counters["floor_ms"] = piso;
    state.counters["ratio"] = piso > 0 ? MsJanela / piso : 0;
    state.counters["raw_bytes_per_row"] = linhas ? double(bytes) / double(linhas) : 0;
    state.counters["held_bytes_per_row"] = linhas ? double(MemoriaAtualKb() - KbAntes) * 1024.0 / double(linhas) : 0;
    state.counters["peak_MB"] = double(PicoMemoriaKb()) / 1024.0;
}

TF_Titulo_Pagar *Janela()
{
    auto *F = new TF_Titulo_Pagar(nullptr);
    F_Titulo_Pagar = F;
    F->AfterConstruction();
    return F;
}

void Fecha(TF_Titulo_Pagar *F)
{
    F->Free();
    F_Titulo_Pagar = nullptr;
}

void BM_ShowToFirstPaint(benchmark::State &state)
{
    Base &b = Prepara();
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    double ms = 0;
    long antes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        antes = MemoriaAtualKb();
        TF_Titulo_Pagar *F = Janela();
        QElapsedTimer t;
        state.ResumeTiming();
        t.start();
        F->Show();
        Pinta(F->DBGrid1);
        ms = double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        if (F->Q_TituloPagar->RecordCount() < kTitulos / 2)
            state.SkipWithError("the open titles were not listed");
        Relata(state, b, ms, antes);
        Fecha(F);
        state.ResumeTiming();
    }
    SetDialogService(previous);
}

void BM_SearchByFavoured(benchmark::State &state)
{
    Base &b = Prepara();
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    TF_Titulo_Pagar *F = Janela();
    F->Show();
    F->ComboBox1->SetItemIndex(4); // "Favorecido"
    F->ComboBox1Change(F->ComboBox1);
    F->ComboBox2->SetText(QStringLiteral("Iniciado"));
    F->Word_Search->SetText(QStringLiteral("a"));
    double ms = 0;
    const long antes = MemoriaAtualKb();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        F->B_Pesquisa->Click();
        Pinta(F->DBGrid1);
        ms = double(t.nsecsElapsed()) / 1e6;
    }
    Relata(state, b, ms, antes);
    Fecha(F);
    SetDialogService(previous);
}

void BM_TitleClickOrdering(benchmark::State &state)
{
    Base &b = Prepara();
    Quiet quiet;
    TDialogService *previous = SetDialogService(&quiet);
    TF_Titulo_Pagar *F = Janela();
    F->Show();
    TColumn *valor = F->DBGrid1->ColumnByFieldName(QStringLiteral("VALOR"));
    double ms = 0;
    const long antes = MemoriaAtualKb();
    for (auto _ : state) {
        // Each click reverses the order: the whole list is read again, sorted.
        QElapsedTimer t;
        t.start();
        F->DBGrid1->OnTitleClick(valor);
        Pinta(F->DBGrid1);
        ms = double(t.nsecsElapsed()) / 1e6;
    }
    Relata(state, b, ms, antes);
    Fecha(F);
    SetDialogService(previous);
}
} // namespace

BENCHMARK(BM_ShowToFirstPaint)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByFavoured)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleClickOrdering)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
