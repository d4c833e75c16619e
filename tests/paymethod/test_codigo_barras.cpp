// Boleto and collection codes as the payment-method pages take them in: published codes
// pass, and one wrong digit, a short, a long or a lettered code is refused with its
// message, never a conversion error.
//
// Where the codes come from, and how their digits were checked here (by hand, the sums
// written out below, and by a separate script that shares no code with the library):
//   Boletos, the bar code and the typed line printed on the same document:
//   - Banco do Brasil, R$ 1,00, due 31/12/2007 (factor 3737), agreement 0500940: the
//     example of the bank's boleto manual ("Especificações Técnicas para Confecção
//     de Boleto de Cobrança do Banco do Brasil"). General digit: weights 2..9 from
//     position 44 leftwards, position 5 skipped, sum 712, 712 mod 11 = 8, 11 - 8 = 3.
//     Fields: 001905009 -> sum 25 -> 5; 4014481606 -> 31 -> 9; 0680935031 -> 36 -> 4.
//   - Bradesco, R$ 3.700,00, due 11/06/2018 (factor 7552), agency 3381, wallet 26: sum
//     750, 750 mod 11 = 2 -> 9; field sums 42 -> 8, 34 -> 6, 25 -> 5.
//   - Banestes, R$ 2.952,95, due 18/01/2014 (factor 5947): sum 774, mod 11 = 4 -> 7;
//     field sums 39 -> 1, 21 -> 9, 35 -> 5.
//   - Santander, R$ 178,32, due 19/02/2013 (factor 5614): the typed-line example of the
//     bank's bar-code manual ("Código de Barras - Cobrança", IPTE chapter),
//     03399.63290 64000.000006 00125.201020 4 56140000017832; the three field digits and
//     the general digit 4 recomputed agree.
//   These four are the boletos the core's digit tests use too (tests/core/text).
//   - A boleto due 10/03/2025, after the factor started again at 1000 on 22/02/2025
//     (factor 1016): made here from the Banco do Brasil example's free field, its
//     digits computed by the script (general 8; fields 5, 9, 4).
//   Collection codes (FEBRABAN's collection layout: value identifier 6 or 7 modulus 10,
//   8 or 9 modulus 11, block digits by the same rule over each block's 11 digits):
//   - 83620000000667800481001809756573100158963608, an energy bill (segment 3, identifier
//     6), typed line 836200000005 667800481000 180975657313 001589636081; block 1
//     83620000000 from the right x 2,1,2,...: seven zeros, then 2x1 = 2, 6x2 = 12 -> 3,
//     3x1 = 3, 8x2 = 16 -> 7: sum 15, digit 10 - 5 = 5.
//   - 84890000000404201622018060519042958603411122, a telephone bill (segment 4,
//     identifier 8), due 05/06/2018 in its free field, typed line 848900000002
//     404201622015 806051904292 586034111220. These two are the collection lines the
//     core's modulus tests use.
//   - Segment 6 codes (the company by 8 digits of its CNPJ, so the free field and its
//     date start at 24), identifiers 6 and 8, due 15/03/2025: made here, digits by the
//     script; and the telephone bill with its last digit changed so that the modulus-11
//     remainder is 0, 1 or 10.
#include "codigos_exemplo.h"
#include "paymethod/codigo_barras.h"

#include "bankfiles/fieldsteps.h"
#include "platform/data/dbvalue.h"

#include <gtest/gtest.h>

