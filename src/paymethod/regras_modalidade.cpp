/*
 * Builds the actions and rules that fit a payment window to its modality code, and runs the table
 * of the bank the record names. Builders such as Linha, Mostra and Grava only describe: the work
 * is done later, when a bank's table is applied to a window. RegrasDosBancos gathers the tables of
 * the bank tabs that have rules, and TRegrasModalidade binds them to one window's controls when it
 * is constructed. Aplica then reads the record's facts, hides what only certain rows show, runs
 * the matching table, and last fills or clears the favoured party by what is left visible.
 */
#include "paymethod/regras_modalidade.h"

#include "core/u_funcoes_bd.h"
#include "paymethod/paginas_codigo.h"
#include "paymethod/u_titulo_pagar_detalhe_modalidade.h"
#include "platform/data/dbtables.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/fitting.h"

#include <QWidget>
#include "platform/ui/stdctrls.h"

#include <algorithm>

bool CodigoEm(const QString &Codigo, std::initializer_list<const char *> Codigos)
{
    return std::any_of(Codigos.begin(), Codigos.end(), [&Codigo](const char *c) { return Codigo == QLatin1String(c); });
}

namespace {
using F = TFatosModalidade;
using J = TJanelaRegras;

// Copies the codes into strings of their own, because the array behind an initializer_list is gone
// by the time the lambdas of Em and ForaDe run.
std::vector<QString> Lista(std::initializer_list<const char *> Codigos)
{
    std::vector<QString> l;
    for (const char *c : Codigos)
        l.push_back(QString::fromLatin1(c));
    return l;
}

bool Contem(const std::vector<QString> &Lista, const QString &Codigo)
{
    return std::find(Lista.begin(), Lista.end(), Codigo) != Lista.end();
}

std::vector<TRefControle<J>> Refs(const std::vector<const char *> &Nomes)
{
    return {Nomes.begin(), Nomes.end()};
}

// The control's own visibility setting; for a page, its tab's.
bool Marcado(const TComponent *C)
{
    // A null control, or one that is neither a page nor a TControl, counts as hidden. Favorecido
    // relies on this where a bank's table names no panel.
    if (const auto *p = dynamic_cast<const TTabSheet *>(C))
        return p->TabVisible();
    const auto *c = dynamic_cast<const TControl *>(C);
    return c && c->Visible();
}

// A page control whose active page lost its tab shows the next page that has one.
void PaginaQueFica(TPageControl *P)
{
    TTabSheet *ativa = P->ActivePage();
    if (ativa && ativa->TabVisible())
        return;
    // The search starts after the active page and wraps round: with 4 pages and page 2 active it
    // tries 3, 0, 1 and then 2. With no active page it starts from -1, so page 0 is tried first.
    // If no page has its tab, the active page stays as it is.
    const int n = P->PageCount();
    const int de = ativa ? ativa->PageIndex() : -1;
    for (int i = 1; i <= n; ++i) {
        TTabSheet *p = P->Pages((de + i + n) % n);
        if (p->TabVisible()) {
            P->SetActivePage(p);
            return;
        }
    }
}
} // namespace

std::function<bool(const F &)> Em(std::initializer_list<const char *> Codigos)
{
    return [l = Lista(Codigos)](const F &f) { return Contem(l, f.Modalidade); };
}

TTesteModalidade Em(const std::vector<const char *> &Codigos)
{
    std::vector<QString> l;
    l.reserve(Codigos.size());
    for (const char *c : Codigos)
        l.push_back(QString::fromLatin1(c));
    return [l](const F &f) { return Contem(l, f.Modalidade); };
}

std::function<bool(const F &)> ForaDe(std::initializer_list<const char *> Codigos)
{
    return [l = Lista(Codigos)](const F &f) { return !Contem(l, f.Modalidade); };
}

TAcaoModalidade Mostra(const std::vector<const char *> &Controles)
{
    return Acao<J, F>(TAjuste::Mostra, Refs(Controles));
}

TAcaoModalidade Esconde(const std::vector<const char *> &Controles)
{
    return Acao<J, F>(TAjuste::Esconde, Refs(Controles));
}

