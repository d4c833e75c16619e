// Data-aware controls and grids over a real query on the embedded database.
#include "platform/data/tfield.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dbgrids.h"
#include "platform/ui/forms.h"
#include "ui_data.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Binds edits, texts, check boxes, combos and grids to a live query and checks both directions:
// the controls follow the current record, and what is entered in them reaches the fields. The
// fixture opens Q_Titulo before a test body runs, so a control bound to DS_Titulo must show its
// value at once. A change first puts the data set into dsEdit; text then reaches its field when
// the control is left or the record posted, while check boxes and radio groups write immediately.
// A derived fixture adds a second table for masked controls, and the mask class is also tested
// alone, without a form or a database.
class DataControls : public UiDataTest {
protected:
    // The base set-up runs first because the query opened here belongs to it. If it throws, f
    // stays null and TearDown has to cope with that.
    void SetUp() override
    {
        UiDataTest::SetUp();
        f = CreateForm<TForm>(nullptr);
        Q_Titulo->Open();
    }
    // The form goes before the base class is torn down, and the controls it owns go with it, so
    // none is left bound to a data source that is being dismantled.
    void TearDown() override
    {
        // A set-up that failed made no form.
        if (f)
            f->Free();
        UiDataTest::TearDown();
    }
    // Makes a T owned by and parented to the form, so the caller need not free it. T needs a
    // constructor taking the owner, plus SetParent, SetDataSource and SetDataField.
    template <class T>
    T *Bound(const QString &field)
    {
        auto *c = new T(f);
        c->SetParent(f);
        c->SetDataSource(DS_Titulo.get());
        c->SetDataField(field);
        return c;
    }
    TForm *f = nullptr;
};

} // namespace

TEST_F(DataControls, EditFollowsTheCurrentRecord)
{
    auto *edit = Bound<TDBEdit>("NUMERO_TITULO");
    auto *text = Bound<TDBText>("NUMERO_TITULO");
    EXPECT_EQ(edit->Text(), QStringLiteral("NF-1001"));
    EXPECT_EQ(text->text(), QStringLiteral("NF-1001"));
    // The controls are not touched here: moving the data set must refresh them through the data
    // source.
    Q_Titulo->Next();
    EXPECT_EQ(edit->Text(), QStringLiteral("NF-1002"));
    EXPECT_EQ(text->text(), QStringLiteral("NF-1002"));
    // A closed data set has no current record, so the edit must go empty and not keep the last
    // value shown.
    Q_Titulo->Close();
    EXPECT_EQ(edit->Text(), QString());
}

TEST_F(DataControls, TypingPutsTheRecordIntoEditAndLeavingWritesTheField)
{
    auto *edit = Bound<TDBEdit>("NUMERO_TITULO");
    auto *other = new TEdit(f);
    other->SetParent(f);
    // The form is shown and the edit made active so that moving to the other control later counts
    // as really leaving it.
    f->Show();
    f->SetActiveControl(edit);
    // Typing replaces the selection; without it the keys would be added to the NF-1001 already
    // there.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("NF-9"));
    EXPECT_EQ(Q_Titulo->State(), dsEdit);
    EXPECT_EQ(edit->Text(), QStringLiteral("NF-9"));
    // Until the control is left, its text and the field differ: the edit holds NF-9, the field
    // still NF-1001.
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("NF-1001"));
    f->SetActiveControl(other);
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("NF-9"));
    Q_Titulo->Post();
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("NF-9"));
}

// Focus never leaves the edit here, so the new text can reach the field only if Post itself
// collects what the control still holds.
TEST_F(DataControls, PostWritesWhatTheFocusedControlHolds)
{
    auto *edit = Bound<TDBEdit>("NUMERO_TITULO");
    f->Show();
    f->SetActiveControl(edit);
    edit->SetText(QStringLiteral("NF-77"));
    EXPECT_EQ(Q_Titulo->State(), dsEdit);
    Q_Titulo->Post();
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("NF-77"));
}

