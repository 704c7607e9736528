// SPDX-License-Identifier: GPL-3.0-or-later
// Section 4's formulas: the development cost's shares of a doubled base
// salary, a fixed power price, and the savings against the development cost.
#include "units/OldCostFormulas.h"

#include "FormulasTest.h"

#include <cstdint>
#include <iomanip>
#include <ostream>

// A record in a failure message, field by field to the last bit.
void PrintTo(const TOldCostData& d, std::ostream* out)
{
    *out << std::setprecision(17) << "{OldBaseSalary " << d.OldBaseSalary << ", OldExtraSalary "
         << d.OldExtraSalary << ", OldSocialInsurance " << d.OldSocialInsurance << ", OldPowerCost "
         << d.OldPowerCost << ", OldDepreciation " << d.OldDepreciation << ", OldOverhead "
         << d.OldOverhead << ", Savings " << d.Savings << ", OldCostTotal " << d.OldCostTotal
         << "}";
}

namespace {

using namespace OldCostFormulas;
using OldCostFormulasTest = FormulasTest;

TEST_F(OldCostFormulasTest, PowerCostFromTheMachineHoursAtAFixedPrice)
{
    EXPECT_EQ(OldPowerCostOf(-30), -94.08);
    // 1.96 is the nearest extended value: with the double 1.96 this would end
    // one bit lower.
    EXPECT_EQ(OldPowerCostOf(7), 21.952);
    // With the double 0.2 this would end in 9.4080000000000013.
    EXPECT_EQ(OldPowerCostOf(3), 9.4079999999999995);
    // 8 * 2^28 wraps to -2^31 hours.
    EXPECT_EQ(OldPowerCostOf(1 << 28), OldPowerCostOf(-(1 << 28)));
    EXPECT_LT(OldPowerCostOf(1 << 28), 0);
}

TEST_F(OldCostFormulasTest, FaultsAtTheStepThatStores)
{
    ExpectFaults({
        {"a doubled base salary beyond the double range", [] { OldBaseSalaryOf(1e308); }, Overflow},
        {"a doubled base salary of 2^62", [] { OldBaseSalaryOf(0x1p62); }, NoFault},
        {"savings beyond the double range", [] { SavingsOf(1.7e308, -1.7e308); }, Overflow},
        {"savings of two large totals", [] { SavingsOf(1.7e308, 1.7e308); }, NoFault},
    });
}

}  // namespace
