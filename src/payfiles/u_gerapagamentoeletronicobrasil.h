#pragma once
// Banco do Brasil CNAB 240 remittance file: a file header, one lote per service type and
// form of payment (each with its header, detail segments and trailer), a file trailer.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The bank's records: FEBRABAN's with its positions, the segments' own positions (018-230,
// or 015-240 for B, J-52 and W) inside the shared detail frames.
const RecordLayout &BrasilEmpresa(); // positions 018-072 of the file and lote headers
const RecordLayout &BrasilHeaderArquivo();
const RecordLayout &BrasilHeaderLote();
const RecordLayout &BrasilSegmentoA();
const RecordLayout &BrasilFavorecidoA(); // positions 021-043 of segment A
const RecordLayout &BrasilSegmentoB();
const RecordLayout &BrasilTrailerLote(); // a lote of credits; a boleto lote's is the generic one
const RecordLayout &BrasilSegmentoJ();
const RecordLayout &BrasilSegmentoJ52();
const RecordLayout &BrasilSegmentoO();
const RecordLayout &BrasilSegmentoW();
const RecordLayout &BrasilSegmentoN();
// Positions 111-230 of segment N for a tax modality; null for any other.
const RecordLayout *BrasilTributoN(const QString &modalidade);

// Positions 018-061 of segment J, before their fill: the stored bar-code parts, or the
// code rebuilt from the title when there is no document value.
QString CodigoBarraJBrasil(const RowSource &row);
// The same with the due date of a rebuilt code read from the given column.
QString CodigoBarraJ240(const RowSource &row, const char *colunaVencimento);
// Positions 111-230 of segment N filled from the row by the names of these tables, with
// the due date as written (a DARF Simples without accumulated gross revenue raises
// EConvertError).
QString TributoN240(const RecordLayout &tributo, const RowSource &row, const QString &modalidade,
                    const QString &vencimento);

// The lote being written and what its records read besides the row.
using ContextoBrasil = TContextoRemessa240;

// Segment B of a credit row on Banco do Brasil's table or one derived from it, with the due
// date as written.
QString SegmentoB240(const RecordLayout &segmento, const RowSource &row, const TContextoRemessa240 &ctx, int sequencia,
                     const AcrescimosDeducoes &ad, const QString &vencimento);
// Segment W (the FGTS's data after its O) of a bill row.
QString SegmentoW240(const RowSource &row, const TContextoRemessa240 &ctx, int sequencia, const AcrescimosDeducoes &ad);
// Segment J-52 (payer, beneficiary and drawer) of a boleto row, numbered sequencia.
QString SegmentoJ52Brasil(const RowSource &row, const ContextoBrasil &ctx, int sequencia, const AcrescimosDeducoes &ad);

// The modalities whose rows this generator writes.
bool ModalidadeEscritaBrasil(const QString &modalidade);

// Additions and deductions of a row by this layout's own rule (zero for transfers).
AcrescimosDeducoes AcrescimosDeducoesBrasil(const RowSource &row, double dataPagamento, double hoje);
// Positions 018-020 of segment A.
QString CodigoCompensacaoBrasil(const RowSource &row);

QString HeaderArquivoBrasil(const RowSource &parametro, const RowSource &pagamento, const QDateTime &agora);
QString HeaderLoteBrasil(const RowSource &parametro, const ContextoBrasil &ctx);
// The detail records of one payment row, in writing order; sequencia is the sequence in
// lote, advanced for the row and again before each further record of it.
QStringList SegmentosBrasil(const RowSource &row, const ContextoBrasil &ctx, int &sequencia);
QString TrailerLoteBrasil(const ContextoBrasil &ctx, int registros, TCentavos total);
QString TrailerArquivoBrasil(const QString &qtdeLotes, int linhas);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasBrasil(const RowSource &row, const ConsultasChecagem &q);

// Its writer: records, segments by modality, numbering, guard.
const TDescricaoRemessa240 &DescricaoRemessaBrasil();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
