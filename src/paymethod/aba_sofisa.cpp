// Sofisa's tab: its description and page rules (its modalities are the database's).
#include "paymethod/abas_banco.h"

#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_lista.h"
#include "paymethod/regras_modalidade.h"

namespace {
using namespace OpcoesAbas;
using namespace RegrasLista;
using F = TFatosModalidade;
using J = TJanelaRegras;
using P = TTipoPagina;
using R = TPapel;

// Built on the first call and shared by all later ones, as the list is static.
const TBancoLista &Sofisa()
{
    // 04 is a credit as the others of the page's list: its defaults too.
    static const TBancoLista b = [] {
        // The accounts group is taken from the boleto here, where Sicoob takes it from the page.
        TBancoLista l = DaAba("tabSofisa", TGrupoContas::DoBoleto);
        l.CreditoLimpa = {"01", "03", "04", "05", "41", "43", "44", "50", "70"};
        // 04, 50 and 70 are in the list above but not in this one, so the two can't be merged.
        l.Anteriores = {"01", "03", "05", "41", "43", "44"};
        // The codes given again as the last argument of CreditoSofisaSicoob; the two lists must
        // agree.
        l.CasaFixa = {"03", "41", "43", "44"};
        l.BoletoLimpa = {"30", "31"};
        // The twelve tax codes, 16 to 27 without a gap, are written again in the call to Tributo;
        // a code added to one list belongs in the other too.
        l.TributoLimpa = {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"};
        l.DefaultsSempre = true;
        return l;
    }();
    return b;
}

// Finds the PIX controls by their roles first, then lists the rules: opening, credit, boleto,
// bills, PIX, taxes, cleaning and, at the end, the clearing of a new PIX record. The description
// is used only to find names; codes and panels come from Sofisa().
TRegrasBanco RegrasSofisa(const TAbaBanco &aba)
{
    const TBancoLista &b = Sofisa();
    // The PIX page's key type and key (typed for a payment by key), its QR code and its payment type.
    const std::vector<const char *> chave = {NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::TIPO_CHAVE),
                                             NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::CHAVE_PIX)};
    // NomeFixoNaAba throws when the tab has no name for a role, so a PIX field lost from the
    // description stops the building of the rules instead of giving a null name to one of them.
    // The text it returns lasts as long as the program, which is why the lambda below can keep the
    // bare pointer.
    const char *qrCode = NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::PIX_QRCODE);
    // On the PIX page the payment type is held under the role FINALIDADE_DOC, the same role that
    // names the purpose on the credit page; the page tells the two controls apart.
    const char *tipoPagamento = NomeFixoNaAba(aba, TTipoPagina::Pix, TPapel::FINALIDADE_DOC);
    // The PIX group shows its page first and then sets the fields, for both 45 and 47. The payment
    // type is listed among the controls of that action, but the lambda does not capture it and
    // neither enables nor disables it.
    std::vector<TRegraModalidade> regras = {
        Inicio(b, false),
        CreditoSofisaSicoob(b, {"01", "03", "04", "05", "41", "43", "44", "50", "70"}, {"03", "41", "43", "44"}),
        Boleto(b, {"30", "31"}),
        Contas(b),
        Grupo("PIX", {"45", "47"},
              Junta<TAcaoModalidade>({MostraPagina(b, b.Pix),
                                      {Faz({chave[0], chave[1], qrCode, tipoPagamento},
                                           [chave, qrCode](J &j, const F &f) {
                                               // 45 is payment by key: key type and key are enabled
                                               // and the QR code disabled. The group's other code,
                                               // 47, gives the reverse. Exactly one of the two ways
                                               // of paying is thus open for typing.
                                               const bool porChave = f.Modalidade == u"45";
                                               for (const char *c : chave)
                                                   Ajusta(ControleRegras(j, c),
                                                          porChave ? TAjuste::Habilita : TAjuste::Desabilita);
                                               // The opposite of the key fields; both choices must
                                               // hang on the same flag, or the two ways could be
                                               // open together.
                                               Ajusta(ControleRegras(j, qrCode),
                                                      porChave ? TAjuste::Desabilita : TAjuste::Habilita);
                                               // The payment type is written only while saving, and
                                               // then replaces whatever was there with 01. Without
                                               // the test, just applying the rules to a record on
                                               // display would change its data.
                                               if (f.Gravando)
                                                   Poe(j, "FINALIDADE_DOC", "01");
                                           })}})),
    };
    // The returned rules are moved one by one into the list, after those of the pages.
    for (TRegraModalidade &r : Tributo(b, {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"}))
        regras.push_back(std::move(r));
    for (TRegraModalidade &r : Limpeza(b))
        regras.push_back(std::move(r));
    // Empties what an earlier choice may have left in a record being inserted: account, key type,
    // key, QR code and blocks. It is added after Limpeza, so it stands last in the list.
    regras.push_back({QStringLiteral("a new record: PIX"),
                      [](const F &f) {
                          // Both conditions are needed: a stored PIX record opened for editing is
                          // not being inserted, so it keeps its key or QR code, and codes other
                          // than 45 and 47 are left to the other rules.
                          return f.Inserindo && CodigoEm(f.Modalidade, {"45", "47"});
                      },
                      {Faz([](J &j, const F &) {
                          // The same clearing serves 45 and 47, so neither the key nor the QR code
                          // survives a change from one to the other in a new record.
                          LimpaConta(j);
                          Limpa(j, {"TIPO_CHAVE", "CHAVE_PIX"});
                          LimpaQrCodeEBlocos(j);
                      })},
                      {}});
    // All four panels come from the list's Favorecido, unlike Sicoob, which takes two of them from
    // the description.
    return {b.Paginas, std::move(regras), b.Favorecido, b.Favorecido, b.Favorecido, b.Favorecido};
}
} // namespace

TAbaBanco AbaSofisa()
{
    // .Razao replaces the standard name, so NomeRazaoFavorecido gives edtSofisaFavorecido; the
    // value, not set here, is looked up as dbeValorSofisa. Painel and PainelDados are the same
    // control on this tab. The four PIX entries of .Nomes are the ones RegrasSofisa asks for by
    // role, and ChavesPixDasAbas finds the key only through its entry there, so that one can't be
    // left to the standard names.
    return {
        .Nome = "tabSofisa",
        .Banco = 637,
        .Legenda = "Sofisa",
        .Sufixo = "Sofisa",
        .Paginas = "pgcSofisaTipoDocumentos",
        .PaginasBanco = {{"tabSofisaContaCorrente", P::Credito, kCredito},
                         {"tabSofisaTT", P::Titulo, kTitulo},
                         {"tabSofisaContasTributosComCodigoBarras", P::ContasTributos, kContas},
                         {"tabSofisaTributo", P::Tributo, "Tributo"},
                         {"tabSofisaPIX", P::Pix, "PIX"}},
        .ListaModalidade = "cmbSofisaModalidade",
        .Fonte = TFonteModalidades::BancoDeDados,
        .Favorecido = {.Painel = "pnlSofisaFavorecido",
                       .PainelDados = "pnlSofisaFavorecido",
                       .Razao = "edtSofisaFavorecido"},
        .Boleto = {.Edit = "edtSofisaCodBarraTT",
                   .Layout = "rgpSofisaTipoLayout",
                   .Limpa = "btnSofisaCodBarraLimpa",
                   .Modalidades = {"30", "31"},
                   .PedeBancoFornecedor = true,
                   .Led = {.Led = "ComLed12", .Rotulo = "lblCodBarBrd", .RotuloDeOutraPagina = true},
                   .MantemLayout = true},
        .Contas = {.Grupo = "RdGTipoLayoutTributosSofisa",
                   .Edit = "EdtCodBarraSofisaCtaTriComCodigoBarra",
                   .Blocos = "EdtLinDig%1SofisaCtaTriComCodigoBarra",
                   .Vencimento = "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
                   .Valor = "edtValorSofisaCtaTriComCodigoBarra",
                   .LimpaCodBar = "btnCodBarraSofisaCtaTriComCodigoBarra",
                   .LimpaLinha = "btnSofisaCodBrrasLimpaLinhaDigitavel",
                   .FocoNoInicio = true,
                   .MantemLayout = true},
        // The credit page's purpose, complement and TED purpose from the bank's lists.
        .Nomes = {{P::Credito, R::FINALIDADE_DOC, "cmbFinalidadeDocSofisa"},
                  {P::Credito, R::COMP_TIPO_SERVICO, "cmbCompTipoServicoSofisa"},
                  {P::Credito, R::FINALIDADE_TED, "cmbFinalidadeTedSofisa"},
                  {P::Credito, R::CODIGO_BANCO_FORNECEDOR, "edtSofisaBancoFornecedor"},
                  {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edtSofisaBancoFornecedorTT"},
                  {P::Credito, R::BotaoBanco, "btnSofisaBancoFornecedor"},
                  {P::Titulo, R::BotaoBanco, "btnSofisaBancoTT"},
                  {P::Titulo, R::NomeBanco, "LblBancoFornSofisa"},
                  {P::Titulo, R::CadastroBanco, "SpeedButton36"},
                  {P::Titulo, R::BotaoTipo, "btnSofisaTipoCodigoBarra"},
                  {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraSofisa"},
                  {P::Titulo, R::ID_TIPO_CODBAR, "edtSofisaTipoCodBarraTT"},
                  {P::Credito, R::CODIGO_COMPENSACAO, "rgpSofisaCamaraCompensacao"},
                  {P::Pix, R::CHAVE_PIX, "edt_Sofisa_chave_pix"},
                  {P::Pix, R::TIPO_CHAVE, "ckb_Sofisa_tipo_chave_pix"},
                  {P::Pix, R::PIX_QRCODE, "edt_sofisa_pix_qrcode"},
                  {P::Pix, R::FINALIDADE_DOC, "ckb_sofisa_tipo_do_pagamento"},
                  {P::Tributo, R::EXERCICIO, "LblExercicioSofisa", TParteCampo::Rotulo},
                  {P::Tributo, R::EXERCICIO, "edtExercicioSofisa"},
                  {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "lblSofisaTributoNumeroReferencia", TParteCampo::Rotulo},
                  {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "edtSofisaTributoNumeroReferencia"},
                  {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "edtSofisaTributoCodPagamento"},
                  {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "lblSofisaTributoCodPagamento", TParteCampo::Rotulo},
                  {P::Tributo, R::BotaoCodigoPagamento, "btnSofisaTributoCodPagamento"},
                  {P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS, "ettSofisaTributoCodPagamento"},
                  {P::Titulo, R::CODIGO_BARRA, "lblSofisaCodBarras", TParteCampo::Rotulo},
                  {P::ContasTributos, R::LAYOUT, "RdGTipoLayoutTributosSofisa"},
                  {P::ContasTributos, R::PAGAMENTO_FGTS, "cxDBCheckBox1"}},
        .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraDocTed},
                  {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, &kIndicativoForma},
                  {P::Pix, R::FINALIDADE_DOC, &kFinalidadeBradesco},
                  {P::Pix, R::TIPO_CHAVE, &kChavePix},
                  {P::Pix, R::TIPO_CONTA, &kContaPix},
                  {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}},
        .Consultas = {.Bancos = {{.Regra = TRegraCredito::Lista}},
                      .Titulo = {.Quieto = false, .GuardaBanco = TGuarda::Nenhuma, .GuardaTipo = TGuarda::BotaoVisivel},
                      .CodigosPagamento = {{}},
                      .NomeFavorecidoPessoa = true},
        .Regras = RegrasSofisa,
        .CadastroComChavePix = true,
        .CaixaFgts = P::ContasTributos};
}
