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

} // namespace
