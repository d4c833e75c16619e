// Unibanco's tab: its description, page rules and modality list.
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

// The order matters as much as the codes, since RegrasUnibanco picks items by position: 0 to 3 are
// codes 1, 2, 3 and 4, while 4 and 5 are codes 7 and 8. An item put in the middle would shift
// those rules.
const O kFinalidadeUnibanco = {{"1", "Pagamento Salários"},     {"2", "Pagamento de Fornecedores"},
                               {"3", "Pagamento de Terceiros"}, {"4", "Seviços"},
                               {"7", "Ordem de Pagamento"},     {"8", "Cheque Administrativo"}};
// Also picked by position: the rule for the special TED names position 2, code 8.
const O kCamaraUnibanco = {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}};

// Each group of codes gets a line that shows its own page and hides the other two; the tax panels
// and the items offered within the pages follow as separate rules.
TRegrasBanco RegrasUnibanco(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    // The data panel goes first and the nine tax panels follow in the order written below. The
    // patterns of letters further down are read against this order, so a panel added or moved here
    // changes all three of them.
    std::vector<const char *> paineis = {dados};
    for (const char *p : PaineisTributo(n,
                                        {R::pnlDataExercicio, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                                         R::pnlTipoServicoTributo, R::pnlFGTS, R::pnlParcelaTributo, R::pnlIeTributo,
                                         R::pnlDividaAtivaTributo, R::pnlTipoDocumentoTrib}))
        paineis.push_back(p);
    // Credits and boletos show both the favoured party's panel and the data panel inside it.
    L c = SoPagina("credit", {"01", "02", "03", "04"}, credito, {titulo, tributo});
    c.MostraPaineis = {favorecido, dados};
    L boleto = SoPagina("collection bills", {"30", "31"}, titulo, {credito, tributo});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    L tributos = SoPagina("the bank's own tax codes", {"05", "06", "07"}, tributo, {credito, titulo});
    // Only the outer panel is shown for taxes; the data panel is left to the first letter of the
    // tax patterns, which is N for all three codes.
    tributos.MostraPaineis = {favorecido};
    // The credit page's type of service, which is kept in FINALIDADE_DOC.
    const char *servico = n(P::Credito, R::FINALIDADE_DOC);
    // A pattern has ten letters, one for each panel of paineis, S to show and N to hide. For 05,
    // NSSSSNNNNN hides the data panel, shows the next four and hides the rest; 06 differs in the
    // third letter, the revenue panel, and 07 also shows the last, the document type. The rule for
    // gross revenue agrees with this, as it names 05 alone. Modality 03 has no rule for the
    // service items.
    return {Aba.Paginas,
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(boleto), Linha(tributos)},
                 Tributos("tax panels", paineis, n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo),
                          {n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, TParteCampo::Rotulo),
                           n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO)},
                          {{{"05"}, "NSSSSNNNNN", "Exercício (AAAAMMDD)", 0},
                           {{"06"}, "NSNSSNNNNN", "Exercício (AAAAMMDD)", 1},
                           {{"07"}, "NSNSSNNNNS", "Exercício (AAAAMM)", 1}}),
                 {MostraQuando("gross revenue", {n(P::Tributo, R::pnlReceitaTributo)}, Em({"05"})),
                  MostraQuando("the social-security code's look-up", {n(P::Tributo, R::BotaoReceita)}, Em({"07"})),
                  ItensQuando("special TED", n(P::Credito, R::CODIGO_COMPENSACAO), {2}, Em({"01"})),
                  ItensQuando("salaries, suppliers, third parties, services", servico, {0, 1, 2, 3}, Em({"01", "02"})),
                  ItensQuando("payment order and cashier's cheque", servico, {4, 5}, Em({"04", ""}))}})};
}

