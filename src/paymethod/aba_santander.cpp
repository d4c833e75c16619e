// Santander's tab: its description, page rules and modality list.
#include "paymethod/abas_banco.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/escolhas_modalidade.h"
#include "paymethod/opcoes_abas.h"
#include "paymethod/regras_modalidade.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"

namespace {
using namespace OpcoesAbas;
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;
using TRegistro = TRegistroEscolha;
using O = std::vector<TOpcaoModalidade>;

// Used by the credit and the title page alike. The rules and choices write 20 and 98 by code, so
// these two must stay in the list. Unlike Banco Real's table it has no 30 for salaries.
const O kFinalidadeSantander = {{"03", "Bloqueto Eletrônico"},
                                {"10", "Pagamento Dividendos"},
                                {"14", "Consulta de Tributos a Pagar"},
                                {"20", "Pagamento Fornecedor"},
                                {"22", "Pagamento de Contas, Tributos e Impostos"},
                                {"29", "Alegação do Sacado"},
                                {"50", "Pagamento Sinistros Segurados"},
                                {"60", "Pagamento Despesas Viajante em Trânsito"},
                                {"70", "Pagamento Autorizado"},
                                {"75", "Pagamento Credenciados"},
                                {"80", "Pagamento Representantes/Vendedores "},
                                {"90", "Pagamento Benefícios"},
                                {"98", "Pagamentos Diversos"}};
// Modality 03 writes 700, the DOC entry. Modality 01 writes 000, which has no entry here; its row
// hides the clearing panel, so the group is not seen in that case.
const O kCamaraSantander = {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}};
// The stored value is the two-letter code; the digit is only part of the label.
const O kContaSantander = {{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}};

// The Santander page's caption: the modality as its list shows it, else as the record
// stored it.
QString TextoSantander(const J &j, const char *Lista)
{
    // A control that is absent or not a TDBComboBox counts as an empty text, so the caption then
    // comes from DESCRICAO_MODALIDADE, just as when the list shows nothing.
    auto *lista = dynamic_cast<TDBComboBox *>(ControleRegras(j, Lista));
    const QString texto = lista ? lista->Text() : QString();
    return !texto.isEmpty() ? texto : CampoRegistro(j, "DESCRICAO_MODALIDADE")->AsString();
}

// The text is read when the action runs and not when the rule is built, so the caption follows the
// current choice. The action keeps the bare pointers, so Pagina, Antes and the list's name must
// outlive this call; string literals do.
TAcaoModalidade LegendaSantander(const TAbaBanco &Aba, const char *Pagina, const char *Antes = "")
{
    const char *lista = Aba.ListaModalidade;
    return Faz({Pagina, lista}, [Pagina, lista, Antes](J &j, const F &) {
        // Antes holds accented text and is read as UTF-8; reading it as Latin-1 would garble words
        // such as "código".
        Ajusta(ControleRegras(j, Pagina), TAjuste::Legenda, QString::fromUtf8(Antes) + TextoSantander(j, lista));
    });
}

// Santander's credit in its own account moved the supplier's bank to 33: any other choice
// brings the supplier's own back (the stored method's, the supplier's, its first active account's).
void BancoDoFornecedor(const TRegistro &r)
{
    // With no default bank to be found the record is left as it stands, including a 33 set by
    // modality 01.
    const std::optional<QVariant> padrao = BancoPadraoDoFavorecido(r.Janela.MainTable);
    if (!padrao)
        return;
    // Refers into padrao, so it is valid only inside this function.
    const QVariant &banco = *padrao;
    // The number and the bank's name are stored in separate fields and have to be written
    // together, or the record would show one bank's name beside another's number. The name is
    // looked up in the bank table by the same number.
    r("CODIGO_BANCO_FORNECEDOR")->SetValue(banco);
    r("BANCO_CREDITO")
        ->SetValue(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                              QString(), banco));
}