// What stands at or right of Desde on C's rows moves Delta to the right; C's container
// grows with it, up to the page.
static void Empurra(TControl *C, int Desde, int Delta)
{
    // Moves the neighbours at this level, widens the container by the same amount, then calls
    // itself for the container, so the push travels outwards until a tab page or a control without
    // a parent ends it.
    TWinControl *pai = C->Parent();
    if (!pai)
        return;
    for (int i = 0; i < pai->ControlCount(); ++i) {
        TControl *v = pai->Controls(i);
        // Two controls share a row when their vertical spans overlap. One that only touches does
        // not count: with C at top 10 and height 20, a control at top 30 stays where it is.
        if (v != C && v->Left() >= Desde && v->Top() < C->Top() + C->Height() && C->Top() < v->Top() + v->Height())
            v->SetBounds(v->Left() + Delta, v->Top(), v->Width(), v->Height());
    }
    if (dynamic_cast<TTabSheet *>(pai))
        return;
    // Taken before the container grows: the next level must compare its controls with the old
    // right edge, or those that stood just beside it would be missed.
    const int direita = pai->Left() + pai->Width();
    // The width limits are lifted first, since a widget with a fixed or maximum width would not
    // take the wider size.
    pai->Widget()->setMinimumWidth(0);
    pai->Widget()->setMaximumWidth(QWIDGETSIZE_MAX);
    pai->SetWidth(pai->Width() + Delta);
    Empurra(pai, direita, Delta);
}

void PoeLegenda(TComponent *Controle, const QString &Texto)
{
    // The caption is set before anything is measured, since the width needed below is that of the
    // text the control now holds.
    Ajusta(Controle, TAjuste::Legenda, Texto);
    // A caption longer than the form's room pushes its neighbours aside.
    auto *c = dynamic_cast<TControl *>(Controle);
    if (!c || dynamic_cast<TTabSheet *>(c) || !c->Parent())
        return;
    TWinControl *pai = c->Parent();
    // Stays -1 when nothing stands to the right on the same row; the test on it below then
    // prevents any push, whatever falta comes to.
    int vizinho = -1;
    for (int i = 0; i < pai->ControlCount(); ++i) {
        TControl *v = pai->Controls(i);
        if (v != c && v->Left() > c->Left() && v->Top() < c->Top() + c->Height() && c->Top() < v->Top() + v->Height())
            vizinho = vizinho < 0 ? v->Left() : std::min(vizinho, v->Left());
    }
    // With the label at 10, a caption needing 120 and the nearest neighbour at 100, falta is 10 +
    // 120 + 4 - 100 = 34, and what stands at 100 or beyond moves to 134 or beyond. Setting the
    // same caption again gives 0, so repeated runs do not push further. A shorter caption later
    // does not bring the neighbours back.
    const int falta = c->Left() + CaptionNeededWidth(c) + 4 - vizinho;
    if (vizinho >= 0 && falta > 0)
        Empurra(c, vizinho, falta);
}

TAcaoModalidade Legenda(const char *Controle, const QString &Texto)
{
    // The lambda keeps the name as a bare pointer, here and in the other builders, so names must
    // outlive the rules, as string literals do.
    return Faz({Controle}, [Controle, Texto](J &j, const F &) { PoeLegenda(ControleRegras(j, Controle), Texto); });
}

TAcaoModalidade Faz(std::function<void(J &, const F &)> Faz)
{
    return AcaoPropria<J, F>(std::move(Faz));
}

// The names do not reach the function given; they are recorded in the action so that the
// constructor of TRegrasModalidade can check that the window has those controls. An action that
// touches controls should therefore be built with this form and not the one without names.
TAcaoModalidade Faz(const std::vector<const char *> &Nomes, std::function<void(J &, const F &)> Faz)
{
    TAcaoModalidade a = AcaoPropria<J, F>(std::move(Faz));
    a.Controles = Refs(Nomes);
    return a;
}

// Writes on a new record and on one being changed, replacing whatever the column holds; a record
// only browsed is left alone.
TAcaoModalidade Grava(const char *Coluna, const char *Valor)
{
    return Faz([Coluna, Valor](J &j, const F &f) {
        if (f.Gravando)
            CampoRegistro(j, Coluna)->SetAsString(QString::fromLatin1(Valor));
    });
}

// Unlike Grava, leaves a record being changed untouched, so a default set here does not replace
// what was saved earlier.
TAcaoModalidade GravaInserindo(const char *Coluna, const char *Valor)
{
    return Faz([Coluna, Valor](J &j, const F &f) {
        if (f.Inserindo)
            CampoRegistro(j, Coluna)->SetAsString(QString::fromLatin1(Valor));
    });
}

