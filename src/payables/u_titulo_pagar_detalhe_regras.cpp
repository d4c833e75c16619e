// Loading the detail window and enabling its controls: the show's steps as one ordered
// table (later steps override earlier ones), the mode rule, the page change and the
// small show-time operations.
#include "payables/u_titulo_pagar_detalhe.h"

#include "core/u_funcoes_bd.h"
#include "payables/consulta_linha.h"
#include "payables/u_titulo_pagar.h"
#include "platform/data/dbtables.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"

namespace {

using D = TF_Titulo_Pagar_Detalhe;
using F = TFatosDetalhe;
using N = std::vector<TRefControle<D>>;

// Spares the tables the template arguments: one adjustment applied to a list of controls. The list
// holds member pointers and no window, so a table built once can serve whichever window it is
// bound to.
TAcaoDetalhe A(TAjuste Ajuste, N Controles)
{
    return Acao<D, F>(Ajuste, std::move(Controles));
}
TAcaoDetalhe Legenda(TRefControle<D> Controle, const QString &Texto)
{
    return Acao<D, F>(TAjuste::Legenda, {std::move(Controle)}, Texto);
}
// The company follows data replication: a replicated company is never typed here.
TAcaoDetalhe RegraEmpresa()
{
    // Sets the state both ways instead of only closing, so the company reopens when replication is
    // off, even in view-only mode. Rules that must keep it closed, such as those for a goods
    // receipt or a title changed from the list, therefore have to come later in the table. The
    // later rule for a new title enables the company again whatever the replication setting.
    return AcaoPropria<D, F>([](D &d, const F &f) {
        d.DBEdit20->SetEnabled(!f.ReplicacaoDados);
        d.DBEdit20->SetReadOnly(f.ReplicacaoDados);
        d.b_Empresa->SetEnabled(!f.ReplicacaoDados);
    });
}
// Items of the origin choice by position.
TAcaoDetalhe ItensOrigem(bool Habilita, std::vector<int> Indices)
{
    // Positions beyond the end are skipped because the choice can be shorter where the academic
    // area is not used. Items not named keep their state, so callers pair a closing list with an
    // opening one. The lambda owns its copy of the positions, as the tables outlive the call that
    // builds them.
    return AcaoPropria<D, F>([Habilita, Indices = std::move(Indices)](D &d, const F &) {
        for (int i : Indices)
            if (i < d.RG_Origem->Items().size())
                d.RG_Origem->SetItemEnabled(i, Habilita);
    });
}
// Items of the origin choice by stored value.
TAcaoDetalhe ValorOrigem(bool Habilita, const QString &Valor)
{
    // The position is looked up at each run and not stored, because the choice is built per window
    // while the table is shared. A negative index means that the value is not offered, and then
    // nothing is changed.
    return AcaoPropria<D, F>([Habilita, Valor](D &d, const F &) {
        if (d.IndiceValorOrigem(Valor) >= 0)
            d.RG_Origem->SetItemEnabled(d.IndiceValorOrigem(Valor), Habilita);
    });
}

// Takes the left list by value and appends to that copy, so the shared constants are never altered
// by a sum. Order is kept and duplicates are not removed: kVencimentos + kIndice gives four
// entries, the two dates first.
N operator+(N a, const N &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These lists are built in the order they are written, so a list must stand below the ones it adds
// up, as kDocumento does below kVencimentos and kIndice. The rule tables copy them when first
// asked for, so nothing may ask for a table while another file's globals are still being
// initialised.
const N kEmpresa{&D::DBEdit20, &D::b_Empresa};
const N kLocal{&D::DBEdit13, &D::B_Local};
const N kFornecedor{&D::DBEdit2, &D::b_Fornecedor};
const N kEspecie{&D::DBEdit15, &D::B_Especie};
const N kIndice{&D::DBEdit4, &D::b_indice};
const N kVencimentos{&D::DBDateEdit2, &D::DBDateEdit3};
// Number, due dates, index and value.
const N kDocumento = N{&D::DBEdit1} + kVencimentos + kIndice + N{&D::DBEdit7};
const N kDesconto{&D::AdrockDBCalcEdit4, &D::DBComboBox1, &D::DBDateEdit4};
const N kMemos{&D::edmObservacao, &D::edmObservacaoPagEletronico};
// Several steps switch these buttons in turn: the mode, the employee's right, the tax entry and
// the open forecast. The last one that applies decides, so a change to one of them has to be
// checked against those that come after it.
const N kCusto{&D::b_adiciona, &D::b_modifica, &D::b_exclui};
// The money and bank fields the mode rule switches together.
const N kValoresModo{&D::DBEdit4,  &D::dbMultaPerc, &D::dbMoraPerc, &D::DBEdit12, &D::DBEdit8,  &D::DBEdit9,
                     &D::DBEdit16, &D::DBEdit10,    &D::DBEdit11,   &D::DBEdit14, &D::b_indice, &D::b_Banco};
// Every header and document field that a payroll title locks, and that closing gives back.
const N kCamposCabecalho{&D::DBEdit1,       &D::DBEdit2,     &D::DBEdit13,          &D::DBEdit15,      &D::DBEdit18,
                         &D::DBEdit20,      &D::DBEdit4,     &D::DBEdit7,           &D::dbMultaPerc,   &D::dbMoraPerc,
                         &D::DBEdit12,      &D::DBEdit8,     &D::DBEdit9,           &D::DBEdit14,      &D::DBEdit11,
                         &D::DBEdit16,      &D::DBEdit10,    &D::dbEdtTaxaBoleto,   &D::dbdtDocumento, &D::B_Local,
                         &D::b_Empresa,     &D::B_Especie,   &D::b_Fornecedor,      &D::B_Contrato,    &D::b_Matricula,
                         &D::b_indice,      &D::b_Banco,     &D::DBDateEdit2,       &D::DBDateEdit3,   &D::DBDateEdit4,
                         &D::edmObservacao, &D::DBComboBox1, &D::AdrockDBCalcEdit4, &D::RG_Origem};

bool FatosEmEdicao(const TFatosDetalhe &f)
{
    return f.Inserindo || f.Editando;
}
// Both "A" and "V" count as approved here, while RegrasOrigemPrevisao still treats a forecast in
// "V" as open. Such a forecast, when edited, matches the approved rules first and the forecast
// rule afterwards. Changing this test moves titles between the "not yet approved" and "approved"
// steps of RegrasEstado.
bool Aprovado(const TFatosDetalhe &f)
{
    return f.Situacao == u"A" || f.Situacao == u"V";
}
// Origins that have the goods-receipt page: "M" a goods receipt, "T" a contract and "A" an
// advance, whose page is captioned "Compensação". For a payroll title ("L") or a conversion ("O")
// it is false.
bool OrigemNota(const TFatosDetalhe &f)
{
    return f.Origem == u"M" || f.Origem == u"T" || f.Origem == u"A";
}

// "Emissão" and the goods-receipt page by the origin.
void NotaEntradaPorOrigem(D &d, F &f)
{
    // Used by the steps for new and not yet approved titles. The two steps for approved titles
    // show or hide the page themselves and leave Label32 as it was. When payment approval is off
    // and the title is not new, none of those steps runs, so neither control is touched by them.
    d.Label32->SetVisible(OrigemNota(f));
    d.TabSheet6->SetTabVisible(OrigemNota(f));
}

// A query that is not open counts as having no lines, so the pages and the print button that
// depend on this stay closed instead of reading a closed query.
bool TemLinhas(TQuery *Q)
{
    return Q->Active() && !Q->IsEmpty();
}

} // namespace

const std::vector<TRegraDetalhe> &RegrasAtivaDesativa()
{
    // The first rule stands alone; the view-only rules add up, in order, and exactly one of the
    // last two applies. With AtivaOuDesativa and AlteraDistribuicaoAtual false and
    // AlteraTituloPagar true, the money fields close, then the cost buttons, and then species,
    // supplier, due dates, discount and value open again. Moving the general view-only rule below
    // the others would make it override them for any control they share.
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("mode: change allowed"),
         [](const TFatosDetalhe &f) { return f.AtivaOuDesativa; },
         {RegraEmpresa(), A(TAjuste::Habilita, kLocal), A(TAjuste::Escreve, {&D::RG_Origem}),
          A(TAjuste::Mostra, {&D::B_Novo}),
          A(TAjuste::Habilita,
            N{&D::Novo1, &D::b_parcela, &D::Adiciona1, &D::Modifica1, &D::Exclui1, &D::b_add_ocorrencia,
              &D::b_del_ocorrencia, &D::DBEdit1, &D::b_Matricula, &D::dbEdtTaxaBoleto, &D::cxGridAnexos} +
                kCusto + kValoresModo),
          A(TAjuste::Escreve, kMemos)},
         {}},
        {QStringLiteral("mode: view only"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa; },
         {A(TAjuste::Desabilita, kLocal), A(TAjuste::SoLeitura, {&D::RG_Origem}), A(TAjuste::Habilita, {&D::b_parcela}),
          A(TAjuste::Desabilita,
            N{&D::Novo1, &D::Adiciona1, &D::Modifica1, &D::Exclui1, &D::B_Novo, &D::dbEdtTaxaBoleto} + kValoresModo)},
         {}},
        {QStringLiteral("mode: view only, no cost changes"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa && !f.AlteraDistribuicaoAtual; },
         {A(TAjuste::Desabilita, kCusto)},
         {}},
        {QStringLiteral("mode: view only, the company allows changing approved titles"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa && f.AlteraTituloPagar; },
         {RegraEmpresa(),
          A(TAjuste::Habilita,
            kEspecie + kFornecedor + kVencimentos + kDesconto + N{&D::DBEdit7, &D::DBEdit1, &D::b_Matricula}),
          A(TAjuste::CorJanela, {&D::DBComboBox1}), A(TAjuste::Escreve, {&D::edmObservacao}),
          A(TAjuste::SoLeitura, {&D::edmObservacaoPagEletronico})},
         {}},
        {QStringLiteral("mode: view only, approved titles locked"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa && !f.AlteraTituloPagar; },
         {RegraEmpresa(),
          A(TAjuste::Desabilita,
            kEspecie + kFornecedor + kVencimentos + kDesconto +
                N{&D::DBDateEdit1, &D::DBEdit7, &D::DBEdit1, &D::b_Matricula}),
          A(TAjuste::CorMenu, {&D::DBComboBox1}), A(TAjuste::SoLeitura, kMemos)},
         {}},
    };
    return regras;
}

