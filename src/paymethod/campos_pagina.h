#pragma once
// The fields each kind of bank page shows, in order, with their default names; a tab
// names some of them itself (abas_banco.h).
#include "paymethod/abas_banco.h"

#include <vector>

// How a field of a bank page is shown.
enum class TTipoCampo {
    Edit,
    Data,
    Memo,
    Grupo,       // data-bound radio group over the tab's choices
    Marca,       // data-bound check box ("1" / "0")
    Texto,       // data-bound label
    TextoLongo,  // data-bound label of a long text, on its own row, wrapped on as many lines as it takes
    Lista,       // data-bound look-up over the bank's database list
    BotaoBanco,  // the favoured bank's look-up button
    CodigoBarra, // the string typed or read (not bound: cut into the record)
    Layout,      // "Código de Barra" / "Linha Digitável"
    Grade,       // room of the bar-code field grid
    Rotulo,      // a caption the rules write (not bound)
    DoTitulo,    // the title's own text, shown read-only
    Botao,       // a button of the page (its name is the page's: the clear buttons)
    Led,         // the reader's lamp, with its label
    Pessoa,      // the person type ("F" Física, "J" Jurídica) with its label, as the favoured party's
    Painel,      // starts a named panel that holds the next fields up to the next panel
};

struct TCampoPagina {
    TPapel Papel;
    const char *Legenda;
    TTipoCampo Tipo;
    const char *Nome; // default name; "%" stands for the tab's suffix (else it ends the name)
    int Largura;
    bool Opcional = false; // only where the tab names it or gives its choices
    bool NovaLinha = false;
    const char *Rotulo = nullptr; // the caption's name, made as Nome's (else unnamed)
    const char *Coluna = nullptr; // the column where the role is not one (a second group of it)
    int Caracteres = 0;           // a long text's most characters: the label is as tall as they need
};

// The fields of a page of that kind; ListaDoBanco: the tab lists the bank's codes from
// the database, whose purposes are look-ups over the bank's lists.
std::vector<TCampoPagina> CamposDaPagina(TTipoPagina Tipo, bool ListaDoBanco);
