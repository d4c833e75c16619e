#pragma once
// The problem report of a remittance run: every row of KORVA_FIN.LOG_REMESSA_PAGFOR
// with the title's number and the supplier's name.
#include "platform/ui/forms.h"
#include <QString>

class TQuery;

class TF_Relatorio_Log_Remessa_Pagfor : public TForm {
public:
    explicit TF_Relatorio_Log_Remessa_Pagfor(TComponent *AOwner);
    ~TF_Relatorio_Log_Remessa_Pagfor() override;

    static const QString Titulo;          // "Inconsistências Arquivo Remessa Pag-For"
    static const QStringList Colunas;     // "Chave", "Título", "Fornecedor", "Observação"
    // Caption lines, top to bottom QRLabel2, QRLabel11, QRLabel3.
    QString QRLabel2, QRLabel11, QRLabel3;
    TQuery *Q_Relatorio = nullptr;

    // The report's preview; returns when it is closed.
    void Preview();
};

extern TF_Relatorio_Log_Remessa_Pagfor *F_Relatorio_Log_Remessa_Pagfor;
