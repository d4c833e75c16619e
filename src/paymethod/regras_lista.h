#pragma once
// The words of the rules of the banks whose modalities the database lists (Banrisul, Safra,
// Sofisa, Sicoob): the page of the chosen code's group, then, on a new record, the columns
// that group does not use cleared and its defaults written. Each bank's table is in its file.
#include "paymethod/regras_modalidade.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace RegrasLista {
using Codigos = std::vector<const char *>;

// What one bank of these four names.
struct TBancoLista {
    int Banco;
    const char *Paginas, *Credito, *Boleto, *Contas, *Tributo, *Pix; // pages (Pix: null, or a page)
    const char *Favorecido;
    const char *Camara;                     // the clearing-house group
    const char *CodBarraTT;                 // the boleto page's bar-code edit
    const char *LayoutContas;               // the group that says bar code or typed line for code 11
    const char *BancoCredito, *BancoTitulo; // the supplier-bank edits of the credit and boleto pages
    std::vector<const char *> Conta;        // the five account edits and the bank's look-up button
    const char *Exercicio, *EditExercicio;
    std::vector<const char *> ReferenciaECodigo; // the tax page's six reference and payment-code controls
    // The clearing step's lists.
    Codigos CreditoLimpa, Anteriores, CasaFixa, BoletoLimpa, TributoLimpa;
    bool DefaultsSempre; // the credit defaults always (else only where empty)
};

// The group the accounts-and-taxes code "11" reads: Banrisul's and Sofisa's read their
// boleto page's.
enum class TGrupoContas {
    DoBoleto,
    DaPagina
};

bool EmLista(const QString &Codigo, const Codigos &Lista);
void Limpa(const TJanelaRegras &j, std::initializer_list<const char *> Colunas);
void Poe(const TJanelaRegras &j, const char *Coluna, const char *Valor);
void PoeSeVazio(const TJanelaRegras &j, const char *Coluna, const char *Valor);
// The column sets the clearing works on.
void LimpaBoleto(const TJanelaRegras &j);
void LimpaFgts(const TJanelaRegras &j);
void LimpaTributo(const TJanelaRegras &j);
void LimpaInss(const TJanelaRegras &j);
void LimpaConta(const TJanelaRegras &j);
// A PIX payment carries neither a QR code of another kind nor a bill's blocks and dates.
void LimpaQrCodeEBlocos(const TJanelaRegras &j);
// A new record's favoured party is a person unless its number already says otherwise.
void PessoaFisica(const TJanelaRegras &j);
void Texto(const TJanelaRegras &j, const char *Edit, const QString &T);
// The credit page's bank named again when the record has one.
TAcaoModalidade NomeiaBancoCredito(const char *Edit);
// The boleto page's bank and type named again when its edit holds a bank.
TAcaoModalidade NomeiaBancoTitulo(const char *Edit);
std::vector<const char *> Paginas(const TBancoLista &B);
// The start of the page routine: nothing shown but the favoured party.
TRegraModalidade Inicio(const TBancoLista &B, bool LimpaCamara);
// A page shown: its page control, the page active and its tab offered.
std::vector<TAcaoModalidade> MostraPagina(const TBancoLista &B, const char *Pagina);
TRegraModalidade Grupo(const char *Decide, Codigos Lista, std::vector<TAcaoModalidade> Acoes);
// Accounts and taxes with bar code, laid out by the layout group the bank reads.
TRegraModalidade Contas(const TBancoLista &B);
TRegraModalidade Boleto(const TBancoLista &B, Codigos Lista);
// The tax page: the reference and payment code only for 16, the exercise's form by code.
std::vector<TRegraModalidade> Tributo(const TBancoLista &B, const Codigos &Lista);
// The clearing routine of a new record (LimpaCampos): its common frame, then the first list
// that holds the code.
std::vector<TRegraModalidade> Limpeza(const TBancoLista &B);
// The names a bank of these takes from its tab.
TBancoLista DaAba(const char *NomeAba, TGrupoContas Grupo);
// The credit page's account edits (the bank's, the branch's and the account's with their digits).
std::vector<const char *> ContaDaAba(const char *NomeAba);
// Sofisa and Sicoob's credit: the clearing fixed for a transfer, set here only on a record
// being changed (a new one has it from the clearing step), cleared for the others.
TRegraModalidade CreditoSofisaSicoob(const TBancoLista &B, Codigos Lista, const Codigos &Fixos);
} // namespace RegrasLista
