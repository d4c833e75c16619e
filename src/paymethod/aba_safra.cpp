// Safra's tab: its description and page rules (its modalities are the database's); its
// clearing group shares Banrisul's handler.
#include "paymethod/abas_banco.h"

#include "paymethod/consultas_aba.h"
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

// The same three codes are written by the "transfers and credit" rule in RegrasSafra, which picks
// one from the modality. A code changed here has to change there, or the group would have no item
// for the stored value.
const O kCamaraSafra = {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}};
// OUT is the default document type: the rules write it by its code, so it must stay in this list.
const O kTipoDocumentoSafra = {{"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"},         {"NFF", "NFF"},
                               {"BLQ", "Bloqueto"},  {"OUT", "Outros"},     {"NP", "Nota Promissória"}};
// One list serves the credit and the title page, as both groups are bound to
// INDICATIVO_FORMA_PAGAMENTO. The rules use 01 as the default.
const O kOcorrenciaSafra = {{"01", "Inclusão"},    {"02", "Alteração"}, {"03", "Exclusão"},
                            {"04", "Autorização"}, {"05", "Bloqueio"},  {"06", "Desbloqueio"}};

// Builds rules meant to run from top to bottom: first both pages are hidden, then the group
// holding the modality shows its page and fills it, and last come the defaults and clean-up of a
// new record. The actions run after this function has returned, so they capture names by value and
// never the local helpers.
TRegrasBanco RegrasSafra(const TAbaBanco &aba)
{
    using P = TTipoPagina;
    using R = TPapel;
    // Holds the description by reference, which is fine while the rules are being built; an action
    // must capture the name it returns, not this helper.
    const auto n = [&aba](P Pagina, R Papel) { return NomeFixoNaAba(aba, Pagina, Papel); };
    const char *paginas = aba.Paginas, *credito = PaginaDaAba(aba, P::Credito), *titulo = PaginaDaAba(aba, P::Titulo);
    const char *favorecido = aba.Favorecido.Painel, *codBar = aba.Boleto.Edit;
    const char *painelCamara = n(P::Credito, R::PainelCamara), *camara = n(P::Credito, R::CODIGO_COMPENSACAO);
    // Undoes the first rule for one page: the page control becomes visible again, then the page
    // itself, and only then is the page made the active one.
    const auto mostra = [&](const char *Pagina) {
        return std::vector<TAcaoModalidade>{Mostra({paginas}), Acao<J, F>(TAjuste::MostraPagina, {Pagina}),
                                            Ativa(Pagina)};
    };
    // Setting a bound group's item stores the item's value in its column.
    const auto item = [](const char *Grupo, const char *Valor, bool SoSemEscolha) {
        // With SoSemEscolha an item already chosen is left alone. The collection group passes
        // true, so a stored "NF" survives; the credit group passes false, so "OUT" replaces it.
        // Nothing is written unless the facts say Gravando, and a control that is absent or not a
        // TDBRadioGroup is passed over.
        return Faz({Grupo}, [Grupo, Valor, SoSemEscolha](J &j, const F &f) {
            auto *g = dynamic_cast<TDBRadioGroup *>(ControleRegras(j, Grupo));
            if (!f.Gravando || !g || (SoSemEscolha && g->ItemIndex() >= 0))
                return;
            // Writes to the column the group is bound to, so the caller needs to know the
            // control's name only. The temporary Latin-1 bytes last until the end of this
            // statement, long enough for the lookup.
            CampoRegistro(j, g->DataField().toLatin1().constData())->SetAsString(QString::fromLatin1(Valor));
        });
    };
    // The order matters: the first rule has no condition and hides both pages, so any rule that
    // shows one has to come after it. It also clears the clearing code, which the transfers rule
    // then sets.
    std::vector<TRegraModalidade> regras = {
        {QStringLiteral("nothing shown but the favoured party"),
         {},
         {Esconde({paginas}), Acao<J, F>(TAjuste::EscondePagina, {credito, titulo}), Mostra({favorecido}),
          Faz([](J &j, const F &f) {
              // Restricted to inserting, so that opening a stored payment does not wipe its
              // clearing code and key type.
              if (f.Inserindo)
                  Limpa(j, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
          })},
         {}},
        Grupo(
            "credit", {"CC", "DOC", "TED", "CHQ"},
            Junta<TAcaoModalidade>(
                {mostra(credito),
                 {Faz({painelCamara},
                      [painelCamara](J &j, const F &f) {
                          // Needs both branches: the panel keeps its state between choices, so
                          // after CHQ has hidden it, a change to TED must show it again.
                          Ajusta(ControleRegras(j, painelCamara),
                                 f.Modalidade == u"CHQ" ? TAjuste::Esconde : TAjuste::Mostra);
                      }),
                  Acao<J, F>(TAjuste::Escreve,
                             {n(P::Credito, R::CODIGO_BANCO_FORNECEDOR), n(P::Credito, R::CODIGO_AGENCIA_FORNECEDOR),
                              n(P::Credito, R::DIGITO_AGENCIA_FORNECEDOR), n(P::Credito, R::CONTA_CORRENTE_FORNECEDOR),
                              n(P::Credito, R::DIGITO_CONTA_FORNECEDOR)}),
                  Acao<J, F>(TAjuste::Habilita, {n(P::Credito, R::BotaoBanco)}),
                  NomeiaBancoCredito(n(P::Credito, R::CODIGO_BANCO_FORNECEDOR)),
                  item(n(P::Credito, R::TIPO_DOCUMENTO), "OUT", false),
                  item(n(P::Credito, R::INDICATIVO_FORMA_PAGAMENTO), "01", false)}})),
        Grupo("transfers and credit", {"CC", "DOC", "TED"},
              {Legenda(credito, QStringLiteral("DOC / TED / Crédito em Conta")),
               Faz({camara},
                   [](J &j, const F &f) {
                       // The group admits three modalities, so the last branch can only be CC: DOC
                       // gives 01, TED gives 02 and CC gives 03. The clearing group is disabled
                       // right after, which keeps the user from choosing a code that contradicts
                       // the modality.
                       if (f.Gravando)
                           Poe(j, "CODIGO_COMPENSACAO",
                               f.Modalidade == u"DOC"       ? "01"
                                   : f.Modalidade == u"TED" ? "02"
                                                            : "03");
                   }),
               Acao<J, F>(TAjuste::Desabilita, {camara})}),
        Grupo("cashier's cheque", {"CHQ"}, {Legenda(credito, QStringLiteral("Cheque Administrativo"))}),
        Grupo("collection", {"CAB", "COB"},
              Junta<TAcaoModalidade>({mostra(titulo),
                                      {Legenda(titulo, QStringLiteral("Liquidação de cobrança")), MontaGrade(),
                                       NomeiaBancoTitulo(n(P::Titulo, R::CODIGO_BANCO_FORNECEDOR)),
                                       item(n(P::Titulo, R::TIPO_DOCUMENTO), "OUT", true),
                                       item(n(P::Titulo, R::INDICATIVO_FORMA_PAGAMENTO), "01", true)}})),
        {QStringLiteral("a new record: the common defaults"),
         [](const F &f) { return f.Inserindo; },
         {Faz([](J &j, const F &) {
             // Defaults shared by both pages of a new record, whatever its modality. They come
             // before the two rules below, which clear the fields that the chosen kind of payment
             // does not use.
             PessoaFisica(j);
             CampoRegistro(j, "TIPO_CONTRIBUINTE")->SetAsInteger(2);
             // A bank number of 0 means no bank and is turned into null. A field that is already
             // null is left untouched.
             TField *banco = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
             if (!banco->IsNull() && banco->AsFloat() == 0)
                 banco->Clear();
             // The same defaults that the page groups write through item, but put straight into
             // the record, so they do not depend on the modality's page or on Gravando.
             Poe(j, "INDICATIVO_FORMA_PAGAMENTO", "01");
             Poe(j, "TIPO_DOCUMENTO", "OUT");
         })},
         {}},
        {QStringLiteral("a new record: a credit"),
         [](const F &f) { return f.Inserindo && CodigoEm(f.Modalidade, {"CC", "DOC", "TED", "CHQ"}); },
         {Faz({codBar},
              [codBar](J &j, const F &f) {
                  // Wipes what a bill, FGTS, tax or INSS payment may have left in the new record
                  // before it becomes a credit. The last step stores the modality through the
                  // Anterior pointer, which therefore has to be valid whenever a record is being
                  // inserted.
                  LimpaBoleto(j);
                  LimpaFgts(j);
                  LimpaTributo(j);
                  LimpaInss(j);
                  Limpa(j, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
                  // The bar code edit is emptied by its text, in addition to the record fields
                  // cleared above.
                  Texto(j, codBar, QString());
                  j.Q_Grid->Close();
                  *f.Anterior = f.Modalidade;
              })},
         {}},
        {QStringLiteral("a new record: collection"),
         [](const F &f) { return f.Inserindo && CodigoEm(f.Modalidade, {"CAB", "COB"}); },
         {Faz([](J &j, const F &f) {
             // The counterpart for collection: it drops the clearing and transfer fields that only
             // a credit uses. Unlike the credit rule it leaves VALOR_DOCUMENTO as it is.
             Limpa(j,
                   {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC", "ID_TIPO_CODBAR"});
             // 422 is this tab's bank, the same number as Banco in AbaSafra.
             LimpaRotulosTitulo(j, 422);
             LimpaFgts(j);
             LimpaTributo(j);
             LimpaInss(j);
             LimpaBoleto(j);
             *f.Anterior = f.Modalidade;
         })},
         {}},
    };
    // Safra has a single panel for the favoured party, so one name fills all four places;
    // Santander gives its separate data panel in the last one.
    return {paginas, std::move(regras), favorecido, favorecido, favorecido, favorecido};
}

// Connects the clearing group's change event to the handler shared with Banrisul. The handler
// keeps a reference to the form, so it must not be called once the form is gone.
void LigaSafra(TF_Titulo_Pagar_Detalhe_Modalidade &J)
{
    // "tabSafra" must match Nome in AbaSafra, and the role must lead to a TDBRadioGroup on the
    // form, as the result of the cast is used at once.
    const QString nome = NomeNaAba(AbaDeNome("tabSafra"), TTipoPagina::Credito, TPapel::CODIGO_COMPENSACAO);
    dynamic_cast<TDBRadioGroup *>(J.Controle(nome))->OnChange = [&J](TObject *) {
        CamaraCompensacaoBanrisul(J.Janela());
    };
}
} // namespace

TAbaBanco AbaSafra()
{
    // Fonte takes the modalities from the database, so there is no Escolhas here, and the codes
    // tested in RegrasSafra (CC, DOC, TED, CHQ, CAB, COB) have to match the ones stored there.
    // Boleto repeats CAB and COB from the collection group. Painel and PainelDados name the same
    // control. Codigo.Liga stores LigaSafra for a later call, when the form's controls exist.
    return {
        .Nome = "tabSafra",
        .Banco = 422,
        .Legenda = "Safra",
        .Sufixo = "Safra",
        .Paginas = "pgcSafraTipoDocumentos",
        .PaginasBanco = {{"tabSafraContaCorrente", P::Credito, kCredito}, {"tabSafraTitulo", P::Titulo, kTitulo}},
        .ListaModalidade = "cmbSafraModalidade",
        .Fonte = TFonteModalidades::BancoDeDados,
        .Favorecido = {.Painel = "PnlSafraFavorecido",
                       .PainelDados = "PnlSafraFavorecido",
                       .Razao = "edtSafraFavorecido"},
        .Boleto = {.Edit = "edtSafraCodBarraTT",
                   .Layout = "rgpSafraTipoLayout",
                   .Limpa = "btnSafraCodBarraLimpa",
                   .Modalidades = {"CAB", "COB"},
                   .PedeBancoFornecedor = true,
                   .GravaCodigoBarra = true,
                   .Led = {.Led = "ComLed14", .Rotulo = "lblCodBarBrd", .RotuloDeOutraPagina = true},
                   .MantemLayout = true},
        .Nomes = {{P::Credito, R::CODIGO_BANCO_FORNECEDOR, "edtSafraBancoFornecedor"},
                  {P::Titulo, R::CODIGO_BANCO_FORNECEDOR, "edtSafraBancoFornecedorTT"},
                  {P::Titulo, R::BotaoBanco, "btnSafraBancoTT"},
                  {P::Titulo, R::NomeBanco, "LblBancoFornSafra"},
                  {P::Titulo, R::CadastroBanco, "btnCadastraBancoSafra"},
                  {P::Titulo, R::ID_TIPO_CODBAR, "edtSafraTipoCodBarraTT"},
                  {P::Titulo, R::BotaoTipo, "btnSafraTipoCodigoBarra"},
                  {P::Titulo, R::NomeTipo, "LblTipoCodigoBarraSafra"},
                  {P::Credito, R::CODIGO_COMPENSACAO, "rgpSafraCamaraCompensacao"},
                  {P::Credito, R::PainelCamara, "pnlSafraCamaraCompensacao"},
                  {P::Credito, R::CODIGO_AGENCIA_FORNECEDOR, "edtSafraAgenciaFornecedor"},
                  {P::Credito, R::DIGITO_AGENCIA_FORNECEDOR, "edtSafraDigitoAgenciaFornecedor"},
                  {P::Credito, R::CONTA_CORRENTE_FORNECEDOR, "edtSafraContaCorrenteFornecedor"},
                  {P::Credito, R::DIGITO_CONTA_FORNECEDOR, "edtSafraDigitoContaCorrenteFornecedor"},
                  {P::Credito, R::BotaoBanco, "btnSafraBancoFornecedor"},
                  {P::Titulo, R::CODIGO_BARRA, "lblSafraCodBarras", TParteCampo::Rotulo},
                  {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, "rgSafraCodigoOcorrencia"},
                  {P::Titulo, R::INDICATIVO_FORMA_PAGAMENTO, "rgSafraCodigoOcorrenciaTT"},
                  {P::Credito, R::TIPO_DOCUMENTO, "rgSafraTipoDocumento"},
                  {P::Titulo, R::TIPO_DOCUMENTO, "rgSafraTipoDocumentoTT"}},
        .Itens = {{P::Credito, R::CODIGO_COMPENSACAO, &kCamaraSafra},
                  {P::Credito, R::INDICATIVO_FORMA_PAGAMENTO, &kOcorrenciaSafra},
                  {P::Titulo, R::INDICATIVO_FORMA_PAGAMENTO, &kOcorrenciaSafra},
                  {P::Credito, R::TIPO_DOCUMENTO, &kTipoDocumentoSafra},
                  {P::Titulo, R::TIPO_DOCUMENTO, &kTipoDocumentoSafra}},
        .Consultas = {.Bancos = {{.Regra = TRegraCredito::Lista}},
                      .Titulo = {.Quieto = false, .GuardaBanco = TGuarda::Nenhuma, .GuardaTipo = TGuarda::BotaoVisivel},
                      .NomeFavorecidoPessoa = true},
        .Regras = RegrasSafra,
        .Codigo = {.Liga = LigaSafra}};
}