// Each row shows one page and hides the other four, sets the panels on it and ends by writing the
// page's caption. After the rows come the tax panels and the rule for the creditor's bank, which
// depends on the title as well as on the modality.
TRegrasBanco RegrasSantander(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    // The creditor's bank edit and its look-up button.
    const std::vector<const char *> bancoCredor = n.Todos(P::Credito, {R::CODIGO_BANCO_FORNECEDOR, R::BotaoBanco});
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo),
               *ipva = n.Pagina(P::Ipva), *contas = n.Pagina(P::ContasTributos);
    const char *servico = n(P::Credito, R::PainelTipoServico), *observacao = n(P::Credito, R::PainelObservacao),
               *tipoConta = n(P::Credito, R::PainelTipoConta), *camara = n(P::Credito, R::PainelCamara),
               *fgts = n(P::Tributo, R::pnlFGTS);
    // Works out the hidden pages from the one shown, so a row cannot forget one: for contas it
    // hides credito, titulo, tributo and ipva. The test compares addresses and not text, so Pagina
    // has to be one of these five pointers; an equal literal could end up both shown and hidden. A
    // sixth page must be added to this list.
    const auto pagina = [&](const char *Decide, std::vector<const char *> Codigos, const char *Pagina) {
        std::vector<const char *> outras;
        for (const char *p : {credito, titulo, tributo, ipva, contas})
            if (p != Pagina)
                outras.push_back(p);
        return SoPagina(Decide, std::move(Codigos), Pagina, outras);
    };
    // Place 0 is the favoured party's panel and place 1 its data panel.
    const char *favorecido[] = {Aba.Favorecido.Painel, Aba.Favorecido.PainelDados};
    const char *prefixo = "Tributos e Impostos SEM código de barras - ";
    L cc = pagina("credit", {"01", "05", "10"}, credito);
    // The remark panel appears in the rows for 01, 05, 10, 03 and 20, the same modalities whose
    // items in EscolhasSantander end in true. Keep the two in step: the flag decides whether a
    // choice warns about a remark, the panel whether the user sees it.
    cc.MostraPaineis = {favorecido[0], favorecido[1], servico, observacao};
    cc.EscondePaineis = {fgts, tipoConta, camara};
    cc.Depois = {LegendaSantander(Aba, credito)};
    L doc = pagina("transfer to another bank", {"03"}, credito);
    // The only row that shows the account type and the clearing group. The other rows on the
    // credit page hide both, since a panel shown for 03 would otherwise remain after a change of
    // modality.
    doc.MostraPaineis = {favorecido[0], favorecido[1], tipoConta, camara, servico, observacao};
    doc.EscondePaineis = {fgts};
    doc.Depois = {LegendaSantander(Aba, credito)};
    L caixa = pagina("cash with authentication", {"20"}, credito);
    caixa.MostraPaineis = {favorecido[0], favorecido[1], servico, observacao};
    caixa.EscondePaineis = {tipoConta, camara};
    caixa.Depois = {LegendaSantander(Aba, credito)};
    L oct = pagina("credit order by teleprocessing", {"35"}, credito);
    // The remark panel is not named here, so it stays hidden by EscondeAntes, set at the end of
    // this function.
    oct.MostraPaineis = {favorecido[0], favorecido[1], servico};
    oct.EscondePaineis = {tipoConta, camara};
    oct.Depois = {LegendaSantander(Aba, credito)};
    L ct = pagina("accounts and taxes with bar code", {"11"}, contas);
    ct.MostraPaineis = {favorecido[0], favorecido[1]};
    // The item for 11 has no effect of its own, so its purpose, 98, is written by this row.
    ct.Depois = {LegendaSantander(Aba, contas), LayoutContasTributos("B"), Grava("FINALIDADE_DOC", "98"), MontaGrade()};
    L boleto = pagina("collection bills", {"30", "31"}, titulo);
    boleto.MostraPaineis = {favorecido[0], favorecido[1]};
    boleto.Depois = {LegendaSantander(Aba, titulo), MontaGrade()};
    L tax = pagina("taxes without bar code", {"16", "17", "18", "22", "23", "24"}, tributo);
    // Taxes show no favoured party, and the FGTS panel, which lies on this same page, is not part
    // of them either.
    tax.EscondePaineis = {favorecido[0], favorecido[1], fgts};
    tax.Depois = {LegendaSantander(Aba, tributo, prefixo)};
    L veiculo = pagina("vehicle taxes", {"25", "26", "27"}, ipva);
    veiculo.EscondePaineis = {favorecido[0], favorecido[1]};
    veiculo.Depois = {LegendaSantander(Aba, ipva, prefixo)};
    // The first row makes Santander's own tab active before the others work on its pages. In the
    // flag strings the letters follow the order of the seven panels passed to PaineisTributo:
    // "SSNNSSS" for 22, 23 and 24 has N only for pnlReceitaTributo and pnlValorOutrasEntidades.
    // Adding or moving a panel means changing the strings.
    TRegrasBanco r{Aba.Paginas,
                   Junta<TRegraModalidade>(
                       {{Sempre("the Santander tab", {Ativa(Aba.Nome)}), Linha(cc), Linha(doc), Linha(caixa),
                         Linha(oct), Linha(ct), Linha(boleto), Linha(tax), Linha(veiculo)},
                        Tributos("tax panels",
                                 PaineisTributo(n,
                                                {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo,
                                                 R::pnlValorOutrasEntidades, R::pnlIeTributo, R::pnlDividaAtivaTributo,
                                                 R::pnlTipoServicoTributo}),
                                 n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo),
                                 {n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, TParteCampo::Rotulo),
                                  n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO)},
                                 {{{"16"}, "SNNSNNS", "Exercício (\"DDMMAAAA\")", 1},
                                  {{"17"}, "SNNSNNS", "Exercício (\"MMAAAA\")", 0},
                                  {{"18"}, "SNSSNNS", "Exercício (\"DDMMAAAA\")"},
                                  {{"22", "23", "24"}, "SSNNSSS", "Exercício (\"MMAAAA\")"}}),
                        {Sempre("the creditor's bank",
                                {Faz(bancoCredor,
                                     [bancoCredor](J &j, const F &f) {
                                         // The title may be missing or closed; it then counts as
                                         // having no registered favoured party, which leaves the
                                         // bank open for typing.
                                         TDataSet *t = TituloDasRegras(j);
                                         // Active is tested before the field is read. A
                                         // CODIGO_FAVORECIDO other than 0 means the bank comes
                                         // from a registered party.
                                         const bool proprio = t && t->Active() &&
                                             t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() != 0;
                                         // The edit and its button always get the same state.
                                         // Modality 03 with CODIGO_FAVORECIDO 0 enables them; 03
                                         // with 12 disables them, and so does 01 in either case,
                                         // because its choice sets bank 33.
                                         for (const char *c : bancoCredor)
                                             Ajusta(ControleRegras(j, c),
                                                    f.Modalidade != u"01" && !proprio ? TAjuste::Habilita
                                                                                      : TAjuste::Desabilita);
                                     })})}}),
                   favorecido[0],
                   favorecido[0],
                   favorecido[0],
                   favorecido[1]};
    // The title's remark shows only where a row of this tab says so.
    r.EscondeAntes = {observacao};
    return r;
}

