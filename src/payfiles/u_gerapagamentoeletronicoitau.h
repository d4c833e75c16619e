#pragma once
// Itau CNAB 240 remittance file: a file header, one lote per service type and form of
// payment, a file trailer. Credits, cheques, DOC and TED in segments A and B, PIX by key
// (A and B with the key) and by QR code (A, B, J without bar code and J-52 with the code),
// boletos in J, J-52 and B, utility bills by their typed line in O, taxes in N and an
// address B; the lote trailer's sums by the lote's group.
#include "payfiles/remessa_cnab240.h"
#include "payfiles/u_enviar_pagamento_banco_senha.h"

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The groups of the forms of payment; a code of none of them is no Itau modality.
enum class TGrupoItau : unsigned char {
    Nenhum,
    Credito,
    Boleto,
    Concessionaria,
    Tributo,
};
// The group of a modality as the lote holds it (compared whole, without trimming).
TGrupoItau GrupoModalidadeItau(const QString &modalidade);

// What positions 132-208 of a QR-code payment's J-52 hold: the address the payload
// points to (its URL, or the key of a static code); a text that does not read as a BR Code
// is left as it is (the checks refuse it).
QString EnderecoQRCodePix(const QString &payload);

QList<Problema> ProblemasItau(const RowSource &row, const ConsultasChecagem &q);
const TDescricaoRemessa240 &DescricaoRemessaItau();

// The generator (batch window by reference, confirmation window).
void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
