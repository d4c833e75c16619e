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

TAcaoModalidade LegendaSantander(const TAbaBanco &Aba, const char *Pagina, const char *Antes = "")
{
    const char *lista = Aba.ListaModalidade;
    return Faz({Pagina, lista}, [Pagina, lista, Antes](J &j, const F &) {
        Ajusta(ControleRegras(j, Pagina), TAjuste::Legenda, QString::fromUtf8(Antes) + TextoSantander(j, lista));
    });
}

// Citibank's branch name, beside its code on the credit page.
const char *NomeFilialCitiBank(const TAbaBanco &Aba)
{
    return NomeFixoNaAba(Aba, P::Credito, R::NomeFilial);
}

// The tax page's panels, in the order the tables give their 'S' and 'N'.
std::vector<const char *> PaineisTributo(const TNomesAba &N, std::initializer_list<TPapel> Papeis)
{
    return N.Todos(P::Tributo, Papeis);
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

TRegrasBanco RegrasBrasil(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    const char *fgts = n(P::Tributo, R::pnlFGTS);
    const std::vector<const char *> tax =
        PaineisTributo(n,
                       {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                        R::pnlIeTributo, R::pnlDividaAtivaTributo, R::pnlTipoServicoTributo});
    L c = So("credit", {"01", "02", "03", "04", "05", "10"}, credito, {titulo, tributo});
    c.MostraPaineis = {favorecido, dados};
    L contas = So("accounts and taxes with bar code", {"11"}, titulo, {credito});
    contas.MostraPaineis = {favorecido};
    contas.EscondePaineis = {dados};
    contas.EscondePaineis.insert(contas.EscondePaineis.end(), tax.begin(), tax.end());
    contas.Depois = {PaginaDoFgts(tributo, fgts), Finalidade98SemFgts(), MontaGrade()};
    L boleto = So("collection bills", {"30", "31"}, titulo, {credito, tributo});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    L tributos = So("taxes without bar code", {"16", "17", "18", "21", "22", "23", "24"}, tributo, {credito, titulo});
    tributos.EscondePaineis = {favorecido, dados, fgts};
    return {Aba.Paginas,
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(contas), Linha(boleto), Linha(tributos)},
                 Tributos("tax panels", tax, n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo), {},
                          {{{"16"}, "SNNSNNN", "Exercício (DDMMAAAA)"},
                           {{"17"}, "SNNSNNN", "Exercício (MMAAAA)"},
                           {{"18"}, "SNSSNNN", "Exercício (MMAAAA)"},
                           {{"21"}, "SNNNSNN", "Exercício (MMAAAA) / N° Parcela"},
                           {{"22", "23", "24"}, "SSNSSSN", "Exercício (MMAAAA)"}}),
                 {HabilitaQuando("the creditor's bank", {n(P::Credito, R::CODIGO_BANCO_FORNECEDOR)}, ForaDe({"10"})),
                  HabilitaQuando("the creditor's account",
                                 n.Todos(P::Credito,
                                         {R::CODIGO_AGENCIA_FORNECEDOR, R::DIGITO_AGENCIA_FORNECEDOR,
                                          R::CONTA_CORRENTE_FORNECEDOR, R::DIGITO_CONTA_FORNECEDOR}),
                                 ForaDe({"02", "10"})),
                  ItensQuando("paying a supplier", n(P::Credito, R::FINALIDADE_DOC), {0}, ForaDe({"05"})),
                  HabilitaQuando("the collection bill's service type", {n(P::Titulo, R::FINALIDADE_DOC)},
                                 ForaDe({"30", "31"})),
                  MostraQuando("the credit's service type", {n(P::Credito, R::PainelTipoServico)}, ForaDe({"04"})),
                  MostraQuando("FGTS", {n(P::Titulo, R::PAGAMENTO_FGTS)}, Em({"11"}))}})};
}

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
    const auto pagina = [&](const char *Decide, std::vector<const char *> Codigos, const char *Pagina) {
        std::vector<const char *> outras;
        for (const char *p : {credito, titulo, tributo, ipva, contas})
            if (p != Pagina)
                outras.push_back(p);
        return So(Decide, std::move(Codigos), Pagina, outras);
    };
    const char *favorecido[] = {Aba.Favorecido.Painel, Aba.Favorecido.PainelDados};
    const char *prefixo = "Tributos e Impostos SEM código de barras - ";
    L cc = pagina("credit", {"01", "05", "10"}, credito);
    cc.MostraPaineis = {favorecido[0], favorecido[1], servico, observacao};
    cc.EscondePaineis = {fgts, tipoConta, camara};
    cc.Depois = {LegendaSantander(Aba, credito)};
    L doc = pagina("transfer to another bank", {"03"}, credito);
    doc.MostraPaineis = {favorecido[0], favorecido[1], tipoConta, camara, servico, observacao};
    doc.EscondePaineis = {fgts};
    doc.Depois = {LegendaSantander(Aba, credito)};
    L caixa = pagina("cash with authentication", {"20"}, credito);
    caixa.MostraPaineis = {favorecido[0], favorecido[1], servico, observacao};
    caixa.EscondePaineis = {tipoConta, camara};
    caixa.Depois = {LegendaSantander(Aba, credito)};
    L oct = pagina("credit order by teleprocessing", {"35"}, credito);
    oct.MostraPaineis = {favorecido[0], favorecido[1], servico};
    oct.EscondePaineis = {tipoConta, camara};
    oct.Depois = {LegendaSantander(Aba, credito)};
    L ct = pagina("accounts and taxes with bar code", {"11"}, contas);
    ct.MostraPaineis = {favorecido[0], favorecido[1]};
    ct.Depois = {LegendaSantander(Aba, contas), LayoutContasTributos("B"), Grava("FINALIDADE_DOC", "98"), MontaGrade()};
    L boleto = pagina("collection bills", {"30", "31"}, titulo);
    boleto.MostraPaineis = {favorecido[0], favorecido[1]};
    boleto.Depois = {LegendaSantander(Aba, titulo), MontaGrade()};
    L tax = pagina("taxes without bar code", {"16", "17", "18", "22", "23", "24"}, tributo);
    tax.EscondePaineis = {favorecido[0], favorecido[1], fgts};
    tax.Depois = {LegendaSantander(Aba, tributo, prefixo)};
    L veiculo = pagina("vehicle taxes", {"25", "26", "27"}, ipva);
    veiculo.EscondePaineis = {favorecido[0], favorecido[1]};
    veiculo.Depois = {LegendaSantander(Aba, ipva, prefixo)};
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
                                         TDataSet *t = TituloDasRegras(j);
                                         const bool proprio = t && t->Active() &&
                                             t->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() != 0;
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

