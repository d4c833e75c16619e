// Rows kept as typed columns: what a data set gives back must be what the session
// delivered, value for value and type for type, across blocks, edits and reopens; the
// batch append and the statements kept on the session.
#include "data_support.h"
#include "fixture/raises.h"
#include "platform/data/dbvalue.h"
#include "platform/data/rowstore.h"
#include "platform/data/storedappend.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <set>

namespace {

quint64 BitsOf(double d)
{
    quint64 u;
    std::memcpy(&u, &d, 8);
    return u;
}

class ColumnStore : public DataTest {
protected:
    // 2500 titles: more than two blocks, with nulls, repeated and empty texts, accents.
    void fillTitles()
    {
        conn->ExecuteScript("CREATE TABLE KORVA_FIN.TITULO_TESTE (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2),"
                            " FORNECEDOR VARCHAR2(60), VENCIMENTO DATE, DOC BLOB);\n");
        for (int i = 1; i <= 2500; ++i) {
            QVector<SqlParam> p{{"ID", ftInteger, i},
                                {"VALOR", ftFloat, i % 7 == 0 ? QVariant() : QVariant(i * 1.25)},
                                {"FORNECEDOR", ftString,
                                 i % 11 == 0      ? QVariant()
                                     : i % 5 == 0 ? QVariant(QString())
                                                  : QVariant(QStringLiteral("Fornecedor Açúcar %1").arg(i / 3))},
                                {"VENCIMENTO", ftDateTime,
                                 i % 13 == 0 ? QVariant()
                                             : QVariant(dbvalue::MakeDateTime(QDate(2026, 1, 1).addDays(i % 400),
                                                                              QTime(i % 24, 0, i % 60)))},
                                {"DOC", ftBlob, i % 3 == 0 ? QVariant(QByteArray("\x00\x01\xff", 3)) : QVariant()}};
            conn->Execute("INSERT INTO KORVA_FIN.TITULO_TESTE VALUES (:ID, :VALOR, :FORNECEDOR, :VENCIMENTO, :DOC)", p);
        }
        conn->Commit();
    }
    static void expectSame(const QVariant &got, const QVariant &want, const QString &where)
    {
        EXPECT_EQ(got.typeId(), want.typeId()) << qPrintable(where);
        EXPECT_EQ(got.isNull(), want.isNull()) << qPrintable(where);
        EXPECT_TRUE(got == want) << qPrintable(where) << " " << qPrintable(got.toString()) << " vs "
                                 << qPrintable(want.toString());
    }
};

TEST_F(ColumnStore, EveryValueComesBackAsTheSessionDeliveredIt)
{
    fillTitles();
    const QString sql = "SELECT ID, VALOR, FORNECEDOR, VENCIMENTO, DOC, VALOR * 2 DOBRO,"
                        " CASE WHEN MOD(ID, 4) = 0 THEN 'quarto' ELSE ID END MISTO"
                        " FROM KORVA_FIN.TITULO_TESTE ORDER BY ID";
    const SqlResult raw = conn->Execute(sql);
    ASSERT_EQ(raw.Rows.size(), 2500);
    auto q = query(sql);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2500);
    ASSERT_EQ(q->FieldCount(), raw.Columns.size());
    for (int c = 0; c < q->FieldCount(); ++c) {
        EXPECT_EQ(q->Fields->Fields(c)->DataType(), raw.Columns[c].DataType) << c;
        EXPECT_EQ(q->Fields->Fields(c)->Size(), raw.Columns[c].Size) << c;
    }
    QByteArray scratch;
    int row = 0;
    for (q->First(); !q->Eof(); q->Next(), ++row) {
        for (int c = 0; c < q->FieldCount(); ++c) {
            TField *f = q->Fields->Fields(c);
            const QVariant &want = raw.Rows[row][c];
            const QString where = QStringLiteral("row %1 column %2").arg(row).arg(f->FieldName());
            expectSame(f->Value(), want, where);
            expectSame(f->ValueAt(row), want, where);
            EXPECT_EQ(f->IsNull(), want.isNull()) << qPrintable(where);
            EXPECT_EQ(f->AsString(), dbvalue::ToString(want, f->DataType())) << qPrintable(where);
            EXPECT_EQ(f->AsUtf8(scratch).toByteArray(), f->AsString().toUtf8()) << qPrintable(where);
            if (c <= 1 || c == 5) {
                EXPECT_EQ(f->AsFloat(), dbvalue::ToFloat(want)) << qPrintable(where);
                EXPECT_EQ(f->AsInteger(), int(dbvalue::ToInt(want))) << qPrintable(where);
            }
            if (c == 3) {
                EXPECT_EQ(f->AsDateTime(), dbvalue::ToDateTime(want)) << qPrintable(where);
                EXPECT_EQ(f->AsDate(), dbvalue::ToDateTime(want).date()) << qPrintable(where);
            }
        }
    }
    EXPECT_EQ(row, 2500);
}

TEST_F(ColumnStore, EditsOldValuesAndCancelWorkOnStoredRows)
{
    auto q = query("SELECT CODIGO_BANCO, NOME, SALDO, DATA_ABERTURA FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    q->SetCachedUpdates(true);
    q->Open();
    q->Next(); // Bradesco
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Bradesco S.A.");
    q->FieldByName("SALDO")->SetAsFloat(7.5);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco S.A.");
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().toString(), "Bradesco");
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco S.A.");
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().toString(), "Bradesco");
    EXPECT_TRUE(q->FieldByName("SALDO")->OldValue().isNull());
    EXPECT_EQ(q->FieldByName("NOME")->ValueAt(1).toString(), "Bradesco S.A.");
    EXPECT_EQ(q->FieldByName("NOME")->ValueAt(0).toString(), "Banco do Brasil");
    // A second change keeps the values as read.
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Bradesco 2");
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().toString(), "Bradesco");
    q->RevertRecord();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Outro");
    q->Post();
    q->Last();
    q->Delete();
    q->CancelUpdates();
    EXPECT_EQ(q->RecordCount(), 3);
    q->Locate("CODIGO_BANCO", 237);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");
    q->Last();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Itaú Unibanco");
    // Committed changes become the values as read.
    q->First();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB");
    q->Post();
    q->CommitUpdates();
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().toString(), "BB");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("BB 2");
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().toString(), "BB");
    q->CancelUpdates();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "BB");
}

TEST_F(ColumnStore, ASessionReusesTheBlocksOfAClosedQuery)
{
    fillTitles();
    auto q = query("SELECT * FROM KORVA_FIN.TITULO_TESTE");
    q->Open();
    q->Close();
    const size_t kept = conn->BlockPool()->KeptBytes();
    EXPECT_GT(kept, size_t(2500 * 5 * 8));
    q->Open();
    EXPECT_LT(conn->BlockPool()->KeptBytes(), kept);
    EXPECT_EQ(q->RecordCount(), 2500);
}

TEST_F(ColumnStore, AColumnWithValuesInFewRowsReadsNullEverywhereElse)
{
    // Values only in a few rows, some blocks without any; a text column and a number.
    const std::set<int> comValor{4, 1030, 1031, 2047, 2048, 3071};
    SqlRowStore store;
    store.Reset(3);
    for (int r = 0; r < 3500; ++r) {
        store.BeginRow();
        store.SetInt(0, r);
        if (comValor.count(r)) {
            store.SetText(1, "Açúcar", qsizetype(strlen("Açúcar")));
            store.SetFloat(2, r + 0.5);
        }
    }
    for (quint32 r = 0; r < store.RowCount(); ++r) {
        const bool tem = comValor.count(int(r)) > 0;
        ASSERT_EQ(store.IsNull(r, 0), false) << r;
        EXPECT_EQ(store.Int(r, 0), qint64(r)) << r;
        EXPECT_EQ(store.IsNull(r, 1), !tem) << r;
        EXPECT_EQ(store.IsNull(r, 2), !tem) << r;
        expectSame(store.Value(r, 1), tem ? QVariant(QStringLiteral("Açúcar")) : QVariant(), QString::number(r));
        expectSame(store.Value(r, 2), tem ? QVariant(r + 0.5) : QVariant(), QString::number(r));
    }
}

