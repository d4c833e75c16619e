/*
 * Builds the windows' controls and data components in code, and applies named adjustments to them
 * at run time. The creation helpers make an object under the given Dono, name it, place it or bind
 * it to its data, and return it for further settings. The query helpers pair a TQuery with the
 * TUpdateSQL that writes its cached changes. Ajusta and the two-argument Ajustavel both go through
 * AjustaOuConfere, one to carry out an adjustment and the other to ask whether it applies.
 */
#include "platform/ui/componentes.h"

#include "platform/data/tdatasource.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdctrls.h"

#include <QFontMetrics>
#include <algorithm>

TLabel *Rotulo(TComponent *Dono, TWinControl *Pai, const QString &Caption, int Left, int Top)
{
    auto *l = new TLabel(Dono);
    l->SetParent(Pai);
    l->SetCaption(Caption);
    // The width is estimated at 8 pixels a character plus 8, so a caption of 4 characters gets 40.
    // The label is given no name.
    l->SetBounds(Left, Top, 8 * int(Caption.size()) + 8, 16);
    return l;
}

TDBCheckBox *CaixaUmZero(TComponent *Dono, TWinControl *Pai, const char *Nome, const QString &Caption,
                         TDataSource *Fonte, const char *Campo, int Left, int Top, int Width)
{
    // The leading :: is needed because the parameter Campo hides the function template of the same
    // name.
    auto *c = ::Campo<TDBCheckBox>(Dono, Pai, Nome, Fonte, Campo, Left, Top, Width, 17);
    c->SetCaption(Caption);
    // The field holds one or zero as text values, so these two strings are what the box compares
    // with and writes.
    c->ValueChecked = QStringLiteral("1");
    c->ValueUnchecked = QStringLiteral("0");
    return c;
}

TSpeedButton *Botao(TComponent *Dono, TWinControl *Pai, const char *Nome, const QString &Caption, int Left, int Top,
                    int Width, int Height)
{
    auto *b = CriaControle<TSpeedButton>(Dono, Pai, QString::fromLatin1(Nome), Left, Top, Width, Height);
    b->SetCaption(Caption);
    return b;
}

TTabSheet *Pagina(TComponent *Dono, TPageControl *Paginas, const char *Nome, const QString &Titulo)
{
    auto *p = new TTabSheet(Dono);
    p->SetName(QString::fromLatin1(Nome));
    // Pages stand in the order of these calls, and the first one added to a control becomes its
    // active page. Joining before SetCaption means the caption goes straight to the tab.
    p->SetPageControl(Paginas);
    p->SetCaption(Titulo);
    return p;
}

TDBGrid *Grade(TComponent *Dono, TWinControl *Pai, const char *Nome, TDataSource *Fonte,
               std::initializer_list<std::pair<const char *, const char *>> Colunas)
{
    auto *g = CriaControle<TDBGrid>(Dono, Pai, QString::fromLatin1(Nome));
    g->SetDataSource(Fonte);
    // The grid is for display; a caller that wants editing has to lift this afterwards.
    g->SetReadOnly(true);
    // Columns appear in the order of the list, each pair being the field name and then its title.
    for (const auto &[campo, titulo] : Colunas)
        g->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    return g;
}

TDBLookupComboBox *Lista(TComponent *Dono, TWinControl *Pai, const char *Nome, TDataSource *Fonte, const char *Chave,
                         const char *Mostra)
{
    auto *l = CriaControle<TDBLookupComboBox>(Dono, Pai, QString::fromLatin1(Nome));
    // Only the list side is set here: where the rows come from, which field is the key and which
    // one is shown. The field that receives the chosen key is left to the caller.
    l->SetListSource(Fonte);
    l->SetKeyField(QString::fromLatin1(Chave));
    l->SetListField(QString::fromLatin1(Mostra));
    return l;
}

void F3Pesquisa(TWinControl *Edit, TSpeedButton *Botao, bool SoHabilitado)
{
    // This takes the control's single OnKeyDown slot, so a handler set earlier is lost and one set
    // later disables F3. The button is captured as a pointer and must live as long as the handler
    // can run. With SoHabilitado false, Click is called whatever the button's Enabled says.
    Edit->OnKeyDown = [Botao, SoHabilitado](TObject *, WORD &Key, TShiftState) {
        if (Key == VK_F3 && (!SoHabilitado || Botao->Enabled()))
            Botao->Click();
    };
}

TDataSource *Fonte(QObject *Dono, const char *Nome, TDataSet *Dados)
{
    auto *d = new TDataSource(Dono);
    d->SetName(QString::fromLatin1(Nome));
    d->SetDataSet(Dados);
    return d;
}

