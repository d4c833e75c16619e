// HSBC's tab: its description, the favoured party of its rules and its modality list (each entry's page and what it sets).
#include "paymethod/abas_banco.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/lista_aba.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"

#include <optional>

namespace {
using namespace OpcoesAbas;
using J = TJanelaRegras;
using P = TTipoPagina;
using R = TPapel;
using O = std::vector<TOpcaoModalidade>;

// Each pair is the stored code and its text. The order is that of the list, not of the codes: 30
// to 33 and 39 come after 95. Entry 34 of ListaHsbc writes "95" itself, so that code must stay
// here. AbaHsbc keeps the address of this list, which needs it to live as long as the program.
const O kFinalidadeHsbc = {{"10", "Pagamento de Dividendos"},
                           {"20", "Pagamento de Fornecedores"},
                           {"22", "Paramento de Tributos de Impostos"},
                           {"34", "Pagamento de Empréstimos"},
                           {"36", "Pagamento de Comissões"},
                           {"40", "Pagamento de Lojistas "},
                           {"60", "Pagamento Despesas Viajante em Trânsito"},
                           {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
                           {"62", "Reembolso de Despesas"},
                           {"70", "Reembolso Autorizado"},
                           {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"},
                           {"91", "Pagamento Assistência Médica/Odontológica"},
                           {"92", "Pagamento PIS/PASEP"},
                           {"95", "Pagamento da Guia da Previdência Social"},
                           {"30", "Pagamento Salário"},
                           {"31", "Pagamento Adiantamento Salário"},
                           {"32", "Pagamento Décimo Terceiro"},
                           {"33", "Pagamento de Férias"},
                           {"39", "Pagamento Aposentadoria/Outras"}};

// There is no page control and no rule list here, only the tab's name in the remaining four
// fields. Pages and captions are driven by ListaHsbc, through LigaHsbc and MostraHsbc, so a change
// of page behaviour belongs there.
TRegrasBanco RegrasHsbc(const TAbaBanco &Aba)
{
    return {nullptr, {}, Aba.Nome, Aba.Nome, Aba.Nome, Aba.Nome};
}

// The title page's bank exit on a stored record shown: only for a bank it has.
void BancoTituloHsbcMostrado(const TEntrada &e)
{
    // A bank code of 0 does not run the exit, while 341 does. Both title entries come through here
    // when a stored record is shown, entry 30 by way of Banco399.
    if (e("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
        e.Janela.DBEdit13Exit(e.C("DBEdit13"));
}

// The favoured bank of the page, 399 where it has none, then the bank field's exit (the
// bank's name; on the title page also its default bar-code type). A stored record shown
// keeps its bank, and only the title page's exit runs.
void Banco399(const TEntrada &e, bool Titulo = false)
{
    // Returning here keeps a mere display from writing the default bank into the record.
    if (e.Mostrando) {
        if (Titulo)
            BancoTituloHsbcMostrado(e);
        return;
    }
    // Only an empty bank is filled, and only where the entry may write: empty becomes 399, while
    // 341 stays 341.
    if (CampoVazio(e("CODIGO_BANCO_FORNECEDOR")) && e.Grava)
        e("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(399);
    // The exit comes after the default is written, so it works on 399 and not on an empty field.
    // DBEdit13 is the title page's bank field and DBEdit6 the credit page's, as the Nomes table of
    // AbaHsbc has them.
    if (Titulo)
        e.Janela.DBEdit13Exit(e.C("DBEdit13"));
    else
        e.Janela.DBEdit6Exit(e.C("DBEdit6"));
}

// Both pairs are set on each call, to false as well as true, so nothing is left over from the
// entry chosen before. Going from 07, which locks both pairs, to 01 opens them again.
void ContaHsbc(const TEntrada &e, bool Agencia, bool Conta)
{
    e.Editavel({"dbAgFornHSBC", "dbDigAgFornHSBC"}, Agencia);
    e.Editavel({"dbCcFornHSBC", "dbDigCcFornHSBC"}, Conta);
}

// The social-security payment code, its description and its look-up; hidden, the record
// keeps no code.
void GpsHsbc(const TEntrada &e, bool Visivel)
{
    // Each credit entry calls this, not just 34, the one that passes true. Moving from 34 to 01
    // thus hides the four controls and clears both the code and its identifier, which have to go
    // together.
    e.Mostra({"DBEdit11", "lblCodigoPagamentoHSBC", "SpeedButton9", "dbtDescricaoPagamentoHSBC"}, Visivel);
    if (!Visivel)
        e.Limpa({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}

constexpr const char *kGrupoFinalidadeHsbc = "rgTipoServicoHSBC";
constexpr const char *kValorHsbc = "dbeValorHSBC";

// What a credit entry of HSBC makes of its page; the amount is left as it is unless said.
struct TCreditoHsbc {
    // The defaults describe the common credit entry, so ListaHsbc names only the differences.
    // Entry 34 alone turns this one off, because its effect fixes the purpose at "95".
    bool Finalidade = true; // the purpose may be written
    // Entry 03 alone turns this off: a DOC goes to a bank of the user's choice, so 399 is not
    // filled in for it.
    bool Banco399 = true;
    bool Agencia = true, Conta = true;
    // Three states: no value leaves the amount field as the previous entry had it, true opens it
    // and false locks it. Entries 01, 03 and 05 pass true; 02, 07 and 34 pass nothing.
    std::optional<bool> Valor = {};
    bool Gps = false;
};
// Builds the effect of one credit entry from its options, with Antes for what is peculiar to that
// entry. Inside, P is the option set and hides the page-type alias of the same letter.
TEfeitoLista CreditoHsbc(TCreditoHsbc P, const TEfeitoLista &Antes = {})
{
    // The options and Antes are captured by value because the effect is kept in the list and runs
    // after this call has ended.
    return [P, Antes](const TEntrada &e) {
        // Antes is optional, and calling an empty function would throw. It goes first so that the
        // record already holds the entry's own values, such as TIPO_CONTA "2" for 05, when the
        // bank's exit runs.
        if (Antes)
            Antes(e);
        e.Editavel({kGrupoFinalidadeHsbc}, P.Finalidade);
        if (P.Banco399)
            Banco399(e);
        ContaHsbc(e, P.Agencia, P.Conta);
        if (P.Valor)
            e.Editavel({kValorHsbc}, *P.Valor);
        GpsHsbc(e, P.Gps);
    };
}

// The list is built once, on first use, and the same object serves LigaHsbc, MostraHsbc and the
// options in AbaHsbc. An entry added here therefore reaches all three.
const TListaAba &ListaHsbc()
{
    static const TListaAba l = [] {
        // Other banks' titles keep the list's own text as the caption of a stored record.
        TListaAba l{"TabHSBC", {}, {"01", "02", "03", "05", "07", "34", "30", "31"}};
        // Entries 30 and 31 share these two values and differ only in how they treat the bank.
        const TEfeitoLista titulo = [](const TEntrada &e) {
            e.Poe("TIPO_CONTA", "1");
            e.Poe("FINALIDADE_DOC", "1");
        };
        // An entry gives its code, the text in the list, the page's position, the page's caption
        // and its effect. Position 0 is the credit page and 1 the title page, in the order of
        // PaginasBanco; the blank entry has -1, for no page.
        l.Itens = {
            {"01", "Crédito Conta Corrente", 0, "Crédito em Conta Corrente",
             CreditoHsbc({.Valor = true}, [](const TEntrada &e) { e.PoeInserindo("TIPO_CONTA", "1"); })},
            {"02", "Crédito Administrativo", 0, "Crédito Administrativo", CreditoHsbc({.Conta = false})},
            {"03", "DOC - Documento de Crédito", 0, "DOC - Documento de Ordem de Crédito",
             CreditoHsbc({.Banco399 = false, .Valor = true})},
            {"05", "Crédito em Conta Poupança", 0, "Crédito em Conta Poupança",
             CreditoHsbc({.Agencia = false, .Valor = true}, [](const TEntrada &e) { e.Poe("TIPO_CONTA", "2"); })},
            {"07", "Emissão de Cheque Salário", 0, "Emissão de Cheque Salário",
             CreditoHsbc({.Agencia = false, .Conta = false})},
            {"34", "Arrecadação de Tributos Federais", 0, "Arrecadação de Tributos Federeais",
             CreditoHsbc({.Finalidade = false, .Agencia = false, .Conta = false, .Gps = true},
                         [](const TEntrada &e) { e.Poe("FINALIDADE_DOC", "95"); })},
            {"30", "Liquidação de Títulos em Carteira de Cobrança no HSBC", 1,
             "Liquidação de Títulos em Carteira de Cobrança no HSBC",
             [titulo](const TEntrada &e) {
                 // An empty bank becomes 399 here, the opposite of entry 31, which empties a 399.
                 titulo(e);
                 Banco399(e, true);
             }},
            {"31", "Liquidação de Títulos em Carteira em outros Bancos", 1,
             "Liquidação de Títulos em Carteira de Cobrança em outros Bancos",
             [titulo](const TEntrada &e) {
                 // HSBC's own bank is no other bank's
                 if (e("CODIGO_BANCO_FORNECEDOR")->AsInteger() == 399)
                     e.Limpa({"CODIGO_BANCO_FORNECEDOR"});
                 // The bank is dealt with before this point, so the exit below sees the result:
                 // 341 on a shown record runs it, whereas a 399 that was emptied no longer passes
                 // the test for a bank above 0. On a record not being shown, 31 runs no exit.
                 titulo(e);
                 if (e.Mostrando)
                     BancoTituloHsbcMostrado(e);
             },
             true},
            // the blank entry changes nothing
            {"", "", -1, nullptr, {}},
        };
        return l;
    }();
    return l;
}

void LigaHsbc(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    LigaLista(J, ListaHsbc());
}

void MostraHsbc(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    MostraLista(J, ListaHsbc());
}
} // namespace

TAbaBanco AbaHsbc()
{
    // Modalidades is derived from ListaHsbc, so the options need no second list. The title page
    // serves 30 and 31, but only "31" stands under Boleto. Nomes is keyed by page and role
    // together, which lets the bank code have DBEdit6 on one page and DBEdit13 on the other.
    return {.Nome = "TabHSBC",
            .Banco = 399,
            .Legenda = "HSBC",
            .Sufixo = "HSBC",
            .Paginas = "pgFormaLancHSBC",
            .PaginasBanco = {{"TabSheet1", P::Credito, kCredito},
                             {"TabSheet2", P::Titulo, "Liquidação de Títulos em Carteira de Cobrança no HSBC"}},
            .ListaModalidade = "DBComboBox2",
            .Modalidades = OpcoesDaLista(ListaHsbc()),
            .Favorecido = {.Painel = "pnlFavorecidoHSBC",
                           .PainelDados = "pnlDadosFavorecidoHSBC",
                           .Razao = "DBEdit4",
                           .CnpjCpf = "DBEdit5"},
            .Boleto = {.Edit = "edtCodBarHSBC",
                       .Layout = "rgTipoLayoutHSBC",
                       .Limpa = "SpeedButton12",
                       .Modalidades = {"31"},
                       .Led = {.Led = "ComLed2", .Rotulo = "lblCodBarHSBC"}},
            .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "DBEdit6"},
                      {P::Credito, R::BotaoBanco, "SpeedButton8"},
                      {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "DBEdit13"},
                      {P::Titulo, R::BotaoBanco, "SpeedButton10"},
                      {P::Titulo, R::NomeBanco, "Label21"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton11"},
                      {P::Credito, R::BotaoCodigoPagamento, "SpeedButton9"},
                      {P::Credito, R::DESCRICAO_PARAMETRO_PAG_INSS, "dbtDescricaoPagamentoHSBC"},
                      {P::Credito, R::CODIGO_PARAMETRO_PAG_INSS, "DBEdit11"},
                      {P::Credito, R::TIPO_CONTA, "AdrockDBRadioGroup6"},
                      {P::Titulo, R::CODIGO_BARRA, "Label20", TParteCampo::Rotulo}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeHsbc},
                      {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                      {P::Credito, R::TIPO_CONTA, &kContaPoupanca}},
            .Consultas = {.Bancos = {{.Regra = TRegraCredito::Hsbc}},
                          .Titulo = {.GuardaBanco = TGuarda::Nenhuma},
                          .CodigosPagamento = {{.Pagina = P::Credito, .Calado = true, .Guarda = TGuarda::Nenhuma}},
                          .NomeFavorecidoPessoa = true,
                          .TravaBotaoBanco = true},
            .Regras = RegrasHsbc,
            .Codigo = {.Liga = LigaHsbc, .Mostra = MostraHsbc}};
}
