// The payment history printed from the title detail, and the painting of the history and
// conversion grids.
#include "payables/u_titulo_pagar_detalhe_historico.h"

#include "core/u_biblioteca.h"
#include "core/u_funcoes_bd.h"
#include "forms/u_preview.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar_detalhe.h"
#include "platform/data/formatsettings.h"
#include "platform/reports/quickrep.h"
#include "platform/reports/reportprintables.h"
#include "platform/reports/reportsource.h"
#include "platform/ui/application.h"

#include <QScopeGuard>

namespace {

// Builds and prints the payment history of a payable title and paints the payment and conversion
// grids of its detail window. The constructor creates the page, bands and labels once and hooks
// the window's print button, grids and conversion queries to this object. A print click checks the
// payment query, arranges the summary from what the window shows, lends two queries to the report
// and opens the preview; the report's BeforePrint then fills the captions that come from the
// title. The lent data sources live on the click handler's stack, so they must be detached before
// it returns.
constexpr const char *kFormato = "#,0.00;-#,0.00";

// One printed column. Position, width and alignment serve both the heading and the field under it,
// and Valor marks an amount, which gets kFormato. Campo is the query's field name and also ends
// the names of the two controls, so a repeated field would repeat those names.
struct TColunaHistorico {
    const char *Titulo, *Campo;
    double Esquerda, Largura;
    Qt::Alignment Alinhamento;
    bool Valor;
};

// In the history's order, across the printable width of an A4 page.
const TColunaHistorico kColunas[] = {
    {"Conc.", "CONCILIADO", 0, 28, Qt::AlignHCenter, false},
    {"Data", "DATA", 30, 58, Qt::AlignHCenter, false},
    {"Tipo", "CODIGO_TIPO_BAIXA", 90, 26, Qt::AlignLeft, false},
    {"Moeda", "CIFRA", 118, 34, Qt::AlignLeft, false},
    {"Bruto", "VALOR_BRUTO", 154, 62, Qt::AlignRight, true},
    {"Acréscimos", "ACRESCIMOS", 218, 62, Qt::AlignRight, true},
    {"Descontos", "DESCONTOS", 282, 62, Qt::AlignRight, true},
    {"Líquido", "VALOR_LIQUIDO", 346, 62, Qt::AlignRight, true},
    {"Banco", "CODIGO_BANCO", 412, 34, Qt::AlignLeft, false},
    {"Agência", "CODIGO_AGENCIA", 448, 44, Qt::AlignLeft, false},
    {"Conta", "NUMERO_CONTA", 494, 58, Qt::AlignLeft, false},
    {"Documento", "DOCUMENTO", 554, 116, Qt::AlignLeft, false},
    {"Usuário", "USUARIO", 672, 70, Qt::AlignLeft, false},
};

// The summary's rows, the foreign one 0.8646 inch from the band's top; the open value takes
// its place when that row is not shown.
constexpr double kTopoEmAbertoSubido = 0.8646 * 96;
// Rows count from 0 and are 17 apart, with row 3 fixed at kTopoEmAbertoSubido (about 83). Row 0
// falls at 32, row 2 at 66 and row 4 at 100; with a height of 16 the last one ends at 116, inside
// the band's 124.
constexpr double TopoResumo(int Linha)
{
    return kTopoEmAbertoSubido + (Linha - 3) * 17;
}

} // namespace

