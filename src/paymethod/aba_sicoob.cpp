// Sicoob's tab: its description and page rules (its modalities are the database's).
#include "paymethod/abas_banco.h"

#include "paymethod/conferencia_titulo.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_lista.h"
#include "paymethod/regras_modalidade.h"

namespace {
using namespace OpcoesAbas;
using namespace RegrasLista;
using P = TTipoPagina;
using R = TPapel;

// The lambda fills an ordinary list and hands it over once, on the first call; from then on the
// list is const and lives until the program ends, so what the rules keep of it by reference stays
// valid. AbaSicoob stores only the address of RegrasSicoob, so building the tab's description does
// not run this.
const TBancoLista &Sicoob()
{
    static const TBancoLista b = [] {
        // The name is the same text as .Nome in AbaSicoob; change both together.
        TBancoLista l = DaAba("TbSSicoob", TGrupoContas::DaPagina);
        // RegrasSicoob repeats these codes for the credit rule, as it does those of boletos (30,
        // 31) and taxes (16 to 18). A new modality has to be added in both places, or its page and
        // its cleaning would follow different lists.
        l.CreditoLimpa = {"01", "03", "05", "41", "43"};
        l.Anteriores = {"01", "03", "05", "41", "43"};
        // A subset of the credit codes: 01 and 05 are left out, here and in the last argument of
        // CreditoSofisaSicoob.
        l.CasaFixa = {"03", "41", "43"};
        l.BoletoLimpa = {"30", "31"};
        l.TributoLimpa = {"16", "17", "18"};
        l.DefaultsSempre = true;
        return l;
    }();
    return b;
}

// Puts the bank's rules together in a fixed order: the opening rule, one for credits, one for
// boletos, one for bills, then the tax rules and last the cleaning. The lists of codes come from
// Sicoob(); the description passed in gives only the favoured party's panel.
TRegrasBanco RegrasSicoob(const TAbaBanco &Aba)
{
    const TBancoLista &b = Sicoob();
    std::vector<TRegraModalidade> regras = {
        Inicio(b, false),
        CreditoSofisaSicoob(b, {"01", "03", "05", "41", "43"}, {"03", "41", "43"}),
        Boleto(b, {"30", "31"}),
        Contas(b),
    };
    // Tributo gives several rules, so they are added one by one. They are moved, as the returned
    // list is not read again here.
    for (TRegraModalidade &r : Tributo(b, {"16", "17", "18"}))
        regras.push_back(std::move(r));
    for (TRegraModalidade &r : Limpeza(b))
        regras.push_back(std::move(r));
    // The second and third places take the outer panel, PnlFavorecidoSicoob, and not PainelDados;
    // the last two take the list's own Favorecido. The rules are moved out, so nothing may use
    // them after this.
    return {b.Paginas, std::move(regras), Aba.Favorecido.Painel, Aba.Favorecido.Painel, b.Favorecido, b.Favorecido};
}

// The favoured party's number, the bank of the bar code, a boleto's code and dates for accounts
// and taxes, and the tax reference and social-security code only for a DARF.
void CompletaTitulo(const TConferenciaTitulo &C)
{
    C.ValidaCnpjCpfFavorecido();
    C.BancoDoCodigo();
    // Only modality 11 has its boleto data demanded here; 30 and 31 pass without this step.
    if (C.Modalidade == u"11")
        C.ExigeBoleto();
    // Every code but 16 empties the four fields, 17 and 18 included. A title typed first as 16 and
    // then changed to 17 thus doesn't keep the reference and payment code of the earlier choice.
    if (C.Modalidade != u"16")
        for (const char *c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                              "ID_PARAMETRO_PAGAMENTO_INSS"})
            C.Registro(c)->Clear();
}
} // namespace

