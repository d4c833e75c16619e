// The record-layout engine: tables checked when built, fields rendered without cuts,
// the same tables cut a line back into fields.
#include "core/u_funcoes.h"
#include "bankfiles/recordlayout.h"
#include "bankfiles/fieldsteps.h"
#include <ctime>
#include <iterator>
#include <gtest/gtest.h>

using K = FieldKind;
using namespace Steps;

TEST(RecordLayout, TablesThatDoNotAddUpAreRefusedWhenBuilt)
{
    struct Case {
        const char *what;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"gap",
         [] {
             RecordLayout("gap", 10, {{1, 4, K::N, "A"}, {6, 5, K::A, "B"}});
         }},
        {"overlap",
         [] {
             RecordLayout("overlap", 10, {{1, 5, K::N, "A"}, {5, 6, K::A, "B"}});
         }},
        {"short",
         [] {
             RecordLayout("short", 10, {{1, 5, K::N, "A"}, {6, 4, K::A, "B"}});
         }},
        {"long",
         [] {
             RecordLayout("long", 10, {{1, 5, K::N, "A"}, {6, 6, K::A, "B"}});
         }},
        {"constant width",
         [] {
             RecordLayout("const", 3, {{1, 3, K::AsIs, Lit("01")}});
         }},
        {"zero width",
         [] {
             RecordLayout("zero", 3, {{1, 0, K::N, "A"}, {1, 3, K::N, "B"}});
         }},
        {"block start",
         [] {
             RecordLayout("block", 10, 19, {{11, 9, K::A, "A"}});
         }},
        {"first(0)",
         [] {
             RecordLayout("first", 3, {{1, 3, K::A, "A", {First(0)}}});
         }},
    };
    for (const Case &c : cases)
        EXPECT_THROW(c.build(), ELayoutError) << c.what;
    EXPECT_NO_THROW(RecordLayout("block", 10, 19, {{10, 4, K::N, "A"}, {14, 6, K::A, "B"}}));
}

TEST(RecordLayout, FillsByKindAndNeverCuts)
{
    const RecordLayout l("t", 12,
                         {
                             {1, 1, K::AsIs, Lit("1")},
                             {2, 5, K::N, "NUM"},
                             {7, 4, K::A, "TXT"},
                             {11, 2, K::AsIs, "BLOCK"},
                         });
    RecordValues v(l);
    v.Set("NUM", "42").Set("TXT", "ab").Set("BLOCK", "xy");
    EXPECT_EQ(v.Render(), QStringLiteral("100042ab  xy"));
    // Over-long values keep their length: the record grows, the verification refuses it.
    v.Set("NUM", "1234567").Set("TXT", "abcdef");
    EXPECT_EQ(v.Render(), QStringLiteral("11234567abcdefxy"));
    // Leading and trailing blanks belong to the value.
    v.Set("NUM", " 1").Set("TXT", " a");
    EXPECT_EQ(v.Render(), QStringLiteral("1000 1 a  xy"));
    // A block is written as it stands, shorter or longer than its field.
    v.Set("BLOCK", "x");
    EXPECT_EQ(v.Render(), QStringLiteral("1000 1 a  x"));
    v.Set("BLOCK", "xyz");
    EXPECT_EQ(v.Render(), QStringLiteral("1000 1 a  xyz"));
    // So is a literal longer than its field, whatever the values beside it.
    const RecordLayout longo("t", 4, {{1, 2, K::A, Lit("abc")}, {3, 2, K::N, "N"}});
    EXPECT_EQ(RecordValues(longo).Set("N", "7").Render(), QStringLiteral("abc07"));
}

TEST(RecordLayout, StepsApplyInTheOrderTheTableGives)
{
    const RecordLayout l("t", 12,
                         {
                             {1, 6, K::A, "NOME", {First(6), Upper, Via(&RemoveAcentos)}},
                             {7, 6, K::A, "NOME", {Via(&RemoveAcentos), First(6), Upper}},
                         });
    RecordValues v(l);
    v.Set("NOME", QStringLiteral("joão é"));
    // Upper case first leaves accented small letters small; accents off first gives capitals.
    EXPECT_EQ(v.Render(), QStringLiteral("JOaO eJOAO E"));
    EXPECT_EQ(UpperAZ(QStringLiteral("açãoÇz")), QStringLiteral("AçãOÇZ"));
    EXPECT_EQ(TrimText(QStringLiteral("\t x y \r")), QStringLiteral("x y"));
}

