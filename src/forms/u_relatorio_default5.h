#pragma once
// Second-generation base report: as TF_Relatorio_Default, but an empty data set still
// prints, the title is "Visualização" and the pack's preview opens maximized and
// zoomed to fit (saving as PDF).
#include "forms/u_relatorio_default.h"

class TF_Relatorio_Default5 : public TQuickRep {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5(QObject *Owner = nullptr);

    TQRBand *QRBand2; // page header
    TQRBand *QRBand4; // page footer
    TQRLabel *QRLabel4;
    TQRLabel *QRLabel5;
    TQRSysData *QRSysData1; // date and time of printing
    TQRLabel *QRLabel6;
    TQRSysData *QRSysData2; // page number
    TQRLabel *QRLabel1;     // report title
    TQRImage *QRImage1;     // logo
    TQRShape *QRShape2;     // line under the header
    TQRShape *ShapeRodape;  // line at the top of the footer

    virtual void QRBand2BeforePrint(TQRBand &Sender, bool &PrintBand);
    virtual void QuickRepBeforePrint(TQuickRep &Sender, bool &PrintReport);
};
