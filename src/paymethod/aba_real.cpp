// Banco Real's tab: its description, page rules and modality list.
#include "paymethod/abas_banco.h"

#include "paymethod/conferencia_titulo.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_modalidade.h"

namespace {
using namespace OpcoesAbas;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;
using TRegistro = TRegistroEscolha;
using O = std::vector<TOpcaoModalidade>;

// Purposes offered for FINALIDADE_DOC on the credit page; the title and tax pages take
// kFinalidadeTributos instead. The code comes first and the label second. AbaReal hands out this
// table's address, so it has to stay at namespace scope and not become a local.
const O kFinalidadeReal = {{"03", "Bloqueto Eletrônico"},
                           {"10", "Pagamento Dividendos"},
                           {"14", "Consulta de Tributos a pagar"},
                           {"20", "Pagamento Fornecedor"},
                           {"22", "Pagamento de Contas, Tributos e Impostos"},
                           {"29", "Alegação do Sacado"},
                           {"30", "Pagamento Salários"},
                           {"50", "Pagamento Sinistros Segurados"},
                           {"60", "Pagamento Despesas Viajante em Trânsito"},
                           {"70", "Pagamento Autorizado"},
                           {"75", "Pagamento Credenciados"},
                           {"80", "Pagamento Representantes/Vendedores Autorizados"},
                           {"90", "Pagamento Benefícios"},
                           {"98", "Pagamentos Diversos"}};

// Builds one row for each set of modality codes that share a page, then the rules for single
// controls inside those pages. The codes are plain text with no shared constants, so a modality
// added to EscolhasReal also needs a place in one of these rows, or no row will pick its page.
TRegrasBanco RegrasReal(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo),
               *ipva = n.Pagina(P::Ipva);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    const char *exercicio = n(P::Tributo, R::pnlDataExercicio), *fgts = n(P::Tributo, R::pnlFGTS);
    // The order counts: the flag strings given to Tributos below have seven letters, one for the
    // panel at the same place here. For "18", "SNSSNNS" has S at places 1, 3, 4 and 7:
    // pnlDataExercicio, pnlReceitaTributo, pnlValorOutrasEntidades and pnlTipoServicoTributo. A
    // panel added or moved here needs the strings changed too.
    const std::vector<const char *> tax =
        PaineisTributo(n,
                       {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                        R::pnlIeTributo, R::pnlDividaAtivaTributo, R::pnlTipoServicoTributo});
    L c = SoPagina("credit", {"01", "02", "03", "10"}, credito, {titulo, tributo, ipva});
    c.MostraPaineis = {favorecido, dados};
    c.EscondePaineis = {exercicio, fgts};
    L ted = SoPagina("transfer and authentication", {"20", "41", "43"}, credito, {titulo, tributo, ipva});
    ted.MostraPaineis = {favorecido, dados};
    // The tax page is not among the pages this row hides, because PaginaDoFgts in Depois is given
    // it: modality 11 can also be an FGTS payment. Hiding it here as well would put two rules over
    // one page.
    L contas = SoPagina("accounts and taxes with bar code", {"11"}, titulo, {credito, ipva});
    contas.MostraPaineis = {favorecido};
    contas.EscondePaineis = {dados};
    // Adds the tax panels behind the favoured party's data panel, so that none set by an earlier
    // tax modality is left on the tax page when it serves FGTS.
    contas.EscondePaineis.insert(contas.EscondePaineis.end(), tax.begin(), tax.end());
    contas.Depois = {PaginaDoFgts(tributo, fgts), Finalidade98SemFgts(), MontaGrade()};
    L boleto = SoPagina("collection bills", {"30", "31"}, titulo, {credito, tributo, ipva});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    L tributos = SoPagina("taxes without bar code", {"16", "17", "18", "19", "22", "23", "24"}, tributo,
                          {credito, titulo, ipva});
    // A tax has no favoured party, so both its panels go, in line with the end of EscolhasReal,
    // which clears the party's name and person type. The FGTS panel lies on this same tax page but
    // belongs to modality 11.
    tributos.EscondePaineis = {favorecido, dados, fgts};
    L veiculo = SoPagina("vehicle taxes", {"25", "26", "27"}, ipva, {credito, titulo, tributo});
    veiculo.EscondePaineis = {favorecido, dados};
    // The single-control rules mirror what EscolhasReal writes. Modality 01 fixes the creditor's
    // bank, so its edit and button are off; 02 and 10 clear the account, so its edits are off; 30
    // and 31 fix the purpose; 27 fixes the instalment, so its panel is hidden. Change both sides
    // together, or a user could overwrite a fixed value.
    return {Aba.Paginas,
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(ted), Linha(contas), Linha(boleto), Linha(tributos), Linha(veiculo)},
                 Tributos("tax panels", tax, n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo),
                          {n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, TParteCampo::Rotulo),
                           n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO)},
                          {{{"16"}, "SNNSNNS", "Exercício (\"DDMMAAAA\")", 1},
                           {{"17"}, "SNNSNNS", "Exercício (\"MMAAAA\")", 0},
                           {{"18"}, "SNSSNNS", "Exercício (\"DDMMAAAA\")"},
                           {{"19"}, "NNNNNNS"},
                           {{"22", "23", "24"}, "SSNNSSS", "Exercício (\"MMAAAA\")"}}),
                 {MostraQuando("the vehicle tax instalment", {n(P::Ipva, R::pnlParcelaIpva)}, ForaDe({"27"})),
                  HabilitaQuando("the creditor's bank",
                                 n.Todos(P::Credito, {R::CODIGO_BANCO_FORNECEDOR, R::BotaoBanco}), ForaDe({"01"})),
                  HabilitaQuando("the creditor's account",
                                 n.Todos(P::Credito, {R::CONTA_CORRENTE_FORNECEDOR, R::DIGITO_CONTA_FORNECEDOR}),
                                 ForaDe({"02", "10"})),
                  HabilitaQuando("the collection bill's service type", {n(P::Titulo, R::FINALIDADE_DOC)},
                                 ForaDe({"30", "31"})),
                  MostraQuando("FGTS", {n(P::Titulo, R::PAGAMENTO_FGTS)}, Em({"11"}))}})};
}

