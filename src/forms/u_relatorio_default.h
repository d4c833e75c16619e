#pragma once
// Base report of the library's run-time reports: company logo and title in the page
// header, "KORVA - Sistemas Corporativos", issue date and time and page number in the
// page footer. A4 portrait, Arial 10; an empty data set prints nothing.
#include "platform/reports/quickrep.h"
#include "platform/reports/reportprintables.h"

#include <QImage>
#include <functional>
#include <tuple>

// Where the reports take the company logo from (LogotipoEmpresa of the database
// look-ups). Until the core sets it there is no logo; a null image means none.
extern std::function<QImage()> LogotipoEmpresaHook;

// Puts the company logo into the header image once per report: only when the image
// is enabled and its Tag is still 0; a failure leaves the image empty.
void CarregaLogotipo(TQRImage *Image);

// The logo and the title of the two base reports' header.
TQRImage *NovoLogotipo(TQRBand *Band);
TQRLabel *NovoTitulo(TQRBand *Band, const QFont &Font);
// The texts of their footer, in this order: the caption, "Emissão:" with the date and time,
// "Página:" with the page number.
std::tuple<TQRLabel *, TQRLabel *, TQRSysData *, TQRLabel *, TQRSysData *> NovoRodape(TQRBand *Band,
                                                                                      const QString &Legenda);

class TF_Relatorio_Default : public TQuickRep {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject *Owner = nullptr);

    TQRBand *QRBand2;   // page header
    TQRBand *QRBand4;   // page footer
    TQRImage *QRImage1; // logo
    TQRLabel *QRLabel1; // report title
    TQRShape *QRShape1; // line under the header
    TQRShape *QRShape2; // line at the top of the footer
    TQRLabel *QRLabel4;
    TQRLabel *QRLabel5;
    TQRSysData *QRSysData1; // date and time of printing
    TQRLabel *QRLabel6;
    TQRSysData *QRSysData2; // page number

    virtual void F_Relatorio_DefaultBeforePrint(TQuickRep &Sender, bool &PrintReport);
};
