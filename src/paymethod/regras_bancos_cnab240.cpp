// The page rules of the Bradesco CNAB 240 and Itau tabs: credit, collection-bill, tax,
// vehicle-tax and PIX pages (and Bradesco's accounts and taxes with bar code), and the
// service types each modality offers.
#include "paymethod/regras_modalidade.h"

#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

namespace {
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;

// The names the rules of one of the two tabs use, all taken from its description.
struct TNomes {
    // The names are held as plain pointers, so the strings they point to must live as long as the
    // rules built from them.
    const char *Credito, *Titulo, *Tributo, *Ipva, *Pix;
    const char *Favorecido, *Dados;
    std::vector<const char *> Tributos; // Exer, Parc, Rec, Outr, IE, DA, Hon, CodPag, TS, Ref
    // This is the label whose text the tax table changes, not the edit beside it.
    const char *Exercicio;
    std::vector<const char *> Conta; // branch, digit, account, digit and their labels
    const char *GrupoPix;            // the PIX page's service type
    int ItemPix;                     // its item chosen for a PIX payment
    const char *Chave, *TipoChave, *QrCode;
    const char *Servico, *ServicoTitulo; // the service-type groups of the credit and boleto pages
};

// The names a tab gives; ItemPix: the PIX page's service-type item of a PIX payment.
TNomes DaAba(const TAbaBanco &a, int ItemPix)
{
    using P = TTipoPagina;
    using R = TPapel;
    // Without a third argument the name is that of the control itself; the exercise asks for its
    // label instead.
    const auto nome = [&a](P Pagina, R Papel, TParteCampo Parte = TParteCampo::Controle) {
        return NomeFixoNaAba(a, Pagina, Papel, Parte);
    };
    TNomes n{};
    n.Credito = PaginaDaAba(a, P::Credito);
    n.Titulo = PaginaDaAba(a, P::Titulo);
    n.Tributo = PaginaDaAba(a, P::Tributo);
    n.Ipva = PaginaDaAba(a, P::Ipva);
    n.Pix = PaginaDaAba(a, P::Pix);
    n.Favorecido = a.Favorecido.Painel;
    n.Dados = a.Favorecido.PainelDados;
    // These ten panels match the ten letters of each pattern in Impostos, so adding, dropping or
    // moving one means going through those patterns as well.
    for (R r : {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                R::pnlIeTributo, R::pnlDividaAtivaTributo, R::pnlHonorario, R::pnlCodigoPagamento,
                R::pnlTipoServicoTributo, R::pnlNumReferencia})
        n.Tributos.push_back(nome(P::Tributo, r));
    n.Exercicio = nome(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo);
    const R conta[] = {R::CODIGO_AGENCIA_FORNECEDOR, R::DIGITO_AGENCIA_FORNECEDOR, R::CONTA_CORRENTE_FORNECEDOR,
                       R::DIGITO_CONTA_FORNECEDOR};
    // The four edits come first and their four labels after them, eight names in one list, so that
    // the account rule enables or disables a label together with its edit.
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

// Fills the part of a row that the rows of both tabs have. The panels to show or hide and the
// actions that follow start empty, and the caller sets them on the result. A null Ativa, as in the
// PIX rows, names no page to make active.
TLinhaPaginas Pagina(const char *Decide, std::vector<const char *> Codigos, const char *Ativa,
                     std::vector<const char *> Mostra, std::vector<const char *> Esconde)
{
    return L{Decide, std::move(Codigos), Ativa, std::move(Mostra), std::move(Esconde), {}, {}, {}};
}

// The tax table the two tabs share.
std::vector<TRegraModalidade> Impostos(const TNomes &N)
{
    // The letters of a pattern stand in the order of N.Tributos. For 16 the S letters are the
    // first, fourth, eighth, ninth and tenth: exercise date, other entities' value, payment code,
    // service type and reference number.
    return Tributos("tax panels", N.Tributos, N.Exercicio, {},
                    {{{"16"}, "SNNSNNNSSS", "Exercício (DDMMAAAA)"},
                     {{"17"}, "SNNSNNNNSN", "Exercício (MMAAAA)"},
                     {{"18"}, "SNSSNNNNSN", "Exercício (DDMMAAAA)"},
                     {{"22"}, "SSNNSSSNSN", "Exercício (MMAAAA)"}});
}

// A PIX payment by key (45) or by QR code (47): the key or the code editable, and the
// payment type's item chosen while the record is being edited.
TAcaoModalidade Pix(const TNomes &N, bool PorChave)
{
    // N is copied into the action because the caller's TNomes is a local that is gone when the
    // rule runs.
    return Faz({N.TipoChave, N.Chave, N.QrCode, N.GrupoPix}, [N, PorChave](J &j, const F &f) {
        Ajusta(ControleRegras(j, N.TipoChave), PorChave ? TAjuste::Habilita : TAjuste::Desabilita);
        Ajusta(ControleRegras(j, N.Chave), PorChave ? TAjuste::Habilita : TAjuste::Desabilita);
        Ajusta(ControleRegras(j, N.QrCode), PorChave ? TAjuste::Desabilita : TAjuste::Habilita);
        // Outside an edit or insert the action stops here: the controls have been set, but the
        // column must not be written.
        if (!f.Gravando)
            return;
        // A control of another class gives null, and a group with too few values fails the size
        // test; in both cases the column keeps what it had. With ItemPix 2 the third value of the
        // group is stored, with 0 the first.
        auto *g = dynamic_cast<TDBRadioGroup *>(ControleRegras(j, N.GrupoPix));
        if (g && N.ItemPix < g->Values.size())
            CampoRegistro(j, "FINALIDADE_DOC")->SetAsString(g->Values[N.ItemPix]);
    });
}

// One rule stands for one item of the group, so a code appears in the list of each item it may
// use. On the Bradesco tab, 05 is listed for items 0, 2, 5 and 8 of the credit page's group.
TRegraModalidade Item(const char *Grupo, int Item, std::initializer_list<const char *> Codigos)
{
    return ItensQuando("the service type offered", Grupo, {Item}, Em(Codigos));
}
} // namespace

// The page rows come first, then the tax table, then the account and service-type rules. A new
// code therefore needs a place in one page row and in the list of each service item it may use.
TRegrasBanco RegrasBradescoCnab240(const TAbaBanco &Aba)
{
    // The 0 picks the first item of the PIX page's service group; the Itau tab passes 2.
    const TNomes n = DaAba(Aba, 0);
    // This page is looked up apart from TNomes because the Itau rules have no use for it.
    const char *contas = PaginaDaAba(Aba, TTipoPagina::ContasTributos);
    // With a page made active, the four other pages but PIX are hidden.
    const auto so = [&](const char *Decide, std::vector<const char *> Codigos, const char *Ativa) {
        // The pages are compared as pointers, not as text. This works because the callers pass the
        // same pointers that stand in this list; a literal spelling the same name could fail to
        // match, and the active page would then be hidden too.
        std::vector<const char *> outras;
        for (const char *p : {n.Credito, n.Titulo, n.Tributo, n.Ipva, contas})
            if (p != Ativa)
                outras.push_back(p);
        return Pagina(Decide, std::move(Codigos), Ativa, {Ativa}, outras);
    };
    L credito = so("credit", {"01", "02", "03", "04", "05", "10", "41", "43"}, n.Credito);
    credito.MostraPaineis = {n.Favorecido, n.Dados};
    L titulo = so("collection bills", {"19", "30", "31"}, n.Titulo);
    titulo.MostraPaineis = {n.Favorecido, n.Dados};
    // `so` leaves Depois empty, so assigning the list loses nothing.
    titulo.Depois = {MontaGrade()};
    L ct = so("accounts and taxes with bar code", {"11"}, contas);
    ct.MostraPaineis = {n.Favorecido, n.Dados};
    // The layout is fixed to "B" here, which makes the bar code the editable entry and the
    // typed-line blocks read-only.
    ct.Depois = {LayoutContasTributos("B")};
    L tributo = so("taxes without bar code", {"16", "17", "18", "22"}, n.Tributo);
    tributo.MostraPaineis = {n.Favorecido};
    // Taxes keep the favoured party but hide the data panel, which the credit, bill and bar-code
    // rows show. Both states are spelled out so that a change of modality in either direction sets
    // the panel right.
    tributo.EscondePaineis = {n.Dados};
    L ipva = so("vehicle taxes", {"25", "27"}, n.Ipva);
    ipva.MostraPaineis = {n.Favorecido};
    ipva.EscondePaineis = {n.Dados};
    // A PIX payment hides the five other pages, credit included. The two PIX rows share this list
    // because they differ just in which of the page's entries they enable.
    const std::vector<const char *> semPix = {n.Credito, n.Titulo, n.Tributo, n.Ipva, contas};
    L chave = Pagina("PIX by key", {"45"}, nullptr, {n.Pix}, semPix);
    chave.Depois = {Pix(n, true)};
    L qr = Pagina("PIX by QR code", {"47"}, nullptr, {n.Pix}, semPix);
    qr.Depois = {Pix(n, false)};
    // The credit and boleto pages have separate service groups, so 30 is listed for items 2 and 8
    // of the first and for items 0 and 1 of the second.
    const char *g = n.Servico, *dup = n.ServicoTitulo;
    TRegrasBanco r{
        Aba.Paginas,
        Junta<TRegraModalidade>(
            {{Linha(credito), Linha(titulo), Linha(ct), Linha(tributo), Linha(ipva), Linha(chave), Linha(qr)},
             Impostos(n),
             {HabilitaQuando("the creditor's account", n.Conta, ForaDe({"02", "10"})),
              Item(g, 0, {"01", "02", "03", "05", "10", "41"}), Item(g, 1, {"01", "02", "03", "10", "41"}),
              Item(g, 2, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}),
              Item(g, 3, {"16", "17", "18", "19", "21", "22", "25", "27"}),
              Item(g, 4, {"01", "02", "03", "04", "10", "41"}), Item(g, 5, {"01", "02", "03", "05", "10", "41"}),
              Item(g, 6, {"01", "02", "03", "10", "41"}), Item(g, 7, {"01", "02", "03", "10", "41"}),
              Item(g, 8, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}), Item(dup, 0, {"30", "31"}),
              Item(dup, 1, {"13", "30", "31"}), Item(dup, 2, {"19", "28"})}}),
        n.Favorecido,
        n.Favorecido,
        n.Dados,
        n.Dados};
    // The PIX page shows only where a row of this tab says so.
    r.EscondeAntes = {n.Pix};
    return r;
}

