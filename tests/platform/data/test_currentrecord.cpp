// The typed readers of the current record: whatever moved the data set, changed its record
// or its values, or put it in another state, each reader gives what Value() gives (the
// general path, which finds the record from the data set's state at each call), also from
// inside the data set's events, its calculated fields and the records it applies.
#include "data_support.h"
#include "platform/data/dbvalue.h"
#include "platform/data/storedappend.h"
#include <functional>
#include <string>

namespace {

constexpr int kRows = 2100; // three blocks of the column store

// Every value of a row differs from its neighbours'; some are null.
QVariant valorOf(int id)
{
    return id % 10 == 3 ? QVariant() : QVariant(id * 1.25);
}
QVariant nomeOf(int id)
{
    return id % 15 == 4 ? QVariant() : QVariant(QStringLiteral("Fornecedor nº %1").arg(id));
}
QVariant diaOf(int id)
{
    return id % 20 == 5 ? QVariant() : QVariant(dbvalue::MakeDateTime(QDate(2026, 1, 1).addDays(id)));
}

// Each typed reader of each field against Value(); `where` names the place of the check.
void expectReadersAsValues(TDataSet &q, const std::string &where)
{
    QByteArray scratch;
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField *f = q.Fields->Fields(i);
        const QVariant v = f->Value();
        SCOPED_TRACE(where + ", " + f->FieldName().toStdString());
        EXPECT_EQ(f->IsNull(), v.isNull());
        const TFieldType t = f->DataType();
        if (dbvalue::IsIntegerType(t)) {
            EXPECT_EQ(f->AsInteger(), int(dbvalue::ToInt(v)));
            EXPECT_EQ(f->AsLargeInt(), dbvalue::ToInt(v));
            EXPECT_EQ(f->AsFloat(), dbvalue::ToFloat(v));
        } else if (dbvalue::IsFloatType(t)) {
            EXPECT_EQ(f->AsFloat(), dbvalue::ToFloat(v));
        } else if (dbvalue::IsTextType(t)) {
            EXPECT_EQ(f->AsUtf8(scratch).toByteArray(), dbvalue::ToString(v, t).toUtf8());
            EXPECT_EQ(f->AsString(), dbvalue::ToString(v, t));
        } else if (dbvalue::IsDateType(t)) {
            EXPECT_EQ(f->AsDateTime(), dbvalue::ToDateTime(v));
            EXPECT_EQ(f->AsDate(), dbvalue::ToDateTime(v).date());
        }
    }
}

// A query whose applied records are checked the same way while they are applied.
class CheckedQuery : public TQuery {
public:
    int applied = 0;

protected:
    void ApplyRecord(TUpdateKind) override
    {
        ++applied;
        expectReadersAsValues(*this, "applying");
    }
};

class CurrentRecord : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        conn->ExecuteScript("CREATE TABLE KORVA_FIN.LINHA_TESTE (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2),"
                            " NOME VARCHAR2(40), DIA DATE);\n");
        for (int id = 1; id <= kRows; ++id)
            conn->Execute("INSERT INTO KORVA_FIN.LINHA_TESTE VALUES (:ID, :VALOR, :NOME, :DIA)",
                          {{"ID", ftInteger, id},
                           {"VALOR", ftFloat, valorOf(id)},
                           {"NOME", ftString, nomeOf(id)},
                           {"DIA", ftDateTime, diaOf(id)}});
        conn->Commit();
    }
    std::unique_ptr<CheckedQuery> lines(const QString &where = QString())
    {
        auto q = std::make_unique<CheckedQuery>();
        q->SetDatabaseName("data_base");
        q->SQL->SetText("SELECT ID, VALOR, NOME, DIA FROM KORVA_FIN.LINHA_TESTE " + where + " ORDER BY ID");
        return q;
    }
    // The readers are checked again inside every event that follows a move or a change.
    static void checkInEvents(TDataSet &q)
    {
        auto in = [](const char *event) {
            return [event](TDataSet *ds) { expectReadersAsValues(*ds, std::string("inside ") + event); };
        };
        q.AfterOpen = in("AfterOpen");
        q.AfterScroll = in("AfterScroll");
        q.AfterPost = in("AfterPost");
        q.AfterCancel = in("AfterCancel");
        q.AfterDelete = in("AfterDelete");
        q.AfterEdit = in("AfterEdit");
    }
    static void setRow(TDataSet &q, int id, const QString &nome)
    {
        q.FieldByName("ID")->SetAsInteger(id);
        q.FieldByName("VALOR")->SetAsFloat(id / 4.0);
        q.FieldByName("NOME")->SetAsString(nome);
        q.FieldByName("DIA")->SetAsDateTime(dbvalue::MakeDateTime(QDate(1999, 12, 31)));
    }
    static TRecordValues typedRow(int id)
    {
        TRecordValues r;
        r.Reset(4);
        r.SetInt(0, id);
        r.SetFloat(1, id + 0.5);
        r.SetText(2, u"Açúcar");
        r.SetDays(3, 45000 + id);
        return r;
    }
};