namespace {
const std::vector<TRegraDetalhe> &RegrasOrigemAvulso()
{
    // Item 3 is the only position left open, so the positions here depend on the order in which
    // MontaOrigens fills the choice. When the condition fails nothing is restored: items closed by
    // an earlier run stay closed until another step opens them.
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("other expenses and forecasts keep their origin"),
         [](const TFatosDetalhe &f) { return f.ListaVisivel && (f.Origem == u"D" || f.Origem == u"P"); },
         {ItensOrigem(false, {0, 1, 2, 4, 5, 6}), ItensOrigem(true, {3})},
         {}},
    };
    return regras;
}

const std::vector<TRegraDetalhe> &RegrasOrigemPrevisao()
{
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("a forecast not yet approved stays editable"),
         [](const TFatosDetalhe &f) {
             // Tests "N" or "V" directly and not through Aprovado, which would count "V" as
             // approved. In the show this runs after the step that closes a title changed from the
             // list, so for a forecast being edited there, number, due dates, value, species and
             // origin open again, while company, supplier and currency stay closed.
             return f.Editando && f.Origem == u"P" && (f.Situacao == u"N" || f.Situacao == u"V");
         },
         {A(TAjuste::Habilita,
            kVencimentos + N{&D::DBEdit7, &D::DBEdit1, &D::DBEdit15, &D::B_Especie, &D::RG_Origem} + kMemos + kCusto),
          A(TAjuste::CorJanela, kVencimentos + N{&D::DBEdit7, &D::DBEdit1, &D::DBEdit15}),
          ItensOrigem(false, {0, 1, 2, 4, 5, 6}), ItensOrigem(true, {3})},
         {}},
    };
    return regras;
}
} // namespace

