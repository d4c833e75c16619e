#pragma once
// Bradesco PAGFOR 500-position remittance file, in its two editions.
#include "bankfiles/recordlayout.h"
#include "payfiles/remessa_posicional.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// NumTit: the first 10 characters of a title number without its first "-" and then its
// first "/".
QString NumTit(const QString &numeroTitulo);

const RecordLayout &Bradesco500Header();
const RecordLayout &Bradesco500Detalhe();
const RecordLayout &Bradesco500Trailer();

// The two editions differ only in the party paid: the first writes the favoured
// party when the title has one, the second always the supplier.
enum class EdicaoBradesco500 {
    Primeira,
    Segunda
};

// What a detail needs besides its row.
struct ContextoBradesco500 {
    const RowSource *Pagamento = nullptr; // Q_Pagamento
    const RowSource *Parametro = nullptr; // Q_Parametro
    double DataPagamento = 0;             // DATA_PAGAMENTO of Q_Pagamento
    double Hoje = 0;                      // today, as a date value
    EdicaoBradesco500 Edicao = EdicaoBradesco500::Primeira;
};

QString HeaderBradesco500(const RowSource &pagamento, const RowSource &parametro, const QDateTime &agora);
// The detail of one row (record counter already advanced); adds nothing anywhere.
QString DetalheBradesco500(const RowSource &row, const ContextoBradesco500 &ctx, int contador);
QString TrailerBradesco500(int contador, double qtdeRegistrosGerados, TCentavos valorTotalGerado);
// The same with the total as a Double, in cents by the platform's "0.00".
QString TrailerBradesco500(int contador, double qtdeRegistrosGerados, double valorTotalGerado);

// The problems of one row, in the order they are logged.
QList<Problema> ProblemasBradesco500(const RowSource &row, const ConsultasChecagem &q);

// The writers of the two editions.
const TDescricaoRemessaPosicional &DescricaoRemessaBradesco500();
const TDescricaoRemessaPosicional &DescricaoRemessaBradesco500V2();

// The generators (batch window by reference, confirmation window).
void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco **F_Pagamento,
                                       TF_Enviar_Pagamento_Banco_Senha *F_Senha);
