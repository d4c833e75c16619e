// The money type refuses what whole cents of 64 bits cannot hold, in Portuguese, by its
// conversion error: a value that is no number, one past the limit, a sum that would wrap.
#include "core/centavos.h"
#include "platform/exceptions.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

TEST(Centavos, WhatCentsCannotHoldIsRefusedInPortuguese)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TCentavos maior = TCentavos::De(std::numeric_limits<qint64>::max());
    struct Caso {
        const char *nome;
        std::function<void()> faz;
        QString texto;
    };
    const Caso casos[] = {
        {"infinity, half away", [&] { TCentavos::MetadeAfastada(inf); }, QStringLiteral("O valor não é um número")},
        {"NaN as text", [&] { FormatFloat00(nan); }, QStringLiteral("O valor não é um número")},
        {"infinity, halves to even", [&] { CentavosMetadePar(-inf); }, QStringLiteral("O valor não é um número")},
        {"past the limit, half away", [&] { TCentavos::MetadeAfastada(1e17); },
         QStringLiteral("Valor fora do limite: 10000000000000000000 centavos")},
        {"past the limit, halves to even", [&] { CentavosMetadePar(1e17); },
         QStringLiteral("Valor fora do limite: 10000000000000000000 centavos")},
        {"a sum that would wrap", [&] { (void)(maior + TCentavos(1)); },
         QStringLiteral("Valor fora do limite: 9223372036854775807 + 1 centavos")},
        {"a difference that would wrap", [&] { (void)(TCentavos(-2) - maior); },
         QStringLiteral("Valor fora do limite: -2 - 9223372036854775807 centavos")},
        {"a share over nothing", [&] { TCentavos::ParteMetadeAfastada(TCentavos(100), 1, 0); },
         QStringLiteral("Divisão por zero")},
        {"a share past the limit", [&] { TCentavos::ParteMetadeAfastada(maior, 3, 2); },
         QStringLiteral("Valor fora do limite: 9223372036854775807 x 3 / 2 centavos")},
        {"a percentage past the limit", [&] { TCentavos::PercentualMetadeAfastada(maior, 1e30); },
         QStringLiteral("Valor fora do limite: 9223372036854775807 x 1e+30% centavos")},
        {"a percentage that is no number", [&] { TCentavos::PercentualMetadeAfastada(TCentavos(1), nan); },
         QStringLiteral("O valor não é um número")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.faz();
            ADD_FAILURE() << "not refused";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, c.texto);
        }
    }
    // The largest amounts that do fit, and what the check says of each.
    EXPECT_EQ(TCentavos::MetadeAfastada(92233720368547.75).Valor(), 9223372036854775);
    EXPECT_EQ(CentavosMetadePar(-1234567.25), -123456725);
    EXPECT_EQ((maior - TCentavos(1) + TCentavos(1)).Valor(), std::numeric_limits<qint64>::max());
    EXPECT_TRUE(CabeEmCentavos(92233720368547.75));
    EXPECT_TRUE(CabeEmCentavos(-0.005));
    EXPECT_FALSE(CabeEmCentavos(1e17));
    EXPECT_FALSE(CabeEmCentavos(inf));
    EXPECT_FALSE(CabeEmCentavos(nan));
}

// A share or a percentage of an amount, counted on whole numbers: the half a product of
// doubles would leave a hair below (10,01 x 50% is 5,00499... in binary) rounds away from zero.
TEST(Centavos, SharesAndPercentagesRoundTheirExactHalfAwayFromZero)
{
    struct Parte {
        qint64 Todo, Numerador, Denominador, Esperado;
    };
    for (const Parte &p :
         {Parte{1001, 1, 2, 501}, Parte{-1001, 1, 2, -501}, Parte{1001, -1, 2, -501}, Parte{1000, 1, 3, 333},
          Parte{2000, 2, 3, 1333}, Parte{1001, 1, -2, -501}, Parte{98000, 147000, 196000, 73500}, Parte{0, 5, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << p.Todo << " x " << p.Numerador << " / " << p.Denominador);
        EXPECT_EQ(TCentavos::ParteMetadeAfastada(TCentavos(p.Todo), p.Numerador, p.Denominador).Valor(), p.Esperado);
    }
    struct Percentual {
        qint64 Valor;
        double Percentual;
        qint64 Esperado;
    };
    for (const Percentual &p :
         {Percentual{1001, 50, 501}, Percentual{-1001, 50, -501}, Percentual{1001, -50, -501},
          Percentual{123457, 1.5, 1852}, Percentual{1010, 5, 51}, Percentual{300000, 33.333333, 100000},
          Percentual{1, 0.1, 0}, Percentual{100, 1e-40, 0}, Percentual{7, 1e3, 70}, Percentual{12345, 100, 12345},
          Percentual{1000, 0.05, 1}, Percentual{1000, 0.0499, 0}}) {
        SCOPED_TRACE(testing::Message() << p.Percentual << "% of " << p.Valor);
        EXPECT_EQ(TCentavos::PercentualMetadeAfastada(TCentavos(p.Valor), p.Percentual).Valor(), p.Esperado);
    }
}

} // namespace
