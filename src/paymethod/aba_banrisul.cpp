// Banrisul's tab: its description and page rules (its modalities are the database's), the
// PIX choice of its credit page and the save's PIX checks.
#include "paymethod/abas_banco.h"

#include "paymethod/escolhas_modalidade.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/regras_lista.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/ui/dbctrls.h"

namespace {
using namespace OpcoesAbas;
using namespace RegrasLista;
using F = TFatosModalidade;
using J = TJanelaRegras;
using P = TTipoPagina;
using R = TPapel;
using O = std::vector<TOpcaoModalidade>;

// The order matters as much as the codes, because other code here tests the selected index against
// 4. Indexes 0 to 3 ("01" to "04") are real keys, while index 4 ("05") means that the bank account
// itself identifies the payee. A new key type placed after "05", or a reordering, would need those
// tests changed too.
const O kChavePixBanrisul = {
    {"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}, {"05", "Dados Bancários"}};
// The codes are the values stored in CODIGO_COMPENSACAO, and RegrasBanrisul writes the same three
// literals: "700" for modalities 03 and 05, "018" for 41 and 43, "009" for 45. A code changed here
// must change there as well.
const O kCamaraBanrisul = {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}};

// Built once, on the first call, and then shared by reference for the rest of the program, so the
// rules can refer to it without copying. Being const, it cannot be adjusted by a caller.
const TBancoLista &Banrisul()
{
    static const TBancoLista b = [] {
        TBancoLista l = DaAba("tabBanrisul", TGrupoContas::DoBoleto);
        l.Conta = ContaDaAba("tabBanrisul");
        l.CreditoLimpa = {"01", "03", "10", "41", "43", "45"};
        l.Anteriores = {"01", "10", "03", "41", "43", "45"};
        l.CasaFixa = {"03", "41", "43", "10"};
        // The same three codes go to Boleto in RegrasBanrisul, and the three on the next line go
        // to Tributo. A modality moved to or from one of those pages has to be considered in both
        // places.
        l.BoletoLimpa = {"20", "30", "31"};
        l.TributoLimpa = {"16", "17", "18"};
        l.DefaultsSempre = false;
        return l;
    }();
    return b;
}

// A field of Banrisul's credit page, by its role in the tab's description.
const char *NomeCreditoBanrisul(TPapel Papel)
{
    // The bare pointer is kept by the rules' lambdas, which copy the address and not the text. The
    // name must therefore live as long as the rules, which the characters of a temporary string
    // would not.
    return NomeFixoNaAba(AbaDeNome("tabBanrisul"), TTipoPagina::Credito, Papel);
}

// Banrisul's key-type click: a key names the account, whose fields are then read-only.
TAcaoModalidade ChaveDecideConta()
{
    // Calls the same function as the click handler set in LigaBanrisul, so applying the rules and
    // clicking the key type leave the account fields in the same state.
    return Faz({NomeCreditoBanrisul(TPapel::TIPO_CHAVE)}, [](J &j, const F &) { TipoChavePixBanrisul(j.Janela()); });
}

// Builds the page rules from the shared list rather than from its argument. The groups build on
// each other: "credit" also covers 45 and puts the page in its non-PIX state, "PIX by key" then
// reverses that for 45 alone, and the key type last decides about the account. With the first two
// exchanged, a PIX payment would end with its own controls disabled.
TRegrasBanco RegrasBanrisul(const TAbaBanco &)
{
    const TBancoLista &b = Banrisul();
    // The PIX panel, key type and account type; the key.
    const char *pix[] = {NomeCreditoBanrisul(TPapel::PainelPix), NomeCreditoBanrisul(TPapel::TIPO_CHAVE),
                         NomeCreditoBanrisul(TPapel::TIPO_CONTA)};
    const char *chave = NomeCreditoBanrisul(TPapel::CHAVE_PIX);
    const Codigos CreditoBanrisul = {"01", "03", "05", "10", "41", "43", "45"};
    // Starts by resetting whatever another modality may have left: the clearing choice enabled,
    // the three PIX controls disabled, the key read-only and the account writable. The lambda at
    // the end then narrows this by modality, so it has to follow the reset that enables the
    // clearing choice.
    std::vector<TAcaoModalidade> credito = Junta<TAcaoModalidade>(
        {MostraPagina(b, b.Credito),
         {Acao<J, F>(TAjuste::Habilita, {b.Camara}), Acao<J, F>(TAjuste::Desabilita, {pix[0], pix[1], pix[2]}),
          Acao<J, F>(TAjuste::SoLeitura, {chave}), Acao<J, F>(TAjuste::Escreve, {b.Conta.begin(), b.Conta.end()}),
          Acao<J, F>(TAjuste::Habilita, {NomeCreditoBanrisul(TPapel::BotaoBanco)}), NomeiaBancoCredito(b.BancoCredito),
          Faz({b.Camara}, [camara = b.Camara](J &j, const F &f) {
              // These modalities settle the clearing by themselves, so the user gets no choice.
              // Codes 01 and 10 are absent and keep the control as the reset above left it,
              // enabled.
              if (CodigoEm(f.Modalidade, {"03", "05", "41", "43", "45"}))
                  Ajusta(ControleRegras(j, camara), TAjuste::Desabilita);
              // What follows writes to the record. When Gravando is false the rule stops here,
              // having changed the control's state but not CODIGO_COMPENSACAO.
              if (!f.Gravando)
                  return;
              // For example, 05 stores "700" and 41 stores "018". Codes 01 and 10 match neither
              // branch and keep the value they have, and 45 gets its "009" from the "PIX by key"
              // group.
              if (CodigoEm(f.Modalidade, {"03", "05"}))
                  Poe(j, "CODIGO_COMPENSACAO", "700");
              else if (CodigoEm(f.Modalidade, {"41", "43"}))
                  Poe(j, "CODIGO_COMPENSACAO", "018");
          })}});
    // The key type's group is given all the credit codes, not just 45, and stands after "PIX by
    // key" because both touch what the user may edit: that group opens the key, then the key type
    // has its say on the account.
    std::vector<TRegraModalidade> regras = {
        Inicio(b, true),
        Grupo("credit", CreditoBanrisul, std::move(credito)),
        Grupo("PIX by key", {"45"},
              {Acao<J, F>(TAjuste::Habilita, {pix[0], pix[1], pix[2], chave}), Acao<J, F>(TAjuste::Escreve, {chave}),
               Acao<J, F>(TAjuste::Desabilita, {b.Camara}), Grava("CODIGO_COMPENSACAO", "009")}),
        Grupo("credit: the account's fields follow the key type", CreditoBanrisul, {ChaveDecideConta()}),
        Boleto(b, {"20", "30", "31"}),
        Contas(b),
    };
    for (TRegraModalidade &r : Tributo(b, {"16", "17", "18"}))
        regras.push_back(std::move(r));
    // The clearing rules are added before the new-record PIX rule below, so the "009" and the
    // supplier's key which that rule writes come later in the list than the clearing.
    for (TRegraModalidade &r : Limpeza(b))
        regras.push_back(std::move(r));
    // A new PIX record: the clearing is PIX's; the account goes unless the key is the
    // account itself, the key the supplier's where there is none.
    regras.push_back({QStringLiteral("a new record: a PIX transfer"),
                      [](const F &f) { return f.Inserindo && f.Modalidade == u"45"; },
                      {Faz({pix[1]},
                           [tipoChave = pix[1]](J &j, const F &) {
                               // Set again for a record being inserted, apart from the "PIX by
                               // key" group, since this rule has its own condition: Inserindo
                               // together with modality 45.
                               Poe(j, "CODIGO_COMPENSACAO", "009");
                               // With a key type from 0 to 3 the payee is found by key, so the
                               // account and any earlier key type and key are dropped. With 4,
                               // "Dados Bancários", the block is skipped, because the account is
                               // then the payment's destination.
                               if (ItemControle(ControleRegras(j, tipoChave)) < 4) {
                                   LimpaConta(j);
                                   Limpa(j, {"TIPO_CHAVE", "CHAVE_PIX"});
                               }
                               LimpaQrCodeEBlocos(j);
                               // Has to come after the clearing above, which would otherwise erase
                               // the key just taken from the supplier. ChaveDecideConta follows as
                               // a separate action because the key type may have changed by then.
                               ChavePixDoFornecedor(j);
                           }),
                       ChaveDecideConta()},
                      {}});
    // The same list fills the four panel places, as this tab names one panel,
    // PnlBanrisulFavorecido, for both the favoured party and their data.
    return {b.Paginas, std::move(regras), b.Favorecido, b.Favorecido, b.Favorecido, b.Favorecido};
}

// Finds a credit-page control in the given window by its role, so the event code and the save
// check depend on the tab's description and not on control names. Callers cast the result to the
// class they need.
TControl *ControleCredito(TF_Titulo_Pagar_Detalhe_Modalidade &J, TPapel Papel)
{
    return J.Controle(NomeNaAba(AbaDeNome("tabBanrisul"), TTipoPagina::Credito, Papel));
}

// Attaches the two click handlers of the credit page. Both controls must be TDBRadioGroup, because
// the cast results are used directly. The handlers keep a reference to the window, which has to
// outlive them.
void LigaBanrisul(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    ConfereControlesBanrisul(J.Janela());
    // This assignment replaces any handler the clearing group had, unlike the key type's below,
    // which keeps the earlier one.
    dynamic_cast<TDBRadioGroup *>(ControleCredito(J, TPapel::CODIGO_COMPENSACAO))->OnChange = [&J](TObject *) {
        CamaraCompensacaoBanrisul(J.Janela());
    };
    // The key type's click beside the key-length change every PIX group has.
    auto *tipo = dynamic_cast<TDBRadioGroup *>(ControleCredito(J, TPapel::TIPO_CHAVE));
    // The capture is evaluated before the assignment, so tamanho holds the previous handler and
    // the new one calls it first. LigaBanrisul must therefore run after the common PIX handler is
    // attached; in the other order, the key-length handler would be lost or this one overwritten.
    tipo->OnChange = [&J, tamanho = tipo->OnChange](TObject *s) {
        tamanho(s);
        TipoChavePixBanrisul(J.Janela());
    };
}

// Checks PIX in both directions before a save: the PIX clearing is refused with another modality,
// and modality 45 needs a key type and, for real keys, the key. Other payments leave at the second
// test.
void ConfereGravacaoBanrisul(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    const QString modalidade = CampoRegistro(J, "MODALIDADE_PAGAMENTO")->AsString();
    // Catches, for example, modality 03 with PIX chosen as the clearing.
    if (CamaraBanrisulPix(J.Janela()) && modalidade != u"45")
        RecusaSomentePix();
    if (modalidade != u"45")
        return;
    auto *tipo = dynamic_cast<TDBRadioGroup *>(ControleCredito(J, TPapel::TIPO_CHAVE));
    auto *chave = dynamic_cast<TDBMemo *>(ControleCredito(J, TPapel::CHAVE_PIX));
    // A control that is absent or of another class counts as -1, the same as no selection, and
    // ends in the refusal below.
    const int item = tipo ? tipo->ItemIndex() : -1;
    // Must precede the key test, since -1 is also less than 4 and would otherwise bring the
    // message about the key instead of the one about its type.
    if (item < 0)
        RecusaPix(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                 "campo \"Tipo PIX\" prenchido! Por favor verifique"));
    // Indexes 0 to 3 need a key, and one made of blanks counts as empty. Index 4 passes without a
    // key, as the account stands in for it.
    if (item < 4 && (!chave || chave->Text().trimmed().isEmpty()))
        RecusaPix(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                                 "campo \"CHAVE PIX\" prenchido! Por favor verifique"));
}
} // namespace

