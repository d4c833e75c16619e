// Check digits of boleto bar codes and typed lines, Bradesco accounts and the
// modulus 10/11 digits of collection codes, on published boletos worked by hand.
#include "core/u_funcoes.h"
#include "platform/exceptions.h"

#include "fixture/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Published boletos (bar code and typed line of the same document).
//
// Banco do Brasil, R$ 1,00, factor 3737:
//   bar code 001 9 [3] 3737 0000000100 0500940144816060680935031
//   general digit: weights 2..9 from position 44 leftwards, position 5 skipped,
//   sum 712, 712 mod 11 = 8, 11 - 8 = 3 = position 5.
//   typed line 00190.50095 40144.816069 06809.350314 3 37370000000100
//   field 1 001905009 x 2,1,2,1,2,1,2,1,2: 0+0+2+9+0+5+0+0+(18->9) = 25 -> 5
//   field 2 4014481606 x 1,2,...: 4+0+1+8+4+(16->7)+1+(12->3)+0+(12->3) = 31 -> 9
//   field 3 0680935031 x 1,2,...: 0+(12->3)+8+0+9+6+5+0+3+2 = 36 -> 4
// Bradesco, R$ 3.700,00, factor 7552 (agency 3381, wallet 26):
//   bar code 237 9 [9] 7552 0000370000 3381260007827139500006330
//   sum 750, 750 mod 11 = 2, 11 - 2 = 9.
//   typed line 23793.38128 60007.827136 95000.063305 9 75520000370000
//   field sums 42 -> 8, 34 -> 6, 25 -> 5.
// Banestes, R$ 2.952,95, factor 5947:
//   bar code 021 9 [7] 5947 0000295295 2148780500001222333402181
//   sum 774, 774 mod 11 = 4, 11 - 4 = 7.
//   typed line 02192.14871 80500.001229 23334.021815 7 59470000295295
//   field sums 39 -> 1, 21 -> 9, 35 -> 5.
struct Boleto {
    const char *codBar;
    const char *linha;
    int digito;
};
const Boleto Publicados[] = {
    {"00193373700000001000500940144816060680935031", "00190500954014481606906809350314337370000000100", 3},
    {"23799755200003700003381260007827139500006330", "23793381286000782713695000063305975520000370000", 9},
    {"02197594700002952952148780500001222333402181", "02192148718050000122923334021815759470000295295", 7},
};

QString Troca(QString s, int posicao, char c)
{
    s[posicao - 1] = QLatin1Char(c);
    return s;
}

// A different digit at a position.
QString OutroDigito(const QString &s, int posicao)
{
    const char atual = char(s.at(posicao - 1).unicode());
    return Troca(s, posicao, atual == '9' ? '0' : char(atual + 1));
}

TEST(Digitos, PublishedBoletosPassAndOneWrongDigitFails)
{
    for (const auto &b : Publicados) {
        const QString cod = QString::fromLatin1(b.codBar);
        const QString linha = QString::fromLatin1(b.linha);
        SCOPED_TRACE(b.codBar);
        EXPECT_TRUE(ValidaCodBarBoleto(cod));
        EXPECT_TRUE(ValidaLinhaDigitavel(linha));
        EXPECT_EQ(DigitoCodBarBoleto(cod), b.digito);
        EXPECT_EQ(cod.at(4).unicode() - '0', b.digito);

        for (int p : {1, 4, 5, 6, 19, 20, 37, 44})
            EXPECT_FALSE(ValidaCodBarBoleto(OutroDigito(cod, p))) << "bar code position " << p;
        // Every field digit and every digit a field covers is checked.
        for (int p : {1, 9, 10, 11, 20, 21, 22, 31, 32})
            EXPECT_FALSE(ValidaLinhaDigitavel(OutroDigito(linha, p))) << "typed line position " << p;
        // The general digit and the value are not the typed-line check's business.
        for (int p : {33, 34, 47})
            EXPECT_TRUE(ValidaLinhaDigitavel(OutroDigito(linha, p))) << "typed line position " << p;
    }
}

TEST(Digitos, ValidaCodBarBoletoRemaindersZeroOneTenNeedOne)
{
    // The Banco do Brasil code with position 44 = 8, 3 or 2 sums to 726, 716, 714:
    // remainders 0, 1 and 10, whose digit is 1 (never 0, 10 or 11).
    const QString bb = QString::fromLatin1(Publicados[0].codBar);
    for (char ultimo : {'8', '3', '2'}) {
        SCOPED_TRACE(ultimo);
        const QString cod = Troca(bb, 44, ultimo);
        EXPECT_TRUE(ValidaCodBarBoleto(Troca(cod, 5, '1')));
        EXPECT_FALSE(ValidaCodBarBoleto(Troca(cod, 5, '0')));
        EXPECT_EQ(DigitoCodBarBoleto(cod), 1);
    }
}

TEST(Digitos, ValidaCodBarBoletoLengthsAndBadCharacters)
{
    const QString bradesco = QString::fromLatin1(Publicados[1].codBar);
    // Missing positions count as 0: the Bradesco code ends in 0, so 43 digits pass.
    EXPECT_TRUE(ValidaCodBarBoleto(bradesco.left(43)));
    EXPECT_FALSE(ValidaCodBarBoleto(QString::fromLatin1(Publicados[0].codBar).left(43)));
    EXPECT_FALSE(ValidaCodBarBoleto(bradesco + QLatin1Char('0')));
    EXPECT_FALSE(ValidaCodBarBoleto(QStringLiteral("2379")));
    EXPECT_FALSE(ValidaCodBarBoleto(QString()));
    EXPECT_THROW(ValidaCodBarBoleto(Troca(bradesco, 30, 'A')), EConvertError);
    EXPECT_THROW(ValidaCodBarBoleto(Troca(bradesco, 5, ' ')), EConvertError);
    EXPECT_THROW(ValidaCodBarBoleto(QStringLiteral("23.9")), EConvertError);
}