TQuery *Consulta(QObject *Dono, const char *Nome, const QString &Sql)
{
    auto *q = new TQuery(Dono);
    q->SetName(QString::fromLatin1(Nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    // The query gets its text but is not opened here.
    q->SQL->SetText(Sql);
    return q;
}

TQuery *ConsultaGravavel(QObject *Dono, const char *Nome, const QString &Sql, TUpdateSQL *&Update,
                         const QString &Insert, const QString &Modify, const QString &Delete)
{
    TQuery *q = Consulta(Dono, Nome, Sql);
    Update = new TUpdateSQL(Dono);
    // The update object's name swaps the first letter of the query's name for U: "QTitulo" gives
    // "UTitulo". A query name is thus expected to start with a one-letter prefix.
    Update->SetName(QStringLiteral("U") + QString::fromLatin1(Nome).mid(1));
    // An empty text leaves that statement unset, for queries that do not insert, modify or delete.
    if (!Insert.isEmpty())
        Update->InsertSQL->SetText(Insert);
    if (!Modify.isEmpty())
        Update->ModifySQL->SetText(Modify);
    if (!Delete.isEmpty())
        Update->DeleteSQL->SetText(Delete);
    // With cached updates, edits stay in the query until they are applied, and the update object's
    // statements then write them. Both settings are needed for that.
    q->SetCachedUpdates(true);
    q->SetUpdateObject(Update);
    return q;
}

TUpdateSQL *AtualizacaoTabela(QObject *Dono, const char *Nome, TQuery *Q, const QString &Tabela, const QString &Chave,
                              const QStringList &Colunas)
{
    auto *u = new TUpdateSQL(Dono);
    u->SetName(QString::fromLatin1(Nome));
    // For table T, key ID and columns A and B, sets becomes "A = :A, B = :B" and valores ":A, :B".
    // The insert is then "INSERT INTO T (ID, A, B) VALUES (:ID, :A, :B)". Colunas needs at least
    // one column and must not repeat the key, which the insert adds itself.
    QStringList sets, valores;
    for (const QString &c : Colunas) {
        sets << c + QStringLiteral(" = :") + c;
        valores << QLatin1Char(':') + c;
    }
    // The OLD_ parameter carries the key as it was before the edit, so the row is still found if
    // the key was changed in the query.
    u->ModifySQL->SetText(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3").arg(Tabela, sets.join(u", "), Chave));
    u->InsertSQL->SetText(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:%2, %4)")
                              .arg(Tabela, Chave, Colunas.join(u", "), valores.join(u", ")));
    u->DeleteSQL->SetText(QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(Tabela, Chave));
    Q->SetCachedUpdates(true);
    Q->SetUpdateObject(u);
    return u;
}

TLabel *TFileira::Rotulo(const QString &Texto, int Largura, const char *Nome)
{
    // Largura is a minimum. A text 75 pixels wide in the parent's font raises 60 to 77, while 100
    // stays 100. The parent's font is used because the label does not exist yet, and the width
    // must be settled before Poe places it.
    Largura = std::max(Largura, QFontMetrics(Pai->Widget()->font()).horizontalAdvance(Texto) + 2);
    auto *l = Poe<TLabel>(Nome, Largura, 17);
    l->SetCaption(Texto);
    return l;
}

TSpeedButton *TFileira::Botao(const char *Nome, const QString &Texto, int Largura)
{
    // Unlike the label, the button takes its width as given, without measuring the text.
    auto *b = Poe<TSpeedButton>(Nome, Largura, 21);
    b->SetCaption(Texto);
    return b;
}

bool Ajustavel(const TComponent *Componente)
{
    // Asks only whether the component is of a kind that takes adjustments at all; the overload
    // with a TAjuste answers for one particular change.
    return dynamic_cast<const TMenuItem *>(Componente) || dynamic_cast<const TControl *>(Componente);
}

namespace {
// What a change does to one kind of control: the one routine behind Ajusta and Ajustavel,
// so a rule is refused at binding exactly when it would do nothing. Faz false only asks.
bool AjustaOuConfere(TComponent *Componente, TAjuste Ajuste, const QString &Texto, bool Faz)
{
    // Menu items know only enabling and showing; every other adjustment is refused for them.
    if (auto *menu = dynamic_cast<TMenuItem *>(Componente)) {
        switch (Ajuste) {
        case TAjuste::Habilita:
        case TAjuste::Desabilita:
            if (Faz)
                menu->SetEnabled(Ajuste == TAjuste::Habilita);
            return true;
        case TAjuste::Mostra:
        case TAjuste::Esconde:
            if (Faz)
                menu->SetVisible(Ajuste == TAjuste::Mostra);
            return true;
        default: return false;
        }
    }
    auto *ctl = dynamic_cast<TControl *>(Componente);
    // A null component also ends here, since dynamic_cast of null gives null.
    if (!ctl)
        return false;
    // There is no default case, so a compiler that checks enum switches can point out a TAjuste
    // value added later and not handled.
    switch (Ajuste) {
    case TAjuste::Habilita:
    case TAjuste::Desabilita:
        if (Faz)
            ctl->SetEnabled(Ajuste == TAjuste::Habilita);
        return true;
    case TAjuste::Escreve:
    case TAjuste::SoLeitura: {
        const bool so = Ajuste == TAjuste::SoLeitura;
        // Each kind has its own SetReadOnly, so each is tried in turn. A new kind of control must
        // be added to this chain before a rule can bind to it.
        if (auto *e = dynamic_cast<TCustomEdit *>(ctl)) {
            if (Faz)
                e->SetReadOnly(so);
        } else if (auto *rg = dynamic_cast<TDBRadioGroup *>(ctl)) {
            if (Faz)
                rg->SetReadOnly(so);
        } else if (auto *cb = dynamic_cast<TDBComboBox *>(ctl)) {
            if (Faz)
                cb->SetReadOnly(so);
        } else if (auto *g = dynamic_cast<TDataGridBase *>(ctl)) {
            if (Faz)
                g->SetReadOnly(so);
        } else
            return false; // a check box or a look-up list keeps taking clicks
        return true;
    }
    case TAjuste::Mostra:
    case TAjuste::Esconde:
        // On a tab sheet, Mostra makes the page the active one through its SetVisible; showing or
        // hiding just its tab is the work of MostraPagina and EscondePagina.
        if (Faz)
            ctl->SetVisible(Ajuste == TAjuste::Mostra);
        return true;
    case TAjuste::CorJanela:
    case TAjuste::CorMenu:
    case TAjuste::CorBotao:
    case TAjuste::CorPorEstado:
        // CorPorEstado reads Enabled at the moment of the call and does not follow it later.
        // Desabilita and then CorPorEstado gives clBtnFace; in the opposite order an enabled
        // control keeps clWindow.
        if (Faz)
            ctl->SetColor(Ajuste == TAjuste::CorJanela      ? clWindow
                              : Ajuste == TAjuste::CorMenu  ? clMenu
                              : Ajuste == TAjuste::CorBotao ? clBtnFace
                              : ctl->Enabled()              ? clWindow
                                                            : clBtnFace);
        return true;
    case TAjuste::MostraPagina:
    case TAjuste::EscondePagina: {
        auto *p = dynamic_cast<TTabSheet *>(ctl);
        if (p && Faz)
            p->SetTabVisible(Ajuste == TAjuste::MostraPagina);
        // Only a tab sheet qualifies, and the answer is the same whether or not the change is
        // carried out.
        return p != nullptr;
    }
    case TAjuste::Legenda:
        // Legenda is the one adjustment that uses Texto.
        if (Faz)
            ctl->SetCaption(Texto);
        return true;
    }
    return false;
}
} // namespace

QString NomeAjuste(TAjuste Ajuste)
{
    // The texts match the enumerator names exactly and must be kept in step with TAjuste; a value
    // outside the enum gives an empty string.
    switch (Ajuste) {
    case TAjuste::Habilita: return QStringLiteral("Habilita");
    case TAjuste::Desabilita: return QStringLiteral("Desabilita");
    case TAjuste::Escreve: return QStringLiteral("Escreve");
    case TAjuste::SoLeitura: return QStringLiteral("SoLeitura");
    case TAjuste::Mostra: return QStringLiteral("Mostra");
    case TAjuste::Esconde: return QStringLiteral("Esconde");
    case TAjuste::CorJanela: return QStringLiteral("CorJanela");
    case TAjuste::CorMenu: return QStringLiteral("CorMenu");
    case TAjuste::CorBotao: return QStringLiteral("CorBotao");
    case TAjuste::CorPorEstado: return QStringLiteral("CorPorEstado");
    case TAjuste::MostraPagina: return QStringLiteral("MostraPagina");
    case TAjuste::EscondePagina: return QStringLiteral("EscondePagina");
    case TAjuste::Legenda: return QStringLiteral("Legenda");
    }
    return QString();
}

bool Ajustavel(const TComponent *Componente, TAjuste Ajuste)
{
    // The const_cast holds because with Faz false no setter is reached, so the component is not
    // changed.
    return AjustaOuConfere(const_cast<TComponent *>(Componente), Ajuste, QString(), false);
}

void Ajusta(TComponent *Componente, TAjuste Ajuste, const QString &Texto)
{
    // The answer is dropped: an adjustment that does not fit the component, or a null component,
    // does nothing and reports nothing. Callers that need to know ask Ajustavel first.
    AjustaOuConfere(Componente, Ajuste, Texto, true);
}
