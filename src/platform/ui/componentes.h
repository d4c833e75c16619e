#pragma once
// How a window declares its parts. Every window builds itself with these words, so its
// constructor reads as its form would, and its display rules name the controls in a way
// that is checked when the window is built.
//
// Building (every component named and owned by the window, every control placed on its
// parent; the names are the ones the windows' tests and translations look for):
//   auto *b  = CriaControle<TSpeedButton>(this, Painel, "b_Ok", 8, 8, 80, 25);
//   E_Nome   = Campo<TDBEdit>(this, Painel, "E_Nome", DS_Banco, "NOME", 80, 60, 300);
//   Liga(DBText1, DS_Titulo, "VALOR");                 // binds a built data-aware control
//   Rotulo(this, Painel, "Nome", 80, 44);              // a caption beside a field
//   b_Ok = Botao(this, Painel, "b_Ok", "&Ok", 584, 12, 85, 25);
//   CaixaUmZero(this, p, "CB_Ativo", "Ativo", DS, "ATIVO", 12, 60, 90);  // 1 checked, 0 not
//   TTabSheet *t = Pagina(this, PageControl1, "ts_Cheque", "Cheque");
//   Grade(this, t, "DBGrid1", DS_Tipos, {{"ID_TIPO", "Código"}, {"DESCRICAO", "Descrição"}});
//   Lista(this, Painel, "Combo_Empresa", DSEmpresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
//   F3Pesquisa(DBEdit20, b_Empresa);                   // F3 in the edit opens its look-up
//   TDataSource *ds = Fonte(this, "DS_Tipos", Q_Tipos);
//   TQuery *q = Consulta(this, "Q_Aux", Sql);           // on "Data_Base"
//   TQuery *q = ConsultaGravavel(this, "Q_Tipos", Sql, U_Tipos, Insere, Altera, Exclui);
//   AtualizacaoTabela(this, "Upd_X", Q_X, "KORVA_FIN.X", "ID_X", {"A", "B"});
//   TFileira f{this, Painel};  f.Rotulo("Valor", 40);  DBEdit7 = f.Poe<TDBEdit>("DBEdit7", 90);
//   f.Quebra();                                         // next row
//
// Rules: a table of TRegra entries, each named by what it decides, acting on controls
// given by member pointer (&TF_X::DBEdit1) or by name ("Novo1"). A window binds each of
// its tables once, in its constructor, after its controls are built:
//   FRegrasModo.emplace(*this, RegrasModo());
// and that binding finds every control the table names; a control it cannot find fails
// the construction (EControleAusente), in every build, so a misspelt or unbuilt control
// fails the window's tests instead of silently disabling a rule. Running a bound table:
//   FRegrasModo->Aplica(Fatos, [this](TFatos &f) { AtualizaFatos(f); });
#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"
#include "platform/exceptions.h"
#include "platform/ui/classes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

class TWinControl;
class TDataSource;
class TDataSet;
class TLabel;
class TDBCheckBox;
class TTabSheet;
class TPageControl;
class TDBGrid;
class TDBLookupComboBox;
class TSpeedButton;

template <class T, class Owner>
T *CriaComponente(Owner *Dono, const QString &Name)
{
    auto *c = new T(Dono);
    c->SetName(Name);
    return c;
}

// As CriaControle, the control made with these arguments after its owner: a combo box
// with its style, so that a drop-down list is never an editable box on the way (making the
// box's editor and dropping it again cost more than the rest of the combo box).
template <class T, class Owner, class... Args>
T *CriaControleCom(Owner *Dono, TWinControl *Parent, const QString &Name, Args &&...Argumentos)
{
    auto *c = new T(Dono, std::forward<Args>(Argumentos)...);
    c->SetName(Name);
    if (Parent)
        c->SetParent(Parent);
    return c;
}

// A null parent leaves the control unplaced (menus and tool buttons placed later).
template <class T, class Owner>
T *CriaControle(Owner *Dono, TWinControl *Parent, const QString &Name)
{
    return CriaControleCom<T>(Dono, Parent, Name);
}

template <class T, class Owner>
T *CriaControle(Owner *Dono, TWinControl *Parent, const QString &Name, int Left, int Top, int Width, int Height)
{
    T *c = CriaControle<T>(Dono, Parent, Name);
    c->SetBounds(Left, Top, Width, Height);
    return c;
}

// Binds a data-aware control to a field of a source.
template <class T>
T *Liga(T *Controle, TDataSource *Fonte, const char *Campo)
{
    Controle->SetDataSource(Fonte);
    Controle->SetDataField(QString::fromLatin1(Campo));
    return Controle;
}

// A data-aware control on a field, at its place.
template <class T>
T *Campo(TComponent *Dono, TWinControl *Pai, const char *Nome, TDataSource *Fonte, const char *Campo, int Left, int Top,
         int Width, int Height = 21)
{
    return Liga(CriaControle<T>(Dono, Pai, QString::fromLatin1(Nome), Left, Top, Width, Height), Fonte, Campo);
}

