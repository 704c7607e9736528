// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/OldCostFormulas.h"

#include "units/CostFormulas.h"

namespace OldCostFormulas {

double OldBaseSalaryOf(double baseSalaryTotal)
{
    return Numbers::StoreDouble(Numbers::Mul(baseSalaryTotal, SalaryFactor));
}

double OldPowerCostOf(std::int32_t workDaysTotal)
{
    return Numbers::StoreDouble(
        Numbers::Mul(Numbers::Mul(CostFormulas::MachineHours(workDaysTotal), KilowattsDrawn),
                     KilowattHourPrice));
}

double SavingsOf(double oldCostTotal, double costTotal)
{
    return Numbers::StoreDouble(Numbers::Sub(oldCostTotal, costTotal));
}

TOldCostData Calculate(double baseSalaryTotal, std::int32_t workDaysTotal, double costTotal)
{
    TOldCostData d{};
    d.OldBaseSalary = OldBaseSalaryOf(baseSalaryTotal);
    d.OldExtraSalary = CostFormulas::ExtraSalaryOf(d.OldBaseSalary);
    d.OldSocialInsurance = CostFormulas::SocialInsuranceOf(d.OldBaseSalary, d.OldExtraSalary);
    d.OldPowerCost = OldPowerCostOf(workDaysTotal);
    d.OldDepreciation = WorkstationDepreciation;
    d.OldOverhead = CostFormulas::OverheadOf(d.OldBaseSalary);
    d.OldCostTotal = CostFormulas::TotalOf({d.OldBaseSalary, d.OldExtraSalary, d.OldSocialInsurance,
                                            d.OldPowerCost, d.OldDepreciation, d.OldOverhead});
    d.Savings = SavingsOf(d.OldCostTotal, costTotal);
    return d;
}

}  // namespace OldCostFormulas
