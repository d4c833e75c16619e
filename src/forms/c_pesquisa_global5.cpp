/*
 * Runs a look-up over a wrapped statement with an optional initial order, and keeps ROWID columns
 * out of the user's sight while leaving them readable as a result. Open prepares query and panel,
 * records the style in Tag for FormShow, and then shows the window. After every opening of the
 * query, QueryAfterOpen hides the ROWID columns again. A search that finds a single row confirms
 * it without further input.
 */
#include "forms/c_pesquisa_global5.h"
#include "platform/ui/componentes.h"

#include "forms/c_global_form.h"
#include "forms/pesquisa_comum.h"

#include <QFont>

namespace {
// Compares the whole name without regard to case: "rowid" matches, "ROWID_1" does not.
bool EhRowid(const QString &Nome)
{
    return Nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent *AOwner)
    : TF_PesquisaBase(AOwner,
                      {QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("ToolBar2"), QStringLiteral("ToolButton2"),
                       tbsDivider, QStringLiteral("&Localizar"), true})
{
    ToolBar2 = FBarra;
    ToolButton2 = FSeparador;
    B_Localiza = AddToolButton(this, ToolBar2, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"));
    B_Localiza->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Starts disabled because the edit is empty; Word_SearchChange enables it once there is text.
    B_Localiza->SetEnabled(false);
    Panel2 = CriaControle<TPanel>(this, Panel_ToolBar, QStringLiteral("Panel2"));
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetColor(clWhite);
    Panel2->SetAlign(alRight);
    Panel2->SetWidth(8);

    PopupMenu2 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu2"));
    Localizar1 =
        AddMenuItem(this, PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"), ShortCut(VK_RETURN));

    Panel1 = CriaControle<TPanel>(this, this, QStringLiteral("Panel1"));
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(58);
    CriaLinhaPesquisa(this, Panel1, 8, 6, OperadoresGeracao5, ComboBox1, ComboBox2, Word_Search);
    Word_Search->SetPopupMenu(PopupMenu2);
    CriaModosLetra(this, Panel1, 32, RadioMaiuscula, RadioMinuscula, RadioIdentico);

    SetPopupMenu(PopupMenu1);
    DBGrid1 = CriaGrade();

    OnShow = [this](TObject *s) { FormShow(s); };
    // Connected here, before any Open, so the first opening already hides the ROWID columns.
    Query->AfterOpen = [this](TDataSet *d) { QueryAfterOpen(d); };
    B_Localiza->OnClick = [this](TObject *s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](TObject *s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](TObject *s) { Localizar1Click(s); };
    Word_Search->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    Word_Search->OnChange = [this](TObject *s) { Word_SearchChange(s); };
    DBGrid1->OnTitleClick = [this](TColumn *c) { DBGrid1TitleClick(c); };
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField, const TParams *Parametros)
{
    this->ResultField = ResultField;
    QStringList ordem;
    // Without an order field the list stays empty and no ORDER BY is added. Blanks around the name
    // are trimmed before it is quoted, since inside the quotes they would count as part of the
    // name.
    if (!OrderField.isEmpty())
        ordem << QStringLiteral("ORDER BY ") + CampoEntreAspas(OrderField.trimmed());
    EmbrulhaSQL(Query, QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), ordem, Parametros);
    Query->Open();
    const bool palavraChave = Style == pgWordSearch;
    PreparaPainelPesquisa(palavraChave, Query, B_Localiza, Panel1, Pesquisar1, ComboBox1, ComboBox2, DefaultField,
                          DefaultOperator);
    // Preselected first, so DefaultField still counts a ROWID column.
    for (int i = ComboBox1->count() - 1; palavraChave && i >= 0; --i)
        if (EhRowid(ComboBox1->itemText(i)))
            ComboBox1->removeItem(i);
    // FormShow runs inside MostraPesquisa and reads Tag to choose the focus, so it must be set
    // before that call.
    Tag = palavraChave ? 1 : 0;
    // ResultField counts ROWID columns too: they are made invisible but stay in Fields, so the
    // numbering follows the statement's columns.
    return MostraPesquisa([this] { return Query->Fields->Fields(this->ResultField - 1)->Value(); });
}

QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &) const
{
    return PredicadoPesquisa(operador);
}

void TF_PesquisaGlobal5::FormShow(TObject *)
{
    // Selecting the whole text lets the user type over the previous search. Without a search, or
    // when the edit cannot take the focus, the grid gets it.
    if (Tag == 1 && Word_Search->CanFocus()) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (DBGrid1->CanFocus()) {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet *DataSet)
{
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField *f = DataSet->Fields->Fields(i);
        if (!EhRowid(f->FieldName()))
            continue;
        // Both the field and its grid column are hidden. The column is looked up by name and may
        // be absent, hence the null check.
        f->SetVisible(false);
        if (TColumn *c = DBGrid1->ColumnByFieldName(f->FieldName()))
            c->SetVisible(false);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject *)
{
    TCursorEspera espera;
    MontaCondicaoPesquisa(Query, ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(),
                          ModoLetra(RadioMaiuscula, RadioMinuscula));
    // Only this path takes a single row automatically; the first opening and a title click open
    // the query directly, so there the user still confirms.
    AbreResultadoPesquisa();
}

void TF_PesquisaGlobal5::Localizar1Click(TObject *)
{
    B_Localiza->Click();
    // The focus goes to the grid so that Enter can then confirm a row through the list's menu.
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_Localiza->Click();
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject *)
{
    // Runs on each change of the text, so clearing the edit disables the button again.
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5::Pesquisar1Click(TObject *)
{
    B_Localiza->Click();
}
void TF_PesquisaGlobal5::B_SairClick(TObject *)
{
    Close();
}
void TF_PesquisaGlobal5::B_SairClick2(TObject *)
{
    Close();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn *Column)
{
    TCursorEspera espera;
    // Reopening here fires QueryAfterOpen as well, so ROWID columns stay hidden after a change of
    // order.
    OrdenaPorColuna(Query, Column->FieldName());
    Query->Open();
}
