#pragma once
// Banco Safra 400-position remittance file.
#include "bankfiles/recordlayout.h"
#include "payfiles/u_gerapagamentoeletronicobradesco.h"

const RecordLayout &Safra400Header();
const RecordLayout &Safra400Detalhe();
const RecordLayout &Safra400Trailer();
const RecordLayout &Safra400Credito(); // positions 143-394 by variant
const RecordLayout &Safra400Cheque();
const RecordLayout &Safra400Boleto();

// Totals the Safra trailer carries besides the frame's.
struct TotaisSafra400 {
    TCentavos Acrescimos; // boleto variant only, each row's as its detail writes it
    TCentavos Deducoes;
};

QString HeaderSafra400(const RowSource &pagamento, const RowSource &parametro, const QDate &hoje);
// One detail; adds the row's amounts to the boleto totals where the variant says so.
QString DetalheSafra400(const RowSource &row, const RowSource &parametro, double dataPagamento, double hoje,
                        int contador, TotaisSafra400 &totais);
// decimalSeparator: the workstation's.
QString TrailerSafra400(int contador, TCentavos valorTotalGerado, const TotaisSafra400 &totais, QChar decimalSeparator);
// The same with the total as a Double, in cents by the platform's "0.00".
QString TrailerSafra400(int contador, double valorTotalGerado, const TotaisSafra400 &totais, QChar decimalSeparator);

QList<Problema> ProblemasSafra400(const RowSource &row, const ConsultasChecagem &q);

// Its writer.
const TDescricaoRemessaPosicional &DescricaoRemessaSafra400();

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco **F_Pagamento, TF_Enviar_Pagamento_Banco_Senha *F_Senha);
