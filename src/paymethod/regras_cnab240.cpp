/*
 * Gathers the control names of a bank tab once, then builds from them the rules and actions that
 * switch its pages, tax panels and PIX fields. NomesCnab240 fills the structure that
 * ImpostosCnab240 and PixCnab240 read, while PaginaCnab240 and ServicoOferecido take their names
 * straight from the caller. The PIX work sits in a lambda that runs later, against the window and
 * the facts of the moment. Names are held as bare pointers, so their text must outlive the rules.
 */
#include "paymethod/regras_cnab240.h"

#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

namespace {
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;
} // namespace

TNomesCnab240 NomesCnab240(const TAbaBanco &a, int ItemPix)
{
    using P = TTipoPagina;
    using R = TPapel;
    const auto nome = [&a](P Pagina, R Papel, TParteCampo Parte = TParteCampo::Controle) {
        return NomeFixoNaAba(a, Pagina, Papel, Parte);
    };
    TNomesCnab240 n{};
    n.Credito = PaginaDaAba(a, P::Credito);
    n.Titulo = PaginaDaAba(a, P::Titulo);
    n.Tributo = PaginaDaAba(a, P::Tributo);
    n.Ipva = PaginaDaAba(a, P::Ipva);
    n.Pix = PaginaDaAba(a, P::Pix);
    n.Favorecido = a.Favorecido.Painel;
    n.Dados = a.Favorecido.PainelDados;
    // The order matters: these ten panels line up with the ten letters of each string in
    // ImpostosCnab240. In "SNNSNNNSSS", for code 16, the fourth letter S belongs to
    // pnlValorOutrasEntidades. Adding or moving a panel means changing all four strings.
    for (R r : {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                R::pnlIeTributo, R::pnlDividaAtivaTributo, R::pnlHonorario, R::pnlCodigoPagamento,
                R::pnlTipoServicoTributo, R::pnlNumReferencia})
        n.Tributos.push_back(nome(P::Tributo, r));
    n.Exercicio = nome(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo);
    const R conta[] = {R::CODIGO_AGENCIA_FORNECEDOR, R::DIGITO_AGENCIA_FORNECEDOR, R::CONTA_CORRENTE_FORNECEDOR,
                       R::DIGITO_CONTA_FORNECEDOR};
    // The outer loop runs over the parts, so the four edits come first (0 to 3) and their four
    // labels after them (4 to 7), in the same order.
    for (TParteCampo parte : {TParteCampo::Controle, TParteCampo::Rotulo})
        for (R r : conta)
            n.Conta.push_back(nome(P::Credito, r, parte));
    n.GrupoPix = nome(P::Pix, R::FINALIDADE_DOC);
    n.ItemPix = ItemPix;
    n.Chave = nome(P::Pix, R::CHAVE_PIX);
    n.TipoChave = nome(P::Pix, R::TIPO_CHAVE);
    n.QrCode = nome(P::Pix, R::PIX_QRCODE);
    n.Servico = nome(P::Credito, R::FINALIDADE_DOC);
    n.ServicoTitulo = nome(P::Titulo, R::FINALIDADE_DOC);
    return n;
}

TLinhaPaginas PaginaCnab240(const char *Decide, std::vector<const char *> Codigos, const char *Ativa,
                            std::vector<const char *> Mostra, std::vector<const char *> Esconde)
{
    // The three trailing members stay empty; the last holds a row's extra actions, which this kind
    // of row does without.
    return L{Decide, std::move(Codigos), Ativa, std::move(Mostra), std::move(Esconde), {}, {}, {}};
}

std::vector<TRegraModalidade> ImpostosCnab240(const TNomesCnab240 &N)
{
    return Tributos("tax panels", N.Tributos, N.Exercicio, {},
                    {{{"16"}, "SNNSNNNSSS", "Exercício (DDMMAAAA)"},
                     {{"17"}, "SNNSNNNNSN", "Exercício (MMAAAA)"},
                     {{"18"}, "SNSSNNNNSN", "Exercício (DDMMAAAA)"},
                     {{"22"}, "SSNNSSSNSN", "Exercício (MMAAAA)"}});
}

TAcaoModalidade PixCnab240(const TNomesCnab240 &N, bool PorChave)
{
    // N is copied into the lambda, so the action doesn't depend on the caller's structure still
    // existing when it runs.
    return Faz({N.TipoChave, N.Chave, N.QrCode, N.GrupoPix}, [N, PorChave](J &j, const F &f) {
        Ajusta(ControleRegras(j, N.TipoChave), PorChave ? TAjuste::Habilita : TAjuste::Desabilita);
        Ajusta(ControleRegras(j, N.Chave), PorChave ? TAjuste::Habilita : TAjuste::Desabilita);
        Ajusta(ControleRegras(j, N.QrCode), PorChave ? TAjuste::Desabilita : TAjuste::Habilita);
        // Enabling and disabling applies on display too, but the record is written only while
        // Gravando is set.
        if (!f.Gravando)
            return;
        // The cast gives null if the control isn't a TDBRadioGroup, and the size test guards the
        // index: an ItemPix of 2 needs at least three Values. Otherwise FINALIDADE_DOC keeps what
        // it had.
        auto *g = dynamic_cast<TDBRadioGroup *>(ControleRegras(j, N.GrupoPix));
        if (g && N.ItemPix < g->Values.size())
            CampoRegistro(j, "FINALIDADE_DOC")->SetAsString(g->Values[N.ItemPix]);
    });
}

TRegraModalidade ServicoOferecido(const char *Grupo, int Item, std::initializer_list<const char *> Codigos)
{
    return ItensQuando("the service type offered", Grupo, {Item}, Em(Codigos));
}
