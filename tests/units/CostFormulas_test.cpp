// SPDX-License-Identifier: GPL-3.0-or-later
// Section 3's formulas: the shares of the base salary, the power cost from the
// wrapped machine hours, and the total added row by row from the base salary.
#include "units/CostFormulas.h"

#include "FormulasTest.h"

#include <cstdint>
#include <iomanip>
#include <ostream>

// A record in a failure message, field by field to the last bit.
void PrintTo(const TCostData& d, std::ostream* out)
{
    *out << std::setprecision(17) << "{ExtraSalary " << d.ExtraSalary << ", SocialInsurance "
         << d.SocialInsurance << ", PowerCost " << d.PowerCost << ", Depreciation "
         << d.Depreciation << ", Overhead " << d.Overhead << ", CostTotal " << d.CostTotal
         << ", PowerPrice " << d.PowerPrice << "}";
}

namespace {

using namespace CostFormulas;
using CostFormulasTest = FormulasTest;

// 0.2, 0.26 and 1.1 are the nearest extended values: with the doubles 0.2,
// 0.26 and 1.1 these would end one bit higher.
TEST_F(CostFormulasTest, SharesAreExtendedConstants)
{
    EXPECT_EQ(ExtraSalaryOf(3), 0.6);
    EXPECT_EQ(SocialInsuranceOf(11, 0), 2.86);
    EXPECT_EQ(OverheadOf(3), 3.3);
    // With doubles 0.93600000000000005.
    EXPECT_EQ(SocialInsuranceOf(3, ExtraSalaryOf(3)), 0.93599999999999994);
    // The old software's rows from a doubled base salary of 6; with the
    // constants as doubles 1.2000000000000002, 1.8720000000000001 and
    // 6.6000000000000005.
    EXPECT_EQ(ExtraSalaryOf(6), 1.2);
    EXPECT_EQ(SocialInsuranceOf(6, ExtraSalaryOf(6)), 1.8719999999999999);
    EXPECT_EQ(OverheadOf(6), 6.5999999999999996);
}

TEST_F(CostFormulasTest, MachineHoursWrapAround)
{
    struct Case {
        std::int32_t workDays;
        Numbers::Extended hours;
    };
    const Case cases[] = {
        {30, 240},
        {-1, -8},
        {(1 << 28) - 1, 2147483640},
        {1 << 28, -2147483648.0L},  // 8 * 2^28 wraps to the smallest
        {-(1 << 28), -2147483648.0L},
        {-(1 << 28) - 1, 2147483640},
        {-2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workDays);
        EXPECT_EQ(MachineHours(c.workDays), c.hours);
    }
}

TEST_F(CostFormulasTest, TheTotalStartsFromTheFirstRowAndRoundsOnce)
{
    // In doubles 1E16 + 1 + 1 loses both ones.
    EXPECT_EQ(TotalOf({1e16, 1, 1, 0, 0, 0}), 10000000000000002.0);
    // The order matters once the running sum leaves the double range.
    EXPECT_EQ(FaultOf([] { TotalOf({1.7e308, 1.7e308, -1.7e308, 0, 0, 0}); }), NoFault);
    EXPECT_EQ(TotalOf({1.7e308, 1.7e308, -1.7e308, 0, 0, 0}), 1.7e308);
}

TEST_F(CostFormulasTest, FaultsAtTheStepThatStores)
{
    ExpectFaults({
        {"a price the extended range holds but a double does not", [] { PowerPriceOf("1E400"); },
         Overflow},
        {"an empty price", [] { PowerPriceOf(""); }, "'' is not a valid floating point value"},
        {"a power cost beyond the double range", [] { PowerCostOf(1, 1.7e308); }, Overflow},
        {"a power cost of the largest price and one day", [] { PowerCostOf(1, 8.9e307); }, NoFault},
        {"a social insurance of the largest base salary",
         [] { SocialInsuranceOf(1.7e308, 3.4e307); }, NoFault},
        {"a total beyond the double range",
         [] {
             TotalOf({1.7e308, 0, 0, 0, 0, 1.7e308});
         },
         Overflow},
        {"an overhead beyond the double range", [] { OverheadOf(1.7e308); }, Overflow},
    });
}

}  // namespace
