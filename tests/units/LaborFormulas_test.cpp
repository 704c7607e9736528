// SPDX-License-Identifier: GPL-3.0-or-later
// Section 1's formulas: the sums and products of 32-bit integers, wrapping
// around as plain 32-bit arithmetic does.
#include "units/LaborFormulas.h"

#include "FormulasTest.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

using LaborFormulasTest = FormulasTest;

TEST_F(LaborFormulasTest, ProductsKeepTheLow32Bits)
{
    struct Case {
        std::int32_t a, b, product;
    };
    const Case cases[] = {
        {7, 1, 7},         {-7, 1, -7},  {Max, 1, Max}, {Min, -1, Min},
        {65536, 65536, 0}, {Max, 2, -2}, {-1, -1, 1},   {46341, 46341, -2147479015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
        EXPECT_EQ(LaborFormulas::WrappingProduct(c.a, c.b), c.product);
        EXPECT_EQ(LaborFormulas::LaborDaysOf(c.a, c.b), c.product);
    }
}

TEST_F(LaborFormulasTest, SumsAddInRowOrderModulo2To32)
{
    // Wrapped partial sums come back: +Max, +Max, -Max, -Max is zero again.
    EXPECT_EQ(LaborFormulas::WrappingSum({{Max, Max, -Max, -Max, 0, 0, 0, 0, 0}}), 0);
    EXPECT_EQ(LaborFormulas::WrappingSum({{Min, Min, 0, 0, 0, 0, 0, 0, 5}}), 5);
    EXPECT_EQ(LaborFormulas::WrappingSum({{1, 2, 3, 4, 5, 6, 7, 8, 9}}), 45);
}

}  // namespace
