#pragma once
// The issued-cheques list: the cheques of the last numbering grouped by the supplier or
// client their titles are of, each line a title the cheque pays (or the cheque itself
// when it pays none), with a total per group and for the list.
#include "forms/u_relatorio_default.h"
#include "platform/data/dbtables.h"
#include "platform/reports/reportsource.h"

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Rel_Cheque_Emitido(QObject *Owner = nullptr);

    TQuery *Q_Relatorio;
    // Shown after "Banco: " in the column header.
    QString NomeBanco;

    TQRBand *QRBand1; // column header
    TQRLabel *QRLabelBanco;
    TQRBand *QRGroup1; // per supplier or client code
    TQRBand *QRBand3;  // detail
    TQRBand *QRBand5;  // group footer
    TQRBand *QRBand6;  // summary
    TQRExpr *QRExprGrupo;
    TQRExpr *QRExprTotal;

    // The list's statement over the movements whose keys are listed (comma separated).
    static QString Sql(const QString &ClausulaInMovimento);
    void QRBand2BeforePrint(TQRBand &Sender, bool &PrintBand);

private:
    TDataSetReportSource Fonte;
};
