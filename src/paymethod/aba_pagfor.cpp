// Bradesco PAGFOR's tab: its description, page rules and modality list (each entry's code, page, caption and what else it sets).
#include "paymethod/abas_banco.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/lista_aba.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/componentes.h"

namespace {
using namespace OpcoesAbas;
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;
using O = std::vector<TOpcaoModalidade>;

// The first digit tells individual from joint and the second gives the kind of account: 02 is an
// individual savings account and 12 a joint one. Only the DOC page uses this list; the credit and
// tracked-titles pages take kContaPoupanca.
const O kContaDoc = {{"01", "Conta Corrente Individual"},
                     {"02", "Conta Poupança Individual"},
                     {"03", "Cota Depósito judicial/Dep. consignação Individual"},
                     {"11", "Conta Corrente Conjunta"},
                     {"12", "Conta Poupança Conjunta"},
                     {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
// The letter is kept in CAMPO_LIVRE and decides which of the two purpose lists below applies. TED
// CIP writes "C" itself on a record being inserted, so that code has to remain.
const O kTipoDocTed = {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}};
// Offered for type "C". The codes "1" and "12" are also in the list for "D" with the same meaning,
// so a change to either text concerns both lists.
const O kFinalidadeDocC = {{"1", "Crédito em Conta Corrente"},
                           {"2", "Pagamento de Aluguel/Condomínios"},
                           {"3", "Pagamento de Duplicatas/Títulos"},
                           {"4", "Pagamento de Dividendos"},
                           {"5", "Pagamento de Mensalidades Escolares"},
                           {"6", "Pagamento de Salários"},
                           {"7", "Pagamento de Fornec/Honor."},
                           {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                           {"9", "Repasse Arrec./Pagto Tributos"},
                           {"10", "Transferência Internac. em Reais"},
                           {"11", "DOC/TED para Poupança"},
                           {"12", "DOC/TED para Depósito Judicial"},
                           {"13", "Pensão Alimentícia"},
                           {"14", "Restituição de Imposto de Renda"},
                           {"99", "Outros"}};
// The purposes a DOC/TED between accounts of the same holder ("D") may have.
const O kFinalidadeDocD = {{"1", "Crédito em Conta Corrente"}, {"12", "DOC/TED para Depósito Judicial"}};
// The credit and tracked-titles pages share this list. "05" is the value that modality 01 gives a
// new record.
const O kTipoDocumentoPagFor = {{"01", "01- Nota Fiscal / Fatura"},
                                {"02", "02 - Fatura"},
                                {"03", "03 - Nota Fiscal"},
                                {"04", "04 - Duplicata"},
                                {"05", "05 - Outros"}};

// Each code gets a row that opens one page, puts the other four away and may set a caption or
// write a default. Modality 31 is written out by hand because it must leave one page out of that
// switch.
TRegrasBanco RegrasPagFor(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    // The order gives each page its number: 0 credit, 1 DOC, 2 title, 3 cheque and 4 tracked
    // titles. The calls below, the entries in ListaPagFor and PaginasBanco in AbaPagFor follow the
    // same order, so a change to it has to be made in all of them.
    const char *pag[] = {n.Pagina(P::Credito), n.Pagina(P::Doc), n.Pagina(P::Titulo), n.Pagina(P::ChequeOp),
                         n.Pagina(P::Dda)};
    // The tracked-titles page's panel of the supplier's bank.
    const char *painelDda = n(P::Dda, R::Painel);
    // Builds a row from a page number, so the list of other pages need not be repeated for each
    // modality.
    const auto pagina = [&](const char *Decide, std::vector<const char *> Codigos, int Pagina, const char *Legenda,
                            std::vector<TAcaoModalidade> Depois = {}) {
        std::vector<const char *> outras;
        // The bound is the number of elements in pag and must grow with it. For page 1 the result
        // is pages 0, 2, 3 and 4.
        for (int i = 0; i < 5; ++i)
            if (i != Pagina)
                outras.push_back(pag[i]);
        L l = SoPagina(Decide, std::move(Codigos), pag[Pagina], outras);
        // A null caption, as for 02, leaves the page's caption untouched. The parameter hides the
        // function of the same name, hence the leading ::. The text goes through fromUtf8 because
        // the captions have accents.
        if (Legenda)
            l.Depois.push_back(::Legenda(pag[Pagina], QString::fromUtf8(Legenda)));
        // The row's own actions are added after the caption and keep their order.
        for (TAcaoModalidade &d : Depois)
            l.Depois.push_back(std::move(d));
        return Linha(l);
    };
    // The defaults written here match those in ListaPagFor: document type "05" for 01 and
    // CAMPO_LIVRE "C" for 07. DOC and TED STR write none, which leaves the choice between "C" and
    // "D" as it is.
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
                             // The bank is read when the rule runs, not when it is built. No bank
                             // and 237, the tab's own, both hide the supplier's bank panel, and
                             // 341 shows it.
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

// The tab has one amount field for all its pages, the same control named as Valor in AbaPagFor. An
// entry that needs it open or locked must say so, because the state set by the previous entry
// carries over.
constexpr const char *kValorPagFor = "DBEdit1";

// The balance-check time of a page, with its caption.
void HoraConsulta(const TEntrada &e, bool Credito, bool Visivel)
{
    // The credit and DOC pages each have their own field and label, and only the pair of the page
    // named is touched. The field and its label go together so that no caption is left alone.
    if (Credito)
        e.Mostra({"dbeHoraConsultaSaldoPagFor", "lblHoraConsultaSaldoPagFor"}, Visivel);
    else
        e.Mostra({"AdrockDBDateTimeEdit4", "lblHoraConsultaSaldoDocPagFor"}, Visivel);
}

// The DOC page: its type and both purpose groups enabled, the purpose of the type shown.
TEfeitoLista DocTed(bool ValorEditavel, bool Hora)
{
    // Returns the effect instead of applying it, so the flags are captured by value. DOC passes an
    // open amount and no time, TED CIP a locked amount with the time, and TED STR both open amount
    // and time.
    return [ValorEditavel, Hora](const TEntrada &e) {
        for (const char *g : {"AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4"})
            Ajusta(e.C(g), TAjuste::Habilita);
        // The click handler is called directly to bring the purpose group in line with the type
        // the record has now. Whatever sets the type must therefore run before this effect, as
        // entry 07 does.
        e.Janela.AdrockRadioGroup2Click(e.C("AdrockRadioGroup2"));
        e.Editavel({kValorPagFor}, ValorEditavel);
        HoraConsulta(e, false, Hora);
    };
}

// Built once on first use and shared by LigaPagFor, MostraPagFor and the options in AbaPagFor. The
// page, caption and extra settings of a modality are all in its entry, but RegrasPagFor holds the
// same pages and captions and has to be kept in step.
const TListaAba &ListaPagFor()
{
    static const TListaAba l = [] {
        // PAGFOR's tracked titles are not among the codes a show fits the page to.
        TListaAba l{"TabBradesco", {}, {"01", "02", "03", "05", "07", "08", "31"}};
        // The third value of each entry is the page's position, counted as in RegrasPagFor. A null
        // caption, for 02 and 31, means that the entry brings none.
        l.Itens = {
            {"01", "Crédito Conta Corrente", 0, "Crédito em Conta Corrente",
             [](const TEntrada &e) {
                 e.Limpa({"INSTRUCAO"});
                 // Entries 01 and 05 share the credit page, so each sets the document type group
                 // and the balance-check time both ways. Without that, going from 05 to 01 would
                 // keep the time visible and the group hidden.
                 e.Mostra({"rgTipoDocumentoPagFor"}, true);
                 e.Editavel({kValorPagFor}, true);
                 HoraConsulta(e, true, false);
                 // Only a new record gets this default, so a document type already stored is not
                 // replaced by "05".
                 e.PoeNovo("TIPO_DOCUMENTO", "05");
             }},
            {"02", "Cheque OP - Ordem Pagamento", 3, nullptr,
             [](const TEntrada &e) { e.Editavel({kValorPagFor}, false); }},
            {"03", "DOC - Documento Ordem de Crédito", 1, "DOC - Documento de Ordem de Crédito", DocTed(true, false)},
            {"05", "Crédito Conta Corrente Real Time", 0, "Crédito em Conta Corrente Real Time",
             [](const TEntrada &e) {
                 // Real-time credit is the reverse of 01 on the same page: the document type goes
                 // away and the balance-check time appears.
                 e.Mostra({"rgTipoDocumentoPagFor"}, false);
                 e.Editavel({kValorPagFor}, true);
                 HoraConsulta(e, true, true);
             }},
            {"07", "TED CIP", 1, "TED CIP",
             [](const TEntrada &e) {
                 // the type first, so the purpose group shown is the type's
                 e.PoeInserindo("CAMPO_LIVRE", "C");
                 // DocTed builds an effect and the second pair of parentheses runs it at once,
                 // here with the amount locked and the time shown. Run before the line above, it
                 // would show the purposes of the former type.
                 DocTed(false, true)(e);
             }},
            {"08", "TED STR", 1, "TED STR", DocTed(true, true)},
            {"31", "Título de Terceiro (Boleto Bancário)", 2, nullptr,
             [](const TEntrada &e) {
                 // the bank's name and its default bar-code type
                 if (e("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
                     e.Janela.edBancoExit(e.C("edBanco"));
                 // The amount is locked for a third party's title whether or not a bank is filled
                 // in; only the bank's exit depends on that.
                 e.Editavel({kValorPagFor}, false);
             }},
            {"30", "Rastreamento de Titulo (DDA)", 4, "Rastreamento de Titulos (DDA)",
             [](const TEntrada &e) {
                 const TField *b = e("CODIGO_BANCO_FORNECEDOR");
                 // The same condition as the tracked-titles rule in RegrasPagFor, on the same
                 // panel. Emptiness is tested first, so the number is read only from a filled
                 // field. The result is applied both ways, so a change from 341 to 237 hides the
                 // panel again.
                 e.Mostra({"Panel14"}, !CampoVazio(b) && b->AsInteger() != 237);
             }},
        };
        return l;
    }();
    return l;
}

// Hands over the list itself, not a copy made here; as a function-local static it lasts as long as
// the handlers may need it.
void LigaPagFor(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    LigaLista(J, ListaPagFor());
}

// Uses the same list as LigaPagFor, so a stored record and a fresh choice get their page and
// caption from the same entries.
void MostraPagFor(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    MostraLista(J, ListaPagFor());
}
} // namespace

TAbaBanco AbaPagFor()
{
    // The tab supplies its own code through Codigo and sets no Escolhas, unlike the Citibank and
    // Itaú tabs. The DOC page has two purpose groups: AdrockRadioGroup3 takes the list for type
    // "C" and AdrockRadioGroup4 the one for "D", under separate roles so that both can be named on
    // one page. Each control name must match the form, and "Panel14" is also written out in
    // ListaPagFor.
    return {.Nome = "TabBradesco",
            .Banco = 237,
            .Leiaute = TLeiauteAba::OutroLeiaute,
            .Legenda = "Bradesco",
            .Sufixo = "PagFor",
            .Paginas = "PageControl2",
            .PaginasBanco = {{"TabSheet_cc", P::Credito, kCredito},
                             {"TabSheet_doc", P::Doc, "DOC - Documento de Ordem de Crédito"},
                             {"TabSheet_terceiro", P::Titulo, "Título de Terceiro"},
                             {"TabSheet_ChequeOp", P::ChequeOp, "Cheque OP"},
                             {"TabDDA", P::Dda, "Rastreamento de Títulos (DDA)"}},
            .ListaModalidade = "DBComboBox1",
            .Modalidades = OpcoesDaLista(ListaPagFor()),
            .Favorecido = {.Painel = "pnlFavorecidoPagFor",
                           .PainelDados = "pnlDadosFavorecidoPagFor",
                           .Razao = "DBEdit32",
                           .Valor = "DBEdit1"},
            .Boleto = {.Edit = "ed_Codigo_Barra",
                       .Layout = "rg_Linha_Barra",
                       .Limpa = "SpeedButton1",
                       .Modalidades = {"31"},
                       .Led = {.Led = "ComLed1", .Rotulo = "lblCodBarBrd"},
                       .LayoutDaJanela = true},
            .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "DBEdit19"},
                      {P::Credito, R::BotaoBanco, "SpeedButton2"},
                      {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edBanco"},
                      {P::Titulo, R::BotaoBanco, "B_Banco_Pagfor"},
                      {P::Titulo, R::NomeBanco, "lbbanco"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton5"},
                      {P::Titulo, R::BotaoTipo, "psqTipoCodBar"},
                      {P::Titulo, R::NomeTipo, "lblTipoCodBar"},
                      {P::Doc, R::CODIGO_BANCO_FORNECEDOR, "DBEdit26"},
                      {P::Doc, R::BotaoBanco, "SpeedButton3"},
                      {P::Dda, R::CODIGO_BANCO_FORNECEDOR, "DBEdit115"},
                      {P::Dda, R::BotaoBanco, "SpeedButton4"},
                      {P::Titulo, R::ID_TIPO_CODBAR, "dbtTipoCodBar"},
                      {P::Dda, R::Painel, "Panel14"},
                      {P::Dda, R::TIPO_CONTA, "cxDBRadioGroup10"},
                      {P::Dda, R::TIPO_DOCUMENTO, "cxDBRadioGroup18"},
                      {P::Credito, R::HORA_CONSULTA_SALDO, "dbeHoraConsultaSaldoPagFor"},
                      {P::Doc, R::CAMPO_LIVRE, "AdrockRadioGroup2"},
                      {P::Doc, R::HORA_CONSULTA_SALDO, "AdrockDBDateTimeEdit4"},
                      {P::Doc, R::TIPO_CONTA, "AdrockDBRadioGroup1"},
                      {P::Doc, R::FINALIDADE_DOC, "AdrockRadioGroup3"},
                      {P::Doc, R::FinalidadeDocD, "AdrockRadioGroup4"},
                      {P::Titulo, R::CODIGO_BARRA, "lb_Linha_Barra", TParteCampo::Rotulo}},
            .Itens = {{P::Credito, R::TIPO_CONTA, &kContaPoupanca},
                      {P::Doc, R::TIPO_CONTA, &kContaDoc},
                      {P::Dda, R::TIPO_CONTA, &kContaPoupanca},
                      {P::Dda, R::TIPO_DOCUMENTO, &kTipoDocumentoPagFor},
                      {P::Doc, R::CAMPO_LIVRE, &kTipoDocTed},
                      {P::Doc, R::FINALIDADE_DOC, &kFinalidadeDocC},
                      {P::Doc, R::FinalidadeDocD, &kFinalidadeDocD},
                      {P::Credito, R::TIPO_DOCUMENTO, &kTipoDocumentoPagFor}},
            .Consultas = {.Bancos = {{.Regra = TRegraCredito::Silenciosa},
                                     {.Pagina = P::Doc, .Regra = TRegraCredito::SoConsulta},
                                     {.Pagina = P::Dda, .Regra = TRegraCredito::Dda}},
                          .Titulo = {.GuardaBanco = TGuarda::Nenhuma},
                          .NomeFavorecidoPessoa = true,
                          .TravaBotaoBanco = true},
            .Regras = RegrasPagFor,
            .Codigo = {.Liga = LigaPagFor, .Mostra = MostraPagFor},
            .CadastroComChavePix = true};
}
