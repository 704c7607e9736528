// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/OldCostFormulas.h"

#include "units/CostFormulas.h"

namespace OldCostFormulas {

double OldBaseSalaryOf(double baseSalaryTotal)
{
    return Numbers::StoreDouble(Numbers::Mul(baseSalaryTotal, SalaryFactor));
}

// The hours come from the development cost's formula, but KilowattsDrawn is this namespace's own
// 0.2: 10 days are 80 hours, 16 kilowatt-hours and 31.36 at 1.96.
double OldPowerCostOf(std::int32_t workDaysTotal)
{
    return Numbers::StoreDouble(
        Numbers::Mul(Numbers::Mul(CostFormulas::MachineHours(workDaysTotal), KilowattsDrawn),
                     KilowattHourPrice));
}

// Negative when the development cost is the larger.
double SavingsOf(double oldCostTotal, double costTotal)
{
    return Numbers::StoreDouble(Numbers::Sub(oldCostTotal, costTotal));
}

}  // namespace OldCostFormulas
