// The browse list over the bank records: rights read at showing, the detail window
// reached from the list, the filter composed in the filter window and applied with its
// bound values, ordering by a clicked title, printing the grid as a listing, and one row
// read again from the database.
#include "banco_fixture.h"
#include "fixture/raises.h"

#include "core/u_funcoes_bd.h"
#include "forms/c_detail_grid2.h"
#include "forms/c_entry_grid2.h"
#include "forms/c_filtro_global.h"
#include "forms/u_listagem.h"
#include "platform/reports/quickrep.h"

namespace {

// Adds nothing to the fixture's detail template but a concrete name: it binds the template to
// TF_DetailGrid2 and inherits its constructors, so the list can create it like any other form.
class TF_Banco_Detalhe : public TF_BancoDetalheT<TF_DetailGrid2> {
public:
    using TF_BancoDetalheT::TF_BancoDetalheT;
};

// The bank list as a derived list window lays itself out.
class TF_Banco : public TF_EntryGrid2 {
public:
    // Builds the list in dependency order: the query before the data source, the data source
    // before the grid, and the detail window last, since Edita ties it to the finished query. The
    // components take this window as owner, so freeing the window frees them too.
    explicit TF_Banco(TComponent *AOwner) : TF_EntryGrid2(AOwner)
    {
        SetName(QStringLiteral("F_Banco"));
        SetCaption(QStringLiteral("Bancos"));
        U_Banco = new TUpdateSQL(this);
        Q_Banco = new TQuery(this);
        MontaQueryBanco(Q_Banco, U_Banco);
        DS_Banco = new TDataSource(this);
        DS_Banco->SetDataSet(Q_Banco);
        DBGrid1 = new TDBGrid(this);
        DBGrid1->SetName(QStringLiteral("DBGrid1"));
        DBGrid1->SetParent(this);
        DBGrid1->SetDataSource(DS_Banco);
        // The returned columns are kept because the tests pass them to OnTitleClick themselves.
        // Their titles, not the field names, are what the printed listing shows as headings.
        Codigo = DBGrid1->AddColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"));
        Codigo->Alignment = Qt::AlignRight | Qt::AlignVCenter;
        Nome = DBGrid1->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        // The grid only reports the click; the ordering is done by the inherited OnCliqueTitulo.
        // The tests call this same handler, so they follow the path of a real title click.
        DBGrid1->OnTitleClick = [this](TColumn *c) { OnCliqueTitulo(c); };
        Detalhe = CreateForm<TF_Banco_Detalhe>(this);
        Detalhe->Edita(Q_Banco);
        B_Novo->OnClick = [this](TObject *) { Detalhe->NovoRegistro(Q_Banco); };
        // MainTable and Grid are what the inherited window works on. After showing,
        // MainTableFiltro is expected to be this same query although nothing here sets it, and
        // printing does nothing once Grid is null.
        MainTable = Q_Banco;
        Grid = DBGrid1;
        B_Print->SetEnabled(true);
    }
    // One button serves two uses. Without the update right it stays enabled under the caption
    // "&Visualiza", so the click has to open the record for consultation instead of change.
    void B_AlteraClick(TObject *) override
    {
        if (NO_Update)
            Detalhe->ConsultaRegistro(Q_Banco);
        else
            Detalhe->AlteraRegistro(Q_Banco);
    }
    void B_ExcluiClick(TObject *) override { Detalhe->ExcluiRegistro(Q_Banco); }