TAcaoModalidade MontaGrade()
{
    return Faz([](J &j, const F &) { MontaGridCamposBoleto(JanelaDasRegras(j)); });
}

TAcaoModalidade LayoutContasTributos(const char *Layout)
{
    return Faz(
        [Layout](J &j, const F &) { AplicaLayoutContasTributos(JanelaDasRegras(j), QString::fromLatin1(Layout)); });
}

TAcaoModalidade Ativa(const char *Pagina)
{
    // Does nothing when the control is not a tab page or belongs to no page control.
    return Faz({Pagina}, [Pagina](J &j, const F &) {
        auto *p = dynamic_cast<TTabSheet *>(ControleRegras(j, Pagina));
        if (p && p->PageControl())
            p->PageControl()->SetActivePage(p);
    });
}

// The order matters: pages are shown first, then the active one is chosen, and only then are the
// others hidden, so the page to activate already has its tab and the one being left is no longer
// active when its tab goes. The actions in Depois run last and can override the panels set before
// them.
TRegraModalidade Linha(TLinhaPaginas L)
{
    std::vector<TAcaoModalidade> a;
    a.push_back(Acao<J, F>(TAjuste::MostraPagina, Refs(L.MostraPaginas)));
    if (L.Ativa)
        a.push_back(Ativa(L.Ativa));
    a.push_back(Acao<J, F>(TAjuste::EscondePagina, Refs(L.EscondePaginas)));
    a.push_back(Mostra(L.MostraPaineis));
    a.push_back(Esconde(L.EscondePaineis));
    for (TAcaoModalidade &d : L.Depois)
        a.push_back(std::move(d));
    return {QString::fromUtf8(L.Decide), Em(L.Codigos), std::move(a), {}};
}

// Carries no code test. Where a condition is needed, the action evaluates it itself, as in
// HabilitaQuando and MostraQuando, which must act on both outcomes: a rule skipped for a code
// would leave the controls as the previous code set them.
TRegraModalidade Sempre(const char *Decide, std::vector<TAcaoModalidade> Acoes)
{
    return {QString::fromUtf8(Decide), {}, std::move(Acoes), {}};
}

TRegraModalidade HabilitaQuando(const char *Decide, const std::vector<const char *> &Controles,
                                const TTesteModalidade &Teste)
{
    return Sempre(Decide, {Faz(Controles, [Teste, Controles](J &j, const F &f) {
                      const bool sim = Teste(f);
                      for (const char *c : Controles)
                          Ajusta(ControleRegras(j, c), sim ? TAjuste::Habilita : TAjuste::Desabilita);
                  })});
}

TRegraModalidade MostraQuando(const char *Decide, const std::vector<const char *> &Controles,
                              const TTesteModalidade &Teste)
{
    return Sempre(Decide, {Faz(Controles, [Teste, Controles](J &j, const F &f) {
                      const bool sim = Teste(f);
                      for (const char *c : Controles)
                          Ajusta(ControleRegras(j, c), sim ? TAjuste::Mostra : TAjuste::Esconde);
                  })});
}

// Itens holds the positions of the buttons inside the group; buttons not listed keep their state.
// Nothing happens when the control is not a radio group.
TRegraModalidade ItensQuando(const char *Decide, const char *Grupo, const std::vector<int> &Itens,
                             const TTesteModalidade &Teste)
{
    return Sempre(Decide, {Faz({Grupo}, [Grupo, Itens, Teste](J &j, const F &f) {
                      auto *g = dynamic_cast<TRadioGroupBase *>(ControleRegras(j, Grupo));
                      if (!g)
                          return;
                      const bool sim = Teste(f);
                      for (int i : Itens)
                          g->SetItemEnabled(i, sim);
                      g->Widget()->update();
                  })});
}