namespace {

using namespace recusa;

struct Boleto {
    const char *nome;
    const char *codBar;
    const char *linha;
    QDate vencimento;
    double valor;
};
const Boleto Boletos[] = {
    {"Banco do Brasil", "00193373700000001000500940144816060680935031",
     "00190500954014481606906809350314337370000000100", QDate(2007, 12, 31), 1.00},
    {"Bradesco", "23799755200003700003381260007827139500006330", "23793381286000782713695000063305975520000370000",
     QDate(2018, 6, 11), 3700.00},
    {"Banestes", "02197594700002952952148780500001222333402181", "02192148718050000122923334021815759470000295295",
     QDate(2014, 1, 18), 2952.95},
    {"Santander", "03394561400000178329632964000000000012520102", "03399632906400000000600125201020456140000017832",
     QDate(2013, 2, 19), 178.32},
    {"after the restart", "00198101600000001000500940144816060680935031",
     "00190500954014481606906809350314810160000000100", QDate(2025, 3, 10), 1.00},
};

QString L1(const char *s)
{
    return QString::fromLatin1(s);
}

QString Troca(QString s, int posicao, QChar c)
{
    s[posicao - 1] = c;
    return s;
}

QString OutroDigito(const QString &s, int posicao)
{
    const QChar atual = s.at(posicao - 1);
    return Troca(s, posicao, atual == QLatin1Char('9') ? QLatin1Char('0') : QChar(atual.unicode() + 1));
}

QString Mensagem(const TVerificacaoCodigo &v)
{
    return v ? v->Mensagem : QString();
}

TEST(CodigoBarras, PublishedBoletosAgreeWithTheirDueDateFactorAndValue)
{
    // The test data themselves: bank, factor, value and digits of one document.
    for (const Boleto &b : Boletos) {
        SCOPED_TRACE(b.nome);
        const QString cod = L1(b.codBar);
        EXPECT_EQ(cod.mid(5, 4).toInt(),
                  FatorVencimento(dbvalue::DaysFromDateTime(dbvalue::MakeDateTime(b.vencimento))));
        EXPECT_DOUBLE_EQ(cod.mid(9, 10).toLongLong() / 100.0, b.valor);
        EXPECT_EQ(L1(b.linha).left(3), cod.left(3));
    }
}

TEST(CodigoBarras, TypedLineConvertsToTheBarCodeOfTheSameBoleto)
{
    for (const Boleto &b : Boletos) {
        SCOPED_TRACE(b.nome);
        EXPECT_EQ(LinhaDigitavelParaCodBarra(L1(b.linha)), L1(b.codBar));
    }
    // Shorter input gives the pieces it has and reads nothing past its end.
    EXPECT_EQ(LinhaDigitavelParaCodBarra(QStringLiteral("0019050095")), QStringLiteral("001905009"));
    EXPECT_EQ(LinhaDigitavelParaCodBarra(QString()), QString());
}

struct Entrada {
    const char *caso;
    QString texto;
    int layout;
    QString mensagem; // empty: accepted
};

TEST(CodigoBarras, BoletoEntryTable)
{
    for (const Boleto &b : Boletos) {
        const QString cod = L1(b.codBar);
        const QString lin = L1(b.linha);
        const Entrada casos[] = {
            {"bar code", cod, LayoutCodigoBarra, {}},
            {"typed line", lin, LayoutLinhaDigitavel, {}},
            {"bar code, wrong general digit", OutroDigito(cod, 5), LayoutCodigoBarra, DvCodBar},
            {"bar code, one wrong digit of the value", OutroDigito(cod, 15), LayoutCodigoBarra, DvCodBar},
            {"bar code, one wrong digit of the free field", OutroDigito(cod, 40), LayoutCodigoBarra, DvCodBar},
            {"typed line, wrong field 1 digit", OutroDigito(lin, 10), LayoutLinhaDigitavel, DvLinha},
            {"typed line, one wrong digit in field 2", OutroDigito(lin, 14), LayoutLinhaDigitavel, DvLinha},
            {"typed line, wrong field 3 digit", OutroDigito(lin, 32), LayoutLinhaDigitavel, DvLinha},
            {"bar code, short", cod.left(43), LayoutCodigoBarra, QtdCodBar},
            {"bar code, very short", cod.left(4), LayoutCodigoBarra, QtdCodBar},
            {"bar code, long", cod + QLatin1Char('0'), LayoutCodigoBarra, QtdCodBar},
            {"typed line in the bar-code layout", lin, LayoutCodigoBarra, QtdCodBar},
            {"typed line, short", lin.left(46), LayoutLinhaDigitavel, QtdLinha},
            {"typed line, long (as the reader can send)", lin + QLatin1Char('1'), LayoutLinhaDigitavel, QtdLinha},
            {"bar code in the typed-line layout", cod, LayoutLinhaDigitavel, QtdLinha},
            {"bar code, a letter", Troca(cod, 30, QLatin1Char('A')), LayoutCodigoBarra, LetrasCodBar},
            {"bar code, a blank for its digit", Troca(cod, 5, QLatin1Char(' ')), LayoutCodigoBarra, LetrasCodBar},
            {"typed line, a letter", Troca(lin, 40, QLatin1Char('x')), LayoutLinhaDigitavel, LetrasLinha},
            {"typed line, a control character", Troca(lin, 1, QChar(0x11)), LayoutLinhaDigitavel, LetrasLinha},
            // The field digits do not cover the general digit or the value: the page takes
            // the line as typed (only the conversion below looks at position 33).
            {"typed line, wrong general digit", OutroDigito(lin, 33), LayoutLinhaDigitavel, {}},
        };
        for (const Entrada &c : casos) {
            SCOPED_TRACE(std::string(b.nome) + ": " + c.caso);
            const TVerificacaoCodigo v = VerificaCodigoBoleto(c.texto, c.layout);
            EXPECT_EQ(Mensagem(v), c.mensagem);
            if (v) {
                EXPECT_EQ(v->Tipo, mtError);
            }
        }
    }
}

TEST(CodigoBarras, TheBarCodeStoredFromAnEntryIsCheckedWhole)
{
    for (const Boleto &b : Boletos) {
        SCOPED_TRACE(b.nome);
        QString cod = QStringLiteral("untouched");
        EXPECT_FALSE(CodBarBoletoDaEntrada(L1(b.linha), LayoutLinhaDigitavel, cod));
        EXPECT_EQ(cod, L1(b.codBar));
        cod.clear();
        EXPECT_FALSE(CodBarBoletoDaEntrada(L1(b.codBar), LayoutCodigoBarra, cod));
        EXPECT_EQ(cod, L1(b.codBar));

        // A typed line whose field digits agree but whose general digit does not is no
        // bar code to store.
        cod = QStringLiteral("untouched");
        EXPECT_EQ(Mensagem(CodBarBoletoDaEntrada(OutroDigito(L1(b.linha), 33), LayoutLinhaDigitavel, cod)),
                  DvGeralLinha);
        // A wrong value digit in the typed line is caught the same way.
        EXPECT_EQ(Mensagem(CodBarBoletoDaEntrada(OutroDigito(L1(b.linha), 45), LayoutLinhaDigitavel, cod)),
                  DvGeralLinha);
        EXPECT_EQ(Mensagem(CodBarBoletoDaEntrada(L1(b.linha).left(40), LayoutLinhaDigitavel, cod)), QtdLinha);
        EXPECT_EQ(cod, QStringLiteral("untouched"));
    }
}

struct Arrecadacao {
    const char *nome;
    const char *codBar;
    const char *linha;
    int modulo;
    double valor;
    QDate vencimento; // as read with an emission date of 01/01/2010
};
const Arrecadacao Contas[] = {
    {"energy bill, modulus 10", "83620000000667800481001809756573100158963608",
     "836200000005667800481000180975657313001589636081", 10, 66.78, QDate()},
    {"telephone bill, modulus 11", "84890000000404201622018060519042958603411122",
     "848900000002404201622015806051904292586034111220", 11, 40.42, QDate(2018, 6, 5)},
    {"segment 6, modulus 10", "86620000001234512345678202503150000000004217",
     "866200000010234512345674820250315000000000042176", 10, 123.45, QDate(2025, 3, 15)},
    {"segment 6, modulus 11", "86860000001234512345678202503150000000004217",
     "868600000010234512345675820250315004000000042170", 11, 123.45, QDate(2025, 3, 15)},
    // The telephone bill's last digit changed: modulus-11 remainders 0, 1 and 10.
    {"remainder 0 gives 0", "84800000000404201622018060519042958603411121",
     "848000000006404201622015806051904292586034111211", 11, 40.42, QDate(2018, 6, 5)},
    {"remainder 1 gives 0", "84800000000404201622018060519042958603411127",
     "848000000006404201622015806051904292586034111270", 11, 40.42, QDate(2018, 6, 5)},
    {"remainder 10 gives 1", "84810000000404201622018060519042958603411126",
     "848100000008404201622015806051904292586034111262", 11, 40.42, QDate(2018, 6, 5)},
};

TEST(CodigoBarras, CollectionCodesDecomposeIntoTheirTypedLineValueAndDueDate)
{
    const QDate emissao(2010, 1, 1);
    for (const Arrecadacao &a : Contas) {
        SCOPED_TRACE(a.nome);
        const QString cod = L1(a.codBar);
        EXPECT_EQ(ModuloArrecadacao(cod), a.modulo);
        TCodBarFEBRABAN d;
        ASSERT_EQ(Mensagem(DecompoeCodBarArrecadacao(cod, d, emissao)), QString());
        EXPECT_EQ(d.codigoBarra, cod);
        EXPECT_EQ(d.LinhaDigitavel(), L1(a.linha));
        EXPECT_EQ(d.linhaDigitavelBloco1, L1(a.linha).mid(0, 12));
        EXPECT_EQ(d.linhaDigitavelBloco4, L1(a.linha).mid(36, 12));
        EXPECT_DOUBLE_EQ(d.Valor, a.valor);
        EXPECT_EQ(d.DataVencimento, a.vencimento);
        EXPECT_EQ(DataValidaCodBarArrecadacao(cod, emissao), a.vencimento.isValid());
        // The blocks give the bar code back.
        const QString l = L1(a.linha);
        EXPECT_EQ(CodBarDosBlocos(l.mid(0, 12), l.mid(12, 12), l.mid(24, 12), l.mid(36, 12)), cod);
    }
}

TEST(CodigoBarras, CollectionCodeTable)
{
    for (const Arrecadacao &a : Contas) {
        const QString cod = L1(a.codBar);
        const struct {
            const char *caso;
            QString texto;
            QString mensagem;
        } casos[] = {
            {"wrong general digit", OutroDigito(cod, 4), DvArrecadacao},
            {"one wrong digit of the value", OutroDigito(cod, 12), DvArrecadacao},
            {"one wrong digit at the end", OutroDigito(cod, 44), DvArrecadacao},
            {"short", cod.left(43), QtdCodBar},
            {"long", cod + QLatin1Char('5'), QtdCodBar},
            {"the typed line", L1(a.linha), QtdCodBar},
            {"a letter", Troca(cod, 20, QLatin1Char('B')), LetrasCodBar},
            {"a blank", Troca(cod, 1, QLatin1Char(' ')), LetrasCodBar},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(a.nome) + ": " + c.caso);
            TCodBarFEBRABAN d;
            d.Valor = 9;
            const TVerificacaoCodigo v = DecompoeCodBarArrecadacao(c.texto, d, QDate(2010, 1, 1));
            EXPECT_EQ(Mensagem(v), c.mensagem);
            // Nothing of a refused code is left behind.
            EXPECT_TRUE(d.codigoBarra.isEmpty());
            EXPECT_TRUE(d.LinhaDigitavel().isEmpty());
            EXPECT_EQ(d.Valor, 0);
            EXPECT_FALSE(d.DataVencimento.isValid());
        }
    }
    // A boleto typed into a collection page fails the collection rule for its digit.
    TCodBarFEBRABAN d;
    EXPECT_EQ(Mensagem(DecompoeCodBarArrecadacao(L1(Boletos[0].codBar), d, QDate())), DvArrecadacao);
}