    // Plain pointers to objects that live as long as the window; none of them may be used after
    // L->Free().
    TUpdateSQL *U_Banco;
    TQuery *Q_Banco;
    TDataSource *DS_Banco;
    TDBGrid *DBGrid1;
    TColumn *Codigo;
    TColumn *Nome;
    TF_Banco_Detalhe *Detalhe;
};

class EntryGrid2 : public BancoFixture {
protected:
    // The window is created but not shown. Rights are read and the query is opened at showing, so
    // a test can still set rights or replace the statement before it calls Show or Mostra.
    void SetUp() override
    {
        BancoFixture::SetUp();
        L = CreateForm<TF_Banco>(nullptr);
    }
    // L is null when a test has already freed the window itself, as the closing test does. The
    // window goes before the base fixture is taken down.
    void TearDown() override
    {
        if (L)
            L->Free();
        BancoFixture::TearDown();
    }
    // Clears the trace after showing, so a later check on Trace sees only statements sent by the
    // action under test.
    void Mostra()
    {
        L->Show();
        Trace.clear();
    }
    // Reads the names by row index in the query's present order, without First or Next, so a test
    // can compare rows and order in one step.
    QStringList Nomes() const
    {
        QStringList l;
        for (int i = 0; i < L->Q_Banco->RecordCount(); ++i)
            l << L->Q_Banco->FieldByName(QStringLiteral("NOME"))->ValueAt(i).toString();
        return l;
    }
    TF_Banco *L = nullptr;
};

// One combination of the three denials and the caption expected on the change button. Only the
// value 1 denies; 0 and 2 both leave the action allowed.
struct DireitosLista {
    int NoInsert, NoUpdate, NoDelete;
    const char *Altera;
};

class DireitosDaLista : public EntryGrid2, public ::testing::WithParamInterface<DireitosLista> {};

TEST_P(DireitosDaLista, ShowingReadsThemOnceAndSetsTheButtonsAndItems)
{
    const DireitosLista d = GetParam();
    // Has to come before Show, because showing is the moment the rights are read. The count of 1
    // below proves that they are not read again for each button or menu item.
    Direitos(d.NoInsert, d.NoUpdate, d.NoDelete);
    L->Show();
    EXPECT_EQ(LeiturasDeDireitos(), 1);
    EXPECT_TRUE(L->Q_Banco->Active());
    // The starting statement, each of its lines ended by a newline. The ordering and filter tests
    // compare against this text, newlines included.
    EXPECT_EQ(L->GetSQLPrincipal(),
              QStringLiteral("SELECT CODIGO_BANCO, NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO\n"
                             "ORDER BY CODIGO_BANCO\n"));
    EXPECT_EQ(L->MainTableFiltro, L->Q_Banco);
    EXPECT_EQ(NomeFormularioAtivo, QStringLiteral("F_Banco"));
    EXPECT_EQ(L->B_Novo->Enabled(), d.NoInsert != 1);
    EXPECT_EQ(L->B_Altera->Caption(), QString::fromUtf8(d.Altera));
    // Holds even when NoUpdate is 1: the button then changes its caption and its action, not its
    // state.
    EXPECT_TRUE(L->B_Altera->Enabled());
    EXPECT_EQ(L->B_Exclui->Enabled(), d.NoDelete != 1);
    EXPECT_EQ(L->Novo1->Enabled(), L->B_Novo->Enabled());
    EXPECT_TRUE(L->Altera1->Enabled());
    EXPECT_EQ(L->Exclui1->Enabled(), L->B_Exclui->Enabled());
}

// The second case denies everything. The last two mix the rights: {2, 0, 1} leaves insertion on,
// since 2 is not 1, and turns deletion off, while {1, 2, 0} does the reverse and keeps "&Altera"
// for an update value of 2.
INSTANTIATE_TEST_SUITE_P(, DireitosDaLista,
                         ::testing::Values(DireitosLista{0, 0, 0, "&Altera"}, DireitosLista{1, 1, 1, "&Visualiza"},
                                           DireitosLista{2, 0, 1, "&Altera"}, DireitosLista{1, 2, 0, "&Altera"}));

TEST_F(EntryGrid2, NewChangeAndDeleteFromTheListThroughItsDetailWindow)
{
    Mostra();
    // Queued before the click, because the click itself opens the modal window and returns only
    // after this handler has filled in and saved the record.
    dialogs.OnModal(QStringLiteral("F_Banco_Detalhe"), [&](TForm *) {
        L->Q_Banco->FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsInteger(756);
        L->Detalhe->E_Nome->SetText(QStringLiteral("Bancoob"));
        L->Detalhe->B_Grava->Click();
    });
    L->Novo1->Click();
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 756")), 1);

    dialogs.OnModal([&](TForm *) {
        L->Detalhe->E_Nome->SetText(QStringLiteral("Sicoob"));
        L->Detalhe->Grava1->Click();
    });
    // Nothing moves the cursor between the steps, so the change and then the deletion act on row
    // 756, which is still current after the insertion.
    L->Altera1->Click();
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 756 AND NOME = 'Sicoob'")), 1);

    dialogs.Expect(QStringLiteral("Deseja excluir registro?"), mrYes);
    L->Exclui1->Click();
    EXPECT_EQ(BancosVistosDeFora(QStringLiteral("CODIGO_BANCO = 756")), 0);
    // Back to the four starting rows: 756 was added and removed, and the list's own query shows
    // it.
    EXPECT_EQ(L->Q_Banco->RecordCount(), 4);
}

TEST_F(EntryGrid2, TitleClickTogglesTheOrderAndWrapsTheStatementOnce)
{
    Mostra();
    const QString aspas = QStringLiteral("\"NOME\"");
    // Taken before the first click, because the expected statement embeds it whole, with its own
    // ORDER BY inside the parentheses.
    const QString inicial = L->GetSQLPrincipal();
    L->DBGrid1->OnTitleClick(L->Nome);
    EXPECT_EQ(L->Q_Banco->SQL->Text(),
              QStringLiteral("SELECT * FROM (") + inicial +
                  QStringLiteral(") X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n"));
    // The order follows character codes, not a dictionary: "Banco Safra" comes before "Banco do
    // Brasil" because 'S' (83) is lower than 'd' (100).
    EXPECT_EQ(Nomes(),
              (QStringList{QStringLiteral("Banco Safra S.A."), QStringLiteral("Banco do Brasil"),
                           QStringLiteral("Bradesco"), QStringLiteral("Itau Unibanco")}));
    EXPECT_EQ(L->ULTIMO_ORDER_BY_Filtro, aspas);

    L->DBGrid1->OnTitleClick(L->Nome);
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral("ORDER BY \"NOME\" DESC /* ORDER DESC */\n")));
    // The second click replaces the order clause and does not wrap the wrapped statement again;
    // otherwise each click would add a level of nesting.
    EXPECT_EQ(L->Q_Banco->SQL->Text().count(QStringLiteral("SELECT * FROM (")), 1);
    EXPECT_EQ(Nomes().first(), QStringLiteral("Itau Unibanco"));
    // Still the column alone: the filter window offers it ascending.
    EXPECT_EQ(L->ULTIMO_ORDER_BY_Filtro, aspas);

    L->DBGrid1->OnTitleClick(L->Nome);
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral("ASC /* ORDER ASC */\n")));
    // The last order was ascending, so a toggle that ignored the column would give DESC here.
    // Another column starts again at ASC.
    L->DBGrid1->OnTitleClick(L->Codigo);
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral("ORDER BY \"CODIGO_BANCO\" ASC /* ORDER ASC */\n")));
    EXPECT_EQ(L->Q_Banco->FieldByName(QStringLiteral("CODIGO_BANCO"))->ValueAt(3).toInt(), 422);
    // The cursor is back to its default once the ordering is done.
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // The plain order of a detail grid: no direction, so never toggled.
    OrdenaPorColuna(L->DBGrid1, L->Nome);
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral("ORDER BY \"NOME\"\n")));
    OrdenaPorColuna(L->DBGrid1, L->Nome);
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral("ORDER BY \"NOME\"\n")));
}