// Loading: the pages' queries and captions, the base show, the cheque request.
const std::vector<TRegraDetalhe> &TF_Titulo_Pagar_Detalhe::RegrasCarga()
{
    // These steps feed the ones that follow: the title's dataset has to be set before its fields
    // are formatted, the statement loaded before the payment history opens, and the payments
    // counted before RegrasEstado decides on the currency. Moving a step up or down can leave a
    // later one reading old data.
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("the observation page shows first"),
         {},
         {},
         [](D &d, F &) { d.pgcObservacao->SetActivePage(d.tsObservacao); }},
        {QStringLiteral("the compensation totals of the title"),
         {},
         {},
         [](D &d, F &) { d.AbreComChave(d.Q_Total, "CHAVE"); }},
        {QStringLiteral("an advance shows what compensated it"),
         [](const F &f) { return f.Origem == u"A"; },
         {A(TAjuste::Mostra, {&D::p_Total, &D::gbTipoBaixa}), Legenda(&D::TabSheet6, QStringLiteral("Compensação"))},
         [](D &d, F &) { d.gbNotaEntrada->SetHeight(132); }},
        {QStringLiteral("other origins show their goods-receipt notes alone"),
         [](const F &f) { return f.Origem != u"A"; },
         {A(TAjuste::Esconde, {&D::p_Total, &D::gbTipoBaixa}), Legenda(&D::TabSheet6, QStringLiteral("Nota Entrada"))},
         [](D &d, F &) { d.gbNotaEntrada->SetHeight(366); }},
        {QStringLiteral("the payment history's statement"),
         {},
         {},
         [](D &d, F &) { d.sql_baixa = SqlDetalhe(QStringLiteral("Q_Baixa")); }},
        {QStringLiteral("billing method C captions the emission as movement"),
         [](const F &f) { return f.MetodoC; },
         {Legenda(&D::Label6, QStringLiteral("Movimento"))},
         {}},
        {QStringLiteral("the tab order starts at the first open header field"),
         {},
         {},
         [](D &d, F &) {
             // Takes the first enabled control in the order origin, site, company, and falls back
             // to the species without testing it. It sees the controls as they are before the
             // state and mode rules run. The casts give the branches one common type, as a radio
             // group and an edit do not share one by themselves.
             d.FirstTabField = d.RG_Origem->Enabled() ? static_cast<TWinControl *>(d.RG_Origem)
                 : d.DBEdit13->Enabled()              ? static_cast<TWinControl *>(d.DBEdit13)
                 : d.DBEdit20->Enabled()              ? static_cast<TWinControl *>(d.DBEdit20)
                                                      : static_cast<TWinControl *>(d.DBEdit15);
             // The qualified name runs the base class's show only. A plain call to FormShow would
             // reach this window's own override, which applies these same rules and would come
             // back here without end.
             d.TF_DetailGrid2::FormShow(&d);
         }},
        {QStringLiteral("the chart setting, the list's title and the document page"),
         {},
         {},
         [](D &d, F &f) {
             d.plano_contas_unificado = f.PlanoUnificado ? 1 : 0;
             // With the list present, the window works on the list's own query, so edits and field
             // formats act on the dataset the list shows. Without it MainTable keeps what it had.
             // The steps below use MainTable without testing it, so one of the two must have set
             // it by now.
             if (F_Titulo_Pagar)
                 d.MainTable = F_Titulo_Pagar->Q_TituloPagar;
             d.PageControl1->SetActivePage(d.TabSheet1);
         }},
        {QStringLiteral("the money fields take the value's format"),
         {},
         {},
         [](D &d, F &) {
             // The format is copied from VALOR so that charges, discounts and paid amounts show
             // the same decimals as the title's value. It is set on the dataset's fields, not on
             // the edits, so whatever displays those fields follows it.
             const QString formato = d.MainTable->FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
             for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
                                   "DESCONTO", "DESCONTO_DIARIO"})
                 d.MainTable->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(formato);
         }},
        {QStringLiteral("the currency captions"), {}, {}, [](D &d, F &) { d.CaptionsMoeda(); }},
        {QStringLiteral("the day's rate shows for a third currency"),
         {},
         {},
         [](D &d, F &) {
             // Codes are compared as text, and a null currency hides the rate. If FMoedaNacional
             // is "1" and FMoedaEstrangeira1 is "2", a title in currency 5 shows the rate and one
             // in currency 2 does not. CaptionsMoeda runs in the step before this one; keep that
             // order.
             const QVariant i = d.MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
             const bool outra = !i.isNull() && i.toString() != d.FMoedaNacional && i.toString() != d.FMoedaEstrangeira1;
             d.Label45->SetVisible(outra);
             d.DBText28->SetVisible(outra);
         }},
        {QStringLiteral("the payment history; printing it only with payments"),
         {},
         {},
         [](D &d, F &f) {
             d.Q_Baixa->Close();
             d.Q_Baixa->SQL->SetText(d.sql_baixa);
             // Binds the server's day at midnight, so a server clock of 14:35 gives 00:00 of the
             // same date and the workstation's clock plays no part. Building the value in UTC
             // keeps a local daylight-saving change from shifting the hour.
             d.Q_Baixa->ParamByName(QStringLiteral("HOJE"))
                 ->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0), Qt::UTC));
             d.AbreComChave(d.Q_Baixa, "sequencial");
             // Kept in the facts for the currency rules of RegrasEstado. AtualizaFatos does not
             // read it again, so the value found here holds for the rest of the show.
             f.TemBaixas = TemLinhas(d.Q_Baixa);
             d.b_imprimir->SetEnabled(f.TemBaixas);
         }},
        {QStringLiteral("the settled values in each currency"),
         {},
         {},
         [](D &d, F &) {
             // Must be opened first: the two currencies bound to Q_Resumo below are read from this
             // query's row.
             d.AbreComChave(d.Q_ConfigKorva, "sequencial_titulo_pagar");
             d.Q_Resumo->Close();
             for (const char *m : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
                 TParam *p = d.Q_Resumo->ParamByName(QString::fromLatin1(m).toLower());
                 const QVariant v = d.Q_ConfigKorva->FieldByName(QString::fromLatin1(m))->Value();
                 // A configured currency is bound as a number. A missing one is bound as null, and
                 // its type is named explicitly because there is no value to take the type from.
                 // Each parameter carries the column's name in lower case, as in
                 // moeda_internacional1.
                 if (v.isNull()) {
                     p->SetDataType(ftFloat);
                     p->Clear();
                 } else {
                     p->SetAsFloat(v.toDouble());
                 }
             }
             d.AbreComChave(d.Q_Resumo, "sequencial");
         }},
        {QStringLiteral("the day's exchange rates"),
         {},
         {},
         [](D &d, F &) {
             d.Q_Cotacao->Close();
             d.Q_Cotacao->Open();
         }},
        {QStringLiteral("the lines of the pages; cancelled electronic payments only when there are some"),
         {},
         {},
         [](D &d, F &) {
             // Opened at the show so that the pages already hold this title's lines.
             // Q_Titulo_Modalidade is opened again by PageControl1Change whenever its page is
             // entered.
             d.AbreComChave(d.Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_HistoricoOcorrencia, "sequencial_titulo_pagar");
             d.AbreComChave(d.Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_HistoricoCancelamentoPagFor, "sequencial_titulo_pagar");
             d.TabSheet7->SetTabVisible(TemLinhas(d.Q_HistoricoCancelamentoPagFor));
         }},
        {QStringLiteral("the approval history only where approval takes several people"),
         {},
         {},
         [](D &d, F &) {
             // The number of approvals is a setting of the title's company, so it is asked for
             // again with each title's company code. With 1 the page stays hidden, with 2 it
             // shows; the history itself is opened either way.
             d.Q_Parametros->Close();
             TParam *p = d.Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"));
             p->SetAsFloat(d.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
             d.Q_Parametros->Open();
             d.AbreComChave(d.Q_HistoricoAprovacao, "sequencial_titulo_pagar");
             d.tbsHistoricoAprovacao->SetTabVisible(
                 d.Q_Parametros->FieldByName(QStringLiteral("QTDE_APROVACAO_FINANCEIRA"))->AsFloat() > 1);
         }},
        {QStringLiteral("the goods-receipt notes and the compensating write-offs"),
         {},
         {},
         [](D &d, F &) {
             d.AbreComChave(d.Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_TipoBaixa, "CHAVE");
         }},
        {QStringLiteral("a title edited without origin is a goods receipt"),
         [](const F &f) { return FatosEmEdicao(f) && f.Origem.isEmpty(); },
         {},
         [](D &d, F &) { d.MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M")); }},
        {QStringLiteral("an earlier cheque request is announced"),
         {},
         {},
         [](D &d, F &) {
             // Asks the table and not MainTable, so it sees the request as stored. A title with no
             // stored row gives an empty result, and a null value converts to 0; neither shows the
             // message. This is the last loading step, so the message comes up before the state
             // rules have set the controls.
             const QVector<QVariant> r =
                 PrimeiraLinha(QStringLiteral("SELECT /*PRG #4044*/ pedido_cheque FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                              "sequencial_titulo_pagar = :sequencial_titulo_pagar"),
                               {{QStringLiteral("sequencial_titulo_pagar"), d.Chave()}});
             if (!r.isEmpty() && r[0].toInt() == 1)
                 MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
                            mtInformation, mbOK);
         }},
    };
    return regras;
}

// What the title's state, approval, integration and the user's rights open and close.
const std::vector<TRegraDetalhe> &TF_Titulo_Pagar_Detalhe::RegrasEstado()
{
    // The first four rules exclude one another: new, not approved, approved, approved forecast.
    // With APROVACAO_PAGAMENTO off, an existing title matches none of them. The mode step in the
    // middle then applies FModo, which can undo what stands above it, while the rules below it
    // have the last word. The currency rules must stay below the mode step, because IndiceEditavel
    // is read from DBEdit4 after the mode has switched it.
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("a new title opens its header and document"),
         [](const F &f) { return f.Inserindo; },
         {A(TAjuste::Habilita, N{&D::RG_Origem} + kEmpresa + kEspecie + kDocumento + kFornecedor)},
         NotaEntradaPorOrigem},
        {QStringLiteral("a title not yet approved stays open"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && !Aprovado(f); },
         {A(TAjuste::Habilita, N{&D::RG_Origem} + kEspecie + kDocumento + kFornecedor + kDesconto),
          A(TAjuste::CorJanela, {&D::DBComboBox1}), RegraEmpresa()},
         NotaEntradaPorOrigem},
        {QStringLiteral("an approved title keeps only its number and notes open"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && Aprovado(f) && f.Origem != u"P"; },
         {A(TAjuste::Desabilita,
            kLocal + N{&D::RG_Origem, &D::DBDateEdit1, &D::DBEdit7} + kEspecie + kVencimentos + kIndice + kFornecedor +
                kDesconto),
          A(TAjuste::Habilita, {&D::DBEdit1}), A(TAjuste::MostraPagina, {&D::TabSheet6}), A(TAjuste::Escreve, kMemos),
          A(TAjuste::CorMenu, {&D::DBComboBox1}), RegraEmpresa()},
         {}},
        {QStringLiteral("an approved forecast keeps its document open"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && Aprovado(f) && f.Origem == u"P"; },
         {A(TAjuste::Habilita, N{&D::RG_Origem} + kEspecie + kDocumento), A(TAjuste::EscondePagina, {&D::TabSheet6}),
          RegraEmpresa()},
         {}},
        {QStringLiteral("the employee's right decides cost changes of an approved title"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && Aprovado(f) && f.AlterarDistribuicao; },
         {},
         [](D &d, F &f) {
             // The condition tests whether an employee record was found, not what it grants, so
             // the value can be read here and a stored 0 closes the three buttons. Without a
             // record the step is skipped and altera_distribuicao keeps its value. AtualizaFatos
             // passes that member to the mode's rule about cost changes, so this has to come
             // before the mode step.
             d.altera_distribuicao = *f.AlterarDistribuicao;
             for (TSpeedButton *b : {d.b_adiciona, d.b_modifica, d.b_exclui})
                 b->SetEnabled(d.altera_distribuicao);
         }},
        {QStringLiteral("an integrated title may change its origin"),
         [](const F &f) { return f.Integrado; },
         {A(TAjuste::Habilita, {&D::RG_Origem})},
         {}},
        {QStringLiteral("no instalments generated yet"), {}, {}, [](D &d, F &) { d.gerou_parcela = 0; }},
        {QStringLiteral("the mode of the window"), {}, {}, [](D &d, F &f) { d.Aplica(d.FModo, f); }},
        {QStringLiteral("billing method C: an integrated title may change site and supplier"),
         [](const F &f) { return f.MetodoC && f.RecnoArmazenado; },
         {A(TAjuste::Habilita, kLocal + kFornecedor), A(TAjuste::CorJanela, {&D::DBEdit2})},
         {}},
        {QStringLiteral("billing method C: an integrated title being edited may change its site"),
         [](const F &f) { return FatosEmEdicao(f) && f.MetodoC && f.RecnoArmazenado; },
         {A(TAjuste::Habilita, kLocal)},
         {}},
        {QStringLiteral("billing method C: a title due later may change its site"),
         [](const F &f) { return f.Editando && f.MetodoC && !f.RecnoArmazenado && f.DiasVencimento > 1; },
         {A(TAjuste::Habilita, kLocal)},
         {}},
        {QStringLiteral("billing method C: a title due within a day keeps its site"),
         [](const F &f) { return f.Editando && f.MetodoC && !f.RecnoArmazenado && f.DiasVencimento <= 1; },
         {A(TAjuste::Desabilita, kLocal)},
         {}},
        {QStringLiteral("billing method C: a pending title may change its site"),
         [](const F &f) { return f.Editando && f.MetodoC && f.SituacaoArmazenada == u"N"; },
         {A(TAjuste::Habilita, kLocal)},
         {}},
        {QStringLiteral("a paid title keeps its currency"),
         [](const F &f) { return f.IndiceEditavel && f.TemBaixas; },
         {A(TAjuste::Desabilita, kIndice), A(TAjuste::CorBotao, {&D::DBEdit4})},
         {}},
        {QStringLiteral("an unpaid title may change its currency"),
         [](const F &f) { return f.IndiceEditavel && !f.TemBaixas; },
         {A(TAjuste::Habilita, kIndice), A(TAjuste::CorJanela, {&D::DBEdit4})},
         {}},
        {QStringLiteral("a new title may take any company"),
         [](const F &f) { return f.Inserindo; },
         {A(TAjuste::Habilita, kEmpresa), A(TAjuste::Escreve, {&D::DBEdit20})},
         {}},
        {QStringLiteral("the user's collecting site"), {}, {}, [](D &d, F &) { d.LocalCobrancaUsuario(); }},
        {QStringLiteral("the unified chart distributes by ledger account"),
         [](const F &f) { return f.PlanoUnificado; },
         {A(TAjuste::Mostra, {&D::Panel12})},
         [](D &d, F &) { d.DBGrid2->Columns(2)->SetCaption(QStringLiteral("Conta Contábil")); }},
        {QStringLiteral("without the unified chart costs go by commitment"),
         [](const F &f) { return !f.PlanoUnificado; },
         {A(TAjuste::Esconde, {&D::Panel12})},
         [](D &d, F &) { d.DBGrid2->Columns(2)->SetCaption(QStringLiteral("Empenho")); }},
        {QStringLiteral("a conversion keeps its origin"),
         [](const F &f) { return f.Origem == u"O"; },
         {A(TAjuste::Desabilita, {&D::RG_Origem})},
         {}},
        {QStringLiteral("no other title becomes a conversion"),
         [](const F &f) { return f.Origem != u"O"; },
         {ValorOrigem(false, QStringLiteral("O"))},
         {}},
        {QStringLiteral("no title edited here becomes payroll"),
         FatosEmEdicao,
         {ValorOrigem(false, QStringLiteral("L"))},
         {}},
        {QStringLiteral("a payroll title keeps its header and document"),
         [](const F &f) { return f.Origem == u"L"; },
         {A(TAjuste::Desabilita, kCamposCabecalho + N{&D::DBDateEdit1}),
          A(TAjuste::Escreve, {&D::edmObservacaoPagEletronico})},
         {}},
    };
    return regras;
}

