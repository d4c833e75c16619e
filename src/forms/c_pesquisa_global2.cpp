/*
 * Runs a look-up whose statement is passed to Open and wrapped as a sub-select, so that conditions
 * and ordering can be applied to its result columns. Open fills and opens the query, prepares the
 * search panel, and then shows the window modally. Searches and title clicks change the statement
 * through shared functions and reopen the same query. The keyboard path runs from the search text
 * to the grid and from there to OK.
 */
#include "forms/c_pesquisa_global2.h"
#include "platform/ui/componentes.h"

#include "forms/c_global_form.h"
#include "forms/pesquisa_comum.h"

#include <QFont>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent *AOwner)
    : TF_PesquisaBase(AOwner,
                      {QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("ToolBar1"), QStringLiteral("ToolButton1"),
                       tbsSeparator, QStringLiteral("&Pesquisar"), false})
{
    ToolBar1 = FBarra;
    ToolButton1 = FSeparador;
    KeyPreview = true;

    PopupMenu2 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu2"));
    Localizar1 =
        AddMenuItem(this, PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), ShortCut(VK_RETURN));

    Panel1 = CriaControle<TPanel>(this, this, QStringLiteral("Panel1"));
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(58);
    Panel1->SetPopupMenu(PopupMenu2);
    // This call fills in the two combo boxes and the edit, so it must precede every use of them
    // below.
    CriaLinhaPesquisa(this, Panel1, 8, 6, OperadoresGeracao2, ComboBox1, ComboBox2, Word_Search);
    Word_Search->SetWidth(200);
    CriaModosLetra(this, Panel1, 32, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    B_Pesquisa = CriaControle<TSpeedButton>(this, Panel1, QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetBounds(496, 5, 90, 24);

    // Also set on the form, not just on the grid, so the menu does not depend on the grid alone.
    SetPopupMenu(PopupMenu1);
    DBGrid1 = CriaGrade();

    OnShow = [this](TObject *s) { FormShow(s); };
    B_Pesquisa->OnClick = [this](TObject *s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](TObject *s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](TObject *s) { Localizar1Click(s); };
    Word_Search->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    DBGrid1->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnTitleClick = [this](TColumn *c) { DBGrid1TitleClick(c); };
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const TParams *Parametros)
{
    // The parameter hides the member of the same name, so the member needs this-> here and in the
    // function below that reads the result.
    this->ResultField = ResultField;
    EmbrulhaSQL(Query, QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), {}, Parametros);
    // Opened before the panel is prepared, so the result columns are known when Query is handed
    // over.
    Query->Open();
    PreparaPainelPesquisa(Style == pgWordSearch, Query, B_Pesquisa, Panel1, Pesquisar1, ComboBox1, ComboBox2,
                          DefaultField, DefaultOperator);
    // Reads column ResultField of the current row: 2 reads Fields(1). It runs after OK and before
    // the query is closed.
    return MostraPesquisa([this] { return Query->Fields->Fields(this->ResultField - 1)->Value(); });
}

// Only the operator shapes the predicate; the second argument is ignored.
QString TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &) const
{
    return PredicadoPesquisa(operador);
}

void TF_PesquisaGlobal2::FormShow(TObject *)
{
    // The operators in bold from the first showing on: a combo box's change of face builds
    // its drop-down list and loads the face, which the window made at start-up and perhaps
    // never shown need not.
    if (!ComboBox2->font().bold()) {
        QFont negrito = ComboBox2->font();
        negrito.setBold(true);
        ComboBox2->setFont(negrito);
    }
    // In the VCL, focusing a hidden or disabled control raises an exception, so the edit is asked
    // first.
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject *)
{
    TCursorEspera espera;
    // Only two of the three letter-case buttons are passed: neither being checked stands for
    // RadioIdentico.
    MontaCondicaoPesquisa(Query, ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(),
                          ModoLetra(RadioMaiuscula, RadioMinuscula));
    Query->Open();
}

void TF_PesquisaGlobal2::Localizar1Click(TObject *)
{
    B_Pesquisa->Click();
    // Moving to the grid lets the next Enter reach DBGrid1KeyDown, which presses OK.
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(TObject *, WORD &Key, TShiftState)
{
    // Enter in the edit searches but leaves the focus there, so the text can be refined.
    if (Key == VK_RETURN)
        B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::Word_SearchChange(TObject *)
{
    B_Pesquisa->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_OK->Click();
}

void TF_PesquisaGlobal2::Pesquisar1Click(TObject *)
{
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn *Column)
{
    TCursorEspera espera;
    // The ordering is applied to the statement first and shows only once the query is opened
    // again.
    OrdenaPorColuna(Query, Column->FieldName());
    Query->Open();
}
