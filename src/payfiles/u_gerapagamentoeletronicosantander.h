#pragma once
// Santander CNAB 240 remittance file (".TXT"): a file header, one lote per service type and
// form of payment (credits in A and B, credit orders in I, boletos in J and J-52, bills
// paid by bar code in O, taxes in N and B), a file trailer.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

const RecordLayout &SantanderHeaderArquivo();
const RecordLayout &SantanderHeaderLote();
// Segments A, I, J, O and N: positions 018-230 (N's 111-230 a block by modality); B: 015-240.
const RecordLayout &SantanderSegmentoA();
const RecordLayout &SantanderSegmentoB();
const RecordLayout &SantanderSegmentoJ();
const RecordLayout &SantanderSegmentoO();
const RecordLayout &SantanderSegmentoN();
// The trailers are the generic CNAB 240 file's with this bank's code, the file trailer
// without the count of accounts.

// The eighteen forms of payment of the Santander tab, each with its records.
bool ModalidadeSantander(const QString &modalidade);

// The amounts of a row: the frame's, except that without an abatement the daily discount
// counts only while the original due date is still ahead of today.
AcrescimosDeducoes ValoresSantander(const RowSource &row, double dataPagamento, double hoje);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasSantander(const RowSource &row, const ConsultasChecagem &q);

const TDescricaoRemessa240 &DescricaoRemessaSantander();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                      TF_Enviar_Pagamento_Banco_Senha *F_Senha);