TEST(Digitos, ValidaLinhaDigitavelLengthsAndBadCharacters)
{
    const QString bb = QString::fromLatin1(Publicados[0].linha);
    EXPECT_TRUE(ValidaLinhaDigitavel(bb.left(32))); // the three fields are all it reads
    EXPECT_FALSE(ValidaLinhaDigitavel(bb.left(31)));
    EXPECT_FALSE(ValidaLinhaDigitavel(bb + QLatin1Char('0')));
    EXPECT_FALSE(ValidaLinhaDigitavel(QString()));
    EXPECT_THROW(ValidaLinhaDigitavel(QStringLiteral("00190.50095 40144.816069 06809.350314 3 37")), EConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel(Troca(bb, 40, 'x')), EConvertError);
}

TEST(Digitos, DigitoCodBarBoletoTrimsCutsFillsAndIgnoresLetters)
{
    const QString bb = QString::fromLatin1(Publicados[0].codBar);
    EXPECT_EQ(DigitoCodBarBoleto(QStringLiteral(" \t") + bb + QStringLiteral("\r\n ")), 3);
    EXPECT_EQ(DigitoCodBarBoleto(Troca(bb, 5, '7')), 3);          // position 5 is not summed
    EXPECT_EQ(DigitoCodBarBoleto(bb + QStringLiteral("999")), 3); // cut to 44
    EXPECT_EQ(DigitoCodBarBoleto(Troca(bb, 10, 'X')), 3);         // position 10 holds 0
    // 40 digits compute as if four zeros followed: sum 699, 699 mod 11 = 6 -> 5.
    const QString quarenta = QString::fromLatin1(Publicados[1].codBar).left(40);
    EXPECT_EQ(DigitoCodBarBoleto(quarenta), 5);
    EXPECT_EQ(DigitoCodBarBoleto(quarenta + QStringLiteral("0000")), 5);
    EXPECT_EQ(DigitoCodBarBoleto(QString()), 1); // sum 0
    EXPECT_EQ(DigitoCodBarBoleto(QStringLiteral("ABCDEFGHIJ")), 1);
}

struct CasoConta {
    const char *numero;
    const char *digito;
};

TEST(Digitos, DigitoContaBradescoTable)
{
    const CasoConta casos[] = {
        {"3381", "2"}, // 3x5 + 3x4 + 8x3 + 1x2 = 53, 53 mod 11 = 9 -> 2
        {"0003381", "2"},
        {"1234567", "4"},  // 2+14+18+20+20+18+14 = 106, mod 11 = 7 -> 4
        {" 3381 ", "2"},   // filled after trimming
        {"00003381", "2"}, // leading zeros beyond seven change nothing
        {"0000633", "5"},  // 6x4 + 3x3 + 3x2 = 39, mod 11 = 6 -> 5
        {"6", "0"},        // 12 mod 11 = 1 -> 0
        {"31", "0"},       // 3x3 + 1x2 = 11 -> remainder 0 -> 0
        {"5", "1"},        // 10 mod 11 = 10 -> 1
        {"0", "0"},
        {"", "0"},
        // Eight significant digits keep the weight cycle going (2..7 from the
        // right): 8x2 7x3 6x4 5x5 4x6 3x7 2x2 1x3 = 138, mod 11 = 6 -> 5.
        {"12345678", "5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        QString digito = QStringLiteral("?");
        DigitoContaBradesco(QString::fromLatin1(c.numero), digito);
        EXPECT_EQ(digito, QString::fromLatin1(c.digito));
    }
    QString digito;
    EXPECT_THROW(DigitoContaBradesco(QStringLiteral("33-81"), digito), EConvertError);
    EXPECT_THROW(DigitoContaBradesco(QStringLiteral("12a4"), digito), EConvertError);
}

struct CasoModulo {
    const char *numero;
    int modulo;
    int digito;
};

TEST(Digitos, CalculaDigitoModuloTable)
{
    // Blocks of two published collection typed lines (third digit 6: modulus 10,
    // third digit 8: modulus 11), each block's twelfth digit and the general digit
    // (position 4) of the bar code rebuilt from them.
    //   836200000005 667800481000 180975657313 001589636081
    //   848900000002 404201622015 806051904292 586034111220
    const CasoModulo casos[] = {
        {"0000", 10, 0},
        {"0000", 11, 0},
        {"7", 10, 5},  // 7 x 2 = 14 adds 1 + 4
        {"7", 11, 8},  // 14 mod 11 = 3 -> 8
        {"5", 11, 1},  // remainder 10 -> 1
        {"6", 11, 0},  // remainder 1 -> 0
        {"31", 11, 0}, // remainder 0 -> 0
        {"", 10, 0},
        {"", 11, 0},
        {"83620000000", 10, 5},
        {"66780048100", 10, 0},
        {"18097565731", 10, 3},
        {"00158963608", 10, 1},
        {"8360000000667800481001809756573100158963608", 10, 2},
        {"84890000000", 11, 2},
        {"40420162201", 11, 5},
        {"80605190429", 11, 2},
        {"58603411122", 11, 0},
        {"8480000000404201622018060519042958603411122", 11, 9},
        // Non-digits are skipped without moving the weight.
        {"8.3620-000000", 10, 5},
        {"8 4 8 9 0000000", 11, 2},
        {"123", 7, 0},
        {"123", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " mod " + std::to_string(c.modulo));
        EXPECT_EQ(CalculaDigitoModulo(QString::fromLatin1(c.numero), c.modulo), c.digito);
    }
}

} // namespace
