/*
 * Supplies constant lists of code and caption pairs for the choice groups of the bank tabs, along
 * with a few page captions. Each pair puts the code first and the text the user reads second, and
 * the codes are strings, so leading zeros survive. An item's position and its code are separate
 * things, since several lists skip numbers or run out of order, so a choice must be read through
 * its code and not its index. The lists are inline constants, one object shared by the files that
 * include them.
 */
#pragma once
// The choices the groups of several bank tabs offer, and the captions of the pages most tabs
// have; a list only one tab offers is in that tab's file.
#include "paymethod/abas_banco.h"

#include <vector>

namespace OpcoesAbas {
constexpr const char *kCredito = "Crédito em Conta Corrente";
constexpr const char *kTitulo = "Liquidação de Títulos em Carteira de Cobrança";
constexpr const char *kContas = "Contas e Tributos com Código de Barras";

using L = std::vector<TOpcaoModalidade>;
// Account types, clearings and purposes of the tabs' groups.
inline const L kContaPoupanca = {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}};
// Not interchangeable with kContaPoupanca: savings is "03" here and "2" there, and these codes
// have two digits.
inline const L kContaPix = {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}};
inline const L kChavePix = {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}};
inline const L kCamaraDocTed = {{"700", "DOC"}, {"018", "TED"}};
inline const L kFinalidadeBradesco = {{"01", " Crédito em Conta"},
                                      {"02", "Pagamento de Aluguel/Condomínio"},
                                      {"03", "Pagamento de Duplicata/Títulos"},
                                      {"04", "Pagamento de Dividendos"},
                                      {"05", "Pagamento de Mensalidade Escolar"},
                                      {"06", "Pagamento de Salários"},
                                      {"07", "Pagamento a Fornecedores"},
                                      {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
                                      {"09", "Repasse de Arrecadação/Pagamento de Tributos"},
                                      {"10", "Transferência Internacional em Real"},
                                      {"11", "DOC para Poupança"},
                                      {"12", "DOC para Depósito Judicial"},
                                      {"13", "Outros"},
                                      {"16", "Pagamento de bolsa auxílio"},
                                      {"17", "Remuneração à cooperado"},
                                      {"18", "Pagamento de honorários"},
                                      {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}};
// Shares codes 22, 90 and 98 with kFinalidadeTributoItau, but adds "14" and words 22 differently.
inline const L kFinalidadeTributos = {{"14", "Consulta de Tributos a pagar"},
                                      {"22", "Pagamento de Contas, Tributos e Impostos"},
                                      {"90", "Pagamento Benefícios"},
                                      {"98", "Pagamentos Diversos"}};
// The order is not numeric: item 1 is "98" and item 2 is "22".
inline const L kFinalidadeTituloItau = {
    {"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}};
inline const L kFinalidadeTributoItau = {
    {"22", "Pagamento de Tributos"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};
// Taxpayer identification: most banks number CNPJ 1, the others 2.
inline const L kContribuinte1 = {{"1", "CNPJ"},   {"2", "CPF"},       {"3", "NIT / PIS / PASEP"},
                                 {"4", "CEI"},    {"6", "NB"},        {"7", "Nº do Título"},
                                 {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
// Only the first two codes differ from kContribuinte1. CNPJ is the first item in both, so item 0
// means "1" there and "2" here. Code 5 is absent from both, which puts "NB" at item 4 with code
// "6".
inline const L kContribuinte2 = {{"2", "CNPJ"},   {"1", "CPF"},       {"3", "NIT / PIS / PASEP"},
                                 {"4", "CEI"},    {"6", "NB"},        {"7", "Nº do Título"},
                                 {"8", "DEBCAD"}, {"9", "REFERÊNCIA"}};
// From "3" on, the code runs two ahead of the instalment number: "3" is instalment 1 and "8" is
// instalment 6.
inline const L kParcelaDpvat = {{"0", "Pagamento de DPVAT"},
                                {"1", "Parcela Única com Desconto"},
                                {"2", "Parcela Única sem Desconto"},
                                {"3", "Parcela Nº 1"},
                                {"4", "Parcela Nº 2"},
                                {"5", "Parcela Nº 3"},
                                {"6", "Parcela Nº 4"},
                                {"7", "Parcela Nº 5"},
                                {"8", "Parcela Nº 6"}};
inline const L kIndicativoForma = {
    {"01", "Débito em Conta Corrente"}, {"02", "Débito Empréstimo/Financiamento"}, {"03", "Débito Cartão de Crédito"}};
} // namespace OpcoesAbas
