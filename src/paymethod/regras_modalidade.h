#pragma once
// AplicaModalidade of the payment-method window: the bank tab fitted to the record's
// modality. One engine runs every bank: a common start, the rules of the record's bank
// (each tab's table, TAbaBanco::Regras, over the tab's own roles), then the favoured party,
// payer and drawer defaults.
#include "paymethod/abas_banco.h"
#include "platform/ui/componentes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TF_Titulo_Pagar_Detalhe_Modalidade;
class TDataSet;
class TField;
class TQuery;
class TComponent;
struct TJanelaModalidade;

// What one call reads of the record and the window.
struct TFatosModalidade {
    int Banco = 0;      // CODIGO_BANCO_MODALIDADE (null: 0)
    QString Modalidade; // MODALIDADE_PAGAMENTO, compared whole
    QString Leiaute;    // the paying bank's layout
    bool Inserindo = false;
    bool Gravando = false; // being edited or inserted: the rules may write the record
    int Fgts = 0;          // PAGAMENTO_FGTS (null: 0)
    // The modality the last clearing of a new record applied (V_ModalidadePagamento).
    QString *Anterior = nullptr;
};

using TJanelaRegras = TF_Titulo_Pagar_Detalhe_Modalidade;
using TRegraModalidade = TRegra<TJanelaRegras, TFatosModalidade>;
using TAcaoModalidade = TAcao<TJanelaRegras, TFatosModalidade>;

// One tab's rules and the panels that carry its favoured party, every name the tab's.
struct TRegrasBanco {
    const char *Paginas; // the tab's page control (null: the rules set no page)
    std::vector<TRegraModalidade> Regras;
    // The control whose own visibility (a page: its tab's) says the bank's page shows the
    // favoured name, and the one for its person type and taxpayer number (null: the tab's
    // favoured panel and its data panel).
    const char *PainelNome = nullptr;
    const char *PainelDocumento = nullptr;
    // Where the new record's name and number are cleared when hidden (null: the same two;
    // Bradesco CNAB 240 and Santander's name are held by the inner panel).
    const char *LimpaNome = nullptr;
    const char *LimpaDocumento = nullptr;
    // Hidden before any tab's rules run, whichever bank the record has: shown only where a
    // row of this tab says so.
    std::vector<const char *> EscondeAntes = {};
    // On a record of the bank, while the favoured panel shows, the drawer is the favoured
    // party and the payer the title's local company.
    bool SacadorEPagador = false;
    // The tab the rules were written for (RegrasDosBancos).
    const TAbaBanco *Aba = nullptr;
};

// Every tab's rules, in the tabs' order.
const std::vector<TRegrasBanco> &RegrasDosBancos();
// The name of a field of a page of the tab (NomeFixoNaAba): the words the tables name
// their controls with.
struct TNomesAba {
    const TAbaBanco &Aba;
    const char *operator()(TTipoPagina Pagina, TPapel Papel, TParteCampo Parte = TParteCampo::Controle) const;
    // The tab's page of that kind; one the tab has not is refused.
    const char *Pagina(TTipoPagina Pagina) const;
    // The same names for several roles of one page.
    std::vector<const char *> Todos(TTipoPagina Pagina, std::initializer_list<TPapel> Papeis) const;
};

// ---- Words the tables are written in ----

using TTesteModalidade = std::function<bool(const TFatosModalidade &)>;
// The modality is one of these codes (an empty code is in no list).
TTesteModalidade Em(std::initializer_list<const char *> Codigos);
TTesteModalidade ForaDe(std::initializer_list<const char *> Codigos);
TTesteModalidade Em(const std::vector<const char *> &Codigos);
bool CodigoEm(const QString &Codigo, std::initializer_list<const char *> Codigos);

// A row of a bank's table: the pages shown, the active page, the pages hidden, the panels
// shown and hidden, then what it writes and calls, in that order.
struct TLinhaPaginas {
    const char *Decide;
    std::vector<const char *> Codigos;
    const char *Ativa = nullptr;
    std::vector<const char *> MostraPaginas;
    std::vector<const char *> EscondePaginas;
    std::vector<const char *> MostraPaineis;
    std::vector<const char *> EscondePaineis;
    std::vector<TAcaoModalidade> Depois;
};
TRegraModalidade Linha(TLinhaPaginas L);
// A rule for every modality of the bank.
TRegraModalidade Sempre(const char *Decide, std::vector<TAcaoModalidade> Acoes);
// Rules for every modality of the bank: the controls enabled (shown) when the test holds,
// disabled (hidden) when not; items of a radio group (from 0) likewise.
TRegraModalidade HabilitaQuando(const char *Decide, const std::vector<const char *> &Controles,
                                const TTesteModalidade &Teste);
