#pragma once
// A tab's modality list whose every entry shows one page of the tab alone and sets what else
// it needs (PAGFOR's, HSBC's): the entries are data of the tab, the choice and the show of a
// stored record run over them.
#include "paymethod/abas_banco.h"

#include <functional>
#include <initializer_list>
#include <vector>

class TComponent;
class TField;

// What an entry of a list works on: the window and its record, written only while it is
// edited or inserted. A stored record being shown (Mostrando) gets the entry's page and
// controls but keeps its values.
struct TEntrada {
    TF_Titulo_Pagar_Detalhe_Modalidade &Janela;
    bool Grava;
    bool Inserindo;
    bool Mostrando = false;

    TField *operator()(const char *Coluna) const;
    void Poe(const char *Coluna, const char *Valor) const;
    void PoeInserindo(const char *Coluna, const char *Valor) const;
    // A new record's value that showing it writes too.
    void PoeNovo(const char *Coluna, const char *Valor) const;
    void Limpa(std::initializer_list<const char *> Colunas) const;
    TComponent *C(const char *Nome) const;
    void Mostra(std::initializer_list<const char *> Nomes, bool Visivel) const;
    // Read-only fields take the menu colour, editable ones the window colour.
    void Editavel(std::initializer_list<const char *> Nomes, bool Sim) const;
};
using TEfeitoLista = std::function<void(const TEntrada &)>;

// One entry of a list: its code and text, the page it shows alone (its position among the
// tab's pages) and that page's caption (null: the page keeps its own), then what else it sets.
// A stored record shown with it captions the page with the entry's text where TextoAoMostrar.
struct TItemLista {
    const char *Codigo;
    const char *Texto;
    int Pagina;
    const char *Legenda;
    TEfeitoLista Efeito;
    bool TextoAoMostrar = false;
};

struct TListaAba {
    const char *Aba; // the tab's Nome
    std::vector<TItemLista> Itens;
    // The stored codes a show fits the page to; any other leaves the tab as it stands.
    std::vector<const char *> CodigosMostrados;
};

// The entries as the tab's list shows them (TAbaBanco::Modalidades).
std::vector<TOpcaoModalidade> OpcoesDaLista(const TListaAba &L);
// The tab's list bound to its entries: a choice writes its code, fits the tab to it through
// the rules, shows the entry's page alone and in front, then runs the entry's effects.
void LigaLista(TF_Titulo_Pagar_Detalhe_Modalidade &J, const TListaAba &L);
// A stored record shown: its page as the list's choice shows it, nothing written but what
// PoeNovo writes.
void MostraLista(TF_Titulo_Pagar_Detalhe_Modalidade &J, const TListaAba &L);