// What the origin, the exchange, the list and a tax entry close last.
const std::vector<TRegraDetalhe> &TF_Titulo_Pagar_Detalhe::RegrasOrigem()
{
    // Order matters to the end of this table. The list and the tax entry close fields first,
    // habilita_origem_previsao may reopen some for a forecast, and a goods receipt then closes
    // company and supplier. Only after that are the colours taken from the fields' state, so a
    // rule that enables or disables one of those fields belongs above the colour step.
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("the exchange closing by currency"), {}, {}, [](D &d, F &) { d.AjustaCambio(); }},
        {QStringLiteral("no title becomes an advance here"), {}, {ValorOrigem(false, QStringLiteral("A"))}, {}},
        {QStringLiteral("an advance keeps its origin, supplier and instalments"),
         [](const F &f) { return f.Origem == u"A"; },
         {A(TAjuste::Desabilita, N{&D::RG_Origem, &D::b_parcela} + kFornecedor)},
         {}},
        {QStringLiteral("the origin choice of other expenses and forecasts"),
         {},
         {},
         [](D &d, F &) { d.desabilita_origem_avulso(); }},
        {QStringLiteral("a title changed from the list keeps its document"),
         [](const F &f) { return f.Editando && f.ListaVisivel; },
         {A(TAjuste::Desabilita,
            kEmpresa + kEspecie + kFornecedor + kDocumento +
                N{&D::DBEdit11, &D::RG_Origem, &D::AdrockDBCalcEdit4, &D::DBDateEdit4})},
         {}},
        {QStringLiteral("a title of a tax entry changes only its costs, notes and occurrences"),
         [](const F &f) { return f.TributacaoEntrada; },
         {A(TAjuste::Habilita, {&D::b_modifica, &D::SpeedButton2, &D::SpeedButton3}),
          A(TAjuste::Desabilita, {&D::b_adiciona, &D::b_parcela, &D::b_exclui}),
          A(TAjuste::Habilita, kMemos + N{&D::TabSheet5, &D::b_add_ocorrencia, &D::b_del_ocorrencia}),
          A(TAjuste::Escreve, kMemos)},
         [](D &d, F &) {
             // Both containers are closed here, the header panel and all the pages, while the
             // rule's own list names what remains usable. The forecast step follows and may still
             // open some of these controls.
             HabilitaControles(d.Panel1, false);
             HabilitaControles(d.PageControl1, false);
         }},
        {QStringLiteral("the fields of a forecast not yet approved"),
         {},
         {},
         [](D &d, F &) { d.habilita_origem_previsao(); }},
        {QStringLiteral("the conversion page only for a converted title"),
         {},
         {},
         [](D &d, F &) {
             // The title may stand on either side of a conversion, so both columns are searched
             // with the same key. Only the first row found is used.
             const QVector<QVariant> r = PrimeiraLinha(
                 QStringLiteral("SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR\n"
                                " WHERE SEQUENCIAL_TITULO_ORIGEM = :chave OR SEQUENCIAL_TITULO_DESTINO = :chave"),
                 {{QStringLiteral("chave"), d.Chave()}});
             // Without a conversion the key becomes 0 and both queries are still closed and opened
             // again, so the grids do not keep the lines of the title shown before. The page's
             // visibility depends on the destination lines alone, even when the title was found as
             // an origin.
             const double conversao = r.isEmpty() ? 0 : r[0].toDouble();
             for (TQuery *q : {d.Q_ConversaoOrigem, d.Q_ConversaoDestino}) {
                 q->Close();
                 q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))->SetAsFloat(conversao);
                 q->Open();
             }
             d.tbs_Conversao->SetTabVisible(TemLinhas(d.Q_ConversaoDestino));
         }},
        {QStringLiteral("the advances page only when advances were used"),
         {},
         {},
         [](D &d, F &) {
             d.AbreComChave(d.Q_TitulosAdiantamento, "sequencial_titulo_pagar");
             d.tabTitulosAdiantamento->SetTabVisible(TemLinhas(d.Q_TitulosAdiantamento));
         }},
        {QStringLiteral("a contract title offers no new title"),
         [](const F &f) { return f.Origem == u"T"; },
         {A(TAjuste::Esconde, {&D::B_Novo, &D::Novo1}), A(TAjuste::Desabilita, {&D::B_Novo, &D::Novo1})},
         [](D &d, F &) {
             // The shortcut is cleared along with the hidden button and menu item. The save and
             // exit buttons then move left, to 0 and 76, to close the gap, keeping their height
             // and size.
             d.Novo1->SetShortCut(0);
             d.B_Grava->SetBounds(0, d.B_Grava->Top(), d.B_Grava->Width(), d.B_Grava->Height());
             d.B_Sair->SetBounds(76, d.B_Sair->Top(), d.B_Sair->Width(), d.B_Sair->Height());
         }},
        {QStringLiteral("a goods receipt keeps its company and supplier"),
         [](const F &f) { return f.Origem == u"M"; },
         {A(TAjuste::Desabilita, kEmpresa + kFornecedor)},
         {}},
        {QStringLiteral("the fields' colour follows their state"),
         {},
         {A(TAjuste::CorPorEstado,
            {&D::DBEdit20, &D::DBEdit15, &D::DBEdit1, &D::DBDateEdit1, &D::DBDateEdit2, &D::DBDateEdit3, &D::DBEdit7,
             &D::DBEdit2, &D::DBEdit4})},
         {}},
        {QStringLiteral("the emission date by the list's rule"), {}, {}, [](D &d, F &) { d.HabilitaDataEmissao(); }},
        {QStringLiteral("the cancelled write-offs"),
         {},
         {},
         [](D &d, F &) { d.AbreComChave(d.Q_HistoricoCancelamento, "sequencial_titulo"); }},
        {QStringLiteral("the sale order by the compensated titles"),
         {},
         {},
         [](D &d, F &) { d.ContaTitulosCompensados(); }},
    };
    return regras;
}