struct Step {
    const char *what;
    std::function<void(CheckedQuery &)> act;
    qint64 id; // the current record's ID after it; 0 for none
};

void runSteps(CheckedQuery &q, const std::vector<Step> &steps)
{
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act(q);
        // The current record's ID as the general path reads it (0 for none).
        EXPECT_EQ(dbvalue::ToInt(q.FieldByName("ID")->Value()), s.id);
        expectReadersAsValues(q, "after it");
    }
}

TEST_F(CurrentRecord, EveryMoveAndEditLeavesTheReadersOnTheRecordThatIsCurrent)
{
    auto q = lines();
    checkInEvents(*q);
    TBookmark mark = 0;
    const std::vector<Step> steps{
        {"open", [](CheckedQuery &q) { q.Open(); }, 1},
        {"next", [](CheckedQuery &q) { q.Next(); }, 2},
        {"a move into the second block", [](CheckedQuery &q) { q.MoveBy(1500); }, 1502},
        {"prior", [](CheckedQuery &q) { q.Prior(); }, 1501},
        {"last", [](CheckedQuery &q) { q.Last(); }, kRows},
        {"past the end", [](CheckedQuery &q) { q.Next(); }, kRows},
        {"first", [](CheckedQuery &q) { q.First(); }, 1},
        {"before the start", [](CheckedQuery &q) { q.Prior(); }, 1},
        {"a record number", [](CheckedQuery &q) { q.SetRecNo(1025); }, 1025},
        {"a locate", [](CheckedQuery &q) { q.Locate("ID", 2050); }, 2050},
        {"a bookmark taken",
         [&](CheckedQuery &q) {
             mark = q.GetBookmark();
             q.First();
         },
         1},
        {"a bookmark gone to", [&](CheckedQuery &q) { q.GotoBookmark(mark); }, 2050},
        {"an edit, values typed",
         [](CheckedQuery &q) {
             q.Edit();
             setRow(q, 7000, "editado");
         },
         7000},
        {"the edit posted", [](CheckedQuery &q) { q.Post(); }, 7000},
        {"the next record", [](CheckedQuery &q) { q.Next(); }, 2051},
        {"back to the posted one", [](CheckedQuery &q) { q.Prior(); }, 7000},
        {"an edit cancelled",
         [](CheckedQuery &q) {
             q.MoveBy(-10);
             q.Edit();
             setRow(q, 7001, "cancelado");
             q.Cancel();
         },
         2040},
        {"an insert, values typed",
         [](CheckedQuery &q) {
             q.Insert();
             setRow(q, 7002, "inserido");
         },
         7002},
        {"the insert posted", [](CheckedQuery &q) { q.Post(); }, 7002},
        {"the record the insert stood before", [](CheckedQuery &q) { q.Next(); }, 2040},
        {"an insert cancelled",
         [](CheckedQuery &q) {
             q.Insert();
             setRow(q, 7003, "nao");
             q.Cancel();
         },
         2040},
        {"an append cancelled",
         [](CheckedQuery &q) {
             q.Append();
             q.Cancel();
         },
         kRows},
        {"an insert left by a move",
         [](CheckedQuery &q) {
             q.Insert();
             q.Prior();
         },
         kRows - 1},
        {"a record deleted amid others",
         [](CheckedQuery &q) {
             q.Locate("ID", 1000);
             q.Delete();
         },
         1001},
        {"a record deleted at a block's end",
         [](CheckedQuery &q) {
             q.SetRecNo(1024);
             q.Delete();
         },
         1026},
        {"the last record deleted",
         [](CheckedQuery &q) {
             q.Last();
             q.Delete();
         },
         kRows - 1},
        {"the posted insert deleted",
         [](CheckedQuery &q) {
             q.Locate("ID", 7002);
             q.Delete();
         },
         2040},
        {"a typed row appended", [](CheckedQuery &q) { q.AppendRecord(typedRow(8000)); }, 8000},
        {"rows appended",
         [](CheckedQuery &q) {
             q.First();
             q.AppendRecords({{8001, 1.5, "um", QVariant()}, {8002, QVariant(), QVariant(), QVariant()}});
         },
         8002},
        {"a row put straight",
         [](CheckedQuery &q) {
             q.First();
             TStoredAppend put(q);
             ASSERT_TRUE(put.Begin());
             put.SetInt(0, 8003);
             put.SetText(2, u"direto");
             put.Post();
         },
         8003},
        {"the first record again", [](CheckedQuery &q) { q.First(); }, 1},
        {"closed and opened again",
         [](CheckedQuery &q) {
             q.Close();
             q.Open();
         },
         1},
        {"another statement's rows",
         [](CheckedQuery &q) {
             q.SQL->SetText("SELECT ID, VALOR, NOME, DIA FROM KORVA_FIN.LINHA_TESTE WHERE ID > 1030 ORDER BY ID DESC");
             q.Open();
             q.Next();
         },
         kRows - 1},
        {"an empty result",
         [](CheckedQuery &q) {
             q.SQL->SetText("SELECT ID, VALOR, NOME, DIA FROM KORVA_FIN.LINHA_TESTE WHERE ID < 0");
             q.Open();
         },
         0},
        {"two rows",
         [](CheckedQuery &q) {
             q.SQL->SetText("SELECT ID, VALOR, NOME, DIA FROM KORVA_FIN.LINHA_TESTE WHERE ID IN (5, 6) ORDER BY ID");
             q.Open();
         },
         5},
        {"one deleted", [](CheckedQuery &q) { q.Delete(); }, 6},
        {"both deleted", [](CheckedQuery &q) { q.Delete(); }, 0},
    };
    runSteps(*q, steps);
    EXPECT_TRUE(q->Eof() && q->Bof());
}

