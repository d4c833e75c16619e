/*
 * Composes a SELECT around a list's starting statement from a criterion, an extra condition and a
 * sort list, and proves it before handing it back. Filtro loads the columns and parameters of the
 * list's query, then runs the OK handler at once or shows the window. The operator buttons append
 * text to the memo; a typed value goes to ParametersValues and the text holds just its reference.
 * B_OKClick joins the pieces, opens a variant without rows on Query1 and sets ResultCommand once
 * that succeeds. SQL_MAINTABLE and CONDICAO_EXTRA must be set before Filtro is called. The memo
 * and the sort list keep their content between calls.
 */
#include "forms/c_filtro_global.h"

#include "forms/c_global_form.h"
#include "platform/exceptions.h"
#include "platform/ui/componentes.h"

#include <QRegularExpression>
#include <functional>

TF_FiltroGlobal *F_FiltroGlobal = nullptr;

namespace {

// The leading blank belongs to the suffix: appending, testing and stripping all use this constant,
// so NOME and "NOME desc" convert both ways.
const QString kDesc = QStringLiteral(" desc");

// A column name as the statement text refers to it: in double quotes, a double quote
// inside the name doubled, so no name can end the quotes.
QString NomeEntreAspas(const QString &Nome)
{
    // A column named a"b becomes "a""b".
    return QLatin1Char('"') + QString(Nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool TerminaEmDesc(const QString &Item)
{
    return Item.endsWith(kDesc, Qt::CaseInsensitive);
}

QString SemDesc(const QString &Item)
{
    return TerminaEmDesc(Item) ? Item.left(Item.size() - kDesc.size()) : Item;
}

// Text of blanks alone counts as empty, so B_OKClick does not put an empty pair of parentheses
// into the statement.
bool Branco(const QString &Texto)
{
    return Texto.trimmed().isEmpty();
}

// The library's short date, day/month/four-digit year, without a time.
bool LeData(const QString &Texto, QDateTime &Data)
{
    // The pattern refuses a time part or a two-digit year before any conversion is tried; whether
    // the day exists is left to TryStrToDateTime.
    static const QRegularExpression dma(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}\\s*$"));
    return dma.match(Texto).hasMatch() && TryStrToDateTime(Texto, Data);
}

} // namespace

void AtribuiParametrosFiltro(TParams *Params, const TParametrosFiltro &Lista)
{
    // Entries are applied in list order, so the later of two with the same name wins. An entry the
    // statement does not use is skipped, which lets the whole list be passed even after its
    // reference was deleted from the memo.
    for (const TParametroFiltro &e : Lista)
        if (TParam *p = Params->FindParam(e.Name)) {
            p->SetDataType(e.DataType);
            p->SetValue(e.Value);
        }
}

TF_FiltroGlobal::TF_FiltroGlobal(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_FiltroGlobal"));
    SetCaption(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(560, 390);

    auto button = [&](const QString &name, const QString &caption, const QString &hint, TWinControl *parent, int left,
                      int top, int width, int height) {
        auto *b = CriaControle<TSpeedButton>(this, parent, name);
        b->SetCaption(caption);
        if (!hint.isEmpty()) {
            b->SetHint(hint);
            b->ShowHint = true;
        }
        b->SetBounds(left, top, width, height);
        return b;
    };
    // Only the position is set; width and height are read back after the caption is in place and
    // kept.
    auto label = [&](const QString &name, const QString &caption, TWinControl *parent, int left, int top) {
        auto *l = CriaControle<TLabel>(this, parent, name);
        l->SetCaption(caption);
        l->SetBounds(left, top, l->Width(), l->Height());
        return l;
    };

    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 67, 25);
    ToolBar1->ShowHint = true;
    B_OK = AddToolButton(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = AddToolButton(this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());

    PageControl1 = CriaControle<TPageControl>(this, this, QStringLiteral("PageControl1"));
    PageControl1->SetAlign(alClient);
    TabSheet1 = Pagina(this, PageControl1, "TabSheet1", QStringLiteral("Critério de Seleção"));
    TabSheet2 = Pagina(this, PageControl1, "TabSheet2", QStringLiteral("Classificação"));

    // Criterion page: columns on the left, operators in the middle, the text on the right.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Campos disponíveis"), TabSheet1, 8, 4);
    ListFieldWhere = CriaControle<TListBox>(this, TabSheet1, QStringLiteral("ListFieldWhere"));
    ListFieldWhere->SetSorted(true);
    ListFieldWhere->SetBounds(8, 20, 160, 300);
    GroupBox1 = CriaControle<TGroupBox>(this, TabSheet1, QStringLiteral("GroupBox1"));
    GroupBox1->SetCaption(QStringLiteral("Operadores"));
    GroupBox1->SetBounds(176, 14, 150, 270);
    SpeedButton3 =
        button(QStringLiteral("SpeedButton3"), QStringLiteral("="), QStringLiteral("Igual"), GroupBox1, 8, 20, 32, 24);
    SpeedButton4 = button(QStringLiteral("SpeedButton4"), QStringLiteral("("), QStringLiteral("Abre Parênteses"),
                          GroupBox1, 42, 20, 32, 24);
    SpeedButton5 = button(QStringLiteral("SpeedButton5"), QStringLiteral(")"), QStringLiteral("Fecha Parênteses"),
                          GroupBox1, 76, 20, 32, 24);
    SpeedButton6 = button(QStringLiteral("SpeedButton6"), QStringLiteral("<>"), QStringLiteral("Diferente"), GroupBox1,
                          110, 20, 32, 24);
    SpeedButton7 =
        button(QStringLiteral("SpeedButton7"), QStringLiteral("Iniciado por"), QString(), GroupBox1, 8, 104, 134, 24);
    SpeedButton8 = button(QStringLiteral("SpeedButton8"), QStringLiteral("OU"), QString(), GroupBox1, 76, 76, 66, 24);
    SpeedButton9 = button(QStringLiteral("SpeedButton9"), QStringLiteral("E"), QString(), GroupBox1, 8, 76, 66, 24);
    SpeedButton10 = button(QStringLiteral("SpeedButton10"), QStringLiteral("Finalizado por"), QString(), GroupBox1, 8,
                           132, 134, 24);
    SpeedButton11 =
        button(QStringLiteral("SpeedButton11"), QStringLiteral("Contendo"), QString(), GroupBox1, 8, 160, 134, 24);
    SpeedButton12 =
        button(QStringLiteral("SpeedButton12"), QStringLiteral("Período"), QString(), GroupBox1, 8, 188, 134, 24);
    SpeedButton13 = button(QStringLiteral("SpeedButton13"), QStringLiteral("<="), QStringLiteral("Menor ou Igual"),
                           GroupBox1, 8, 48, 32, 24);
    SpeedButton14 = button(QStringLiteral("SpeedButton14"), QStringLiteral("<"), QStringLiteral("Menor"), GroupBox1, 42,
                           48, 32, 24);
    SpeedButton15 = button(QStringLiteral("SpeedButton15"), QStringLiteral(">="), QStringLiteral("Maior ou Igual"),
                           GroupBox1, 76, 48, 32, 24);
    SpeedButton16 = button(QStringLiteral("SpeedButton16"), QStringLiteral(">"), QStringLiteral("Maior"), GroupBox1,
                           110, 48, 32, 24);
    SpeedButton1 =
        button(QStringLiteral("SpeedButton1"), QStringLiteral("&Limpar"), QString(), TabSheet1, 176, 292, 72, 26);
    SpeedButton2 =
        button(QStringLiteral("SpeedButton2"), QStringLiteral("&Restaurar"), QString(), TabSheet1, 254, 292, 72, 26);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Critério"), TabSheet1, 334, 4);
    MemoWhere = CriaControle<TMemo>(this, TabSheet1, QStringLiteral("MemoWhere"));
    MemoWhere->SetBounds(334, 20, 210, 300);

    // Sort page: available columns, the two move buttons, the sort list.
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Campos disponíveis"), TabSheet2, 8, 4);
    ListFieldOrder = CriaControle<TListBox>(this, TabSheet2, QStringLiteral("ListFieldOrder"));
    ListFieldOrder->SetSorted(true);
    ListFieldOrder->SetBounds(8, 20, 200, 300);
    B_adiciona =
        button(QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"), QString(), TabSheet2, 216, 80, 112, 26);
    B_Remove =
        button(QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"), QString(), TabSheet2, 216, 112, 112, 26);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("Classificar por"), TabSheet2, 336, 4);
    // Not sorted, unlike the other two lists: the order of its items is the order of the columns
    // in the ORDER BY.
    ListFieldOrderSelect = CriaControle<TListBox>(this, TabSheet2, QStringLiteral("ListFieldOrderSelect"));
    ListFieldOrderSelect->SetBounds(336, 20, 200, 300);

    // Runs the trial statement only, so a faulty criterion never disturbs the query the list is
    // showing.
    Query1 = Consulta(this, "Query1", QString());

    ckDesc = CriaControle<TCheckBox>(this, TabSheet2, QStringLiteral("ckDesc"));
    ckDesc->SetCaption(QStringLiteral("Decrescente"));
    ckDesc->SetBounds(216, 146, 112, 20);

    PageControl1->SetActivePage(TabSheet1);

    // The table copies the button pointers, so it has to come after every button has been created.
    const std::pair<TSpeedButton *, void (TF_FiltroGlobal::*)(TObject *)> clicks[] = {
        {SpeedButton1, &TF_FiltroGlobal::SpeedButton1Click},
        {SpeedButton2, &TF_FiltroGlobal::SpeedButton2Click},
        {SpeedButton3, &TF_FiltroGlobal::SpeedButton3Click},
        {SpeedButton4, &TF_FiltroGlobal::SpeedButton4Click},
        {SpeedButton5, &TF_FiltroGlobal::SpeedButton5Click},
        {SpeedButton6, &TF_FiltroGlobal::SpeedButton6Click},
        {SpeedButton7, &TF_FiltroGlobal::SpeedButton7Click},
        {SpeedButton8, &TF_FiltroGlobal::SpeedButton8Click},
        {SpeedButton9, &TF_FiltroGlobal::SpeedButton9Click},
        {SpeedButton10, &TF_FiltroGlobal::SpeedButton10Click},
        {SpeedButton11, &TF_FiltroGlobal::SpeedButton11Click},
        {SpeedButton12, &TF_FiltroGlobal::SpeedButton12Click},
        {SpeedButton13, &TF_FiltroGlobal::SpeedButton13Click},
        {SpeedButton14, &TF_FiltroGlobal::SpeedButton14Click},
        {SpeedButton15, &TF_FiltroGlobal::SpeedButton15Click},
        {SpeedButton16, &TF_FiltroGlobal::SpeedButton16Click},
        {B_adiciona, &TF_FiltroGlobal::B_adicionaClick},
        {B_Remove, &TF_FiltroGlobal::B_RemoveClick},
        {B_OK, &TF_FiltroGlobal::B_OKClick},
        {B_Cancela, &TF_FiltroGlobal::B_CancelaClick},
    };
    // The handler is copied into the lambda because the table is gone once the constructor
    // returns. Calling through a pointer to a virtual method still reaches a derived window's
    // override.
    for (const auto &[b, handler] : clicks)
        b->OnClick = [this, h = handler](TObject *s) { (this->*h)(s); };
    ListFieldOrder->OnDblClick = [this](TObject *s) { ListFieldOrderDblClick(s); };
    ListFieldOrderSelect->OnDblClick = [this](TObject *s) { ListFieldOrderSelectDblClick(s); };
    ListFieldWhere->OnDblClick = [this](TObject *s) { ListFieldWhereDblClick(s); };
}

QString TF_FiltroGlobal::Filtro(TQuery *&MainTable, bool Oculto)
{
    // Kept for FormataValor, which looks up the selected column's field class in it.
    MTable = MainTable;
    // The list is rebuilt from the query's own parameters. A :FILTRO_n reference remembered in the
    // memo therefore has a value again only if the caller bound the earlier list to this query.
    ParametersValues.clear();
    for (int i = 0; i < MainTable->ParamCount(); ++i) {
        const TParam *p = MainTable->Params->Items(i);
        ParametersValues.append({p->Value(), p->Name(), p->DataType()});
    }
    ParametersCount = int(ParametersValues.size());

    QStringList campos;
    for (int i = 0; i < MainTable->FieldCount(); ++i)
        campos << MainTable->Fields->Fields(i)->FieldName();
    ListFieldWhere->Items->Assign(campos);
    // A column already in the sort list, in either direction, is not offered again: with "NOME
    // desc" chosen earlier, NOME is left out here.
    QStringList livres;
    for (const QString &c : campos)
        if (ListFieldOrderSelect->Items->IndexOf(c) < 0 && ListFieldOrderSelect->Items->IndexOf(c + kDesc) < 0)
            livres << c;
    ListFieldOrder->Items->Assign(livres);
    // The criterion as it stood on opening, which SpeedButton2Click puts back.
    StrWhere = MemoWhere->Text();

    // The handler either sets ResultCommand or leaves by exception, so a result from an earlier
    // call is not returned here.
    if (Oculto) {
        B_OKClick(this);
        return ResultCommand;
    }
    PageControl1->SetActivePage(TabSheet1);
    if (ShowModal() == mrOk)
        return ResultCommand;
    // Any other way of closing gives back the query's present text, which the caller can compare
    // to see that nothing changed.
    return MainTable->SQL->Text();
}

QString TF_FiltroGlobal::CampoSelecionado() const
{
    const int i = ListFieldWhere->ItemIndex();
    return i < 0 ? QString() : ListFieldWhere->Items->Strings(i);
}

QString TF_FiltroGlobal::NovoParametro(const QVariant &Value, TFieldType DataType)
{
    // Unique among the entries and among the names the texts already use, so a
    // remembered or hand-written reference is never captured by a new value.
    QStringList usados =
        SqlParamNames(SQL_MAINTABLE) + SqlParamNames(MemoWhere->Text()) + SqlParamNames(CONDICAO_EXTRA);
    for (const TParametroFiltro &e : ParametersValues)
        usados << e.Name;
    QString nome;
    // Numbering starts after the present entries: with two in the list FILTRO_3 is tried first,
    // then FILTRO_4 if that name is taken. Letter case is ignored because binding ignores it as
    // well.
    for (int n = ParametersCount + 1;; ++n) {
        nome = QStringLiteral("FILTRO_%1").arg(n);
        if (!usados.contains(nome, Qt::CaseInsensitive))
            break;
    }
    // The new entry must go last: SpeedButton12Click removes the last one to undo its start value.
    ParametersValues.append({Value, nome, DataType});
    ParametersCount = int(ParametersValues.size());
    return QLatin1Char(':') + nome;
}

QString TF_FiltroGlobal::FormataValor(const QString &Texto)
{
    const TField *campo = MTable ? MTable->FindField(CampoSelecionado()) : nullptr;
    // The class name is compared exactly. A column of any other field class, numeric ones
    // included, has its text bound as a string.
    if (campo && campo->ClassName() == QLatin1String("TDateTimeField")) {
        QDateTime data;
        if (!LeData(Texto, data)) {
            MessageDlg(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), mtError, mbOK);
            // Leaves by exception before an entry is made, so no parameter is added and the memo
            // stays as it was.
            Abort();
        }
        return NovoParametro(data, ftDateTime);
    }
    return NovoParametro(Texto, ftString);
}

QString TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString valor = InputBox(titulo, QString(), QString());
    // Both this check and the one for an empty value come before FormataValor, so a refused input
    // leaves no parameter entry behind. The empty text returned makes AcrescentaCriterio do
    // nothing.
    if (ListFieldWhere->ItemIndex() < 0) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, mbOK);
        return QString();
    }
    if (valor.isEmpty())
        return QString();
    const QString coluna = NomeEntreAspas(CampoSelecionado());
    // For column PRECO, operator <= and value 10 in an empty parameter list this gives "PRECO" <=
    // :FILTRO_1, while the 10 goes to the entry. The leading blank keeps it apart from the text
    // already in the memo.
    return QLatin1Char(' ') + coluna + QLatin1Char(' ') + operador.trimmed() + QLatin1Char(' ') + FormataValor(valor);
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    // Checked before the value is asked, and reported by an exception where Expressao shows a
    // message and returns an empty text.
    if (ListFieldWhere->ItemIndex() < 0)
        throw Exception(QStringLiteral("Nenhum campo foi selecionado !"));
    static const QString modos[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"),
                                    QStringLiteral("Finalizado por")};
    // An option outside 1 to 3 counts as 2, which keeps the index modo - 1 within the three
    // titles.
    const int modo = opcao >= 1 && opcao <= 3 ? opcao : 2;
    const QString valor = InputBox(modos[modo - 1], QString(), QString());
    if (valor.isEmpty())
        return QString();
    // Trimmed before the wildcards are added, so blanks typed around the value do not enter the
    // pattern: abc gives abc%, %abc% or %abc for modes 1, 2 and 3.
    QString padrao = valor.trimmed();
    if (modo == 1)
        padrao += QLatin1Char('%');
    else if (modo == 2)
        padrao = QLatin1Char('%') + padrao + QLatin1Char('%');
    else
        padrao.prepend(QLatin1Char('%'));
    // Goes to NovoParametro directly: on a date column FormataValor would refuse a pattern such as
    // %2024% as an invalid date.
    return QLatin1Char(' ') + NomeEntreAspas(CampoSelecionado()) + QStringLiteral(" like ") +
        NovoParametro(padrao, ftString);
}

void TF_FiltroGlobal::AcrescentaCriterio(const QString &Texto)
{
    if (!Texto.isEmpty())
        MemoWhere->SetText(MemoWhere->Text() + Texto);
}

void TF_FiltroGlobal::SpeedButton1Click(TObject *)
{
    // Clears the text alone. The parameter entries stay, so references brought back by
    // SpeedButton2Click still have their values.
    MemoWhere->SetText(QString());
}
void TF_FiltroGlobal::SpeedButton2Click(TObject *)
{
    MemoWhere->SetText(StrWhere);
}
void TF_FiltroGlobal::SpeedButton3Click(TObject *)
{
    AcrescentaCriterio(Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")));
}
void TF_FiltroGlobal::SpeedButton6Click(TObject *)
{
    AcrescentaCriterio(Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")));
}
void TF_FiltroGlobal::SpeedButton14Click(TObject *)
{
    AcrescentaCriterio(Expressao(QStringLiteral("Menor que"), QStringLiteral("<")));
}
void TF_FiltroGlobal::SpeedButton16Click(TObject *)
{
    AcrescentaCriterio(Expressao(QStringLiteral("Maior que"), QStringLiteral(">")));
}
void TF_FiltroGlobal::SpeedButton13Click(TObject *)
{
    AcrescentaCriterio(Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")));
}
void TF_FiltroGlobal::SpeedButton15Click(TObject *)
{
    AcrescentaCriterio(Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")));
}
void TF_FiltroGlobal::SpeedButton7Click(TObject *)
{
    AcrescentaCriterio(ExpressaoLike(1));
}
void TF_FiltroGlobal::SpeedButton11Click(TObject *)
{
    AcrescentaCriterio(ExpressaoLike(2));
}
void TF_FiltroGlobal::SpeedButton10Click(TObject *)
{
    AcrescentaCriterio(ExpressaoLike(3));
}
void TF_FiltroGlobal::SpeedButton9Click(TObject *)
{
    // The blanks on both sides keep the word apart from hand-written text before and after it.
    AcrescentaCriterio(QStringLiteral(" AND "));
}
void TF_FiltroGlobal::SpeedButton8Click(TObject *)
{
    AcrescentaCriterio(QStringLiteral(" OR "));
}
void TF_FiltroGlobal::SpeedButton4Click(TObject *)
{
    AcrescentaCriterio(QStringLiteral(" ( "));
}
void TF_FiltroGlobal::SpeedButton5Click(TObject *)
{
    AcrescentaCriterio(QStringLiteral(" ) "));
}

void TF_FiltroGlobal::SpeedButton12Click(TObject *)
{
    if (ListFieldWhere->ItemIndex() < 0) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, mbOK);
        return;
    }
    const QString inicio = FormataValor(InputBox(QStringLiteral("Valor Inicial"), QString(), QString()));
    QString fim;
    // FormataValor fails before it appends, so if the end value is refused the last entry is still
    // the start value. With both accepted in an empty list, a column DATA gives "DATA" BETWEEN
    // :FILTRO_1 AND :FILTRO_2.
    try {
        fim = FormataValor(InputBox(QStringLiteral("Valor Final"), QString(), QString()));
    } catch (...) {
        // The period is not appended: its start value must not stay behind as an entry.
        ParametersValues.removeLast();
        ParametersCount = int(ParametersValues.size());
        throw;
    }
    AcrescentaCriterio(QLatin1Char(' ') + NomeEntreAspas(CampoSelecionado()) + QStringLiteral(" BETWEEN ") + inicio +
                       QStringLiteral(" AND ") + fim);
}

// Moves the chosen item of one list to the end of the other (a sorted list places it).
static void MoveItem(TListBox *De, TListBox *Para, const std::function<QString(const QString &)> &Como)
{
    const int i = De->ItemIndex();
    if (i < 0)
        return;
    // The text is read before the delete, after which the index no longer refers to this item.
    const QString item = De->Items->Strings(i);
    De->Items->Delete(i);
    Para->Items->Add(Como(item));
}

void TF_FiltroGlobal::B_adicionaClick(TObject *)
{
    const bool desc = ckDesc->Checked();
    MoveItem(ListFieldOrder, ListFieldOrderSelect,
             [desc](const QString &campo) { return desc ? campo + kDesc : campo; });
}

void TF_FiltroGlobal::B_RemoveClick(TObject *)
{
    // The suffix is stripped on the way back, so "NOME desc" returns to the available columns as
    // NOME.
    MoveItem(ListFieldOrderSelect, ListFieldOrder, SemDesc);
}

void TF_FiltroGlobal::ListFieldOrderDblClick(TObject *)
{
    // Goes through the button, so a double click runs whatever handler the button has, with the
    // same check box setting.
    B_adiciona->Click();
}
void TF_FiltroGlobal::ListFieldOrderSelectDblClick(TObject *)
{
    B_Remove->Click();
}
// Does nothing here, but the event is wired, so a derived window's override takes effect.
void TF_FiltroGlobal::ListFieldWhereDblClick(TObject *) {}

QString TF_FiltroGlobal::AjustaOrdenacao() const
{
    // A plain name stays bare; any other item is quoted, with " desc" outside the quotes,
    // so an item is always one column and one direction.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_$#]+$"));
    QStringList partes;
    // The items NOME, "DATA desc" and "Valor Total" give NOME,"DATA" desc,"Valor Total". The blank
    // before desc makes the second fail the plain-name test, so it reaches the branch that splits
    // off the direction.
    for (const QString &item : ListFieldOrderSelect->Items->Lines()) {
        if (simples.match(item).hasMatch())
            partes << item;
        else if (TerminaEmDesc(item))
            partes << NomeEntreAspas(SemDesc(item)) + kDesc;
        else
            partes << NomeEntreAspas(item);
    }
    return partes.join(QLatin1Char(',')).trimmed();
}

void TF_FiltroGlobal::B_OKClick(TObject *)
{
    const QString memo = MemoWhere->Text();
    QString criterio;
    // The parentheses keep an OR in the memo from bypassing the extra condition: A = 1 OR B = 2
    // with C = 3 gives (A = 1 OR B = 2) AND (C = 3). Without them AND would bind first and rows
    // with A = 1 would pass whatever C holds.
    if (!Branco(CONDICAO_EXTRA) && !Branco(memo))
        criterio = QLatin1Char('(') + memo + QStringLiteral(") AND (") + CONDICAO_EXTRA + QLatin1Char(')');
    else if (!Branco(memo))
        criterio = QLatin1Char('(') + memo + QLatin1Char(')');
    else if (!Branco(CONDICAO_EXTRA))
        criterio = QLatin1Char('(') + CONDICAO_EXTRA + QLatin1Char(')');

    // As a derived table the starting statement keeps its own WHERE or grouping, and the criterion
    // can refer to its output columns. Starting from SQL_MAINTABLE means a new filter replaces the
    // former one instead of nesting in it.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // The SQL comment marks where the order begins. A title click replaces everything from the
    // marker on, so its wording must not change here alone. It also separates the words, as no
    // blank precedes it.
    const QString ordem = ListFieldOrderSelect->Items->Count() == 0
        ? QString()
        : QStringLiteral("/* Clausula ORDER BY */ order by ") + AjustaOrdenacao();
    // The false condition lets the database check columns, criterion and order without returning a
    // row. It must differ from resultado in that condition alone, or the trial would prove another
    // statement than the one returned.
    const QString teste =
        (criterio.isEmpty() ? base + QStringLiteral(" where 1 = 0")
                            : base + QStringLiteral(" where ") + criterio.trimmed() + QStringLiteral(" and 1 = 0")) +
        ordem;
    const QString resultado =
        (criterio.isEmpty() ? base : base + QStringLiteral(" where ") + criterio.trimmed()) + ordem;

    try {
        Query1->Close();
        Query1->SQL->Clear();
        Query1->SQL->Add(teste);
        // Binding comes after the text is set, since it looks each entry up among the parameters
        // of that statement.
        AtribuiParametrosFiltro(Query1->Params, ParametersValues);
        Query1->Open();
        Query1->Close();
    } catch (const EAbort &) {
        // Caught ahead of the general handler, so a silent abort is passed on and not reported as
        // a filter error.
        throw;
    } catch (const Exception &E) {
        Query1->Close();
        MessageDlg(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                       E.Message,
                   mtError, mbOK);
        // Leaves before ResultCommand and the modal result are set: a shown window is not
        // accepted, and a hidden call ends by exception.
        Abort();
    }
    ResultCommand = resultado;
    SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(TObject *)
{
    SetModalResult(mrCancel);
}