const std::vector<TRegraDetalhe> &RegrasExibicaoDetalhe()
{
    // Joined once, at the first call, into a table that lives as long as the program. The sequence
    // of loading, state and origin is part of the rules: state needs what loading found, and
    // origin must be able to close what state opened.
    static const std::vector<TRegraDetalhe> regras = [] {
        std::vector<TRegraDetalhe> r;
        for (const auto *parte : {&D::RegrasCarga(), &D::RegrasEstado(), &D::RegrasOrigem()})
            r.insert(r.end(), parte->begin(), parte->end());
        return r;
    }();
    return regras;
}

// Gathers what the rules ask about in one place, so that their conditions need no queries of their
// own. Configuration, rights and stored values are read once here; what the steps themselves can
// change is left to AtualizaFatos. A fact whose source is absent keeps the default of
// TFatosDetalhe.
TFatosDetalhe TF_Titulo_Pagar_Detalhe::LeFatos() const
{
    TFatosDetalhe f;
    // The switches are on only for the value 1: a setting that converts to another number, or to
    // none, counts as off.
    f.AprovacaoPagamento = ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    f.ReplicacaoDados = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    f.MetodoC = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C";
    f.Academico = ValorConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    f.PlanoUnificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    f.AtivaOuDesativa = AtivaOuDesativa;
    // The permission comes from a query owned by the list, so it is read only if the list exists
    // and that query is open with a row. Otherwise the default stands.
    if (F_Titulo_Pagar && F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->Active() &&
        !F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->IsEmpty())
        f.AlteraTituloPagar =
            F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR"))->AsFloat() !=
            0;
    // USER is the database session's user. No row leaves the right unset, which the rules tell
    // apart from a refusal: a row with 0 or null gives false and closes the cost buttons, while no
    // row leaves them alone.
    const QVector<QVariant> func = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    if (!func.isEmpty())
        f.AlterarDistribuicao = func[0].toInt() != 0;
    f.ListaVisivel = F_Titulo_Pagar && F_Titulo_Pagar->Visible();
    if (MainTable) {
        f.TributacaoEntrada = !MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->IsNull();
        // Both marks are needed: an integration date with a record number of 0 or null does not
        // make the title integrated.
        f.Integrado = !MainTable->FieldByName(QStringLiteral("DATA_INTEGRACAO"))->IsNull() &&
            MainTable->FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX"))->AsFloat() != 0;
        // Reads the row as saved, so RecnoArmazenado and SituacaoArmazenada do not follow unsaved
        // changes in MainTable. It also brings the server's date, against which the due date is
        // measured. A title not yet saved has no row, and these facts keep their defaults.
        const QVector<QVariant> armazenado = PrimeiraLinha(
            QStringLiteral("SELECT /*PRG #4044*/ NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO, TRUNC(SYSDATE) HOJE\n"
                           "  FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"),
            {{QStringLiteral("chave"), Chave()}});
        if (!armazenado.isEmpty()) {
            f.RecnoArmazenado = !armazenado[0].isNull() && armazenado[0].toDouble() != 0;
            f.SituacaoArmazenada = armazenado[1].toString();
            const QVariant venc = MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Value();
            // Whole days from the server's today to the original due date, negative when overdue.
            // If today is the 10th, the 12th gives 2 and the billing method C rule opens the site;
            // the 11th gives 1 and the 5th gives -5, and both close it. The rule after those opens
            // it again when the stored approval state is "N".
            if (!venc.isNull())
                f.DiasVencimento = int(armazenado[2].toDateTime().date().daysTo(venc.toDateTime().date()));
        }
    }
    AtualizaFatos(f);
    return f;
}

