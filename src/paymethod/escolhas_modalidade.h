#pragma once
// The modality lists of the tabs that offer fixed entries: per tab its entries by position
// (text, code, what choosing it writes) and the steps before and after (TEscolhasBanco,
// named by the tab's description, each bank's table in its file) and what the window does with them.
#include "paymethod/abas_banco.h"
#include "paymethod/regras_modalidade.h"
#include "platform/exceptions.h"

#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class TF_Titulo_Pagar_Detalhe_Modalidade;
class TField;
class TQuery;

// What one choice writes: the record of the window, only while it is edited or inserted.
struct TRegistroEscolha {
    TF_Titulo_Pagar_Detalhe_Modalidade &Janela;
    const TAbaBanco &Aba;
    bool Inserindo;
    TField *operator()(const char *Coluna) const;
    void Poe(const char *Coluna, const char *Valor) const;
    void Limpa(std::initializer_list<const char *> Colunas) const;
    // The favoured account's branch and account with their digits.
    void Conta() const;
    // A new record's favoured party is a person unless its number already says otherwise.
    void PessoaFisica() const;
    void Contribuinte() const;
    void Inss() const;
};
using TEfeito = std::function<void(const TRegistroEscolha &)>;

struct TEscolha {
    const char *Codigo;
    const char *Texto;
    TEfeito Efeito = {};
    bool PermiteObservacao = false; // Santander: the title's remark goes with the payment
};

struct TEscolhasBanco {
    TEfeito Antes;                                          // before the entry's own effects
    std::vector<TEscolha> Itens;                            // by position
    std::function<void(const TRegistroEscolha &, int)> Fim; // with the position chosen (-1: none)
    // First of all, with the position offered (Santander's own account).
    std::function<void(const TRegistroEscolha &, int)> Primeiro = {};
};

// The words the lists are written in: an effect only on a new record; a PIX payment by key
// or QR code (no account, the tab's PIX page in front, the supplier's key where the record
// has none); the purpose written.
TEfeito SoInserindo(const TEfeito &E);
TEfeito EscolhaPix(bool PorChave);
TEfeito EscolhaFinalidade(const char *Valor);
// A new record's favoured party a person and a taxpayer of type 2, with the purpose given.
TEfeito NovoPessoaFisica(const char *Finalidade);

// The entries the tab offers: its list's, without those its bank's remittance file does not
// write (a form of payment the bank cannot be sent is not offered).
std::vector<TOpcaoModalidade> ModalidadesOferecidas(const TAbaBanco &Aba);
// The change of a modality list at position Indice (-1: none): the record written as the
// choice fixes it (only while it is being edited or inserted), then AplicaModalidade.
void EscolheModalidade(TF_Titulo_Pagar_Detalhe_Modalidade &J, const TAbaBanco &Aba, int Indice);
// AplicaFormaLancamentoBB: the Banco do Brasil list's choice into the record.
void AplicaFormaLancamentoBB(TF_Titulo_Pagar_Detalhe_Modalidade &J);
// The window's other choice controls: the layout groups of the bill and accounts-and-taxes
// pages and the FGTS boxes the tabs name (CaixaFgts).
void LigaEscolhas(TF_Titulo_Pagar_Detalhe_Modalidade &J);
// A control of the window that must be of that kind; another kind or none is refused.
template <class T>
T *Componente(const TF_Titulo_Pagar_Detalhe_Modalidade &j, const char *Nome)
{
    T *c = dynamic_cast<T *>(ControleRegras(j, Nome));
    if (!c)
        throw Exception(
            QStringLiteral("%1 não é o controle que a janela de modalidade espera").arg(QLatin1String(Nome)));
    return c;
}

template <class T>
T *Componente(const TF_Titulo_Pagar_Detalhe_Modalidade &j, const TAbaBanco &Aba, TTipoPagina Pagina, TPapel Papel,
              TParteCampo Parte = TParteCampo::Controle)
{
    return Componente<T>(j, NomeFixoNaAba(Aba, Pagina, Papel, Parte));
}

// The supplier's PIX key and key type into a record that has none.
void ChavePixDoFornecedor(TF_Titulo_Pagar_Detalhe_Modalidade &J);
// The favoured bank a payment method proposes: the stored method's, else the supplier's,
// else the bank of the supplier's entity's first active account; none without its title.
std::optional<QVariant> BancoPadraoDoFavorecido(TQuery *Registro);