// Built once and returned by reference. Besides the general effect and the items it holds two
// functions that get the chosen position: one resets INSS and warns about remarks, the other
// restores the supplier's bank. The first of them calls this function again, which is allowed only
// because it runs after the list is complete; doing so during construction would re-enter the
// initialisation.
const TEscolhasBanco &EscolhasSantander()
{
    static const TEscolhasBanco b{
        [](const TRegistro &r) {
            // The INSS step runs for stored records too, while purpose 20 is given to new ones
            // only, so that a stored purpose is kept.
            r.Inss();
            if (r.Inserindo)
                r.Poe("FINALIDADE_DOC", "20");
        },
        {{"01", "Crédito em Conta Corrente",
          [](const TRegistro &r) {
              r.Poe("CODIGO_COMPENSACAO", "000");
              // A credit in account needs an account at this bank. A supplier at another bank, say
              // 356, gets the notice and is then moved to 33; one already at 33 passes without a
              // message. The message does not cancel the choice.
              if (r("CODIGO_BANCO_FORNECEDOR")->AsInteger() != 33) {
                  MessageBox(QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco "
                                            "Santander para efetuar o pagamento!!"),
                             QStringLiteral(".:: Somente Transferência Bancária ::."), MB_OK | MB_ICONINFORMATION);
                  r("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(33);
              }
          },
          true},
         {"03", "Transferências para outros bancos (DOC, TED CIP e TED STR)",
          [](const TRegistro &r) { r.Poe("CODIGO_COMPENSACAO", "700"); }, true},
         {"05", "Crédito em Conta Poupança", {}, true},
         {"10", "Ordem de Pagamento/Recibo", [](const TRegistro &r) { r.Conta(); }, true},
         {"11", "Pagamento de Contas e Tributos com Código de Barras"},
         {"16", "Tributo - DARF Normal"},
         {"17", "Tributo - GPS (Guia da Previdência Social)"},
         {"18", "Tributo - DARF Simples"},
         {"20", "Caixa \"Autenticação\"", {}, true},
         {"22", "Tributo - GARE SP ICMS"},
         {"23", "Tributo - GARE SP DR"},
         {"24", "Tributo - GARE SP ITCMD"},
         {"25", "Tributo - IPVA SP, RS e MG"},
         {"26", "Tributo - LICENCIAMENTO SP, RS e MG"},
         {"27", "Tributo - DPVAT SP, RS e MG"},
         {"30", "Liquidação de Títulos do Próprio Banco"},
         {"31", "Liquidação de Títulos outros Bancos"},
         {"35", "Ordem de Crédito por Teleprocessamento - OCT"}},
        [](const TRegistro &r, int Posicao) {
            // Modality 16 keeps its INSS data as it is; the others go through the same step as the
            // general effect above.
            if (r("MODALIDADE_PAGAMENTO")->AsString() != u"16")
                r.Inss();
            // A negative position means no choice and gives null. There is no upper check, so the
            // caller must pass a position inside the item list.
            const TEscolha *e = Posicao >= 0 ? &EscolhasSantander().Itens[size_t(Posicao)] : nullptr;
            TDataSet *t = TituloDasRegras(r.Janela);
            // Warns when the title has a remark that the choice cannot send; having no choice
            // counts as unable. With a remark, 11 warns and 03 does not. The tests on the title
            // come first because its field can be read only while it is open. It is a warning
            // only: the modality stays chosen.
            if ((!e || !e->PermiteObservacao) && t && t->Active() &&
                !t->FieldByName(QStringLiteral("OBSERVACAO_PAGFOR"))->AsString().isEmpty())
                MessageDlg(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                          "selecionada não permite o envio.\r\nPor Favor verificar."),
                           mtWarning, mbOK);
        },
        // Any choice but the first (a credit in the bank's own account) brings the supplier's
        // own bank back.
        [](const TRegistro &r, int Indice) {
            // Index 0 stands for 01 only while that item is first in the list. Moving it would
            // bring the supplier's bank back right where 33 is required. A negative index also
            // restores the bank.
            if (Indice != 0)
                BancoDoFornecedor(r);
        }};
    return b;
}
} // namespace

