/*
 * Checks that LeerEntero reads a whole decimal int64 with an optional sign and surrounding spaces,
 * and refuses empty, partial, hexadecimal, fractional and overflowing text. With bounds given,
 * both limits are inclusive: 90 passes in 1..90, while 0 and 91 do not.
 */
#include "core/LeerEntero.h"

#include <gtest/gtest.h>

using zephalin::LeerEntero;

TEST(LeerEntero, Casos)
{
    struct Caso { const char* texto; std::optional<int64_t> esperado; } casos[] = {
        {"0", 0}, {"  42 ", 42}, {"-7", -7}, {"+7", 7}, {"", std::nullopt}, {"-", std::nullopt},
        {"12a", std::nullopt}, {"1 2", std::nullopt}, {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN}, {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"0x10", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(LeerEntero(c.texto), c.esperado) << c.texto;
}

TEST(LeerEntero, Limites)
{
    EXPECT_EQ(LeerEntero("90", 1, 90), 90);
    EXPECT_EQ(LeerEntero("91", 1, 90), std::nullopt);
    EXPECT_EQ(LeerEntero("0", 1, 90), std::nullopt);
}