// Each case blocks editing at a different level: the data source, the control or the data set. In
// all three the text must go back to the field's value and the record must stay in dsBrowse.
TEST_F(DataControls, ControlThatCannotEditPutsTheFieldBack)
{
    struct Case {
        const char *why;
        std::function<void(TDataSource *, TQuery *, TDBEdit *)> setup;
    } cases[] = {
        {"no auto edit", [](TDataSource *ds, TQuery *, TDBEdit *) { ds->SetAutoEdit(false); }},
        {"read-only control", [](TDataSource *, TQuery *, TDBEdit *e) { e->SetReadOnly(true); }},
        {"read-only data set", [](TDataSource *, TQuery *q, TDBEdit *) { q->SetReadOnly(true); }},
    };
    for (const Case &c : cases) {
        // The data source and the query are shared by the cases, so what an earlier case switched
        // off is restored first. The read-only control needs no reset, as each case makes its own
        // edit.
        DS_Titulo->SetAutoEdit(true);
        Q_Titulo->SetReadOnly(false);
        auto *edit = Bound<TDBEdit>("NUMERO_TITULO");
        c.setup(DS_Titulo.get(), Q_Titulo.get(), edit);
        edit->SetText(QStringLiteral("changed"));
        EXPECT_EQ(Q_Titulo->State(), dsBrowse) << c.why;
        EXPECT_EQ(edit->Text(), QStringLiteral("NF-1001")) << c.why;
        // Freed now, not with the form, so that the next case runs with its own edit as the sole
        // bound control.
        edit->Free();
    }
}

// Two date editors share one field, so a value written by one can be seen arriving in the other.
TEST_F(DataControls, DateAndSuiteEditorsShowAndWriteTheirFields)
{
    auto *date = Bound<TDBDateEdit>("DATA_VENCIMENTO");
    auto *cxDate = Bound<TcxDBDateEdit>("DATA_VENCIMENTO");
    auto *calc = Bound<TcxDBCalcEdit>("VALOR");
    EXPECT_EQ(date->Text(), QStringLiteral("10/01/2027"));
    EXPECT_EQ(cxDate->Date(), QDate(2027, 1, 10));
    EXPECT_DOUBLE_EQ(calc->Value(), 150.5);
    cxDate->SetDate(QDate(2027, 3, 5));
    EXPECT_EQ(Q_Titulo->State(), dsEdit);
    // The form is not shown, so no focus change happens; calling DoExit directly triggers the
    // write that leaving the control would.
    cxDate->DoExit();
    EXPECT_EQ(Q_Titulo->FieldByName("DATA_VENCIMENTO")->AsDateTime().date(), QDate(2027, 3, 5));
    EXPECT_EQ(date->Text(), QStringLiteral("05/03/2027"));
    date->SetText(QStringLiteral("31/12/2027"));
    date->DoExit();
    EXPECT_EQ(Q_Titulo->FieldByName("DATA_VENCIMENTO")->AsDateTime().date(), QDate(2027, 12, 31));
    // Neither day 32 nor month 13 exists, so the conversion on leaving must throw instead of
    // storing some other date.
    date->SetText(QStringLiteral("32/13/2027"));
    EXPECT_THROW(date->DoExit(), EConvertError);
    // The rejected text is dropped with the edit before the move, so it plays no part in what the
    // last record shows.
    Q_Titulo->Cancel();
    Q_Titulo->Last();
    // The last record has no due date: the text must be empty and the suite editor's value null,
    // not a default date.
    EXPECT_EQ(date->Text(), QString());
    EXPECT_TRUE(cxDate->EditValue().isNull());
}

TEST_F(DataControls, CheckBoxesAndRadioGroupsStoreTheirValues)
{
    auto *check = Bound<TDBCheckBox>("PAGO");
    // These are the field values that stand for checked and unchecked: PAGO holding 1 ticks the
    // box, 0 clears it.
    check->ValueChecked = "1";
    check->ValueUnchecked = "0";
    auto *cxCheck = Bound<TcxDBCheckBox>("PAGO");
    auto *radio = Bound<TDBRadioGroup>("ORIGEM");
    radio->SetItems({"Manual", "Previsão"});
    // Values runs parallel to the items by index: item 0, Manual, stores M and item 1, Previsão,
    // stores P.
    radio->Values = QStringList{"M", "P"};
    // The items and values were set after binding, so the query is reopened to make the controls
    // read the field again with them in place.
    Q_Titulo->Close();
    Q_Titulo->Open();
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(radio->ItemIndex(), 0);
    Q_Titulo->Next();
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(cxCheck->Checked());
    EXPECT_EQ(radio->ItemIndex(), 1);
    // Unlike an edit, the box writes on the click, with no exit needed: PAGO goes from 1 to 0 and
    // the second box on the same field follows.
    check->click();
    EXPECT_EQ(Q_Titulo->State(), dsEdit);
    EXPECT_EQ(Q_Titulo->FieldByName("PAGO")->AsInteger(), 0);
    EXPECT_FALSE(cxCheck->Checked());
    // Index 0 is translated through Values, so the field receives M and not the index or the
    // caption.
    radio->SetItemIndex(0);
    EXPECT_EQ(Q_Titulo->FieldByName("ORIGEM")->AsString(), QStringLiteral("M"));
}

