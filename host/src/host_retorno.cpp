// The host's return-processing window: the members the return readers fill.
#include "korvafin/host_retorno.h"

namespace {
struct ColunaModelo {
    const char *nome;
    TFieldType tipo;
    int tamanho;
    const char *valor; // of the template row
};
// The template row gives the columns their kinds and widths.
const ColunaModelo colunasModelo[] = {
    {"ID", ftFloat, 0, "0"},
    {"SITUACAO", ftString, 26, "' '"},
    {"CGC", ftString, 26, "' '"},
    {"FORNECEDOR", ftString, 26, "' '"},
    {"BANCO", ftFloat, 0, "0"},
    {"AGENCIA", ftString, 26, "' '"},
    {"DIGITO_AGENCIA", ftString, 26, "' '"},
    {"CONTA_CORRENTE", ftFloat, 0, "0"},
    {"DIGITO_CONTA_CORRENTE", ftString, 26, "' '"},
    {"CAMPO_TOTAL", ftString, 51, "' '"},
    {"NUMERO_PAGAMENTO", ftString, 26, "' '"},
    {"VALOR_DOCUMENTO", ftFloat, 0, "0"},
    {"VALOR_PAGAMENTO", ftFloat, 0, "0"},
    {"TIPO_DOCUMENTO", ftFloat, 0, "0"},
    {"FORMA_PAGAMENTO", ftFloat, 0, "0"},
    {"DATA_VENCIMENTO", ftDateTime, 0, "sysdate"},
    {"DATA_PAGAMENTO", ftDateTime, 0, "sysdate"},
    {"IR1", ftString, 26, "' '"},
    {"IR2", ftString, 26, "' '"},
    {"IR3", ftString, 26, "' '"},
    {"IR4", ftString, 26, "' '"},
    {"IR5", ftString, 26, "' '"},
    {"NUMERO_TITULO", ftString, 26, "' '"},
    {"TIPO", ftString, 1, "' '"},
    {"CODIGO_BANCO", ftFloat, 0, "0"},
    {"ID_TITULO_PAGAR_MODALIDADE", ftFloat, 0, "0"},
    {"PROCESSAR", ftFloat, 0, "0"},
    {"AGENDAMENTO", ftFloat, 0, "0"},
};
} // namespace

TF_Processar_Retorno::TF_Processar_Retorno(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Processar_Retorno"));
    SetCaption(QStringLiteral("Processar Retorno"));

    Edit2 = new TEdit(this);
    Edit2->SetName(QStringLiteral("Edit2"));

    Label8 = new TLabel(this);
    Label8->SetName(QStringLiteral("Label8"));
    Label8->SetCaption(QStringLiteral("Confirmação de Agendamento"));

    b_processa = new TToolButton(this);
    b_processa->SetName(QStringLiteral("b_processa"));
    b_processa->SetCaption(QStringLiteral("&Processa Retorno"));
    b_processa->SetEnabled(false);

    Upd_Retorno = new TUpdateSQL(this);
    Upd_Retorno->setObjectName(QStringLiteral("Upd_Retorno"));

    Q_Retorno = new TQuery(this);
    Q_Retorno->SetName(QStringLiteral("Q_Retorno"));
    Q_Retorno->SetDatabaseName(QStringLiteral("Data_Base"));
    QStringList lista;
    for (const ColunaModelo &c : colunasModelo) {
        lista << QStringLiteral("       %1 %2").arg(QLatin1String(c.valor), QLatin1String(c.nome));
        Q_Retorno->AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    }
    Q_Retorno->SQL->SetText(QStringLiteral("Select /*PRG# 3756*/\n") + lista.join(QStringLiteral(",\n")) +
                            QStringLiteral("\n  from dual"));
    Q_Retorno->SetCachedUpdates(true);
    Q_Retorno->SetUpdateObject(Upd_Retorno);

    Q_LocalizaPagamento = new TQuery(this);
    Q_LocalizaPagamento->SetName(QStringLiteral("Q_LocalizaPagamento"));
    Q_LocalizaPagamento->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_LocalizaPagamento->SQL->SetText(
        QStringLiteral("Select sequencial_item_pagamento\n"
                       "  from korva_fin.item_pagamento_eletronico\n"
                       " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"));

    Q_Ocorrencias = new TQuery(this);
    Q_Ocorrencias->SetName(QStringLiteral("Q_Ocorrencias"));
    Q_Ocorrencias->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Ocorrencias->SQL->SetText(QStringLiteral("Select codigo_banco, digito_bancario, descricao, nivel\n"
                                               "  from korva_fin.ocorrencia_retorno\n"
                                               " where codigo_banco = :codigo_banco\n"
                                               "   and digito_bancario in (:ir1, :ir2, :ir3, :ir4, :ir5)"));
}