TEST_F(ColumnStore, AColumnThatRepeatsOneValueReadsBackEveryRowWhenAnotherComes)
{
    // A column holding one value in a block keeps it once; another value, before or after a
    // full block, with nulls between, one too wide for 32 bits, a double of a whole number's
    // bits, must leave every earlier row as it was. Then the column turns into variants.
    const QDateTime dia = dbvalue::MakeDateTime(QDate(2027, 1, 15));
    const std::vector<std::function<QVariant(int)>> colunas{
        [](int) { return QVariant(qint64(7)); },
        [](int i) { return QVariant(qint64(i < 1500 ? 237 : 341)); },
        [](int i) { return i % 5 == 0 ? QVariant() : QVariant(qint64(i >= 2100 && i < 2110 ? 9 : 5)); },
        [](int i) { return QVariant(qint64(i == 1030 || i == 3 ? qint64(1) << 40 : 56789)); },
        [](int i) { return i % 3 ? QVariant(QStringLiteral("00")) : QVariant(QStringLiteral("AG")); },
        [](int i) { return i == 2600 ? QVariant(QString()) : QVariant(QStringLiteral("FORNECEDOR DE PEÇAS")); },
        [](int i) { return i % 4 == 0 ? QVariant() : QVariant(123.45); },
        // The same 64 bits as a whole number and as a double.
        [](int i) { return i % 2 ? QVariant(qint64(0x4000000000000000LL)) : QVariant(2.0); },
        [&dia](int i) { return i == 1800 ? QVariant(dia.addDays(1)) : QVariant(dia); },
        [](int i) { return i < 1024 ? QVariant() : QVariant(qint64(-3)); },
        // Whole numbers, then a whole double held narrow in later blocks, then one that is not.
        [](int i) { return i < 1024 ? QVariant(qint64(i)) : QVariant(i < 2500 ? 2.0 : 3.5); },
        // Texts of one length that differ at their start or end, accented ones between them.
        [](int i) {
            static const char16_t *const textos[] = {u"00", u"A0", u"A1", u"Aç", u"Aç", u"çA", u"", u"00"};
            return QVariant(QString::fromUtf16(textos[i % 8]));
        },
    };
    const int cols = int(colunas.size()), rows = 3000;
    SqlRowStore store;
    store.Reset(cols);
    for (int i = 0; i < rows; ++i) {
        QVector<QVariant> row;
        for (const auto &f : colunas)
            row.append(f(i));
        store.AppendRow(row);
    }
    auto confere = [&](const char *quando) {
        for (quint32 r = 0; r < quint32(rows); ++r)
            for (int c = 0; c < cols; ++c) {
                const QVariant want = colunas[size_t(c)](int(r));
                ASSERT_EQ(store.IsNull(r, c), want.isNull()) << quando << " row " << r << " column " << c;
                expectSame(store.Value(r, c), want, QStringLiteral("%1 row %2 column %3").arg(quando).arg(r).arg(c));
            }
    };
    confere("typed");
    EXPECT_EQ(store.Kind(7), SqlCellKind::Number);
    EXPECT_EQ(store.Kind(10), SqlCellKind::Number);
    // A text into the number columns: every block's cells become variants.
    QVector<QVariant> textos(cols);
    for (int c : {0, 1, 2})
        textos[c] = QStringLiteral("texto");
    store.AppendRow(textos);
    EXPECT_EQ(store.Kind(0), SqlCellKind::Variant);
    confere("as variants");
    EXPECT_EQ(store.Value(quint32(rows), 2), QVariant(QStringLiteral("texto")));
}

// A text is taken as ASCII eight units at a time, the last eight overlapping the ones
// before: texts of every length up to 40, each again (shared with the one before), with one
// unit changed at each place, and with one unit outside ASCII at each place (U+0080, U+00E9,
// U+0100 and U+2713, which a narrowing to bytes would make other bytes) read back as written.
TEST_F(ColumnStore, TextsOfEveryLengthReadBackWhetherAsciiSharedOrChangedAtAnyPlace)
{
    std::vector<QString> textos;
    for (int n = 0; n <= 40; ++n) {
        QString base;
        for (int i = 0; i < n; ++i)
            base += QChar(char16_t(u'A' + (i * 7 + n) % 26));
        textos.push_back(base);
        textos.push_back(base);
        for (int k = 0; k < n; ++k) {
            QString outro = base;
            outro[k] = QChar(char16_t(u'0' + k % 10));
            textos.push_back(outro);
            textos.push_back(base);
            for (const char16_t u : {u'\u0080', u'\u00e9', u'\u0100', u'\u2713'}) {
                QString largo = base;
                largo[k] = QChar(u);
                textos.push_back(largo);
                textos.push_back(largo);
            }
        }
    }
    SqlRowStore store;
    store.Reset(1);
    for (const QString &t : textos) {
        store.BeginRow();
        store.SetText(0, QStringView(t));
    }
    ASSERT_EQ(store.RowCount(), quint32(textos.size()));
    for (quint32 r = 0; r < store.RowCount(); ++r) {
        ASSERT_EQ(store.Text(r, 0), textos[r]) << "row " << r;
        const QByteArrayView bytes = store.BytesIfSet(r, 0);
        ASSERT_EQ(QByteArray(bytes.data(), bytes.size()), textos[r].toUtf8()) << "row " << r;
    }
}

TEST_F(ColumnStore, AReopenedQueryReadsItsNewTextsInTheBlocksItReuses)
{
    // The same lengths in the same cells of a reused block: only the bytes differ.
    auto q = query("SELECT NOME FROM KORVA_FIN.AGENCIA ORDER BY CODIGO_BANCO, CODIGO_AGENCIA");
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Centro");
    q->Close();
    conn->Execute("UPDATE KORVA_FIN.AGENCIA SET NOME = 'Sertao' WHERE NOME = 'Centro'");
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Sertao");
    EXPECT_EQ(q->FieldByName("NOME")->Value().toString(), "Sertao");
    q->Next();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Savassi");
}

TEST_F(ColumnStore, FieldsAreFoundByNameInAnyCaseInWideAndNarrowQueries)
{
    // A narrow query finds its fields by comparing, a wide one through its index: both
    // the same way, accents and a second column of the same name included.
    for (const int columns : {3, 40}) {
        SCOPED_TRACE(columns);
        QStringList items;
        for (int i = 0; i < columns; ++i)
            items << QStringLiteral("%1 COLUNA_%1").arg(i);
        items << QStringLiteral("'x' \"Situação\"") << QStringLiteral("7 COLUNA_1");
        auto q = query("SELECT " + items.join(", ") + " FROM DUAL");
        q->Open();
        EXPECT_EQ(q->FieldByName("coluna_2")->AsInteger(), 2);
        EXPECT_EQ(q->FieldByName("Coluna_1")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("COLUNA_1_1")->AsInteger(), 7);
        EXPECT_EQ(q->FieldByName("SITUAÇÃO")->AsString(), "x");
        EXPECT_EQ(q->FindField("COLUNA_99"), nullptr);
        EXPECT_TRUE(Raises([&] { q->FieldByName("nada"); }, "Field 'nada' not found"));
    }
}

TEST_F(ColumnStore, AStoreTakesAMixedColumnAsValuesOfTheirOwnType)
{
    SqlRowStore store;
    store.Reset(2);
    const QVector<QVector<QVariant>> rows{
        {qint64(1), QString("a")},
        {QVariant(), QString("a")},
        {2.5, QByteArray("b")},
        {QString(""), QVariant()},
        {dbvalue::MakeDateTime(QDate(2025, 2, 22)), QString("a")},
    };
    for (const auto &r : rows)
        store.AppendRow(r);
    ASSERT_EQ(store.RowCount(), quint32(rows.size()));
    EXPECT_EQ(store.Kind(0), SqlCellKind::Variant);
    EXPECT_EQ(store.Kind(1), SqlCellKind::Variant);
    for (quint32 r = 0; r < store.RowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            expectSame(store.Value(r, c), rows[int(r)][c], QStringLiteral("%1/%2").arg(r).arg(c));
            EXPECT_EQ(store.IsNull(r, c), rows[int(r)][c].isNull());
        }
}

