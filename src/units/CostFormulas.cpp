// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/CostFormulas.h"

namespace CostFormulas {

using Numbers::Extended;

double PowerPriceOf(std::string_view text)
{
    return Numbers::StoreDouble(Numbers::ParseReal(text));
}

// The shift works on the unsigned pattern, where bits leaving the top are simply dropped: 40 days
// give 320 hours, and 2^28 days give -2^31.
Extended MachineHours(std::int32_t workDaysTotal)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(workDaysTotal) << 3);
}

double ExtraSalaryOf(double baseSalary)
{
    return Numbers::StoreDouble(Numbers::Mul(ExtraSalaryShare, baseSalary));
}

// The share is taken of both salaries together: 10000 and 2000 give 0.26 * 12000 = 3120.
double SocialInsuranceOf(double baseSalary, double extraSalary)
{
    return Numbers::StoreDouble(
        Numbers::Mul(Numbers::Add(baseSalary, extraSalary), SocialInsuranceShare));
}

double OverheadOf(double baseSalary)
{
    return Numbers::StoreDouble(Numbers::Mul(OverheadShare, baseSalary));
}

// Only the last product is rounded to a double. 40 days are 320 hours, 80 kilowatt-hours at 0.25,
// and at a price of 2 cost 160.
double PowerCostOf(std::int32_t workDaysTotal, double powerPrice)
{
    return Numbers::StoreDouble(
        Numbers::Mul(Numbers::Mul(MachineHours(workDaysTotal), KilowattsDrawn), powerPrice));
}

double TotalOf(const std::array<double, 6>& rows)
{
    Extended total = rows[0];
    for (std::size_t row = 1; row < rows.size(); ++row) total = Numbers::Add(total, rows[row]);
    return Numbers::StoreDouble(total);
}

}  // namespace CostFormulas
