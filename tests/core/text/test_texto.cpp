// Filling, trimming, accents and the small text helpers the generators and the
// printed documents build fixed-width fields with.
#include "core/u_funcoes.h"

#include "fixture/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Checks the text helpers with tables of input and expected output, walked row by row, and with
// single calls for the simpler ones. The helpers take a string or a value and return a new result,
// so the tests share no state and can run in any order. Two rules recur: filling never shortens a
// text that is already too long, and input that is empty or out of range gives an empty, blank or
// zero result instead of an exception. An empty and a null QString compare equal here, so the
// tests do not tell them apart.
struct CasoPreenche {
    const char *texto;
    int tamanho;
    const char *zeros;
    const char *espacos;
};

TEST(Texto, PreencheEsquerdaTrimsThenFillsAndNeverCuts)
{
    // The blanks go first and the fill is counted on what remains: " 123 " becomes three
    // characters, and a width of 7 adds four zeros. A width of zero or less adds nothing. A tab
    // counts as a character, so "\t7" in width 3 gets a single zero in front of the tab.
    const CasoPreenche casos[] = {
        {" 123 ", 7, "0000123", "    123"},
        {"12345678", 7, "12345678", "12345678"}, // longer than the field: kept whole
        {"1234567", 7, "1234567", "1234567"},
        {"1.234,56", 10, "001.234,56", "  1.234,56"},
        {"  1.234,56 ", 10, "001.234,56", "  1.234,56"}, // blanks do not count
        {"", 3, "000", "   "},
        {"   ", 2, "00", "  "},
        {"12", 0, "12", "12"},
        {"12", -5, "12", "12"},
        {"\t7", 3, "0\t7", " \t7"}, // only blanks are trimmed
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(PreencheZerosEsquerda(QString::fromUtf8(c.texto), c.tamanho), QString::fromUtf8(c.zeros));
        EXPECT_EQ(PreencheEspacosEsquerda(QString::fromUtf8(c.texto), c.tamanho), QString::fromUtf8(c.espacos));
    }
}

TEST(Texto, TiraEspacosRemovesOnlyBlanksAtTheEnds)
{
    EXPECT_EQ(TiraEspacosEsquerda(QStringLiteral("    12")), QStringLiteral("12"));
    // Each one-sided trim leaves the other end and the inner blanks as they were.
    EXPECT_EQ(TiraEspacosEsquerda(QStringLiteral("  1 2  ")), QStringLiteral("1 2  "));
    EXPECT_EQ(TiraEspacosDireita(QStringLiteral("  1 2  ")), QStringLiteral("  1 2"));
    EXPECT_EQ(TiraEspacos(QStringLiteral("  1 2  ")), QStringLiteral("1 2"));
    EXPECT_EQ(TiraEspacos(QStringLiteral("     ")), QString());
    // Tabs and line ends are kept, unlike in QString::trimmed(), which would remove them.
    EXPECT_EQ(TiraEspacos(QStringLiteral("\tA\r\n")), QStringLiteral("\tA\r\n"));
    EXPECT_EQ(TiraEspacos(QString()), QString());
}

TEST(Texto, ReplicaEspacosSubstitui)
{
    EXPECT_EQ(Replica(QLatin1Char('*'), 3), QStringLiteral("***"));
    EXPECT_EQ(Replica(QLatin1Char('*'), 0), QString());
    // A negative count behaves as zero.
    EXPECT_EQ(Replica(QLatin1Char('*'), -4), QString());
    EXPECT_EQ(Espacos(2), QStringLiteral("  "));
    EXPECT_EQ(Espacos(-1), QString());
    EXPECT_EQ(SubstituiCaractere(QStringLiteral("1.234,56"), QLatin1Char('.'), QLatin1Char(' ')),
              QStringLiteral("1 234,56"));
    EXPECT_EQ(SubstituiCaractere(QString(), QLatin1Char('.'), QLatin1Char(' ')), QString());
}

TEST(Texto, SomenteNumerosKeepsAsciiDigitsInOrder)
{
    EXPECT_EQ(SomenteNumeros(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    // Blanks, tabs and letters between digits are dropped and the digits close up.
    EXPECT_EQ(SomenteNumeros(QStringLiteral("a1 b2\t3")), QStringLiteral("123"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("sem dígitos")), QString());
    // Digits of other scripts are not bank digits.
    EXPECT_EQ(SomenteNumeros(QString::fromUtf8("\u0661\u0662\uFF13")), QString());
}

TEST(Texto, NomeMesAndOutOfRange)
{
    EXPECT_EQ(NomeMes(1), QStringLiteral("Janeiro"));
    EXPECT_EQ(NomeMes(3), QString::fromUtf8("Março"));
    EXPECT_EQ(NomeMes(9), QStringLiteral("Setembro"));
    EXPECT_EQ(NomeMes(12), QStringLiteral("Dezembro"));
    // Months count from 1, so 0 and 13 are the nearest values outside the range.
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13), QString());
    EXPECT_EQ(NomeMes(-1), QString());
}