THistoricoTitulo::THistoricoTitulo(TF_Titulo_Pagar_Detalhe *Detalhe) : QObject(Detalhe), D(Detalhe)
{
    setObjectName(QStringLiteral("HistoricoTitulo"));
    RB_Relatorio = new TQuickRep(this);
    RB_Relatorio->setObjectName(QStringLiteral("RB_Relatorio"));
    // Paper, orientation and margins are set before any band, because UsableWidth is read below to
    // size the lines and place the page number.
    RB_Relatorio->Page.PaperSize = psA4;
    RB_Relatorio->Page.Orientation = poPortrait;
    RB_Relatorio->Page.LeftMargin = RB_Relatorio->Page.RightMargin = 6.35;
    RB_Relatorio->Page.TopMargin = RB_Relatorio->Page.BottomMargin = 6.35;
    RB_Relatorio->Font = QFont(QStringLiteral("Arial"), 8);
    RB_Relatorio->ReportTitle = QStringLiteral("Histórico Pagamento");

    auto *cabecalho = new TQRBand(RB_Relatorio, rbPageHeader, QStringLiteral("ppHeaderBand1"), 150);
    ppImage1 = cabecalho->AddPrintable<TQRImage>(QStringLiteral("ppImage1"));
    ppImage1->SetBounds(0, 0, 140, 56);
    ppImage1->Stretch = true;
    NovoRotulo(cabecalho, QStringLiteral("ppTitulo"), QStringLiteral("Histórico Pagamento"), {160, 0, 420, 24},
               {.Alignment = Qt::AlignHCenter})
        ->SetFont(Negrito(RB_Relatorio->Font, 14));
    // Makes a fixed label and, 2 units to its right, the empty label that BeforePrint fills; only
    // the second is returned. For Empresa the label starts at 160 and is 62 wide, so the value
    // starts at 224.
    const auto campo = [cabecalho](const char *Nome, const QString &Rot, double x, double y, double lr, double lv) {
        NovoRotulo(cabecalho, QStringLiteral("ppRotulo") + QLatin1String(Nome), Rot, {x, y, lr, 16});
        return NovoRotulo(cabecalho, QStringLiteral("pp") + QLatin1String(Nome), QString(), {x + lr + 2, y, lv, 16});
    };
    ppEmpresa = campo("Empresa", QStringLiteral("Empresa:"), 160, 34, 62, 520);
    ppNumeroTitulo = campo("NumeroTitulo", QStringLiteral("N° Título:"), 160, 52, 62, 200);
    ppFornecedor = campo("Fornecedor", QStringLiteral("Fornecedor:"), 160, 70, 62, 520);
    ppVencimento = campo("Vencimento", QStringLiteral("Vencimento:"), 160, 88, 62, 120);
    ppValor = campo("Valor", QStringLiteral("Valor:"), 440, 88, 40, 120);
    NovaLinha(cabecalho, QStringLiteral("ppLinhaCabecalho"), {0, 128, RB_Relatorio->UsableWidth(), 1});
    auto *detalhe = new TQRBand(RB_Relatorio, rbDetail, QStringLiteral("ppDetailBand1"), 16);
    // Heading and field come from the same entry, so moving or resizing a column in kColunas keeps
    // the two aligned. The heading goes in the page header and repeats on each page.
    for (const TColunaHistorico &c : kColunas) {
        NovoRotulo(cabecalho, QStringLiteral("ppTitulo_") + QLatin1String(c.Campo), QString::fromUtf8(c.Titulo),
                   {c.Esquerda, 132, c.Largura, 16}, {.Alignment = c.Alinhamento, .Negrito = true});
        NovoCampo(detalhe, QStringLiteral("ppDB_") + QLatin1String(c.Campo), QLatin1String(c.Campo),
                  {c.Esquerda, 0, c.Largura, 16},
                  {.Alignment = c.Alinhamento, .DisplayFormat = c.Valor ? QString::fromLatin1(kFormato) : QString()});
    }

    ppSummaryBand1 = new TQRBand(RB_Relatorio, rbSummary, QStringLiteral("ppSummaryBand1"), 124);
    NovaLinha(ppSummaryBand1, QStringLiteral("ppLinhaResumo"), {0, 2, RB_Relatorio->UsableWidth(), 1});
    const double xr = 520, xv = 620;
    const TQRFormaTexto valor{.Alignment = Qt::AlignRight, .DisplayFormat = QString::fromLatin1(kFormato)};
    const auto linhaResumo = [&](const char *Nome, const QString &Rot, int i) {
        return NovoRotulo(ppSummaryBand1, QStringLiteral("ppLabel") + QLatin1String(Nome), Rot,
                          {xr, TopoResumo(i), 96, 16}, {.Alignment = Qt::AlignRight, .Negrito = true});
    };
    const auto valorResumo = [&](const char *Nome, int i) {
        return NovoRotulo(ppSummaryBand1, QLatin1String(Nome), QString(), {xv, TopoResumo(i), 120, 16},
                          {.Alignment = Qt::AlignRight});
    };
    linhaResumo("Original", QStringLiteral("Original"), 0);
    ppOriginal = valorResumo("ppOriginal", 0);
    linhaResumo("Atualizado", QStringLiteral("Atualizado"), 1);
    ppAtualizado = valorResumo("ppAtualizado", 1);
    ppLabelLiquidadoN = linhaResumo("LiquidadoN", QStringLiteral("Liquidado"), 2);
    ppLiquidadoN = NovoCampo(ppSummaryBand1, QStringLiteral("ppLiquidadoN"), QStringLiteral("VALOR_LIQUIDADO_N"),
                             {xv, TopoResumo(2), 120, 16}, valor);
    // This caption is provisional: PreparaResumo replaces it before each print and disables the
    // whole row when no foreign currency is shown.
    ppLabelLiquidadoE = linhaResumo("LiquidadoE", QStringLiteral("Liquidado"), 3);
    ppLiquidadoE = NovoCampo(ppSummaryBand1, QStringLiteral("ppLiquidadoE"), QStringLiteral("VALOR_LIQUIDADO1_E"),
                             {xv, TopoResumo(3), 120, 16}, valor);
    ppLabelEmAberto = linhaResumo("EmAberto", QStringLiteral("Em Aberto"), 4);
    ppEmAberto = valorResumo("ppEmAberto", 4);

    auto *rodape = new TQRBand(RB_Relatorio, rbPageFooter, QStringLiteral("ppFooterBand1"), 20);
    NovoRotulo(rodape, QStringLiteral("ppLabelKorva"), QStringLiteral("KORVA - Sistemas Corporativos (RB)"),
               {0, 2, 240, 16});
    ppEmissao = NovoRotulo(rodape, QStringLiteral("ppEmissao"), QString(), {260, 2, 240, 16});
    NovoSysData(rodape, QStringLiteral("ppPagina"), qrsPageNumber, {RB_Relatorio->UsableWidth() - 100, 2, 100, 16},
                {.Alignment = Qt::AlignRight})
        ->Text = QStringLiteral("Página ");

    RB_Relatorio->BeforePrint = [this](TQuickRep &, bool &) { RB_RelatorioBeforePrint(); };

    D->b_imprimir->OnClick = [this](TObject *s) { b_imprimirClick(s); };
    D->DBGrid1->OnCustomDrawCell = [this](TDataGridBase *g, TCellDrawInfo &i) { DBGrid1DrawColumnCell(g, i); };
    D->dbg_Origem->OnCustomDrawCell = [this](TDataGridBase *g, TCellDrawInfo &i) { ConversaoDrawColumnCell(g, i); };
    D->dbg_Destino->OnCustomDrawCell = [this](TDataGridBase *g, TCellDrawInfo &i) { ConversaoDrawColumnCell(g, i); };
    // The format is applied after each opening, when the query's fields are there to be found. A
    // query without a Valor field is left as it is.
    for (TQuery *q : {D->Q_ConversaoOrigem, D->Q_ConversaoDestino})
        q->AfterOpen = [q](TDataSet *) {
            if (TField *f = q->FindField(QStringLiteral("Valor")))
                f->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        };
}

