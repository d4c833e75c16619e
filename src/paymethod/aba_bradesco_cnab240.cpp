// Bradesco's CNAB 240 tab: its description, page rules and modality list.
#include "paymethod/abas_banco.h"

#include "paymethod/conferencia_titulo.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_cnab240.h"
#include "paymethod/regras_modalidade.h"

namespace {
using namespace OpcoesAbas;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;
using TRegistro = TRegistroEscolha;

// Turns the tab's modalities into page rows, each naming the codes it serves, the page it opens
// and the panels it shows or hides, and then adds the tax and service-type rules. A code should
// stand in one row only: two rows for the same code would each try to show their own page and hide
// the other's.
TRegrasBanco RegrasBradescoCnab240(const TAbaBanco &Aba)
{
    const TNomesCnab240 n = NomesCnab240(Aba, 0);
    // Looked up from the tab's description, while the other pages come from the CNAB 240 name set.
    // Both the helper below and the PIX rows need it among the pages to hide.
    const char *contas = PaginaDaAba(Aba, TTipoPagina::ContasTributos);
    // With a page made active, the four other pages but PIX are hidden.
    const auto so = [&](const char *Decide, std::vector<const char *> Codigos, const char *Ativa) {
        std::vector<const char *> outras;
        // The comparison is between addresses, not texts. It works because callers pass the very
        // pointers listed here, so an equal name from another source would not match, and the
        // active page would land among the hidden ones. With n.Titulo, for instance, outras
        // becomes credit, tax, IPVA and contas.
        for (const char *p : {n.Credito, n.Titulo, n.Tributo, n.Ipva, contas})
            if (p != Ativa)
                outras.push_back(p);
        // The active page is passed twice, once as the page to select and once as the one to show.
        // PIX is not in outras, because EscondeAntes at the end of this function takes care of it
        // for the whole tab.
        return PaginaCnab240(Decide, std::move(Codigos), Ativa, {Ativa}, outras);
    };
    // TED codes 41 and 43 share the credit page with the account credits, since they need the same
    // payee and account fields.
    L credito = so("credit", {"01", "02", "03", "04", "05", "10", "41", "43"}, n.Credito);
    credito.MostraPaineis = {n.Favorecido, n.Dados};
    // The same three codes are listed under .Boleto.Modalidades in AbaBradescoCnab240, so a bill
    // modality added to one belongs in the other as well.
    L titulo = so("collection bills", {"19", "30", "31"}, n.Titulo);
    titulo.MostraPaineis = {n.Favorecido, n.Dados};
    // A follow-up action of the row, as in the accounts row below, where LayoutContasTributos
    // takes this place.
    titulo.Depois = {MontaGrade()};
    L ct = so("accounts and taxes with bar code", {"11"}, contas);
    ct.MostraPaineis = {n.Favorecido, n.Dados};
    ct.Depois = {LayoutContasTributos("B")};
    // Tax payments keep the favoured party's panel but hide the bank data one. The hiding has to
    // be explicit, because a credit or bill row chosen earlier may have left that panel visible.
    // The IPVA row does the same.
    L tributo = so("taxes without bar code", {"16", "17", "18", "22"}, n.Tributo);
    tributo.MostraPaineis = {n.Favorecido};
    tributo.EscondePaineis = {n.Dados};
    L ipva = so("vehicle taxes", {"25", "27"}, n.Ipva);
    ipva.MostraPaineis = {n.Favorecido};
    ipva.EscondePaineis = {n.Dados};
    // The PIX rows hide all five other pages. They cannot use the helper above, which leaves out
    // the active page and never lists PIX.
    const std::vector<const char *> semPix = {n.Credito, n.Titulo, n.Tributo, n.Ipva, contas};
    // The null page means that no page is named as the one to select; the PIX page is just shown,
    // with the others hidden.
    L chave = PaginaCnab240("PIX by key", {"45"}, nullptr, {n.Pix}, semPix);
    // True stands for payment by key and false, in the row below, for payment by QR code.
    // EscolhasBradescoCnab240 passes the same flags to EscolhaPix for 45 and 47, so the two places
    // must agree.
    chave.Depois = {PixCnab240(n, true)};
    L qr = PaginaCnab240("PIX by QR code", {"47"}, nullptr, {n.Pix}, semPix);
    qr.Depois = {PixCnab240(n, false)};
    const char *g = n.Servico, *dup = n.ServicoTitulo;
    // Each ServicoOferecido row ties one item position of a service group to the modalities that
    // may use it, so reordering the options would attach the rows to the wrong items. Modality 05,
    // for example, is offered items 0, 2, 5 and 8 of the first group, and 04 just item 4. In the
    // bills' group, 30 gets items 0 and 1, and 19 gets item 2. The creditor's account is disabled
    // for 02 and 10.
    TRegrasBanco r{
        Aba.Paginas,
        Junta<TRegraModalidade>(
            {{Linha(credito), Linha(titulo), Linha(ct), Linha(tributo), Linha(ipva), Linha(chave), Linha(qr)},
             ImpostosCnab240(n),
             {HabilitaQuando("the creditor's account", n.Conta, ForaDe({"02", "10"})),
              ServicoOferecido(g, 0, {"01", "02", "03", "05", "10", "41"}),
              ServicoOferecido(g, 1, {"01", "02", "03", "10", "41"}),
              ServicoOferecido(g, 2, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}),
              ServicoOferecido(g, 3, {"16", "17", "18", "19", "21", "22", "25", "27"}),
              ServicoOferecido(g, 4, {"01", "02", "03", "04", "10", "41"}),
              ServicoOferecido(g, 5, {"01", "02", "03", "05", "10", "41"}),
              ServicoOferecido(g, 6, {"01", "02", "03", "10", "41"}),
              ServicoOferecido(g, 7, {"01", "02", "03", "10", "41"}),
              ServicoOferecido(g, 8, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}),
              ServicoOferecido(dup, 0, {"30", "31"}), ServicoOferecido(dup, 1, {"13", "30", "31"}),
              ServicoOferecido(dup, 2, {"19", "28"})}}),
        n.Favorecido,
        n.Favorecido,
        n.Dados,
        n.Dados};
    // The PIX page shows only where a row of this tab says so.
    r.EscondeAntes = {n.Pix};
    return r;
}

