#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tquery.h"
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
constexpr Coluna kChave{0, 60}, kTitulo{66, 100}, kCodigo{172, 50}, kRazao{228, 180}, kObservacao{414, 304};

TQRLabel *Rotulo(TQRBand *band, const QString &name, const QString &caption, double left, double top, double width,
                 bool bold = false)
{
    auto *l = new TQRLabel(band);
    l->setObjectName(name);
    l->Caption = caption;
    l->AutoSize = false;
    l->SetBounds(left, top, width, 17);
    if (bold) {
        QFont f = l->Font();
        f.setBold(true);
        l->SetFont(f);
    }
    return l;
}

TQRDBText *Campo(TQRBand *band, TReportDataSet *data, const QString &name, const QString &field, Coluna c)
{
    auto *t = new TQRDBText(band);
    t->setObjectName(name);
    t->DataSet = data;
    t->DataField = field;
    t->AutoSize = false;
    t->SetBounds(c.Left, 1, c.Width, 15);
    return t;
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
    QRLabel2 = Rotulo(QRBand1, QStringLiteral("QRLabel2"), QStringLiteral("Empresa:"), 0, 4, 718);
    QRLabel11 = Rotulo(QRBand1, QStringLiteral("QRLabel11"), QStringLiteral("Número Pagamento:"), 0, 22, 718);
    QRLabel3 = Rotulo(QRBand1, QStringLiteral("QRLabel3"), QStringLiteral("Data Pagamento:"), 0, 40, 718);
    QRLabel7 = Rotulo(QRBand1, QStringLiteral("QRLabel7"), Colunas[0], kChave.Left, 62, kChave.Width, true);
    QRLabel8 = Rotulo(QRBand1, QStringLiteral("QRLabel8"), Colunas[1], kTitulo.Left, 62, kTitulo.Width, true);
    // The supplier heading covers the code and the name.
    QRLabel9 = Rotulo(QRBand1, QStringLiteral("QRLabel9"), Colunas[2], kCodigo.Left, 62,
                      kRazao.Left + kRazao.Width - kCodigo.Left, true);
    QRLabel10 = Rotulo(QRBand1, QStringLiteral("QRLabel10"), Colunas[3], kObservacao.Left, 62, kObservacao.Width, true);
    QRShape3 = NovaLinha(QRBand1, QStringLiteral("QRShape3"), 80);

    QRBand3 = new TQRBand(this, rbDetail, QStringLiteral("QRBand3"), 17);
    QRDBText1 = Campo(QRBand3, DataSet, QStringLiteral("QRDBText1"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), kChave);
    QRDBText2 = Campo(QRBand3, DataSet, QStringLiteral("QRDBText2"), QStringLiteral("NUMERO_TITULO"), kTitulo);
    QRDBText3 = Campo(QRBand3, DataSet, QStringLiteral("QRDBText3"), QStringLiteral("CODIGO_FORNECEDOR"), kCodigo);
    QRDBText3->Alignment = Qt::AlignRight;
    QRDBText4 = Campo(QRBand3, DataSet, QStringLiteral("QRDBText4"), QStringLiteral("RAZAO_SOCIAL"), kRazao);
    QRDBText5 = Campo(QRBand3, DataSet, QStringLiteral("QRDBText5"), QStringLiteral("OBSERVACAO"), kObservacao);
    // A long name or problem text wraps and the line grows: nothing of it is cut off.
    for (TQRDBText *t : {QRDBText4, QRDBText5}) {
        t->WordWrap = true;
        t->AutoStretch = true;
    }
}

TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor()
{
    DataSet = nullptr;
}
