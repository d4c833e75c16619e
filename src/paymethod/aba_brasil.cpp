// Banco do Brasil's tab: its description, page rules and modality list.
#include "paymethod/abas_banco.h"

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

// Position and code both matter. The rule "paying a supplier" addresses item 0, which is "20", so
// a new entry at the front would shift that rule to another purpose. EscolhasBrasil writes "20",
// "30" and "98" by code, and these must remain in the list.
const O kFinalidadeBrasil = {{"20", "Pagamento Fornecedor"},
                             {"30", "Pagamento Salários"},
                             {"50", "Pagamento Sinistros Segurados"},
                             {"60", "Pagamento Despesas Viajante em Trânsito"},
                             {"70", "Pagamento Autorizado"},
                             {"75", "Pagamento Credenciados"},
                             {"80", "Pagto Representantes/Vendedores Autorizados"},
                             {"90", "Pagamento Benefícios"},
                             {"98", "Pagamento Diversos"},
                             {"22", "Pagamento de Contas, Tributos e Impostos"}};

// Three pages serve four kinds of payment here: bar-code accounts have no page of their own and
// borrow the bills' page, with the tax page joining in for FGTS. That sharing is why the rows
// below hide different sets of pages and panels.
TRegrasBanco RegrasBrasil(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    const char *fgts = n(P::Tributo, R::pnlFGTS);
    // The order of these seven roles is the order of the letters in the tax masks further down, so
    // adding or moving a panel means editing each mask as well.
    const std::vector<const char *> tax =
        PaineisTributo(n,
                       {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                        R::pnlIeTributo, R::pnlDividaAtivaTributo, R::pnlTipoServicoTributo});
    L c = SoPagina("credit", {"01", "02", "03", "04", "05", "10"}, credito, {titulo, tributo});
    c.MostraPaineis = {favorecido, dados};
    // The tax page is deliberately absent from the pages to hide, because PaginaDoFgts decides
    // about it afterwards.
    L contas = SoPagina("accounts and taxes with bar code", {"11"}, titulo, {credito});
    contas.MostraPaineis = {favorecido};
    contas.EscondePaineis = {dados};
    // The ordinary tax panels are hidden as well, so that if the tax page does appear for FGTS, it
    // does not carry panels left over from another tax.
    contas.EscondePaineis.insert(contas.EscondePaineis.end(), tax.begin(), tax.end());
    contas.Depois = {PaginaDoFgts(tributo, fgts), Finalidade98SemFgts(), MontaGrade()};
    L boleto = SoPagina("collection bills", {"30", "31"}, titulo, {credito, tributo});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    L tributos =
        SoPagina("taxes without bar code", {"16", "17", "18", "21", "22", "23", "24"}, tributo, {credito, titulo});
    // The FGTS panel sits on this same page and may have been left visible by modality 11, so the
    // plain taxes have to hide it themselves.
    tributos.EscondePaineis = {favorecido, dados, fgts};
    // In the masks, S shows and N hides the panel at the same place in tax: "SNSSNNN" for 18 shows
    // the first, third and fourth panels. The text beside it becomes the label of the EXERCICIO
    // field. The enabling rules follow what each payment needs: 10 loses both the creditor's bank
    // and account, 02 just the account, and bills cannot change their service type.
    return {Aba.Paginas,
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(contas), Linha(boleto), Linha(tributos)},
                 Tributos("tax panels", tax, n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo), {},
                          {{{"16"}, "SNNSNNN", "Exercício (DDMMAAAA)"},
                           {{"17"}, "SNNSNNN", "Exercício (MMAAAA)"},
                           {{"18"}, "SNSSNNN", "Exercício (MMAAAA)"},
                           {{"21"}, "SNNNSNN", "Exercício (MMAAAA) / N° Parcela"},
                           {{"22", "23", "24"}, "SSNSSSN", "Exercício (MMAAAA)"}}),
                 {HabilitaQuando("the creditor's bank", {n(P::Credito, R::CODIGO_BANCO_FORNECEDOR)}, ForaDe({"10"})),
                  HabilitaQuando("the creditor's account",
                                 n.Todos(P::Credito,
                                         {R::CODIGO_AGENCIA_FORNECEDOR, R::DIGITO_AGENCIA_FORNECEDOR,
                                          R::CONTA_CORRENTE_FORNECEDOR, R::DIGITO_CONTA_FORNECEDOR}),
                                 ForaDe({"02", "10"})),
                  ItensQuando("paying a supplier", n(P::Credito, R::FINALIDADE_DOC), {0}, ForaDe({"05"})),
                  HabilitaQuando("the collection bill's service type", {n(P::Titulo, R::FINALIDADE_DOC)},
                                 ForaDe({"30", "31"})),
                  MostraQuando("the credit's service type", {n(P::Credito, R::PainelTipoServico)}, ForaDe({"04"})),
                  MostraQuando("FGTS", {n(P::Titulo, R::PAGAMENTO_FGTS)}, Em({"11"}))}})};
}

