#include "forms/u_relatorio_default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject *Owner) : TQuickRep(Owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    Page.PaperSize = psA4;
    Page.Orientation = poPortrait;
    Font = QFont(QStringLiteral("Arial"), 10);
    PrintIfEmpty = true;
    FirstPageHeader = true;
    LastPageFooter = true;
    ReportTitle = QStringLiteral("Visualização");
    PreviewMaximized = true;
    PreviewZoom = qrZoomToFit;

    QRBand2 = new TQRBand(this, rbPageHeader, QStringLiteral("QRBand2"), 56);
    QRBand4 = new TQRBand(this, rbPageFooter, QStringLiteral("QRBand4"), 33);
    std::tie(QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2) =
        NovoRodape(QRBand4, QStringLiteral(" KORVA - Sistemas Corporativos"));
    QRLabel4->AlignToBand = true;
    QRLabel4->Alignment = Qt::AlignLeft;
    QRSysData2->AlignToBand = true;
    QRSysData2->Alignment = Qt::AlignRight;
    QRLabel1 = NovoTitulo(QRBand2, QFont(QStringLiteral("Arial"), 14));
    QRImage1 = NovoLogotipo(QRBand2);
    QRShape2 = NovaLinha(QRBand2, QStringLiteral("QRShape2"), {0, 52, QRBand2->Width(), 4});
    ShapeRodape = NovaLinha(QRBand4, QStringLiteral("ShapeRodape"), {0, 0, QRBand4->Width(), 4});

    QRBand2->BeforePrint = [this](TQRBand &Sender, bool &PrintBand) { QRBand2BeforePrint(Sender, PrintBand); };
    BeforePrint = [this](TQuickRep &Sender, bool &PrintReport) { QuickRepBeforePrint(Sender, PrintReport); };
}

void TF_Relatorio_Default5::QRBand2BeforePrint(TQRBand &, bool &)
{
    CarregaLogotipo(QRImage1);
}

void TF_Relatorio_Default5::QuickRepBeforePrint(TQuickRep &, bool &)
{
    CarregaLogotipo(QRImage1);
}
