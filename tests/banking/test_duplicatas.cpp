// Duplicatas: CNPJ and CPF as the forms print them, and the Kastelmor "Dup.txt" byte for
// byte against the form's line table.
#include "banking/duplicatas.h"

#include "fixture/raises.h"
#include "platform/exceptions.h"
#include "platform/text/extenso.h"

#include <gtest/gtest.h>

namespace {

struct Documento {
    const char *Entrada;
    const char *Cnpj;
};

TEST(FormataDocumento, DigitsAreReadAsANumberAndGetTheirSeparators)
{
    // Stored bare or with separators, short of leading zeros, beyond 32 bits.
    const Documento casos[] = {{"11444777000161", "11.444.777/0001-61"},
                               {"11.444.777/0001-61", "11.444.777/0001-61"},
                               {"8391264000125", "08.391.264/0001-25"},
                               {"529.982.247-25", "00.052.998/2247-25"},
                               {"99999999999999", "99.999.999/9999-99"}};
    for (const Documento &c : casos) {
        EXPECT_EQ(FormataCNPJ(QString::fromLatin1(c.Entrada)), QString::fromLatin1(c.Cnpj)) << c.Entrada;
    }
    EXPECT_EQ(FormataCPF(QStringLiteral("529.982.247-25")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(FormataCPF(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    // A CPF of ten digits gains a leading zero.
    EXPECT_EQ(FormataCPF(QStringLiteral("5299822472")), QStringLiteral("052.998.224-72"));
}

TEST(FormataDocumento, ATextWithoutDigitsIsAClearMessage)
{
    EXPECT_TRUE(Raises<EConvertError>([] { FormataCNPJ(QStringLiteral("ISENTO")); },
                                      QStringLiteral("'ISENTO' não é um CNPJ válido.")));
    EXPECT_TRUE(Raises<EConvertError>([] { FormataCPF(QString()); }, QStringLiteral("'' não é um CPF válido.")));
    EXPECT_TRUE(Raises<EConvertError>([] { FormataCNPJ(QStringLiteral("1234567890123456789")); },
                                      QStringLiteral("'1234567890123456789' não é um CNPJ válido.")));
}

TDuplicataKastelmor Mercado()
{
    TDuplicataKastelmor d;
    d.DataEmissao = QDate(2026, 12, 10);
    d.NotaSaida = 15230;
    d.Valor = 1234.56;
    d.NumeroTitulo = QStringLiteral("15230/1");
    d.DataVencimento = QDate(2027, 1, 9);
    d.RazaoSocial = QStringLiteral("Mercado Bom Preço Ltda");
    d.Endereco = QStringLiteral("Rua Sete de Setembro, 2210");
    d.Descricao = QStringLiteral("Cascavel ");
    d.Uf = QStringLiteral("PR");
    d.Cep = QStringLiteral("85801-140");
    d.Cgc = QStringLiteral("45.723.018/0001-50");
    d.InscricaoEstadual = QStringLiteral("9087654321");
    return d;
}

TEST(DuplicataKastelmor, DupTxtHoldsThirtySixLinesPerDuplicataAndEndsCondensedPrinting)
{
    TDuplicataKastelmor pequena = Mercado();
    pequena.NotaSaida = 7;
    pequena.Valor = 86.9;
    pequena.NumeroTitulo = QStringLiteral("7/1");
    TExtenso extenso;
    const QByteArray arquivo = ArquivoDuplicatasKastelmor(
        {LinhasDuplicataKastelmor(Mercado(), extenso), LinhasDuplicataKastelmor(pequena, extenso)});

    // The form's lines, written out from its table (Windows-1252: "ç" is E7).
    const auto b = [](int n) { return QByteArray(n, ' '); };
    QByteArray esperado;
    const auto duplicata = [&](const QByteArray &nota, const QByteArray &valor, const QByteArray &titulo,
                               const QByteArray &extenso1, const QByteArray &extenso2) {
        QList<QByteArray> l(36);
        l[0] = "\x1b\x0f";
        l[5] = b(90) + "10/12/2026";
        l[9] = b(38) + nota + b(17) + valor + b(17) + titulo + b(9) + "09/01/2027";
        l[16] = b(47) + "Mercado Bom Pre\xe7o Ltda";
        l[17] = b(47) + "Rua Sete de Setembro, 2210";
        l[18] = b(47) + "Cascavel" + b(54) + "PR";
        l[19] = b(47) + "Cascavel  - PR" + b(43) + "85801-140";
        l[20] = l[17];
        l[21] = b(47) + "45.723.018/0001-50" + b(43) + "9087654321";
        l[24] = b(47) + extenso1;
        l[25] = b(47) + extenso2;
        l[26] = b(47);
        for (const QByteArray &x : l)
            esperado += x + "\r\n";
    };
    // 93 characters of words: 90 on the first line, the rest on the second.
    duplicata("015230", "1.234,56", "15230/1", "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS",
              QByteArray());
    duplicata("000007", "86,90", "7/1", "OITENTA E SEIS REAIS E NOVENTA CENTAVOS", QByteArray());
    esperado += "\x1b\x12\r\n";
    EXPECT_EQ(arquivo, esperado);
    EXPECT_EQ(arquivo.count("\r\n"), 2 * 36 + 1);
}

TEST(DuplicataKastelmor, LongWordsAreSlicedAtNinetyCharacters)
{
    TDuplicataKastelmor d = Mercado();
    d.Valor = 987654321.99;
    TExtenso extenso;
    const QStringList l = LinhasDuplicataKastelmor(d, extenso);
    const QString palavras = QStringLiteral(
        "NOVECENTOS E OITENTA E SETE MILHÕES SEISCENTOS E CINQUENTA E QUATRO MIL TREZENTOS E VINTE E UM REAIS E "
        "NOVENTA E NOVE CENTAVOS");
    ASSERT_GT(palavras.size(), 90);
    EXPECT_EQ(l[24].mid(47), palavras.left(90));
    EXPECT_EQ(l[25].mid(47), palavras.mid(90));
    EXPECT_EQ(l[26], QString(47, QLatin1Char(' ')));
    EXPECT_EQ(l[9].mid(38 + 6 + 17, 14), QStringLiteral("987.654.321,99"));
}

} // namespace