THistoricoTitulo::~THistoricoTitulo() = default;

// Finds the instance by type among the window's children, where the constructor put it. Gives null
// for a null window or one that has no such child yet.
THistoricoTitulo *THistoricoTitulo::Do(TF_Titulo_Pagar_Detalhe *Detalhe)
{
    if (!Detalhe)
        return nullptr;
    for (QObject *o : Detalhe->children())
        if (auto *m = dynamic_cast<THistoricoTitulo *>(o))
            return m;
    return nullptr;
}

void THistoricoTitulo::PreparaResumo()
{
    // The window's own labels decide the layout, so this must run once they show the right
    // currencies and before the report is drawn. With a foreign currency the open amount sits in
    // row 4, at 100; without one the foreign row is disabled and the open amount moves up to about
    // 83, leaving no gap.
    const bool estrangeira = D->LbEstrangeira1->Visible() || D->DBText27->Visible();
    ppLabelLiquidadoE->Enabled = ppLiquidadoE->Enabled = estrangeira;
    ppLabelEmAberto->Top = ppEmAberto->Top = estrangeira ? TopoResumo(4) : kTopoEmAbertoSubido;
    ppLabelLiquidadoN->Caption = estrangeira ? QStringLiteral("Liquidado") : D->LbNacional->Caption();
    ppLabelLiquidadoE->Caption = D->LbEstrangeira1->Caption();
}

