#pragma once
// What a paying bank's own checks of a title's payment method see as the title detail saves
// the record (TConfereTitulo of its tab's description), with the payment-method window open
// or not, and the PIX and boleto rules those checks are written with.
#include "platform/ui/dialogs.h"

#include <QString>

#include <initializer_list>

class TField;
class TF_Titulo_Pagar_Detalhe_Modalidade;
struct TAbaBanco;
struct TConfereTitulo;

// A code written as a whole number ("16", "016"); anything else is no number (Numero false,
// 0) and so in no list of numbers.
int CodigoComoNumero(const QString &Codigo, bool &Numero);
bool NumeroEm(const QString &Codigo, std::initializer_list<int> Lista);
// A bank code stored as text ("001") read as the bank's number; 0 when empty.
int BancoComoNumero(const TField *F);

// How a bank's PIX rules differ: the account type made two-digit before the key's own checks
// (Itaú), the account type required beside the key or code (Bradesco).
struct TPixTitulo {
    bool TipoContaAntes = false;
    bool PedeTipoConta = false;
};

class TConferenciaTitulo {
public:
    TConferenciaTitulo(TF_Titulo_Pagar_Detalhe_Modalidade *Janela, int Pagador, QString Modalidade)
        : Janela(Janela), Pagador(Pagador), Modalidade(std::move(Modalidade))
    {}
    virtual ~TConferenciaTitulo() = default;

    // The column of the record being saved.
    virtual TField *Registro(const char *Coluna) const = 0;
    // The favoured party's taxpayer number, when the company has it checked.
    virtual void ValidaCnpjCpfFavorecido() const = 0;
    // The message with one OK button, then the save aborted.
    [[noreturn]] virtual void Recusa(const QString &Texto, TMsgDlgType Tipo) const = 0;

    // The favoured bank CODIGO_BANCO_FORNECEDOR as a number (null: 0), as the record has it now.
    int BancoFavorecido() const;
    // The record's modality among these, as a number or as text.
    bool ModalidadeEm(std::initializer_list<int> Lista) const;
    bool ModalidadeEmTexto(std::initializer_list<const char *> Lista) const;
    // PIX by key (45) or by QR code (47): the key's or the code's rules with the bank's own.
    void Pix(const TPixTitulo &P) const;
    void PixChave(const TPixTitulo &P) const;
    void PixQrCode(const TPixTitulo &P) const;
    // A null CODIGO_BANCO takes the paying bank.
    void BancoDoCodigo() const;
    // A boleto's bar code and its due and payment dates are required.
    void ExigeBoleto() const;

    TF_Titulo_Pagar_Detalhe_Modalidade *const Janela; // null when the window is not open
    const int Pagador;                                // CODIGO_BANCO_MODALIDADE as a number
    const QString Modalidade;                         // MODALIDADE_PAGAMENTO
};

// The checks of the tab that serves the paying bank and its layout (its own bank's, or the
// banks its checks name); null for a bank no tab checks.
const TConfereTitulo *ConferenciaDoBanco(int Banco, const QString &Leiaute);
