#pragma once
// The modality lists of the banks whose tab offers fixed entries (Banco do Brasil, Real,
// Unibanco, Citibank, Itau, Santander, Bradesco CNAB 240): per bank its entries by position
// (text, code, what choosing it writes), the steps before and after, then the page rules.
// The window's tab description takes its entries from here.
#include "paymethod/abas_banco.h"

#include <QVariant>

#include <optional>
#include <vector>

class TF_Titulo_Pagar_Detalhe_Modalidade;
class TQuery;

// The entries of a bank's list (empty for a bank whose list is not one of these).
const std::vector<TOpcaoModalidade> &ItensModalidade(int Banco, TLeiauteAba Leiaute);
// The change of a modality list at position Indice (-1: none): the record written as the
// choice fixes it (only while it is being edited or inserted), then AplicaModalidade.
void EscolheModalidade(TF_Titulo_Pagar_Detalhe_Modalidade &J, const TAbaBanco &Aba, int Indice);
// AplicaFormaLancamentoBB: the Banco do Brasil list's choice into the record.
void AplicaFormaLancamentoBB(TF_Titulo_Pagar_Detalhe_Modalidade &J);
// The window's other choice controls: the layout groups of the bill and accounts-and-taxes
// pages, the FGTS boxes, the two modality lists that take no keys, the exit defaults of
// the HSBC and PAGFOR account types.
void LigaEscolhas(TF_Titulo_Pagar_Detalhe_Modalidade &J);
// The supplier's PIX key and key type into a record that has none.
void ChavePixDoFornecedor(TF_Titulo_Pagar_Detalhe_Modalidade &J);
// The favoured bank a payment method proposes: the stored method's, else the supplier's,
// else the bank of the supplier's entity's first active account; none without its title.
std::optional<QVariant> BancoPadraoDoFavorecido(TQuery *Registro);
