// Number and date texts of fields and parameters, and the line lists they live in.
#include "platform/data/dbtables.h"
#include "platform/data/dbvalue.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

namespace {

TEST(Formats, DisplayFormatsOfTheWindows)
{
    // A comma in the format asks for grouping and the point for decimals, while the text uses the
    // Brazilian signs, "." and "," the other way round. -0.001 rounds to zero and loses its minus,
    // 999.5 rounds up to "1.000", and the section after ";" brings its own minus for negative
    // values. An empty format gives the general form, in which 0.1 + 0.2 shows no trailing error
    // digits.
    struct Case {
        const char *format;
        double value;
        const char *text;
    } cases[] = {
        {",0.00", 1234567.891, "1.234.567,89"},
        {",0.00", 0, "0,00"},
        {",0.00", -0.001, "0,00"},
        {",0.00", -1500, "-1.500,00"},
        {",0.0000", 2.5, "2,5000"},
        {"##,###,##0.00", 12.3, "12,30"},
        {"##,###,##0.00", 1234.5, "1.234,50"},
        {",0.00;-,0.00", -1234.5, "-1.234,50"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},
        {"000", 7, "007"},
        {"#,##0", 999.5, "1.000"},
        {"", 0.1 + 0.2, "0,3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(Formats, FloatAndDateTexts)
{
    EXPECT_EQ(FloatToStr(1234.5), "1234,5");
    EXPECT_EQ(FloatToStr(-0.25), "-0,25");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(FloatToStr(123456789012.0), "123456789012");
    const QDateTime noon(QDate(2026, 12, 15), QTime(12, 5, 9));
    EXPECT_EQ(DateToStr(noon), "15/12/2026");
    EXPECT_EQ(DateTimeToStr(noon), "15/12/2026 12:05:09");
    // A time of exactly midnight is left out of the text.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), "02/01/2026");
    // Parsed dates carry UTC, and QDateTime compares moments in time, so the expected value must
    // be built in UTC as well.
    EXPECT_EQ(StrToDateTime("2/1/2026"), QDateTime(QDate(2026, 1, 2), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(StrToDateTime("15/12/2026 08:30"), QDateTime(QDate(2026, 12, 15), QTime(8, 30), Qt::UTC));
    // The form is right but February has no 31st; the next text has a form that is not accepted at
    // all.
    EXPECT_THROW(StrToDateTime("31/02/2026"), EConvertError);
    EXPECT_THROW(StrToDateTime("2026-12-15"), EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloat("1234,56"), 1234.56);
    EXPECT_THROW(StrToFloat("1.234,56"), EConvertError); // no grouping in typed numbers
    EXPECT_THROW(StrToFloat("12.5"), EConvertError);
    // Blanks around the number are ignored, but a letter after the digits is an error.
    EXPECT_EQ(StrToInt64(" 42 "), 42);
    EXPECT_THROW(StrToInt64("4x"), EConvertError);
}

TEST(Formats, ParametersKeepTheirTypeAndConvert)
{
    TParams ps;
    TParam *p = ps.CreateParam(ftUnknown, "Valor");
    EXPECT_FALSE(p->Bound());
    // The parameter was created without a type, so it takes the type of its first value.
    p->SetValue(QVariant(qint64(5)));
    EXPECT_EQ(p->DataType(), ftLargeint);
    p->SetAsString("12");
    EXPECT_EQ(p->DataType(), ftString);
    EXPECT_EQ(p->AsInteger(), 12);
    // Changing the type also converts the value already held: the text "12" becomes a double.
    p->SetDataType(ftFloat);
    EXPECT_EQ(p->Value().typeId(), QMetaType::Double);
    // Only the day is kept; the 17:00 is dropped.
    p->SetAsDate(QDateTime(QDate(2026, 12, 15), QTime(17, 0)));
    EXPECT_EQ(p->AsString(), "15/12/2026");
    p->SetAsBoolean(true);
    EXPECT_EQ(p->AsInteger(), 1);
    // Clear keeps the type, here ftBoolean from the line above, and the parameter counts as bound:
    // a null given on purpose is sent as a typed null.
    p->Clear();
    EXPECT_TRUE(p->IsNull());
    EXPECT_TRUE(p->Bound());
    EXPECT_EQ(ps.ParamByName("VALOR"), p);
    const QVector<SqlParam> sent = ps.ToSqlParams();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].DataType, ftBoolean);
    EXPECT_TRUE(sent[0].Value.isNull());
}

TEST(Formats, ValuesCoerceToTheFieldType)
{
    using namespace dbvalue;
    EXPECT_EQ(Coerce(QString("12,5"), ftFloat).toDouble(), 12.5);
    // Empty text is null for a number but remains an empty text for a string field.
    EXPECT_TRUE(Coerce(QString(""), ftInteger).isNull());
    EXPECT_EQ(Coerce(QString(""), ftString).toString(), "");
    // Fractions are rounded, not cut off: 12.6 gives 13.
    EXPECT_EQ(Coerce(12.6, ftInteger).toLongLong(), 13);
    EXPECT_EQ(Coerce(QDateTime(QDate(2026, 1, 2), QTime(9, 0)), ftDate).toDateTime().time(), QTime(0, 0));
    EXPECT_EQ(Coerce(qint64(7), ftString).toString(), "7");
    EXPECT_THROW(Coerce(QString("xyz"), ftBoolean), EConvertError);
    // Numbers of different types are compared by value, whereas null and an empty text count as
    // different.
    EXPECT_TRUE(Same(qint64(3), 3.0));
    EXPECT_FALSE(Same(QVariant(), QString("")));
}

TEST(Formats, LinesNamesValuesAndCommaText)
{
    TStrings s;
    int changes = 0;
    s.OnChange = [&] { ++changes; };
    // Both kinds of line end are accepted, the empty line counts, and the whole text causes a
    // single change report.
    s.SetText("a=1\r\nB=2\nb=3\n\nsem igual");
    EXPECT_EQ(s.Count(), 5);
    EXPECT_EQ(changes, 1);
    // Names match in any case and the first match wins, so "B=2" answers before "b=3".
    EXPECT_EQ(s.Values("b"), "2");
    EXPECT_EQ(s.Names(4), "");
    // The whole line is replaced, so the name takes the case given here: "a=1" becomes "A=9".
    s.SetValues("A", "9");
    EXPECT_EQ(s[0], "A=9");
    // An empty value removes the line, but only the first match: "B=2" goes and "b=3" answers from
    // then on.
    s.SetValues("b", "");
    EXPECT_EQ(s.Values("B"), "3");
    EXPECT_EQ(s.Text(), "A=9\nb=3\n\nsem igual\n");
    EXPECT_EQ(s.Joined(), "A=9\nb=3\n\nsem igual");

    TStrings order;
    order.SetCommaText("\"NOME\" ASC,\"CODIGO\"");
    // A blank outside quotes ends an item, as a comma does.
    EXPECT_EQ(order.Lines(), QStringList({"NOME", "ASC", "CODIGO"}));
    // Inside quotes a doubled quote stands for one quote character, so the first item keeps its
    // quotes and its blank. CommaText must write the same form back.
    order.SetCommaText("\"\"\"NOME\"\" ASC\",CODIGO");
    EXPECT_EQ(order[0], "\"NOME\" ASC");
    EXPECT_EQ(order.CommaText(), "\"\"\"NOME\"\" ASC\",CODIGO");
    s.BeginUpdate();
    s.Add("x");
    s.Add("y");
    const int before = changes;
    // The two lines added since BeginUpdate are told as one change here.
    s.EndUpdate();
    EXPECT_EQ(changes, before + 1);
    EXPECT_THROW(s.Strings(99), Exception);
}

} // namespace

namespace {

// Day numbers (days since 1899-12-30, as the database keeps dates) become zone-less dates
// and times of that wall clock, and back: whole days, a time of day, a time that rounds
// to the next midnight, days before 1899-12-30, and beyond the range kept in milliseconds.
TEST(Formats, DayNumbersAreZoneLessDatesAndTimes)
{
    struct Case {
        double days;
        QDate date;
        QTime time;
    };
    // Lies past the year 9999, the last one among the ordinary cases.
    const QDate far = QDate(1899, 12, 30).addDays(3000000);
    const Case cases[] = {
        {0, QDate(1899, 12, 30), QTime(0, 0)},
        {1, QDate(1899, 12, 31), QTime(0, 0)},
        {-1, QDate(1899, 12, 29), QTime(0, 0)},
        {-0.5, QDate(1899, 12, 29), QTime(12, 0)},
        {25569, QDate(1970, 1, 1), QTime(0, 0)},
        {43408, QDate(2018, 11, 4), QTime(0, 0)}, // a midnight that Sao Paulo's clocks skipped
        {46000, QDate(2025, 12, 9), QTime(0, 0)},
        {46000.5, QDate(2025, 12, 9), QTime(12, 0)},
        {46000.75 + 1.0 / 86400, QDate(2025, 12, 9), QTime(18, 0, 1)},
        {46000.999999999, QDate(2025, 12, 10), QTime(0, 0)},
        {2958465, QDate(9999, 12, 31), QTime(0, 0)},
        {-693593, QDate(1, 1, 1), QTime(0, 0)},
        {3000000.25, far, QTime(6, 0)},
    };
    // A negative day number counts straight back from the start: -0.5 is noon of 29/12/1899.
    for (const Case &c : cases) {
        const QDateTime dt = dbvalue::DateTimeFromDays(c.days);
        EXPECT_EQ(dt.timeSpec(), Qt::UTC) << c.days;
        EXPECT_EQ(dt.date(), c.date) << c.days;
        EXPECT_EQ(dt.time(), c.time) << c.days;
        EXPECT_EQ(dt, QDateTime(c.date, c.time, Qt::UTC)) << c.days;
        // 46000.999999999 is short of midnight by about 0.09 ms, less than the millisecond a QTime
        // can hold. It becomes the next midnight, so the way back gives 46001 rather than the
        // number put in.
        EXPECT_DOUBLE_EQ(dbvalue::DaysFromDateTime(dt), c.days == 46000.999999999 ? 46001 : c.days) << c.days;
    }
}

// Brazil's daylight saving began at midnight: 04/11/2018 00:00 did not exist on the
// workstation's clock. A due date of that day must still be that day at midnight.
TEST(Formats, DatesKeepMidnightOnTheDayDaylightSavingBegan)
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library takes up the changed TZ with this call.
    tzset();
    const QDateTime d = StrToDateTime("04/11/2018");
    TParam p("DATA_VENCIMENTO");
    p.SetAsDate(QDateTime(QDate(2018, 11, 4), QTime(15, 0)));
    const QDateTime coerced = dbvalue::Coerce(QString("04/11/2018"), ftDate).toDateTime();
    // The zone belongs to the whole process, so it is put back before the results are checked. A
    // null array means TZ was not set, and then it is removed instead of being set to an empty
    // text.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
    EXPECT_EQ(d.date(), QDate(2018, 11, 4));
    EXPECT_EQ(d.time(), QTime(0, 0));
    EXPECT_EQ(p.AsDateTime().time(), QTime(0, 0));
    EXPECT_EQ(p.AsString(), "04/11/2018");
    EXPECT_EQ(coerced.time(), QTime(0, 0));
}

} // namespace
