#pragma once
// The codes the payment-method window's bank pages take from other tables: the supplier's
// bank, its bar-code type, the social-security payment code, the GPS revenue code and
// document type, the Citibank branch. Each kind is one routine over a table of the pages
// that have it (their edits, look-up buttons and labels by name); the window binds the
// tables once (LigaConsultas) and its named exits are one call here.
#include <QString>

class TF_Titulo_Pagar_Detalhe_Modalidade;

// The default bar-code type of a bank (the first with CODIGO_BARRA_PADRAO = 1); 0 for none.
double TipoCodBarPadrao(double Banco);

// The built-in lists of the tax and credit pages' look-ups: the GPS revenue codes with
// their document types, and the Citibank branches.
QString SqlCodigosGps();
QString SqlFiliaisCitibank();

// Every look-up button, code edit's exit and F3 key of the tables bound to its handler,
// and the bank-register buttons to the bank window.
void LigaConsultas(TF_Titulo_Pagar_Detalhe_Modalidade &J);

// What leaving a code edit does, by the edit's name: a supplier bank of a credit or
// boleto page, a bar-code type, a payment code, the Citibank branch, a favoured party's
// name. A refusal shows its message, puts the focus back and aborts.
void SaiDoCampo(TF_Titulo_Pagar_Detalhe_Modalidade &J, const QString &Edit);
// The same from a page rule: the message is shown, the rule goes on.
void SaiDoCampoNaRegra(TF_Titulo_Pagar_Detalhe_Modalidade &J, const QString &Edit);
// A look-up button's click by the button's name.
void ClicaConsulta(TF_Titulo_Pagar_Detalhe_Modalidade &J, const QString &Botao);
// The bank window shown modally and released (the "Cadastrar Bancos" buttons).
void MostraCadastroBancos();
// The boleto page's bank-name and type labels of a database-listed bank blanked.
void LimpaRotulosTitulo(TF_Titulo_Pagar_Detalhe_Modalidade &J, int Banco);