TEST_F(ColumnStore, WholeNumbersAndDoublesShareAColumnAndKeepTheirTypes)
{
    // As SQLite gives a NUMBER column: 100 as a whole number, 100.5 as a double. The
    // first kind seen changes across blocks; then a text makes the column variants.
    for (const bool doublesFirst : {true, false}) {
        SCOPED_TRACE(doublesFirst);
        SqlRowStore store;
        store.Reset(2);
        std::vector<QVariant> want;
        for (int i = 0; i < 2500; ++i) {
            const bool late = i >= 1500;
            QVariant v;
            if (i % 17 == 0)
                v = QVariant();
            else if (late && i % 3 == 0)
                v = doublesFirst ? QVariant(qint64(i) * 1000000007LL) : QVariant(i + 0.25);
            else
                v = doublesFirst ? QVariant(i * 1.5) : QVariant(qint64(-i));
            want.push_back(v);
            store.AppendRow({v, QString("x")});
        }
        EXPECT_EQ(store.Kind(0), SqlCellKind::Number);
        EXPECT_EQ(store.Kind(1), SqlCellKind::Text);
        for (quint32 r = 0; r < store.RowCount(); ++r) {
            expectSame(store.Value(r, 0), want[r], QStringLiteral("row %1").arg(r));
            EXPECT_EQ(store.IsNull(r, 0), want[r].isNull()) << r;
        }
        store.AppendRow({QString("texto"), QString("x")});
        EXPECT_EQ(store.Kind(0), SqlCellKind::Variant);
        for (quint32 r = 0; r < quint32(want.size()); ++r)
            expectSame(store.Value(r, 0), want[r], QStringLiteral("as variants, row %1").arg(r));
        expectSame(store.Value(quint32(want.size()), 0), QVariant(QString("texto")), "the text");
    }
}

// Amounts are kept in hundredths where that gives the same double back: every double comes
// back bit for bit, whether it fits (cents, whole values) or not (a third, -0.0, the
// infinities, a denormal, past 32 bits of hundredths), in blocks that start with one value,
// keep 32-bit cells, or move to 64 bits mid-block; alone in a column and beside whole numbers.
TEST_F(ColumnStore, DoublesComeBackBitForBitWhetherTheyFitInHundredthsOrNot)
{
    const std::vector<double> fitting{0.01, 1.25, -3.07, 21474836.47, -21474836.48, 100.0, 0.1, 99999.99, 0.0};
    const std::vector<double> other{1.0 / 3,
                                    0.1 + 0.2,
                                    -0.0,
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    5e-324,
                                    21474836.48,
                                    1e18,
                                    123456.789,
                                    -0.005};
    for (const bool withWhole : {false, true}) {
        SCOPED_TRACE(withWhole);
        SqlRowStore store;
        store.Reset(1);
        std::vector<QVariant> want;
        for (int i = 0; i < 3200; ++i) {
            QVariant v;
            if (i % 29 == 0)
                v = QVariant();
            else if (i >= 2048 && i < 2100)
                v = QVariant(7.77); // the third block starts with one value
            else if (withWhole && i % 5 == 0)
                v = QVariant(qint64(i) * 3);
            else if ((i >= 1300 && i % 7 == 0) || i == 3100)
                v = QVariant(other[size_t(i) % other.size()]); // from the middle of the second block
            else
                v = QVariant(fitting[size_t(i) % fitting.size()] * (i % 2 ? 1 : -1));
            want.push_back(v);
            store.AppendRow({v});
        }
        EXPECT_EQ(store.Kind(0), withWhole ? SqlCellKind::Number : SqlCellKind::Float);
        for (quint32 r = 0; r < store.RowCount(); ++r) {
            SCOPED_TRACE(r);
            const QVariant &w = want[r];
            const QVariant got = store.Value(r, 0);
            ASSERT_EQ(got.typeId(), w.typeId());
            if (w.isNull())
                continue;
            if (w.typeId() == QMetaType::LongLong) {
                EXPECT_EQ(got.toLongLong(), w.toLongLong());
                continue;
            }
            EXPECT_EQ(BitsOf(got.toDouble()), BitsOf(w.toDouble())) << w.toDouble();
            double d = 0;
            quint64 cell = 0;
            if (withWhole) {
                ASSERT_TRUE(store.NumberIfSet(r, 0, d));
            } else {
                ASSERT_TRUE(store.CellIfSetAs<SqlCellKind::Float>(r, 0, cell));
                d = SqlRowStore::FloatOfCell(cell);
            }
            EXPECT_EQ(BitsOf(d), BitsOf(w.toDouble())) << w.toDouble();
        }
    }
}