// Makes one rule per line of the table. The line's Paineis has one character for each entry of the
// Paineis argument, in the same order: with three panels, "SNS" shows the first and third and
// hides the second. Any character but S hides, and the text must be at least as long as the panel
// list.
std::vector<TRegraModalidade> Tributos(const char *Decide, std::vector<const char *> Paineis, const char *Rotulo,
                                       const std::vector<const char *> &Referencia,
                                       const std::vector<TLinhaTributo> &Linhas)
{
    std::vector<TRegraModalidade> r;
    for (const TLinhaTributo &l : Linhas) {
        std::vector<const char *> mostra, esconde;
        for (size_t i = 0; i < Paineis.size(); ++i)
            (l.Paineis[i] == 'S' ? mostra : esconde).push_back(Paineis[i]);
        std::vector<TAcaoModalidade> a = {Mostra(mostra), Esconde(esconde)};
        // A line without this text leaves the caption as the previous code set it.
        if (l.Exercicio)
            a.push_back(Legenda(Rotulo, QString::fromUtf8(l.Exercicio)));
        // Three cases: a negative value leaves the reference controls as they are, 0 disables
        // them, and a positive one enables them.
        if (l.Referencia >= 0)
            a.push_back(Acao<J, F>(l.Referencia ? TAjuste::Habilita : TAjuste::Desabilita, Refs(Referencia)));
        r.push_back({QString::fromUtf8(Decide), Em(l.Codigos), std::move(a), {}});
    }
    return r;
}

// ---- The window ----

TField *CampoRegistro(const J &j, const char *Coluna)
{
    return TabelaEmEdicao(j.MainTable)->FieldByName(QString::fromLatin1(Coluna));
}

TComponent *ControleRegras(const J &j, const char *Nome)
{
    return j.Controle(QString::fromLatin1(Nome));
}

TDataSet *TituloDasRegras(const J &j)
{
    // Gives null when the window's owner is not a QObject, has no data source of that name below
    // it, or the source has no dataset, so callers must test the result and also whether it is
    // open.
    auto *dono = dynamic_cast<QObject *>(j.Owner());
    auto *fonte = dono ? dono->findChild<TDataSource *>(QStringLiteral("DS_TituloPagar")) : nullptr;
    return fonte ? fonte->DataSet() : nullptr;
}

TJanelaModalidade JanelaDasRegras(const J &j)
{
    // Filled anew on each call, so an action sees the window's present datasets. The issue date
    // keeps its default when the title is not open.
    TJanelaModalidade m;
    m.Janela = const_cast<J *>(&j);
    m.Registro = j.MainTable;
    m.Leiaute = j.leiaute_pagfor;
    m.Grade = j.Q_Grid;
    if (TDataSet *t = TituloDasRegras(j); t && t->Active())
        m.DataEmissao = t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    return m;
}

// ---- The engine ----

const char *TNomesAba::operator()(TTipoPagina Pagina, TPapel Papel, TParteCampo Parte) const
{
    return NomeFixoNaAba(Aba, Pagina, Papel, Parte);
}

const char *TNomesAba::Pagina(TTipoPagina Pagina) const
{
    // A missing page throws here instead of letting a null name travel into a rule, where acting
    // on it would fail far from the table at fault.
    const char *p = PaginaDaAba(Aba, Pagina);
    if (!p)
        throw Exception(QStringLiteral("A aba %1 não tem a página %2").arg(QLatin1String(Aba.Nome)).arg(int(Pagina)));
    return p;
}

std::vector<const char *> TNomesAba::Todos(TTipoPagina Pagina, std::initializer_list<TPapel> Papeis) const
{
    std::vector<const char *> l;
    for (TPapel p : Papeis)
        l.push_back((*this)(Pagina, p));
    return l;
}

const std::vector<TRegrasBanco> &RegrasDosBancos()
{
    return DerivadoDasAbas<std::vector<TRegrasBanco>>([] {
        std::vector<TRegrasBanco> l;
        for (const TAbaBanco &a : AbasBanco()) {
            // A tab without rules gets no entry, so a record of such a bank reaches Favorecido
            // with a null Banco, which there means that nothing is hidden.
            if (!a.Regras)
                continue;
            TRegrasBanco r = a.Regras(a);
            r.Aba = &a;
            // The panels a table does not name come from its tab. These two must be filled before
            // the Limpa names, which fall back on them: a table naming none of the four ends with
            // Favorecido.Painel for both the name panel and the one that decides its clearing.
            r.PainelNome = r.PainelNome ? r.PainelNome : a.Favorecido.Painel;
            r.PainelDocumento = r.PainelDocumento ? r.PainelDocumento : a.Favorecido.PainelDados;
            r.LimpaNome = r.LimpaNome ? r.LimpaNome : r.PainelNome;
            r.LimpaDocumento = r.LimpaDocumento ? r.LimpaDocumento : r.PainelDocumento;
            l.push_back(std::move(r));
        }
        return l;
    });
}

