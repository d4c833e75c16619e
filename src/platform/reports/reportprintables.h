#pragma once
// The printables of a report laid out in code, each at its bounds on its band: the one
// set every report built by hand uses, its differences given as the arguments below.
#include "platform/reports/quickrep.h"

// Where a printable goes on its band, in report units (one line of Arial 10 high unless
// given).
struct TQRLugar {
    double Left = 0, Top = 0, Width = 65, Height = 17;
};

// How a text prints. A text keeps its cell unless it sizes itself to a one-line text.
struct TQRFormaTexto {
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AutoSize = false;
    bool WordWrap = false;
    bool AutoStretch = false;   // the height follows the text; the band grows with it
    bool Negrito = false;       // its band's font in bold
    QString DisplayFormat = {}; // a field's or a sum's number mask; empty keeps the printable's own
};

TQRLabel *NovoRotulo(TQRBand *Band, const QString &Name, const QString &Caption, const TQRLugar &Lugar,
                     const TQRFormaTexto &Forma = {});
// A field of DataSet, of the report's own data set when null.
TQRDBText *NovoCampo(TQRBand *Band, const QString &Name, const QString &Field, const TQRLugar &Lugar,
                     const TQRFormaTexto &Forma = {}, TReportDataSet *DataSet = nullptr);
// The running total of a field of the report's data set.
TQRExpr *NovaSoma(TQRBand *Band, const QString &Name, const QString &Field, const TQRLugar &Lugar,
                  const TQRFormaTexto &Forma = {});
// A memo keeps its cell and wraps its lines.
TQRMemo *NovoMemo(TQRBand *Band, const QString &Name, const TQRLugar &Lugar);
TQRSysData *NovoSysData(TQRBand *Band, const QString &Name, TQRSysDataType Data, const TQRLugar &Lugar,
                        const TQRFormaTexto &Forma = {});
// A horizontal line drawn across Lugar.
TQRShape *NovaLinha(TQRBand *Band, const QString &Name, const TQRLugar &Lugar);

// Font in bold, at Pontos points when given.
QFont Negrito(const QFont &Font, int Pontos = 0);