TEST_F(EntryGrid2, FilterWindowComposesBindsTheTypedValueAndTheListRemembersIt)
{
    Mostra();
    const QString inicial = L->GetSQLPrincipal();
    // A value with a quote is found exactly and never enters the statement.
    Exec(QStringLiteral("UPDATE KORVA_FIN.BANCO SET NOME = 'Banco d''Oeste' WHERE CODIGO_BANCO = 422"));
    // The handler runs inside the Filtro1 click below. The column has to be selected before the
    // operator button is clicked, and the answer queued before it too, since that button asks for
    // the value at once.
    dialogs.OnModal(QStringLiteral("F_FiltroGlobal"), [&](TForm *f) {
        auto *filtro = static_cast<TF_FiltroGlobal *>(f);
        EXPECT_EQ(filtro->SQL_MAINTABLE, inicial);
        filtro->ListFieldWhere->SetItemIndex(filtro->ListFieldWhere->Items->IndexOf(QStringLiteral("NOME")));
        dialogs.Answer(mrOk, QStringLiteral("Banco d'Oeste"));
        filtro->SpeedButton3->Click();
        filtro->B_OK->Click();
    });
    L->Filtro1->Click();
    // The window is gone as soon as the click returns, so whatever the list remembers has to be
    // held by the list itself.
    EXPECT_EQ(F_FiltroGlobal, nullptr);
    const QString filtrado = L->Q_Banco->SQL->Text();
    EXPECT_TRUE(filtrado.startsWith(QStringLiteral("SELECT * FROM ( ") + inicial + QStringLiteral(") X where (")))
        << filtrado.toStdString();
    // The typed value travels as a bound parameter, so its quote needs no escaping and the text
    // holds only a parameter name.
    EXPECT_FALSE(filtrado.contains(QStringLiteral("Oeste")));
    EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Banco d'Oeste")});
    EXPECT_TRUE(L->GetCriterioFiltro().contains(QStringLiteral("\"NOME\" =")));
    // The starting statement is not replaced by the filtered one. A later filter is built on it
    // again and does not nest inside the earlier filter.
    EXPECT_EQ(L->GetSQLPrincipal(), inicial);

    // Cancelled: the list and the remembered criterion stay as they are.
    const QString criterio = L->GetCriterioFiltro();
    // The reopened window starts with the remembered criterion, and cancelling must leave the
    // statement, the criterion and the rows untouched.
    dialogs.OnModal([&](TForm *f) {
        EXPECT_EQ(static_cast<TF_FiltroGlobal *>(f)->MemoWhere->Text(), criterio);
        static_cast<TF_FiltroGlobal *>(f)->B_Cancela->Click();
    });
    Trace.clear();
    L->B_Filtro->Click();
    EXPECT_EQ(L->Q_Banco->SQL->Text(), filtrado);
    EXPECT_EQ(L->GetCriterioFiltro(), criterio);
    EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Banco d'Oeste")});

    // A title click keeps the filter, and the filter window then offers the column.
    L->DBGrid1->OnTitleClick(L->Codigo);
    EXPECT_TRUE(L->Q_Banco->SQL->Text().contains(QStringLiteral(") X where (")));
    EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Banco d'Oeste")});
    dialogs.OnModal([&](TForm *f) {
        auto *filtro = static_cast<TF_FiltroGlobal *>(f);
        // The column from the title click arrives in the sort list as a bare name, without quotes
        // or direction.
        EXPECT_EQ(filtro->ListFieldOrderSelect->Items->Lines(), QStringList{QStringLiteral("CODIGO_BANCO")});
        // OK with the same criterion reads the list again, from the starting statement.
        filtro->B_OK->Click();
    });
    L->B_Filtro->Click();
    // The order text is now the one written by the filter window, in lower case and without a
    // direction mark. It has taken the place of the clause from the title click.
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral("/* Clausula ORDER BY */ order by CODIGO_BANCO\n")))
        << L->Q_Banco->SQL->Text().toStdString();
    EXPECT_EQ(Nomes(), QStringList{QStringLiteral("Banco d'Oeste")});
}