// A value a double's width from a hundredth (either side, either sign, near the ends of 32
// bits and below a power of two, where doubles lie closer), a tiny one and -0.0 must not pass
// for the hundredth beside them when they meet a column kept in hundredths (the test above
// meets most of its misfits in a column already moved to 64 bits); true hundredths still do.
TEST_F(ColumnStore, AmountsNextToAHundredthAreNotTakenForIt)
{
    struct Case {
        const char *name;
        double value;
    };
    const Case cases[] = {
        {"above 0.01", std::nextafter(0.01, 1.0)},
        {"below 0.01", std::nextafter(0.01, 0.0)},
        {"0.1 + 0.2", 0.1 + 0.2},
        {"toward zero from -3.07", std::nextafter(-3.07, 0.0)},
        {"away from zero from -3.07", std::nextafter(-3.07, -4.0)},
        {"below 21474836.47", std::nextafter(21474836.47, 0.0)},
        {"below -21474836.48", std::nextafter(-21474836.48, -1e9)},
        {"below 0.25, a power of two", std::nextafter(0.25, 0.0)},
        {"above 0.25", std::nextafter(0.25, 1.0)},
        {"below 512", std::nextafter(512.0, 0.0)},
        {"2^-7, between hundredths", 0.0078125},
        {"tiny", -1e-300},
        {"denormal", 5e-324},
        {"-0.0", -0.0},
        {"half a hundredth", 0.005},
        // these fit
        {"0.01", 0.01},
        {"-3.07", -3.07},
        {"21474836.47", 21474836.47},
        {"-21474836.48", -21474836.48},
        {"0.25", 0.25},
        {"512", 512.0},
        {"0.0", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SqlRowStore store;
        store.Reset(1);
        // The column is in hundredths (the first two values) when the value comes, and after it.
        const double rows[] = {1.25, 2.5, c.value, 3.75, c.value};
        for (const double v : rows) {
            store.BeginRow();
            store.SetFloat(0, v);
        }
        for (quint32 r = 0; r < 5; ++r) {
            quint64 cell = 0;
            ASSERT_TRUE(store.CellIfSetAs<SqlCellKind::Float>(r, 0, cell));
            EXPECT_EQ(cell, BitsOf(rows[r])) << r;
            EXPECT_EQ(BitsOf(store.Value(r, 0).toDouble()), BitsOf(rows[r])) << r;
        }
    }
}

// A Number column's block says whether its values are all whole numbers or all doubles; only
// a block of both keeps a bit per row. Each case's values come back with their own type and
// bits: blocks of one kind, blocks that turn mixed mid-block either way, whole 0 and double 0.0
// (the same cell) side by side, nulls anywhere, and columns that become Number in a late
// block, one of whose earlier blocks holds no value at all.
TEST_F(ColumnStore, ANumberColumnsBlocksOfOneKindAndOfBothReadBackEachValueAsItCame)
{
    struct Case {
        const char *name;
        std::function<QVariant(int)> value; // row r's value; a null QVariant for null
    };
    const std::vector<Case> cases{
        {"whole, doubles, then mixed mid-block",
         [](int r) {
             if (r % 13 == 0)
                 return QVariant();
             if (r < 1024 || (r >= 2048 && (r < 2600 || r % 2)))
                 return QVariant(qint64(r) * 7);
             return QVariant(r + 0.5);
         }},
        {"doubles, then whole from mid-block on",
         [](int r) {
             if (r % 11 == 3)
                 return QVariant();
             if (r < 1500)
                 return QVariant(r * 0.01);
             return QVariant(qint64(-r));
         }},
        {"whole 0 and double 0.0",
         [](int r) {
             if (r % 17 == 0)
                 return QVariant();
             if (r < 1024 || (r < 2048 && r % 3 == 0))
                 return QVariant(qint64(0));
             return QVariant(0.0);
         }},
        {"a block that starts null, one value, then the other kind",
         [](int r) {
             const int i = r % 1024;
             if (i < 100 || i % 7 == 0)
                 return QVariant();
             return i < 600 ? QVariant(5.25) : QVariant(qint64(5));
         }},
        {"whole numbers made Number by a late double, a block without values",
         [](int r) {
             if ((r >= 1024 && r < 2048) || r % 19 == 0)
                 return QVariant();
             return r == 2900 ? QVariant(1.0 / 3) : QVariant(qint64(r) << 35);
         }},
        {"doubles made Number by a late whole number, a block without values",
         [](int r) {
             if ((r >= 1024 && r < 2048) || r % 19 == 0)
                 return QVariant();
             return r == 2500 || r == 3000 ? QVariant(qint64(r)) : QVariant(r * 1.25);
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        SqlRowStore store;
        store.Reset(2);
        std::vector<QVariant> want;
        for (int r = 0; r < 3100; ++r) {
            want.push_back(k.value(r));
            store.AppendRow({want.back(), QVariant(qint64(r))});
        }
        ASSERT_EQ(store.Kind(0), SqlCellKind::Number);
        auto check = [&](const char *as) {
            for (quint32 r = 0; r < store.RowCount(); ++r) {
                SCOPED_TRACE(QStringLiteral("%1, row %2").arg(as).arg(r).toStdString());
                const QVariant &w = want[r];
                const QVariant got = store.Value(r, 0);
                ASSERT_EQ(got.typeId(), w.typeId());
                ASSERT_EQ(store.IsNull(r, 0), w.isNull());
                if (w.isNull())
                    continue;
                const bool isDouble = w.typeId() == QMetaType::Double;
                if (isDouble)
                    EXPECT_EQ(BitsOf(got.toDouble()), BitsOf(w.toDouble()));
                else
                    EXPECT_TRUE(got == w) << qPrintable(got.toString());
                if (store.Kind(0) != SqlCellKind::Number)
                    continue;
                EXPECT_EQ(store.IsDouble(r, 0), isDouble);
                double d = 0;
                ASSERT_TRUE(store.NumberIfSet(r, 0, d));
                EXPECT_EQ(BitsOf(d), BitsOf(isDouble ? w.toDouble() : double(w.toLongLong())));
            }
        };
        check("as numbers");
        want.emplace_back(QString("texto"));
        store.AppendRow({want.back(), QVariant()});
        ASSERT_EQ(store.Kind(0), SqlCellKind::Variant);
        check("as variants");
    }
}

// Whole numbers and whole days are kept as 16-bit differences from their block's first
// value while they fit: each case's values come back exactly, at the edges of the 16-bit
// form (32767 above and 32768 below the block's first value, a difference that only fits
// counted round 64 bits), past them (to 32 bits, to 64), with nulls anywhere, in blocks that
// start with one value, change form mid-block, or start 16-bit again after a wide one.
TEST_F(ColumnStore, WholeNumbersAndDaysInSixteenBitCellsComeBackExactly)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max(), kMin = std::numeric_limits<qint64>::min();
    struct Case {
        const char *name;
        bool days;
        // The value of row r of the case; nullopt for null.
        std::function<std::optional<double>(int)> day;
        std::function<std::optional<qint64>(int)> whole;
    };
    auto none = [](int) { return std::optional<double>(); };
    auto noWhole = [](int) { return std::optional<qint64>(); };
    const std::vector<Case> cases{
        {"edges of 16 bits", false, none,
         [](int r) -> std::optional<qint64> {
             const qint64 base = 1000000 * qint64(r / 1024 + 1);
             switch (r % 4) {
             case 0: return base;
             case 1: return base + 32767;
             case 2: return base - 32768;
             default: return r % 7 ? std::optional<qint64>(base + r % 1024) : std::nullopt;
             }
         }},
        {"past 16 bits mid-block, then past 32", false, none,
         [](int r) -> std::optional<qint64> {
             if (r % 1024 == 500)
                 return r + 32768; // to 32 bits
             if (r == 1800)
                 return qint64(1) << 40; // to 64 bits
             if (r % 1024 == 600)
                 return r - 32769;
             return r % 13 ? std::optional<qint64>(r) : std::nullopt;
         }},
        {"round 64 bits", false, none,
         [=](int r) -> std::optional<qint64> {
             switch (r % 5) {
             case 0: return kMax;
             case 1: return kMin; // kMax + 1 counted round
             case 2: return kMin + 32766;
             case 3: return kMax - 32768;
             default: return std::nullopt;
             }
         }},
        {"one value, then another late in the block", false, none,
         [](int r) -> std::optional<qint64> {
             if (r % 1024 == 0)
                 return std::nullopt; // a block whose first row is null
             return r % 1024 < 1000 ? -7 : -7 - 32768;
         }},
        {"days at the edges", true,
         [](int r) -> std::optional<double> {
             const int block = r / 1024;
             const double base = 46000.0 + block;
             switch (r % 4) {
             case 0: return base;
             case 1: return base + 32767;
             case 2: return base - 32768;
             default: return r % 11 ? std::optional<double>(base + r % 1024) : std::nullopt;
             }
         },
         noWhole},
        {"days with a time, -0.0 and past 16 bits", true,
         [](int r) -> std::optional<double> {
             if (r % 1024 == 300)
                 return 46000.5; // a time of day: to 64 bits
             if (r == 2100)
                 return -0.0;
             if (r % 1024 == 200)
                 return 46000 + 32768.0; // to 32 bits
             if (r == 2500)
                 return 2958465; // 9999-12-31
             if (r == 2600)
                 return -693593; // 0001-01-01
             return r % 17 ? std::optional<double>(r < 1024 ? 0 : 46000 - r % 1024) : std::nullopt;
         },
         noWhole},
        {"days before 1899-12-30, in 16 and 32 bits", true,
         [](int r) -> std::optional<double> {
             if (r % 1024 == 700)
                 return -693593; // to 32 bits
             if (r == 2900 || r == 2901)
                 return r == 2900 ? 3e6 : -3e6;
             return r % 19 ? std::optional<double>(-5 - r % 1024) : std::nullopt;
         },
         noWhole},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        SqlRowStore store;
        store.Reset(2);
        constexpr int kRows = 3300; // the last block part full
        for (int r = 0; r < kRows; ++r) {
            store.BeginRow();
            store.SetInt(1, r); // a column beside it
            if (k.days) {
                if (const auto d = k.day(r))
                    store.SetDays(0, *d);
            } else if (const auto v = k.whole(r)) {
                store.SetInt(0, *v);
            }
        }
        ASSERT_EQ(store.Kind(0), k.days ? SqlCellKind::Days : SqlCellKind::Int);
        for (int r = 0; r < kRows; ++r) {
            SCOPED_TRACE(r);
            const quint32 row = quint32(r);
            quint64 cell = 0;
            EXPECT_EQ(store.Int(row, 1), r);
            if (k.days) {
                const auto d = k.day(r);
                ASSERT_EQ(store.IsNull(row, 0), !d);
                ASSERT_EQ(store.CellIfSetAs<SqlCellKind::Days>(row, 0, cell), bool(d));
                // A whole day straight from its narrow cell, any other as its cell.
                qint64 day = 0;
                quint64 other = 0;
                const int got = store.DayIfSet(row, 0, day, other);
                ASSERT_EQ(got == 0, !d);
                if (!d)
                    continue;
                EXPECT_EQ(cell, BitsOf(*d)) << *d;
                EXPECT_EQ(BitsOf(store.Days(row, 0)), BitsOf(*d)) << *d;
                EXPECT_EQ(store.Value(row, 0), dbvalue::DateTimeFromDays(*d));
                EXPECT_EQ(got == 1 ? BitsOf(double(day)) : other, BitsOf(*d)) << *d;
                if (got == 1) {
                    EXPECT_EQ(dbvalue::DateFromDay(day), dbvalue::DateFromDays(*d)) << *d;
                }
            } else {
                const auto v = k.whole(r);
                ASSERT_EQ(store.IsNull(row, 0), !v);
                ASSERT_EQ(store.CellIfSetAs<SqlCellKind::Int>(row, 0, cell), bool(v));
                if (!v)
                    continue;
                EXPECT_EQ(qint64(cell), *v);
                EXPECT_EQ(store.Int(row, 0), *v);
                const QVariant got = store.Value(row, 0);
                EXPECT_EQ(got.typeId(), QMetaType::LongLong);
                EXPECT_EQ(got.toLongLong(), *v);
            }
        }
    }
}

// A block keeps, per column, where its cells are and how many beside the cells themselves:
// each case moves one column through the forms a block's cells take (one value for the
// whole column, 16-bit, 32-bit and wide cells, each move in the middle of a block, a first
// value late in a block) and every value reads back through the store's readers; then the
// same store, its blocks back from the pool, is filled again with another case's values.
TEST_F(ColumnStore, AColumnsCellsReadBackThroughEveryChangeOfTheirForm)
{
    struct Case {
        const char *name;
        // The value of row r; an invalid QVariant for null.
        std::function<QVariant(int)> value;
    };
    const QString longText(300, u'x');
    const std::vector<Case> cases{
        {"first value late in each block", [](int r) { return r % 1024 < 900 ? QVariant() : QVariant(qint64(r)); }},
        {"one value, then 16-bit cells", [](int r) { return QVariant(qint64(r % 1024 < 400 ? 7 : r % 1024)); }},
        {"16-bit, then 32-bit cells",
         [](int r) { return QVariant(qint64(r % 1024 < 300 ? r : (r % 1024 == 300 ? 1 << 20 : -r))); }},
        {"32-bit, then wide cells",
         [](int r) { return QVariant(qint64(r % 1024 < 200 ? 100000 + r * 70000 : (qint64(1) << 40) + r)); }},
        {"amounts: one value no hundredths give, then wide",
         [](int r) { return QVariant(r % 1024 < 300 ? 1 / 3.0 : r / 7.0); }},
        {"amounts: one value, hundredths, then wide",
         [](int r) { return QVariant(r % 1024 < 100 ? 2.5 : (r % 1024 < 600 ? r * 0.25 : r / 3.0)); }},
        {"texts: one, then 32-bit cells, then wide",
         [&](int r) {
             if (r % 1024 < 150)
                 return QVariant(QStringLiteral("igual"));
             return QVariant(r % 1024 == 700 ? longText : QStringLiteral("texto %1").arg(r));
         }},
        {"days: one, 16-bit, then wide",
         [](int r) {
             const int i = r % 1024;
             return QVariant(dbvalue::DateTimeFromDays(i < 50 ? 46000.0 : (i < 800 ? 46000.0 + i : 46000.5 + i)));
         }},
    };
    auto pool = std::make_shared<SqlBlockPool>();
    SqlRowStore store(pool);
    constexpr int kRows = 2600; // the last block part full
    for (int round = 0; round < 2; ++round) {
        for (size_t n = 0; n < cases.size(); ++n) {
            // The second round writes each case into the blocks another case left in the pool.
            const Case &k = cases[round ? cases.size() - 1 - n : n];
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(QLatin1String(k.name)).arg(round).toStdString());
            store.Reset(3);
            for (int r = 0; r < kRows; ++r) {
                store.BeginRow();
                store.SetInt(0, r);
                store.SetVariant(1, k.value(r));
                if (r % 3 == 0)
                    store.SetText(2, QStringLiteral("ao lado %1").arg(r));
            }
            int wrong = 0;
            for (int r = 0; r < kRows; ++r) {
                const quint32 row = quint32(r);
                const QVariant want = k.value(r);
                const QVariant got = store.Value(row, 1);
                wrong += got.isNull() != !want.isValid() || (want.isValid() && got != want);
                wrong += store.Int(row, 0) != r;
                wrong += store.IsNull(row, 2) != (r % 3 != 0);
                if (r % 3 == 0)
                    wrong += store.Text(row, 2) != QStringLiteral("ao lado %1").arg(r);
                if (!want.isValid())
                    continue;
                quint64 cell = 0;
                switch (store.Kind(1)) {
                case SqlCellKind::Int:
                    wrong += !store.CellIfSetAs<SqlCellKind::Int>(row, 1, cell) || qint64(cell) != want.toLongLong();
                    break;
                case SqlCellKind::Float:
                    wrong += !store.CellIfSetAs<SqlCellKind::Float>(row, 1, cell) || cell != BitsOf(want.toDouble());
                    break;
                case SqlCellKind::Text:
                    wrong += store.BytesIfSetAs<SqlCellKind::Text>(row, 1).toByteArray() != want.toString().toUtf8();
                    break;
                case SqlCellKind::Days: {
                    const double days = dbvalue::DaysFromDateTime(want.toDateTime());
                    qint64 day = 0;
                    const int form = store.DayIfSet(row, 1, day, cell);
                    wrong += form == 0 || (form == 1 ? BitsOf(double(day)) : cell) != BitsOf(days);
                    wrong += !store.CellIfSetAs<SqlCellKind::Days>(row, 1, cell) || cell != BitsOf(days);
                    break;
                }
                default: ADD_FAILURE() << "kind " << int(store.Kind(1)); break;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// A text goes into its block's arena in words or 16-byte moves by its length: every length
// from none to 40 bytes, and long ones, comes back byte for byte beside the texts written
// before and after it, given as UTF-8 or as a QString.
TEST_F(ColumnStore, TextsOfEveryLengthComeBackByteForByte)
{
    std::vector<int> lengths;
    for (int n = 0; n <= 40; ++n)
        lengths.push_back(n);
    for (int n : {63, 64, 65, 255, 256, 300})
        lengths.push_back(n);
    // A text of n bytes, different at each place and from row to row.
    auto textOf = [](int n, int row) {
        QByteArray t(n, '\0');
        for (int i = 0; i < n; ++i)
            t[i] = char('A' + (i * 7 + row) % 26);
        return t;
    };
    for (const bool asQString : {false, true}) {
        SCOPED_TRACE(asQString ? "as QString" : "as UTF-8");
        SqlRowStore store;
        store.Reset(2);
        int row = 0;
        for (int pass = 0; pass < 3; ++pass)
            for (int n : lengths) {
                store.BeginRow();
                const QByteArray t = textOf(n, row);
                if (asQString)
                    store.SetText(0, QString::fromLatin1(t));
                else
                    store.SetText(0, t.constData(), t.size());
                // A second column of every length in the other order.
                const QByteArray u = textOf(lengths[lengths.size() - 1 - size_t(row) % lengths.size()], row + 1);
                store.SetText(1, u.constData(), u.size());
                ++row;
            }
        int wrong = 0;
        for (int r = 0; r < row; ++r) {
            const int n = lengths[size_t(r) % lengths.size()];
            const int m = lengths[lengths.size() - 1 - size_t(r) % lengths.size()];
            wrong += store.BytesIfSet(quint32(r), 0).toByteArray() != textOf(n, r);
            wrong += store.BytesIfSet(quint32(r), 1).toByteArray() != textOf(m, r + 1);
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A column of whole numbers in 16-bit cells that later takes a double (a Number column) or a
// text (a column of values) reads every earlier value back as it was.
TEST_F(ColumnStore, SixteenBitCellsReadTheSameAfterTheColumnChangesKind)
{
    for (const QVariant &late : {QVariant(2.5), QVariant(QStringLiteral("texto")), QVariant(qint64(1) << 35)}) {
        SCOPED_TRACE(qPrintable(late.toString()));
        SqlRowStore store;
        store.Reset(1);
        std::vector<QVariant> want;
        for (int r = 0; r < 2600; ++r) {
            const QVariant v = r == 2300 ? late
                : r % 9 == 0             ? QVariant()
                                         : QVariant(qint64(r % 1024 == 1 ? -20000 : r * 3));
            want.push_back(v);
            store.AppendRow({v});
        }
        for (quint32 r = 0; r < store.RowCount(); ++r) {
            SCOPED_TRACE(r);
            const QVariant got = store.Value(r, 0);
            EXPECT_EQ(got.typeId(), want[r].typeId());
            EXPECT_TRUE(got == want[r]) << qPrintable(got.toString());
            // A Number column's reader of doubles reads its whole numbers too.
            double d = 0;
            if (store.Kind(0) == SqlCellKind::Number && !want[r].isNull()) {
                ASSERT_TRUE(store.NumberIfSet(r, 0, d));
                EXPECT_EQ(d, want[r].toDouble());
            }
        }
    }
}

// Through a query: ids and dates kept 16-bit read back through every typed reader, browsing
// and in edit; an edited and an inserted record read their own values, the others theirs.
TEST_F(ColumnStore, SixteenBitCellsReadBackThroughTheFieldsAndAfterEdits)
{
    conn->ExecuteScript("CREATE TABLE KORVA_FIN.DIA_TESTE (ID NUMBER(10) PRIMARY KEY, DIA DATE, SEQ NUMBER(10));\n");
    const QDate base(2026, 1, 1);
    auto dayOf = [&](int i) { return base.addDays(i % 1024 == 7 ? 32767 : i % 1024 == 8 ? -32768 : i % 400); };
    for (int i = 1; i <= 2100; ++i)
        conn->Execute("INSERT INTO KORVA_FIN.DIA_TESTE VALUES (:ID, :DIA, :SEQ)",
                      {{"ID", ftInteger, i},
                       {"DIA", ftDateTime, i % 31 == 0 ? QVariant() : QVariant(dbvalue::MakeDateTime(dayOf(i)))},
                       {"SEQ", ftInteger, i % 1024 == 9 ? 40000 + i : 100 - i}});
    conn->Commit();
    auto q = query("SELECT ID, DIA, SEQ FROM KORVA_FIN.DIA_TESTE ORDER BY ID");
    q->SetCachedUpdates(true);
    q->Open();
    TField *id = q->FieldByName("ID"), *dia = q->FieldByName("DIA"), *seq = q->FieldByName("SEQ");
    auto expectRow = [&](int i) {
        EXPECT_EQ(id->AsInteger(), i);
        EXPECT_EQ(seq->AsLargeInt(), i % 1024 == 9 ? 40000 + i : 100 - i);
        EXPECT_EQ(seq->AsFloat(), double(i % 1024 == 9 ? 40000 + i : 100 - i));
        EXPECT_EQ(dia->IsNull(), i % 31 == 0);
        EXPECT_EQ(dia->AsDate(), i % 31 == 0 ? QDate() : dayOf(i));
        EXPECT_EQ(dia->AsDateTime(), i % 31 == 0 ? QDateTime() : dbvalue::MakeDateTime(dayOf(i)));
    };
    int i = 1;
    for (q->First(); !q->Eof(); q->Next(), ++i) {
        SCOPED_TRACE(i);
        expectRow(i);
        if (i % 300 == 7) {
            q->Edit();
            expectRow(i);
            q->Cancel();
        }
    }
    q->Locate("ID", 1031);
    q->Edit();
    seq->SetAsInteger(qint64(1) << 40);
    dia->SetAsDateTime(dbvalue::MakeDateTime(QDate(1850, 5, 5)));
    q->Post();
    q->Append();
    id->SetAsInteger(5000);
    seq->SetAsInteger(-5);
    q->Post();
    for (q->First(), i = 1; !q->Eof(); q->Next(), ++i) {
        SCOPED_TRACE(i);
        if (i == 1031) {
            EXPECT_EQ(seq->AsLargeInt(), qint64(1) << 40);
            EXPECT_EQ(dia->AsDate(), QDate(1850, 5, 5));
        } else if (i == 2101) {
            EXPECT_EQ(id->AsInteger(), 5000);
            EXPECT_EQ(seq->AsLargeInt(), -5);
            EXPECT_TRUE(dia->IsNull());
        } else {
            expectRow(i);
        }
    }
    EXPECT_EQ(i, 2102);
}

TEST_F(ColumnStore, TypedReadersOfANumberColumnReadEachCellByItsKind)
{
    auto q = query("SELECT 1 ID, 100 VALOR FROM DUAL UNION ALL SELECT 2, 100.5 FROM DUAL UNION ALL "
                   "SELECT 3, NULL FROM DUAL UNION ALL SELECT 4, -7 FROM DUAL ORDER BY 1");
    q->Open();
    TField *valor = q->FieldByName("VALOR");
    const std::vector<std::pair<double, bool>> esperado{{100, false}, {100.5, false}, {0, true}, {-7, false}};
    for (const auto &[f, nulo] : esperado) {
        SCOPED_TRACE(q->RecNo());
        EXPECT_EQ(valor->AsFloat(), f);
        EXPECT_EQ(valor->AsLargeInt(), nulo ? 0 : dbvalue::ToInt(valor->Value()));
        EXPECT_EQ(valor->IsNull(), nulo);
        EXPECT_EQ(valor->AsString(), dbvalue::ToString(valor->Value(), valor->DataType()));
        if (!nulo) {
            EXPECT_EQ(valor->Value().typeId(), f == 100.5 ? QMetaType::Double : QMetaType::LongLong);
        }
        q->Next();
    }
}

// Cells kept in 32 bits, cells moved to 64 bits mid-block (a number past 32 bits, a text of
// 256 bytes or more, a date with a time) and a block's one value kept once for a whole
// column, then written out when another comes, read alike through every typed reader,
// browsing and while the record is in edit.
TEST_F(ColumnStore, TypedReadersReadNarrowAndWideCellsAlike)
{
    conn->ExecuteScript("CREATE TABLE KORVA_FIN.CELULA_TESTE (ID NUMBER(10) PRIMARY KEY, GRANDE NUMBER(18),"
                        " TEXTO VARCHAR2(400), DIA DATE, BANCO NUMBER(5), SITUACAO VARCHAR2(1), VENC DATE);\n");
    const QDate base(2026, 3, 1);
    for (int i = 1; i <= 2300; ++i) {
        // Rows 700 and 1900: values that do not fit 32 bits; every 97th row null.
        const bool wide = i == 700 || i == 1900;
        const QVariant grande = i % 97 == 0 ? QVariant() : QVariant(wide ? qint64(1) << 40 | i : qint64(-i));
        const QVariant texto = i % 97 == 0 ? QVariant()
            : wide                         ? QVariant(QString(300, QChar(u'ç')) + QString::number(i))
                                           : QVariant(QStringLiteral("nº %1").arg(i));
        const QVariant dia = i % 97 == 0
            ? QVariant()
            : QVariant(dbvalue::MakeDateTime(base.addDays(i), wide ? QTime(13, 45, 10) : QTime(0, 0)));
        // One value per block, another from row 1500, 2000 to 2010 or at row 1800.
        const QVariant banco = i <= 1500 ? 237 : 341;
        const QVariant situacao = i % 97 == 0 ? QVariant() : QVariant(i > 2000 && i < 2010 ? "B" : "A");
        const QVariant venc = dbvalue::MakeDateTime(base.addDays(i == 1800 ? 1 : 0));
        conn->Execute("INSERT INTO KORVA_FIN.CELULA_TESTE VALUES (:ID, :GRANDE, :TEXTO, :DIA, :BANCO, :SITUACAO,"
                      " :VENC)",
                      {{"ID", ftInteger, i},
                       {"GRANDE", ftFloat, grande},
                       {"TEXTO", ftString, texto},
                       {"DIA", ftDateTime, dia},
                       {"BANCO", ftInteger, banco},
                       {"SITUACAO", ftString, situacao},
                       {"VENC", ftDateTime, venc}});
    }
    conn->Commit();
    const QString sql = "SELECT GRANDE, TEXTO, DIA, BANCO, SITUACAO, VENC FROM KORVA_FIN.CELULA_TESTE ORDER BY ID";
    const SqlResult raw = conn->Execute(sql);
    ASSERT_EQ(raw.Rows.size(), 2300);
    auto q = query(sql);
    q->Open();
    TField *grande = q->FieldByName("GRANDE"), *texto = q->FieldByName("TEXTO"), *dia = q->FieldByName("DIA");
    TField *banco = q->FieldByName("BANCO"), *situacao = q->FieldByName("SITUACAO"), *venc = q->FieldByName("VENC");
    QByteArray scratch;
    auto expectRow = [&](int row) {
        const QVector<QVariant> &want = raw.Rows[row];
        EXPECT_EQ(grande->AsLargeInt(), dbvalue::ToInt(want[0]));
        EXPECT_EQ(grande->AsInteger(), int(dbvalue::ToInt(want[0])));
        EXPECT_EQ(grande->AsFloat(), dbvalue::ToFloat(want[0]));
        EXPECT_EQ(texto->AsUtf8(scratch).toByteArray(), want[1].toString().toUtf8());
        EXPECT_EQ(texto->AsString(), want[1].toString());
        EXPECT_EQ(dia->AsDateTime(), dbvalue::ToDateTime(want[2]));
        EXPECT_EQ(dia->AsDate(), dbvalue::ToDateTime(want[2]).date());
        EXPECT_EQ(banco->AsInteger(), dbvalue::ToInt(want[3]));
        EXPECT_EQ(banco->AsFloat(), dbvalue::ToFloat(want[3]));
        EXPECT_EQ(situacao->AsUtf8(scratch).toByteArray(), want[4].toString().toUtf8());
        EXPECT_EQ(venc->AsDateTime(), dbvalue::ToDateTime(want[5]));
        EXPECT_EQ(venc->AsDate(), dbvalue::ToDateTime(want[5]).date());
        for (TField *f : {grande, texto, dia, banco, situacao, venc})
            EXPECT_EQ(f->IsNull(), want[f->Index()].isNull());
    };
    int row = 0;
    for (q->First(); !q->Eof(); q->Next(), ++row) {
        SCOPED_TRACE(row);
        expectRow(row);
        if (row % 500 == 0 || row == 699 || row == 1799 || row == 1899 || row == 2001) {
            q->Edit();
            expectRow(row);
            q->Cancel();
        }
    }
    EXPECT_EQ(row, 2300);
    // The values past 32 bits came back whole.
    q->Locate("GRANDE", (qint64(1) << 40) | 1900);
    EXPECT_EQ(q->RecNo(), 1900);
    EXPECT_EQ(texto->AsString().size(), 304);
    EXPECT_EQ(dia->AsDateTime().time(), QTime(13, 45, 10));
}

// A date read again is the same date, whatever was read between: days that share a place in
// the readers' table of made dates (1024 apart), the same day with a time, days before
// 1899-12-30 and far ones, in two queries read by turns.
TEST_F(ColumnStore, DatesReadByTurnsComeBackAsStored)
{
    conn->ExecuteScript("CREATE TABLE KORVA_FIN.DATA_TESTE (ID NUMBER(10) PRIMARY KEY, DIA DATE);\n");
    const QDate epoch(1899, 12, 30);
    const std::vector<QDateTime> dias{
        dbvalue::MakeDateTime(epoch.addDays(46000)),
        dbvalue::MakeDateTime(epoch.addDays(46000 + 1024)),
        dbvalue::MakeDateTime(epoch.addDays(46000), QTime(12, 0)),
        dbvalue::MakeDateTime(epoch.addDays(46000 - 2048)),
        dbvalue::MakeDateTime(epoch.addDays(-5)),
        dbvalue::MakeDateTime(epoch.addDays(1019)), // -5 + 1024
        dbvalue::MakeDateTime(QDate(1, 1, 1)),
        dbvalue::MakeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)),
        QDateTime(),
    };
    for (int i = 0; i < 300; ++i) {
        const QDateTime &d = dias[size_t(i * 7 % int(dias.size()))];
        conn->Execute("INSERT INTO KORVA_FIN.DATA_TESTE VALUES (:ID, :DIA)",
                      {{"ID", ftInteger, i}, {"DIA", ftDateTime, d.isValid() ? QVariant(d) : QVariant()}});
    }
    conn->Commit();
    const QString sql = "SELECT DIA FROM KORVA_FIN.DATA_TESTE ORDER BY ID";
    auto a = query(sql, "Q_A"), b = query("SELECT DIA FROM KORVA_FIN.DATA_TESTE ORDER BY ID DESC", "Q_B");
    a->Open();
    b->Open();
    int i = 0;
    for (; !a->Eof(); a->Next(), b->Next(), ++i) {
        SCOPED_TRACE(i);
        const QDateTime &wantA = dias[size_t(i * 7 % int(dias.size()))];
        const QDateTime &wantB = dias[size_t((299 - i) * 7 % int(dias.size()))];
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(a->FieldByName("DIA")->AsDateTime(), wantA);
            EXPECT_EQ(b->FieldByName("DIA")->AsDateTime(), wantB);
            EXPECT_EQ(a->FieldByName("DIA")->AsDate(), wantA.date());
            EXPECT_EQ(b->FieldByName("DIA")->AsDate(), wantB.date());
        }
        EXPECT_EQ(a->FieldByName("DIA")->Value().toDateTime(), wantA);
    }
    EXPECT_EQ(i, 300);
}

// Each kind's cells take only what that kind gives back: whole numbers whose bits are those
// of whole days, and days and amounts whose bits are small whole numbers, come back bit for
// bit beside the values that put their column in 16-bit, 32-bit or wide cells, in every block.
TEST_F(ColumnStore, ValuesWhoseBitsLookLikeAnotherKindsCellsComeBackBitForBit)
{
    auto ofBits = [](quint64 u) {
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    };
    struct Case {
        const char *name;
        SqlCellKind kind;
        std::vector<quint64> bits; // a block's values from its first row, the last one repeated
    };
    const std::vector<Case> cases{
        // 16-bit cells from 100 on, then the bits of 105.0.
        {"whole numbers, 16-bit", SqlCellKind::Int, {100, 101, BitsOf(105.0), 102}},
        // 32-bit cells once 100000 comes, then the bits of 7.0.
        {"whole numbers, 32-bit", SqlCellKind::Int, {100, 100000, BitsOf(7.0), 100001}},
        // 16-bit days from 46000 on, then a day whose bits are 46005.
        {"days, 16-bit", SqlCellKind::Days, {BitsOf(46000.0), BitsOf(46001.0), 46005, BitsOf(46002.0)}},
        // 32-bit days once 146000 comes, then a day whose bits are 7.
        {"days, 32-bit", SqlCellKind::Days, {BitsOf(46000.0), BitsOf(146000.0), 7, BitsOf(46003.0)}},
        // Hundredths from 1.25 on, then an amount whose bits are 250.
        {"amounts, hundredths", SqlCellKind::Float, {BitsOf(1.25), BitsOf(2.5), 250, BitsOf(3.75)}},
    };
    const int columns = int(cases.size());
    constexpr quint32 kRows = SqlRowStore::kBlockRows * 2 + 50;
    auto at = [&](const Case &k, quint32 r) {
        return k.bits[std::min(size_t(r % SqlRowStore::kBlockRows), k.bits.size() - 1)];
    };
    SqlRowStore store;
    store.Reset(columns);
    for (quint32 r = 0; r < kRows; ++r) {
        store.BeginRow();
        for (int c = 0; c < columns; ++c) {
            const Case &k = cases[size_t(c)];
            const quint64 v = at(k, r);
            if (k.kind == SqlCellKind::Int)
                store.SetInt(c, qint64(v));
            else if (k.kind == SqlCellKind::Days)
                store.SetDays(c, ofBits(v));
            else
                store.SetFloat(c, ofBits(v));
        }
    }
    for (int c = 0; c < columns; ++c) {
        const Case &k = cases[size_t(c)];
        SCOPED_TRACE(k.name);
        EXPECT_EQ(store.Kind(c), k.kind);
        for (quint32 r = 0; r < kRows; ++r) {
            quint64 got = 0;
            ASSERT_TRUE(store.CellIfSet(r, c, got)) << r;
            if (k.kind == SqlCellKind::Int)
                EXPECT_EQ(quint64(store.Int(r, c)), at(k, r)) << r;
            else
                EXPECT_EQ(BitsOf(k.kind == SqlCellKind::Days ? store.Days(r, c) : store.Float(r, c)), at(k, r)) << r;
            EXPECT_EQ(got, at(k, r)) << r;
        }
    }
}

// The fetch loop writes each row whole, a value or a null in every cell, into a row begun
// with no null bits: the store must read as one whose rows were begun null and given only
// their values, through nulls, blocks without a value, kind changes and every form of cells,
// with the same cells and the same memory.
TEST_F(ColumnStore, ARowWrittenWholeReadsAsOneGivenOnlyItsValues)
{
    struct Case {
        const char *name;
        std::function<QVariant(int)> value; // an invalid QVariant for null
    };
    const std::vector<Case> cases{
        {"whole numbers, a null in every fifth row", [](int r) { return r % 5 ? QVariant(qint64(r)) : QVariant(); }},
        {"null through the second block", [](int r) { return r / 1024 == 1 ? QVariant() : QVariant(qint64(r % 7)); }},
        {"whole numbers, then doubles in a later block",
         [](int r) { return r % 4 == 1 ? QVariant()
                         : r < 1500    ? QVariant(qint64(r))
                                       : QVariant(r + 0.5); }},
        {"whole numbers, then a text in a later block",
         [](int r) {
             return r % 6 == 2 ? QVariant() : r < 2100 ? QVariant(qint64(r)) : QVariant(QStringLiteral("t%1").arg(r));
         }},
        {"one value, then 16-bit, then wide cells",
         [](int r) {
             return r % 9 == 4 ? QVariant()
                               : QVariant(qint64(r % 1024 < 300       ? 5
                                                     : r % 1024 < 800 ? r
                                                                      : (qint64(1) << 40) + r));
         }},
        {"days with nulls",
         [](int r) { return r % 3 ? QVariant(dbvalue::DateTimeFromDays(46000.0 + r % 40)) : QVariant(); }},
        {"amounts, then ones no hundredths give",
         [](int r) { return r % 8 == 3 ? QVariant() : QVariant(r < 1800 ? r * 0.25 : r / 3.0); }},
        {"texts repeated, empty and null",
         [](int r) {
             return r % 7 == 0 ? QVariant()
                 : r % 7 == 1  ? QVariant(QString())
                               : QVariant(QStringLiteral("Açúcar %1").arg(r / 4));
         }},
        {"blobs", [](int r) { return r % 2 ? QVariant(QByteArray("\x00\x01\xff", r % 3)) : QVariant(); }},
        {"no value until late", [](int r) { return r < 1800 ? QVariant() : QVariant(QStringLiteral("tarde")); }},
    };
    // Past 64 columns too: a row's second word of null bits.
    const int columns = 70;
    const Case &(*caseOf)(const std::vector<Case> &, int) = [](const std::vector<Case> &k, int c) -> const Case & {
        return k[size_t(c) % k.size()];
    };
    constexpr int kRows = 3000;
    auto write = [&](SqlRowStore &store, bool whole) {
        store.Reset(columns);
        for (int r = 0; r < kRows; ++r) {
            if (whole)
                store.BeginWholeRow();
            else
                store.BeginRow();
            for (int c = 0; c < columns; ++c) {
                // A column's values shifted by its place, so that no two columns repeat each other.
                const QVariant v = caseOf(cases, c).value(r + c / int(cases.size()));
                switch (v.typeId()) {
                case QMetaType::LongLong:
                    whole ? store.SetInt<true>(c, v.toLongLong()) : store.SetInt(c, v.toLongLong());
                    break;
                case QMetaType::Double:
                    whole ? store.SetFloat<true>(c, v.toDouble()) : store.SetFloat(c, v.toDouble());
                    break;
                case QMetaType::QDateTime: {
                    const double days = dbvalue::DaysFromDateTime(v.toDateTime());
                    whole ? store.SetDays<true>(c, days) : store.SetDays(c, days);
                    break;
                }
                case QMetaType::QString: {
                    const QByteArray u = v.toString().toUtf8();
                    whole ? store.SetText<true>(c, u.constData(), u.size()) : store.SetText(c, u.constData(), u.size());
                    break;
                }
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    whole ? store.SetBytes<true>(c, b.constData(), b.size())
                          : store.SetBytes(c, b.constData(), b.size());
                    break;
                }
                default:
                    if (whole)
                        store.SetNull(c);
                    break;
                }
            }
        }
    };
    auto cellPool = std::make_shared<SqlBlockPool>(), wholePool = std::make_shared<SqlBlockPool>();
    SqlRowStore byCell(cellPool), byRow(wholePool);
    write(byCell, false);
    write(byRow, true);
    for (int c = 0; c < columns; ++c) {
        const Case &k = caseOf(cases, c);
        SCOPED_TRACE(QStringLiteral("%1, column %2").arg(QLatin1String(k.name)).arg(c).toStdString());
        EXPECT_EQ(byRow.Kind(c), byCell.Kind(c));
        int wrong = 0;
        for (int r = 0; r < kRows; ++r) {
            const quint32 row = quint32(r);
            const QVariant want = k.value(r + c / int(cases.size()));
            const QVariant got = byRow.Value(row, c);
            wrong += byRow.IsNull(row, c) != !want.isValid() || byCell.IsNull(row, c) != !want.isValid();
            wrong += got.typeId() != byCell.Value(row, c).typeId() || got != byCell.Value(row, c);
            if (!want.isValid())
                continue;
            if (want.typeId() == QMetaType::QDateTime)
                wrong += got.toDateTime() != want.toDateTime();
            else if (want.typeId() == QMetaType::QString)
                wrong += got.toString() != want.toString();
            else
                wrong += got != want;
            quint64 a = 0, b = 0;
            wrong += !byRow.CellIfSet(row, c, a) || !byCell.CellIfSet(row, c, b) || a != b;
        }
        EXPECT_EQ(wrong, 0);
    }
    // The same forms of cells: the blocks hold the same bytes.
    byCell.Clear();
    byRow.Clear();
    EXPECT_GT(wholePool->KeptBytes(), 0u);
    EXPECT_EQ(wholePool->KeptBytes(), cellPool->KeptBytes());
}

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
        EXPECT_TRUE(e.Message.contains("Field 'NOME' must have a value")) << qPrintable(e.Message);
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

TEST_F(ColumnStore, APreparedQueryIsKeptOnTheSessionAndBoundFromNothing)
{
    const QString sql = "SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :codigo";
    TQuery *first = nullptr;
    {
        TPreparedQuery p = db->PreparedQuery(sql);
        first = p.get();
        p->ParamByName("codigo")->SetAsInteger(237);
        p->Open();
        EXPECT_EQ(p->FieldByName("NOME")->AsString(), "Bradesco");
        // The same text while it is in use: a query of its own.
        TPreparedQuery other = db->PreparedQuery(sql);
        EXPECT_NE(other.get(), first);
        other->ParamByName("codigo")->SetAsInteger(1);
        other->Open();
        EXPECT_EQ(other->FieldByName("NOME")->AsString(), "Banco do Brasil");
    }
    // Both are kept: the next two runs of the text take them.
    TPreparedQuery again = db->PreparedQuery(sql);
    TPreparedQuery second = db->PreparedQuery(sql);
    EXPECT_TRUE(again.get() == first || second.get() == first);
    if (second.get() == first)
        std::swap(again, second);
    trace.clear();
    EXPECT_FALSE(again->Active());
    EXPECT_FALSE(again->ParamByName("codigo")->Bound());
    EXPECT_EQ(again->ParamByName("codigo")->DataType(), ftUnknown);
    again->ParamByName("codigo")->SetAsInteger(341);
    again->Open();
    EXPECT_EQ(again->FieldByName("NOME")->AsString(), "Itaú Unibanco");
    // The trace sees what a new query would send.
    auto fresh = query(sql);
    fresh->ParamByName("codigo")->SetAsInteger(341);
    fresh->Open();
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].Sql, trace[1].Sql);
    ASSERT_EQ(trace[0].Params.size(), 1);
    EXPECT_EQ(trace[0].Params[0].Name, trace[1].Params[0].Name);
    EXPECT_EQ(trace[0].Params[0].DataType, trace[1].Params[0].DataType);
    EXPECT_EQ(trace[0].Params[0].Value, trace[1].Params[0].Value);
}

} // namespace

namespace {
// A typed row beside the same row as QVariants (what TRecordValues::Value gives).
QVector<QVariant> ComoValores(const TRecordValues &r)
{
    QVector<QVariant> v;
    for (int i = 0; i < r.Count(); ++i)
        v << r.Value(i);
    return v;
}
} // namespace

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
    EXPECT_TRUE(Raises([&] { q->AppendRecord(r); }, QStringLiteral("Field 'NOME' must have a value")));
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