// One bank's table tied to this window's controls. Banco refers into the list of RegrasDosBancos,
// which must therefore outlive it. The control pointers are null where the table names none.
struct TRegrasModalidade::TBancoLigado {
    const TRegrasBanco &Banco;
    TRegrasJanela<J, F> Regras;
    TComponent *Nome, *Documento, *LimpaNome, *LimpaDocumento;
    TPageControl *Paginas;
    std::vector<TComponent *> EscondeAntes;
};

TRegrasModalidade::TRegrasModalidade(J &Janela) : FJanela(Janela)
{
    Q_EmpresaLocal = CriaComponente<TQuery>(&Janela, QStringLiteral("Q_EmpresaLocal"));
    Q_EmpresaLocal->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_EmpresaLocal->SQL->SetText(QStringLiteral("SELECT /*PRG #6018 */ CGC, RAZAO_SOCIAL, TIPO_PESSOA\n"
                                                "  FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa"));
    QStringList faltam;
    const auto acha = [&](const char *Nome) -> TComponent * {
        // A name left null in the table is allowed and gives a null control; only a name given and
        // not found is reported.
        if (!Nome)
            return nullptr;
        TComponent *c = Janela.FindComponent(QString::fromLatin1(Nome));
        if (!c)
            faltam << QString::fromLatin1(Nome);
        return c;
    };
    for (const TRegrasBanco &b : RegrasDosBancos()) {
        // Every missing control of every table named at once.
        for (const TRegraModalidade &r : b.Regras)
            for (const TAcaoModalidade &a : r.Acoes)
                for (const TRefControle<J> &ref : a.Controles)
                    if (!ref.Nome().isEmpty() && !Ajustavel(ref.Resolve(Janela)))
                        faltam << ref.Nome();
        TComponent *nome = acha(b.PainelNome), *documento = acha(b.PainelDocumento), *limpaNome = acha(b.LimpaNome),
                   *limpaDocumento = acha(b.LimpaDocumento);
        auto *paginas = dynamic_cast<TPageControl *>(acha(b.Paginas));
        std::vector<TComponent *> antes;
        // A name not found goes into the list as null, but that list is not used: faltam is then
        // not empty and the bank is not bound.
        for (const char *n : b.EscondeAntes)
            if (TComponent *c = acha(n); c && !Ajustavel(c))
                faltam << QString::fromLatin1(n);
            else
                antes.push_back(c);
        // The list is not emptied between banks, so after the first missing control no further
        // bank is bound, while the names of the remaining ones are still checked for the message.
        if (!faltam.isEmpty())
            continue;
        FBancos.push_back(std::unique_ptr<TBancoLigado>(new TBancoLigado{
            b, TRegrasJanela<J, F>(Janela, b.Regras), nome, documento, limpaNome, limpaDocumento, paginas, antes}));
    }
    if (!faltam.isEmpty()) {
        // The same control can be reported several times, for instance by two rules, or as
        // PainelNome and again as the LimpaNome that defaults to it.
        faltam.removeDuplicates();
        throw EControleAusente(QStringLiteral("%1: as regras de modalidade nomeiam controles que a janela não tem: %2")
                                   .arg(Janela.Name(), faltam.join(QStringLiteral(", "))));
    }
}

// Defined here because TBancoLigado is complete only in this file, and destroying the unique_ptrs
// that hold it needs the full type.
TRegrasModalidade::~TRegrasModalidade() = default;

TFatosModalidade TRegrasModalidade::Fatos() const
{
    TFatosModalidade f;
    f.Leiaute = FJanela.leiaute_pagfor;
    // Points at the object's own field, so what a rule stores through it is still there at the
    // next Aplica. It is set, like the layout, even when the table is closed; the other facts then
    // keep their defaults.
    f.Anterior = const_cast<QString *>(&FAnterior);
    TDataSet *r = FJanela.MainTable;
    if (!r || !r->Active())
        return f;
    f.Banco = r->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    f.Modalidade = r->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    f.Fgts = r->FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->AsInteger();
    f.Inserindo = r->State() == dsInsert;
    // A new record counts as being written too, so Inserindo implies Gravando.
    f.Gravando = f.Inserindo || r->State() == dsEdit;
    return f;
}

