#pragma once
// Banco Real CNAB 240 remittance file: a file header, one lote per service type and form
// of payment (credits in segments A and B, boletos in J, bills by bar code in O with a W
// for FGTS, taxes without a bar code in N), a file trailer.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

const RecordLayout &RealHeaderArquivo();
const RecordLayout &RealHeaderLote();
// Segments A and J: positions 018-230; B: 015-240.
const RecordLayout &RealSegmentoA();
const RecordLayout &RealSegmentoB();
const RecordLayout &RealSegmentoJ();
// Positions 111-230 of segment N for a tax modality; null for any other ("19" included).
const RecordLayout *RealTributoN(const QString &modalidade);
// The trailers are the generic CNAB 240 file's with this bank's code.

// The nineteen forms of payment this file writes.
bool ModalidadeEscritaReal(const QString &modalidade);
// Positions 014-016 of the lote header: "010" or "030".
QString VersaoLoteReal(const QString &modalidade);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasReal(const RowSource &row, const ConsultasChecagem &q);

// Its writer: records, segments by modality, numbering per record, guard.
const TDescricaoRemessa240 &DescricaoRemessaReal();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
