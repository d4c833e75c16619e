#include "forms/u_relatorio_default.h"

std::function<QImage()> LogotipoEmpresaHook;

void CarregaLogotipo(TQRImage *Image)
{
    if (!Image || !Image->Enabled || Image->Tag != 0)
        return;
    Image->Tag = 1;
    try {
        if (LogotipoEmpresaHook)
            Image->Picture = LogotipoEmpresaHook();
    } catch (...) {
        // The report prints without a logo.
        Image->Picture = QImage();
    }
}

TQRImage *NovoLogotipo(TQRBand *Band)
{
    auto *image = new TQRImage(Band);
    image->setObjectName(QStringLiteral("QRImage1"));
    image->SetBounds(0, 0, 140, 50);
    image->Stretch = true;
    return image;
}

TQRLabel *NovoTitulo(TQRBand *Band, const QFont &Font)
{
    auto *title = new TQRLabel(Band);
    title->setObjectName(QStringLiteral("QRLabel1"));
    title->Caption = QStringLiteral("Título do Relatório");
    title->SetFont(Font);
    title->AlignToBand = true;
    title->Alignment = Qt::AlignRight;
    title->SetBounds(Band->Width() - 160, 16, 160, 23);
    return title;
}

std::tuple<TQRLabel *, TQRLabel *, TQRSysData *, TQRLabel *, TQRSysData *> NovoRodape(TQRBand *Band,
                                                                                      const QString &Legenda)
{
    const TQRFormaTexto livre{.AutoSize = true};
    // Made one after another: the order they are drawn in.
    TQRLabel *legenda = NovoRotulo(Band, QStringLiteral("QRLabel4"), Legenda, {0, 10, 50}, livre);
    TQRLabel *emissao = NovoRotulo(Band, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), {430, 10, 50}, livre);
    TQRSysData *dataHora = NovoSysData(Band, QStringLiteral("QRSysData1"), qrsDateTime, {492, 10, 137}, livre);
    TQRLabel *pagina = NovoRotulo(Band, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), {636, 10, 50}, livre);
    TQRSysData *numero = NovoSysData(Band, QStringLiteral("QRSysData2"), qrsPageNumber, {688, 10, 30}, livre);
    return {legenda, emissao, dataHora, pagina, numero};
}

TF_Relatorio_Default::TF_Relatorio_Default(QObject *Owner) : TQuickRep(Owner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    Page.PaperSize = psA4;
    Page.Orientation = poPortrait;
    Font = QFont(QStringLiteral("Arial"), 10);
    PrintIfEmpty = false;
    FirstPageHeader = true;
    LastPageFooter = true;

    QRBand2 = new TQRBand(this, rbPageHeader, QStringLiteral("QRBand2"), 56);
    QRBand4 = new TQRBand(this, rbPageFooter, QStringLiteral("QRBand4"), 34);

    QRImage1 = NovoLogotipo(QRBand2);
    QRLabel1 = NovoTitulo(QRBand2, QFont(QStringLiteral("Tahoma"), 14));
    QRShape1 = NovaLinha(QRBand2, QStringLiteral("QRShape1"), {0, 52, QRBand2->Width(), 4});
    QRShape2 = NovaLinha(QRBand4, QStringLiteral("QRShape2"), {0, 0, QRBand4->Width(), 4});
    std::tie(QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2) =
        NovoRodape(QRBand4, QStringLiteral("KORVA - Sistemas Corporativos"));

    BeforePrint = [this](TQuickRep &Sender, bool &PrintReport) { F_Relatorio_DefaultBeforePrint(Sender, PrintReport); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(TQuickRep &, bool &)
{
    CarregaLogotipo(QRImage1);
}
