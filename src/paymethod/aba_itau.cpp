// Itaú's tab: its description, page rules and modality list.
#include "paymethod/abas_banco.h"

#include "paymethod/conferencia_titulo.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_cnab240.h"
#include "paymethod/regras_modalidade.h"
#include "platform/ui/comctrls.h"

namespace {
using namespace OpcoesAbas;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;
using TRegistro = TRegistroEscolha;
using O = std::vector<TOpcaoModalidade>;

// The credit and PIX pages both offer this list. The order counts: the ServicoOferecido rules in
// RegrasItau go by position from 0, not by code, so "22" Tributos is position 3. A row inserted in
// the middle shifts the rules for those after it.
const O kFinalidadeItau = {{"10", "Dividendos"},
                           {"15", "Debêntures "},
                           {"20", "Fornecedores"},
                           {"22", "Tributos"},
                           {"30", "Salários"},
                           {"40", "Fundos De Investimentos"},
                           {"50", "Sinistros De Seguros"},
                           {"60", "Despesas Viajante Em Trânsito"},
                           {"80", "Representantes Autorizados"},
                           {"90", "Benefícios"},
                           {"98", "Diversos"}};

// Builds one row per group of codes, then joins to them the tax rules and the rules for single
// controls. The rows differ in their page, the pages they put away and the panels they show or
// hide.
TRegrasBanco RegrasItau(const TAbaBanco &Aba)
{
    const TNomesCnab240 n = NomesCnab240(Aba, 2);
    const char *pagador = NomeFixoNaAba(Aba, TTipoPagina::Titulo, TPapel::PainelPagador);
    // Lists the tab's pages except the row's own and, when ComCredito is false, except the credit
    // page too. For n.Titulo with true it gives credit, tax, IPVA and PIX; for n.Tributo with
    // false it gives title, IPVA and PIX.
    const auto outras = [&](const char *Menos, bool ComCredito) {
        std::vector<const char *> l;
        // The test compares pointers, not text, so Menos has to be a pointer taken from n. An
        // equal string from elsewhere would not match, and the row would put away its own page.
        for (const char *p : {n.Credito, n.Titulo, n.Tributo, n.Ipva, n.Pix})
            if (p != Menos && (ComCredito || p != n.Credito))
                l.push_back(p);
        return l;
    };
    L credito = PaginaCnab240("credit", {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, n.Credito,
                              {n.Credito}, outras(n.Credito, true));
    credito.MostraPaineis = {n.Favorecido, n.Dados};
    // Utilities share the title page with the bills but have no separate payer, so this row hides
    // the payer's panel.
    L concessionaria =
        PaginaCnab240("utilities with bar code", {"13", "19", "28"}, n.Titulo, {n.Titulo}, outras(n.Titulo, true));
    concessionaria.MostraPaineis = {n.Favorecido, n.Dados};
    concessionaria.EscondePaineis = {pagador};
    concessionaria.Depois = {MontaGrade()};
    L titulo = PaginaCnab240("collection bills", {"30", "31"}, n.Titulo, {n.Titulo}, outras(n.Titulo, true));
    // The payer's panel has to be shown explicitly here: after a utility such as 13, which hides
    // it, a change to 30 would otherwise leave it hidden.
    titulo.MostraPaineis = {n.Favorecido, n.Dados, pagador};
    titulo.Depois = {MontaGrade()};
    // The credit page's tab stays as it was beside the tax page.
    L tributo = PaginaCnab240("taxes without bar code", {"16", "17", "18", "22"}, n.Tributo, {n.Tributo},
                              outras(n.Tributo, false));
    // Taxes keep the favoured party's panel but not the data panel. Both are named, one to show
    // and one to hide, so the result does not depend on the modality chosen before.
    tributo.MostraPaineis = {n.Favorecido};
    tributo.EscondePaineis = {n.Dados};
    L ipva = PaginaCnab240("vehicle taxes", {"25", "27"}, n.Ipva, {n.Ipva}, outras(n.Ipva, true));
    ipva.MostraPaineis = {n.Favorecido};
    ipva.EscondePaineis = {n.Dados};
    // The PIX rows leave the credit page out of the pages they put away. Its tab is switched by
    // the last function in EscolhasItau, which hides it for these same two codes.
    L chave = PaginaCnab240("PIX by key", {"45"}, nullptr, {n.Pix}, outras(n.Pix, false));
    // The flag tells the two PIX forms apart, true for the key and false for the QR code.
    // EscolhaPix in EscolhasItau takes the same values for 45 and 47, and the two places must
    // agree.
    chave.Depois = {PixCnab240(n, true)};
    L qr = PaginaCnab240("PIX by QR code", {"47"}, nullptr, {n.Pix}, outras(n.Pix, false));
    qr.Depois = {PixCnab240(n, false)};
    // The credit and title pages each have their own purpose group, and positions start at 0 in
    // both. In the title group, 0 and 1 serve 13, 30 and 31, while 2 serves 19 and 28.
    const char *g = n.Servico, *dup = n.ServicoTitulo;
    // The creditor's account is closed for 02 and 10, the cheque and the payment order, and these
    // are also the two entries with the account effect in EscolhasItau. A code added to one place
    // probably belongs in the other.
    TRegrasBanco r{
        Aba.Paginas,
        Junta<TRegraModalidade>(
            {{Linha(credito), Linha(concessionaria), Linha(titulo), Linha(tributo), Linha(ipva), Linha(chave),
              Linha(qr)},
             ImpostosCnab240(n),
             {HabilitaQuando("the creditor's account", n.Conta, ForaDe({"02", "10"})),
              ServicoOferecido(g, 0, {"01", "02", "03", "05", "10", "41"}),
              ServicoOferecido(g, 1, {"01", "02", "03", "10", "41"}),
              ServicoOferecido(g, 2, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}),
              ServicoOferecido(g, 3, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}),
              ServicoOferecido(g, 4, {"01", "02", "03", "10", "41", "60"}),
              ServicoOferecido(g, 5, {"01", "02", "03", "05", "10", "41"}),
              ServicoOferecido(g, 6, {"01", "02", "03", "10", "41"}),
              ServicoOferecido(g, 7, {"01", "02", "03", "10", "41"}),
              ServicoOferecido(g, 8, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}),
              ServicoOferecido(dup, 0, {"13", "30", "31"}), ServicoOferecido(dup, 1, {"13", "30", "31"}),
              ServicoOferecido(dup, 2, {"19", "28"})}}),
    };
    r.SacadorEPagador = true;
    return r;
}