// Reads only the facts that can change while the rules run: the dataset's state, the origin, which
// a loading step may fill with "M", the approval state, whether the currency is enabled and the
// cost right. A fact that a step can alter belongs here, or later conditions would test its old
// value. Facts found by queries are left untouched.
void TF_Titulo_Pagar_Detalhe::AtualizaFatos(TFatosDetalhe &f) const
{
    if (MainTable) {
        f.Inserindo = MainTable->State() == dsInsert;
        f.Editando = MainTable->State() == dsEdit;
        f.Origem = MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString();
        f.Situacao = MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
    }
    f.IndiceEditavel = DBEdit4->Enabled();
    f.AlteraDistribuicaoAtual = altera_distribuicao;
}

// Binds each table to this window. It has to run before any rule is applied, as Aplica uses the
// bound rules without checking that they exist. The tables themselves are program-wide, so they
// outlive the window.
void TF_Titulo_Pagar_Detalhe::LigaRegras()
{
    FExibicao.emplace(*this, RegrasExibicaoDetalhe());
    FModo.emplace(*this, RegrasAtivaDesativa());
    FOrigemAvulso.emplace(*this, RegrasOrigemAvulso());
    FOrigemPrevisao.emplace(*this, RegrasOrigemPrevisao());
}

// The facts go by reference so that a step can leave a result for later ones, as the payment
// history does with TemBaixas. The callback lets them be read again from the window. The mode step
// of the show comes through here a second time with the same facts.
void TF_Titulo_Pagar_Detalhe::Aplica(const std::optional<TRegrasDetalhe> &Regras, TFatosDetalhe &Fatos)
{
    Regras->Aplica(Fatos, [this](TFatosDetalhe &f) { AtualizaFatos(f); });
}