// Cuts and routines in every order, over values the routines leave as they are and values
// they change; each row renders one field of eight positions.
TEST(RecordLayout, CutsAndRoutinesGiveWhatTheStepsSayInAnyOrder)
{
    struct Case {
        const char *value;
        std::initializer_list<FieldStep> steps;
        const char *expected;
    };
    const Case cases[] = {
        {"abcdefgh", {From(3)}, "cdefgh  "},
        {"abc", {From(3)}, "c       "},
        {"abc", {From(4)}, "        "},
        {"abc", {From(9)}, "        "},
        {"abcdefgh", {From(2), First(3)}, "bcd     "},
        {"abcdefgh", {First(3), From(2)}, "bc      "},
        {"abcdefgh", {First(3), Upper}, "ABC     "},
        {"abcdefgh", {From(6), Upper, First(2)}, "FG      "},
        {"ABC 123", {Upper}, "ABC 123 "},
        {"a\"b'c", {Unaccent}, "a b c   "},
        {"PLAIN", {Unaccent}, "PLAIN   "},
        {"São", {Unaccent, Upper}, "SAO     "},
        {"São", {Upper, Unaccent}, "SaO     "},
        {"12.345-6", {Digits}, "123456  "},
        {"123456", {Digits, From(2)}, "23456   "},
        {" x ", {Trim, Upper}, "X       "},
        // The writer changes characters of its own copy: the value set stays as it was.
        {"a'b\"c", {First(4), Unaccent, Upper}, "A B     "},
        {"jo\"ao", {Upper, First(3), Unaccent}, "JO      "},
        {"josé'", {Unaccent, Upper}, "JOSE    "},
        {"josé'", {Upper, Unaccent}, "JOSe    "},
        {"\t\r ab \n", {Trim}, "ab      "},
        {"  ", {Trim, Upper}, "        "},
        {"a1b2c3", {Upper, Digits}, "123     "},
        {"x9-8.7", {Digits, First(2)}, "98      "},
        {"ab12cd", {From(2), Digits, Upper}, "12      "},
        {"ab", {Digits, Upper}, "        "},
        {"1º-2ª", {Unaccent, Digits}, "12      "},
        {"  é x", {Trim, Unaccent, From(2), Upper}, " X      "},
        {"abcdefghijk", {Upper}, "ABCDEFGHIJK"},
    };
    for (const Case &c : cases) {
        const RecordLayout l("t", 8, {{1, 8, K::A, "V", c.steps}});
        RecordValues v(l);
        const QString value = QString::fromUtf8(c.value);
        v.Set("V", value);
        EXPECT_EQ(v.Render(), QString::fromUtf8(c.expected)) << c.value;
        // The text routines one after another give the same.
        EXPECT_EQ(CompletaBrancosDireita(l.Prepare(l.Fields()[0], value), 8), QString::fromUtf8(c.expected)) << c.value;
        EXPECT_EQ(value, QString::fromUtf8(c.value));
    }
}

// The core's DigitosZeros8 and DigitosZeros14, which the fields' routines give in one pass.
TEST(FieldSteps, DigitsZeroFilledAsTheCoreGivesThem)
{
    for (const char *t : {"", "0", "00000000", "12345678", "01234567", "12345-678", "1234567", "123456789",
                          "0123456789", "00123456789", " 12.345.678/0001-95 ", "abc", "0000000000000012",
                          "12345678000195", "112345678000195", "012345678000195", "1.2.3", "ç1"}) {
        const QString s = QString::fromUtf8(t);
        EXPECT_EQ(Digitos8(s), DigitosZeros8(s)) << t;
        EXPECT_EQ(Digitos14(s), DigitosZeros14(s)) << t;
    }
}

// A code is one of a list exactly when it equals one of its texts, character for character.
TEST(FieldSteps, ACodeIsOneOfAListWhenItEqualsOneOfItsTexts)
{
    const std::initializer_list<const char *> lista = {"01", "3", "", "310", "\xE7"};
    for (const char *t : {"01", "0", "1", "010", "3", "31", "310", "3100", "", "10", "02", " 01", "\xE7", "\xC7"}) {
        const QString s = QString::fromLatin1(t);
        bool esperado = false;
        for (const char *c : lista)
            esperado = esperado || s == QLatin1String(c);
        EXPECT_EQ(UmDe(s, lista), esperado) << t;
    }
    EXPECT_FALSE(UmDe(QString(), {"01", "02"}));
    EXPECT_TRUE(UmDe(QString(), {"01", ""}));
    EXPECT_FALSE(UmDe(QStringLiteral("01"), {}));
}

// A value is found by its name whether the writer names it with the table's own text or
// with any other text of the same characters.
TEST(RecordLayout, ValuesAreFoundByTheirNameWhateverTextNamesThem)
{
    const RecordLayout l("t", 6, {{1, 3, K::N, "BANCO"}, {4, 3, K::A, "NOME"}});
    char banco[] = "BANCO";
    const QByteArray nome("NOME");
    RecordValues v(l);
    v.Set(banco, QStringLiteral("1")).Set(nome.constData(), QStringLiteral("ab"));
    EXPECT_EQ(v.Render(), u"001ab ");
    banco[0] = 'X';
    EXPECT_EQ(l.Slot(banco), -1);
    EXPECT_THROW(v.Set(banco, QStringLiteral("2")), ELayoutError);
}

