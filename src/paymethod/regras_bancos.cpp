// The page rules of the Banco do Brasil, Santander, Real, Unibanco, Citibank and Bradesco
// PAGFOR tabs, and HSBC's (which has none but its favoured party).
#include "paymethod/regras_modalidade.h"

#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

namespace {
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;

} // namespace

// Each row is built by `pagina` from its codes and a page index, and the row for 31 is spelled out
// because it makes no page active. The rules outlive this call, so the action of row 30 holds the
// panel's name by value.
TRegrasBanco RegrasPagFor(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    // The rows below choose their page by its place here: 0 Credito, 1 Doc, 2 Titulo, 3 ChequeOp,
    // 4 Dda. Moving an entry changes the page of the rows that use its index.
    const char *pag[] = {n.Pagina(P::Credito), n.Pagina(P::Doc), n.Pagina(P::Titulo), n.Pagina(P::ChequeOp),
                         n.Pagina(P::Dda)};
    // The tracked-titles page's panel of the supplier's bank.
    const char *painelDda = n(P::Dda, R::Painel);
    const auto pagina = [&](const char *Decide, std::vector<const char *> Codigos, int Pagina, const char *Legenda,
                            std::vector<TAcaoModalidade> Depois = {}) {
        std::vector<const char *> outras;
        // For Pagina 1 this collects the pages at 0, 2, 3 and 4.
        for (int i = 0; i < 5; ++i)
            if (i != Pagina)
                outras.push_back(pag[i]);
        L l = SoPagina(Decide, std::move(Codigos), pag[Pagina], outras);
        // The caption goes in before the caller's own actions. A null one, as for code 02, adds no
        // caption action. The leading :: is needed because the parameter hides the function of the
        // same name.
        if (Legenda)
            l.Depois.push_back(::Legenda(pag[Pagina], QString::fromUtf8(Legenda)));
        for (TAcaoModalidade &d : Depois)
            l.Depois.push_back(std::move(d));
        return Linha(l);
    };
    return {Aba.Paginas,
            {pagina("credit", {"01"}, 0, "Crédito em Conta Corrente", {GravaInserindo("TIPO_DOCUMENTO", "05")}),
             pagina("real-time credit", {"05"}, 0, "Crédito em Conta Corrente Real Time"),
             pagina("cheque or payment order", {"02"}, 3, nullptr),
             pagina("DOC", {"03"}, 1, "DOC - Documento de Ordem de Crédito"),
             pagina("TED CIP", {"07"}, 1, "TED CIP", {GravaInserindo("CAMPO_LIVRE", "C")}),
             pagina("TED STR", {"08"}, 1, "TED STR"),
             pagina("tracked titles", {"30"}, 4, "Rastreamento de Titulos (DDA)",
                    {Faz({painelDda},
                         [painelDda](J &j, const F &) {
                             // An empty bank hides the panel as 237 does; 341, for example, shows
                             // it.
                             TField *b = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
                             Ajusta(ControleRegras(j, painelDda),
                                    !b->IsNull() && b->AsInteger() != 237 ? TAjuste::Mostra : TAjuste::Esconde);
                         })}),
             // The third party's boleto leaves the tracked-titles page as it was.
             Linha(L{"a third party's boleto", {"31"}, nullptr, {pag[2]}, {pag[0], pag[1], pag[3]}, {}, {}, {}})},
            Aba.Nome,
            Aba.Nome,
            Aba.Nome,
            Aba.Nome};
}

TRegrasBanco RegrasHsbc(const TAbaBanco &Aba)
{
    // With a null page control and an empty rule list, a modality changes no page here.
    return {nullptr, {}, Aba.Nome, Aba.Nome, Aba.Nome, Aba.Nome};
}
