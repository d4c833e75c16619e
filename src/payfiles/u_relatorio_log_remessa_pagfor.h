#pragma once
// The problem report of a remittance run: every row of KORVA_FIN.LOG_REMESSA_PAGFOR
// with the title's number and the supplier's name, under the three caption lines of
// the batch.
#include "forms/u_relatorio_default.h"

#include <QString>
#include <QStringList>
#include <memory>

class TQuery;
class TDataSetReportSource;

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Relatorio_Log_Remessa_Pagfor(QObject *AOwner = nullptr);
    ~TF_Relatorio_Log_Remessa_Pagfor() override;

    static const QString Titulo;      // "Inconsistências Arquivo Remessa Pag-For"
    static const QStringList Colunas; // "Chave", "Título", "Fornecedor", "Observação"

    TQuery *Q_Relatorio = nullptr;

    TQRBand *QRBand1; // column header: the caption lines and the column headings
    TQRBand *QRBand3; // detail: one line per logged problem
    // Caption lines set by the generator, top to bottom.
    TQRLabel *QRLabel2;                                   // "Empresa: ..."
    TQRLabel *QRLabel11;                                  // "Número Pagamento: ..."
    TQRLabel *QRLabel3;                                   // "Data Pagamento: ..."
    TQRLabel *QRLabel7, *QRLabel8, *QRLabel9, *QRLabel10; // column headings
    TQRShape *QRShape3;                                   // line under the headings
    TQRDBText *QRDBText1;                                 // SEQUENCIAL_TITULO_PAGAR
    TQRDBText *QRDBText2;                                 // NUMERO_TITULO
    TQRDBText *QRDBText3;                                 // CODIGO_FORNECEDOR
    TQRDBText *QRDBText4;                                 // RAZAO_SOCIAL
    TQRDBText *QRDBText5;                                 // OBSERVACAO

private:
    std::unique_ptr<TDataSetReportSource> Fonte_;
};

extern TF_Relatorio_Log_Remessa_Pagfor *F_Relatorio_Log_Remessa_Pagfor;