// Bradesco CNAB 240: alphabetical, so the codes are not in order; most texts end in a tab
// (the description stored keeps it). Only the entries whose payments the bank's CNAB 240
// file writes are offered (see ItensModalidade).
const TEscolhasBanco &EscolhasBradescoCnab240()
{
    // Made on each call but read just once, while the static list below is initialised. The list
    // keeps its own copy, so nothing refers to this local after the function returns.
    const TEfeito conta = [](const TRegistro &r) { r.Conta(); };
    // The first member is the effect that belongs to no single entry; a third value inside an
    // entry is that entry's own effect, here for 02, 45 and 47. Several codes, such as 99, 40 or
    // 70, have no page row in RegrasBradescoCnab240, so offering one of them would also need a row
    // there. The trailing tabs belong to the text and must survive any tidying.
    static const TEscolhasBanco b{NovoPessoaFisica("01"),
                                  {{"99", "Cadastro de favorecidos \t"},
                                   {"04", "Cartão Salário\t"},
                                   {"02", "Cheque Pagamento / Administrativo\t", conta},
                                   {"01", "Crédito em Conta Corrente\t"},
                                   {"05", "Crédito em Conta Poupança\t"},
                                   {"50", "Débito em Conta Corrente\t"},
                                   {"71", "Depósito Judicial em Conta Corrente\t"},
                                   {"72", "Depósito Judicial em Poupança\t"},
                                   {"03", "DOC/TED\t"},
                                   {"40", "Extrato de Conta Corrente\t"},
                                   {"73", "Extrato de Conta Investimento\t"},
                                   {"70", "Extrato para Gestão de Caixa\t"},
                                   {"30", "Liquidação de Títulos do Próprio Banco"},
                                   {"10", "OP à Disposição\t"},
                                   {"20", "Pagamento com Autenticação\t"},
                                   {"11", "Pagamento de Contas e Tributos com Código de Barras\t"},
                                   {"31", "Pagamento de Títulos de Outros Bancos"},
                                   {"47", "Pix QR-CODE", EscolhaPix(false)},
                                   {"45", "Pix Transferência", EscolhaPix(true)},
                                   {"43", "TED - Mesma Titularidade \t"},
                                   {"41", "TED - Outra Titularidade \t"},
                                   {"44", "TED para Transferência de Conta Investimento\t"},
                                   {"16", "Tributo - DARF Normal\t"},
                                   {"18", "Tributo - DARF Simples\t"},
                                   {"21", "Tributo - DARJ\t"},
                                   {"27", "Tributo - DPVAT\t"},
                                   {"23", "Tributo - GARE-SP DR\t"},
                                   {"22", "Tributo - GARE-SP ICMS\t"},
                                   {"24", "Tributo - GARE-SP ITCMD\t"},
                                   {"17", "Tributo - GPS (Guia da Previdência Social)\t"},
                                   {"19", "Tributo - IPTU - Prefeituras\t"},
                                   {"25", "Tributo - IPVA\t"},
                                   {"26", "Tributo - Licenciamento\t"}},
                                  {}};
    return b;
}

// Bradesco's PIX, which asks for the account type too, then the favoured party's number.
void ConfereFavorecido(const TConferenciaTitulo &C)
{
    // The PIX check is called without a modality test here, so it is handed each title that
    // reaches this function, as is the document number check after it.
    C.Pix({.PedeTipoConta = true});
    C.ValidaCnpjCpfFavorecido();
}

