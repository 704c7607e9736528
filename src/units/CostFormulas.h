// SPDX-License-Identifier: GPL-3.0-or-later
// Section 3's calculation without its window: the five cost rows that follow
// the base salary, and the development cost, their total.
#pragma once

#include "numbers/Numbers.h"

#include <array>
#include <cstdint>
#include <string_view>

struct TCostData {
    double ExtraSalary;
    double SocialInsurance;
    double PowerCost;
    double Depreciation;
    double Overhead;
    double CostTotal;
    double PowerPrice;

    friend bool operator==(const TCostData&, const TCostData&) = default;
};

namespace CostFormulas {

// 0.2, 0.26 and 1.1 as the nearest extended values; the power drawn is a
// single-precision constant.
inline constexpr Numbers::Extended ExtraSalaryShare = 0.2L;
inline constexpr Numbers::Extended SocialInsuranceShare = 0.26L;
inline constexpr Numbers::Extended OverheadShare = 1.1L;
inline constexpr float KilowattsDrawn = 0.25f;
inline constexpr double WorkstationDepreciation = 2500.0;

// The typed price of a kilowatt-hour, read as a real and stored as a double.
double PowerPriceOf(std::string_view text);

// Eight machine hours a day, as a three-bit shift of the 32-bit total. A
// total beyond ±2^28 wraps around, as 32-bit arithmetic does.
Numbers::Extended MachineHours(std::int32_t workDaysTotal);

// The rows that take a share of a base salary; the old-software section
// takes the same shares of its own base salary.
double ExtraSalaryOf(double baseSalary);
double SocialInsuranceOf(double baseSalary, double extraSalary);
double OverheadOf(double baseSalary);

double PowerCostOf(std::int32_t workDaysTotal, double powerPrice);

// A table's six rows, from the base salary to the overhead, added one at a
// time in that order in extended precision and rounded to a double once.
double TotalOf(const std::array<double, 6>& rows);

}  // namespace CostFormulas