TEST_F(EntryGrid2, AplicaFiltroAddsItsConditionWithoutTheWindowAndABadOneChangesNothing)
{
    Mostra();
    // Filters from code, without a modal window. Two of the four codes are above 300, and they
    // keep the code order of the starting statement.
    L->AplicaFiltro(QStringLiteral("\"CODIGO_BANCO\" > 300"));
    EXPECT_EQ(Nomes(), (QStringList{QStringLiteral("Itau Unibanco"), QStringLiteral("Banco Safra S.A.")}));
    EXPECT_EQ(L->ULTIMA_CONDICAO_EXTRA, QStringLiteral("\"CODIGO_BANCO\" > 300"));
    EXPECT_TRUE(L->Q_Banco->SQL->Text().endsWith(QStringLiteral(") X where (\"CODIGO_BANCO\" > 300)\n")));
    EXPECT_TRUE(dialogs.ModalForms.isEmpty());

    const QString antes = L->Q_Banco->SQL->Text();
    // The user sees the message first, then the silent EAbort ends the action. The checks below
    // prove that the statement, the remembered condition and the rows are still those of the last
    // good filter.
    EXPECT_THROW(L->AplicaFiltro(QStringLiteral("\"CODIGO_INEXISTENTE\" = 1")), EAbort);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("Erro no filtro!")));
    EXPECT_EQ(L->Q_Banco->SQL->Text(), antes);
    EXPECT_EQ(L->ULTIMA_CONDICAO_EXTRA, QStringLiteral("\"CODIGO_BANCO\" > 300"));
    // The filter window is released on the failing path as well.
    EXPECT_EQ(F_FiltroGlobal, nullptr);
    EXPECT_EQ(Nomes().size(), 2);
}