TEST_F(DataControls, LookUpComboOffersTheListAndWritesTheKey)
{
    auto Q_Empresa = std::make_unique<TQuery>();
    Q_Empresa->SetDatabaseName("Data_Base");
    Q_Empresa->SQL->SetText("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIN.EMPRESA_TESTE ORDER BY CODIGO_EMPRESA");
    TDataSource DS_Empresa;
    DS_Empresa.SetDataSet(Q_Empresa.get());
    auto *combo = Bound<TDBLookupComboBox>("CODIGO_EMPRESA");
    combo->SetListSource(&DS_Empresa);
    combo->SetKeyField("CODIGO_EMPRESA");
    combo->SetListField("RAZAO_SOCIAL");
    // The list query opens after the combo is set up, so the combo must fill itself when its list
    // source becomes active.
    Q_Empresa->Open();
    EXPECT_EQ(combo->count(), 2);
    // The record's key is looked up in the list and the matching RAZAO_SOCIAL is shown, not the
    // key.
    EXPECT_EQ(combo->Text(), QStringLiteral("Korva Matriz"));
    int closedUp = 0;
    combo->OnCloseUp = [&](TObject *) { ++closedUp; };
    // QComboBox emits activated for a user's choice, so emitting it stands in for picking a row.
    // Index 1 is the second row in CODIGO_EMPRESA order, whose key is 2.
    emit combo->activated(1);
    EXPECT_EQ(closedUp, 1);
    EXPECT_EQ(combo->KeyValue().toInt(), 2);
    EXPECT_EQ(Q_Titulo->State(), dsEdit);
    EXPECT_EQ(Q_Titulo->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    // Without a data field the combo only keeps its key (a filter choice).
    combo->SetDataSource(nullptr);
    combo->SetKeyValue(1);
    EXPECT_EQ(combo->Text(), QStringLiteral("Korva Matriz"));
}

TEST_F(DataControls, GridFollowsTheDataSetAndTheDataSetFollowsTheGrid)
{
    auto *grid = new TDBGrid(f);
    grid->SetParent(f);
    grid->SetDataSource(DS_Titulo.get());
    // Without columns of its own the grid shows every field.
    EXPECT_EQ(grid->ColumnCount(), Q_Titulo->FieldCount());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // Cells are addressed by row and column from zero: row 2 is the third record, column 1 the
    // NUMERO_TITULO field.
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("DUP-7"));
    Q_Titulo->Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // The other direction: selecting a cell moves the data set. Grid rows count from 0 and RecNo
    // from 1, so row 1 is record 2.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    EXPECT_EQ(Q_Titulo->RecNo(), 2);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("NUMERO_TITULO"));
}

TEST_F(DataControls, GridColumnsTitlesAndWritingACell)
{
    auto *grid = new TDBGrid(f);
    grid->SetParent(f);
    grid->SetDataSource(DS_Titulo.get());
    // Once a column is added, the grid shows its own columns instead of one for every field.
    grid->AddColumn("NUMERO_TITULO", QStringLiteral("Número"));
    auto *valor = grid->AddColumn("VALOR", QStringLiteral("Valor"));
    auto *hidden = grid->AddColumn("SEQUENCIAL", QStringLiteral("Chave"));
    hidden->SetVisible(false);
    // Three columns exist, but the model counts the visible ones, so its column numbers skip the
    // hidden key.
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Número"));
    // Moving VALOR to the front pushes NUMERO_TITULO to column 1, which the title click and the
    // cell writes below rely on.
    valor->SetIndex(0);
    EXPECT_EQ(valor->Index(), 0);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    TColumn *clicked = nullptr;
    grid->OnTitleClick = [&](TColumn *c) { clicked = c; };
    emit grid->horizontalHeader()->sectionClicked(1);
    // A fatal assertion, since the next line dereferences the pointer.
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->FieldName(), QStringLiteral("NUMERO_TITULO"));
    // A cell written through the grid edits the record it belongs to.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(2, 1), QStringLiteral("DUP-8")));
    // The cursor was on the first record; writing into row 2 had to move it to record 3 before
    // editing.
    EXPECT_EQ(Q_Titulo->RecNo(), 3);
    EXPECT_EQ(Q_Titulo->State(), dsEdit);
    EXPECT_EQ(Q_Titulo->FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("DUP-8"));
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("DUP-8"));
    grid->SetReadOnly(true);
    // A read-only grid must refuse at the model, the same path an in-place editor would write
    // through.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("x")));
}

