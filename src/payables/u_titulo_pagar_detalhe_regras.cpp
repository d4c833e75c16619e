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

using N = std::vector<QString>;

TAcaoDetalhe A(TAjuste Ajuste, N Nomes)
{
    return {Ajuste, std::move(Nomes), QString(), {}};
}
TAcaoDetalhe Legenda(const QString &Nome, const QString &Texto)
{
    return {TAjuste::Legenda, {Nome}, Texto, {}};
}
TAcaoDetalhe Itens(TAjuste Ajuste, std::vector<int> Indices)
{
    return {Ajuste, {}, QString(), std::move(Indices)};
}

N operator+(N a, const N &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const N kEmpresa{QStringLiteral("DBEdit20"), QStringLiteral("b_Empresa")};
const N kLocal{QStringLiteral("DBEdit13"), QStringLiteral("B_Local")};
const N kFornecedor{QStringLiteral("DBEdit2"), QStringLiteral("b_Fornecedor")};
const N kEspecie{QStringLiteral("DBEdit15"), QStringLiteral("B_Especie")};
const N kIndice{QStringLiteral("DBEdit4"), QStringLiteral("b_indice")};
const N kVencimentos{QStringLiteral("DBDateEdit2"), QStringLiteral("DBDateEdit3")};
// Number, due dates, index and value.
const N kDocumento = N{QStringLiteral("DBEdit1")} + kVencimentos + kIndice + N{QStringLiteral("DBEdit7")};
const N kDesconto{QStringLiteral("AdrockDBCalcEdit4"), QStringLiteral("DBComboBox1"), QStringLiteral("DBDateEdit4")};
const N kMemos{QStringLiteral("edmObservacao"), QStringLiteral("edmObservacaoPagEletronico")};
const N kCusto{QStringLiteral("b_adiciona"), QStringLiteral("b_modifica"), QStringLiteral("b_exclui")};
// The money and bank fields the mode rule switches together.
const N kValoresModo{QStringLiteral("DBEdit4"),  QStringLiteral("dbMultaPerc"), QStringLiteral("dbMoraPerc"),
                     QStringLiteral("DBEdit12"), QStringLiteral("DBEdit8"),     QStringLiteral("DBEdit9"),
                     QStringLiteral("DBEdit16"), QStringLiteral("DBEdit10"),    QStringLiteral("DBEdit11"),
                     QStringLiteral("DBEdit14"), QStringLiteral("b_indice"),    QStringLiteral("b_Banco")};
// Every header and document field that a payroll title locks, and that closing gives back.
const N kCamposCabecalho{
    QStringLiteral("DBEdit1"),       QStringLiteral("DBEdit2"),      QStringLiteral("DBEdit13"),
    QStringLiteral("DBEdit15"),      QStringLiteral("DBEdit18"),     QStringLiteral("DBEdit20"),
    QStringLiteral("DBEdit4"),       QStringLiteral("DBEdit7"),      QStringLiteral("dbMultaPerc"),
    QStringLiteral("dbMoraPerc"),    QStringLiteral("DBEdit12"),     QStringLiteral("DBEdit8"),
    QStringLiteral("DBEdit9"),       QStringLiteral("DBEdit14"),     QStringLiteral("DBEdit11"),
    QStringLiteral("DBEdit16"),      QStringLiteral("DBEdit10"),     QStringLiteral("dbEdtTaxaBoleto"),
    QStringLiteral("dbdtDocumento"), QStringLiteral("B_Local"),      QStringLiteral("b_Empresa"),
    QStringLiteral("B_Especie"),     QStringLiteral("b_Fornecedor"), QStringLiteral("B_Contrato"),
    QStringLiteral("b_Matricula"),   QStringLiteral("b_indice"),     QStringLiteral("b_Banco"),
    QStringLiteral("DBDateEdit2"),   QStringLiteral("DBDateEdit3"),  QStringLiteral("DBDateEdit4"),
    QStringLiteral("edmObservacao"), QStringLiteral("DBComboBox1"),  QStringLiteral("AdrockDBCalcEdit4"),
    QStringLiteral("RG_Origem")};

bool EmEdicao(const TFatosDetalhe &f)
{
    return f.Inserindo || f.Editando;
}
bool Aprovado(const TFatosDetalhe &f)
{
    return f.Situacao == u"A" || f.Situacao == u"V";
}
bool OrigemNota(const TFatosDetalhe &f)
{
    return f.Origem == u"M" || f.Origem == u"T" || f.Origem == u"A";
}

// "Emissão" and the goods-receipt page by the origin.
void NotaEntradaPorOrigem(TF_Titulo_Pagar_Detalhe &D, TFatosDetalhe &f)
{
    D.Label32->SetVisible(OrigemNota(f));
    D.TabSheet6->SetTabVisible(OrigemNota(f));
}

bool TemLinhas(TQuery *Q)
{
    return Q->Active() && !Q->IsEmpty();
}

} // namespace