// One effect for the bank as a whole, then one for each modality. What stands under Inserindo is a
// default for a new record; what stands outside it is written to an existing record as well.
const TEscolhasBanco &EscolhasUnibanco()
{
    // Shared by the three taxes and copied into the static list below. 05 captures it by value
    // because this local ends with the call, while the list goes on living.
    const TEfeito tributo = [](const TRegistro &r) {
        r("TIPO_CONTRIBUINTE")->SetAsInteger(1);
        r.Poe("FINALIDADE_DOC", "6");
    };
    static const TEscolhasBanco b{
        [](const TRegistro &r) {
            r.Inss();
            // Code 5 is DOC in kCamaraUnibanco. It is given only to a new record, so an edited one
            // keeps the clearing house chosen before.
            if (r.Inserindo) {
                r.PessoaFisica();
                r.Poe("CODIGO_COMPENSACAO", "5");
            }
        },
        {{"01", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)",
          [](const TRegistro &r) {
              r.Contribuinte();
              // 2 is payment of suppliers, one of the four items offered for 01 and 02.
              if (r.Inserindo)
                  r.Poe("FINALIDADE_DOC", "2");
          }},
         {"02", "Crédito em Conta Corrente do Unibanco",
          [](const TRegistro &r) {
              r.Contribuinte();
              if (r.Inserindo) {
                  r.Poe("FINALIDADE_DOC", "2");
                  r.Poe("CODIGO_COMPENSACAO", "5");
              }
              // Outside the test on purpose of the modality itself: credit within the bank always
              // has its number, 409, the same as .Banco below. 01 pays into other banks and leaves
              // the field alone.
              r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(409);
          }},
         {"03", "OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial",
          [](const TRegistro &r) {
              r.Contribuinte();
              // No service item is offered for 03, so the purpose is emptied, in an existing
              // record too.
              r.Limpa({"FINALIDADE_DOC"});
              r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(409);
          }},
         {"04", "Ordem Pagamento/Cheque Administrativo",
          [](const TRegistro &r) {
              r.Contribuinte();
              r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(409);
              // 7 is the payment order, the first of the two items offered for 04; the cashier's
              // cheque, 8, is left for the user to pick.
              if (r.Inserindo)
                  r.Poe("FINALIDADE_DOC", "7");
          }},
         {"30", "Liquidação de Títulos do Próprio Banco", [](const TRegistro &r) { r.Contribuinte(); }},
         {"31", "Pagamento de Títulos de Outros Bancos",
          [](const TRegistro &r) {
              r.Contribuinte();
              // Written for new and existing records alike; 30, the bank's own titles, leaves the
              // purpose untouched.
              r.Poe("FINALIDADE_DOC", "9");
          }},
         {"05", "Tributo - DARF Simples",
          [tributo](const TRegistro &r) {
              // The shared tax effect first, then the revenue code that only this modality fills
              // in, and only for a new record, so a code typed earlier isn't replaced.
              tributo(r);
              if (r.Inserindo)
                  r.Poe("CODIGO_RECEITA_TRIBUTO", "6106");
          }},
         {"06", "Tributo - DARF Normal", tributo},
         {"07", "Tributo - GPS (Guia da Previdência Social)", tributo}},
        {}};
    return b;
}
} // namespace

TAbaBanco AbaUnibanco()
{
    // The modalities come from .Escolhas, where Sicoob and Sofisa name the database as their
    // source. There is no page for bills with a bar code, so PaginaDaAba returns null for
    // ContasTributos. The item lists are given by address and have to outlive the description,
    // which the constants above do.
    return {.Nome = "TabUnibanco",
            .Banco = 409,
            .Legenda = "Unibanco",
            .Sufixo = "Unb",
            .Paginas = "pgFormaLancUnb",
            .PaginasBanco = {{"TabCreditoCCUnb", P::Credito, kCredito},
                             {"TabDupBancariaUnb", P::Titulo, kTitulo},
                             {"TabTributoUnb", P::Tributo, "Tributo"}},
            .ListaModalidade = "dbFormaLancamentoUnb",
            .Favorecido = {.Painel = "pnlFavorecidoUnb", .PainelDados = "pnlDadosFavorecidoUnb"},
            .Boleto = {.Edit = "edtCodBarUnb",
                       .Layout = "rgTipoLayoutUnb",
                       .Limpa = "SpeedButton18",
                       .Modalidades = {"30", "31"},
                       .Led = {.Led = "ComLed5", .Rotulo = "lblCodBarraUnb"}},
            .Nomes = {{P::Credito, R::CODIGO_COMPENSACAO, "rgCamaraCompensacaoUnb"},
                      {P::Credito, R::FINALIDADE_DOC, "rgTipoServicoUnb"},
                      {P::Tributo, R::pnlTipoDocumentoTrib, "pnlTipoDocumentoTribUnb"},
                      {P::Tributo, R::CODIGO_RECEITA_TRIBUTO, "dbeCodReceitaUnb"},
                      {P::Tributo, R::BotaoReceita, "psqCodPagGPSUnb"},
                      {P::Tributo, R::TIPO_DOCUMENTO, "dbeTipoDocUnb"},
                      {P::Tributo, R::BotaoTipoDocumento, "psqTipoDocUnb"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton17"}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeUnibanco},
                      {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraUnibanco},
                      {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}},
            .Consultas =
                {.Bancos = {{}},
                 .Listas = {{P::Tributo, R::BotaoReceita, R::CODIGO_RECEITA_TRIBUTO, true, 1, TGuarda::BotaoVisivel},
                            {P::Tributo, R::BotaoTipoDocumento, R::TIPO_DOCUMENTO, true, 3, TGuarda::BotaoVisivel}},
                 .TravaBotaoBanco = true},
            .Escolhas = EscolhasUnibanco,
            .Regras = RegrasUnibanco};
}