void THistoricoTitulo::b_imprimirClick(TObject *)
{
    if (!D->Q_Baixa->Active() || D->Q_Baixa->IsEmpty())
        Recusa(QStringLiteral("Não há Dados para Imprimir! "), mtInformation);
    PreparaResumo();
    TDataSetReportSource baixas(D->Q_Baixa);
    TDataSetReportSource resumo(D->Q_Resumo);
    RB_Relatorio->DataSet = &baixas;
    ppLiquidadoN->DataSet = ppLiquidadoE->DataSet = &resumo;
    // Declared after the two sources, so it runs before they are destroyed, even when the preview
    // throws. Without it the report, which outlives this call, would keep pointers to dead stack
    // objects.
    const auto solta = qScopeGuard([this] {
        RB_Relatorio->DataSet = nullptr;
        ppLiquidadoN->DataSet = ppLiquidadoE->DataSet = nullptr;
    });
    // The payment grid is kept from following the cursor while the report walks the rows; the
    // guard turns it on again on every way out.
    D->Q_Baixa->DisableControls();
    const auto volta = qScopeGuard([this] { D->Q_Baixa->EnableControls(); });
    F_Preview = CreateForm<TF_Preview>(D);
    // Last guard declared, so first to run: the preview goes while the report's sources are still
    // alive. The global is cleared before Free, so nothing can reach a dying form through it.
    const auto libera = qScopeGuard([] {
        TF_Preview *p = F_Preview;
        F_Preview = nullptr;
        p->Free();
    });
    F_Preview->Execute(RB_Relatorio);
}

void THistoricoTitulo::RB_RelatorioBeforePrint()
{
    // The logo is loaded at the first print and kept. FLogo is set only after success, so a failed
    // load is tried again at the next print.
    if (ppImage1->Enabled && !FLogo) {
        try {
            ppImage1->Picture = LogotipoEmpresa();
            FLogo = true;
        } catch (const Exception &) {
            // printed without the logo
        }
    }
    const auto texto = [this](const char *c) { return D->CampoTitulo(c)->AsString(); };
    const auto valor = [this](const char *c) {
        return FormatFloat(QString::fromLatin1(kFormato), D->CampoTitulo(c)->AsFloat());
    };
    ppEmpresa->Caption = texto("RAZAO_SOCIAL_EMPRESA");
    ppNumeroTitulo->Caption = texto("NUMERO_TITULO");
    ppFornecedor->Caption = texto("RAZAO_SOCIAL_FORNECEDOR");
    // An empty due date prints as blank instead of as a converted null date.
    ppVencimento->Caption = D->CampoTitulo("DATA_VENCIMENTO")->IsNull()
        ? QString()
        : DateToStr(D->CampoTitulo("DATA_VENCIMENTO")->AsDateTime());
    ppValor->Caption = valor("VALOR");
    ppOriginal->Caption = valor("VALOR");
    ppAtualizado->Caption = valor("VALOR_LIQUIDO");
    // The open amount comes from the row where the payment query stands when printing starts, not
    // from the title. If the query has no such field the caption stays blank.
    TField *aberto = D->Q_Baixa->FindField(QStringLiteral("VALOR_ABERTO"));
    ppEmAberto->Caption = aberto ? FormatFloat(QString::fromLatin1(kFormato), aberto->AsFloat()) : QString();
    // A clock set on the report takes precedence over the local one, so the issue time can be
    // supplied from outside.
    const QDateTime agora = RB_Relatorio->Clock ? RB_Relatorio->Clock() : RelogioLocal()();
    ppEmissao->Caption = QStringLiteral("Emissão : ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The data set of a row the grid's own colours do not cover (the focused selection stays
// white), or null.
TDataSet *THistoricoTitulo::LinhaPintada(TDataGridBase *Grid, TCellDrawInfo &Info) const
{
    TDataSet *ds = Grid->DataSet();
    if (!ds || !ds->Active() || Info.Row < 0)
        return nullptr;
    // Only the grid that has the focus keeps its selection colours. A selected row in another grid
    // goes on to the caller's own colouring.
    if (Info.Selected && D->ActiveControl() == Grid) {
        Info.TextColor = clWhite;
        return nullptr;
    }
    return ds;
}

void THistoricoTitulo::DBGrid1DrawColumnCell(TDataGridBase *Grid, TCellDrawInfo &Info)
{
    TDataSet *ds = LinhaPintada(Grid, Info);
    if (!ds)
        return;
    // ValueAt reads the row being painted, which need not be the current record. A null ESTORNO
    // converts to 0 and so paints black.
    Info.TextColor = ds->FieldByName(QStringLiteral("ESTORNO"))->ValueAt(Info.Row).toInt() == 1 ? clRed : clBlack;
}

void THistoricoTitulo::ConversaoDrawColumnCell(TDataGridBase *Grid, TCellDrawInfo &Info)
{
    TDataSet *ds = LinhaPintada(Grid, Info);
    if (!ds)
        return;
    // Both keys are compared as numbers, so a key held as text matches the same key held as a
    // number, such as "1234" and 1234.0.
    const bool atual = ds->FieldByName(QStringLiteral("Chave"))->ValueAt(Info.Row).toDouble() == D->Chave().toDouble();
    Info.TextColor = atual ? clNavy : clBlack;
    Info.Bold = atual;
}
