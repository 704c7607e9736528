// SPDX-License-Identifier: GPL-3.0-or-later
// Section 4's calculation without its window: the cost of the same work with
// outdated software, and the savings against the development cost.
#pragma once

#include "numbers/Numbers.h"

#include <cstdint>

struct TOldCostData {
    double OldBaseSalary;
    double OldExtraSalary;
    double OldSocialInsurance;
    double OldPowerCost;
    double OldDepreciation;
    double OldOverhead;
    double Savings;
    double OldCostTotal;

    friend bool operator==(const TOldCostData&, const TOldCostData&) = default;
};

namespace OldCostFormulas {

// The base salary doubles; 2 is a single-precision constant. The kilowatts
// drawn (0.2) and the fixed price of a kilowatt-hour are the nearest extended
// values. The other rows take the development cost's shares.
inline constexpr float SalaryFactor = 2.0f;
inline constexpr Numbers::Extended KilowattsDrawn = 0.2L;
inline constexpr Numbers::Extended KilowattHourPrice = 1.96L;
inline constexpr double WorkstationDepreciation = 1500.0;

double OldBaseSalaryOf(double baseSalaryTotal);
double OldPowerCostOf(std::int32_t workDaysTotal);
double SavingsOf(double oldCostTotal, double costTotal);

}  // namespace OldCostFormulas
