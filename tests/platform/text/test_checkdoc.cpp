// CPF and CNPJ validation as the remittance checks and the payable-title window use it.
#include "platform/text/checkdoc.h"

#include "fixture/qt_printers.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *numero;
    bool valido;
};

TEST(CheckDoc, CPFTable)
{
    const Caso casos[] = {
        {"12345678909", true},
        {"123.456.789-09", true},
        {"529.982.247-25", true},
        {" 529.982.247-25 ", true},
        {"12345678908", false},    // second digit wrong
        {"123.456.789-19", false}, // first digit wrong
        {"111.111.111-11", false}, // right arithmetic, repeated digits
        {"00000000000", false},
        {"99999999999", false},
        {"1234567890", false},   // 10 digits
        {"123456789091", false}, // 12 digits
        {"", false},
        {"123.456.789-0A", false},
        {"123,456,789-09", false}, // only . - / and blanks are separators
        {"11.222.333/0001-81", false},
    };
    TCheckCPF check;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        check.CPF = QString::fromLatin1(c.numero);
        EXPECT_EQ(check.Valid(), c.valido);
        EXPECT_EQ(check.IsValid(), c.valido);
        EXPECT_EQ(TCheckCPF::IsValid(check.CPF), c.valido);
    }
}

TEST(CheckDoc, CGCTable)
{
    const Caso casos[] = {
        {"11222333000181", true},      {"11.222.333/0001-81", true},
        {"60.701.190/0001-04", true},  {"11222333000182", false}, // second digit wrong
        {"11.222.333/0001-91", false},                            // first digit wrong
        {"00000000000000", false},                                // right arithmetic, repeated digits
        {"11111111111111", false},     {"1222333000181", false},  // 13 digits: leading zero lost
        {"112223330001810", false},                               // 15 digits
        {"123.456.789-09", false},     {"", false},
        {"11.222.333/0001-8l", false},
    };
    TCheckCGC check;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        check.CGC = QString::fromLatin1(c.numero);
        EXPECT_EQ(check.Valid(), c.valido);
        EXPECT_EQ(check.IsValid(), c.valido);
        EXPECT_EQ(TCheckCGC::IsValid(check.CGC), c.valido);
    }
}

} // namespace