TRegraModalidade MostraQuando(const char *Decide, const std::vector<const char *> &Controles,
                              const TTesteModalidade &Teste);
TRegraModalidade ItensQuando(const char *Decide, const char *Grupo, const std::vector<int> &Itens,
                             const TTesteModalidade &Teste);

// A tax table: per group of codes, each of the page's panels shown ('S') or hidden
// ('N'), the exercise label's caption (null: unchanged) and the reference number's label
// and field enabled (1), disabled (0) or unchanged (-1).
struct TLinhaTributo {
    std::vector<const char *> Codigos;
    const char *Paineis;
    const char *Exercicio = nullptr;
    int Referencia = -1;
};
std::vector<TRegraModalidade> Tributos(const char *Decide, std::vector<const char *> Paineis, const char *Rotulo,
                                       const std::vector<const char *> &Referencia,
                                       const std::vector<TLinhaTributo> &Linhas);
// The rules of several tables in one.
template <class T>
std::vector<T> Junta(std::initializer_list<std::vector<T>> Partes)
{
    std::vector<T> r;
    for (const std::vector<T> &p : Partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// A page shown alone: made active, its tab shown, the others' hidden.
TLinhaPaginas SoPagina(const char *Decide, std::vector<const char *> Codigos, const char *Pagina,
                       std::vector<const char *> Outras);
// The tax page's panels, in the order the tables give their 'S' and 'N'.
std::vector<const char *> PaineisTributo(const TNomesAba &N, std::initializer_list<TPapel> Papeis);

TAcaoModalidade Mostra(const std::vector<const char *> &Controles);
TAcaoModalidade Esconde(const std::vector<const char *> &Controles);
TAcaoModalidade Legenda(const char *Controle, const QString &Texto);
// A caption set at run time (a label's neighbours move when it no longer fits).
void PoeLegenda(TComponent *Controle, const QString &Texto);
TAcaoModalidade Faz(std::function<void(TJanelaRegras &, const TFatosModalidade &)> F);
// The same, naming the controls it acts on so that the binding finds them.
TAcaoModalidade Faz(const std::vector<const char *> &Nomes,
                    std::function<void(TJanelaRegras &, const TFatosModalidade &)> F);
// The page made its page control's active page.
TAcaoModalidade Ativa(const char *Pagina);
// A column written while the record is being edited (or only inserted).
TAcaoModalidade Grava(const char *Coluna, const char *Valor);
TAcaoModalidade GravaInserindo(const char *Coluna, const char *Valor);
// The bar-code field grid of the paying bank's page rebuilt; the accounts-and-taxes page
// laid out for entry by bar code ("B") or typed line.
TAcaoModalidade MontaGrade();
TAcaoModalidade LayoutContasTributos(const char *Layout);

// Accounts and taxes with bar code: the tax page and its FGTS panel beside the bill's page
// for an FGTS payment; "98" for any other, written only into a record being edited.
TAcaoModalidade PaginaDoFgts(const char *Tributo, const char *Painel);
TAcaoModalidade Finalidade98SemFgts();

// The Citibank branch's name under its code (dbeFilialCitiBankExit): empty without a code
// or a branch of that code.
void FilialCitiBank(TJanelaRegras &J);

// ---- What the rules use of the window ----

TField *CampoRegistro(const TJanelaRegras &J, const char *Coluna);
TComponent *ControleRegras(const TJanelaRegras &J, const char *Nome);
// The handlers' view of the window (its record, layout, grid and the title's date).
TJanelaModalidade JanelaDasRegras(const TJanelaRegras &J);
// The current payable title of the window (null when it has none).
TDataSet *TituloDasRegras(const TJanelaRegras &J);

// The engine bound to one window: every control its tables name is found here, and a
// control the window lacks fails the construction with all the missing names.
class TRegrasModalidade {
public:
    explicit TRegrasModalidade(TJanelaRegras &Janela);
    ~TRegrasModalidade();
    // AplicaModalidade.
    void Aplica();
    // A bank tab shown anew: no clearing applied yet.
    void EsqueceModalidade() { FAnterior.clear(); }
    // The facts of the record as the rules read them now.
    TFatosModalidade Fatos() const;

private:
    struct TBancoLigado;
    void Favorecido(const TFatosModalidade &F, const TBancoLigado *Banco);
    TJanelaRegras &FJanela;
    std::vector<std::unique_ptr<TBancoLigado>> FBancos;
    TQuery *Q_EmpresaLocal;
    QString FAnterior;
};
