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

TEST_F(LaborFormulasTest, CalculateFillsTheWholeRecord)
{
    struct Case {
        const char* name;
        Rows<std::int32_t> workDays;
        std::int32_t total;
    };
    const Case cases[] = {
        {"the worked example", {{5, 10, 7, 3, 8, 20, 6, 4, 3}}, 66},
        {"zero and negative durations", {{-2, 0, 0, 0, 0, 0, 0, 0, 0}}, -2},
        {"one past the largest wraps to the smallest", {{Max, 1, 0, 0, 0, 0, 0, 0, 0}}, Min},
        {"nine of the largest, modulo 2^32",
         {{Max, Max, Max, Max, Max, Max, Max, Max, Max}},
         2147483639},
        {"below the smallest wraps to the top", {{Min, -1, 0, 0, 0, 0, 0, 0, 0}}, Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLaborData d = LaborFormulas::Calculate(c.workDays);
        EXPECT_EQ(d.WorkDays, c.workDays);
        EXPECT_EQ(d.WorkDaysTotal, c.total);
        EXPECT_EQ(d.EngineerCount, 1);
        EXPECT_EQ(d.LaborDays, c.workDays);  // one engineer: Tpi = ti
        EXPECT_EQ(d.LaborDaysTotal, c.total);
    }
}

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