// The list is built on the first call and the same object is returned from then on, so a caller
// may keep the reference. It holds a general effect, the items with their own effects, and a last
// function that gets the position of the chosen item.
const TEscolhasBanco &EscolhasReal()
{
    // SoInserindo limits purpose 22 to a record being inserted, so a stored tax payment keeps the
    // purpose it has. Modality 26 takes EscolhaFinalidade without that limit.
    const TEfeito tributo = SoInserindo(EscolhaFinalidade("22"));
    const TEfeito contribuinte = [](const TRegistro &r) { r.Contribuinte(); };
    static const TEscolhasBanco b{
        [novo = NovoPessoaFisica("20")](const TRegistro &r) {
            r.Inss();
            novo(r);
        },
        {{"01", "Crédito em Conta Corrente",
          [](const TRegistro &r) {
              // 356 is this tab's own bank, the same number as Banco in AbaReal. RegrasReal
              // disables the bank edit for 01, so the number has to be set here.
              r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(356);
              r.Contribuinte();
          }},
         {"02", "Cheque Pagamento / Administrativo",
          [](const TRegistro &r) {
              // The account edits are disabled for 02, so an account left by an earlier choice
              // could not be removed by hand.
              r.Limpa({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
              r.Contribuinte();
          }},
         {"03", "DOC / TED", contribuinte},
         {"10", "Recibo (OP à Disposição)",
          [](const TRegistro &r) {
              // Combines the own bank of 01 with the empty account of 02. The bank edit stays
              // enabled here, as its rule leaves out 01 alone.
              r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(356);
              r.Limpa({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
              r.Contribuinte();
          }},
         {"11", "Pagamento de Contas e Tributos com Código de Barras", SoInserindo([](const TRegistro &r) {
              // The purpose follows the FGTS mark on a new record: 0 gives 98, any other number
              // gives 22.
              r.Poe("FINALIDADE_DOC", r("PAGAMENTO_FGTS")->AsInteger() == 0 ? "98" : "22");
          })},
         {"16", "Tributo - DARF Normal", tributo},
         {"17", "Tributo - GPS (Guia da Previdência Social)", tributo},
         {"18", "Tributo - DARF Simples", SoInserindo([](const TRegistro &r) {
              // All three writes sit inside SoInserindo, so a stored DARF Simples keeps its own
              // revenue code and gross revenue.
              r.Poe("FINALIDADE_DOC", "22");
              r.Poe("CODIGO_RECEITA_TRIBUTO", "6106");
              r("VALOR_RECEITA_BRUTA_ACUMULADA")->SetAsFloat(0);
          })},
         {"20", "Pagamento com Autenticação"},
         {"22", "Tributo - GARE SP ICMS", tributo},
         {"23", "Tributo - GARE SP DR", tributo},
         {"24", "Tributo - GARE SP ITCMD", tributo},
         {"25", "Tributo - IPVA SP", tributo},
         {"26", "Tributo - Licenciamento SP", EscolhaFinalidade("22")},
         {"27", "Tributo - DPVAT SP",
          [](const TRegistro &r) {
              // Without SoInserindo these writes also reach a stored record when 27 is chosen. The
              // instalment panel is hidden for 27, so the user does not see the 5 on that page.
              r.Poe("FINALIDADE_DOC", "22");
              r.Poe("NUMERO_PARCELA_NOTIFICACAO", "5");
          }},
         {"30", "Liquidação de Títulos do Próprio Banco", EscolhaFinalidade("98")},
         {"31", "Pagamento de Títulos de Outros Bancos",
          [](const TRegistro &r) {
              r.Poe("FINALIDADE_DOC", "98");
              r.Contribuinte();
          }},
         {"41", "TED - Outra Titularidade", contribuinte},
         {"43", "TED - Mesma Titularidade", contribuinte}},
        // A tax (or nothing chosen) pays no favoured party.
        [](const TRegistro &r, int Posicao) {
            // Positions count from 0 in the item list above: 0 to 4 are 01, 02, 03, 10 and 11, and
            // 15 to 18 are 30, 31, 41 and 43. DARF 16 is at 5 and so gets cleared, as does -1.
            // Inserting or moving an item shifts these bounds.
            if (!((Posicao >= 0 && Posicao <= 4) || (Posicao >= 15 && Posicao <= 18)))
                r.Limpa({"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
        }};
    return b;
}

// The favoured party's number but for taxes.
void ConfereFavorecido(const TConferenciaTitulo &C)
{
    // The codes are numbers here but text in the rows and items, so a new tax modality has to be
    // added in both forms.
    if (!C.ModalidadeEm({16, 17, 18, 22, 23, 24, 25, 26, 27}))
        C.ValidaCnpjCpfFavorecido();
}
} // namespace

TAbaBanco AbaReal()
{
    // C++ wants these initialisers in the order the fields are declared. Escolhas and Regras are
    // stored as functions, not called here; RegrasReal later gets this same description and reads
    // its page, panel and control names from it, so a control renamed on the form is changed here
    // and not in the rules.
    return {.Nome = "TabReal",
            .Banco = 356,
            .Legenda = "Banco Real",
            .Sufixo = "Real",
            .Paginas = "pgFormaLancReal",
            .PaginasBanco = {{"TabCreditoCCReal", P::Credito, kCredito},
                             {"TabDupBancariaReal", P::Titulo, kTitulo},
                             {"TabTributoReal", P::Tributo, "Tributo"},
                             {"TabIpvaReal", P::Ipva, "IPVA"}},
            .ListaModalidade = "dbFormaLancamentoReal",
            .Favorecido = {.Painel = "pnlFavorecidoReal", .PainelDados = "pnlDadosFavorecidoReal"},
            .Boleto = {.Edit = "edtCodBarReal",
                       .Layout = "rgTipoLayoutReal",
                       .Limpa = "SpeedButton16",
                       .Modalidades = {"30", "31"},
                       .Led = {.Led = "ComLed4", .Rotulo = "lblCodBarraReal"}},
            .Nomes = {{P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupReal"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton15"},
                      {P::Titulo, R::PAGAMENTO_FGTS, "ckPagFGTSReal"},
                      // The tax page's exercise and reference keep names without the tab's suffix.
                      {P::Tributo, R::pnlDataExercicio, "pnlDataExercicio"},
                      {P::Tributo, R::EXERCICIO, "lblExercicio", TParteCampo::Rotulo},
                      {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "lblReferenciaTributo", TParteCampo::Rotulo},
                      {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "dbeReferenciaTributo"}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeReal},
                      {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                      {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                      {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte1}},
            .Consultas = {.Bancos = {{.Guarda = TGuarda::BotaoHabilitado}}, .TravaBotaoBanco = true},
            .Escolhas = EscolhasReal,
            .Regras = RegrasReal,
            // The checks serve the payment methods of Banco Real's code 275; those of 356 have none.
            .ConfereTitulo = {.Bancos = {275}, .Favorecido = ConfereFavorecido},
            .CaixaFgts = P::Titulo};
}
