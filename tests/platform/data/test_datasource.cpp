// Data sources, data links of controls, and master-detail queries.
#include "data_support.h"
#include "fixture/raises.h"

namespace {

using Source = DataTest;

// What a data-aware edit does with its field link: shows the field, writes its text back.
struct EditLink {
    TFieldDataLink link;
    QString text;
    int shown = 0;
    explicit EditLink(TDataSource *ds, const QString &field)
    {
        // Both handlers are in place before the source and the field name are set, so whatever
        // those two calls report already reaches `text`. They capture `this`, so an EditLink must
        // stay at the address where it was built. While the data set is closed or gone there is no
        // field, and the text becomes empty.
        link.OnDataChange = [this] {
            ++shown;
            text = link.Field() ? link.Field()->DisplayText() : QString();
        };
        link.OnUpdateData = [this] { link.Field()->SetAsString(text); };
        link.SetDataSource(ds);
        link.SetFieldName(field);
    }
    void type(const QString &t)
    {
        // Edit() must come before the new text is stored: entering edit reports a data change,
        // which reloads `text` from the field and would overwrite what was typed. When Edit()
        // refuses, nothing is stored. SetModified() marks the link so that Post asks it for its
        // text.
        if (link.Edit()) {
            text = t;
            link.SetModified();
        }
    }
};

TEST_F(Source, ControlsFollowTheCurrentRecordAndWriteBackOnPost)
{
    auto q = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->SetCachedUpdates(true);
    TDataSource ds;
    ds.SetDataSet(q.get());
    EditLink edit(&ds, "NOME");
    // The set is still closed, so the name NOME has no field to resolve to yet.
    EXPECT_EQ(edit.link.Field(), nullptr);
    QList<TDataSetState> states;
    // Collects one state per change: browse on Open, edit on typing, browse again on Post. The
    // list is compared before Close, so the closing is not part of it.
    ds.OnStateChange = [&](TDataSource *s) { states << s->State(); };

    q->Open();
    ASSERT_NE(edit.link.Field(), nullptr);
    EXPECT_EQ(edit.text, "Banco do Brasil");
    q->Next();
    EXPECT_EQ(edit.text, "Bradesco");

    edit.type("Bradesco S.A."); // AutoEdit puts the record into edit
    EXPECT_EQ(q->State(), dsEdit);
    q->Post(); // the control's text reaches the field first
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco S.A.");
    EXPECT_EQ(states, QList<TDataSetState>({dsBrowse, dsEdit, dsBrowse}));

    ds.SetAutoEdit(false);
    edit.type("x");
    EXPECT_EQ(q->State(), dsBrowse);

    q->Close();
    EXPECT_EQ(edit.link.Field(), nullptr); // a closed set's fields are gone
    EXPECT_EQ(edit.text, "");
}

TEST_F(Source, DataChangeNamesTheFieldThatChanged)
{
    auto q = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->SetCachedUpdates(true);
    TDataSource ds;
    ds.SetDataSet(q.get());
    q->Open();
    QStringList seen;
    // A null field means the record as a whole changed, noted as "*". Edit and Post report the
    // record, the assignment in between reports NOME.
    ds.OnDataChange = [&](TDataSource *, TField *f) { seen << (f ? f->FieldName() : QStringLiteral("*")); };
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    EXPECT_EQ(seen, QStringList({"*", "NOME", "*"}));
    seen.clear();
    // A disabled source passes nothing on and reads as inactive, although the data set behind it
    // stays open.
    ds.SetEnabled(false);
    q->Next();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(ds.State(), dsInactive);
}

TEST_F(Source, DetailTakesTheMasterFieldsAndFollowsItsScroll)
{
    auto master = query("SELECT CODIGO_BANCO, NOME FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO", "Q_Banco");
    TDataSource dsBanco;
    dsBanco.SetDataSet(master.get());
    auto detail = query("SELECT CODIGO_AGENCIA, NOME FROM KORVA_FIN.AGENCIA\n"
                        " WHERE CODIGO_BANCO = :codigo_banco ORDER BY CODIGO_AGENCIA",
                        "Q_Agencia");
    detail->SetDataSource(&dsBanco);
    int opens = 0;
    detail->AfterOpen = [&](TDataSet *) { ++opens; };
    master->Open();
    detail->Open();
    EXPECT_EQ(detail->RecordCount(), 2);
    EXPECT_EQ(detail->ParamByName("CODIGO_BANCO")->AsInteger(), 1);
    // The test gives the parameter neither type nor value; both come from the master's field of
    // the same name, whatever the case of the letters.
    EXPECT_EQ(detail->ParamByName("CODIGO_BANCO")->DataType(), master->FieldByName("CODIGO_BANCO")->DataType());
    master->Next();
    EXPECT_TRUE(detail->IsEmpty());
    master->Next();
    ASSERT_EQ(detail->RecordCount(), 1);
    EXPECT_EQ(detail->FieldByName("NOME")->AsString(), "Paulista");
    // One explicit open plus one reopening for each of the two moves of the master makes 3.
    EXPECT_EQ(opens, 3);
    master->Next(); // at the end already: same record, no reopening
    EXPECT_EQ(opens, 3);

    master->DisableControls();
    master->First();
    // The master stands on its first bank again, but the detail keeps the third bank's row until
    // the controls are enabled.
    EXPECT_EQ(detail->FieldByName("NOME")->AsString(), "Paulista");
    master->EnableControls();
    EXPECT_EQ(detail->RecordCount(), 2);

    master->SetCachedUpdates(true);
    master->Edit();
    master->FieldByName("NOME")->SetAsString("BB"); // not a key of the detail
    master->Post();
    // Only EnableControls added an opening, 3 + 1 = 4; editing and posting NOME left the detail
    // alone, since its query takes only CODIGO_BANCO.
    EXPECT_EQ(opens, 4);
    // dsBanco already reads from this very master, so the shortest possible loop is refused.
    EXPECT_TRUE(Raises([&] { master->SetDataSource(&dsBanco); },
                       QStringLiteral("Q_Banco: Circular datalinks are not allowed")));
}

TEST_F(Source, DestroyingEitherSideLeavesNoDanglingLink)
{
    auto ds = std::make_unique<TDataSource>();
    auto q = query("SELECT NOME FROM KORVA_FIN.BANCO");
    ds->SetDataSet(q.get());
    auto edit = std::make_unique<EditLink>(ds.get(), "NOME");
    q->Open();
    // The data set goes first while source and link still refer to it, then the source goes while
    // the link still refers to that; each survivor must read null afterwards.
    q.reset();
    EXPECT_EQ(ds->DataSet(), nullptr);
    EXPECT_EQ(edit->link.Field(), nullptr);
    ds.reset();
    EXPECT_EQ(edit->link.DataSource(), nullptr);
}

} // namespace