TAbaBanco AbaSicoob()
{
    // Names not given here are formed from the standard ones and the suffix "Sicoob". For a
    // control, .Boleto and .Contas are read before .Nomes, so the layout group of the accounts
    // page comes from .Contas.Grupo; labels come from .Nomes or the standard names only. The %1 in
    // .Blocos becomes the block's number: block 3 is EdtLinDig3SicoobCtaTriComCodigoBarra. The
    // initialisers must keep the order in which the members are declared.
    return {.Nome = "TbSSicoob",
            .Banco = 756,
            .Legenda = "SICOOB",
            .Sufixo = "Sicoob",
            .Paginas = "PgCSicoob",
            .PaginasBanco = {{"TbSCreditoCCSicoob", P::Credito, kCredito},
                             {"TbSDupBancariaSicoob", P::Titulo, kTitulo},
                             {"TbSContasTributosComCodigoBarrasSicoob", P::ContasTributos, kContas},
                             {"TbSTributoSicoob", P::Tributo, "Tributo "}},
            .ListaModalidade = "DBLkC_ModalidadeSicoob",
            .Fonte = TFonteModalidades::BancoDeDados,
            .Favorecido = {.Painel = "PnlFavorecidoSicoob", .PainelDados = "PnlFavorecidoCPF_CNPJSicoob"},
            .Boleto = {.Edit = "EdtCodBarraSicoob",
                       .Layout = "RdGTipoLayoutSicoob",
                       .Limpa = "SpBCodigoBarraSicoob",
                       .Modalidades = {"30", "31"},
                       .PedeBancoFornecedor = true,
                       .Led = {.Led = "ComLedSicoob", .Rotulo = "LblCodBarSicoob"}},
            .Contas = {.Grupo = "RdGTipoLayoutTributosSicoob",
                       .Edit = "EdtCodBarraSicoobCtaTriComCodigoBarra",
                       .Blocos = "EdtLinDig%1SicoobCtaTriComCodigoBarra",
                       .Vencimento = "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
                       .Valor = "edtValorSicoobCtaTriComCodigoBarra",
                       .LimpaCodBar = "SpeedButton30",
                       .LimpaLinha = "SpeedButton32",
                       .Led = {.Led = "ComLedCtoSicoob", .Rotulo = "LblCodBarCtoSicoob"}},
            // The credit page's purpose, complement and TED purpose from the bank's lists.
            .Nomes = {{P::Credito, R::FINALIDADE_DOC, "cmbFinalidadeDocSicoob"},
                      {P::Credito, R::COMP_TIPO_SERVICO, "cmbCompTipoServicoSicoob"},
                      {P::Credito, R::FINALIDADE_TED, "cmbFinalidadeTedSicoob"},
                      {P::Credito, R::CODIGO_BANCO_FORNECEDOR, "DBEdit156"},
                      {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "DBEdtCodBancoFornSicoob"},
                      {P::Credito, R::BotaoBanco, "SpeedButton29"},
                      {P::Titulo, R::BotaoBanco, "SpBBancoFornSicoob"},
                      {P::Titulo, R::NomeBanco, "LblBancoFornSicoob"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton31"},
                      {P::Titulo, R::ID_TIPO_CODBAR, "DBEdTipoCodBarSicoob"},
                      {P::Titulo, R::BotaoTipo, "SpBTipoCodigoBarraSicoob"},
                      {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraSicoob"},
                      {P::Credito, R::CODIGO_COMPENSACAO, "cxDBRadioGroup28"},
                      {P::ContasTributos, R::LAYOUT, "RdGTipoLayoutTributosSicoob"},
                      {P::Tributo, R::EXERCICIO, "LblExercicioSicoob", TParteCampo::Rotulo},
                      {P::Tributo, R::EXERCICIO, "DBEditExercicioSicoob"},
                      {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "Label310", TParteCampo::Rotulo},
                      {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "DBEdit189"},
                      {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "Edt_CodigoPagamentoSicoob"},
                      {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "Label320", TParteCampo::Rotulo},
                      {P::Tributo, R::BotaoCodigoPagamento, "SpBCodigoPagamentoSicoob"},
                      {P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS, "DBText25"},
                      {P::Titulo, R::CODIGO_BARRA, "Label296", TParteCampo::Rotulo},
                      {P::ContasTributos, R::PAGAMENTO_FGTS, "CkBPgtoFGTSSicoob"}},
            .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                      {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, &kIndicativoForma},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}},
            .Consultas = {.Bancos = {{.Regra = TRegraCredito::Lista}},
                          .Titulo = {.Quieto = false, .GuardaBanco = TGuarda::Nenhuma, .GuardaTipo = TGuarda::SemF3},
                          .CodigosPagamento = {{}},
                          .TravaBotaoBanco = true},
            .Regras = RegrasSicoob,
            .ConfereTitulo = {.Completa = CompletaTitulo},
            .CaixaFgts = P::ContasTributos};
}