// A caption beside a field, wide enough for its text.
TLabel *Rotulo(TComponent *Dono, TWinControl *Pai, const QString &Caption, int Left, int Top);
// A check box whose field holds 1 when checked and 0 when not.
TDBCheckBox *CaixaUmZero(TComponent *Dono, TWinControl *Pai, const char *Nome, const QString &Caption,
                         TDataSource *Fonte, const char *Campo, int Left, int Top, int Width);
// A named button with its caption, at its place.
TSpeedButton *Botao(TComponent *Dono, TWinControl *Pai, const char *Nome, const QString &Caption, int Left, int Top,
                    int Width, int Height);
TTabSheet *Pagina(TComponent *Dono, TPageControl *Paginas, const char *Nome, const QString &Titulo);
// A read-only grid on a source with its columns (field, caption; UTF-8).
TDBGrid *Grade(TComponent *Dono, TWinControl *Pai, const char *Nome, TDataSource *Fonte,
               std::initializer_list<std::pair<const char *, const char *>> Colunas);
// A look-up: offers the rows of a source, showing one field and keeping another.
TDBLookupComboBox *Lista(TComponent *Dono, TWinControl *Pai, const char *Nome, TDataSource *Fonte, const char *Chave,
                         const char *Mostra);
// F3 in an edit clicks its look-up button (SoHabilitado: only while the button is enabled).
void F3Pesquisa(TWinControl *Edit, TSpeedButton *Botao, bool SoHabilitado = false);
TDataSource *Fonte(QObject *Dono, const char *Nome, TDataSet *Dados);
// A query on "Data_Base".
TQuery *Consulta(QObject *Dono, const char *Nome, const QString &Sql);
// A cached-updates query on "Data_Base" with its update statements (empty: none); the
// update object is named after the query with "U" for its first letter.
TQuery *ConsultaGravavel(QObject *Dono, const char *Nome, const QString &Sql, TUpdateSQL *&Update,
                         const QString &Insert, const QString &Modify, const QString &Delete);
// Cached updates for a query on one table by its key: the statements that change, add
// and remove a row with the listed columns.
TUpdateSQL *AtualizacaoTabela(QObject *Dono, const char *Nome, TQuery *Q, const QString &Tabela, const QString &Chave,
                              const QStringList &Colunas);

// Places controls left to right in rows on one parent.
struct TFileira {
    TComponent *Dono;
    TWinControl *Pai;
    int x = 8, y = 8;
    template <class T>
    T *Poe(const char *Nome, int Largura, int Altura = 21)
    {
        T *c = CriaControle<T>(Dono, Pai, QString::fromLatin1(Nome));
        c->SetBounds(x, y, Largura, Altura);
        x += Largura + 4;
        return c;
    }
    // The form's widths were set for a narrower type: a caption is never cut.
    TLabel *Rotulo(const QString &Texto, int Largura, const char *Nome = "");
    TSpeedButton *Botao(const char *Nome, const QString &Texto = QStringLiteral("..."), int Largura = 23);
    void Quebra(int Altura = 26)
    {
        x = 8;
        y += Altura;
    }
};

// ---- Display rules ----

// A rule names a control its window has not got (a misspelt name, or a member never
// built), or a change its kind of control cannot take (read-only on a check box).
class EControleAusente : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EControleAusente"); }
};

// One change a rule makes to its controls' own settings.
enum class TAjuste {
    Habilita,
    Desabilita,
    Escreve,   // writable
    SoLeitura, // read-only
    Mostra,
    Esconde,
    CorJanela,
    CorMenu,
    CorBotao,
    CorPorEstado, // window colour when enabled, button face when not
    MostraPagina, // the page's tab
    EscondePagina,
    Legenda, // caption := Texto
};

// The change's name, for the binding's failure.
QString NomeAjuste(TAjuste Ajuste);
// Applies one change to a control or menu item (a menu item takes only enabling and
// showing; read-only and writable take edits, radio groups, lists and grids; the page
// tab takes a page).
void Ajusta(TComponent *Controle, TAjuste Ajuste, const QString &Texto = QString());
// Whether Ajusta can act on the component at all (a control or a menu item), and
// whether this change acts on its kind.
bool Ajustavel(const TComponent *Componente);
bool Ajustavel(const TComponent *Componente, TAjuste Ajuste);

