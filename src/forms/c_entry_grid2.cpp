/*
 * Drives a list window over a query: ordering by a clicked title, filtering, printing and
 * rereading a single record. FormShow keeps the query's text in SQL_INICIAL_Filtro; Filtra hands
 * that text to the filter window and AtualizaValueFields wraps it, so both need the window to have
 * been shown. Filtra remembers the criterion, order and extra condition for its next run, and
 * ordering the filtered query puts the column in the same remembered order. Ordering works on the
 * statement text, where a marker comment separates the query from its ORDER BY.
 */
#include "forms/c_entry_grid2.h"
#include "platform/ui/componentes.h"

#include "core/u_funcoes_bd.h"
#include "forms/c_detail_grid2.h"
#include "forms/c_filtro_global.h"
#include "forms/u_listagem.h"
#include "forms/u_listagem5.h"
#include "platform/data/dbtables.h"
#include "platform/data/tupdatesql.h"
#include "platform/reports/reportsource.h"
#include "platform/ui/dbgrids.h"

#include <QScopeGuard>
#include <memory>

namespace {
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
// The comment is part of the text OrdenaConsulta searches for to learn the current direction, so
// the constant must match what earlier clicks wrote into the statement.
const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");

// The title click and the plain column order share everything but the direction.
void OrdenaConsulta(TColumn *Column, bool Alterna)
{
    TCursorAmpulheta ampulheta;
    // The query is reached through the column's field, so a column without a field, or one whose
    // dataset is not a TQuery, is left unordered.
    TField *campo = Column ? Column->Field() : nullptr;
    auto *q = campo ? dynamic_cast<TQuery *>(campo->DataSet()) : nullptr;
    if (!q)
        return;
    const QString coluna = ColunaEntreAspas(Column->FieldName());
    const QString texto = q->SQL->Text();
    QString direcao;
    if (Alterna)
        direcao = texto.contains(QStringLiteral("ORDER BY ") + coluna + kAsc) ? kDesc : kAsc;
    q->SQL->SetText(TextoOrdenado(texto, coluna, direcao));
    q->Open();
    // The filter window then offers the clicked column as the sort list.
    if (auto *lista = dynamic_cast<TF_EntryGrid2 *>(q->parent()); lista && lista->MainTableFiltro == q)
        lista->ULTIMO_ORDER_BY_Filtro = coluna;
}

TColunaListagem ColunaListagem(TColumn *c)
{
    TColunaListagem l;
    l.Caption = c->Title.Caption();
    l.FieldName = c->FieldName();
    l.Width = c->Width();
    l.Visible = c->Visible();
    l.TitleAlignment = Qt::AlignLeft;
    l.Alignment = c->Alignment & Qt::AlignHorizontal_Mask;
    if (TField *f = c->Field())
        l.FieldType = f->DataType();
    return l;
}

// Prints one listing built from the columns and previews it; the report is freed also
// when building or previewing fails.
template <class Listagem, class Fonte>
void ImprimeListagem(Listagem *&Global, const QString &Titulo, TDataSet *DataSet,
                     const QVector<TColunaListagem> &Colunas)
{
    // Declared before the guard so that it is destroyed after it: the report is deleted while the
    // source it prints from still exists.
    std::unique_ptr<TDataSetReportSource> fonte;
    if (DataSet)
        fonte = std::make_unique<TDataSetReportSource>(DataSet);
    Global = new Listagem(nullptr);
    const auto libera = qScopeGuard([&] {
        delete Global;
        Global = nullptr;
    });
    Fonte f;
    f.DataSet = fonte.get();
    f.Columns = Colunas;
    Global->CriaRelatorio(f);
    Global->QRLabel1->Caption = Titulo;
    Global->Preview();
}

QVector<TColunaListagem> ColunasDaVisao(TcxGridDBTableView *View)
{
    QVector<TColunaListagem> colunas;
    for (int i = 0; i < View->ColumnCount(); ++i)
        colunas << ColunaListagem(View->Columns(i));
    return colunas;
}

TDataSet *DataSetDaVisao(TcxGridDBTableView *View)
{
    TDataSource *ds = View->DataController.DataSource();
    return ds ? ds->DataSet() : nullptr;
}
} // namespace

