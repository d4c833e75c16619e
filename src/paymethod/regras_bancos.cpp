// The page rules of the Banco do Brasil, Santander, Real, Unibanco, Citibank and Bradesco
// PAGFOR tabs, and HSBC's (which has none but its favoured party).
#include "paymethod/regras_modalidade.h"

#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/stdctrls.h"

namespace {
using F = TFatosModalidade;
using J = TJanelaRegras;
using L = TLinhaPaginas;
using P = TTipoPagina;
using R = TPapel;

// The Santander page's caption: the modality as its list shows it, else as the record
// stored it.
QString TextoSantander(const J &j, const char *Lista)
{
    auto *lista = dynamic_cast<TDBComboBox *>(ControleRegras(j, Lista));
    const QString texto = lista ? lista->Text() : QString();
    return !texto.isEmpty() ? texto : CampoRegistro(j, "DESCRICAO_MODALIDADE")->AsString();
}

TAcaoModalidade LegendaSantander(const char *Pagina, const char *Antes = "")
{
    const char *lista = AbaDeNome("TabSantander").ListaModalidade;
    return Faz({Pagina, lista}, [Pagina, lista, Antes](J &j, const F &) {
        Ajusta(ControleRegras(j, Pagina), TAjuste::Legenda, QString::fromUtf8(Antes) + TextoSantander(j, lista));
    });
}

// Citibank's branch name, beside its code on the credit page.
const char *NomeFilialCitiBank()
{
    return NomeFixoNaAba(AbaDeNome("TabCitibank"), P::Credito, R::NomeFilial);
}

// Accounts and taxes with bar code: the tax page and its FGTS panel beside the bill's page
// for an FGTS payment; "98" for any other, written only into a record being edited.
TAcaoModalidade PaginaDoFgts(const char *Tributo, const char *Painel)
{
    return Faz({Tributo, Painel}, [Tributo, Painel](J &j, const F &f) {
        Ajusta(ControleRegras(j, Tributo), f.Fgts == 1 ? TAjuste::MostraPagina : TAjuste::EscondePagina);
        Ajusta(ControleRegras(j, Painel), f.Fgts == 1 ? TAjuste::Mostra : TAjuste::Esconde);
    });
}

TAcaoModalidade Finalidade98SemFgts()
{
    return Faz([](J &j, const F &f) {
        if (f.Gravando && f.Fgts == 0)
            CampoRegistro(j, "FINALIDADE_DOC")->SetAsString(QStringLiteral("98"));
    });
}

// A page shown alone: made active, its tab shown, the others' hidden.
TLinhaPaginas So(const char *Decide, std::vector<const char *> Codigos, const char *Pagina,
                 std::vector<const char *> Outras)
{
    return L{Decide, std::move(Codigos), Pagina, {Pagina}, std::move(Outras), {}, {}, {}};
}
} // namespace

TRegrasBanco RegrasBrasil()
{
    const char *credito = "TabCreditoCCBB", *titulo = "TabDupBancariaBB", *tributo = "TabTributoBB";
    const std::vector<const char *> tax = {
        "pnlDataExercicioBB", "pnlParcelaTributoBB",     "pnlReceitaTributoBB",    "pnlValorOutrasEntidadesBB",
        "pnlIeTributoBB",     "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB"};
    L c = So("credit", {"01", "02", "03", "04", "05", "10"}, credito, {titulo, tributo});
    c.MostraPaineis = {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"};
    L contas = So("accounts and taxes with bar code", {"11"}, titulo, {credito});
    contas.MostraPaineis = {"pnlFavorecidoBB"};
    contas.EscondePaineis = {"pnlDadosFavorecidoBB"};
    contas.EscondePaineis.insert(contas.EscondePaineis.end(), tax.begin(), tax.end());
    contas.Depois = {PaginaDoFgts(tributo, "pnlFGTSBB"), Finalidade98SemFgts(), MontaGrade()};
    L boleto = So("collection bills", {"30", "31"}, titulo, {credito, tributo});
    boleto.MostraPaineis = {"pnlFavorecidoBB", "pnlDadosFavorecidoBB"};
    boleto.Depois = {MontaGrade()};
    L tributos = So("taxes without bar code", {"16", "17", "18", "21", "22", "23", "24"}, tributo, {credito, titulo});
    tributos.EscondePaineis = {"pnlFavorecidoBB", "pnlDadosFavorecidoBB", "pnlFGTSBB"};
    return {1,
            TLeiauteAba::Qualquer,
            "pgFormaLancBB",
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(contas), Linha(boleto), Linha(tributos)},
                 Tributos("tax panels", tax, "lblExercicioBB", {},
                          {{{"16"}, "SNNSNNN", "Exercício (DDMMAAAA)"},
                           {{"17"}, "SNNSNNN", "Exercício (MMAAAA)"},
                           {{"18"}, "SNSSNNN", "Exercício (MMAAAA)"},
                           {{"21"}, "SNNNSNN", "Exercício (MMAAAA) / N° Parcela"},
                           {{"22", "23", "24"}, "SSNSSSN", "Exercício (MMAAAA)"}}),
                 {HabilitaQuando("the creditor's bank", {"dbeCodBancoForn"}, ForaDe({"10"})),
                  HabilitaQuando("the creditor's account",
                                 {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"}, ForaDe({"02", "10"})),
                  ItensQuando("paying a supplier", "rgTipoServicoBB", {0}, ForaDe({"05"})),
                  HabilitaQuando("the collection bill's service type", {"rgTipoServicoDupBB"}, ForaDe({"30", "31"})),
                  MostraQuando("the credit's service type", {"pnlTipoServPagBB"}, ForaDe({"04"})),
                  MostraQuando("FGTS", {"ckPagFGTSBB"}, Em({"11"}))}}),
            "pnlFavorecidoBB",
            "pnlDadosFavorecidoBB",
            "pnlFavorecidoBB",
            "pnlDadosFavorecidoBB"};
}

