#pragma once
// Boleto and collection bar codes and typed lines as the payment-method window takes
// them in: the checks an entry must pass, the typed line turned into its bar code and a
// collection code cut into its four blocks, value and due date. Every check digit is the
// core's (u_funcoes): nothing here computes one of its own.
//
// Nothing here shows a message: a refusal comes back with its text and icon, and the
// window shows it, puts the focus back on the edit and aborts (RecusaEntrada).
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QString>
#include <optional>

class TWinControl;

constexpr int TamanhoCodBar = 44;                    // boleto and collection bar codes
constexpr int TamanhoLinhaDigitavelBoleto = 47;      // boleto typed line
constexpr int TamanhoLinhaDigitavelArrecadacao = 48; // collection typed line, four blocks
constexpr int TamanhoBlocoArrecadacao = 12;

// Entry forms of a page's layout group (also the TIPO of the bar-code layouts).
constexpr int LayoutCodigoBarra = 0;
constexpr int LayoutLinhaDigitavel = 1;

struct TRecusaCodigo {
    QString Mensagem;
    TMsgDlgType Tipo = mtError;
};
// Empty when the entry is accepted.
using TVerificacaoCodigo = std::optional<TRecusaCodigo>;

// Shows the refusal, gives the focus back to Foco (when there is one) and raises the
// silent abort, so the exit or key that brought it in stops there.
[[noreturn]] void RecusaEntrada(const TRecusaCodigo &Recusa, TWinControl *Foco);
// The same when V holds a refusal; nothing otherwise.
void RecusaSe(const TVerificacaoCodigo &V, TWinControl *Foco);

// Only the digits 0 to 9 (and at least one).
bool SomenteDigitos(const QString &Texto);

// ---- Boletos ---------------------------------------------------------------------

// The bar code of a typed line: positions 1-4, 33, 34-47, 5-9, 11-20, 22-31. Checks
// nothing; a shorter line gives a shorter result, never a read past its end.
QString LinhaDigitavelParaCodBarra(const QString &Linha);

// What a boleto page checks when the bar-code edit is left: in layout 1 a typed line of
// exactly 47 digits whose three field digits agree, in layout 0 a bar code of exactly 44
// digits whose general digit agrees. A short, long or non-digit text is refused with a
// message, never a conversion error.
TVerificacaoCodigo VerificaCodigoBoleto(const QString &Texto, int Layout);

// The bar code a checked entry stands for, to be stored: the entry itself in layout 0; in
// layout 1 the converted line, whose general digit (position 33) must agree as well.
TVerificacaoCodigo CodBarBoletoDaEntrada(const QString &Texto, int Layout, QString &CodBar);

// ---- Collection codes (utilities and taxes, first digit 8) ------------------------

struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1;
    QString linhaDigitavelBloco2;
    QString linhaDigitavelBloco3;
    QString linhaDigitavelBloco4;
    QDate DataVencimento; // null: none read
    double Valor = 0;

    QString LinhaDigitavel() const
    {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
    }
};

// The modulus of a collection code's check digits by its value identifier (position 3):
// 10 for 6 or 7, 11 for anything else.
int ModuloArrecadacao(const QString &CodBarOuBloco1);

// Fills Dados from a 44-digit collection bar code: the four blocks with their own check
// digits, the value of positions 5-15 and the due date that begins the free field (not
// before DataEmissao, the title's emission date). Refused: a code of another length, one
// with a character that is not a digit, a general digit (position 4) that does not agree.
// Dados is emptied first, so a refusal leaves nothing behind.
TVerificacaoCodigo DecompoeCodBarArrecadacao(const QString &CodBar, TCodBarFEBRABAN &Dados, const QDate &DataEmissao);

// The due date that begins a 44-character code's free field (positions 24-31 for
// segment 6, 20-27 otherwise, as YYYYMMDD), when it is a date not before DataEmissao;
// null otherwise.
QDate DataVencimentoCodBarArrecadacao(const QString &CodBar, const QDate &DataEmissao);
bool DataValidaCodBarArrecadacao(const QString &CodBar, const QDate &DataEmissao);

// A block of the typed line being left (Bloco1 is the first block as it stands).
struct TRecusaBloco : TRecusaCodigo {
    enum TFoco {
        BlocoDeixado,  // the block itself: its length or its characters
        Bloco1Ausente, // block 1 is not filled yet
        DigitoBloco    // its twelfth digit does not agree
    } Foco = BlocoDeixado;
};
std::optional<TRecusaBloco> VerificaBlocoArrecadacao(const QString &Bloco, const QString &Bloco1);

// The bar code of four blocks of 12: each block's first 11 digits.
QString CodBarDosBlocos(const QString &Bloco1, const QString &Bloco2, const QString &Bloco3, const QString &Bloco4);
