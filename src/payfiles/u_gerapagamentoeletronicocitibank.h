#pragma once
// Citibank remittance file: one "PAY" line of 600 positions per row of the batch, then
// one "TRL" line of 100. The file has no header.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_posicional.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

const RecordLayout &CitiBankPay();
const RecordLayout &CitiBankTrl();

// What a PAY line needs besides its row.
struct ContextoCitiBank {
    const RowSource *Parametro = nullptr; // Q_Parametro
    double DataPagamento = 0;             // DATA_PAGAMENTO of Q_Pagamento
};

// The PAY line of a row numbered S; valor: the payment value it carries (V).
QString LinhaPayCitiBank(const RowSource &row, const ContextoCitiBank &ctx, int S, double valor);
// The trailer: the batch's payment count and the sum, in cents, of the values the PAY
// lines carry.
QString TrailerCitiBank(const QString &qtdPagamentos, TCentavos total);

QList<Problema> ProblemasCitiBank(const RowSource &row, const ConsultasChecagem &q);

// Its writer.
const TDescricaoRemessaPosicional &DescricaoRemessaCitiBank();

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
