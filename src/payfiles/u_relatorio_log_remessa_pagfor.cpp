#include "payfiles/u_relatorio_log_remessa_pagfor.h"
#include "platform/data/tquery.h"

TF_Relatorio_Log_Remessa_Pagfor *F_Relatorio_Log_Remessa_Pagfor = nullptr;

const QString TF_Relatorio_Log_Remessa_Pagfor::Titulo = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
const QStringList TF_Relatorio_Log_Remessa_Pagfor::Colunas = {
    QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"), QStringLiteral("Observação")};

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Relatorio_Log_Remessa_Pagfor"));
    SetCaption(Titulo);
    Q_Relatorio = new TQuery(this);
    Q_Relatorio->SetName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Relatorio->SQL->AddStrings({
        QStringLiteral("SELECT L.*, T.NUMERO_TITULO, F.RAZAO_SOCIAL "),
        QStringLiteral("  FROM KORVA_FIN.LOG_REMESSA_PAGFOR L "),
        QStringLiteral("  LEFT OUTER JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR "),
        QStringLiteral("  LEFT OUTER JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "),
    });
}

TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor() = default;

void TF_Relatorio_Log_Remessa_Pagfor::Preview()
{
    ShowModal();
}
