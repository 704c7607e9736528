// SPDX-License-Identifier: GPL-3.0-or-later
// Section 2's calculation without its window: daily rates, time-based pay,
// bonuses and base salaries of the nine works, and the total of each column.
#pragma once

#include "units/LaborFormulas.h"
#include "units/Rows.h"

#include <cstdint>
#include <string_view>

struct TSalaryData {
    Rows<double> MonthlySalary;
    double MonthlySalaryTotal;
    Rows<double> DailyRate;
    double DailyRateTotal;
    Rows<double> TimePay;
    double TimePayTotal;
    Rows<double> Bonus;
    double BonusTotal;
    Rows<double> BaseSalary;
    double BaseSalaryTotal;

    friend bool operator==(const TSalaryData&, const TSalaryData&) = default;
};

namespace SalaryFormulas {

// A typed monthly salary, read as a real and stored as a double.
double MonthlySalaryOf(std::string_view text);

// The nine stored values of a column added in row order in extended
// precision, rounded to a double once.
double TotalOf(const Rows<double>& column);

// Twenty-two working days a month.
double DailyRateOf(double monthlySalary);
double TimePayOf(std::int32_t laborDays, double dailyRate);
// Multiplied by 30 first, then divided by 100: 0.3 has no exact binary form.
double BonusOf(double timePay);
double BaseSalaryOf(double timePay, double bonus);

}  // namespace SalaryFormulas