const std::vector<TRegraDetalhe> &RegrasAtivaDesativa()
{
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("mode: change allowed"),
         [](const TFatosDetalhe &f) { return f.AtivaOuDesativa; },
         {A(TAjuste::RegraEmpresa, {}), A(TAjuste::Habilita, kLocal),
          A(TAjuste::Escreve, {QStringLiteral("RG_Origem")}), A(TAjuste::Mostra, {QStringLiteral("B_Novo")}),
          A(TAjuste::Habilita,
            N{QStringLiteral("Novo1"), QStringLiteral("b_parcela"), QStringLiteral("Adiciona1"),
              QStringLiteral("Modifica1"), QStringLiteral("Exclui1"), QStringLiteral("b_add_ocorrencia"),
              QStringLiteral("b_del_ocorrencia"), QStringLiteral("DBEdit1"), QStringLiteral("b_Matricula"),
              QStringLiteral("dbEdtTaxaBoleto"), QStringLiteral("cxGridAnexos")} +
                kCusto + kValoresModo),
          A(TAjuste::Escreve, kMemos)},
         {}},
        {QStringLiteral("mode: view only"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa; },
         {A(TAjuste::Desabilita, kLocal), A(TAjuste::SoLeitura, {QStringLiteral("RG_Origem")}),
          A(TAjuste::Habilita, {QStringLiteral("b_parcela")}),
          A(TAjuste::Desabilita,
            N{QStringLiteral("Novo1"), QStringLiteral("Adiciona1"), QStringLiteral("Modifica1"),
              QStringLiteral("Exclui1"), QStringLiteral("B_Novo"), QStringLiteral("dbEdtTaxaBoleto")} +
                kValoresModo)},
         {}},
        {QStringLiteral("mode: view only, no cost changes"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa && !f.AlteraDistribuicaoAtual; },
         {A(TAjuste::Desabilita, kCusto)},
         {}},
        {QStringLiteral("mode: view only, the company allows changing approved titles"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa && f.AlteraTituloPagar; },
         {A(TAjuste::RegraEmpresa, {}),
          A(TAjuste::Habilita,
            kEspecie + kFornecedor + kVencimentos + kDesconto +
                N{QStringLiteral("DBEdit7"), QStringLiteral("DBEdit1"), QStringLiteral("b_Matricula")}),
          A(TAjuste::CorJanela, {QStringLiteral("DBComboBox1")}),
          A(TAjuste::Escreve, {QStringLiteral("edmObservacao")}),
          A(TAjuste::SoLeitura, {QStringLiteral("edmObservacaoPagEletronico")})},
         {}},
        {QStringLiteral("mode: view only, approved titles locked"),
         [](const TFatosDetalhe &f) { return !f.AtivaOuDesativa && !f.AlteraTituloPagar; },
         {A(TAjuste::RegraEmpresa, {}),
          A(TAjuste::Desabilita,
            kEspecie + kFornecedor + kVencimentos + kDesconto +
                N{QStringLiteral("DBDateEdit1"), QStringLiteral("DBEdit7"), QStringLiteral("DBEdit1"),
                  QStringLiteral("b_Matricula")}),
          A(TAjuste::CorMenu, {QStringLiteral("DBComboBox1")}), A(TAjuste::SoLeitura, kMemos)},
         {}},
    };
    return regras;
}

namespace {
const std::vector<TRegraDetalhe> &RegrasOrigemAvulso()
{
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("other expenses and forecasts keep their origin"),
         [](const TFatosDetalhe &f) { return f.ListaVisivel && (f.Origem == u"D" || f.Origem == u"P"); },
         {Itens(TAjuste::DesabilitaIndice, {0, 1, 2, 4, 5, 6}), Itens(TAjuste::HabilitaIndice, {3})},
         {}},
    };
    return regras;
}

const std::vector<TRegraDetalhe> &RegrasOrigemPrevisao()
{
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("a forecast not yet approved stays editable"),
         [](const TFatosDetalhe &f) {
             return f.Editando && f.Origem == u"P" && (f.Situacao == u"N" || f.Situacao == u"V");
         },
         {A(TAjuste::Habilita,
            kVencimentos +
                N{QStringLiteral("DBEdit7"), QStringLiteral("DBEdit1"), QStringLiteral("DBEdit15"),
                  QStringLiteral("B_Especie"), QStringLiteral("RG_Origem")} +
                kMemos + kCusto),
          A(TAjuste::CorJanela,
            kVencimentos + N{QStringLiteral("DBEdit7"), QStringLiteral("DBEdit1"), QStringLiteral("DBEdit15")}),
          Itens(TAjuste::DesabilitaIndice, {0, 1, 2, 4, 5, 6}), Itens(TAjuste::HabilitaIndice, {3})},
         {}},
    };
    return regras;
}
} // namespace

