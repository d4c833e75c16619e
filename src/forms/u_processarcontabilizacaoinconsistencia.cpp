/*
 * Lists accounting inconsistencies in a grid and prints the same query as a report without a
 * preview. The constructor creates the query, then the grid and the report that read it, and opens
 * the query last. FormCreate prepares the company and period texts, which reach the report only
 * when printing begins. At program start a function is installed that lets the error window
 * create, fill and show this form without knowing its class.
 */
#include "forms/u_processarcontabilizacaoinconsistencia.h"
#include "platform/ui/componentes.h"

#include "core/u_erro.h"
#include "core/u_funcoes_bd.h"
#include "platform/data/formatsettings.h"

#include <QPrinter>

TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent *AOwner)
    : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(885, 560);

    Q_Inconsistencia = CriaComponente<TQuery>(this, QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL->Add(QStringLiteral("select i.*,"));
    // The grid shows this shortened text, at most 250 characters, under the alias DESCRICAO; the
    // report prints the full DESCRICAO_ERRO, which i.* already supplies.
    Q_Inconsistencia->SQL->Add(QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"));
    Q_Inconsistencia->SQL->Add(QStringLiteral("from korva_fis.inconsistencia_contabilizacao i"));
    Q_Inconsistencia->SQL->Add(QStringLiteral("order by i.data,"));
    Q_Inconsistencia->SQL->Add(QStringLiteral("i.especie"));
    DS_Inconsistencia = CriaComponente<TDataSource>(this, QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    cxGrid1 = CriaControle<TcxGrid>(this, this, QStringLiteral("cxGrid1"));
    cxGrid1->SetAlign(alClient);
    cxGrid1DBTableView1 = cxGrid1->CreateView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Inconsistencia);
    // The field names are plain ASCII, but the titles contain accents and so must be decoded as
    // UTF-8 in the loop below.
    const std::pair<const char *, const char *> columns[] = {
        {"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
        {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}};
    for (const auto &[field, title] : columns)
        cxGrid1DBTableView1->CreateColumn(QString::fromLatin1(field), QString::fromUtf8(title));
    // The footer counts rows; CODIGO_EMPRESA only decides the column under which the total
    // appears.
    cxGrid1DBTableView1->DataController.FooterSummaryItems.push_back(
        {QStringLiteral("CODIGO_EMPRESA"), skCount, QStringLiteral("Total:,0")});

    B_Imprime = AddToolButton(this, ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"));
    B_Imprime->OnClick = [this](TObject *s) { B_ImprimeClick(s); };

    // The report wraps Q_Inconsistencia, so it can be built only once the query exists.
    BuildReport();
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::BuildReport()
{
    Relatorio = new TQuickRep(this);
    Relatorio->Page.PaperSize = psA4;
    // The form owns this adapter and the report merely keeps a pointer to it, so Q_Relatorio must
    // not be reset while the report may still print.
    Q_Relatorio = std::make_unique<TDataSetReportSource>(Q_Inconsistencia);
    Relatorio->DataSet = Q_Relatorio.get();
    // The captions are filled just before printing because FormCreate sets their texts outside
    // this method; until then the labels show "-".
    Relatorio->BeforePrint = [this](TQuickRep &, bool &) { RelatorioBeforePrint(this); };

    auto label = [](TQRBand *band, const QString &text) {
        auto *l = band->AddPrintable<TQRLabel>();
        l->Caption = text;
        return l;
    };
    auto *header = new TQRBand(Relatorio, rbPageHeader, QStringLiteral("Cabecalho"), 80);
    label(header, QStringLiteral("Relação Inconsistências Contabilização"));
    label(header, QStringLiteral("Empresa:"));
    pplbEmpresa = label(header, QStringLiteral("-"));
    label(header, QStringLiteral("Período:"));
    pplbPeriodo = label(header, QStringLiteral("-"));
    auto *titles = new TQRBand(Relatorio, rbColumnHeader, QStringLiteral("Titulos"), 20);
    for (const char *t : {"Empresa", "Espécie", "Documento", "Descrição", "Data", "Chave"})
        label(titles, QString::fromUtf8(t));
    auto *detail = new TQRBand(Relatorio, rbDetail, QStringLiteral("Detalhe"), 20);
    // These fields follow the order of the titles above, one for one; a column added or moved in
    // one list must change in the other.
    for (const char *f : {"CODIGO_EMPRESA", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DATA", "CHAVE"}) {
        auto *t = detail->AddPrintable<TQRDBText>();
        t->DataField = QString::fromLatin1(f);
    }
    auto *footer = new TQRBand(Relatorio, rbPageFooter, QStringLiteral("Rodape"), 20);
    auto *date = footer->AddPrintable<TQRSysData>();
    date->Data = qrsDate;
    date->Text = QStringLiteral("Emissão: ");
    auto *page = footer->AddPrintable<TQRSysData>();
    page->Data = qrsPageNumber;
    page->Text = QStringLiteral("Pag.: ");
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // Both ends of the period come from the server's current date, not from the rows listed.
    const QString hoje = DateToStr(DataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

std::function<QPrinter *()> &TF_ProcessarContabilizacaoInconsistencia::PrinterHandler()
{
    // One handler serves all instances. It is returned by reference so that a caller can assign
    // it, and it is empty until someone does.
    static std::function<QPrinter *()> handler;
    return handler;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject *)
{
    // Straight to the printer, no preview.
    if (PrinterHandler()) {
        // The installed handler supplies the printer; this method does not delete it.
        Relatorio->Print(PrinterHandler()());
        return;
    }
    // With no handler, a default QPrinter is used; it lives on the stack and must last until Print
    // returns.
    QPrinter printer;
    Relatorio->Print(&printer);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TObject *)
{
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

namespace {
// The error window opens this one in its place for an on-line accounting failure.
const bool installed = [] {
    // This assignment runs during static initialisation, but the function stored here runs only
    // when called, by which time Application must exist.
    AbreInconsistenciaContabil() = [] {
        auto *f = CreateForm<TF_ProcessarContabilizacaoInconsistencia>(Application);
        F_ProcessarContabilizacaoInconsistencia = f;
        // The destructor runs on every way out, including an exception from Open or ShowModal. It
        // clears the global pointer before freeing the form, so the pointer does not outlast the
        // window.
        struct Release {
            TF_ProcessarContabilizacaoInconsistencia *f;
            ~Release()
            {
                F_ProcessarContabilizacaoInconsistencia = nullptr;
                f->Free();
            }
        } release{f};
        // The constructor has already opened the query; closing and reopening runs the statement
        // again. With no rows the window is never shown and the form is simply released.
        f->Q_Inconsistencia->Close();
        f->Q_Inconsistencia->Open();
        if (!f->Q_Inconsistencia->IsEmpty())
            f->ShowModal();
    };
    // The value itself carries no information; the constant exists so that its initialiser runs.
    return true;
}();
} // namespace