void TF_Titulo_Pagar_Detalhe::FormShow(TObject *)
{
    // The flag belongs to the title shown before. Left set, a change of origin that was never
    // saved would carry over and unlink this title's notes at its next save.
    FNotasADesvincular = false;
    TFatosDetalhe f = LeFatos();
    Aplica(FExibicao, f);
    // The rules offer a new title by the title's state; the user's rights have the last word.
    if (NO_Insert) {
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
}

// Applies the mode alone, with facts read afresh, for the current value of AtivaOuDesativa. The
// steps that follow the mode in the show, such as the locks for payroll titles, are not run again
// here.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    TFatosDetalhe f = LeFatos();
    Aplica(FModo, f);
}

// Runs both in the show and on each page change, so it fills in only the fact its single rule
// needs from the list and asks the database nothing. The origin comes from AtualizaFatos through
// Aplica.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    TFatosDetalhe f;
    f.ListaVisivel = F_Titulo_Pagar && F_Titulo_Pagar->Visible();
    Aplica(FOrigemAvulso, f);
}

// Starts from blank facts: edit state, origin and approval, the three things its rule tests, all
// come from AtualizaFatos through Aplica.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    TFatosDetalhe f;
    Aplica(FOrigemPrevisao, f);
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(TObject *)
{
    TTabSheet *p = PageControl1->ActivePage();
    if (p == TabSheet4)
        AbreComChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    if (p == TabSheet2)
        GeraCustoTituloPagar();
    // Done for whichever page is entered, not just one of them, so the origin choice of other
    // expenses and forecasts is closed again if something opened it in the meantime.
    desabilita_origem_avulso();
    if (p == TabSheet3) {
        const QVariant indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
        // Any currency other than the national one counts as foreign here, including the first
        // foreign currency. Only then is the caption replaced by the currency's own sign.
        const bool estrangeira = indice.toString() != FMoedaNacional;
        MostraPaineisMoeda(estrangeira);
        if (estrangeira)
            lbMoedaEstrangeira->SetCaption(CifraMoeda(indice.toDouble()));
        // A shown title is never written: the rate is cleared only while it is edited.
        const bool editavel = EmEdicao(MainTable);
        if (editavel && MainTable->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat() == 0)
            MainTable->FieldByName(QStringLiteral("COTACAO_HOJE"))->SetAsFloat(0);
    }
    if (p == tbFavorecido) {
        // The person type is read at each entry, so the caption and mask follow a favoured party
        // chosen since the page was last shown.
        const QString tipo = MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE"))->AsString();
        MostraDocumentoFavorecido(tipo);
    }
}

