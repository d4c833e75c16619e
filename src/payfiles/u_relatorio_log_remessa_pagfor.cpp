#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tquery.h"
#include "platform/reports/reportprintables.h"
#include "platform/reports/reportsource.h"

TF_Relatorio_Log_Remessa_Pagfor *F_Relatorio_Log_Remessa_Pagfor = nullptr;

const QString TF_Relatorio_Log_Remessa_Pagfor::Titulo = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
const QStringList TF_Relatorio_Log_Remessa_Pagfor::Colunas = {
    QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"), QStringLiteral("Observação")};

namespace {
// Columns of the detail line: left and width, in report units (718 usable on A4).
struct Coluna {
    double Left, Width;
};
// The keys take their ten digits; the title's number its twenty characters on one line,
// since it is how the user finds the refused title.
constexpr Coluna kChave{0, 76}, kTitulo{82, 150}, kCodigo{238, 76}, kRazao{320, 150}, kObservacao{476, 242};

// A cell of the detail line.
TQRLugar Celula(Coluna c)
{
    return {c.Left, 1, c.Width, 15};
}
} // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(QObject *AOwner) : TF_Relatorio_Default(AOwner)
{
    setObjectName(QStringLiteral("F_Relatorio_Log_Remessa_Pagfor"));
    ReportTitle = Titulo;
    QRLabel1->Caption = Titulo;

    Q_Relatorio = new TQuery(this);
    Q_Relatorio->SetName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Relatorio->SQL->AddStrings({
        QStringLiteral("SELECT L.*, T.NUMERO_TITULO, F.RAZAO_SOCIAL "),
        QStringLiteral("  FROM KORVA_FIN.LOG_REMESSA_PAGFOR L "),
        QStringLiteral(
            "  LEFT OUTER JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR "),
        QStringLiteral("  LEFT OUTER JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "),
    });
    Fonte_ = std::make_unique<TDataSetReportSource>(Q_Relatorio);
    DataSet = Fonte_.get();

    // Printed on every page under the page header: the batch and the headings.
    QRBand1 = new TQRBand(this, rbColumnHeader, QStringLiteral("QRBand1"), 84);
    const TQRFormaTexto titulo{.Negrito = true};
    QRLabel2 = NovoRotulo(QRBand1, QStringLiteral("QRLabel2"), QStringLiteral("Empresa:"), {0, 4, 718});
    QRLabel11 = NovoRotulo(QRBand1, QStringLiteral("QRLabel11"), QStringLiteral("Número Pagamento:"), {0, 22, 718});
    QRLabel3 = NovoRotulo(QRBand1, QStringLiteral("QRLabel3"), QStringLiteral("Data Pagamento:"), {0, 40, 718});
    QRLabel7 = NovoRotulo(QRBand1, QStringLiteral("QRLabel7"), Colunas[0], {kChave.Left, 62, kChave.Width}, titulo);
    QRLabel8 = NovoRotulo(QRBand1, QStringLiteral("QRLabel8"), Colunas[1], {kTitulo.Left, 62, kTitulo.Width}, titulo);
    // The supplier heading covers the code and the name.
    QRLabel9 = NovoRotulo(QRBand1, QStringLiteral("QRLabel9"), Colunas[2],
                          {kCodigo.Left, 62, kRazao.Left + kRazao.Width - kCodigo.Left}, titulo);
    QRLabel10 =
        NovoRotulo(QRBand1, QStringLiteral("QRLabel10"), Colunas[3], {kObservacao.Left, 62, kObservacao.Width}, titulo);
    QRShape3 = NovaLinha(QRBand1, QStringLiteral("QRShape3"), {0, 80, QRBand1->Width(), 4});

    QRBand3 = new TQRBand(this, rbDetail, QStringLiteral("QRBand3"), 17);
    // A long name or problem text wraps and the line grows: nothing of it is cut off.
    const TQRFormaTexto inteiro{.WordWrap = true, .AutoStretch = true};
    QRDBText1 = NovoCampo(QRBand3, QStringLiteral("QRDBText1"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                          Celula(kChave), {}, DataSet);
    QRDBText2 = NovoCampo(QRBand3, QStringLiteral("QRDBText2"), QStringLiteral("NUMERO_TITULO"), Celula(kTitulo),
                          inteiro, DataSet);
    QRDBText3 = NovoCampo(QRBand3, QStringLiteral("QRDBText3"), QStringLiteral("CODIGO_FORNECEDOR"), Celula(kCodigo),
                          {.Alignment = Qt::AlignRight}, DataSet);
    QRDBText4 = NovoCampo(QRBand3, QStringLiteral("QRDBText4"), QStringLiteral("RAZAO_SOCIAL"), Celula(kRazao), inteiro,
                          DataSet);
    QRDBText5 = NovoCampo(QRBand3, QStringLiteral("QRDBText5"), QStringLiteral("OBSERVACAO"), Celula(kObservacao),
                          inteiro, DataSet);
}

TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor()
{
    DataSet = nullptr;
}