TEST_F(CurrentRecord, CachedChangesTheirUndoingAndTheirApplyingAreReadAsTheyStand)
{
    auto q = lines("WHERE ID <= 1100");
    q->SetCachedUpdates(true);
    checkInEvents(*q);
    auto edit = [](CheckedQuery &q, int id) {
        q.Edit();
        setRow(q, id, "em cache");
        q.Post();
    };
    const std::vector<Step> steps{
        {"open", [](CheckedQuery &q) { q.Open(); }, 1},
        {"a change posted", [&](CheckedQuery &q) { edit(q, 7000); }, 7000},
        {"the change reverted", [](CheckedQuery &q) { q.RevertRecord(); }, 1},
        {"a change committed",
         [&](CheckedQuery &q) {
             q.SetRecNo(1030);
             edit(q, 7001);
             q.CommitUpdates();
         },
         7001},
        {"a record inserted",
         [](CheckedQuery &q) {
             q.Next();
             q.Insert();
             setRow(q, 7002, "novo");
             q.Post();
         },
         7002},
        {"the insert reverted", [](CheckedQuery &q) { q.RevertRecord(); }, 1031},
        {"a record deleted", [](CheckedQuery &q) { q.Delete(); }, 1032},
        {"another changed", [&](CheckedQuery &q) { edit(q, 7003); }, 7003},
        {"a record appended", [](CheckedQuery &q) { q.AppendRecord(typedRow(7004)); }, 7004},
        {"the changes applied, in their order",
         [](CheckedQuery &q) {
             q.SetRecNo(2);
             q.ApplyUpdates();
         },
         2},
        // The deleted record comes back before the current one, which keeps its place.
        {"the changes cancelled",
         [](CheckedQuery &q) {
             q.SetRecNo(1040);
             q.CancelUpdates();
         },
         1040},
        {"the deleted record back in its place", [](CheckedQuery &q) { q.SetRecNo(1031); }, 1031},
        {"the changed one as read", [](CheckedQuery &q) { q.Next(); }, 1032},
        {"cached mode left",
         [&](CheckedQuery &q) {
             edit(q, 7005);
             q.SetCachedUpdates(false);
         },
         1032},
    };
    runSteps(*q, steps);
    // The deletion, the change and the append, each checked while it was applied.
    EXPECT_EQ(q->applied, 3);
}