TEST_F(EntryGrid2, PrintsTheGridAsAListingTitledWithTheCaption)
{
    Mostra();
    QString titulo;
    QStringList colunas;
    int linhas = 0;
    // The handler is a static member shared by all reports, so it is put back at the end; left in
    // place, it would refer to local variables that no longer exist.
    const auto antes = TQuickRep::PreviewHandler;
    // Everything is copied out or checked inside the handler, because the listing exists only
    // during the preview: F_Listagem is null again after the click.
    TQuickRep::PreviewHandler = [&](TQuickRep &r) {
        auto &listagem = static_cast<TF_Listagem &>(r);
        titulo = listagem.QRLabel1->Caption;
        for (TQRPrintable *p : listagem.ColumnHeaderBand1->Printables())
            colunas << static_cast<TQRLabel *>(p)->Caption;
        // -1 marks a report without a data set, which a count of 0 would confuse with an empty
        // one.
        linhas = r.DataSet ? r.DataSet->RecordCount() : -1;
        EXPECT_EQ(F_Listagem, &listagem);
    };
    L->Imprime1->Click();
    EXPECT_EQ(titulo, QStringLiteral("Listagem Bancos"));
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));
    EXPECT_EQ(linhas, 4);
    EXPECT_EQ(F_Listagem, nullptr);

    // A list that set no grid prints nothing.
    titulo.clear();
    // The title was cleared just before, so any call of the preview handler would fill it again
    // and fail the check.
    L->Grid = nullptr;
    L->B_Print->Click();
    EXPECT_TRUE(titulo.isEmpty());
    TQuickRep::PreviewHandler = antes;
}

