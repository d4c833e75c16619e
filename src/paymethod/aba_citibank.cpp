// Citibank's tab: its description, page rules, modality list and the branch's name.
#include "paymethod/abas_banco.h"

#include "paymethod/escolhas_modalidade.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/stdctrls.h"

namespace {
using namespace OpcoesAbas;
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;
using TRegistro = TRegistroEscolha;

// Citibank's branch name, beside its code on the credit page.
const char *NomeFilialCitiBank(const TAbaBanco &Aba)
{
    // The name comes from the Nomes table in AbaCitibank, where this page and role map to
    // "lblFilialCitiBank", so the rules and FilialCitiBank reach the label through that one entry.
    return NomeFixoNaAba(Aba, P::Credito, R::NomeFilial);
}

// Two page rows split the codes: 071, 072, 073 and 083 go to the credit page and 081 to the title
// page. Two more rules handle the branch, its panel for 073 and its name after any code.
TRegrasBanco RegrasCitibank(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    // The two rows mirror each other: the page one row opens stands in the other's list of
    // remaining pages. A new page has to be added to both lists, or it is left out of the switch.
    L c = SoPagina("credit", {"071", "072", "073", "083"}, credito, {titulo});
    c.MostraPaineis = {favorecido, dados};
    L boleto = SoPagina("collection bills", {"081"}, titulo, {credito});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    return {Aba.Paginas,
            {Linha(c), Linha(boleto), MostraQuando("the issuing branch", {n(P::Credito, R::PainelFilial)}, Em({"073"})),
             // The branch's name follows its code while the credit page is offered, whichever
             // call left it so.
             Sempre("the branch's name", {Faz({credito, NomeFilialCitiBank(Aba)}, [credito](J &j, const F &) {
                        // This runs long after RegrasCitibank has returned, so the page name is
                        // captured by value. The tab is read at that moment, after the page rows
                        // before it in the list.
                        if (static_cast<TTabSheet *>(ControleRegras(j, credito))->TabVisible())
                            FilialCitiBank(j);
                    })})}};
}

const TEscolhasBanco &EscolhasCitibank()
{
    // Every entry but 073 carries this effect, since only the cheque uses a branch. Going from 073
    // to 071 therefore empties CODIGO_FILIAL, while choosing 073 leaves it alone.
    const TEfeito semFilial = [](const TRegistro &r) { r.Limpa({"CODIGO_FILIAL"}); };
    static const TEscolhasBanco b{
        [](const TRegistro &r) {
            // These steps belong to no single code. The purpose and clearing codes are emptied so
            // that values from an earlier modality do not stay, and PessoaFisica is held back to
            // records being inserted.
            r.Inss();
            r.Limpa({"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
            if (r.Inserindo)
                r.PessoaFisica();
        },
        {{"071", "DOC COMPE", semFilial},
         {"072", "Transf. de fundos de uma conta Citibank para outra conta Citibank", semFilial},
         // the branch that issues the cheque
         {"073", "Cheque administrativo"},
         {"081", "Pagamento de título bancário (Ficha de Compensação)", semFilial},
         {"083", "TED (novo)", semFilial}},
        {}};
    return b;
}
} // namespace

TAbaBanco AbaCitibank()
{
    // Escolhas and Regras are given as functions, not called here. The "081" under Boleto is the
    // code of the title page's row in RegrasCitibank, so the two change together. Designated
    // initialisers must keep the order of the struct's fields.
    return {.Nome = "TabCitibank",
            .Banco = 745,
            .Legenda = "CitiBank",
            .Sufixo = "Ctb",
            .Paginas = "pgFormaLancCtb",
            .PaginasBanco = {{"TabCreditoCCCtb", P::Credito, kCredito}, {"TabDupBancariaCtb", P::Titulo, kTitulo}},
            .ListaModalidade = "dbFormaLancamentoCtb",
            .Favorecido = {.Painel = "pnlFavorecidoCtb", .PainelDados = "pnlDadosFavorecidoCtb"},
            .Boleto = {.Edit = "edtCodBarCtb",
                       .Layout = "rgTipoLayoutCtb",
                       .Limpa = "SpeedButton20",
                       .Modalidades = {"081"},
                       .AparaAntes = true,
                       .Led = {.Led = "ComLed6", .Rotulo = "lblCodBarraCtb"}},
            .Nomes = {{P::Credito, R::CODIGO_FILIAL, "dbeFilialCitiBank"},
                      {P::Credito, R::BotaoFilial, "psqFilialCitiBank"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton19"},
                      {P::Credito, R::PainelFilial, "pnlFilialCCCtb"},
                      {P::Credito, R::NomeFilial, "lblFilialCitiBank"}},
            .Consultas = {.Bancos = {{}},
                          .Listas = {{P::Credito, R::BotaoFilial, R::CODIGO_FILIAL, false, 1, TGuarda::Nenhuma}},
                          .TravaBotaoBanco = true},
            .Escolhas = EscolhasCitibank,
            .Regras = RegrasCitibank};
}

void FilialCitiBank(TJanelaRegras &j)
{
    auto *rotulo = dynamic_cast<TLabel *>(ControleRegras(j, NomeFilialCitiBank(AbaDeNome("TabCitibank"))));
    // The tests rely on short-circuiting: the table pointer is checked before Active, and the
    // field is read only from an open table. An empty code blanks the caption and skips the query.
    if (!j.MainTable || !j.MainTable->Active() || CampoRegistro(j, "CODIGO_FILIAL")->AsString().isEmpty()) {
        rotulo->SetCaption(QString());
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The window's SELECT is wrapped as a subquery so that the filter can use its column alias.
    // That text must therefore expose "Código", used here, and "Filial", read below.
    q.SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ * FROM (") + j.SqlFilialCitiBank() +
                   QStringLiteral(") WHERE \"Código\" = :codigo_filial"));
    // The parameter exists only once the SQL text is set, and it needs its value before Open.
    q.ParamByName(QStringLiteral("codigo_filial"))->SetAsString(CampoRegistro(j, "CODIGO_FILIAL")->AsString());
    q.Open();
    // A code without a row gives an empty caption, so the name of the branch shown before does not
    // stay beside it.
    rotulo->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Filial"))->AsString());
}