// The order of the entries is part of the logic, since the function at the end tests positions.
// Counting from 0, "01" is 0, "60" is 20, "45" is 21 and "47" is 22.
const TEscolhasBanco &EscolhasItau()
{
    // Shared by 02 and 10, which are paid without crediting an account.
    const TEfeito conta = [](const TRegistro &r) { r.Conta(); };
    static const TEscolhasBanco b{NovoPessoaFisica("20"),
                                  {{"01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ"},
                                   {"02", "CHEQUE PAGAMENTO/ADMINISTRATIVO", conta},
                                   {"03", "DOC \"C\""},
                                   {"05", "CRÉDITO EM CONTA POUPANÇA NO ITAÚ"},
                                   {"06", "CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE"},
                                   {"07", "DOC \"D\""},
                                   {"10", "ORDEM DE PAGAMENTO À DISPOSIÇÃO", conta},
                                   {"13", "PAGAMENTO DE CONCESSIONÁRIAS"},
                                   {"16", "DARF NORMAL"},
                                   {"17", "GPS - GUIA DA PREVIDÊNCIA SOCIAL"},
                                   {"18", "DARF SIMPLES"},
                                   {"19", "IPTU"},
                                   {"22", "GARE - SP ICMS"},
                                   {"25", "IPVA"},
                                   {"27", "DPVAT"},
                                   {"28", "GR-PR - COM CÓDIGO DE BARRAS"},
                                   {"30", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"},
                                   {"31", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"},
                                   {"41", "TED - OUTRO TITULAR"},
                                   {"43", "TED - MESMO TITULAR"},
                                   {"60", "CARTÃO SALÁRIO"},
                                   {"45", "PIX TRANSFERÊNCIA", EscolhaPix(true)},
                                   {"47", "PIX QR-CODE", EscolhaPix(false)}},
                                  [](const TRegistro &r, int Posicao) {
                                      // DARF NORMAL is the one modality that skips this step. The
                                      // test reads the code from the record, unlike the one below,
                                      // which uses the position in the list.
                                      if (r("MODALIDADE_PAGAMENTO")->AsString() != u"16")
                                          r.Inss();
                                      // Positions 21 and 22 are the PIX entries. Every other
                                      // position sets the tab visible again, so going from 45 back
                                      // to 01 restores the credit page. An entry inserted before
                                      // PIX moves these numbers.
                                      static_cast<TTabSheet *>(
                                          ControleRegras(r.Janela, PaginaDaAba(r.Aba, TTipoPagina::Credito)))
                                          ->SetTabVisible(Posicao != 21 && Posicao != 22);
                                  }};
    return b;
}

// The favoured party's number but for taxes, then PIX (the account type made two-digit first).
void ConfereFavorecido(const TConferenciaTitulo &C)
{
    // The codes are compared as numbers here, though the lists hold them as text. For 28 the check
    // is skipped, but for 13, a utility that is not among the taxes, the number is still
    // validated.
    if (!C.ModalidadeEm({16, 17, 18, 19, 22, 25, 27, 28}))
        C.ValidaCnpjCpfFavorecido();
    // Called for every modality, outside the test above; choosing whether PIX applies is left to
    // the call.
    C.Pix({.TipoContaAntes = true});
}
} // namespace

TAbaBanco AbaItau()
{
    // The codes under Boleto are those of the two title page rows in RegrasItau, 13, 19 and 28
    // with 30 and 31, so a new bar-code modality goes in both places. FINALIDADE_DOC is one field
    // with a control on each of three pages, and Itens gives each its own options.
    // ConfereFavorecido is passed as a function, to be run when a title is checked.
    return {.Nome = "TabItau",
            .Banco = 341,
            .Legenda = "Itaú",
            .Sufixo = "Itau",
            .Paginas = "pgFormaLancItau",
            .PaginasBanco = {{"TabCreditoCCItau", P::Credito, kCredito},
                             {"TabDupBancariaItau", P::Titulo, kTitulo},
                             {"TabTributoItau", P::Tributo, "Tributo"},
                             {"TabIpvaItau", P::Ipva, "IPVA"},
                             {"tbPIX", P::Pix, "PIX"}},
            .ListaModalidade = "dbFormaLancamentoItau",
            .Favorecido = {.Painel = "pnlFavorecidoItau", .PainelDados = "pnlDadosFavorecidoItau"},
            .Boleto = {.Edit = "edtCodBarItau",
                       .Layout = "rgTipoLayoutItau",
                       .Limpa = "SpeedButton22",
                       .Modalidades = {"13", "19", "28", "30", "31"},
                       .Led = {.Led = "ComLed7", .Rotulo = "lblCodBarraItau"}},
            .Nomes = {{P::Credito, R::FINALIDADE_DOC, "rgTipoServicoItau"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton21"},
                      {P::Tributo, R::BotaoCodigoPagamento, "psqCodigoPagamentoItau"},
                      {P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupItau"},
                      {P::Titulo, R::PainelPagador, "pnlPagadorItau"},
                      {P::Titulo, R::RAZAO_SOCIAL_PAGADOR, "dbePagadorItau"},
                      {P::Titulo, R::TIPO_PESSOA_PAGADOR, "rgTipoPessoaPagadorItau"},
                      {P::Titulo, R::CNPJ_CPF_PAGADOR, "dbeCnpjCpfPagadorItau"},
                      {P::Titulo, R::RAZAO_SOCIAL_SACADOR, "dbeSacadorItau"},
                      {P::Titulo, R::TIPO_PESSOA_SACADOR, "rgTipoPessoaSacadorItau"},
                      {P::Titulo, R::CNPJ_CPF_SACADOR, "dbeCnpjCpfSacadorItau"},
                      {P::Pix, R::TIPO_CHAVE, "cxTipoChave"},
                      {P::Pix, R::CHAVE_PIX, "memoChave"},
                      {P::Pix, R::PIX_QRCODE, "memoQRCode"},
                      {P::Pix, R::FINALIDADE_DOC, "cxDBRG_itau_pix"},
                      {P::Tributo, R::pnlCodigoPagamento, "pnlCodigoPagamento"}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeItau},
                      {P::Pix, R::FINALIDADE_DOC, &kFinalidadeItau},
                      {P::Pix, R::TIPO_CHAVE, &kChavePix},
                      {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTituloItau},
                      {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributoItau},
                      {P::Pix, R::TIPO_CONTA, &kContaPix},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2},
                      {P::Ipva, R::TIPO_CONTRIBUINTE, &kContribuinte1},
                      {P::Ipva, R::NUMERO_PARCELA_NOTIFICACAO, &kParcelaDpvat}},
            .Consultas = {.Bancos = {{}}, .CodigosPagamento = {{}}, .TravaBotaoBanco = true},
            .TipoChaveEsvaziaChave = true,
            .Escolhas = EscolhasItau,
            .Regras = RegrasItau,
            .CadastroComChavePix = true,
            .ConfereTitulo = {.Favorecido = ConfereFavorecido}};
}