TAbaBanco AbaSantander()
{
    // The kinds in PaginasBanco are what RegrasSantander asks for, so the five pages there and
    // here belong together. Contas describes the controls for modality 11 on its own page, apart
    // from the bill's controls in Boleto. Nomes lists particular control names by page and role,
    // and Itens points to tables that live as long as the program. The initialisers must keep the
    // order in which the fields are declared.
    return {.Nome = "TabSantander",
            .Banco = 33,
            .Legenda = "Santander",
            .Sufixo = "Santander",
            .Paginas = "pgFormaLancSantander",
            .PaginasBanco = {{"TabCreditoCCSantander", P::Credito, kCredito},
                             {"TabDupBancariaSantander", P::Titulo, kTitulo},
                             {"TabTributoSantander", P::Tributo, "Tributo"},
                             {"TabIpvaSantander", P::Ipva, "IPVA"},
                             {"TabContasTributosComCodigoBarrasSantander", P::ContasTributos, kContas}},
            .ListaModalidade = "dbFormaLancamentoSantander",
            .Favorecido = {.Painel = "pnlFavorecidoSantander", .PainelDados = "pnlDadosFavorecidoSantander"},
            .Boleto = {.Edit = "edtCodBarSantander",
                       .Layout = "rgTipoLayoutSantander",
                       .Limpa = "SpeedButton23",
                       .Modalidades = {"11", "30", "31"},
                       .GravaCodigoBarra = true,
                       .Led = {.Led = "ComLed8", .Rotulo = "lblCodBarraSantander"}},
            .Contas = {.Grupo = "rgTipoLayoutSantanderCtaTriComCodigoBarra",
                       .Edit = "edtCodBarraSantanderCtaTriComCodigoBarra",
                       .Blocos = "edtLinDig%1SantanderCtaTriComCodigoBarra",
                       .Vencimento = "edtDataVencimentoSantanderCtaTriComCodigoBarra",
                       .Valor = "edtValorSantanderCtaTriComCodigoBarra",
                       .LimpaCodBar = "SpeedButton24",
                       .LimpaLinha = "SpeedButton28",
                       .ValorDocumento = true,
                       .Led = {.Led = "ComLed11", .Rotulo = "lblCodBarraItau", .RotuloDeOutraPagina = true}},
            .Nomes = {{P::Credito, R::PainelTipoConta, "pnlTipoContaSantander"},
                      {P::Titulo, R::CadastroBanco, "SpeedButton14"},
                      {P::Credito, R::PainelCamara, "pnlCamaraCompensacaoSantander"},
                      {P::Credito, R::PainelTipoServico, "pnlTipoServicoSantander"},
                      {P::Credito, R::PainelObservacao, "pnlObservacao"},
                      {P::Credito, R::OBSERVACAO_PAGFOR, "dbmObservacaoPagFor"}},
            .Itens = {{P::Credito, R::FINALIDADE_DOC, &kFinalidadeSantander},
                      {P::Titulo, R::FINALIDADE_DOC, &kFinalidadeSantander},
                      {P::Credito, R::CODIGO_COMPENSACAO, &kCamaraSantander},
                      {P::Credito, R::TIPO_CONTA, &kContaSantander},
                      {P::Tributo, R::FINALIDADE_DOC, &kFinalidadeTributos},
                      {P::Tributo, R::TIPO_CONTRIBUINTE, &kContribuinte2},
                      {P::Ipva, R::TIPO_CONTRIBUINTE, &kContribuinte1}},
            .Consultas = {.Bancos = {{}}, .TravaBotaoBanco = true},
            .Escolhas = EscolhasSantander,
            .Regras = RegrasSantander};
}