const std::vector<TRegraDetalhe> &RegrasExibicaoDetalhe()
{
    using D = TF_Titulo_Pagar_Detalhe;
    using F = TFatosDetalhe;
    static const std::vector<TRegraDetalhe> regras = {
        {QStringLiteral("1"), {}, {}, [](D &d, F &) { d.pgcObservacao->SetActivePage(d.tsObservacao); }},
        {QStringLiteral("2"), {}, {}, [](D &d, F &) { d.AbreComChave(d.Q_Total, "CHAVE"); }},
        {QStringLiteral("3 advance"),
         [](const F &f) { return f.Origem == u"A"; },
         {A(TAjuste::Mostra, {QStringLiteral("p_Total"), QStringLiteral("gbTipoBaixa")}),
          Legenda(QStringLiteral("TabSheet6"), QStringLiteral("Compensação"))},
         [](D &d, F &) { d.gbNotaEntrada->SetHeight(132); }},
        {QStringLiteral("3 other origins"),
         [](const F &f) { return f.Origem != u"A"; },
         {A(TAjuste::Esconde, {QStringLiteral("p_Total"), QStringLiteral("gbTipoBaixa")}),
          Legenda(QStringLiteral("TabSheet6"), QStringLiteral("Nota Entrada"))},
         [](D &d, F &) { d.gbNotaEntrada->SetHeight(380); }},
        {QStringLiteral("4"), {}, {}, [](D &d, F &) { d.sql_baixa = SqlDetalhe(QStringLiteral("Q_Baixa")); }},
        {QStringLiteral("5"), [](const F &f) { return f.MetodoC; }, {Legenda(QStringLiteral("Label6"), QStringLiteral("Movimento"))}, {}},
        {QStringLiteral("6"),
         {},
         {},
         [](D &d, F &) {
             d.FirstTabField = d.RG_Origem->Enabled()  ? static_cast<TWinControl *>(d.RG_Origem)
                 : d.DBEdit13->Enabled()               ? static_cast<TWinControl *>(d.DBEdit13)
                 : d.DBEdit20->Enabled()               ? static_cast<TWinControl *>(d.DBEdit20)
                                                       : static_cast<TWinControl *>(d.DBEdit15);
             d.TF_DetailGrid2::FormShow(&d);
         }},
        {QStringLiteral("7"),
         {},
         {},
         [](D &d, F &f) {
             d.plano_contas_unificado = f.PlanoUnificado ? 1 : 0;
             if (F_Titulo_Pagar)
                 d.MainTable = F_Titulo_Pagar->Q_TituloPagar;
             d.PageControl1->SetActivePage(d.TabSheet1);
         }},
        {QStringLiteral("8"),
         {},
         {},
         [](D &d, F &) {
             const QString formato = d.MainTable->FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
             for (const char *c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
                                   "DESCONTO", "DESCONTO_DIARIO"})
                 d.MainTable->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(formato);
         }},
        {QStringLiteral("9"), {}, {}, [](D &d, F &) { d.CaptionsMoeda(); }},
        {QStringLiteral("10"),
         {},
         {},
         [](D &d, F &) {
             const QVariant i = d.MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
             const bool outra = !i.isNull() && i.toString() != d.FMoedaNacional && i.toString() != d.FMoedaEstrangeira1;
             d.Label45->SetVisible(outra);
             d.DBText28->SetVisible(outra);
         }},
        {QStringLiteral("11"),
         {},
         {},
         [](D &d, F &f) {
             d.Q_Baixa->Close();
             d.Q_Baixa->SQL->SetText(d.sql_baixa);
             d.Q_Baixa->ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0), Qt::UTC));
             d.AbreComChave(d.Q_Baixa, "sequencial");
             f.TemBaixas = TemLinhas(d.Q_Baixa);
             d.b_imprimir->SetEnabled(f.TemBaixas);
         }},
        {QStringLiteral("12"),
         {},
         {},
         [](D &d, F &) {
             d.AbreComChave(d.Q_ConfigKorva, "sequencial_titulo_pagar");
             d.Q_Resumo->Close();
             for (const char *m : {"MOEDA_INTERNACIONAL1", "MOEDA_INTERNACIONAL2"}) {
                 TParam *p = d.Q_Resumo->ParamByName(QString::fromLatin1(m).toLower());
                 const QVariant v = d.Q_ConfigKorva->FieldByName(QString::fromLatin1(m))->Value();
                 if (v.isNull()) {
                     p->SetDataType(ftFloat);
                     p->Clear();
                 } else {
                     p->SetAsFloat(v.toDouble());
                 }
             }
             d.AbreComChave(d.Q_Resumo, "sequencial");
         }},
        {QStringLiteral("13"),
         {},
         {},
         [](D &d, F &) {
             d.Q_Cotacao->Close();
             d.Q_Cotacao->Open();
         }},
        {QStringLiteral("14"),
         {},
         {},
         [](D &d, F &) {
             d.AbreComChave(d.Q_Custo_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_Total_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_HistoricoOcorrencia, "sequencial_titulo_pagar");
             d.AbreComChave(d.Q_TituloPagarAnexos, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_HistoricoCancelamentoPagFor, "sequencial_titulo_pagar");
             d.TabSheet7->SetTabVisible(TemLinhas(d.Q_HistoricoCancelamentoPagFor));
         }},
        {QStringLiteral("15"),
         {},
         {},
         [](D &d, F &) {
             d.Q_Parametros->Close();
             TParam *p = d.Q_Parametros->ParamByName(QStringLiteral("codigo_empresa"));
             p->SetAsFloat(d.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
             d.Q_Parametros->Open();
             d.AbreComChave(d.Q_HistoricoAprovacao, "sequencial_titulo_pagar");
             d.tbsHistoricoAprovacao->SetTabVisible(
                 d.Q_Parametros->FieldByName(QStringLiteral("QTDE_APROVACAO_FINANCEIRA"))->AsFloat() > 1);
         }},
        {QStringLiteral("16"),
         {},
         {},
         [](D &d, F &) {
             d.AbreComChave(d.Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR");
             d.AbreComChave(d.Q_TipoBaixa, "CHAVE");
         }},
        {QStringLiteral("17"),
         [](const F &f) { return EmEdicao(f) && f.Origem.isEmpty(); },
         {},
         [](D &d, F &) { d.MainTable->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M")); }},
        {QStringLiteral("18"),
         {},
         {},
         [](D &d, F &) {
             const QVector<QVariant> r = PrimeiraLinha(
                 QStringLiteral("SELECT /*PRG #4044*/ pedido_cheque FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                "sequencial_titulo_pagar = :sequencial_titulo_pagar"),
                 {{QStringLiteral("sequencial_titulo_pagar"), d.Chave()}});
             if (!r.isEmpty() && r[0].toInt() == 1)
                 MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
                            mtInformation, mbOK);
         }},
        {QStringLiteral("19 inserting"),
         [](const F &f) { return f.Inserindo; },
         {A(TAjuste::Habilita, N{QStringLiteral("RG_Origem")} + kEmpresa + kEspecie + kDocumento + kFornecedor)},
         NotaEntradaPorOrigem},
        {QStringLiteral("19 changing, not approved"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && !Aprovado(f); },
         {A(TAjuste::Habilita, N{QStringLiteral("RG_Origem")} + kEspecie + kDocumento + kFornecedor + kDesconto),
          A(TAjuste::CorJanela, {QStringLiteral("DBComboBox1")}), A(TAjuste::RegraEmpresa, {})},
         NotaEntradaPorOrigem},
        {QStringLiteral("19 changing, approved"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && Aprovado(f) && f.Origem != u"P"; },
         {A(TAjuste::Desabilita, kLocal + N{QStringLiteral("RG_Origem"), QStringLiteral("DBDateEdit1"),
                                            QStringLiteral("DBEdit7")} +
                                     kEspecie + kVencimentos + kIndice + kFornecedor + kDesconto),
          A(TAjuste::Habilita, {QStringLiteral("DBEdit1")}), A(TAjuste::MostraPagina, {QStringLiteral("TabSheet6")}),
          A(TAjuste::Escreve, kMemos), A(TAjuste::CorMenu, {QStringLiteral("DBComboBox1")}),
          A(TAjuste::RegraEmpresa, {})},
         {}},
        {QStringLiteral("19 changing, approved forecast"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && Aprovado(f) && f.Origem == u"P"; },
         {A(TAjuste::Habilita, N{QStringLiteral("RG_Origem")} + kEspecie + kDocumento),
          A(TAjuste::EscondePagina, {QStringLiteral("TabSheet6")}), A(TAjuste::RegraEmpresa, {})},
         {}},
        {QStringLiteral("19 cost changes of an approved title"),
         [](const F &f) { return !f.Inserindo && f.AprovacaoPagamento && Aprovado(f) && f.AlterarDistribuicao; },
         {},
         [](D &d, F &f) {
             d.altera_distribuicao = *f.AlterarDistribuicao;
             for (TSpeedButton *b : {d.b_adiciona, d.b_modifica, d.b_exclui})
                 b->SetEnabled(d.altera_distribuicao);
         }},
        {QStringLiteral("20"), [](const F &f) { return f.Integrado; }, {A(TAjuste::Habilita, {QStringLiteral("RG_Origem")})}, {}},
        {QStringLiteral("21"), {}, {}, [](D &d, F &) { d.gerou_parcela = 0; }},
        {QStringLiteral("22"), {}, {}, [](D &d, F &f) { d.AplicaRegras(RegrasAtivaDesativa(), f); }},
        {QStringLiteral("23"),
         [](const F &f) { return f.MetodoC && f.RecnoArmazenado; },
         {A(TAjuste::Habilita, kLocal + kFornecedor), A(TAjuste::CorJanela, {QStringLiteral("DBEdit2")})},
         {}},
        {QStringLiteral("24 integrated"),
         [](const F &f) { return EmEdicao(f) && f.MetodoC && f.RecnoArmazenado; },
         {A(TAjuste::Habilita, kLocal)},
         {}},
        {QStringLiteral("24 due later"),
         [](const F &f) { return f.Editando && f.MetodoC && !f.RecnoArmazenado && f.DiasVencimento > 1; },
         {A(TAjuste::Habilita, kLocal)},
         {}},
        {QStringLiteral("24 due soon"),
         [](const F &f) { return f.Editando && f.MetodoC && !f.RecnoArmazenado && f.DiasVencimento <= 1; },
         {A(TAjuste::Desabilita, kLocal)},
         {}},
        {QStringLiteral("24 pending"),
         [](const F &f) { return f.Editando && f.MetodoC && f.SituacaoArmazenada == u"N"; },
         {A(TAjuste::Habilita, kLocal)},
         {}},
        {QStringLiteral("25 paid"),
         [](const F &f) { return f.IndiceEditavel && f.TemBaixas; },
         {A(TAjuste::Desabilita, kIndice), A(TAjuste::CorBotao, {QStringLiteral("DBEdit4")})},
         {}},
        {QStringLiteral("25 not paid"),
         [](const F &f) { return f.IndiceEditavel && !f.TemBaixas; },
         {A(TAjuste::Habilita, kIndice), A(TAjuste::CorJanela, {QStringLiteral("DBEdit4")})},
         {}},
        {QStringLiteral("26"),
         [](const F &f) { return f.Inserindo; },
         {A(TAjuste::Habilita, kEmpresa), A(TAjuste::Escreve, {QStringLiteral("DBEdit20")})},
         {}},
        {QStringLiteral("27"), {}, {}, [](D &d, F &) { d.LocalCobrancaUsuario(); }},
        {QStringLiteral("28 unified chart"),
         [](const F &f) { return f.PlanoUnificado; },
         {A(TAjuste::Mostra, {QStringLiteral("Panel12")})},
         [](D &d, F &) { d.DBGrid2->Columns(2)->SetCaption(QStringLiteral("Conta Contábil")); }},
        {QStringLiteral("28 commitments"),
         [](const F &f) { return !f.PlanoUnificado; },
         {A(TAjuste::Esconde, {QStringLiteral("Panel12")})},
         [](D &d, F &) { d.DBGrid2->Columns(2)->SetCaption(QStringLiteral("Empenho")); }},
        {QStringLiteral("29 conversion"),
         [](const F &f) { return f.Origem == u"O"; },
         {A(TAjuste::Desabilita, {QStringLiteral("RG_Origem")})},
         {}},
        {QStringLiteral("29 other origins"),
         [](const F &f) { return f.Origem != u"O"; },
         {A(TAjuste::DesabilitaItem, {QStringLiteral("O")})},
         {}},
        {QStringLiteral("30"), EmEdicao, {A(TAjuste::DesabilitaItem, {QStringLiteral("L")})}, {}},
        {QStringLiteral("31 payroll"),
         [](const F &f) { return f.Origem == u"L"; },
         {A(TAjuste::Desabilita, kCamposCabecalho + N{QStringLiteral("DBDateEdit1")}),
          A(TAjuste::Escreve, {QStringLiteral("edmObservacaoPagEletronico")})},
         {}},
        {QStringLiteral("32"), {}, {}, [](D &d, F &) { d.AjustaCambio(); }},
        {QStringLiteral("33"), {}, {A(TAjuste::DesabilitaItem, {QStringLiteral("A")})}, {}},
        {QStringLiteral("34 advance"),
         [](const F &f) { return f.Origem == u"A"; },
         {A(TAjuste::Desabilita, N{QStringLiteral("RG_Origem"), QStringLiteral("b_parcela")} + kFornecedor)},
         {}},
        {QStringLiteral("35"), {}, {}, [](D &d, F &) { d.desabilita_origem_avulso(); }},
        {QStringLiteral("36 changed from the list"),
         [](const F &f) { return f.Editando && f.ListaVisivel; },
         {A(TAjuste::Desabilita, kEmpresa + kEspecie + kFornecedor + kDocumento +
                                     N{QStringLiteral("DBEdit11"), QStringLiteral("RG_Origem"),
                                       QStringLiteral("AdrockDBCalcEdit4"), QStringLiteral("DBDateEdit4")})},
         {}},
        {QStringLiteral("37 tax entry"),
         [](const F &f) { return f.TributacaoEntrada; },
         {A(TAjuste::Habilita, {QStringLiteral("b_modifica"), QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3")}),
          A(TAjuste::Desabilita, {QStringLiteral("b_adiciona"), QStringLiteral("b_parcela"), QStringLiteral("b_exclui")}),
          A(TAjuste::Habilita, kMemos + N{QStringLiteral("TabSheet5"), QStringLiteral("b_add_ocorrencia"),
                                          QStringLiteral("b_del_ocorrencia")}),
          A(TAjuste::Escreve, kMemos)},
         [](D &d, F &) {
             HabilitaControles(d.Panel1, false);
             HabilitaControles(d.PageControl1, false);
         }},
        {QStringLiteral("38"), {}, {}, [](D &d, F &) { d.habilita_origem_previsao(); }},
        {QStringLiteral("39"),
         {},
         {},
         [](D &d, F &) {
             const QVector<QVariant> r = PrimeiraLinha(
                 QStringLiteral("SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR\n"
                                " WHERE SEQUENCIAL_TITULO_ORIGEM = :chave OR SEQUENCIAL_TITULO_DESTINO = :chave"),
                 {{QStringLiteral("chave"), d.Chave()}});
             const double conversao = r.isEmpty() ? 0 : r[0].toDouble();
             for (TQuery *q : {d.Q_ConversaoOrigem, d.Q_ConversaoDestino}) {
                 q->Close();
                 q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))->SetAsFloat(conversao);
                 q->Open();
             }
             d.tbs_Conversao->SetTabVisible(TemLinhas(d.Q_ConversaoDestino));
         }},
        {QStringLiteral("40"),
         {},
         {},
         [](D &d, F &) {
             d.AbreComChave(d.Q_TitulosAdiantamento, "sequencial_titulo_pagar");
             d.tabTitulosAdiantamento->SetTabVisible(TemLinhas(d.Q_TitulosAdiantamento));
         }},
        {QStringLiteral("41 contract"),
         [](const F &f) { return f.Origem == u"T"; },
         {A(TAjuste::Esconde, {QStringLiteral("B_Novo"), QStringLiteral("Novo1")}),
          A(TAjuste::Desabilita, {QStringLiteral("B_Novo"), QStringLiteral("Novo1")})},
         [](D &d, F &) {
             d.Novo1->SetShortCut(0);
             d.B_Grava->SetBounds(0, d.B_Grava->Top(), d.B_Grava->Width(), d.B_Grava->Height());
             d.B_Sair->SetBounds(76, d.B_Sair->Top(), d.B_Sair->Width(), d.B_Sair->Height());
         }},
        {QStringLiteral("42 goods receipt"),
         [](const F &f) { return f.Origem == u"M"; },
         {A(TAjuste::Desabilita, kEmpresa + kFornecedor)},
         {}},
        {QStringLiteral("43"),
         {},
         {A(TAjuste::CorPorEstado,
            {QStringLiteral("DBEdit20"), QStringLiteral("DBEdit15"), QStringLiteral("DBEdit1"), QStringLiteral("DBDateEdit1"),
             QStringLiteral("DBDateEdit2"), QStringLiteral("DBDateEdit3"), QStringLiteral("DBEdit7"), QStringLiteral("DBEdit2"),
             QStringLiteral("DBEdit4")})},
         {}},
        {QStringLiteral("44"), {}, {}, [](D &d, F &) { d.HabilitaDataEmissao(); }},
        {QStringLiteral("45"), {}, {}, [](D &d, F &) { d.AbreComChave(d.Q_HistoricoCancelamento, "sequencial_titulo"); }},
        {QStringLiteral("46"), {}, {}, [](D &d, F &) { d.ContaTitulosCompensados(); }},
    };
    return regras;
}

TFatosDetalhe TF_Titulo_Pagar_Detalhe::LeFatos() const
{
    TFatosDetalhe f;
    f.AprovacaoPagamento = ValorConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    f.ReplicacaoDados = ValorConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    f.MetodoC = ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C";
    f.Academico = ValorConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    f.PlanoUnificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    f.AtivaOuDesativa = AtivaOuDesativa;
    if (F_Titulo_Pagar && F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->Active() &&
        !F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->IsEmpty())
        f.AlteraTituloPagar =
            F_Titulo_Pagar->Q_BloqueiaAlteracaoTitulo->FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR"))->AsFloat() !=
            0;
    const QVector<QVariant> func = PrimeiraLinha(
        QStringLiteral("SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"));
    if (!func.isEmpty())
        f.AlterarDistribuicao = func[0].toInt() != 0;
    f.ListaVisivel = F_Titulo_Pagar && F_Titulo_Pagar->Visible();
    if (MainTable) {
        f.TributacaoEntrada = !MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->IsNull();
        f.Integrado = !MainTable->FieldByName(QStringLiteral("DATA_INTEGRACAO"))->IsNull() &&
            MainTable->FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX"))->AsFloat() != 0;
        const QVector<QVariant> armazenado = PrimeiraLinha(
            QStringLiteral("SELECT /*PRG #4044*/ NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO, TRUNC(SYSDATE) HOJE\n"
                           "  FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"),
            {{QStringLiteral("chave"), Chave()}});
        if (!armazenado.isEmpty()) {
            f.RecnoArmazenado = !armazenado[0].isNull() && armazenado[0].toDouble() != 0;
            f.SituacaoArmazenada = armazenado[1].toString();
            const QVariant venc = MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Value();
            if (!venc.isNull())
                f.DiasVencimento = int(armazenado[2].toDateTime().date().daysTo(venc.toDateTime().date()));
        }
    }
    AtualizaFatos(f);
    return f;
}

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

void TF_Titulo_Pagar_Detalhe::AplicaRegras(const std::vector<TRegraDetalhe> &Regras, TFatosDetalhe &Fatos)
{
    for (const TRegraDetalhe &r : Regras) {
        AtualizaFatos(Fatos);
        if (r.Quando && !r.Quando(Fatos))
            continue;
        if (r.Executa)
            r.Executa(*this, Fatos);
        for (const TAcaoDetalhe &a : r.Acoes)
            Aplica(a, Fatos);
    }
}

void TF_Titulo_Pagar_Detalhe::Aplica(const TAcaoDetalhe &Acao, const TFatosDetalhe &Fatos)
{
    switch (Acao.Ajuste) {
    case TAjuste::RegraEmpresa:
        DBEdit20->SetEnabled(!Fatos.ReplicacaoDados);
        DBEdit20->SetReadOnly(Fatos.ReplicacaoDados);
        b_Empresa->SetEnabled(!Fatos.ReplicacaoDados);
        return;
    case TAjuste::HabilitaItem:
    case TAjuste::DesabilitaItem:
        for (const QString &v : Acao.Nomes)
            if (IndiceValorOrigem(v) >= 0)
                RG_Origem->SetItemEnabled(IndiceValorOrigem(v), Acao.Ajuste == TAjuste::HabilitaItem);
        return;
    case TAjuste::HabilitaIndice:
    case TAjuste::DesabilitaIndice:
        for (int i : Acao.Indices)
            if (i < RG_Origem->Items().size())
                RG_Origem->SetItemEnabled(i, Acao.Ajuste == TAjuste::HabilitaIndice);
        return;
    default: break;
    }
    for (const QString &nome : Acao.Nomes) {
        TComponent *c = FindComponent(nome);
        if (auto *menu = dynamic_cast<TMenuItem *>(c)) {
            if (Acao.Ajuste == TAjuste::Habilita || Acao.Ajuste == TAjuste::Desabilita)
                menu->SetEnabled(Acao.Ajuste == TAjuste::Habilita);
            else if (Acao.Ajuste == TAjuste::Mostra || Acao.Ajuste == TAjuste::Esconde)
                menu->SetVisible(Acao.Ajuste == TAjuste::Mostra);
            continue;
        }
        auto *ctl = dynamic_cast<TControl *>(c);
        Q_ASSERT_X(ctl, "Aplica", qPrintable(nome));
        if (!ctl)
            continue;
        switch (Acao.Ajuste) {
        case TAjuste::Habilita: ctl->SetEnabled(true); break;
        case TAjuste::Desabilita: ctl->SetEnabled(false); break;
        case TAjuste::Escreve:
        case TAjuste::SoLeitura: {
            const bool so = Acao.Ajuste == TAjuste::SoLeitura;
            if (auto *e = dynamic_cast<TCustomEdit *>(ctl))
                e->SetReadOnly(so);
            else if (auto *rg = dynamic_cast<TDBRadioGroup *>(ctl))
                rg->SetReadOnly(so);
            else if (auto *cb = dynamic_cast<TDBComboBox *>(ctl))
                cb->SetReadOnly(so);
            else if (auto *g = dynamic_cast<TDataGridBase *>(ctl))
                g->SetReadOnly(so);
            break;
        }
        case TAjuste::Mostra: ctl->SetVisible(true); break;
        case TAjuste::Esconde: ctl->SetVisible(false); break;
        case TAjuste::CorJanela: ctl->SetColor(clWindow); break;
        case TAjuste::CorMenu: ctl->SetColor(clMenu); break;
        case TAjuste::CorBotao: ctl->SetColor(clBtnFace); break;
        case TAjuste::CorPorEstado: ctl->SetColor(ctl->Enabled() ? clWindow : clBtnFace); break;
        case TAjuste::MostraPagina:
        case TAjuste::EscondePagina:
            if (auto *p = dynamic_cast<TTabSheet *>(ctl))
                p->SetTabVisible(Acao.Ajuste == TAjuste::MostraPagina);
            break;
        case TAjuste::Legenda: ctl->SetCaption(Acao.Texto); break;
        default: break;
        }
    }
}

void TF_Titulo_Pagar_Detalhe::FormShow(TObject *)
{
    FNotasADesvincular = false;
    TFatosDetalhe f = LeFatos();
    AplicaRegras(RegrasExibicaoDetalhe(), f);
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    TFatosDetalhe f = LeFatos();
    AplicaRegras(RegrasAtivaDesativa(), f);
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    TFatosDetalhe f;
    f.ListaVisivel = F_Titulo_Pagar && F_Titulo_Pagar->Visible();
    AplicaRegras(RegrasOrigemAvulso(), f);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    TFatosDetalhe f;
    AplicaRegras(RegrasOrigemPrevisao(), f);
}

void TF_Titulo_Pagar_Detalhe::CaptionsMoeda()
{
    const QVector<QVariant> config =
        PrimeiraLinha(QStringLiteral("SELECT MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1 FROM KORVA.CONFIG_KORVA"));
    FMoedaNacional = config.value(0).toString();
    FMoedaEstrangeira1 = config.value(1).toString();
    const QVector<QVariant> r =
        PrimeiraLinha(SqlDetalhe(QStringLiteral("Cifras")), {{QStringLiteral("sequencial_titulo_pagar"), Chave()}});
    const auto acrescenta = [](TLabel *l, const QVariant &cifra) {
        l->SetCaption(l->Caption() + QStringLiteral(" (") + cifra.toString() + QStringLiteral(") "));
    };
    // The "Em Aberto" row takes the place of the first foreign row when none is shown.
    const auto sobeEmAberto = [this](bool Sobe) {
        const int y = Sobe ? LbEstrangeira1->Top() : LbEstrangeira2->Top() + 18;
        Label42->SetBounds(Label42->Left(), y, Label42->Width(), Label42->Height());
        DBText11->SetBounds(DBText11->Left(), y, DBText11->Width(), DBText11->Height());
    };
    if (r.isEmpty()) {
        for (TControl *c : {static_cast<TControl *>(LbEstrangeira1), static_cast<TControl *>(DBText27),
                            static_cast<TControl *>(DBText41)})
            c->SetVisible(false);
        sobeEmAberto(true);
        return;
    }
    const QVariant &nacional = r[0], &estrangeira1 = r[1], &conta = r[2], &inter1 = r[3], &inter2 = r[4];
    acrescenta(lbMoedaNacional, nacional);
    lbMoedaEstrangeira->SetCaption(MainTable->FieldByName(QStringLiteral("CIFRA"))->AsString());
    const QVariant indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
    const bool estrangeira = indice.toString() != FMoedaNacional;
    MostraPaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->SetCaption(CifraMoeda(indice.toDouble()));
    const bool semInter = inter1.isNull() && inter2.isNull();
    if (estrangeira1.isNull() && conta.toInt() == 0 && semInter) {
        for (TControl *c : {static_cast<TControl *>(LbEstrangeira1), static_cast<TControl *>(LbEstrangeira2),
                            static_cast<TControl *>(DBText27), static_cast<TControl *>(DBText41)})
            c->SetVisible(false);
        sobeEmAberto(true);
    } else if (conta.toInt() != 1 && semInter) {
        acrescenta(LbEstrangeira1, estrangeira1);
        LbEstrangeira1->SetVisible(true);
        LbEstrangeira2->SetVisible(false);
        sobeEmAberto(false);
    } else {
        acrescenta(lbMoedaEstrangeira, inter1);
        const auto linha = [&](TLabel *l, TDBText *a, TDBText *b, const QVariant &cifra) {
            if (!cifra.isNull())
                acrescenta(l, cifra);
            for (TControl *c : {static_cast<TControl *>(l), static_cast<TControl *>(a), static_cast<TControl *>(b)})
                c->SetVisible(!cifra.isNull());
        };
        linha(LbEstrangeira1, DBText27, DBText41, inter1);
        linha(LbEstrangeira2, DBText15, DBText43, inter2);
        sobeEmAberto(semInter);
    }
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(TObject *)
{
    TTabSheet *p = PageControl1->ActivePage();
    if (p == TabSheet4)
        AbreComChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    if (p == TabSheet2)
        GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (p == TabSheet3) {
        const QVariant indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE"))->Value();
        const bool estrangeira = indice.toString() != FMoedaNacional;
        MostraPaineisMoeda(estrangeira);
        if (estrangeira)
            lbMoedaEstrangeira->SetCaption(CifraMoeda(indice.toDouble()));
        // A shown title is never written: the rate is cleared only while it is edited.
        const bool editavel = MainTable->State() == dsEdit || MainTable->State() == dsInsert;
        if (editavel && MainTable->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat() == 0)
            MainTable->FieldByName(QStringLiteral("COTACAO_HOJE"))->SetAsFloat(0);
    }
    if (p == tbFavorecido) {
        const QString tipo = MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE"))->AsString();
        MostraDocumentoFavorecido(tipo);
    }
}

void TF_Titulo_Pagar_Detalhe::HabilitaDataEmissao()
{
    const bool habilita = F_Titulo_Pagar && F_Titulo_Pagar->habilitarDataEmissao(MainTable);
    DBDateEdit1->SetEnabled(habilita);
    DBDateEdit1->SetColor(habilita ? clWindow : clBtnFace);
}

void TF_Titulo_Pagar_Detalhe::ContaTitulosCompensados()
{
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
    pnlOrdemVenda->SetVisible(!r.isEmpty() && r[0].toInt() > 0);
}