void TF_Titulo_Pagar_Detalhe::HabilitaDataEmissao()
{
    // Without the list there is nobody to ask and the date stays closed. The colour is set here as
    // well, because the show calls this after the step that colours the fields by their state.
    const bool habilita = F_Titulo_Pagar && F_Titulo_Pagar->habilitarDataEmissao(MainTable);
    DBDateEdit1->SetEnabled(habilita);
    DBDateEdit1->SetColor(habilita ? clWindow : clBtnFace);
}

void TF_Titulo_Pagar_Detalhe::ContaTitulosCompensados()
{
    // The inner query groups to one row per transaction, so the count is of transactions with a
    // write-off type of kind "CD", not of receipts. A title in two of them, one with three
    // receipts, counts 2. The joins also demand a customer whose code equals the title's supplier
    // code; without one nothing is counted.
    const QVector<QVariant> r = PrimeiraLinha(
        QStringLiteral(
            "SELECT /*PRG #4044*/ COUNT(*) QTDE_TITULOS_COMPENSADOS FROM (\n"
            "SELECT TTP.SEQUENCIAL_TITULO_PAGAR, TTP.ID_TRANSACAO\n"
            "  FROM KORVA_FIN.RECEBIMENTO_FATURA RF\n"
            "  JOIN KORVA_FIN.TRANSACAO_RECEBER_PAGAR TRP ON TRP.ID_RECEBIMENTO_FATURA = RF.ID_RECEBIMENTO_FATURA\n"
            "  JOIN KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB ON TTB.ID_TRANSACAO = TRP.ID_TRANSACAO\n"
            "  JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA AND TB.TIPO = 'CD'\n"
            "  JOIN KORVA_FIN.TRANSACAO_LIQUIDACAO TL ON TL.ID_TRANSACAO = TRP.ID_TRANSACAO\n"
            "  JOIN KORVA_FIN.TRANSACAO_TITULO_PAGAR TTP ON TTP.ID_TRANSACAO = TRP.ID_TRANSACAO\n"
            "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = TTP.SEQUENCIAL_TITULO_PAGAR\n"
            "  JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_FORNECEDOR\n"
            "  JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
            " WHERE TTP.SEQUENCIAL_TITULO_PAGAR = :chave\n"
            " GROUP BY TTP.SEQUENCIAL_TITULO_PAGAR, TTP.ID_TRANSACAO) X"),
        {{QStringLiteral("chave"), Chave()}});
    // A count returns a row even when nothing matches, so an uncompensated title gives 0 and hides
    // the panel. The test for an empty result comes first because the value is read by position.
    pnlOrdemVenda->SetVisible(!r.isEmpty() && r[0].toInt() > 0);
}
