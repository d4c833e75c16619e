// Amounts in words as receipts, cheques and duplicatas print them.
#include "platform/exceptions.h"
#include "platform/text/extenso.h"

#include <limits>

#include "fixture/qt_printers.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    double valor;
    const char *extenso;
};

TEST(Extenso, AmountsInWords)
{
    const Caso casos[] = {
        {0.01, "um centavo"},
        {1, "um real"},
        {1.50, "um real e cinquenta centavos"},
        {21.21, "vinte e um reais e vinte e um centavos"},
        {101, "cento e um reais"},
        {1000, "mil reais"},
        {1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {1000000, "um milhão de reais"},
        {2000000.02, "dois milhões de reais e dois centavos"},
        {999999999.99,
         "novecentos e noventa e nove milhões novecentos e noventa e nove mil "
         "novecentos e noventa e nove reais e noventa e nove centavos"},
        {0, "zero reais"},
        {0.5, "cinquenta centavos"},
        {0.1, "dez centavos"},
        {2, "dois reais"},
        {3.03, "três reais e três centavos"},
        {14, "quatorze reais"},
        {16.17, "dezesseis reais e dezessete centavos"},
        {19, "dezenove reais"},
        {100, "cem reais"},
        {110, "cento e dez reais"},
        {200, "duzentos reais"},
        {999, "novecentos e noventa e nove reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1200, "mil e duzentos reais"},
        {1999, "mil novecentos e noventa e nove reais"},
        {2000, "dois mil reais"},
        {21000, "vinte e um mil reais"},
        {100000, "cem mil reais"},
        {101000, "cento e um mil reais"},
        {1000001, "um milhão e um reais"},
        {1100000, "um milhão e cem mil reais"},
        {1500000, "um milhão e quinhentos mil reais"},
        {1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais"},
        {2001000, "dois milhões e mil reais"},
        {1000000000, "um bilhão de reais"},
        {2500000000.10, "dois bilhões e quinhentos milhões de reais e dez centavos"},
        {3000000500, "três bilhões e quinhentos reais"},
        {1000000000000, "um trilhão de reais"},
    };
    const TExtenso e;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(e.GetExtenso(c.valor), QString::fromUtf8(c.extenso));
    }
}

TEST(Extenso, ValueAndTextAndUnitWords)
{
    TExtenso e;
    EXPECT_EQ(e.Text(), QStringLiteral("zero reais"));
    e.Value = 21.21;
    EXPECT_EQ(e.Text(), QStringLiteral("vinte e um reais e vinte e um centavos"));
    // Cheque faces print it upper-cased; the accents survive for the printer.
    e.Value = 2000000;
    EXPECT_EQ(e.Text().toUpper(), QString::fromUtf8("DOIS MILHÕES DE REAIS"));

    e.MoedaSingular = QString::fromUtf8("dólar");
    e.MoedaPlural = QString::fromUtf8("dólares");
    e.CentavoSingular = QStringLiteral("cent");
    e.CentavoPlural = QStringLiteral("cents");
    e.Value = 1.01;
    EXPECT_EQ(e.Text(), QString::fromUtf8("um dólar e um cent"));
    EXPECT_EQ(e.GetExtenso(1000000.5), QString::fromUtf8("um milhão de dólares e cinquenta cents"));
    EXPECT_EQ(e.Value, 1.01); // GetExtenso leaves Value alone
}

TEST(Extenso, RoundsToCentsAndSignsNegatives)
{
    const TExtenso e;
    // Binary fractions just below the cent still give the cent.
    EXPECT_EQ(e.GetExtenso(0.1 + 0.2), QStringLiteral("trinta centavos"));
    EXPECT_EQ(e.GetExtenso(1234.565 - 1234 + 1234), e.GetExtenso(1234.57));
    EXPECT_EQ(e.GetExtenso(0.004), QStringLiteral("zero reais"));
    EXPECT_EQ(e.GetExtenso(-1.5), QStringLiteral("menos um real e cinquenta centavos"));
    EXPECT_EQ(e.GetExtenso(-0.001), QStringLiteral("zero reais"));
}

TEST(Extenso, RefusesWhatItCannotSay)
{
    const TExtenso e;
    EXPECT_THROW(e.GetExtenso(1e15), EConvertError);
    EXPECT_THROW(e.GetExtenso(-1e15), EConvertError);
    EXPECT_THROW(e.GetExtenso(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(e.GetExtenso(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_NO_THROW(e.GetExtenso(999999999999999.0));
}

// The cheque and duplicata layouts cut the words by position and pad with "*":
// the words must be single-blank separated letters with no blank at either end.
TEST(Extenso, WordsAreCleanForLineCuts)
{
    const TExtenso e;
    const double valores[] = {0.01,  7,        13.13,      100.01,     999.99,    1010.1,
                              15000, 100100.1, 1000000.01, 12345678.9, 700000000, 2000002000.2};
    for (double v : valores) {
        const QString w = e.GetExtenso(v);
        SCOPED_TRACE(w.toStdString());
        EXPECT_FALSE(w.startsWith(QLatin1Char(' ')));
        EXPECT_FALSE(w.endsWith(QLatin1Char(' ')));
        EXPECT_FALSE(w.contains(QStringLiteral("  ")));
        for (QChar c : w)
            EXPECT_TRUE(c == QLatin1Char(' ') || c.isLower()) << int(c.unicode());
    }
}

} // namespace