TEST(CodigoBarras, DueDateOfACollectionCode)
{
    const QString telefone = L1(Contas[1].codBar); // 05/06/2018 at positions 20-27
    EXPECT_EQ(DataVencimentoCodBarArrecadacao(telefone, QDate(2018, 6, 5)), QDate(2018, 6, 5));
    EXPECT_EQ(DataVencimentoCodBarArrecadacao(telefone, QDate(2018, 6, 6)), QDate()); // before the emission
    EXPECT_EQ(DataVencimentoCodBarArrecadacao(telefone, QDate()), QDate(2018, 6, 5));
    EXPECT_FALSE(DataValidaCodBarArrecadacao(telefone.left(43), QDate()));
    EXPECT_FALSE(DataValidaCodBarArrecadacao(telefone + QLatin1Char('0'), QDate()));
    // Segment 6 reads 24-31: the same digits at 20-27 would be no date (month 31).
    const QString seg6 = L1(Contas[2].codBar);
    EXPECT_EQ(seg6.mid(19, 8), QStringLiteral("56782025"));
    EXPECT_EQ(DataVencimentoCodBarArrecadacao(seg6, QDate(2025, 1, 1)), QDate(2025, 3, 15));
    // 30/02/2018 in the free field (the telephone bill rebuilt, digit 0): no due date.
    const QString trinta = QStringLiteral("84800000000404201622018023019042958603411122");
    TCodBarFEBRABAN d;
    ASSERT_EQ(Mensagem(DecompoeCodBarArrecadacao(trinta, d, QDate())), QString());
    EXPECT_EQ(d.LinhaDigitavel(), QStringLiteral("848000000006404201622015802301904291586034111220"));
    EXPECT_FALSE(d.DataVencimento.isValid());
    EXPECT_FALSE(DataValidaCodBarArrecadacao(trinta, QDate()));
}

