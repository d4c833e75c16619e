#pragma once
// The bar-code pages of the payment-method window, as handlers that each page's controls
// call: a boleto page (its code edit, layout group, clear button, field grid) and a
// collection page (bar code, four typed-line blocks, due date, value). Each bank's page
// is found by its controls' names on the window, so one routine serves every bank and
// a handler of the window is one call.
#include "paymethod/codigo_barras.h"
#include "paymethod/grade_campos_boleto.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>

class TComponent;
class TComPort;
class TDataSet;
class TForm;
class TControl;

// The code a boleto page's edit last gave the record: its text, the entry form and the
// bar-code type it was cut by. Any change of the edit's text forgets it.
struct TCodigoTomado {
    QString Texto;
    int Layout = -1;
    QString Tipo;
};
using TCodigosTomados = std::map<const TComponent *, TCodigoTomado>;

// What the handlers work on: the window, its record (MainTable, being edited or
// inserted), the paying bank's remittance layout, the field grid, the title's
// emission date and the codes the boleto edits gave the record (the window's own).
struct TJanelaModalidade {
    TForm *Janela = nullptr;
    TDataSet *Registro = nullptr;
    QString Leiaute;
    TGradeCamposBoleto *Grade = nullptr;
    QDate DataEmissao;
    TCodigosTomados *Tomados = nullptr;

    int BancoModalidade() const;
};

// The text of an edit of either family, and its setting.
QString TextoControle(const TComponent *Controle);
void PoeTextoControle(TComponent *Controle, const QString &Texto);
// The chosen item of a radio group of either family; -1 for none.
int ItemControle(const TComponent *Controle);

// ---- Boleto pages --------------------------------------------------------------------

// A bank's boleto page: its edit, layout group, clear button, the modalities whose
// codes are checked on leaving the edit, the supplier-bank edit that must be filled
// first (empty: none), whether the stored bar code is the page's to set (Santander) and
// whether the text is trimmed before Enter's tests (Citibank).
struct TPaginaBoleto {
    int Banco = 0;
    QString Edit;
    QString Grupo;
    QString Limpa;
    QStringList Modalidades;
    QString BancoFornecedor;
    bool GravaCodigoBarra = false;
    bool AparaAntes = false;
};
// The page of a paying bank (Bradesco's by its layout); Banco 0 when it has none.
TPaginaBoleto PaginaBoletoDoBanco(int Banco, const QString &Leiaute);

// SetarCodBarraBoleto: the code of the paying bank's edit cut into the record by the
// layout of its type and the page's entry form, then the grid rebuilt; a refusal is
// shown after the grid, with the focus back in the edit. A code cut is remembered as
// taken (a type without a layout for the form cuts nothing and takes nothing).
void SetarCodBarraBoleto(const TJanelaModalidade &J);
// MontaGridCamposBoleto for the paying bank's page.
void MontaGridCamposBoleto(const TJanelaModalidade &J);
// SetaValorCampoBoleto; a value the column refuses stops the save it belongs to.
void SetaValorCampoBoleto(const TJanelaModalidade &J, bool TodosCampos);

// Leaving a boleto page's edit: the supplier bank first where the page needs it, then,
// for the page's modalities, the code's checks; Santander and Safra keep the checked bar code;
// then a code not taken yet is cut as Enter would, in either entry form (one already
// taken is left alone, so corrections made in the grid since stay).
void SaiCodigoBoleto(const TJanelaModalidade &J, int Banco);
// A key in the edit: Enter cuts the code.
void TeclaCodigoBoleto(const TJanelaModalidade &J, int Banco, unsigned short Key);
// Whether the edit's code is the one last taken, in the same form and by the same type.
bool CodigoBoletoTomado(const TJanelaModalidade &J, int Banco);
// The edit's text changed: what it gave the record before no longer stands for it.
void EsqueceCodigoBoleto(const TJanelaModalidade &J, const TComponent *Edit);
// Before a boleto method of the paying bank is saved: a code still in its page's edit and
// not taken goes the way of leaving the edit (taken, or refused with the page's message);
// one no layout can cut is refused, unless the page keeps the bar code itself.
void TomaCodigoBoletoPendente(const TJanelaModalidade &J);
// The clear button: the edit emptied and focused; the record untouched.
void LimpaCodigoBoleto(const TJanelaModalidade &J, int Banco);