// Built in the same order as the Bradesco rules, with two differences in the pages: utilities
// share the boleto page with the bills, and some rows leave the credit page out of both their
// lists.
TRegrasBanco RegrasItau(const TAbaBanco &Aba)
{
    const TNomes n = DaAba(Aba, 2);
    const char *pagador = NomeFixoNaAba(Aba, TTipoPagina::Titulo, TPapel::PainelPagador);
    // Lists the pages to hide beside Menos. Without ComCredito the credit page is left out as
    // well, so the row neither shows nor hides it: for the tax page the result is Titulo, Ipva and
    // Pix.
    const auto outras = [&](const char *Menos, bool ComCredito) {
        std::vector<const char *> l;
        for (const char *p : {n.Credito, n.Titulo, n.Tributo, n.Ipva, n.Pix})
            if (p != Menos && (ComCredito || p != n.Credito))
                l.push_back(p);
        return l;
    };
    L credito = Pagina("credit", {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, n.Credito, {n.Credito},
                       outras(n.Credito, true));
    credito.MostraPaineis = {n.Favorecido, n.Dados};
    // The row uses the same page as the bills but hides the payer's panel. The row for 30 and 31
    // has to show that panel again, or it would stay hidden after a change from 13 to 30.
    L concessionaria =
        Pagina("utilities with bar code", {"13", "19", "28"}, n.Titulo, {n.Titulo}, outras(n.Titulo, true));
    concessionaria.MostraPaineis = {n.Favorecido, n.Dados};
    concessionaria.EscondePaineis = {pagador};
    concessionaria.Depois = {MontaGrade()};
    L titulo = Pagina("collection bills", {"30", "31"}, n.Titulo, {n.Titulo}, outras(n.Titulo, true));
    titulo.MostraPaineis = {n.Favorecido, n.Dados, pagador};
    titulo.Depois = {MontaGrade()};
    // The credit page's tab stays as it was beside the tax page.
    L tributo =
        Pagina("taxes without bar code", {"16", "17", "18", "22"}, n.Tributo, {n.Tributo}, outras(n.Tributo, false));
    tributo.MostraPaineis = {n.Favorecido};
    tributo.EscondePaineis = {n.Dados};
    L ipva = Pagina("vehicle taxes", {"25", "27"}, n.Ipva, {n.Ipva}, outras(n.Ipva, true));
    ipva.MostraPaineis = {n.Favorecido};
    ipva.EscondePaineis = {n.Dados};
    // Neither PIX row makes a page active, and both leave the credit page's tab as it was.
    L chave = Pagina("PIX by key", {"45"}, nullptr, {n.Pix}, outras(n.Pix, false));
    chave.Depois = {Pix(n, true)};
    L qr = Pagina("PIX by QR code", {"47"}, nullptr, {n.Pix}, outras(n.Pix, false));
    qr.Depois = {Pix(n, false)};
    const char *g = n.Servico, *dup = n.ServicoTitulo;
    TRegrasBanco r{
        Aba.Paginas,
        Junta<TRegraModalidade>(
            {{Linha(credito), Linha(concessionaria), Linha(titulo), Linha(tributo), Linha(ipva), Linha(chave),
              Linha(qr)},
             Impostos(n),
             {HabilitaQuando("the creditor's account", n.Conta, ForaDe({"02", "10"})),
              Item(g, 0, {"01", "02", "03", "05", "10", "41"}), Item(g, 1, {"01", "02", "03", "10", "41"}),
              Item(g, 2, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}),
              Item(g, 3, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}),
              Item(g, 4, {"01", "02", "03", "10", "41", "60"}), Item(g, 5, {"01", "02", "03", "05", "10", "41"}),
              Item(g, 6, {"01", "02", "03", "10", "41"}), Item(g, 7, {"01", "02", "03", "10", "41"}),
              Item(g, 8, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}),
              Item(dup, 0, {"13", "30", "31"}), Item(dup, 1, {"13", "30", "31"}), Item(dup, 2, {"19", "28"})}}),
    };
    // The Bradesco rules above leave this member at its default.
    r.SacadorEPagador = true;
    return r;
}