TRegrasBanco RegrasReal(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo),
               *ipva = n.Pagina(P::Ipva);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    const char *exercicio = n(P::Tributo, R::pnlDataExercicio), *fgts = n(P::Tributo, R::pnlFGTS);
    const std::vector<const char *> tax =
        PaineisTributo(n,
                       {R::pnlDataExercicio, R::pnlParcelaTributo, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                        R::pnlIeTributo, R::pnlDividaAtivaTributo, R::pnlTipoServicoTributo});
    L c = So("credit", {"01", "02", "03", "10"}, credito, {titulo, tributo, ipva});
    c.MostraPaineis = {favorecido, dados};
    c.EscondePaineis = {exercicio, fgts};
    L ted = So("transfer and authentication", {"20", "41", "43"}, credito, {titulo, tributo, ipva});
    ted.MostraPaineis = {favorecido, dados};
    L contas = So("accounts and taxes with bar code", {"11"}, titulo, {credito, ipva});
    contas.MostraPaineis = {favorecido};
    contas.EscondePaineis = {dados};
    contas.EscondePaineis.insert(contas.EscondePaineis.end(), tax.begin(), tax.end());
    contas.Depois = {PaginaDoFgts(tributo, fgts), Finalidade98SemFgts(), MontaGrade()};
    L boleto = So("collection bills", {"30", "31"}, titulo, {credito, tributo, ipva});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    L tributos =
        So("taxes without bar code", {"16", "17", "18", "19", "22", "23", "24"}, tributo, {credito, titulo, ipva});
    tributos.EscondePaineis = {favorecido, dados, fgts};
    L veiculo = So("vehicle taxes", {"25", "26", "27"}, ipva, {credito, titulo, tributo});
    veiculo.EscondePaineis = {favorecido, dados};
    return {Aba.Paginas,
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(ted), Linha(contas), Linha(boleto), Linha(tributos), Linha(veiculo)},
                 Tributos("tax panels", tax, n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo),
                          {n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, TParteCampo::Rotulo),
                           n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO)},
                          {{{"16"}, "SNNSNNS", "Exercício (\"DDMMAAAA\")", 1},
                           {{"17"}, "SNNSNNS", "Exercício (\"MMAAAA\")", 0},
                           {{"18"}, "SNSSNNS", "Exercício (\"DDMMAAAA\")"},
                           {{"19"}, "NNNNNNS"},
                           {{"22", "23", "24"}, "SSNNSSS", "Exercício (\"MMAAAA\")"}}),
                 {MostraQuando("the vehicle tax instalment", {n(P::Ipva, R::pnlParcelaIpva)}, ForaDe({"27"})),
                  HabilitaQuando("the creditor's bank",
                                 n.Todos(P::Credito, {R::CODIGO_BANCO_FORNECEDOR, R::BotaoBanco}), ForaDe({"01"})),
                  HabilitaQuando("the creditor's account",
                                 n.Todos(P::Credito, {R::CONTA_CORRENTE_FORNECEDOR, R::DIGITO_CONTA_FORNECEDOR}),
                                 ForaDe({"02", "10"})),
                  HabilitaQuando("the collection bill's service type", {n(P::Titulo, R::FINALIDADE_DOC)},
                                 ForaDe({"30", "31"})),
                  MostraQuando("FGTS", {n(P::Titulo, R::PAGAMENTO_FGTS)}, Em({"11"}))}})};
}