// The bank of the bar code, and a boleto's code and dates for accounts and taxes.
void CompletaTitulo(const TConferenciaTitulo &C)
{
    C.BancoDoCodigo();
    // The extra check is tied to the accounts and taxes modality: a 30 ends after BancoDoCodigo,
    // while an 11 goes on to ExigeBoleto as well.
    if (C.Modalidade == u"11")
        C.ExigeBoleto();
}
} // namespace

// Gathers the tab's control names, option lists and functions into one description, which
// RegrasBradescoCnab240 receives and reads its page and panel names from. Control names are lookup
// keys, so an unusual spelling such as "TabIpvaBradeco" must be kept unless the form changes too.
TAbaBanco AbaBradescoCnab240()
{
    // Names are keyed by page and role together, which lets FINALIDADE_DOC stand for a different
    // control on the credit, bill and PIX pages. The credit and PIX pages share one option list
    // for it, so an edit to kFinalidadeBradesco affects both. Some names belong to another tab,
    // such as "lblCodBarraItau", and RotuloDeOutraPagina marks that label as such.
    return {.Nome = "TabBradescoCNAB240",
            .Banco = 237,
            .Leiaute = TLeiauteAba::Cnab240,
            .Legenda = "Bradesco",
            .Sufixo = "Bradesco",
            .Paginas = "pgFormaLancBradesco",
            .PaginasBanco = {{"TabCreditoCCBradesco", P::Credito, kCredito},
                             {"TabDupBancariaBradesco", P::Titulo, kTitulo},
                             {"TabTributoBradesco", P::Tributo, "Tributo"},
                             {"TabIpvaBradeco", P::Ipva, "IPVA"},
                             {"TabContasTributosComCodigoBarras", P::ContasTributos, kContas},
                             {"TabPix", P::Pix, "PIX"}},
            .ListaModalidade = "DBCBFormaLancamentoBradesco",
            .Favorecido = {.Painel = "pnlFavorecidoBradesco", .PainelDados = "pnlDadosFavorecidoBradesco"},
            .Boleto = {.Edit = "edtCodBarBradesco",
                       .Layout = "rgTipoLayoutBradesco",
                       .Limpa = "SpeedButton26",
                       .Modalidades = {"19", "30", "31"},
                       .Led = {.Led = "ComLed9", .Rotulo = "lblCodBarraItau", .RotuloDeOutraPagina = true},
                       .LayoutDaAba = "TabItau"},
            .Contas = {.Grupo = "rgTipoLayoutBradescoCtaTriComCodigoBarra",
                       .Edit = "edtCodBarraBradescoCtaTriComCodigoBarra",
                       .Blocos = "edtLinDig%1BradescoCtaTriComCodigoBarra",
                       .Vencimento = "edtDataVencimentoCtaTriComCodigoBarra",
                       .Valor = "edtValorCtaTriComCodigoBarra",
                       .LimpaCodBar = "SpeedButton27",
                       .LimpaLinha = "SpeedButton13",
                       .Led = {.Led = "ComLed10", .Rotulo = "lblCodBarraItau", .RotuloDeOutraPagina = true}},
            .Nomes = {{P::Credito, R::BotaoBanco, "psqBancoBradesco"},
                      {P::Titulo, R::BotaoBanco, "psqBancoBradesco1"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton25"},
                      {P::Titulo, R::BotaoTipo, "psqTipoCodBarbradesco"},
                      {P::Tributo, R::BotaoCodigoPagamento, "psqCodigoPagamentoBradesco"},
                      {P::Credito, R::FINALIDADE_DOC, "rgTipoServicoBradesco"},
                      {P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupBradesco"},
                      {P::Pix, R::TIPO_CHAVE, "cxDBRG_tipo_chave_pix"},
                      {P::Pix, R::CHAVE_PIX, "DBM_chave_pix"},
                      {P::Pix, R::PIX_QRCODE, "DBM_pix_qrcode"},
                      {P::Pix, R::FINALIDADE_DOC, "cxDBRG_tipo_do_pagamento"}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeBradesco},
                      {P::Pix, R::FINALIDADE_DOC, &kFinalidadeBradesco},
                      {P::Pix, R::TIPO_CHAVE, &kChavePix},
                      {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTituloItau},
                      {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributoItau},
                      {P::Pix, R::TIPO_CONTA, &kContaPix},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte1},
                      {P::Ipva, R::TIPO_CONTRIBUINTE, &kContribuinte1},
                      {P::Ipva, R::NUMERO_PARCELA_NOTIFICACAO, &kParcelaDpvat}},
            .Consultas = {.Bancos = {{.Regra = TRegraCredito::Bradesco}},
                          .Titulo = {.RecusaSemNome = true},
                          .CodigosPagamento = {{}},
                          .TravaBotaoBanco = true},
            .Escolhas = EscolhasBradescoCnab240,
            .Regras = RegrasBradescoCnab240,
            .CadastroComChavePix = true,
            .ConfereTitulo = {.Favorecido = ConfereFavorecido, .Completa = CompletaTitulo}};
}
