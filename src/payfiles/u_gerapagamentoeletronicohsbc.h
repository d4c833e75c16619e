#pragma once
// HSBC CNAB 240 remittance file: a file header, one lote per service type and form of
// payment (credits in segments A and B, federal taxes adding a D, boletos in segment J),
// a file trailer.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

const RecordLayout &HSBCHeaderArquivo();
const RecordLayout &HSBCHeaderLote();
const RecordLayout &HSBCSegmentoA();
const RecordLayout &HSBCSegmentoB();
const RecordLayout &HSBCSegmentoD();
const RecordLayout &HSBCSegmentoJ();
const RecordLayout &HSBCTrailerLote();
// The file trailer is the generic CNAB 240 file's without the count of accounts.

// The company's and the favoured party's taxpayer number: its 14 digits.
QString InscricaoHSBC(const QString &cnpj);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasHSBC(const RowSource &row, const ConsultasChecagem &q);

// Its writer: records, segments by modality, numbering per row, guard.
const TDescricaoRemessa240 &DescricaoRemessaHSBC();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
