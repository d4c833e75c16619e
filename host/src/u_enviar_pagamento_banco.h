#pragma once
// The host's batch and confirmation windows (declared in korvafin/host_pagamento.h)
// and what the host does to put a batch in front of a remittance export.
#include "korvafin/host_pagamento.h"
#include "platform/data/tdatabase.h"
#include <memory>

// The host's database component for its own windows' queries.
extern const QString kHostDatabaseName; // "KORVA_HOST"

// The SQL of Q_Arquivo for a batch of the given bank (Bradesco's 500 layout wants the
// taxpayer number of a person in its own 15-position form).
QString SqlInicialArquivo(int codigoBanco);

// One batch ready to be sent: the host's database component on the session, the two
// windows, Q_Pagamento on the batch and Q_Parametro on its paying account.
class EnvioPagamento {
public:
    EnvioPagamento(SqlConnection *session, double sequencialPagamento);
    ~EnvioPagamento();
    TF_Enviar_Pagamento_Banco *F_Enviar_Pagamento_Banco = nullptr;
    TF_Enviar_Pagamento_Banco_Senha *F_Enviar_Pagamento_Banco_Senha = nullptr;
    int CodigoBanco() const;
    QString LeiautePagfor() const;

private:
    std::unique_ptr<TDatabase> database_;
};