TRegrasBanco RegrasSantander()
{
    const TAbaBanco &aba = AbaDeNome("TabSantander");
    // The creditor's bank edit and its look-up button.
    const std::vector<const char *> bancoCredor = {NomeFixoNaAba(aba, P::Credito, R::CODIGO_BANCO_FORNECEDOR),
                                                   NomeFixoNaAba(aba, P::Credito, R::BotaoBanco)};
    const char *credito = "TabCreditoCCSantander", *titulo = "TabDupBancariaSantander",
               *tributo = "TabTributoSantander", *ipva = "TabIpvaSantander",
               *contas = "TabContasTributosComCodigoBarrasSantander";
    const auto pagina = [&](const char *Decide, std::vector<const char *> Codigos, const char *Pagina) {
        std::vector<const char *> outras;
        for (const char *p : {credito, titulo, tributo, ipva, contas})
            if (p != Pagina)
                outras.push_back(p);
        return So(Decide, std::move(Codigos), Pagina, outras);
    };
    const char *favorecido[] = {"pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"};
    const char *prefixo = "Tributos e Impostos SEM código de barras - ";
    L cc = pagina("credit", {"01", "05", "10"}, credito);
    cc.MostraPaineis = {favorecido[0], favorecido[1], "pnlTipoServicoSantander", "pnlObservacao"};
    cc.EscondePaineis = {"pnlFGTSSantander", "pnlTipoContaSantander", "pnlCamaraCompensacaoSantander"};
    cc.Depois = {LegendaSantander(credito)};
    L doc = pagina("transfer to another bank", {"03"}, credito);
    doc.MostraPaineis = {favorecido[0],
                         favorecido[1],
                         "pnlTipoContaSantander",
                         "pnlCamaraCompensacaoSantander",
                         "pnlTipoServicoSantander",
                         "pnlObservacao"};
    doc.EscondePaineis = {"pnlFGTSSantander"};
    doc.Depois = {LegendaSantander(credito)};
    L caixa = pagina("cash with authentication", {"20"}, credito);
    caixa.MostraPaineis = {favorecido[0], favorecido[1], "pnlTipoServicoSantander", "pnlObservacao"};
    caixa.EscondePaineis = {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander"};
    caixa.Depois = {LegendaSantander(credito)};
    L oct = pagina("credit order by teleprocessing", {"35"}, credito);
    oct.MostraPaineis = {favorecido[0], favorecido[1], "pnlTipoServicoSantander"};
    oct.EscondePaineis = {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander"};
    oct.Depois = {LegendaSantander(credito)};
    L ct = pagina("accounts and taxes with bar code", {"11"}, contas);
    ct.MostraPaineis = {favorecido[0], favorecido[1]};
    ct.Depois = {LegendaSantander(contas), LayoutContasTributos("B"), Grava("FINALIDADE_DOC", "98"), MontaGrade()};
    L boleto = pagina("collection bills", {"30", "31"}, titulo);
    boleto.MostraPaineis = {favorecido[0], favorecido[1]};
    boleto.Depois = {LegendaSantander(titulo), MontaGrade()};
    L tax = pagina("taxes without bar code", {"16", "17", "18", "22", "23", "24"}, tributo);
    tax.EscondePaineis = {favorecido[0], favorecido[1], "pnlFGTSSantander"};
    tax.Depois = {LegendaSantander(tributo, prefixo)};
    L veiculo = pagina("vehicle taxes", {"25", "26", "27"}, ipva);
    veiculo.EscondePaineis = {favorecido[0], favorecido[1]};
    veiculo.Depois = {LegendaSantander(ipva, prefixo)};
    return {33,
            TLeiauteAba::Qualquer,
            "pgFormaLancSantander",
            Junta<TRegraModalidade>(
                {{Sempre("the Santander tab", {Ativa("TabSantander")}), Linha(cc), Linha(doc), Linha(caixa), Linha(oct),
                  Linha(ct), Linha(boleto), Linha(tax), Linha(veiculo)},
                 Tributos("tax panels",
                          {"pnlDataExercicioSantander", "pnlParcelaTributoSantander", "pnlReceitaTributoSantander",
                           "pnlValorOutrasEntidadesSantander", "pnlIeTributoSantander",
                           "pnlDividaAtivaTributoSantander", "pnlTipoServicoTributoSantander"},
                          "lblExercicioSantander", {"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"},
                          {{{"16"}, "SNNSNNS", "Exercício (\"DDMMAAAA\")", 1},
                           {{"17"}, "SNNSNNS", "Exercício (\"MMAAAA\")", 0},
                           {{"18"}, "SNSSNNS", "Exercício (\"DDMMAAAA\")"},
                           {{"22", "23", "24"}, "SSNNSSS", "Exercício (\"MMAAAA\")"}}),
                 {Sempre("the creditor's bank",
                         {Faz(bancoCredor,
                              [bancoCredor](J &j, const F &f) {
                                  TDataSet *t = TituloDasRegras(j);
                                  const bool proprio = t && t->Active() &&
                                      t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() != 0;
                                  for (const char *c : bancoCredor)
                                      Ajusta(ControleRegras(j, c),
                                             f.Modalidade != u"01" && !proprio ? TAjuste::Habilita
                                                                               : TAjuste::Desabilita);
                              })})}}),
            "pnlFavorecidoSantander",
            "pnlFavorecidoSantander",
            "pnlFavorecidoSantander",
            "pnlDadosFavorecidoSantander"};
}

TRegrasBanco RegrasReal()
{
    const char *credito = "TabCreditoCCReal", *titulo = "TabDupBancariaReal", *tributo = "TabTributoReal",
               *ipva = "TabIpvaReal";
    const std::vector<const char *> tax = {
        "pnlDataExercicio", "pnlParcelaTributoReal",     "pnlReceitaTributoReal",    "pnlValorOutrasEntidadesReal",
        "pnlIeTributoReal", "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal"};
    L c = So("credit", {"01", "02", "03", "10"}, credito, {titulo, tributo, ipva});
    c.MostraPaineis = {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
    c.EscondePaineis = {"pnlDataExercicio", "pnlFGTSReal"};
    L ted = So("transfer and authentication", {"20", "41", "43"}, credito, {titulo, tributo, ipva});
    ted.MostraPaineis = {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
    L contas = So("accounts and taxes with bar code", {"11"}, titulo, {credito, ipva});
    contas.MostraPaineis = {"pnlFavorecidoReal"};
    contas.EscondePaineis = {"pnlDadosFavorecidoReal"};
    contas.EscondePaineis.insert(contas.EscondePaineis.end(), tax.begin(), tax.end());
    contas.Depois = {PaginaDoFgts(tributo, "pnlFGTSReal"), Finalidade98SemFgts(), MontaGrade()};
    L boleto = So("collection bills", {"30", "31"}, titulo, {credito, tributo, ipva});
    boleto.MostraPaineis = {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
    boleto.Depois = {MontaGrade()};
    L tributos =
        So("taxes without bar code", {"16", "17", "18", "19", "22", "23", "24"}, tributo, {credito, titulo, ipva});
    tributos.EscondePaineis = {"pnlFavorecidoReal", "pnlDadosFavorecidoReal", "pnlFGTSReal"};
    L veiculo = So("vehicle taxes", {"25", "26", "27"}, ipva, {credito, titulo, tributo});
    veiculo.EscondePaineis = {"pnlFavorecidoReal", "pnlDadosFavorecidoReal"};
    return {356,
            TLeiauteAba::Qualquer,
            "pgFormaLancReal",
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(ted), Linha(contas), Linha(boleto), Linha(tributos), Linha(veiculo)},
                 Tributos("tax panels", tax, "lblExercicio", {"lblReferenciaTributo", "dbeReferenciaTributo"},
                          {{{"16"}, "SNNSNNS", "Exercício (\"DDMMAAAA\")", 1},
                           {{"17"}, "SNNSNNS", "Exercício (\"MMAAAA\")", 0},
                           {{"18"}, "SNSSNNS", "Exercício (\"DDMMAAAA\")"},
                           {{"19"}, "NNNNNNS"},
                           {{"22", "23", "24"}, "SSNNSSS", "Exercício (\"MMAAAA\")"}}),
                 {MostraQuando("the vehicle tax instalment", {"pnlParcelaIpvaReal"}, ForaDe({"27"})),
                  HabilitaQuando("the creditor's bank", {"dbeCodBancoFornReal", "psqBancoReal1"}, ForaDe({"01"})),
                  HabilitaQuando("the creditor's account", {"dbCcFornReal", "dbDigCcFornReal"}, ForaDe({"02", "10"})),
                  HabilitaQuando("the collection bill's service type", {"rgTipoServicoDupReal"}, ForaDe({"30", "31"})),
                  MostraQuando("FGTS", {"ckPagFGTSReal"}, Em({"11"}))}}),
            "pnlFavorecidoReal",
            "pnlDadosFavorecidoReal",
            "pnlFavorecidoReal",
            "pnlDadosFavorecidoReal"};
}

TRegrasBanco RegrasUnibanco()
{
    const char *credito = "TabCreditoCCUnb", *titulo = "TabDupBancariaUnb", *tributo = "TabTributoUnb";
    const std::vector<const char *> paineis = {"pnlDadosFavorecidoUnb",    "pnlDataExercicioUnb",
                                               "pnlReceitaTributoUnb",     "pnlValorOutrasEntidadesUnb",
                                               "pnlTipoServicoTributoUnb", "pnlFGTSUnb",
                                               "pnlParcelaTributoUnb",     "pnlIeTributoUnb",
                                               "pnlDividaAtivaTributoUnb", "pnlTipoDocumentoTribUnb"};
    L c = So("credit", {"01", "02", "03", "04"}, credito, {titulo, tributo});
    c.MostraPaineis = {"pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"};
    L boleto = So("collection bills", {"30", "31"}, titulo, {credito, tributo});
    boleto.MostraPaineis = {"pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"};
    boleto.Depois = {MontaGrade()};
    L tributos = So("the bank's own tax codes", {"05", "06", "07"}, tributo, {credito, titulo});
    tributos.MostraPaineis = {"pnlFavorecidoUnb"};
    return {
        409,
        TLeiauteAba::Qualquer,
        "pgFormaLancUnb",
        Junta<TRegraModalidade>(
            {{Linha(c), Linha(boleto), Linha(tributos)},
             Tributos("tax panels", paineis, "lblExercicioUnb", {"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"},
                      {{{"05"}, "NSSSSNNNNN", "Exercício (AAAAMMDD)", 0},
                       {{"06"}, "NSNSSNNNNN", "Exercício (AAAAMMDD)", 1},
                       {{"07"}, "NSNSSNNNNS", "Exercício (AAAAMM)", 1}}),
             {MostraQuando("gross revenue", {"pnlReceitaTributoUnb"}, Em({"05"})),
              MostraQuando("the social-security code's look-up", {"psqCodPagGPSUnb"}, Em({"07"})),
              ItensQuando("special TED", "rgCamaraCompensacaoUnb", {2}, Em({"01"})),
              ItensQuando("salaries, suppliers, third parties, services", "rgTipoServicoUnb", {0, 1, 2, 3},
                          Em({"01", "02"})),
              ItensQuando("payment order and cashier's cheque", "rgTipoServicoUnb", {4, 5}, Em({"04", ""}))}}),
        "pnlFavorecidoUnb",
        "pnlDadosFavorecidoUnb",
        "pnlFavorecidoUnb",
        "pnlDadosFavorecidoUnb"};
}

TRegrasBanco RegrasCitibank()
{
    const TAbaBanco &aba = AbaDeNome("TabCitibank");
    const char *credito = PaginaDaAba(aba, P::Credito), *titulo = PaginaDaAba(aba, P::Titulo);
    L c = So("credit", {"071", "072", "073", "083"}, credito, {titulo});
    c.MostraPaineis = {"pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"};
    L boleto = So("collection bills", {"081"}, titulo, {credito});
    boleto.MostraPaineis = {"pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"};
    boleto.Depois = {MontaGrade()};
    return {745,
            TLeiauteAba::Qualquer,
            "pgFormaLancCtb",
            {Linha(c), Linha(boleto), MostraQuando("the issuing branch", {"pnlFilialCCCtb"}, Em({"073"})),
             // The branch's name follows its code while the credit page is offered, whichever
             // call left it so.
             Sempre("the branch's name",
                    {Faz({credito, NomeFilialCitiBank()},
                         [credito](J &j, const F &) {
                             if (static_cast<TTabSheet *>(ControleRegras(j, credito))->TabVisible())
                                 FilialCitiBank(j);
                         })})},
            "pnlFavorecidoCtb",
            "pnlDadosFavorecidoCtb",
            "pnlFavorecidoCtb",
            "pnlDadosFavorecidoCtb"};
}

TRegrasBanco RegrasPagFor()
{
    const TAbaBanco &aba = AbaDeNome("TabBradesco");
    const char *pag[] = {PaginaDaAba(aba, P::Credito), PaginaDaAba(aba, P::Doc), PaginaDaAba(aba, P::Titulo),
                         PaginaDaAba(aba, P::ChequeOp), PaginaDaAba(aba, P::Dda)};
    // The tracked-titles page's panel of the supplier's bank.
    const char *painelDda = NomeFixoNaAba(aba, P::Dda, R::Painel);
    const auto pagina = [&](const char *Decide, std::vector<const char *> Codigos, int Pagina, const char *Legenda,
                            std::vector<TAcaoModalidade> Depois = {}) {
        std::vector<const char *> outras;
        for (int i = 0; i < 5; ++i)
            if (i != Pagina)
                outras.push_back(pag[i]);
        L l = So(Decide, std::move(Codigos), pag[Pagina], outras);
        if (Legenda)
            l.Depois.push_back(::Legenda(pag[Pagina], QString::fromUtf8(Legenda)));
        for (TAcaoModalidade &d : Depois)
            l.Depois.push_back(std::move(d));
        return Linha(l);
    };
    return {237,
            TLeiauteAba::OutroLeiaute,
            "PageControl2",
            {pagina("credit", {"01"}, 0, "Crédito em Conta Corrente", {GravaInserindo("TIPO_DOCUMENTO", "05")}),
             pagina("real-time credit", {"05"}, 0, "Crédito em Conta Corrente Real Time"),
             pagina("cheque or payment order", {"02"}, 3, nullptr),
             pagina("DOC", {"03"}, 1, "DOC - Documento de Ordem de Crédito"),
             pagina("TED CIP", {"07"}, 1, "TED CIP", {GravaInserindo("CAMPO_LIVRE", "C")}),
             pagina("TED STR", {"08"}, 1, "TED STR"),
             pagina("tracked titles", {"30"}, 4, "Rastreamento de Titulos (DDA)",
                    {Faz({painelDda},
                         [painelDda](J &j, const F &) {
                             TField *b = CampoRegistro(j, "CODIGO_BANCO_FORNECEDOR");
                             Ajusta(ControleRegras(j, painelDda),
                                    !b->IsNull() && b->AsInteger() != 237 ? TAjuste::Mostra : TAjuste::Esconde);
                         })}),
             // The third party's boleto leaves the tracked-titles page as it was.
             Linha(L{"a third party's boleto", {"31"}, nullptr, {pag[2]}, {pag[0], pag[1], pag[3]}, {}, {}, {}})},
            "TabBradesco",
            "TabBradesco",
            "TabBradesco",
            "TabBradesco"};
}

TRegrasBanco RegrasHsbc()
{
    return {399, TLeiauteAba::Qualquer, nullptr, {}, "TabHSBC", "TabHSBC", "TabHSBC", "TabHSBC"};
}

void FilialCitiBank(TJanelaRegras &j)
{
    auto *rotulo = dynamic_cast<TLabel *>(ControleRegras(j, NomeFilialCitiBank()));
    if (!j.MainTable || !j.MainTable->Active() || CampoRegistro(j, "CODIGO_FILIAL")->AsString().isEmpty()) {
        rotulo->SetCaption(QString());
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ * FROM (") + j.SqlFilialCitiBank() +
                   QStringLiteral(") WHERE \"Código\" = :codigo_filial"));
    q.ParamByName(QStringLiteral("codigo_filial"))->SetAsString(CampoRegistro(j, "CODIGO_FILIAL")->AsString());
    q.Open();
    rotulo->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("Filial"))->AsString());
}
