#pragma once
// The payment-method window's bank tabs as data: for each paying bank its tab, the
// modality list, the favoured-party panels, the inner pages by kind of payment and the
// title page's bar-code edit and layout group. One builder makes every tab from this
// (u_titulo_pagar_detalhe_modalidade.cpp); the modality rules name the same controls.
#include <QString>

#include <vector>

// What a page of a bank tab is for; each kind has its fields.
enum class TTipoPagina {
    Credito,        // credit in an account, DOC/TED
    Doc,            // Bradesco PAGFOR DOC/TED
    Titulo,         // collection bill (boleto) by bar code or typed line
    Tributo,        // tax form without bar code
    Ipva,           // vehicle taxes
    ContasTributos, // accounts and taxes with bar code
    Pix,            // PIX by key or QR code
    ChequeOp,       // Bradesco PAGFOR cheque / payment order
    Dda,            // Bradesco PAGFOR tracked titles
};

// Which layout of a paying bank a tab serves (only Bradesco has two tabs).
enum class TLeiauteAba {
    Qualquer,
    Cnab240,      // the bank's layout is exactly "CNAB 240"
    OutroLeiaute, // any other layout, empty included
};

struct TPaginaBanco {
    const char *Nome;
    TTipoPagina Tipo;
    const char *Legenda;
};

struct TOpcaoModalidade {
    const char *Codigo;
    const char *Texto;
};

struct TAbaBanco {
    const char *Nome;
    int Banco;
    TLeiauteAba Leiaute;
    const char *Legenda;
    const char *Sufixo; // ends the names of the tab's own fields ("BB": dbAgFornBB)
    const char *Paginas;
    std::vector<TPaginaBanco> PaginasBanco;
    const char *ListaModalidade;
    // The list's entries by position; none: the bank's codes come from the database.
    std::vector<TOpcaoModalidade> Modalidades;
    const char *PainelFavorecido;      // favoured name and amount
    const char *PainelDadosFavorecido; // person type and taxpayer number, inside it
    const char *CodigoBarra;           // bar-code edit of the title page
    const char *LayoutCodigoBarra;     // "Código de Barra" / "Linha Digitável"
    // Fields of this tab whose names are the system's own rather than the suffix's.
    std::vector<std::pair<const char *, const char *>> Nomes; // page.column or role -> name
    // The choices of this tab's groups where the bank has its own ("Credito.TIPO_CONTA").
    std::vector<std::pair<const char *, const std::vector<TOpcaoModalidade> *>> Itens;
};

// Every tab, in the order the window sets them.
const std::vector<TAbaBanco> &AbasBanco();
// The tab of a paying bank and its layout; null for a bank without one.
const TAbaBanco *AbaDoBanco(int Banco, const QString &Leiaute);
// Whether a tab of that kind serves a paying bank of that layout.
bool LeiauteServe(TLeiauteAba Leiaute, const QString &LeiauteBanco);
// Whether the tab serves that paying bank and layout.
bool AbaServe(const TAbaBanco &Aba, int Banco, const QString &Leiaute);
// The name a tab gives one of its fields ("Credito.CODIGO_BANCO_FORNECEDOR", "VALOR"):
// its own when the tab names it, else the default followed by the tab's suffix.
QString NomeCampoAba(const TAbaBanco &Aba, const QString &Papel, const char *Padrao);
// The tab's own choices for a group, or null.
const std::vector<TOpcaoModalidade> *ItensAba(const TAbaBanco &Aba, const QString &Papel);