// A calculated field made from the data fields' typed readers: each record's from its own
// values, the current record's or not; the calculation assigned once the rows are read.
TEST_F(CurrentRecord, CalculatedFieldsReadTheRecordBeingCalculated)
{
    auto q = lines("WHERE ID <= 30");
    TField *dobro = q->AddField("DOBRO", ftInteger, 0, fkCalculated);
    q->Open();
    q->OnCalcFields = [&](TDataSet *ds) {
        expectReadersAsValues(*ds, "calculating");
        dobro->SetAsInteger(2 * ds->FieldByName("ID")->AsLargeInt());
    };
    checkInEvents(*q);
    q->SetRecNo(3);
    const std::vector<Step> steps{
        {"rows appended while another is current",
         [](CheckedQuery &q) {
             q.SetRecNo(3);
             q.AppendRecords({{9001, 1.5, "um", QVariant()}, {9002, 2.5, "dois", QVariant()}});
         },
         9002},
        {"an edit posted",
         [](CheckedQuery &q) {
             q.SetRecNo(4);
             q.Edit();
             q.FieldByName("ID")->SetAsInteger(9003);
             q.Post();
         },
         9003},
    };
    runSteps(*q, steps);
    for (const auto &[recNo, id] : std::vector<std::pair<int, int>>{{31, 9001}, {32, 9002}, {4, 9003}}) {
        q->SetRecNo(recNo);
        EXPECT_EQ(q->FieldByName("ID")->AsInteger(), id) << recNo;
        EXPECT_EQ(dobro->AsInteger(), 2 * id) << recNo;
    }
}

// A row being put straight into the store while a record is current: its block's null bits
// grow, a new block is begun at a full one, and a column of whole amounts takes a double (its
// cells read as numbers from then on); the current record reads the same throughout.
TEST_F(CurrentRecord, ARowBeingPutStraightLeavesTheCurrentRecordAsItWas)
{
    struct Case {
        const char *what;
        QString where;
        int lastId;
    };
    const std::vector<Case> cases{
        {"rows within a block", "WHERE ID IN (8, 16, 24)", 24},
        {"a full block", "WHERE ID <= 1024", 1024},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto q = lines(c.where);
        q->Open();
        q->Last();
        TStoredAppend put(*q);
        ASSERT_TRUE(put.Begin());
        expectReadersAsValues(*q, "row begun");
        put.SetFloat(1, 0.5);
        expectReadersAsValues(*q, "a double in its amounts");
        put.SetInt(0, 9000);
        put.SetText(2, u"direto");
        EXPECT_EQ(q->FieldByName("ID")->AsInteger(), c.lastId);
        put.Post();
        EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 9000);
        EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 0.5);
        q->Prior();
        EXPECT_EQ(q->FieldByName("ID")->AsInteger(), c.lastId);
        expectReadersAsValues(*q, "the record before");
    }
}

} // namespace