TEST(RecordLayout, EveryNamedValueMustBeSetAndKnown)
{
    const RecordLayout l("t", 4, {{1, 2, K::N, "A"}, {3, 2, K::N, "B"}});
    RecordValues v(l);
    v.Set("A", "1");
    EXPECT_THROW(v.Render(), ELayoutError);
    EXPECT_THROW(v.Set("C", "1"), ELayoutError);
    v.Set("B", "");
    EXPECT_EQ(v.Render(), QStringLiteral("0100"));
}

TEST(RecordLayout, TheSameTableCutsALineBack)
{
    const RecordLayout l("t", 10, {{1, 3, K::N, "BANCO"}, {4, 7, K::A, "NOME"}});
    const RecordLayout block("b", 4, 10, {{4, 2, K::A, "X"}, {6, 5, K::A, "Y"}});
    const QString line = QStringLiteral("237ABCDEFG");
    EXPECT_EQ(l.Cut(line, "BANCO"), u"237");
    EXPECT_EQ(l.Cut(line, "NOME"), u"ABCDEFG");
    EXPECT_EQ(block.Cut(line, "Y"), u"CDEFG");
    // A short line gives what is there.
    EXPECT_EQ(l.Cut(QStringLiteral("2375"), "NOME"), u"5");
    EXPECT_TRUE(l.Cut(QStringLiteral("23"), "NOME").isEmpty());
    EXPECT_THROW(l.Cut(line, "OUTRO"), ELayoutError);
}

TEST(RecordLayout, ADerivedTableReplacesWholeFieldsAndIsCheckedAgain)
{
    const RecordLayout base("base", 10, {{1, 3, K::N, "banco"}, {4, 4, K::A, "nome"}, {8, 3, K::N, "valor"}});
    // The name split in two, the value given a step: the other fields stay as they were.
    const RecordLayout derived("derived", base,
                               {{4, 1, K::A, Lit("X")}, {5, 3, K::A, "nome", {From(2)}}, {8, 3, K::N, "valor"}});
    RecordValues v(derived);
    v.Set("banco", QStringLiteral("1")).Set("nome", QStringLiteral("abcd")).Set("valor", QStringLiteral("7"));
    EXPECT_EQ(v.Render(), u"001Xbcd007");
    EXPECT_EQ(base.Fields().size(), 3u);

    // A replacement that leaves part of a base field uncovered, or that runs past the
    // record, is refused like any table that does not add up.
    EXPECT_THROW(RecordLayout("partial", base, {{4, 2, K::A, "nome"}}), ELayoutError);
    EXPECT_THROW(RecordLayout("past", base, {{8, 4, K::N, "valor"}}), ELayoutError);
    EXPECT_THROW(RecordLayout("overlap", base, {{4, 4, K::A, "a"}, {6, 2, K::A, "b"}}), ELayoutError);
}

// Day numbers as the files write them, in the users' zone: Brazil's daylight saving began
// at midnight on 04/11/2018, a midnight that did not exist there.
TEST(FieldSteps, DateValuesAreWrittenAsTheirDayInEveryFormat)
{
    auto dia = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    struct Case {
        double value;
        const char *format;
        const char *expected;
    };
    const Case cases[] = {
        {0, "ddMMyyyy", "30121899"},
        {dia(2018, 11, 4), "ddMMyyyy", "04112018"},
        {dia(2018, 11, 4) + 0.5, "ddMMyyyy", "04112018"},
        {dia(2018, 11, 3), "yyyyMMdd", "20181103"},
        {dia(2026, 12, 16), "ddMMyy", "161226"},
        {dia(2026, 12, 16), "yyMMdd", "261216"},
        {dia(2000, 1, 9), "yyyyMMdd", "20000109"},
        {dia(2026, 12, 16) + 0.75, "ddMMyyyy", "16122026"},
    };
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    QStringList got, ddmmyyyy;
    for (const Case &c : cases) {
        got << FormatDateValue(c.value, c.format);
        ddmmyyyy << DDMMYYYY(c.value);
    }
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        EXPECT_EQ(got[i], QLatin1String(cases[i].expected)) << cases[i].format;
        if (qstrcmp(cases[i].format, "ddMMyyyy") == 0) {
            EXPECT_EQ(ddmmyyyy[i], QLatin1String(cases[i].expected));
        }
    }
    // Days written again and again, in turns of more days and formats than a file repeats,
    // each time as that day in that format; a format's letters from a buffer of the caller's.
    const char *formatos[] = {"ddMMyyyy", "yyyyMMdd", "ddMMyy"};
    for (int volta = 0; volta < 3; ++volta)
        for (int i = 0; i < 6; ++i)
            for (const char *f : formatos) {
                const QDate d = QDate(2026, 12, 10).addDays(qint64(i) * 40);
                QByteArray buffer(f);
                EXPECT_EQ(FormatDateValue(dia(d.year(), d.month(), d.day()), buffer.constData()),
                          d.toString(QString::fromLatin1(f)))
                    << f << i;
                buffer.fill('x');
            }
}
