/*
 * Provides the common frame of the look-up windows: the constructor builds query, menu and buttons
 * from a layout record, and descendants add their search panel and the grid from CriaGrade. Menu
 * items and double clicks lead to the OK or cancel button, whose handler sets the modal result.
 * MostraPesquisa waits for that result, reads the chosen row while the query is still open, and
 * then closes the query.
 */
#include "forms/c_pesquisa_base.h"
#include "platform/ui/fonts.h"
#include "platform/ui/componentes.h"

#include "forms/c_global_form.h"
#include "forms/pesquisa_comum.h"

#include <QFont>

TF_PesquisaBase::TF_PesquisaBase(TComponent *AOwner, const TLeiaute &Leiaute) : TForm(AOwner)
{
    SetName(Leiaute.Nome);
    SetCaption(QStringLiteral("Pesquisa "));
    setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 8));
    resize(600, 440);

    Query = CriaComponente<TQuery>(this, QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = CriaComponente<TDataSource>(this, QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);
    PopupMenu1 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Pesquisar1"), Leiaute.CaptionPesquisar, ShortCut(VK_F3));
    N1 = AddMenuItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"), scNone);
    OK1 = AddMenuItem(this, PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), ShortCut(VK_RETURN));
    Cancela1 =
        AddMenuItem(this, PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), ShortCut(VK_ESCAPE));

    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, FBarra, Bevel_Panel, 70, Leiaute.TextoSobIcone ? 40 : 26);
    // BuildToolPanel names the bar ToolBar1, so the layout's own name has to be set afterwards.
    FBarra->SetName(Leiaute.BarraFerramentas);
    // Buttons with the caption below the icon are 40 high instead of 26, and the panel grows from
    // its usual 37 to 51 to hold them.
    if (Leiaute.TextoSobIcone)
        Panel_ToolBar->SetHeight(51);
    B_OK = AddToolButton(this, FBarra, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = AddToolButton(this, FBarra, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    FSeparador = CriaControle<TToolButton>(this, FBarra, Leiaute.Separador);
    FSeparador->SetStyle(Leiaute.EstiloSeparador);
    B_Tabela = AddToolButton(this, FBarra, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->Hide();
    if (Leiaute.TextoSobIcone)
        for (TSpeedButton *b : {B_OK, B_Cancela, B_Tabela})
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    B_OK->OnClick = [this](TObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject *s) { B_CancelaClick(s); };
    OK1->OnClick = [this](TObject *s) { OK1Click(s); };
    Cancela1->OnClick = [this](TObject *s) { Cancela1Click(s); };
}

TDBGrid *TF_PesquisaBase::CriaGrade()
{
    auto *grid = CriaControle<TDBGrid>(this, this, QStringLiteral("DBGrid1"));
    grid->SetAlign(alClient);
    grid->SetReadOnly(true);
    grid->SetDataSource(DataSource1);
    grid->SetPopupMenu(PopupMenu1);
    grid->OnDblClick = [this](TObject *s) { DBGrid1DblClick(s); };
    return grid;
}

void TF_PesquisaBase::B_OKClick(TObject *)
{
    SetModalResult(mrOk);
}
void TF_PesquisaBase::B_CancelaClick(TObject *)
{
    SetModalResult(mrCancel);
}
void TF_PesquisaBase::OK1Click(TObject *)
{
    B_OK->Click();
}
void TF_PesquisaBase::Cancela1Click(TObject *)
{
    B_Cancela->Click();
}
void TF_PesquisaBase::DBGrid1DblClick(TObject *)
{
    B_OK->Click();
}
void TF_PesquisaBase::DBGrid3D1DblClick(TObject *)
{
    B_OK->Click();
}

// One row presses OK, which ends a modal showing at once; several rows leave the choice to the
// user. With no rows nothing more happens and the window stays open for another search.
void TF_PesquisaBase::AbreResultadoPesquisa()
{
    Query->Open();
    if (Query->RecordCount() == 1)
        B_OK->Click();
    else if (Query->RecordCount() > 1)
        Query->First();
}

QVariant TF_PesquisaBase::MostraPesquisa(const std::function<QVariant()> &Resultado)
{
    // Stays null unless the user confirms, so cancelling gives the caller a null value.
    QVariant resultado;
    try {
        if (ShowModal() == mrOk)
            resultado = Resultado();
    } catch (...) {
        if (Visible())
            Hide();
        // The query is shared by successive calls, so it is closed on the failure path too before
        // the exception goes on to the caller.
        Query->Close();
        throw;
    }
    // Closing comes only after Resultado has run, because that function reads the current row.
    Query->Close();
    return resultado;
}
