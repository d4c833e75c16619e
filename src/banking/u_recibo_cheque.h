#pragma once
// The cheque receipts: one half A4 page per paid party of each selected cheque, with
// the amounts, the amount in words, what it refers to, the place and date and the
// payee's signature line.
#include "platform/data/dbtables.h"
#include "platform/reports/quickrep.h"
#include "platform/reports/reportsource.h"

class TF_Recibo_Cheque : public TQuickRep {
    Q_OBJECT
public:
    explicit TF_Recibo_Cheque(QObject *Owner = nullptr);

    TQuery *Q_Recibo;
    TQRBand *QRBand1; // one receipt
    TQRLabel *QRLabelEmpresa;
    TQRLabel *QRLabelExtenso;
    TQRLabel *QRLabelLocalData;
    TQRLabel *QRLabelCidade;

    // The receipts' statement over the movements whose keys are listed (comma
    // separated); SoComBanco keeps only titles with a bank code.
    static QString Sql(const QString &ClausulaInMovimento, bool SoComBanco);
    void F_Recibo_ChequeBeforePrint(TQuickRep &Sender, bool &PrintReport);
    void QRBand1BeforePrint(TQRBand &Sender, bool &PrintBand);

private:
    TDataSetReportSource Fonte;
};

// "CASCAVEL, 05 de DEZEMBRO de 2026": the city in upper case and the date in words.
QString LocalDataRecibo(const QString &Cidade, const QDate &Data);
