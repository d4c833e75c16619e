// HSBC's tab: its modality list, each entry's page and what it sets.
#include "paymethod/codigo_abas.h"
#include "paymethod/lista_aba.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "core/u_funcoes_bd.h"
#include "platform/data/dbtables.h"

#include <optional>

namespace {
// The title page's bank exit on a stored record shown: only for a bank it has.
void BancoTituloHsbcMostrado(const TEntrada &e)
{
    if (e("CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
        e.Janela.DBEdit13Exit(e.C("DBEdit13"));
}

// The favoured bank of the page, 399 where it has none, then the bank field's exit (the
// bank's name; on the title page also its default bar-code type). A stored record shown
// keeps its bank, and only the title page's exit runs.
void Banco399(const TEntrada &e, bool Titulo = false)
{
    if (e.Mostrando) {
        if (Titulo)
            BancoTituloHsbcMostrado(e);
        return;
    }
    if (CampoVazio(e("CODIGO_BANCO_FORNECEDOR")) && e.Grava)
        e("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(399);
    if (Titulo)
        e.Janela.DBEdit13Exit(e.C("DBEdit13"));
    else
        e.Janela.DBEdit6Exit(e.C("DBEdit6"));
}

void ContaHsbc(const TEntrada &e, bool Agencia, bool Conta)
{
    e.Editavel({"dbAgFornHSBC", "dbDigAgFornHSBC"}, Agencia);
    e.Editavel({"dbCcFornHSBC", "dbDigCcFornHSBC"}, Conta);
}

// The social-security payment code, its description and its look-up; hidden, the record
// keeps no code.
void GpsHsbc(const TEntrada &e, bool Visivel)
{
    e.Mostra({"DBEdit11", "lblCodigoPagamentoHSBC", "SpeedButton9", "dbtDescricaoPagamentoHSBC"}, Visivel);
    if (!Visivel)
        e.Limpa({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}

constexpr const char *kFinalidadeHsbc = "rgTipoServicoHSBC";
constexpr const char *kValorHsbc = "dbeValorHSBC";

// What a credit entry of HSBC makes of its page; the amount is left as it is unless said.
struct TCreditoHsbc {
    bool Finalidade = true; // the purpose may be written
    bool Banco399 = true;
    bool Agencia = true, Conta = true;
    std::optional<bool> Valor = {};
    bool Gps = false;
};
TEfeitoLista CreditoHsbc(TCreditoHsbc P, const TEfeitoLista &Antes = {})
{
    return [P, Antes](const TEntrada &e) {
        if (Antes)
            Antes(e);
        e.Editavel({kFinalidadeHsbc}, P.Finalidade);
        if (P.Banco399)
            Banco399(e);
        ContaHsbc(e, P.Agencia, P.Conta);
        if (P.Valor)
            e.Editavel({kValorHsbc}, *P.Valor);
        GpsHsbc(e, P.Gps);
    };
}
} // namespace

const TListaAba &ListaHsbc()
{
    static const TListaAba l = [] {
        // Other banks' titles keep the list's own text as the caption of a stored record.
        TListaAba l{"TabHSBC", {}, {"01", "02", "03", "05", "07", "34", "30", "31"}};
        const TEfeitoLista titulo = [](const TEntrada &e) {
            e.Poe("TIPO_CONTA", "1");
            e.Poe("FINALIDADE_DOC", "1");
        };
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
                 titulo(e);
                 Banco399(e, true);
             }},
            {"31", "Liquidação de Títulos em Carteira em outros Bancos", 1,
             "Liquidação de Títulos em Carteira de Cobrança em outros Bancos",
             [titulo](const TEntrada &e) {
                 // HSBC's own bank is no other bank's
                 if (e("CODIGO_BANCO_FORNECEDOR")->AsInteger() == 399)
                     e.Limpa({"CODIGO_BANCO_FORNECEDOR"});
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