TEST_F(DataControls, SuiteGridFooterSummaries)
{
    auto *cxGrid1 = new TcxGrid(f);
    cxGrid1->SetParent(f);
    auto *view = cxGrid1->CreateView("cxGrid1DBTableView1");
    view->DataController.SetDataSource(DS_Titulo.get());
    view->CreateColumn("NUMERO_TITULO", QStringLiteral("Número"));
    // The text before the number format is kept as a prefix: three records give Total:3.
    view->DataController.FooterSummaryItems.push_back({"SEQUENCIAL", skCount, "Total:,0"});
    // The sum is formatted with the Brazilian separators, a dot for thousands and a comma for
    // decimals, hence 2.170,49.
    view->DataController.FooterSummaryItems.push_back({"VALOR", skSum, ",0.00"});
    EXPECT_EQ(view->FooterSummaryText(0), QStringLiteral("Total:3"));
    EXPECT_EQ(view->FooterSummaryText(1), QStringLiteral("2.170,49"));
    // Lookup by name ignores case: the view was created as cxGrid1DBTableView1.
    EXPECT_EQ(f->FindComponent("cxgrid1dbtableview1"), view);
    // The view's site shares the grid base class but is not a TDBGrid, so code that tests for
    // TDBGrid will not match it.
    EXPECT_TRUE(Is<TDataGridBase>(view->Site()));
    EXPECT_FALSE(Is<TDBGrid>(view->Site()));
    int dbl = 0;
    view->OnDblClick = [&](TObject *) { ++dbl; };
    emit view->Site()->doubleClicked(view->Site()->model()->index(0, 0));
    EXPECT_EQ(dbl, 1);
}

TEST(EditMask, FormatsStoresAndTranslatesTheSystemsMasks)
{
    // A mask has three parts split by semicolons: the pattern, 0 or 1 for whether literals are
    // stored, and the blank character. Qt gives the digit letters the opposite sense: a required 0
    // becomes 9 and an optional 9 becomes 0, so 99/99/0000 turns into 00/00/9999.
    struct Caso {
        const char *Mask;
        const char *Stored; // the field's value
        const char *Shown;  // the value through the mask
        const char *Qt;     // the mask for QLineEdit
    };
    const Caso casos[] = {
        // CNPJ and CPF as the configuration gives them: digits stored, literals shown.
        {"00.000.000/0000-00;0;_", "11444777000161", "11.444.777/0001-61", "99.999.999/9999-99;_"},
        {"000.000.000-00;0;_", "52998224725", "529.982.247-25", "999.999.999-99;_"},
        // A CNPJ under the CPF mask does not fit: shown as stored, never cut.
        {"000.000.000-00;0;_", "11444777000161", "11444777000161", "999.999.999-99;_"},
        // A short value leaves the blanks; optional digits and no blank part.
        {"000.000.000-00;0;_", "529982", "529.982.___-__", "999.999.999-99;_"},
        {"!99/99/0000;0;", "31122026", "31/12/2026", "00/00/9999;_"},
        // Literals kept: the stored text is shown as it is.
        {"(99) 9999-9999;1;_", "(45) 3220-1000", "(45) 3220-1000", "(00) 0000-0000;_"},
        // An escaped mask letter is a literal (escaped again for Qt); case switches.
        {"\\A-00;0;_", "12", "A-12", "\\A-99;_"},
        {">LL-000;0; ", "pr123", "PR-123", ">AA-999"},
        {"", "11444777000161", "11444777000161", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Mask);
        const TEditMask m{QString::fromUtf8(c.Mask)};
        EXPECT_EQ(m.Format(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Shown));
        EXPECT_EQ(m.QtInputMask(), QString::fromUtf8(c.Qt));
    }
    const TEditMask cnpj(QStringLiteral("00.000.000/0000-00;0;_"));
    // Stored is the inverse of Format: with 0 in the second part the literals are stripped again.
    EXPECT_EQ(cnpj.Stored(QStringLiteral("11.444.777/0001-61")), QStringLiteral("11444777000161"));
    // Only what was typed; nothing typed is no value.
    EXPECT_EQ(cnpj.Stored(QStringLiteral("11.444.777/____-__")), QStringLiteral("11444777"));
    EXPECT_EQ(cnpj.Stored(QStringLiteral("__.___.___/____-__")), QString());
    const TEditMask fone(QStringLiteral("(99) 9999-9999;1;_"));
    // With 1 in the second part the literals belong to the value, so the text comes back
    // unchanged.
    EXPECT_EQ(fone.Stored(QStringLiteral("(45) 3220-1000")), QStringLiteral("(45) 3220-1000"));
}