// A control of window J: one of its members, or a component it owns by that name.
template <class J>
class TRefControle {
public:
    template <class Classe, class T>
    TRefControle(T *Classe::*Membro) : FLe([Membro](const J &Janela) -> TComponent * { return Janela.*Membro; })
    {
        static_assert(std::is_base_of_v<Classe, J>, "a member of another window");
        static_assert(std::is_base_of_v<TComponent, T>, "not a component");
    }
    TRefControle(const char *Nome)
        : FNome(QString::fromLatin1(Nome)), FLe([n = FNome](const J &Janela) { return Janela.FindComponent(n); })
    {}
    // Empty for a member.
    const QString &Nome() const { return FNome; }
    TComponent *Resolve(const J &Janela) const { return FLe(Janela); }

private:
    QString FNome;
    std::function<TComponent *(const J &)> FLe;
};

// What a rule does: one change on its controls, or a change of the window's own (Propria)
// where a plain setting does not say it.
template <class J, class F>
struct TAcao {
    TAjuste Ajuste{};
    std::vector<TRefControle<J>> Controles;
    QString Texto;
    std::function<void(J &, const F &)> Propria;
};

// One entry of a rule table: when it applies (empty: always), what it runs first, then
// its changes in order.
template <class J, class F>
struct TRegra {
    QString Decide; // what the rule decides; the failure of a missing control names it
    std::function<bool(const F &)> Quando;
    std::vector<TAcao<J, F>> Acoes;
    std::function<void(J &, F &)> Executa;
};

template <class J, class F>
TAcao<J, F> Acao(TAjuste Ajuste, std::vector<TRefControle<J>> Controles, QString Texto = QString())
{
    return {Ajuste, std::move(Controles), std::move(Texto), {}};
}
template <class J, class F>
TAcao<J, F> AcaoPropria(std::function<void(J &, const F &)> Faz)
{
    return {TAjuste::Habilita, {}, QString(), std::move(Faz)};
}

// A rule table bound to one window: the controls of every action found once, here. A
// control not found fails the construction, whatever the build.
template <class J, class F>
class TRegrasJanela {
public:
    // The table is kept by reference: a temporary one would be gone before the rules run.
    TRegrasJanela(J &Janela, const std::vector<TRegra<J, F>> &&Regras) = delete;
    TRegrasJanela(J &Janela, const std::vector<TRegra<J, F>> &Regras) : FJanela(Janela), FRegras(Regras)
    {
        FControles.reserve(Regras.size());
        for (const TRegra<J, F> &r : Regras) {
            std::vector<std::vector<TComponent *>> acoes;
            acoes.reserve(r.Acoes.size());
            for (const TAcao<J, F> &a : r.Acoes) {
                std::vector<TComponent *> controles;
                controles.reserve(a.Controles.size());
                for (const TRefControle<J> &ref : a.Controles) {
                    TComponent *c = ref.Resolve(Janela);
                    if (!Ajustavel(c))
                        throw EControleAusente(Falta(Janela.Name(), r.Decide, ref.Nome()));
                    // A window's own change only names what it acts on; a plain change
                    // must be one the control takes, else the rule would do nothing.
                    if (!a.Propria && !Ajustavel(c, a.Ajuste))
                        throw EControleAusente(NaoAge(Janela.Name(), r.Decide, c, a.Ajuste));
                    controles.push_back(c);
                }
                acoes.push_back(std::move(controles));
            }
            FControles.push_back(std::move(acoes));
        }
    }
    // Runs the rules in their order; Atualiza refreshes the facts before each one (the
    // rules before it may have changed what they read).
    void Aplica(F &Fatos, const std::function<void(F &)> &Atualiza = {}) const
    {
        for (size_t i = 0; i < FRegras.size(); ++i) {
            const TRegra<J, F> &r = FRegras[i];
            if (Atualiza)
                Atualiza(Fatos);
            if (r.Quando && !r.Quando(Fatos))
                continue;
            if (r.Executa)
                r.Executa(FJanela, Fatos);
            for (size_t a = 0; a < r.Acoes.size(); ++a) {
                const TAcao<J, F> &acao = r.Acoes[a];
                if (acao.Propria) {
                    acao.Propria(FJanela, Fatos);
                    continue;
                }
                for (TComponent *c : FControles[i][a])
                    Ajusta(c, acao.Ajuste, acao.Texto);
            }
        }
    }

private:
    static QString Falta(const QString &Janela, const QString &Regra, const QString &Controle)
    {
        return QStringLiteral("%1: a regra \"%2\" nomeia o controle \"%3\", que a janela não tem")
            .arg(Janela, Regra, Controle.isEmpty() ? QStringLiteral("(membro não criado)") : Controle);
    }
    static QString NaoAge(const QString &Janela, const QString &Regra, const TComponent *Controle, TAjuste Ajuste)
    {
        return QStringLiteral("%1: a regra \"%2\" pede \"%3\" ao controle \"%4\" (%5), que não o aceita")
            .arg(Janela, Regra, NomeAjuste(Ajuste), Controle->Name(), Controle->ClassName());
    }
    J &FJanela;
    const std::vector<TRegra<J, F>> &FRegras;
    std::vector<std::vector<std::vector<TComponent *>>> FControles;
};
