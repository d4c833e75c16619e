#pragma once
// Unibanco 320-position remittance file: header, one detail per row of the batch laid
// out by its payment modality, trailer; every detail but the boleto by "nosso número"
// carries a control field.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_posicional.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

const RecordLayout &Unibanco320Header();
const RecordLayout &Unibanco320Trailer();
// The detail of a modality ("01" ... "07", "30", "31"); null for any other.
const RecordLayout *Unibanco320Detalhe(const QString &modalidade);


// The control field: (dadosFavorecido + V in cents) x the first digit of the clearing
// code, computed exactly, written with its last 18 digits (leading zeros to 18). An
// empty dadosFavorecido gives 18 zeros; a part that is not a number raises EConvertError.
QString CalculaCampoControle(const QString &dadosFavorecido, double valor, const QString &codigoCompensacao);

// What a detail needs besides its row.
struct ContextoUnibanco320 {
    const RowSource *Parametro = nullptr; // Q_Parametro
    double DataPagamento = 0;             // DATA_PAGAMENTO of Q_Pagamento
    double Hoje = 0;                      // today, as a date value
};

QString HeaderUnibanco320(const RowSource &parametro, double hoje);
// The detail of the row's modality, numbered R; empty when the modality has none.
// valores: the row's additions and deductions; V = VALOR_BRUTO - additions + deductions.
QString DetalheUnibanco320(const RowSource &row, const ContextoUnibanco320 &ctx, int R, const AcrescimosDeducoes &ad);
QString TrailerUnibanco320(const QString &qtdPagamentos, TCentavos valorTotalGerado, int R);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasUnibanco320(const RowSource &row, const ConsultasChecagem &q);

// Its writer.
const TDescricaoRemessaPosicional &DescricaoRemessaUnibanco320();

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
