#pragma once
// The generic CNAB 240 remittance file, for a bank without a generator of its own: the
// FEBRABAN records with the paying account's bank in every record, one lote per service
// type and form of payment.
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

const RecordLayout &Cnab240HeaderArquivo();
const RecordLayout &Cnab240HeaderLote();
const RecordLayout &Cnab240SegmentoA(); // positions 18-230
const RecordLayout &Cnab240SegmentoJ(); // positions 18-230
const RecordLayout &Cnab240SegmentoO(); // positions 18-230
const RecordLayout &Cnab240SegmentoN(); // positions 18-230
const RecordLayout &Cnab240TrailerLote();
const RecordLayout &Cnab240TrailerArquivo();

// The modalities whose rows this file holds.
bool ModalidadeEscritaCnab240(const QString &modalidade);
// The lote layout version of a modality (positions 14-16 of the lote header).
QString VersaoLoteCnab240(const QString &modalidade, const RowSource &parametro);
// The company's reference of an item: its type ("D" title, "T" transfer) and key.
QString ReferenciaItemCnab240(const RowSource &row);

QList<Problema> ProblemasCnab240(const RowSource &row, const ConsultasChecagem &q);
const TDescricaoRemessa240 &DescricaoRemessaCnab240();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
