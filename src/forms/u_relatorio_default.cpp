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

TQRShape *NovaLinha(TQRBand *Band, const QString &Name, double Top)
{
    auto *line = new TQRShape(Band);
    line->setObjectName(Name);
    line->Shape = qrsHorLine;
    line->SetBounds(0, Top, Band->Width(), 4);
    return line;
}

TQRLabel *NovoRotulo(TQRBand *Band, const QString &Name, const QString &Caption, double Left)
{
    auto *label = new TQRLabel(Band);
    label->setObjectName(Name);
    label->Caption = Caption;
    label->SetBounds(Left, 10, 50, 17);
    return label;
}

TQRSysData *NovoSysData(TQRBand *Band, const QString &Name, TQRSysDataType Data, double Left, double Width)
{
    auto *sys = new TQRSysData(Band);
    sys->setObjectName(Name);
    sys->Data = Data;
    sys->SetBounds(Left, 10, Width, 17);
    return sys;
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
    QRShape1 = NovaLinha(QRBand2, QStringLiteral("QRShape1"), 52);
    QRShape2 = NovaLinha(QRBand4, QStringLiteral("QRShape2"), 0);
    QRLabel4 = NovoRotulo(QRBand4, QStringLiteral("QRLabel4"), QStringLiteral("KORVA - Sistemas Corporativos"), 0);
    QRLabel5 = NovoRotulo(QRBand4, QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 430);
    QRSysData1 = NovoSysData(QRBand4, QStringLiteral("QRSysData1"), qrsDateTime, 492, 137);
    QRLabel6 = NovoRotulo(QRBand4, QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 636);
    QRSysData2 = NovoSysData(QRBand4, QStringLiteral("QRSysData2"), qrsPageNumber, 688, 30);

    BeforePrint = [this](TQuickRep &Sender, bool &PrintReport) { F_Relatorio_DefaultBeforePrint(Sender, PrintReport); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(TQuickRep &, bool &)
{
    CarregaLogotipo(QRImage1);
}
