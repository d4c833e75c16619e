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
// Positions 111-230 of segment N for a tax modality (DARF, GPS, DARF Simples, DARJ,
// GARE-SP), Banco do Brasil's with the revenue code (and the DARF reference) as text; null
// for any other modality.
const RecordLayout *Cnab240TributoN(const QString &modalidade);
const RecordLayout &Cnab240TrailerLote();
const RecordLayout &Cnab240TrailerArquivo();
// The file trailer of the banks that leave the count of accounts (030-035) blank.
const RecordLayout &Cnab240TrailerArquivoSemContas();

// The modalities whose rows this file holds.
bool ModalidadeEscritaCnab240(const QString &modalidade);
// The lote layout version of a modality (positions 14-16 of the lote header).
QString VersaoLoteCnab240(const QString &modalidade, const RowSource &parametro);
// The company's reference of an item: its type ("D" title, "T" transfer) and key.
QString ReferenciaItemCnab240(const RowSource &row);

// A date of the row as day, month and year; zeros when the column is empty, where the
// date value 0 would write 30/12/1899.
QString DataCnab240(const RowSource &row, const char *column);
// Positions 018-230 of segment O (a bill by its bar code) and of segment N (a tax without
// one), amounts in cents by the bank's rounding.
QString BlocoSegmentoO240(const RowSource &row, const TContextoRemessa240 &ctx);
QString BlocoSegmentoN240(const RowSource &row, const TContextoRemessa240 &ctx);
// The lote and file trailers of the given bank.
QString TrailerLote240(const QString &banco, const TContextoRemessa240 &ctx, int registros, TCentavos total);
// The lote trailer on Cnab240TrailerLote or a table derived from it.
QString TrailerLote240(const RecordLayout &trailer, const QString &banco, const TContextoRemessa240 &ctx, int registros,
                       TCentavos total);
QString TrailerArquivo240(const QString &banco, const QString &qtdeLotes, int linhas);
// The file trailer on Cnab240TrailerArquivo or Cnab240TrailerArquivoSemContas.
QString TrailerArquivo240(const RecordLayout &trailer, const QString &banco, const QString &qtdeLotes, int linhas);

// The checks the CNAB 240 generators share, each adding its text to the row's problems:
// a settled title; a credit's title number that is no number (modality 01, document 01 or
// 03); a boleto of modality 31 whose bar code was not read whole or has no due factor; no
// service type (the row would fall in no lote) and a DARF Simples without the revenue its
// percentage is taken over.
void ChecaTituloLiquidado240(ProblemasLinha &p, const RowSource &row, const ConsultasChecagem &q);
void ChecaNumeroTitulo240(ProblemasLinha &p, const RowSource &row);
void ChecaCodigoBarraBoleto240(ProblemasLinha &p, const RowSource &row);
void ChecaLoteEPercentual240(ProblemasLinha &p, const RowSource &row);

// A row's additions and deductions by Banco do Brasil's rule, which this file and
// Bradesco's take.
AcrescimosDeducoes AcrescimosDeducoesCnab240(const RowSource &row, const TContextoRemessa240 &ctx);

QList<Problema> ProblemasCnab240(const RowSource &row, const ConsultasChecagem &q);
const TDescricaoRemessa240 &DescricaoRemessaCnab240();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
