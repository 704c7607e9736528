// SPDX-License-Identifier: GPL-3.0-or-later
// Section 2's formulas: each value formed in extended precision and rounded to
// a double once, when it is stored.
#include "units/SalaryFormulas.h"

#include "FormulasTest.h"

#include <cstdint>

namespace {

using namespace SalaryFormulas;
using SalaryFormulasTest = FormulasTest;

TEST_F(SalaryFormulasTest, EachStepRoundsToADoubleOnce)
{
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    const double rateOf1000 = DailyRateOf(1000);
    const Case cases[] = {
        {"1100 a month is 50 a day", DailyRateOf(1100), 50},
        {"1000 a month, the quotient rounded once", rateOf1000, 0x1.6ba2e8ba2e8bap+5},
        {"55 a month is the tie 2.5", DailyRateOf(55), 2.5},
        {"-55 a month", DailyRateOf(-55), -2.5},
        {"ten man-days at 50", TimePayOf(10, 50), 500},
        // In double arithmetic 6155 times the rate ends in ...8bp+18.
        {"time-based pay from the stored rate", TimePayOf(6155, rateOf1000), 0x1.11372e8ba2e8cp+18},
        {"bonus of 500", BonusOf(500), 150},
        {"bonus of 5", BonusOf(5), 1.5},
        // Times 0.3 in doubles, or 30/100 in doubles, would end in ...745p+3.
        {"bonus: times 30, then over 100", BonusOf(rateOf1000), 0x1.b45d1745d1746p+3},
        {"base salary", BaseSalaryOf(500, 150), 650},
        {"a monthly salary as typed", MonthlySalaryOf("500.5"), 500.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
}

TEST_F(SalaryFormulasTest, TotalsAddTheStoredValuesInExtendedPrecision)
{
    // In doubles 1E16 + 1 + 1 loses both ones.
    EXPECT_EQ(TotalOf({{1e16, 1, 1, 1000, 1000, 0, 0, 0, 0}}), 10000000000002002.0);
    // Two ties of 2.5 add up to 5, not to the 4 their shown captions suggest.
    EXPECT_EQ(TotalOf({{DailyRateOf(55), DailyRateOf(55), 0, 0, 0, 0, 0, 0, 0}}), 5.0);
    // The total of the nine stored rates, not the monthly total over 22
    // (that would end in ...2fp+14).
    Rows<double> rates;
    const Rows<double> salaries = {
        {78908, 67852, 44208, 14188, 67978.5, 68737, 16060, 11558.5, 80221.5}};
    for (int row = 1; row <= WorkCount; ++row) rates[row] = DailyRateOf(salaries[row]);
    EXPECT_EQ(TotalOf(rates), 0x1.3f65ba2e8ba2ep+14);
}

TEST_F(SalaryFormulasTest, FaultsAtTheStepThatStores)
{
    ExpectFaults({
        {"a salary the extended range holds but a double does not",
         [] { MonthlySalaryOf("1E400"); }, Overflow},
        {"a text that is not a number", [] { MonthlySalaryOf("abc"); },
         "'abc' is not a valid floating point value"},
        {"an empty field", [] { MonthlySalaryOf(""); }, "'' is not a valid floating point value"},
        {"a total beyond the double range",
         [] {
             TotalOf({{1.7e308, 1.7e308, 0, 0, 0, 0, 0, 0, 0}});
         },
         Overflow},
        {"a total that comes back into range",
         [] {
             TotalOf({{1.7e308, 1.7e308, -1.7e308}});
         },
         NoFault},
        {"time-based pay beyond the double range", [] { TimePayOf(2, 1.7e308); }, Overflow},
        {"a bonus whose product passes the double range", [] { BonusOf(1.7e308); }, NoFault},
        {"a base salary beyond the double range", [] { BaseSalaryOf(1.7e308, 1.7e308); }, Overflow},
    });
}

}  // namespace
