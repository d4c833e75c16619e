// The registry of writers: which writer a batch goes out through, the records each form of
// payment gets in its file, and the read-back check each bank's description names.
#include "payfiles/remessa_registro.h"
#include <gtest/gtest.h>

namespace {
QStringList L(std::initializer_list<const char *> nomes)
{
    QStringList l;
    for (const char *n : nomes)
        l << QString::fromUtf8(n);
    return l;
}
} // namespace

TEST(RegistroRemessa, TheWriterOfABatchIsItsBanksOrTheGenericFileOfItsLayout)
{
    struct Caso {
        int banco;
        const char *leiaute;
        const char *chave; // null: none
    } const casos[] = {
        {237, "CNAB 500", "bradesco"},
        {237, "CNAB 240", "bradescocnab240"},
        {237, "CNAB 400", nullptr},
        {1, "", "brasil"},
        {341, "CNAB 240", "itau"},
        {399, "", "hsbc"},
        {356, "CNAB 240", "real"},
        {33, "", "santander"},
        {409, "CNAB 320", "unibanco"},
        {745, "CNAB 600", "citibank"},
        {422, "CNAB 400", "safra"},
        {422, "CNAB 500", nullptr},
        // A bank without a writer of its own: the generic file, for its layout only.
        {104, "CNAB 240", "cnab240"},
        {756, "CNAB 240", "cnab240"},
        {756, "CNAB 400", nullptr},
    };
    for (const Caso &c : casos) {
        const TBancoRemessa *b = RemessaDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        if (!c.chave) {
            EXPECT_EQ(b, nullptr) << c.banco << " " << c.leiaute;
            continue;
        }
        ASSERT_NE(b, nullptr) << c.banco << " " << c.leiaute;
        EXPECT_STREQ(b->Chave, c.chave) << c.banco << " " << c.leiaute;
        EXPECT_EQ(RemessaDaChave(QString::fromLatin1(c.chave)), b);
    }
}

TEST(RegistroRemessa, TheRecordsOfAFormOfPaymentAreThoseItsBanksFileWrites)
{
    struct Caso {
        int banco;
        const char *leiaute;
        const char *modalidade;
        QStringList registros;
    } const casos[] = {
        {1, "", "03", L({"A", "B"})},
        {1, "", "31", L({"J", "J-52"})},
        // The W follows the O of an FGTS bill only; the table names both.
        {1, "", "11", L({"O", "W"})},
        {1, "", "22", L({"N"})},
        {1, "", "45", {}},
        {341, "CNAB 240", "47", L({"A", "B", "J", "J-52"})},
        {341, "CNAB 240", "30", L({"J", "J-52", "B"})},
        {341, "CNAB 240", "25", L({"N", "B"})},
        {341, "CNAB 240", "04", {}},
        {399, "", "34", L({"A", "B", "D"})},
        // HSBC writes A and B for a form of payment its list does not name.
        {399, "", "99", L({"A", "B"})},
        {33, "", "35", L({"I"})},
        {356, "CNAB 240", "19", {}},
        {237, "CNAB 240", "45", L({"A", "B", "J", "J-52"})},
        {104, "CNAB 240", "41", L({"A", "B"})},
        {104, "CNAB 240", "02", {}},
        {237, "CNAB 500", "31", L({"detalhe"})},
        {237, "CNAB 500", "04", {}},
        {422, "CNAB 400", "TED", L({"detalhe de crédito"})},
        {422, "CNAB 400", "CHQ", L({"detalhe de cheque"})},
        {422, "CNAB 400", "COB", L({"detalhe de boleto"})},
        {745, "", "073", L({"PAY"})},
        {409, "", "06", L({"Unibanco 320 modalidade 06"})},
        {409, "", "08", {}},
        // No writer serves the bank.
        {237, "CNAB 400", "01", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(
            RegistrosDaModalidadeRemessa(c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.modalidade)),
            c.registros)
            << c.banco << " " << c.modalidade;
}

// A form of payment a writer's table names always writes a record: the trailers never count
// a payment that is not in the file.
TEST(RegistroRemessa, EveryNamedFormOfPaymentWritesARecord)
{
    int escritores = 0;
    for (const TBancoRemessa &b : RegistroRemessa()) {
        if (!b.Chave)
            continue;
        ++escritores;
        const QStringList codigos = b.Modalidades();
        // A table that names no code writes a record for any (Citibank's PAY line).
        EXPECT_TRUE(!codigos.isEmpty() || !b.Registros(QStringLiteral("ZZ")).isEmpty()) << b.Chave;
        for (const QString &m : codigos)
            EXPECT_FALSE(b.Registros(m).isEmpty()) << b.Chave << " " << m.toStdString();
    }
    // Every writer the bank registry names is in the library's table.
    constexpr int registrados = 0
#define KORVA_REMESSA(...) +1
#include "korvafin/bancos.inc"
        ;
    EXPECT_EQ(escritores, registrados);
    EXPECT_GT(registrados, 0);
}

TEST(RegistroRemessa, TheCheckOfABanksFileIsItsDescriptions)
{
    struct Caso {
        int banco;
        const char *leiaute;
        LeiauteRemessa::Familia familia;
        int comprimento;
        TTrailerAusente trailer;
    } const casos[] = {
        {1, "CNAB 240", LeiauteRemessa::BancoBrasil, 240, TTrailerAusente::FaltaTrailer},
        {237, "CNAB 500", LeiauteRemessa::Bradesco500, 500, TTrailerAusente::FaltaTrailer},
        {237, "CNAB 240", LeiauteRemessa::Cnab240Banco, 240, TTrailerAusente::LinhaAnterior},
        {341, "CNAB 240", LeiauteRemessa::Cnab240Banco, 240, TTrailerAusente::LinhaAnterior},
        {356, "CNAB 240", LeiauteRemessa::Cnab240Banco, 240, TTrailerAusente::LinhaAnterior},
        // HSBC's missing trailer is told as Banco do Brasil's.
        {399, "CNAB 240", LeiauteRemessa::Cnab240Banco, 240, TTrailerAusente::FaltaTrailer},
        {409, "CNAB 320", LeiauteRemessa::Unibanco320, 320, TTrailerAusente::UltimaLinha},
        {745, "CNAB 600", LeiauteRemessa::Citibank600, 600, TTrailerAusente::LinhaAnterior},
        {33, "CNAB 240", LeiauteRemessa::Outro, 240, TTrailerAusente::FaltaTrailer},
        {422, "CNAB 400", LeiauteRemessa::Outro, 400, TTrailerAusente::FaltaTrailer},
    };
    for (const Caso &c : casos) {
        const LeiauteRemessa l = LeiautePorBanco(c.banco, QString::fromLatin1(c.leiaute));
        EXPECT_EQ(l.familia, c.familia) << c.banco;
        EXPECT_EQ(l.Comprimento, c.comprimento) << c.banco;
        EXPECT_EQ(l.Trailer, c.trailer) << c.banco;
        // The batch's writer carries the same check.
        const TBancoRemessa *b = RemessaDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Verificacao().Familia, c.familia) << c.banco;
    }
}
