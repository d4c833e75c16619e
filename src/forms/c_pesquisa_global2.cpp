#include "forms/c_pesquisa_global2.h"

#include "forms/c_global_form.h"
#include "forms/pesquisa_comum.h"

#include <QFont>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_PesquisaGlobal2"));
    SetCaption(QStringLiteral("Pesquisa "));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    KeyPreview = true;
    resize(600, 420);

    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 70, 26);
    B_OK = AddToolButton(this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = AddToolButton(this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    ToolButton1 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("ToolButton1"));
    ToolButton1->SetStyle(tbsSeparator);
    B_Tabela = AddToolButton(this, ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->Hide();

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->SetName(QStringLiteral("PopupMenu2"));
    Localizar1 = AddMenuItem(this, PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                             ShortCut(VK_RETURN));

    Panel1 = CriaControle<TPanel>(this, this, QStringLiteral("Panel1"));
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(58);
    Panel1->SetPopupMenu(PopupMenu2);
    ComboBox1 = CriaControle<TComboBox>(this, Panel1, QStringLiteral("ComboBox1"));
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetBounds(8, 6, 170, 22);
    ComboBox2 = CriaOperadores(this, Panel1, OperadoresGeracao2);
    ComboBox2->SetBounds(184, 6, 100, 22);
    QFont negrito = ComboBox2->font();
    negrito.setBold(true);
    ComboBox2->setFont(negrito);
    Word_Search = CriaControle<TEdit>(this, Panel1, QStringLiteral("Word_Search"));
    Word_Search->SetBounds(290, 6, 200, 22);
    CriaModosLetra(this, Panel1, 32, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    B_Pesquisa = CriaControle<TSpeedButton>(this, Panel1, QStringLiteral("B_Pesquisa"));
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->SetBounds(496, 5, 90, 24);

    const TPartesPesquisa partes = CriaPartesPesquisa(this, QStringLiteral("&Pesquisar"));
    Query = partes.Query;
    DataSource1 = partes.DataSource1;
    PopupMenu1 = partes.PopupMenu1;
    Pesquisar1 = partes.Pesquisar1;
    N1 = partes.N1;
    OK1 = partes.OK1;
    Cancela1 = partes.Cancela1;
    SetPopupMenu(PopupMenu1);
    DBGrid1 = CriaGradePesquisa(this, DataSource1, PopupMenu1);

    OnShow = [this](TObject *s) { FormShow(s); };
    B_Pesquisa->OnClick = [this](TObject *s) { B_PesquisaClick(s); };
    B_OK->OnClick = [this](TObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject *s) { B_CancelaClick(s); };
    Pesquisar1->OnClick = [this](TObject *s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](TObject *s) { Localizar1Click(s); };
    OK1->OnClick = [this](TObject *s) { OK1Click(s); };
    Cancela1->OnClick = [this](TObject *s) { Cancela1Click(s); };
    Word_Search->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    DBGrid1->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnDblClick = [this](TObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn *c) { DBGrid1TitleClick(c); };
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const TParams *Parametros)
{
    this->ResultField = ResultField;
    EmbrulhaSQL(Query, QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), {}, Parametros);
    Query->Open();
    PreparaPainelPesquisa(Style == pgWordSearch, Query, B_Pesquisa, Panel1, Pesquisar1, ComboBox1, ComboBox2,
                          DefaultField, DefaultOperator);
    return MostraPesquisa(this, Query, [this] { return Query->Fields->Fields(this->ResultField - 1)->Value(); });
}

QString TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &) const
{
    return PredicadoPesquisa(operador);
}

void TF_PesquisaGlobal2::FormShow(TObject *)
{
    if (Word_Search->CanFocus())
        Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject *)
{
    TCursorEspera espera;
    MontaCondicaoPesquisa(Query, ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(),
                          ModoLetra(RadioMaiuscula, RadioMinuscula));
    Query->Open();
}

void TF_PesquisaGlobal2::Localizar1Click(TObject *)
{
    B_Pesquisa->Click();
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::Word_SearchChange(TObject *) { B_Pesquisa->SetEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_OK->Click();
}

void TF_PesquisaGlobal2::B_OKClick(TObject *) { SetModalResult(mrOk); }
void TF_PesquisaGlobal2::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }
void TF_PesquisaGlobal2::OK1Click(TObject *) { B_OK->Click(); }
void TF_PesquisaGlobal2::Cancela1Click(TObject *) { B_Cancela->Click(); }
void TF_PesquisaGlobal2::Pesquisar1Click(TObject *) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal2::DBGrid1DblClick(TObject *) { B_OK->Click(); }
void TF_PesquisaGlobal2::DBGrid3D1DblClick(TObject *) { B_OK->Click(); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn *Column)
{
    TCursorEspera espera;
    OrdenaPorColuna(Query, Column->FieldName());
    Query->Open();
}