// Describes the tab by control names and connects it to the rules and checks above. Those find the
// tab again by the literal "tabBanrisul", so .Nome and the literals must change together.
TAbaBanco AbaBanrisul()
{
    // In .Nomes a field and its label share page and role, and TParteCampo::Rotulo tells them
    // apart. The block names carry %1 for the block's number, with Bloco1 kept separately because
    // its name starts with a capital E. .Itens holds addresses of option lists, so those must stay
    // at namespace scope and not become locals.
    return {
        .Nome = "tabBanrisul",
        .Banco = 41,
        .Legenda = "Banrisul",
        .Sufixo = "Banrisul",
        .Paginas = "pgcBanrisulTipoDocumentos",
        .PaginasBanco = {{"tabBanrisulContaCorrente", P::Credito, kCredito},
                         {"tabBanrisulTT", P::Titulo, kTitulo},
                         {"tabBanrisulContasTributosComCodigoBarras", P::ContasTributos, kContas},
                         {"tabBanrisulTributo", P::Tributo, "Tributo"}},
        .ListaModalidade = "cmbBanrisulModalidade",
        .Fonte = TFonteModalidades::BancoDeDados,
        .Favorecido = {.Painel = "PnlBanrisulFavorecido",
                       .PainelDados = "PnlBanrisulFavorecido",
                       .Razao = "edtBanrisulFavorecido"},
        .Boleto = {.Edit = "edtBanrisulCodBarraTT",
                   .Layout = "rgpBanrisulTipoLayout",
                   .Limpa = "btnBanrisulCodBarraLimpa",
                   .Modalidades = {"30", "31"},
                   .PedeBancoFornecedor = true,
                   .Led = {.Led = "ComLed13", .Rotulo = "lblCodBarBrd", .RotuloDeOutraPagina = true},
                   .MantemLayout = true},
        .Contas = {.Grupo = "RdGTipoLayoutTributosBanrisul",
                   .Edit = "EdtCodBarraBanrisulCtaTriComCodigoBarra",
                   .Blocos = "edtLinDig%1BanrisulCtaTriComCodigoBarra",
                   .Bloco1 = "EdtLinDig%1BanrisulCtaTriComCodigoBarra",
                   .Vencimento = "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
                   .Valor = "edtValorBanrisulCtaTriComCodigoBarra",
                   .LimpaCodBar = "SpeedButton39",
                   .LimpaLinha = "btnBanrisulCodBrrasLimpaLinhaDigitavel",
                   .FocoNoInicio = true,
                   .MantemLayout = true},
        // The credit page's purpose, complement and TED purpose from the bank's lists.
        .Nomes = {{P::Credito, R::FINALIDADE_DOC, "cmbFinalidadeDocBanrisul"},
                  {P::Credito, R::COMP_TIPO_SERVICO, "cmbCompTipoServicoBanrisul"},
                  {P::Credito, R::FINALIDADE_TED, "cmbFinalidadeTedBanrisul"},
                  {P::Credito, R::CODIGO_BANCO_FORNECEDOR, "edtBanrisulBancoFornecedor"},
                  {P::Credito, R::BotaoBanco, "btnBanrisulBancoFornecedor"},
                  {P::Credito, R::CODIGO_AGENCIA_FORNECEDOR, "edtBanrisulAgenciaFornecedor"},
                  {P::Credito, R::DIGITO_AGENCIA_FORNECEDOR, "edtBanrisulDigitoAgenciaFornecedor"},
                  {P::Credito, R::CONTA_CORRENTE_FORNECEDOR, "edtBanrisulContaCorrenteFornecedor"},
                  {P::Credito, R::DIGITO_CONTA_FORNECEDOR, "edtBanrisulDigitoContaCorrenteFornecedor"},
                  {P::Credito, R::TIPO_CONTA, "ckb_Banrisul_tipo_conta_pix"},
                  {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edtBanrisulBancoFornecedorTT"},
                  {P::Titulo, R::BotaoBanco, "btnBanrisulBancoTT"},
                  {P::Titulo, R::NomeBanco, "LblBancoFornBanrisul"},
                  {P::Titulo, R::CadastroBanco, "SpeedButton35"},
                  {P::Titulo, R::BotaoTipo, "btnBanrisulTipoCodigoBarra"},
                  {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraBanrisul"},
                  {P::Titulo, R::ID_TIPO_CODBAR, "edtBanrisulTipoCodBarraTT"},
                  {P::Credito, R::CODIGO_COMPENSACAO, "rgpBanrisulCamaraCompensacao"},
                  {P::Credito, R::TIPO_CHAVE, "ckb_Banrisul_tipo_chave_pix"},
                  {P::Credito, R::CHAVE_PIX, "edt_Banrisul_chave_pix"},
                  {P::Credito, R::PainelPix, "pnlBanrisulPix"},
                  {P::Tributo, R::TIPO_CONTRIBUINTE, "rgpBanrisulTributoTipo"},
                  {P::Tributo, R::EXERCICIO, "LblExercicioBanrisul", TParteCampo::Rotulo},
                  {P::Tributo, R::EXERCICIO, "edtExercicioBanrisul"},
                  {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "lblBanrisulTributoNumeroReferencia", TParteCampo::Rotulo},
                  {P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, "edtBanrisulTributoNumeroReferencia"},
                  {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "edtBanrisulTributoCodPagamento"},
                  {P::Tributo, R::CODIGO_PARAMETRO_PAG_INSS, "lblBanrisulTributoCodPagamento", TParteCampo::Rotulo},
                  {P::Tributo, R::BotaoCodigoPagamento, "btnBanrisulTributoCodPagamento"},
                  {P::Tributo, R::DESCRICAO_PARAMETRO_PAG_INSS, "ettBanrisulTributoCodPagamento"},
                  {P::Titulo, R::CODIGO_BARRA, "lblBanrisulCodBarras", TParteCampo::Rotulo},
                  {P::ContasTributos, R::LAYOUT, "RdGTipoLayoutTributosBanrisul"},
                  {P::ContasTributos, R::PAGAMENTO_FGTS, "cxDBCheckBox2"}},
        .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraBanrisul},
                  {P::Credito, R::TIPO_CHAVE, &kChavePixBanrisul},
                  {P::Credito, R::TIPO_CONTA, &kContaPix},
                  {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2}},
        .Consultas = {.Bancos = {{.Regra = TRegraCredito::Lista}},
                      .Titulo = {.Quieto = false, .GuardaBanco = TGuarda::Nenhuma, .GuardaTipo = TGuarda::BotaoVisivel},
                      .CodigosPagamento = {{}},
                      .NomeFavorecidoPessoa = true},
        .Regras = RegrasBanrisul,
        .Codigo = {.Liga = LigaBanrisul, .ConfereGravacao = ConfereGravacaoBanrisul},
        .CadastroComChavePix = true,
        .CaixaFgts = P::ContasTributos};
}