void TRegrasModalidade::Aplica()
{
    // What shows only where a row of its tab says so (the Bradesco CNAB 240 PIX page,
    // Santander's remark).
    for (const auto &b : FBancos)
        for (TComponent *c : b->EscondeAntes)
            Ajusta(c, dynamic_cast<TTabSheet *>(c) ? TAjuste::EscondePagina : TAjuste::Esconde);
    // The first tab that serves the record's bank and layout wins, so the order of FBancos decides
    // between two that would both serve.
    TFatosModalidade f = Fatos();
    const TBancoLigado *banco = nullptr;
    for (const auto &b : FBancos) {
        if (AbaServe(*b->Banco.Aba, f.Banco, f.Leiaute)) {
            banco = b.get();
            break;
        }
    }
    if (banco) {
        // Rules may write to the record, so the engine is given a way to read the facts again
        // instead of working on with the old ones.
        banco->Regras.Aplica(f, [this](TFatosModalidade &g) { g = Fatos(); });
        if (banco->Paginas)
            PaginaQueFica(banco->Paginas);
    }
    // Comes after the rules because it judges by the panels they have just shown or hidden, and
    // takes fresh facts because they may have changed the record.
    Favorecido(Fatos(), banco);
}

// The favoured party of a new record from the title, the Itau payer and drawer, and what
// the bank's page does not show cleared. Only the record's own bank tab decides: a panel
// of another bank's tab keeps the setting it was last given and says nothing here. A
// record only browsed is never written.
void TRegrasModalidade::Favorecido(const TFatosModalidade &f, const TBancoLigado *Banco)
{
    if (!f.Gravando)
        return;
    TDataSet *titulo = TituloDasRegras(FJanela);
    const bool temTitulo = titulo && titulo->Active() && !titulo->IsEmpty();
    const auto campo = [this](const char *c) { return CampoRegistro(FJanela, c); };
    const auto doTitulo = [&](const char *c) {
        return temTitulo ? titulo->FieldByName(QString::fromLatin1(c))->AsString() : QString();
    };
    // The database keeps no empty text apart from null.
    const auto copia = [&](const char *Coluna, const QString &Valor) {
        if (Valor.isEmpty())
            campo(Coluna)->Clear();
        else
            campo(Coluna)->SetAsString(Valor);
    };
    // T1, T3: the supplier's name and number where the bank's page shows them (a paying
    // bank without a tab of its own hides nothing; none chosen yet shows nothing).
    if (f.Inserindo && temTitulo && f.Banco != 0) {
        // Name and number are judged separately, so a name already typed does not stop the number
        // from being filled. The person type has no test of its own: it is copied with the number,
        // to keep the two describing the same party.
        if (CampoVazio(campo("RAZAO_SOCIAL_FAVORECIDO")) && (!Banco || Marcado(Banco->Nome)))
            copia("RAZAO_SOCIAL_FAVORECIDO", doTitulo("RAZAO_SOCIAL_FORNECEDOR"));
        if (CampoVazio(campo("CNPJ_CPF_FAVORECIDO")) && (!Banco || Marcado(Banco->Documento))) {
            copia("TIPO_PESSOA_FAVORECIDO", doTitulo("TIPO_PESSOA_FORNECEDOR"));
            copia("CNPJ_CPF_FAVORECIDO", doTitulo("CGC_FORNECEDOR"));
        }
    }
    // T2, T4: the drawer is the favoured party, the payer the title's local company, where
    // the bank's tab says so (on a record of that bank: the panel of a tab not shown says
    // nothing of this one).
    const auto sacador = std::find_if(FBancos.begin(), FBancos.end(), [&f](const auto &b) {
        return b->Banco.SacadorEPagador && b->Banco.Aba->Banco == f.Banco;
    });
    // Runs on a record being changed as well as on a new one, and fills only what is empty. The
    // drawer is copied after the supplier's data above, so on a new record it can take what was
    // just filled in.
    if (sacador != FBancos.end() && Marcado((*sacador)->Nome)) {
        Q_EmpresaLocal->Close();
        // Without a title the company asked for is 0; when the query finds no row the payer's
        // columns are left as they are.
        Q_EmpresaLocal->ParamByName(QStringLiteral("codigo_empresa"))
            ->SetAsFloat(temTitulo ? titulo->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsFloat() : 0);
        Q_EmpresaLocal->Open();
        if (CampoVazio(campo("RAZAO_SOCIAL_SACADOR")))
            copia("RAZAO_SOCIAL_SACADOR", campo("RAZAO_SOCIAL_FAVORECIDO")->AsString());
        if (!Q_EmpresaLocal->IsEmpty() && CampoVazio(campo("RAZAO_SOCIAL_PAGADOR"))) {
            copia("RAZAO_SOCIAL_PAGADOR", Q_EmpresaLocal->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
            copia("TIPO_PESSOA_PAGADOR", Q_EmpresaLocal->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString());
            copia("CNPJ_CPF_PAGADOR", Q_EmpresaLocal->FieldByName(QStringLiteral("CGC"))->AsString());
        }
        Q_EmpresaLocal->Close();
        if (CampoVazio(campo("CNPJ_CPF_SACADOR"))) {
            copia("TIPO_PESSOA_SACADOR", campo("TIPO_PESSOA_FAVORECIDO")->AsString());
            copia("CNPJ_CPF_SACADOR", campo("CNPJ_CPF_FAVORECIDO")->AsString());
        }
    }
    if (!f.Inserindo)
        return;
    // T5: a title with its own favoured party pays that party's account.
    if (temTitulo && titulo->FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() != 0) {
        // These columns are replaced even when already filled, and a null in the title clears its
        // column. Otherwise a favoured party without a branch digit, say, would be left with the
        // digit of another account.
        for (const auto &[coluna, origem] : {std::pair{"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"},
                                             std::pair{"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
                                             std::pair{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
                                             std::pair{"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
                                             std::pair{"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
                                             std::pair{"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
                                             std::pair{"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"},
                                             std::pair{"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}}) {
            const QVariant v = titulo->FieldByName(QString::fromLatin1(origem))->Value();
            TField *c = campo(coluna);
            if (v.isNull())
                c->Clear();
            else
                c->SetValue(v);
        }
    }
    // T6, T7: what the bank's page hides is not kept.
    if (!Banco)
        return;
    // Last on purpose: it also removes what the steps above have just written, when the bank's
    // page does not show it. A column already null is not touched.
    if (!campo("RAZAO_SOCIAL_FAVORECIDO")->IsNull() && !Marcado(Banco->LimpaNome))
        campo("RAZAO_SOCIAL_FAVORECIDO")->Clear();
    if (!campo("CNPJ_CPF_FAVORECIDO")->IsNull() && !Marcado(Banco->LimpaDocumento)) {
        campo("TIPO_PESSOA_FAVORECIDO")->Clear();
        campo("CNPJ_CPF_FAVORECIDO")->Clear();
    }
}

std::vector<const char *> PaineisTributo(const TNomesAba &N, std::initializer_list<TPapel> Papeis)
{
    return N.Todos(TTipoPagina::Tributo, Papeis);
}

// Page and panel go together: both show when the record's FGTS mark is 1 and both hide for any
// other value.
TAcaoModalidade PaginaDoFgts(const char *Tributo, const char *Painel)
{
    return Faz({Tributo, Painel}, [Tributo, Painel](J &j, const F &f) {
        Ajusta(ControleRegras(j, Tributo), f.Fgts == 1 ? TAjuste::MostraPagina : TAjuste::EscondePagina);
        Ajusta(ControleRegras(j, Painel), f.Fgts == 1 ? TAjuste::Mostra : TAjuste::Esconde);
    });
}

// Tests for 0, while PaginaDoFgts tests for 1: a mark of any other value hides the page there and
// leaves this column alone here. It replaces a purpose already chosen, on changed records too.
TAcaoModalidade Finalidade98SemFgts()
{
    return Faz([](J &j, const F &f) {
        if (f.Gravando && f.Fgts == 0)
            CampoRegistro(j, "FINALIDADE_DOC")->SetAsString(QStringLiteral("98"));
    });
}

// Pagina is passed twice, once as the page to activate and once as the list of pages to show. The
// empty lists leave the panels as they are.
TLinhaPaginas SoPagina(const char *Decide, std::vector<const char *> Codigos, const char *Pagina,
                       std::vector<const char *> Outras)
{
    return TLinhaPaginas{Decide, std::move(Codigos), Pagina, {Pagina}, std::move(Outras), {}, {}, {}};
}