TRegrasBanco RegrasUnibanco(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo), *tributo = n.Pagina(P::Tributo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    std::vector<const char *> paineis = {dados};
    for (const char *p : PaineisTributo(n,
                                        {R::pnlDataExercicio, R::pnlReceitaTributo, R::pnlValorOutrasEntidades,
                                         R::pnlTipoServicoTributo, R::pnlFGTS, R::pnlParcelaTributo, R::pnlIeTributo,
                                         R::pnlDividaAtivaTributo, R::pnlTipoDocumentoTrib}))
        paineis.push_back(p);
    L c = So("credit", {"01", "02", "03", "04"}, credito, {titulo, tributo});
    c.MostraPaineis = {favorecido, dados};
    L boleto = So("collection bills", {"30", "31"}, titulo, {credito, tributo});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    L tributos = So("the bank's own tax codes", {"05", "06", "07"}, tributo, {credito, titulo});
    tributos.MostraPaineis = {favorecido};
    const char *servico = n(P::Credito, R::FINALIDADE_DOC);
    return {Aba.Paginas,
            Junta<TRegraModalidade>(
                {{Linha(c), Linha(boleto), Linha(tributos)},
                 Tributos("tax panels", paineis, n(P::Tributo, R::EXERCICIO, TParteCampo::Rotulo),
                          {n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO, TParteCampo::Rotulo),
                           n(P::Tributo, R::NUMERO_REFERENCIA_TRIBUTO)},
                          {{{"05"}, "NSSSSNNNNN", "Exercício (AAAAMMDD)", 0},
                           {{"06"}, "NSNSSNNNNN", "Exercício (AAAAMMDD)", 1},
                           {{"07"}, "NSNSSNNNNS", "Exercício (AAAAMM)", 1}}),
                 {MostraQuando("gross revenue", {n(P::Tributo, R::pnlReceitaTributo)}, Em({"05"})),
                  MostraQuando("the social-security code's look-up", {n(P::Tributo, R::BotaoReceita)}, Em({"07"})),
                  ItensQuando("special TED", n(P::Credito, R::CODIGO_COMPENSACAO), {2}, Em({"01"})),
                  ItensQuando("salaries, suppliers, third parties, services", servico, {0, 1, 2, 3}, Em({"01", "02"})),
                  ItensQuando("payment order and cashier's cheque", servico, {4, 5}, Em({"04", ""}))}})};
}

TRegrasBanco RegrasCitibank(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *credito = n.Pagina(P::Credito), *titulo = n.Pagina(P::Titulo);
    const char *favorecido = Aba.Favorecido.Painel, *dados = Aba.Favorecido.PainelDados;
    L c = So("credit", {"071", "072", "073", "083"}, credito, {titulo});
    c.MostraPaineis = {favorecido, dados};
    L boleto = So("collection bills", {"081"}, titulo, {credito});
    boleto.MostraPaineis = {favorecido, dados};
    boleto.Depois = {MontaGrade()};
    return {Aba.Paginas,
            {Linha(c), Linha(boleto), MostraQuando("the issuing branch", {n(P::Credito, R::PainelFilial)}, Em({"073"})),
             // The branch's name follows its code while the credit page is offered, whichever
             // call left it so.
             Sempre("the branch's name", {Faz({credito, NomeFilialCitiBank(Aba)}, [credito](J &j, const F &) {
                        if (static_cast<TTabSheet *>(ControleRegras(j, credito))->TabVisible())
                            FilialCitiBank(j);
                    })})}};
}

TRegrasBanco RegrasPagFor(const TAbaBanco &Aba)
{
    const TNomesAba n{Aba};
    const char *pag[] = {n.Pagina(P::Credito), n.Pagina(P::Doc), n.Pagina(P::Titulo), n.Pagina(P::ChequeOp),
                         n.Pagina(P::Dda)};
    // The tracked-titles page's panel of the supplier's bank.
    const char *painelDda = n(P::Dda, R::Painel);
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

TRegrasBanco RegrasHsbc(const TAbaBanco &Aba)
{
    return {nullptr, {}, Aba.Nome, Aba.Nome, Aba.Nome, Aba.Nome};
}

void FilialCitiBank(TJanelaRegras &j)
{
    auto *rotulo = dynamic_cast<TLabel *>(ControleRegras(j, NomeFilialCitiBank(AbaDeNome("TabCitibank"))));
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