TEST(Texto, DecodificaDataHoraSplitsEveryPart)
{
    // A leap day with a different value in each part, so that two swapped fields would show up.
    const TDataHoraDecodificada d = DecodificaDataHora(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
    EXPECT_EQ(d.Ano, 2024);
    EXPECT_EQ(d.Mes, 2);
    EXPECT_EQ(d.Dia, 29);
    EXPECT_EQ(d.Hora, 23);
    EXPECT_EQ(d.Minuto, 59);
    EXPECT_EQ(d.Segundo, 58);
    EXPECT_EQ(d.Milissegundo, 123);
    // An invalid date and time decodes to zeros.
    const TDataHoraDecodificada vazio = DecodificaDataHora(QDateTime());
    EXPECT_EQ(vazio.Ano, 0);
    EXPECT_EQ(vazio.Dia, 0);
}

struct CasoAcento {
    const char *de;
    const char *para;
};

TEST(Texto, RemoveAcentosTable)
{
    // Characters that are not in the table pass through unchanged, while apostrophes and double
    // quotes turn into blanks.
    const CasoAcento casos[] = {
        {"São João", "Sao Joao"},
        {"AÇÃO ação", "ACAO acao"},
        {"Müller MÜLLER", "Müller MÜLLER"}, // ü and Ü are not in the table
        {"Œuvre œ", "Ruvre S"},
        {"ÀÁÂÃÄÅÆ àáâãäåæ", "AAAAAAA aaaaaaa"},
        {"ÈÉÊË èéêë ÌÍÎÏ¡ ìíîï", "EEEE eeee IIIII iiii"},
        {"ÒÓÔÕÖØ òóôõöø ÙÚÛ ùúûµ", "OOOOOO oooooo UUU uuuu"},
        {"Ñ ñ Ð Ý Ÿ ý ÿ ¥ Š Ž ž ƒ ß", "N n D Y Y y y y S Z z f b"},
        {"nº 5, 1ª, 30°, §2, ¦, ¢", "no 5, 1a, 30o, o2, a, c"},
        {"m² m³", "m2 m3"},
        {"d'água \"x\"", "d agua  x "},
        // Neighbours that the table leaves alone.
        {"¨«®×ÜŒ“€ ABCxyz 0129", "¨«®×ÜR“€ ABCxyz 0129"},
        {"", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.de);
        // The literals are UTF-8, where an accented letter takes more than one byte: "São João" is
        // 10 bytes but 8 characters. Decoding first makes the size check below count characters.
        const QString de = QString::fromUtf8(c.de);
        const QString r = RemoveAcentos(de);
        EXPECT_EQ(r, QString::fromUtf8(c.para));
        EXPECT_EQ(r.size(), de.size()); // one character for one
    }
    // Each of these signs becomes one blank and is not dropped, so the length holds here too.
    const QString brancos = QString::fromUtf8("£¤©¬±¶¼½¾¿Þ÷þ”†‡");
    EXPECT_EQ(RemoveAcentos(brancos), QString(brancos.size(), QLatin1Char(' ')));
    EXPECT_TRUE(RemoveAcentos(QString()).isEmpty());
    // Upper-casing after the table gives plain capitals for bank files.
    EXPECT_EQ(RemoveAcentos(QString::fromUtf8("conceição")).toUpper(), QStringLiteral("CONCEICAO"));
}

struct CasoZeros {
    // The expected columns are the same digits filled to at least 14 and at least 8 places.
    const char *texto;
    const char *zeros14;
    const char *zeros8;
};

TEST(Texto, DigitosZerosReadTheDigitsAsOneNumber)
{
    // Punctuation goes first, then leading zeros, then the fill is applied. "123.456.789-09"
    // leaves 11 digits, so the 14-place form gains three zeros and the 8-place form keeps all 11.
    // In the 22-digit row the five leading zeros go and 17 digits remain, more than either width,
    // so both columns match. Text without digits counts as zero and gives a field full of zeros.
    const CasoZeros casos[] = {
        {"11.222.333/0001-81", "11222333000181", "11222333000181"},
        {"123.456.789-09", "00012345678909", "12345678909"},
        {"sem dígitos", "00000000000000", "00000000"},
        {"", "00000000000000", "00000000"},
        {"12.345", "00000000012345", "00012345"},
        {"000000", "00000000000000", "00000000"},
        {"0000012345678901234567", "12345678901234567", "12345678901234567"},
        // More digits than any integer type holds: still exact, none lost.
        {"98765432109876543210123", "98765432109876543210123", "98765432109876543210123"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(DigitosZeros14(QString::fromUtf8(c.texto)), QString::fromUtf8(c.zeros14));
        EXPECT_EQ(DigitosZeros8(QString::fromUtf8(c.texto)), QString::fromUtf8(c.zeros8));
    }
}

} // namespace
