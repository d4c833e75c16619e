#pragma once
// Bradesco CNAB 240 remittance file (bank 237, layout "CNAB 240"): a file header, one lote
// per service type and form of payment, a file trailer. Credits, cheques, DOC and TED in
// segments A and B; PIX by key and by QR code in A and B with J and J-52 after them;
// boletos in J and J-52; bills by bar code in O (with W for FGTS); taxes in N.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

const RecordLayout &BradescoCnab240HeaderArquivo();
const RecordLayout &BradescoCnab240HeaderLote();
const RecordLayout &BradescoCnab240SegmentoA(); // positions 018-230
const RecordLayout &BradescoCnab240SegmentoB();
const RecordLayout &BradescoCnab240SegmentoBPix(bool qrCode);
const RecordLayout &BradescoCnab240SegmentoJ52();

// The modalities whose rows this file holds (the eighteen of its segment table).
bool ModalidadeEscritaBradescoCnab240(const QString &modalidade);
// Positions 014-016 of a lote header.
QString VersaoLoteBradescoCnab240(const QString &modalidade);
// Positions 018-020 of segment A.
QString CamaraBradescoCnab240(const RowSource &row);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasBradescoCnab240(const RowSource &row, const ConsultasChecagem &q);

// Its writer: records, segments by modality, numbering per record, guard.
const TDescricaoRemessa240 &DescricaoRemessaBradescoCnab240();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                            TF_Enviar_Pagamento_Banco_Senha *F_Senha);
