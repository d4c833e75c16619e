#pragma once
// Copies a bar-code type with all its fields to a bank, as a new type of that bank.
#include "forms/c_filter.h"

class TEdit;
class TLabel;

class TF_Copia_Config_Boleto : public TFilter {
public:
    explicit TF_Copia_Config_Boleto(TComponent *AOwner);

    TLabel *L_BancoOrigem;
    TLabel *L_TipoCodBar;
    TEdit *E_BancoDestino;
    TSpeedButton *b_banco;
    TLabel *L_NomeBancoDestino;

    // Set by the caller before showing.
    int codigoBancoOrigem = 0;
    qint64 idTipoCodBarOrigem = 0;

    void B_OKClick(TObject *Sender) override;
    void E_BancoDestinoExit(TObject *Sender);
    void b_bancoClick(TObject *Sender);

private:
    int BancoDestino() const;
    void Copia(int Destino);
};