const TEscolhasBanco &EscolhasBrasil()
{
    // Writes purpose 98 on a record being inserted and leaves an existing record's purpose alone,
    // so opening or changing an old one does not overwrite what was stored.
    const TEfeito noventaEOito = SoInserindo(EscolhaFinalidade("98"));
    static const TEscolhasBanco b{
        [](const TRegistro &r) {
            // Runs whether or not the record is new, whereas the person type and the default
            // purpose "20" below are for insertion. That "20" is a starting value: choosing 30
            // replaces it with "98", which holds as long as this shared effect runs before the
            // entry's own.
            r.Inss();
            if (r.Inserindo) {
                r.PessoaFisica();
                r.Poe("FINALIDADE_DOC", "20");
            }
        },
        {{"01", "Crédito em Conta Corrente",
          [](const TRegistro &r) {
              // Credit to an account stays inside this bank, so the supplier's bank becomes 1, the
              // number the tab itself carries in .Banco. It is not limited to new records.
              r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(1);
              r.Contribuinte();
          }},
         {"02", "Crédito Administrativo",
          [](const TRegistro &r) {
              // Clears the account number and its digit but leaves the bank and branch.
              // RegrasBrasil disables the account fields for 02, so a value left here could not be
              // removed by the user.
              r.Limpa({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
              r.Contribuinte();
          }},
         {"03", "DOC/TED - Documento de Crédito", [](const TRegistro &r) { r.Contribuinte(); }},
         {"04", "Cartão Salário",
          [](const TRegistro &r) {
              // Written on existing records too, unlike the purpose of 05. The credit's service
              // panel is hidden for 04, so the user cannot pick the salary purpose there.
              r.Poe("FINALIDADE_DOC", "30");
              r.Contribuinte();
          }},
         {"05", "Crédito em Conta Poupança", SoInserindo(EscolhaFinalidade("20"))},
         {"10", "OP à disposição",
          [](const TRegistro &r) {
              // Matches the rules, which disable the creditor's bank for 10: an old bank would
              // otherwise stay in the record with no way to edit it.
              r.Limpa({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
              r.Conta();
          }},
         {"30", "Liquidação de Títulos do próprio Banco", noventaEOito},
         {"31", "Pagamento de Títulos de outros Bancos", noventaEOito},
         {"11", "Pagamento de Contas e Tributos com Código de Barras", noventaEOito},
         {"16", "Tributo - DARF Normal", noventaEOito},
         {"17", "Tributo - GPS (Guia da Previdência Social)", noventaEOito},
         {"18", "Tributo - DARF Simples", SoInserindo([](const TRegistro &r) {
              // Sets 98 itself because this entry needs two more values and so cannot use the
              // shared effect. SoInserindo wraps all three, so none of them touches an existing
              // record.
              r.Poe("FINALIDADE_DOC", "98");
              r.Poe("CODIGO_RECEITA_TRIBUTO", "6106");
              // Gives the accumulated revenue a defined start. Among the tax masks, 18 is the one
              // that shows the revenue panel.
              r("VALOR_RECEITA_BRUTA_ACUMULADA")->SetAsFloat(0);
          })},
         {"21", "Tributo - DARJ", noventaEOito},
         {"22", "Tributo - GARE-SP ICMS", noventaEOito},
         {"23", "Tributo - GARE-SP DR", noventaEOito},
         {"24", "Tributo - GARE-SP ITCMD", noventaEOito}},
        {}};
    return b;
}
} // namespace

// Describes the tab and connects its rules and modality list. There is no accounts page: modality
// 11 uses the bills' page, which is why the FGTS check box is listed under P::Titulo.
TAbaBanco AbaBrasil()
{
    // .Nomes does not hold each role the rules ask for; CODIGO_AGENCIA_FORNECEDOR and pnlFGTS, for
    // example, are not in it. A role's absence from this list is therefore no sign that it is
    // unused.
    return {.Nome = "TabBrasil",
            .Banco = 1,
            .Legenda = "Banco do Brasil",
            .Sufixo = "BB",
            .Paginas = "pgFormaLancBB",
            .PaginasBanco = {{"TabCreditoCCBB", P::Credito, kCredito},
                             {"TabDupBancariaBB", P::Titulo, kTitulo},
                             {"TabTributoBB", P::Tributo, "Tributo"}},
            .ListaModalidade = "dbFormaLancamento",
            .Favorecido = {.Painel = "pnlFavorecidoBB", .PainelDados = "pnlDadosFavorecidoBB"},
            .Boleto = {.Edit = "edtCodBarBB",
                       .Layout = "rgTipoLayoutBB",
                       .Limpa = "btnApagaCodBarBB",
                       .Modalidades = {"30", "31"},
                       .Led = {.Led = "ComLed3", .Rotulo = "lblCodBarBrasil"}},
            .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "dbeCodBancoForn"},
                      {P::Titulo, R::NomeBanco, "lblBancoForn"},
                      {P::Titulo, R::CadastroBanco, "cadBanco"},
                      {P::Credito, R::FINALIDADE_DOC, "rgTipoServicoBB"},
                      {P::Titulo, R::FINALIDADE_DOC, "rgTipoServicoDupBB"},
                      {P::Titulo, R::PAGAMENTO_FGTS, "ckPagFGTSBB"},
                      {P::Credito, R::PainelTipoServico, "pnlTipoServPagBB"}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeBrasil},
                      {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                      {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                      {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte1}},
            .Consultas = {.Bancos = {{.Regra = TRegraCredito::Brasil}},
                          .Titulo = {.TipoPedeBanco = true, .GuardaTipo = TGuarda::EditHabilitado},
                          .TravaBotaoBanco = true},
            .Escolhas = EscolhasBrasil,
            .Regras = RegrasBrasil};
}
