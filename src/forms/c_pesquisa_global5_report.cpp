/*
 * Lets the user pick report parameters in a modal window over a SELECT the caller supplies, and
 * hands the choice back as a list of strings. Open wraps and runs the statement, maps its columns
 * onto a fixed set of grid columns and shows the window; FormShow and the search controls then
 * lead to B_LocalizaClick, which rebuilds the statement with a condition and reruns it. Resultado
 * reads the still open query once the user confirms. parametrosPesquisa is shared across these
 * steps: it must be filled before Open and is cleared whether the look-up is confirmed, cancelled
 * or fails.
 */
#include "forms/c_pesquisa_global5_report.h"
#include "platform/ui/componentes.h"

#include "forms/c_global_form.h"
#include "forms/pesquisa_comum.h"
#include "platform/data/dbvalue.h"

#include <QFont>

namespace {
// The colour of a selected row: red 10, green 36, blue 106.
constexpr TColor CorSelecao = 0x6A240A;
// Must equal the size of the cxGrid1DBTableView1Column array, which the constructor fills and
// ColunaGrade indexes up to this bound.
constexpr int ColunasDados = 9;
// Lies just past the data positions 1 to 9, so that ColunaGrade can tell the flag's column from
// them.
constexpr int PosicaoAtivo = 10;
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent *AOwner)
    : TF_PesquisaBase(AOwner,
                      {QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("ToolBar2"),
                       QStringLiteral("ToolButton2"), tbsDivider, QStringLiteral("&Localizar"), true})
{
    ToolBar2 = FBarra;
    ToolButton2 = FSeparador;
    resize(720, 480);
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu2"));
    Localizar1 =
        AddMenuItem(this, PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"), ShortCut(VK_RETURN));
    B_Localiza = AddToolButton(this, ToolBar2, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QString());
    B_Localiza->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    B_Localiza->SetEnabled(false);
    Panel2 = CriaControle<TPanel>(this, Panel_ToolBar, QStringLiteral("Panel2"));
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetColor(clWhite);
    Panel2->SetAlign(alRight);
    Panel2->SetWidth(8);

    Panel1 = CriaControle<TPanel>(this, this, QStringLiteral("Panel1"));
    Panel1->SetAlign(alTop);
    Panel1->SetHeight(92);
    Panel3 = CriaControle<TPanel>(this, Panel1, QStringLiteral("Panel3"));
    Panel3->SetBevelOuter(bvNone);
    Panel3->SetBounds(4, 34, 330, 24);
    CriaModosLetra(this, Panel3, 2, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    Panel4 = CriaControle<TPanel>(this, Panel1, QStringLiteral("Panel4"));
    Panel4->SetBevelOuter(bvNone);
    Panel4->SetBounds(340, 32, 180, 30);
    Panel5 = CriaControle<TPanel>(this, Panel1, QStringLiteral("Panel5"));
    Panel5->SetBevelOuter(bvNone);
    Panel5->SetBounds(4, 4, 600, 28);
    CriaLinhaPesquisa(this, Panel5, 4, 2, OperadoresGeracao5, ComboBox1, ComboBox2, Word_Search);
    Word_Search->SetPopupMenu(PopupMenu2);
    pnlAtivo = CriaControle<TPanel>(this, Panel4, QStringLiteral("pnlAtivo"));
    pnlAtivo->SetBevelOuter(bvNone);
    pnlAtivo->SetBounds(0, 0, 180, 28);
    chkAtivos = CriaControle<TCheckBox>(this, pnlAtivo, QStringLiteral("chkAtivos"));
    chkAtivos->SetCaption(QStringLiteral("Ativos"));
    chkAtivos->SetBounds(4, 4, 80, 20);
    // Ticked before its OnClick is bound further down, so building the window starts no search
    // while there is no statement yet.
    chkAtivos->SetChecked(true);
    chkInativos = CriaControle<TCheckBox>(this, pnlAtivo, QStringLiteral("chkInativos"));
    chkInativos->SetCaption(QStringLiteral("Inativos"));
    chkInativos->SetBounds(88, 4, 80, 20);

    pnlMultiplasSelecao = CriaControle<TPanel>(this, Panel1, QStringLiteral("pnlMultiplasSelecao"));
    pnlMultiplasSelecao->SetBevelOuter(bvNone);
    pnlMultiplasSelecao->SetBounds(4, 62, 340, 28);
    // Each entry holds the address of a member pointer, so the loop below both creates the button
    // and stores it in its member.
    const struct {
        TSpeedButton **Botao;
        const char *Nome;
        QString Dica;
        int Left;
    } botoes[] = {{&b_SelecionarTodos, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"), 0},
                  {&b_DesmarcarTodos, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), 110},
                  {&b_InverterSelecao, "b_InverterSelecao", QStringLiteral("Inverter Seleção"), 220}};
    for (const auto &b : botoes) {
        *b.Botao = CriaControle<TSpeedButton>(this, pnlMultiplasSelecao, QString::fromLatin1(b.Nome));
        (*b.Botao)->SetCaption(b.Dica);
        (*b.Botao)->SetHint(b.Dica);
        (*b.Botao)->ShowHint = true;
        (*b.Botao)->SetBounds(b.Left, 2, 106, 24);
    }

    // No statements: the ticks stay in the cache and never reach the database.
    UPD_Query = CriaComponente<TUpdateSQL>(this, QStringLiteral("UPD_Query"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UPD_Query);

    cxGrid1 = CriaControle<TcxGrid>(this, this, QStringLiteral("cxGrid1"));
    cxGrid1->SetAlign(alClient);
    cxGrid1DBTableView1 = cxGrid1->CreateView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->DataController.SetDataSource(DataSource1);
    cxGrid1DBTableView1->Site()->SetPopupMenu(PopupMenu1);
    cxGrid1Level1 = CriaComponente<TComponent>(this, QStringLiteral("cxGrid1Level1"));
    grdColunSelecionado = cxGrid1DBTableView1->CreateColumn();
    grdColunSelecionado->SetName(QStringLiteral("grdColunSelecionado"));
    // The same 1 and 0 that MarcaLinhas writes to SEL and Resultado looks for.
    grdColunSelecionado->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado->SetWidth(24);
    // The data columns start hidden and without a field; Open gives them both for each statement.
    // Index 0 is named ...Column2, because the check box comes first.
    for (int i = 0; i < ColunasDados; ++i) {
        TcxGridDBColumn *c = cxGrid1DBTableView1->CreateColumn();
        c->SetName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 2));
        c->SetReadOnly(true);
        c->SetVisible(false);
        c->SetWidth(i == 0 ? 80 : 120);
        cxGrid1DBTableView1Column[i] = c;
    }
    // Stays hidden for good: it only carries the flag's field to the cell drawing.
    grdAtivo = cxGrid1DBTableView1->CreateColumn();
    grdAtivo->SetName(QStringLiteral("grdAtivo"));
    grdAtivo->SetReadOnly(true);
    grdAtivo->SetVisible(false);

    // The handlers are virtual and called through this, so an override in a derived window is what
    // runs.
    OnCreate = [this](TObject *s) { FormCreate(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
    OnCloseQuery = [this](TObject *s, bool &c) { FormCloseQuery(s, c); };
    Pesquisar1->OnClick = [this](TObject *s) { Pesquisar1Click(s); };
    Localizar1->OnClick = [this](TObject *s) { Localizar1Click(s); };
    Word_Search->OnChange = [this](TObject *s) { Word_SearchChange(s); };
    Word_Search->OnKeyDown = [this](TObject *s, WORD &k, TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
    chkAtivos->OnClick = [this](TObject *s) { chkAtivosClick(s); };
    chkInativos->OnClick = [this](TObject *s) { chkInativosClick(s); };
    B_Localiza->OnClick = [this](TObject *s) { B_LocalizaClick(s); };
    cxGrid1DBTableView1->OnDblClick = [this](TObject *s) { cxGrid1DBTableView1DblClick(s); };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](TDataGridBase *g, TCellDrawInfo &i) {
        cxGrid1DBTableView1CustomDrawCell(g, i);
    };
    b_SelecionarTodos->OnClick = [this](TObject *s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](TObject *s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](TObject *s) { b_InverterSelecaoClick(s); };
}

// Position 1 is array index 0. A position outside 0 to 10 gives null; Open does not test for it
// because its loops ask only for 0 to 9.
TcxGridDBColumn *TF_PesquisaGlobal5Report::ColunaGrade(int Posicao) const
{
    if (Posicao == 0)
        return grdColunSelecionado;
    if (Posicao == PosicaoAtivo)
        return grdAtivo;
    return Posicao > 0 && Posicao <= ColunasDados ? cxGrid1DBTableView1Column[Posicao - 1] : nullptr;
}

// Puts back the defaults declared in the struct, single selection among them, so a caller has to
// fill every setting it needs again before the next Open.
void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa()
{
    parametrosPesquisa = TParametrosPesquisa();
}

// With the caller's statement as the inner table T, a later WHERE applies to its output columns
// and leaves its own conditions and grouping alone. Both the first opening and each search start
// from here.
void TF_PesquisaGlobal5Report::MontaSQLPesquisa()
{
    EmbrulhaSQL(Query, QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "));
    Query->Open();
}

// The value is ignored, since it travels in the WordSearch parameter and not in the text.
QString TF_PesquisaGlobal5Report::Predicado(const QString &operador, const QString &) const
{
    return PredicadoPesquisa(operador);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> resultado;
    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        const bool multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multipla);
        grdColunSelecionado->SetVisible(multipla);

        // A caller that names no flag column still gets the active/inactive filter when the
        // statement's text holds ATIVO, in upper or lower case.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->SetVisible(!p.nomeCampoAtivo.isEmpty());
        grdAtivo->SetFieldName(p.nomeCampoAtivo);

        // Has to run before the names are read below, because the fields are taken from the open
        // query.
        MontaSQLPesquisa();
        B_Localiza->Show();
        Panel1->Show();
        Pesquisar1->SetEnabled(true);

        const QStringList campos = NomesCampos(Query);
        ComboBox1->SetItems(campos);
        int posAtivo = -1;
        int posSel = -1;
        // In multi-select mode SEL is expected as the first column: index 0 then falls on the
        // check box and index 1 on data position 1. In single selection there is no SEL, so index
        // 0 goes to position 1.
        for (int i = 0; i < campos.size(); ++i) {
            const QString nome = campos[i].toUpper();
            if (!p.nomeCampoAtivo.isEmpty() && nome == p.nomeCampoAtivo)
                posAtivo = i;
            if (multipla && nome == QLatin1String("SEL"))
                posSel = i;
            // Columns past the grid's nine are searchable and returned, not shown.
            const int coluna = multipla ? i : i + 1;
            if (coluna <= ColunasDados)
                ColunaGrade(coluna)->SetFieldName(campos[i]);
        }
        if (posAtivo >= 0)
            ComboBox1->removeItem(posAtivo);
        // A column shows exactly when it holds one of this statement's columns (the window
        // is reused, so a column hidden by an earlier statement must come back).
        const int n = ComboBox1->count();
        // SEL is still in the list at this point but takes no data position, hence the difference
        // of one. With SEL, COD, NOME, ATIVO in multi-select mode the flag has been removed, n is
        // 3, and positions 1 and 2 are shown while ATIVO at position 3 stays hidden. With COD,
        // NOME in single selection n is 2 and the first hidden position is 3.
        const int primeiraOculta = multipla ? n : n + 1;
        for (int c = 1; c <= ColunasDados; ++c)
            ColunaGrade(c)->SetVisible(c < primeiraOculta);
        if (multipla)
            // A blank, not an empty caption: the grid shows the field's name for an empty one.
            grdColunSelecionado->SetCaption(QStringLiteral(" "));
        if (n > 3) {
            cxGrid1DBTableView1->OptionsView.SetColumnAutoWidth(false);
            cxGrid1DBTableView1->ApplyBestFit();
        } else {
            cxGrid1DBTableView1->OptionsView.SetColumnAutoWidth(true);
        }
        // Removing the flag has already moved later items up by one: with ATIVO at 0 and SEL at 2,
        // SEL is now at 1.
        if (posSel >= 0)
            ComboBox1->removeItem(posAtivo >= 0 && posAtivo < posSel ? posSel - 1 : posSel);
        // The defaults count from 1 in the list as it stands after both removals. With SEL, COD,
        // NOME the list is COD, NOME, and a DefaultField of 2 selects NOME.
        ComboBox1->SetItemIndex(p.DefaultField - 1);
        ComboBox2->SetItemIndex(p.DefaultOperator - 1);
        // Tells FormShow to put the focus in the search text, so it must be set before ShowModal.
        Tag = 1;

        // Resultado needs both the open query and the parameters, so clearing them and closing the
        // query come after it. On a cancel FormCloseQuery has already cleared them.
        if (ShowModal() == mrOk) {
            resultado = Resultado();
            LimpaParametrosPesquisa();
        }
    } catch (const Exception &e) {
        LimpaParametrosPesquisa();
        resultado.reset();
        if (Visible())
            Hide();
        // The caller never gets the error; the user sees it, and no half-built list.
        Application->HandleException(this, e);
    }
    Query->Close();
    return resultado;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Resultado()
{
    QStringList valores;
    const auto todosOsCampos = [&] {
        for (int i = 0; i < Query->FieldCount(); ++i)
            valores << Query->Fields->Fields(i)->AsString();
    };
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // A single remaining row counts as chosen even when it is not ticked, and gives all its
        // columns, SEL included, instead of one key.
        if (Query->RecordCount() == 1) {
            todosOsCampos();
        } else {
            TField *sel = Query->FieldByName(QStringLiteral("SEL"));
            // Counted from 0 over the query's own fields, SEL included, so 1 is the column right
            // after a leading SEL. With keys 10, 20, 30 and the first and last ticked the list is
            // 10, 30. With no tick it is an empty list, which differs from the no-value result of
            // a cancel.
            TField *chave = Query->Fields->Fields(parametrosPesquisa.ResultField);
            for (Query->First(); !Query->Eof(); Query->Next())
                if (sel->AsInteger() == 1)
                    valores << chave->AsString();
        }
        return valores;
    }
    // No row, nothing chosen.
    if (Query->IsEmpty())
        return std::nullopt;
    todosOsCampos();
    return valores;
}

void TF_PesquisaGlobal5Report::FormCreate(TObject *)
{
    LimpaParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::FormShow(TObject *)
{
    if (Tag == 1 && Word_Search->CanFocus()) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else if (cxGrid1DBTableView1->Site()->CanFocus()) {
        cxGrid1DBTableView1->Site()->SetFocus();
    }
    // Active on first, so that the two are never both off in between (that would only
    // raise the "choose a situation" message).
    chkAtivos->SetChecked(true);
    chkInativos->SetChecked(false);
    // Open ran the statement without a filter; this search narrows it to the active rows, when
    // there is a flag, and applies whatever text is still in the field.
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(TObject *, bool &)
{
    // After an OK the parameters must survive the closing, because Resultado still reads them. The
    // close itself is never refused.
    if (ModalResult() != mrOk)
        LimpaParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(TObject *)
{
    B_Localiza->Click();
}
void TF_PesquisaGlobal5Report::B_SairClick(TObject *)
{
    Close();
}
void TF_PesquisaGlobal5Report::B_SairClick2(TObject *)
{
    Close();
}

// Unlike Enter in the search field, this also moves the focus to the grid, so the user can go on
// to choose a row from the keyboard.
void TF_PesquisaGlobal5Report::Localizar1Click(TObject *)
{
    B_Localiza->Click();
    TcxGridSite *site = cxGrid1DBTableView1->Site();
    if (site->CanFocus())
        site->SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(TObject *)
{
    // An empty text only disables the button. FormShow and the two check boxes call
    // B_LocalizaClick directly and so still search without a text.
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(TObject *)
{
    B_LocalizaClick(this);
}
void TF_PesquisaGlobal5Report::chkInativosClick(TObject *)
{
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject *)
{
    // The panel's visibility stands for "this statement has a flag column"; Open sets it and the
    // cell drawing relies on it too.
    const bool situacao = pnlAtivo->Visible();
    // Leaves before the query is touched, so the rows already on the grid stay.
    if (situacao && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), mtInformation, mbOK);
        return;
    }
    // Starting again from the bare statement drops the flag line of the previous search. That line
    // sits after the ORDER BY marker, where MontaCondicaoPesquisa does not replace it; otherwise a
    // search for active and then for inactive rows would ask for = 1 and = 0 together and find
    // nothing.
    MontaSQLPesquisa();
    TCursorEspera espera;
    MontaCondicaoPesquisa(Query, ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(),
                          ModoLetra(RadioMaiuscula, RadioMinuscula));
    // The line is added at the very end and continues the WHERE just written. This works because
    // this window writes no ORDER BY line after its marker. With both boxes ticked no condition on
    // the flag is needed.
    if (situacao) {
        const QString campo = parametrosPesquisa.nomeCampoAtivo;
        if (chkAtivos->Checked() && !chkInativos->Checked())
            Query->SQL->Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 "));
        else if (chkInativos->Checked() && !chkAtivos->Checked())
            Query->SQL->Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 "));
        else
            Query->SQL->Add(QString());
    }
    // MontaSQLPesquisa left the query open on the unfiltered statement.
    Query->Close();
    AbreResultadoPesquisa();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TObject *)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    // Resultado returns only ticked rows when there are several, so the row under the double click
    // is ticked first. Rows ticked earlier are returned along with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->Edit();
        Query->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

// Writes SEL in every row of the current result, so rows that the search left out are not touched.
// The grid is detached during the walk and the cursor goes back to the row it was on.
void TF_PesquisaGlobal5Report::MarcaLinhas(TMarcacao Marcacao)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    const TBookmark atual = Query->GetBookmark();
    Query->DisableControls();
    try {
        TField *sel = Query->FieldByName(QStringLiteral("SEL"));
        for (Query->First(); !Query->Eof(); Query->Next()) {
            Query->Edit();
            // Inverting turns 0 into 1 and any other value into 0; the old value is read before it
            // is overwritten.
            const int valor = Marcacao == mcMarca ? 1 : Marcacao == mcDesmarca ? 0 : sel->AsInteger() != 0 ? 0 : 1;
            sel->SetAsInteger(valor);
            Query->Post();
        }
        Query->GotoBookmark(atual);
    } catch (...) {
        // Controls must be enabled again on this path as well, or the grid would stay frozen after
        // an error.
        Query->EnableControls();
        throw;
    }
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TObject *)
{
    MarcaLinhas(mcMarca);
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TObject *)
{
    MarcaLinhas(mcDesmarca);
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TObject *)
{
    MarcaLinhas(mcInverte);
}

// The selection colours win over the flag's colour. Otherwise rows are black when the statement
// has no flag or the flag is 1, and red for any other value or when the flag column has no field.
void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TDataGridBase *, TCellDrawInfo &Info)
{
    if (Info.Selected) {
        Info.TextColor = clWhite;
        Info.BrushColor = CorSelecao;
        return;
    }
    bool ativa = !pnlAtivo->Visible();
    if (!ativa) {
        // The value is taken by row number, since painting goes through many rows while the query
        // stays on its current one.
        TField *f = grdAtivo->Field();
        ativa = f && dbvalue::ToString(f->ValueAt(Info.Row), f->DataType()) == QLatin1String("1");
    }
    Info.TextColor = ativa ? clBlack : clRed;
}
