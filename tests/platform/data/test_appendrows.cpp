// Rows appended in a batch to a query on the typed-column store: cached rows as inserted
// records that apply sends in order, typed rows read back as the same rows of variants, and
// rows put straight into the store only where AppendRecord would put them as they are.
#include "columnstore_support.h"
#include "fixture/raises.h"
#include "platform/data/storedappend.h"

#include <algorithm>
#include <functional>

namespace {

class Append : public ColumnStore {
protected:
    void SetUp() override
    {
        ColumnStore::SetUp();
        upd = std::make_unique<TUpdateSQL>();
        upd->InsertSQL->SetText("INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME)\n"
                                "VALUES (:CODIGO_BANCO, :CODIGO_AGENCIA, :NOME)");
        q = query("SELECT CODIGO_BANCO, CODIGO_AGENCIA, NOME FROM KORVA_FIN.AGENCIA WHERE CODIGO_BANCO = 237");
        q->SetUpdateObject(upd.get());
    }
    std::vector<QVector<QVariant>> agencias(int n, int from = 1)
    {
        std::vector<QVector<QVariant>> rows;
        for (int i = from; i < from + n; ++i)
            rows.push_back({237, i, QStringLiteral("Agência %1").arg(i)});
        return rows;
    }
    int count() { return scalar("SELECT COUNT(*) FROM KORVA_FIN.AGENCIA WHERE CODIGO_BANCO = 237").toInt(); }
    std::unique_ptr<TUpdateSQL> upd;
    std::unique_ptr<TQuery> q;
};

TEST_F(Append, CachedRowsAreInsertedRecordsThatApplySendsInOrder)
{
    q->SetCachedUpdates(true);
    q->Open();
    int afterPost = 0;
    q->AfterPost = [&](TDataSet *) { ++afterPost; };
    q->AppendRecords(agencias(1500));
    EXPECT_EQ(afterPost, 0);
    EXPECT_EQ(q->RecordCount(), 1500);
    EXPECT_EQ(q->RecNo(), 1500);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Agência 1500");
    EXPECT_EQ(q->UpdateStatus(), usInserted);
    EXPECT_TRUE(q->FieldByName("NOME")->OldValue().isNull());
    q->First();
    EXPECT_EQ(q->FieldByName("CODIGO_AGENCIA")->Value(), QVariant(qint64(1)));
    EXPECT_EQ(q->FieldByName("CODIGO_AGENCIA")->DataType(), ftInteger);
    // An appended record is edited like any other.
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Primeira");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), usInserted);
    trace.clear();
    q->ApplyUpdates();
    ASSERT_EQ(trace.size(), 1500u);
    EXPECT_TRUE(trace[0].Sql.startsWith("INSERT INTO KORVA_FIN.AGENCIA"));
    EXPECT_EQ(trace[0].Params[2].Value.toString(), "Primeira");
    EXPECT_EQ(trace[1499].Params[1].Value.toLongLong(), 1500);
    q->CommitUpdates();
    EXPECT_EQ(count(), 1500);
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.AGENCIA WHERE CODIGO_BANCO = 237 AND CODIGO_AGENCIA = 700"),
              QVariant("Agência 700"));
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(Append, CancelUpdatesDropsTheAppendedRows)
{
    q->SetCachedUpdates(true);
    q->Open();
    q->AppendRecords(agencias(3));
    q->CancelUpdates();
    EXPECT_EQ(q->RecordCount(), 0);
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(Append, ARequiredFieldWithoutValueRefusesTheWholeBatch)
{
    q->SetCachedUpdates(true);
    q->Open();
    q->FieldByName("NOME")->SetRequired(true);
    auto rows = agencias(3);
    rows[2][2] = QVariant();
    try {
        q->AppendRecords(rows);
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains("O campo 'NOME' deve ter um valor")) << qPrintable(e.Message);
    }
    EXPECT_EQ(q->RecordCount(), 0);
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(Append, WithoutCacheEachRowIsSentAndAFailureKeepsTheRowsBeforeIt)
{
    q->Open();
    auto rows = agencias(4);
    rows[2][1] = 2; // the key of the row before it
    EXPECT_TRUE(Raises([&] { q->AppendRecords(rows); }, QStringLiteral("ORA-00001")));
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    EXPECT_EQ(q->FieldByName("CODIGO_AGENCIA")->AsInteger(), 2);
}

// A typed row beside the same row as QVariants (what TRecordValues::Value gives).
QVector<QVariant> ComoValores(const TRecordValues &r)
{
    QVector<QVariant> v;
    for (int i = 0; i < r.Count(); ++i)
        v << r.Value(i);
    return v;
}

// A typed row reads back as the same row appended as QVariants: values that fit their
// fields go in as they are, the others are converted as AppendRecords converts them.
TEST_F(ColumnStore, ATypedRowReadsBackAsTheSameRowOfVariants)
{
    const QString sql = "SELECT CODIGO_BANCO, NOME, SALDO, DATA_ABERTURA FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO < 0";
    auto tipada = query(sql), porValores = query(sql);
    for (TQuery *q : {tipada.get(), porValores.get()}) {
        q->SetCachedUpdates(true);
        q->Open();
    }
    const double dia = dbvalue::DaysFromDateTime(dbvalue::MakeDateTime(QDate(2027, 1, 15)));
    const QString acentos = QStringLiteral("Açúcar & Cia ✓");
    std::vector<TRecordValues> linhas(6);
    for (TRecordValues &r : linhas)
        r.Reset(4);
    linhas[0].SetInt(0, 237), linhas[0].SetText(1, acentos), linhas[0].SetFloat(2, 10.25), linhas[0].SetDays(3, dia);
    linhas[1].SetInt(0, 1), linhas[1].SetInt(2, 7), linhas[1].SetDays(3, dia + 0.5);    // whole number into SALDO
    linhas[2].SetText(0, u"341"), linhas[2].SetText(1, u""), linhas[2].SetText(2, u""); // converted
    linhas[3].SetFloat(0, 12.0), linhas[3].SetText(2, u"1,5");                          // converted
    linhas[4].SetInt(0, 2);                                                             // nulls
    linhas[5].SetInt(0, 3), linhas[5].SetText(1, QStringView(acentos).left(5));
    for (const TRecordValues &r : linhas) {
        tipada->AppendRecord(r);
        porValores->AppendRecords({ComoValores(r)});
    }
    ASSERT_EQ(tipada->RecordCount(), 6);
    ASSERT_EQ(porValores->RecordCount(), 6);
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < 4; ++c) {
            const QString where = QStringLiteral("row %1 column %2").arg(row).arg(c);
            const QVariant got = tipada->Fields->Fields(c)->ValueAt(row),
                           want = porValores->Fields->Fields(c)->ValueAt(row);
            expectSame(got, want, where);
        }
    TField *nome = tipada->FieldByName("NOME"), *saldo = tipada->FieldByName("SALDO");
    TField *abertura = tipada->FieldByName("DATA_ABERTURA"), *codigo = tipada->FieldByName("CODIGO_BANCO");
    EXPECT_EQ(nome->ValueAt(0), QVariant(acentos));
    EXPECT_EQ(saldo->ValueAt(1), QVariant(7.0));
    EXPECT_EQ(abertura->ValueAt(0), QVariant(dbvalue::MakeDateTime(QDate(2027, 1, 15))));
    EXPECT_EQ(abertura->ValueAt(1), QVariant(dbvalue::MakeDateTime(QDate(2027, 1, 15), QTime(12, 0))));
    EXPECT_EQ(codigo->ValueAt(2), QVariant(qint64(341)));
    EXPECT_EQ(nome->ValueAt(2), QVariant(QString(""))); // an empty text stays an empty text
    EXPECT_TRUE(saldo->ValueAt(2).isNull());            // in a number column it is nothing
    EXPECT_EQ(saldo->ValueAt(3), QVariant(1.5));
    EXPECT_TRUE(nome->ValueAt(4).isNull());
    EXPECT_EQ(nome->ValueAt(5), QVariant(QStringLiteral("Açúca")));
    tipada->First();
    for (; !tipada->Eof(); tipada->Next())
        EXPECT_EQ(tipada->UpdateStatus(), usInserted);
}

TEST_F(ColumnStore, ATypedRowThatCannotBeTakenLeavesNothingBehind)
{
    auto q = query("SELECT CODIGO_BANCO, NOME, SALDO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO < 0");
    q->SetCachedUpdates(true);
    q->Open();
    TRecordValues r;
    r.Reset(3);
    r.SetInt(0, 1);
    r.SetText(2, u"dez");
    EXPECT_THROW(q->AppendRecord(r), EConvertError);
    r.SetFloat(2, 10);
    q->FieldByName("NOME")->SetRequired(true);
    EXPECT_TRUE(Raises([&] { q->AppendRecord(r); }, QStringLiteral("O campo 'NOME' deve ter um valor")));
    EXPECT_EQ(q->RecordCount(), 0);
    EXPECT_FALSE(q->UpdatesPending());
    r.SetText(1, u"Novo");
    q->AppendRecord(r);
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Novo");
    EXPECT_EQ(q->FieldByName("SALDO")->AsFloat(), 10.0);
}

// Rows put straight into the store (TStoredAppend) read back as the same rows taken up by
// AppendRecord, value for value and type for type, as inserted records with the cursor on
// the last one.
TEST_F(ColumnStore, RowsPutStraightReadBackAsTypedRowsAppended)
{
    const QString sql = "SELECT CODIGO_BANCO, NOME, SALDO, DATA_ABERTURA FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO < 0";
    auto direta = query(sql), tipada = query(sql);
    for (TQuery *q : {direta.get(), tipada.get()}) {
        q->SetCachedUpdates(true);
        q->Open();
    }
    const double dia = dbvalue::DaysFromDateTime(dbvalue::MakeDateTime(QDate(2027, 1, 15)));
    std::vector<TRecordValues> linhas(5);
    for (TRecordValues &r : linhas)
        r.Reset(4);
    linhas[0].SetInt(0, 237), linhas[0].SetText(1, u"Açúcar & Cia ✓"), linhas[0].SetFloat(2, 10.25),
        linhas[0].SetDays(3, dia);
    linhas[1].SetInt(0, 1), linhas[1].SetInt(2, 7), linhas[1].SetDays(3, dia + 0.5); // whole number into SALDO
    linhas[2].SetInt(0, 2);                                                          // nulls
    linhas[3].SetInt(0, 3), linhas[3].SetText(1, u""), linhas[3].SetFloat(2, -0.01);
    linhas[4].SetInt(0, qint64(1) << 40), linhas[4].SetText(1, u"BANCO DO BRASIL S.A. AG 0001");
    TStoredAppend direto(*direta);
    for (const TRecordValues &r : linhas) {
        ASSERT_TRUE(direto.Begin());
        for (int c = 0; c < r.Count(); ++c) {
            ASSERT_TRUE(direto.Takes(c, r.KindOf(c))) << c;
            switch (r.KindOf(c)) {
            case TRecordValues::Null: break;
            case TRecordValues::Int: direto.SetInt(c, r.IntAt(c)); break;
            case TRecordValues::Float: direto.SetFloat(c, r.FloatAt(c)); break;
            case TRecordValues::Days: direto.SetDays(c, r.FloatAt(c)); break;
            case TRecordValues::Text: direto.SetText(c, r.TextAt(c)); break;
            }
        }
        direto.Post();
        EXPECT_EQ(direta->RecNo(), direta->RecordCount());
        tipada->AppendRecord(r);
    }
    ASSERT_EQ(direta->RecordCount(), int(linhas.size()));
    for (int row = 0; row < direta->RecordCount(); ++row)
        for (int c = 0; c < 4; ++c)
            expectSame(direta->Fields->Fields(c)->ValueAt(row), tipada->Fields->Fields(c)->ValueAt(row),
                       QStringLiteral("row %1 column %2").arg(row).arg(c));
    EXPECT_EQ(direta->FieldByName("SALDO")->ValueAt(1), QVariant(7.0));
    for (direta->First(); !direta->Eof(); direta->Next())
        EXPECT_EQ(direta->UpdateStatus(), usInserted);
}

// What each field takes straight, by its type and whether it is required; a field made
// required afterwards, a reopened query, a read-only one, a record being edited, an update
// object without cached updates or a calculated field: no row is begun, nothing changes.
TEST_F(ColumnStore, ARowIsPutStraightOnlyWhereAppendRecordWouldPutItAsItIs)
{
    using K = TRecordValues;
    const QString sql = "SELECT CODIGO_BANCO, NOME, SALDO, DATA_ABERTURA FROM KORVA_FIN.BANCO";
    {
        auto q = query(sql);
        q->SetCachedUpdates(true);
        q->Open();
        q->FieldByName("CODIGO_BANCO")->SetRequired(true);
        const TStoredAppend d(*q);
        const struct {
            int field;
            std::vector<K::Kind> takes;
        } casos[] = {
            {0, {K::Int}},                    // a required whole number: never null
            {1, {K::Null, K::Text}},          // a text
            {2, {K::Null, K::Int, K::Float}}, // a double takes whole numbers too
            {3, {K::Null, K::Days}},          // a date
        };
        for (const auto &c : casos)
            for (int k = K::Null; k <= K::Text; ++k) {
                const bool want = std::find(c.takes.begin(), c.takes.end(), K::Kind(k)) != c.takes.end();
                EXPECT_EQ(d.Takes(c.field, K::Kind(k)), want) << "field " << c.field << " kind " << k;
            }
    }
    // Each query starts with cached updates and an update object, open on its three banks.
    const struct {
        const char *caso;
        std::function<void(TQuery &)> antes;   // before Open
        std::function<void(TQuery &)> prepara; // after Open and the append's making
    } casos[] = {
        {"a field made required", {}, [](TQuery &q) { q.FieldByName("NOME")->SetRequired(true); }},
        {"reopened",
         {},
         [](TQuery &q) {
             q.Close();
             q.Open();
         }},
        {"read-only", {}, [](TQuery &q) { q.SetReadOnly(true); }},
        {"a record in edit",
         {},
         [](TQuery &q) {
             q.Edit();
             q.FieldByName("NOME")->SetAsString("Editado");
         }},
        {"no cache", [](TQuery &q) { q.SetCachedUpdates(false); }, {}},
        {"a calculated field", [](TQuery &q) { q.AddField("CALCULADO", ftString, 10, fkCalculated); }, {}},
    };
    TUpdateSQL upd;
    for (const auto &c : casos) {
        auto q = query(sql);
        q->SetCachedUpdates(true);
        q->SetUpdateObject(&upd);
        if (c.antes)
            c.antes(*q);
        q->Open();
        TStoredAppend d(*q);
        if (c.prepara)
            c.prepara(*q);
        const TDataSetState estado = q->State();
        const QVariant nome = q->FieldByName("NOME")->Value();
        EXPECT_FALSE(d.Begin()) << c.caso;
        EXPECT_EQ(q->RecordCount(), 3) << c.caso;
        EXPECT_EQ(q->State(), estado) << c.caso;
        EXPECT_EQ(q->FieldByName("NOME")->Value(), nome) << c.caso;
    }
}

// Without cached updates a typed row is sent through the update object like any append.
TEST_F(Append, ATypedRowWithoutCacheIsSentAtOnce)
{
    q->Open();
    TRecordValues r;
    r.Reset(3);
    r.SetInt(0, 237), r.SetInt(1, 42), r.SetText(2, u"Agência típica");
    trace.clear();
    q->AppendRecord(r);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_TRUE(trace[0].Sql.startsWith("INSERT INTO KORVA_FIN.AGENCIA"));
    EXPECT_EQ(scalar("SELECT NOME FROM KORVA_FIN.AGENCIA WHERE CODIGO_BANCO = 237 AND CODIGO_AGENCIA = 42"),
              QVariant("Agência típica"));
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
}

} // namespace