TEST_F(EntryGrid2, AtualizaValueFieldsShowsTheDatabasesRowWithoutWritingIt)
{
    Mostra();
    ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 237));
    Exec(QStringLiteral("UPDATE KORVA_FIN.BANCO SET NOME = 'Bradesco S.A.' WHERE CODIGO_BANCO = 237"));
    // Commits the new name, so the rollback further down undoes only the deletion.
    Db.Session()->Commit();
    // The re-read sends a no-op UPDATE on DUAL, so the update object's own statement is compared
    // before and after: it must be back in place, or the next real change would not be written.
    const QStringList modifica = L->U_Banco->ModifySQL->Lines();
    L->AtualizaValueFields(QStringLiteral("CODIGO_BANCO"));
    EXPECT_EQ(L->Q_Banco->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Bradesco S.A."));
    EXPECT_EQ(L->Q_Banco->State(), dsBrowse);
    EXPECT_FALSE(L->Q_Banco->UpdatesPending());
    EXPECT_EQ(L->U_Banco->ModifySQL->Lines(), modifica);
    EXPECT_TRUE(Trace.contains(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY")));

    // A key that is gone leaves the row as it is.
    Exec(QStringLiteral("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"));
    // The row is deleted in the database but still held by the list. The re-read finds nothing and
    // keeps the old values, without an error.
    L->AtualizaValueFields(QStringLiteral("CODIGO_BANCO"));
    EXPECT_EQ(L->Q_Banco->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Bradesco S.A."));
    Db.Session()->Rollback();

    // Pending changes of the list are never applied through the no-op statement and lost.
    L->Q_Banco->First();
    // Leaves a cached change on the first row before moving to 237. The re-read must refuse,
    // because its no-op statement would mark that change as written without storing it.
    L->Q_Banco->Edit();
    L->Q_Banco->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Pendente"));
    L->Q_Banco->Post();
    ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 237));
    EXPECT_TRUE(Raises([&] { L->AtualizaValueFields(QStringLiteral("CODIGO_BANCO")); },
                       QStringLiteral("Q_Banco: Há alterações pendentes: grave-as antes de reler o registro.")));
    EXPECT_TRUE(L->Q_Banco->UpdatesPending());
    EXPECT_EQ(L->U_Banco->ModifySQL->Lines(), modifica);
}

// The re-read statement is the filter query's; its parameters take the main query's
// values and types by position, whatever their names.
TEST_F(EntryGrid2, AtualizaValueFieldsGivesTheParametersTheMainQuerysValuesByPosition)
{
    L->Q_Banco->SQL->Clear();
    L->Q_Banco->SQL->Add(QStringLiteral("SELECT CODIGO_BANCO, NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO "
                                        "WHERE CODIGO_BANCO >= :MINIMO"));
    // Set before showing, since showing opens the query and needs the value.
    L->Q_Banco->ParamByName(QStringLiteral("MINIMO"))->SetAsInteger(200);
    // The filter query names its parameter LIMITE and is given no value. The new name can be found
    // only if the re-read takes 200 from the main query's first parameter; compared with null, no
    // row would match.
    TQuery filtro;
    filtro.SetDatabaseName(QStringLiteral("Data_Base"));
    filtro.SQL->Add(QStringLiteral("SELECT CODIGO_BANCO, NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO "
                                   "WHERE CODIGO_BANCO >= :LIMITE"));
    L->SetMaintableFiltro(&filtro);
    Mostra();
    ASSERT_TRUE(L->Q_Banco->Locate(QStringLiteral("CODIGO_BANCO"), 237));
    Exec(QStringLiteral("UPDATE KORVA_FIN.BANCO SET NOME = 'Bradesco S.A.' WHERE CODIGO_BANCO = 237"));
    L->AtualizaValueFields(QStringLiteral("CODIGO_BANCO"));
    EXPECT_EQ(L->Q_Banco->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Bradesco S.A."));
    EXPECT_FALSE(L->Q_Banco->UpdatesPending());
    EXPECT_EQ(L->Q_Banco->Params->Items(0)->Name(), QStringLiteral("MINIMO"));
    // The filter query is a local object, so the window has to let go of it before it is destroyed
    // at the end of the test.
    L->SetMaintableFiltro(nullptr);
}

TEST_F(EntryGrid2, EnterMovesOnEvenFromAMemoAndClosingTheListClosesItsQuery)
{
    auto *memo = new TMemo(L);
    memo->SetParent(L);
    auto *edit = new TEdit(L);
    edit->SetParent(L);
    Mostra();
    memo->SetFocus();
    // The key is passed by reference. Coming back as 0 means that it was consumed, so the memo
    // gets no line break, and the focus has moved on.
    char16_t key = 13;
    L->FormKeyPress(L, key);
    EXPECT_EQ(key, 0);
    EXPECT_NE(L->ActiveControl(), memo);

    TQuery *q = L->Q_Banco;
    EXPECT_TRUE(q->Active());
    bool fechou = false;
    // The flag is set from the query's own event, because the query is freed with the window and
    // cannot be asked afterwards.
    q->AfterClose = [&](TDataSet *) { fechou = true; };
    L->Free();
    // Keeps TearDown from freeing the window a second time.
    L = nullptr;
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(NomeFormularioAtivo.isEmpty());
}

} // namespace
