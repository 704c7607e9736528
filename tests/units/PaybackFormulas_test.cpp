// SPDX-License-Identifier: GPL-3.0-or-later
// Section 5's formula: the development cost over the savings, one division
// rounded to a double once.
#include "units/PaybackFormulas.h"

#include "FormulasTest.h"

namespace {

using PaybackFormulasTest = FormulasTest;

TEST_F(PaybackFormulasTest, ThePeriodIsOneDivision)
{
    struct Case {
        const char* name;
        double costTotal, savings;
        const char* shown;  // the stored period, unrounded, with a full stop
    };
    const Case cases[] = {
        {"a period of two and a half years", 1000, 400, "2.5"},
        {"fifteen significant digits", 1000, 3, "333.333333333333"},
        {"negative savings", 5316, -1000, "-5.316"},
        {"negative savings of 400", 1000, -400, "-2.5"},
        {"too small for a double: zero, no fault", 1e-300, 1e300, "0"},
        {"the worked example", 5316, 1502.08, "3.53909245845761"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double period = PaybackFormulas::PaybackPeriodOf(c.costTotal, c.savings);
        EXPECT_EQ(Numbers::FormatReal(period, U'.'), c.shown);
    }
    // A quotient below the normal range is stored as a subnormal, no fault.
    EXPECT_EQ(PaybackFormulas::PaybackPeriodOf(0x1p-1000, 0x1p50), 0x1p-1050);
    EXPECT_EQ(PaybackFormulas::PaybackPeriodOf(0x1p-1000, 0x1p100), 0.0);
}

TEST_F(PaybackFormulasTest, NoSavingsOrNoDoubleFaults)
{
    struct Case {
        const char* name;
        double costTotal, savings;
        std::string fault;
    };
    const Case cases[] = {
        {"nothing computed yet", 0, 0, InvalidOp},
        {"no savings yet", 2500, 0, ZeroDivide},
        {"negative cost, no savings", -2500, 0, ZeroDivide},
        {"a quotient beyond the double range", 1e308, 1e-10, Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf([&] { PaybackFormulas::PaybackPeriodOf(c.costTotal, c.savings); }),
                  c.fault);
    }
}

}  // namespace