namespace {

// Adds a table with two rows, one holding a 14-digit value and one null, so masked controls can be
// tried on both. Its query is ordered by ID, which puts the filled row first.
class MaskedControls : public DataControls {
protected:
    void SetUp() override
    {
        DataControls::SetUp();
        conn->ExecuteScript("CREATE TABLE KORVA_FIN.FAVORECIDO_TESTE (ID NUMBER(5) NOT NULL PRIMARY KEY,"
                            " CGC VARCHAR2(18));\n"
                            "INSERT INTO KORVA_FIN.FAVORECIDO_TESTE VALUES (1, '11444777000161');\n"
                            "INSERT INTO KORVA_FIN.FAVORECIDO_TESTE VALUES (2, NULL);\n"
                            "COMMIT;\n");
        Q_Fav = std::make_unique<TQuery>();
        Q_Fav->SetDatabaseName("Data_Base");
        Q_Fav->SQL->SetText("SELECT ID, CGC FROM KORVA_FIN.FAVORECIDO_TESTE ORDER BY ID");
        DS_Fav = std::make_unique<TDataSource>();
        DS_Fav->SetDataSet(Q_Fav.get());
        Q_Fav->Open();
    }
    // The form goes first because its controls are bound to DS_Fav; then the data source goes
    // before the query it points to.
    void TearDown() override
    {
        DataControls::TearDown();
        DS_Fav.reset();
        Q_Fav.reset();
    }
    // Does for DS_Fav what Bound does for DS_Titulo, with the field fixed to CGC.
    template <class T>
    T *OnCgc()
    {
        auto *c = new T(f);
        c->SetParent(f);
        c->SetDataSource(DS_Fav.get());
        c->SetDataField("CGC");
        return c;
    }
    std::unique_ptr<TQuery> Q_Fav;
    std::unique_ptr<TDataSource> DS_Fav;
};

} // namespace

TEST_F(MaskedControls, TextAndEditShowTheFieldThroughTheMaskWithoutEditingIt)
{
    auto *text = OnCgc<TDBText>();
    auto *edit = OnCgc<TDBEdit>();
    EXPECT_EQ(text->text(), QStringLiteral("11444777000161"));
    text->SetEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
    edit->SetEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
    EXPECT_EQ(text->text(), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(edit->Text(), QStringLiteral("11.444.777/0001-61"));
    // Setting the mask is no change of the user's: the record stays as it was.
    EXPECT_EQ(Q_Fav->State(), dsBrowse);
    // The mask switched for a person of the other kind shows the same value by it.
    text->SetEditMask(QStringLiteral("000.000.000-00;0;_"));
    // Fourteen digits do not fit the eleven places of this mask, so the text falls back to the
    // stored digits.
    EXPECT_EQ(text->text(), QStringLiteral("11444777000161"));
    // No value shows nothing, not the bare literals.
    Q_Fav->Next();
    EXPECT_EQ(text->text(), QString());
    EXPECT_EQ(Q_Fav->State(), dsBrowse);
}

TEST_F(MaskedControls, TypedDigitsAreStoredWithoutTheLiterals)
{
    auto *edit = OnCgc<TDBEdit>();
    auto *other = new TEdit(f);
    other->SetParent(f);
    edit->SetEditMask(QStringLiteral("000.000.000-00;0;_"));
    f->Show();
    f->SetActiveControl(edit);
    edit->selectAll();
    // Clears the old value first, so that the typed digits start at the mask's first place.
    QTest::keyClick(edit, Qt::Key_Delete);
    // Eleven digits with a letter after the third: the x must be dropped without using up a place,
    // or the last digit would not fit.
    QTest::keyClicks(edit, QStringLiteral("529x98224725"));
    EXPECT_EQ(Q_Fav->State(), dsEdit);
    // The letter is refused by the mask; the literals are the mask's.
    EXPECT_EQ(edit->Text(), QStringLiteral("529.982.247-25"));
    f->SetActiveControl(other);
    // Leaving the control writes the value through the mask, which strips the dots and the dash.
    EXPECT_EQ(Q_Fav->FieldByName("CGC")->AsString(), QStringLiteral("52998224725"));
    // Emptied, the field is null.
    f->SetActiveControl(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    f->SetActiveControl(other);
    EXPECT_TRUE(Q_Fav->FieldByName("CGC")->IsNull());
}