// Without a marker, SELECT * FROM T becomes SELECT * FROM (SELECT * FROM T) X, followed by a
// marker line and the ORDER BY line; the wrapping lets the clause follow whatever the statement
// ends with. On the next call the text before the first marker is kept, so neither a second
// wrapping nor an extra line break builds up.
QString TextoOrdenado(const QString &Texto, const QString &Coluna, const QString &Direcao)
{
    const qsizetype marca = Texto.indexOf(kMarcaOrderBy);
    QString t = marca >= 0 ? Texto.left(marca) : QStringLiteral("SELECT * FROM (") + Texto + QStringLiteral(") X");
    if (!t.endsWith(QLatin1Char('\n')))
        t += QLatin1Char('\n');
    return t + kMarcaOrderBy + QLatin1Char('\n') + QStringLiteral("ORDER BY ") + Coluna + Direcao;
}

void OrdenaPorColuna(TDBGrid *, TColumn *Column)
{
    OrdenaConsulta(Column, false);
}

TF_EntryGrid2::TF_EntryGrid2(TComponent *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_EntryGrid2"));
    SetCaption(QStringLiteral("F_EntryGrid2"));
    KeyPreview = true;
    PopupMenu1 = CriaComponente<TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Novo1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), ShortCut(VK_INSERT));
    Altera1 =
        AddMenuItem(this, PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"), ShortCut(VK_RETURN, ssAlt));
    Exclui1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                          ShortCut(VK_DELETE, ssCtrl));
    N1 = AddMenuItem(this, PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"), scNone);
    Filtro1 =
        AddMenuItem(this, PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), ShortCut('F', ssCtrl));
    Imprime1 =
        AddMenuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), ShortCut('P', ssCtrl));
    N2 = AddMenuItem(this, PopupMenu1, QStringLiteral("N2"), QStringLiteral("-"), scNone);
    Sair1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), ShortCut(VK_F4, ssAlt));
    N3 = AddMenuItem(this, PopupMenu1, QStringLiteral("N3"), QStringLiteral("-"), scNone);
    Permisses1 = AddMenuItem(this, PopupMenu1, QStringLiteral("Permisses1"), QStringLiteral("Permissões"), scNone);
    SetPopupMenu(PopupMenu1);

    BuildToolPanel(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel, 67, 26);
    ToolBar1->ShowHint = true;
    B_Novo = AddToolButton(this, ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Cria um novo registro"));
    B_Altera = AddToolButton(this, ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                             QStringLiteral("Altera o registro corrente"));
    B_Exclui = AddToolButton(this, ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                             QStringLiteral("Exclui o registro corrente"));
    ToolButton5 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("ToolButton5"));
    ToolButton5->SetStyle(tbsDivider);
    B_Filtro = AddToolButton(this, ToolBar1, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                             QStringLiteral("Filtra os dados"));
    B_Print = AddToolButton(this, ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprime relatório de conferência"));
    B_Print->SetEnabled(false);
    ToolButton6 = CriaControle<TToolButton>(this, ToolBar1, QStringLiteral("ToolButton6"));
    ToolButton6->SetStyle(tbsDivider);
    B_Sair = AddToolButton(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a tela"));

    B_Altera->OnClick = [this](TObject *s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](TObject *s) { B_ExcluiClick(s); };
    B_Filtro->OnClick = [this](TObject *s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](TObject *s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](TObject *s) { B_SairClick(s); };
    Novo1->OnClick = [this](TObject *s) { Novo1Click(s); };
    Altera1->OnClick = [this](TObject *s) { Altera1Click(s); };
    Exclui1->OnClick = [this](TObject *s) { Exclui1Click(s); };
    Filtro1->OnClick = [this](TObject *s) { Filtro1Click(s); };
    Imprime1->OnClick = [this](TObject *s) { Imprime1Click(s); };
    Sair1->OnClick = [this](TObject *s) { Sair1Click(s); };
    OnCreate = [this](TObject *s) { FormCreate(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
    OnDestroy = [this](TObject *s) { FormDestroy(s); };
    OnKeyPress = [this](TObject *s, char16_t &Key) { FormKeyPress(s, Key); };
}

void TF_EntryGrid2::SetMaintableFiltro(TQuery *Query)
{
    MainTableFiltro = Query;
}
QString TF_EntryGrid2::GetCriterioFiltro() const
{
    return ULTIMO_CRITERIO_Filtro;
}
QString TF_EntryGrid2::GetSQLPrincipal() const
{
    return SQL_INICIAL_Filtro;
}

void TF_EntryGrid2::FormCreate(TObject *)
{
    ListaCriada = true;
    FormularioCriado = true;
}

void TF_EntryGrid2::FormShow(TObject *)
{
    if (!MainTableFiltro)
        SetMaintableFiltro(MainTable);
    // Taken before this showing filters or orders anything: each filter starts from this text, so
    // a new criterion replaces the previous one and does not pile on it.
    SQL_INICIAL_Filtro = MainTableFiltro ? MainTableFiltro->SQL->Text() : QString();
    NomeFormularioAtivo = Name();
    Application->ProcessMessages();
    LePermissoesUsuario(NO_Insert, NO_Update, NO_Delete);
    B_Novo->SetEnabled(!NO_Insert);
    // Without the update right the button stays enabled and is captioned for viewing, while
    // missing insert and delete rights disable their buttons.
    B_Altera->SetCaption(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->SetEnabled(!NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable)
        MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TObject *)
{
    if (MainTable)
        MainTable->Close();
    NomeFormularioAtivo.clear();
}

void TF_EntryGrid2::FormKeyPress(TObject *, char16_t &Key)
{
    // Enter (13) moves the focus to the next control, as Tab does. KeyPreview lets the form see
    // the key first, and setting Key to 0 keeps the focused control from receiving it.
    if (Key != 13)
        return;
    Key = 0;
    Perform(WM_NEXTDLGCTL, 0, 0);
}

void TF_EntryGrid2::B_AlteraClick(TObject *) {}
void TF_EntryGrid2::B_ExcluiClick(TObject *) {}
void TF_EntryGrid2::B_FiltroClick(TObject *)
{
    // The last extra condition is passed again, so a filter chosen by the user keeps the one set
    // through AplicaFiltro.
    Filtra(false, ULTIMA_CONDICAO_EXTRA);
}
void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    Filtra(true, Condicao);
}

void TF_EntryGrid2::Filtra(bool Oculto, const QString &CondicaoExtra)
{
    if (!MainTableFiltro)
        return;
    const QString antes = MainTableFiltro->SQL->Text();
    F_FiltroGlobal = CreateForm<TF_FiltroGlobal>(Application);
    // Frees the window if Filtro or one of the copies raises. In the normal course the guard is
    // dismissed below and the same release is done by hand, so that the window is gone before the
    // query is reopened.
    auto libera = qScopeGuard([] {
        TF_FiltroGlobal *f = F_FiltroGlobal;
        F_FiltroGlobal = nullptr;
        f->Free();
    });
    F_FiltroGlobal->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    F_FiltroGlobal->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    F_FiltroGlobal->CONDICAO_EXTRA = CondicaoExtra;
    F_FiltroGlobal->ListFieldOrderSelect->Items->SetCommaText(ULTIMO_ORDER_BY_Filtro);
    const QString comando = F_FiltroGlobal->Filtro(MainTableFiltro, Oculto);
    // Copies the first ParametersCount values, the ones in use, because the window that owns them
    // is freed next.
    const TParametrosFiltro parametros = F_FiltroGlobal->ParametersValues.mid(0, F_FiltroGlobal->ParametersCount);
    const QString criterio = F_FiltroGlobal->MemoWhere->Text();
    const QString ordem = F_FiltroGlobal->ListFieldOrderSelect->Items->CommaText();
    const QString condicao = F_FiltroGlobal->CONDICAO_EXTRA;
    libera.dismiss();
    TF_FiltroGlobal *f = F_FiltroGlobal;
    F_FiltroGlobal = nullptr;
    f->Free();

    if (comando.compare(antes, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // A run with Oculto true replaces the remembered condition; a run from the button got it as
    // its argument and leaves it alone.
    if (Oculto)
        ULTIMA_CONDICAO_EXTRA = condicao;
    TCursorAmpulheta ampulheta;
    MainTableFiltro->SQL->SetText(comando);
    AtribuiParametrosFiltro(MainTableFiltro->Params, parametros);
    MainTableFiltro->Open();
}

void TF_EntryGrid2::OnCliqueTitulo(TColumn *Column)
{
    OrdenaConsulta(Column, true);
}

void TF_EntryGrid2::B_PrintClick(TObject *)
{
    const QString titulo = QStringLiteral("Listagem ") + Caption();
    // The first one set wins: Grid, then cxGridTV, then cxGridBandTV. With none of them set
    // nothing is printed.
    if (Grid) {
        QVector<TColunaListagem> colunas;
        for (int i = 0; i < Grid->ColumnCount(); ++i)
            colunas << ColunaListagem(Grid->Columns(i));
        ImprimeListagem<TF_Listagem, TListagemGrid>(F_Listagem, titulo, Grid->DataSet(), colunas);
    } else if (cxGridTV) {
        ImprimeListagem<TF_Listagem5, TListagemTableView>(F_Listagem5, titulo, DataSetDaVisao(cxGridTV),
                                                          ColunasDaVisao(cxGridTV));
    } else if (cxGridBandTV) {
        ImprimeListagem<TF_Listagem5, TListagemBandedTableView>(F_Listagem5, titulo, DataSetDaVisao(cxGridBandTV),
                                                                ColunasDaVisao(cxGridBandTV));
    }
}

// Reads the current record again from the database and puts the values into MainTable without
// writing them back. They pass through the cached updates while ModifySQL holds a statement that
// changes nothing, so committing the cache leaves the record refreshed and not pending.
// pChaveUnica must name a column of SQL_INICIAL_Filtro and a field of MainTable.
void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    TUpdateSQL *atualizacao = TabelaEmEdicao(MainTable)->UpdateObject();
    if (!atualizacao)
        MainTable->DatabaseError(QStringLiteral("Sem objeto de atualização para reler o registro."));
    // Applying the cache here would send the other pending changes through the no-op
    // statement and then forget them.
    if (MainTable->UpdatesPending())
        MainTable->DatabaseError(QStringLiteral("Há alterações pendentes: grave-as antes de reler o registro."));
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    // For the key ID the statement is SELECT * FROM ( base text ) WHERE ID = :pChaveUnica; the
    // outer SELECT lets the key condition be added whatever clauses the base has.
    q->SQL->Add(QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"));
    q->SQL->Add(QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica"));
    const QStringList modifica = atualizacao->ModifySQL->Lines();
    // Puts the real update statement back on every way out. If the no-op stayed, later changes to
    // records would be applied to DUAL and lost.
    const auto volta = qScopeGuard([&] { atualizacao->ModifySQL->Assign(modifica); });
    // Parameters are matched by position. The base text comes first, so if it has two parameters
    // they are items 0 and 1 and take MainTable's values 0 and 1, while item 2 is the key.
    for (int i = 0; i < q->ParamCount(); ++i) {
        TParam *p = q->Params->Items(i);
        if (p->Name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0)
            p->AssignField(MainTable->FieldByName(pChaveUnica));
        else if (i < MainTable->ParamCount()) {
            // Value and type only: the parameter keeps the name its statement uses.
            const TParam *origem = MainTable->Params->Items(i);
            p->SetDataType(origem->DataType());
            p->SetValue(origem->Value());
        }
    }
    q->Open();
    // No row means the record is gone or no longer meets the base statement; MainTable keeps its
    // old values.
    if (q->IsEmpty())
        return;
    // DUAL is Oracle's one-row table: the update touches one row, as a normal record update would,
    // and alters nothing.
    atualizacao->ModifySQL->Assign(QStringList{QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")});
    MainTable->Edit();
    // Values are copied by position, so both queries must return their columns in the same order;
    // surplus fields on either side are left out.
    const int n = qMin(q->FieldCount(), MainTable->FieldCount());
    for (int i = 0; i < n; ++i)
        MainTable->Fields->Fields(i)->SetValue(q->Fields->Fields(i)->Value());
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}

void TF_EntryGrid2::B_SairClick(TObject *)
{
    Close();
}
void TF_EntryGrid2::Novo1Click(TObject *)
{
    // The menu items press the matching buttons, so menu and toolbar share one handler for each
    // action.
    B_Novo->Click();
}
void TF_EntryGrid2::Altera1Click(TObject *)
{
    B_Altera->Click();
}
void TF_EntryGrid2::Exclui1Click(TObject *)
{
    B_Exclui->Click();
}
void TF_EntryGrid2::Filtro1Click(TObject *)
{
    B_Filtro->Click();
}
void TF_EntryGrid2::Imprime1Click(TObject *)
{
    B_Print->Click();
}
void TF_EntryGrid2::Sair1Click(TObject *)
{
    B_Sair->Click();
}