// ---- Collection pages ----------------------------------------------------------------

struct TPaginaArrecadacao {
    int Banco = 0;
    QString Grupo;
    QString CodBar;
    QString Blocos[4];
    QString Vencimento;
    QString Valor;
    QString LimpaCodBar;
    QString LimpaLinha;
    bool ValorDocumento = false; // Santander also sets VALOR_DOCUMENTO
    bool FocoNoInicio = false;   // Sofisa and Banrisul: a refused block sends the focus back
                                 // to the bar code (block 1 missing) or to block 1
};
TPaginaArrecadacao PaginaArrecadacaoDoBanco(int Banco);

// Leaving the bar-code edit: the code decomposed into the record (blocks, typed line,
// value, due date), or refused with nothing written.
void SaiCodBarArrecadacao(const TJanelaModalidade &J);
// Leaving a block edit (typed-line form only): the block checked; with all four the
// bar code they make is checked whole before it is written.
void SaiBlocoArrecadacao(const TJanelaModalidade &J, TComponent *Bloco);
// "B": bar code editable, blocks read-only; anything else the other way round; the due
// date read-only when the stored bar code carries one, the value always.
void AplicaLayoutContasTributos(const TJanelaModalidade &J, const QString &Layout);
// The clear buttons: the bar code (focused) or the four blocks, and their column.
void LimpaCodBarArrecadacao(const TJanelaModalidade &J);
void LimpaLinhaArrecadacao(const TJanelaModalidade &J);

// ---- PIX key memos and the reader's lamps ----------------------------------------------

// Leaving a key memo: ValidaChavePix for the group's type (refused: message, focus kept,
// the text as typed); accepted, the key in upper case.
void SaiChavePix(TComponent *Memo, const TComponent *GrupoTipo);
// A key press on the memo (the phone prefix, digits only for phone and CPF/CNPJ).
void TeclaChavePix(TComponent *Memo, const TComponent *GrupoTipo, char16_t &Key);
// A change of key type: the memo's maximum length, and the key emptied where the page
// does so (Itau).
void MudaTipoChavePix(TComponent *Memo, const TComponent *GrupoTipo, bool EsvaziaChave);

// ---- Banrisul's PIX choice on its credit page ---------------------------------------------

// Every control of Banrisul's credit page these routines switch, found by the tab's
// description; one the window lacks is refused by name (the window's construction fails).
void ConfereControlesBanrisul(const TJanelaModalidade &J);
// Whether the Banrisul clearing group stands on "PIX" ("009").
bool CamaraBanrisulPix(const TJanelaModalidade &J);
// A Banrisul PIX refusal: the information box ".:: Opção Não Disponível ::.", then the
// silent abort; RecusaSomentePix's text is "Atenção: Somente é permitido PIX ...".
void RecusaPix(const QString &Texto);
void RecusaSomentePix();
// Banrisul's key type: the account's edits and bank button editable without a
// key type (or the group disabled, or "Dados Bancários"), read-only for a key.
void TipoChavePixBanrisul(const TJanelaModalidade &J);
// Banrisul's clearing: the PIX panel, key type, account type and key memo
// enabled exactly for "PIX"; the key cleared for a modality other than "45", and "PIX" for
// such a modality refused (the choice stays).
void CamaraCompensacaoBanrisul(const TJanelaModalidade &J);

// The reader's lamp of a page with a bar-code entry (a boleto page, or with Contas the
// accounts-and-taxes page) and the labels: the one its handler rewrites, and the one beside
// it (another name where the handler rewrites another page's label). Empty for a page
// without a lamp.
struct TLedLeitor {
    QString Led;
    QString RotuloReescrito;
    QString RotuloDaPagina;
};
TLedLeitor LedLeitorDaPagina(int Banco, const QString &Leiaute, bool Contas);
// Each lamp of the window follows the reader's port and rewrites its label.
void LigaLedsLeitor(TForm *Janela, TComPort *Porta);