TEST(CodigoBarras, CollectionTypedLineBlockTable)
{
    const QString bloco12 =
        QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
    const QString letras =
        QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter somente números. Por favor verifique.");
    const QString bloco1 = QStringLiteral(
        "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
    const QString digito = QStringLiteral("Atenção! Dígito Verificardo não confere!");
    for (const Arrecadacao &a : Contas) {
        const QString l = L1(a.linha);
        const QString b1 = l.mid(0, 12);
        for (int k = 0; k < 4; ++k) {
            const QString b = l.mid(12 * qsizetype(k), 12);
            SCOPED_TRACE(std::string(a.nome) + " block " + std::to_string(k + 1));
            EXPECT_FALSE(VerificaBlocoArrecadacao(b, b1));
            const struct {
                QString bloco;
                QString primeiro;
                QString mensagem;
                TMsgDlgType tipo;
                TRecusaBloco::TFoco foco;
            } casos[] = {
                {OutroDigito(b, 12), b1, digito, mtError, TRecusaBloco::DigitoBloco},
                {OutroDigito(b, 6), b1, digito, mtError, TRecusaBloco::DigitoBloco},
                {b.left(11), b1, bloco12, mtWarning, TRecusaBloco::BlocoDeixado},
                {b + QLatin1Char('0'), b1, bloco12, mtWarning, TRecusaBloco::BlocoDeixado},
                {Troca(b, 3, QLatin1Char('x')), b1, letras, mtWarning, TRecusaBloco::BlocoDeixado},
                {b, b1.left(11), bloco1, mtWarning, TRecusaBloco::Bloco1Ausente},
                {b, QString(), bloco1, mtWarning, TRecusaBloco::Bloco1Ausente},
            };
            for (const auto &c : casos) {
                const std::optional<TRecusaBloco> r = VerificaBlocoArrecadacao(c.bloco, c.primeiro);
                ASSERT_TRUE(r) << c.bloco.toStdString();
                EXPECT_EQ(r->Mensagem, c.mensagem);
                EXPECT_EQ(r->Tipo, c.tipo);
                EXPECT_EQ(r->Foco, c.foco);
            }
        }
    }
    // The modulus follows block 1: a modulus-11 block checked under a modulus-10 block 1
    // fails (84890000000's digit is 2 by modulus 11, 3 by modulus 10).
    EXPECT_TRUE(VerificaBlocoArrecadacao(QStringLiteral("848900000002"), QStringLiteral("836200000005")));
}

} // namespace
