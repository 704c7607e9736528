// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/SalaryFormulas.h"

#include "numbers/Numbers.h"

namespace SalaryFormulas {

using Numbers::Extended;

double MonthlySalaryOf(std::string_view text)
{
    return Numbers::StoreDouble(Numbers::ParseReal(text));
}

// Starts from row 1, as Rows has no row 0.
double TotalOf(const Rows<double>& column)
{
    Extended sum = column[1];
    for (int row = 2; row <= WorkCount; ++row) sum = Numbers::Add(sum, column[row]);
    return Numbers::StoreDouble(sum);
}

// 22000 a month gives 1000 a day.
double DailyRateOf(double monthlySalary)
{
    return Numbers::StoreDouble(Numbers::Div(monthlySalary, 22));
}

// 5 man-days at 1000 give 5000. The rate arrives already rounded to a double, so the pay follows
// from the stored rate.
double TimePayOf(std::int32_t laborDays, double dailyRate)
{
    return Numbers::StoreDouble(Numbers::Mul(static_cast<Extended>(laborDays), dailyRate));
}

// A pay of 5000 becomes 150000, then 1500; only the quotient is rounded to a double.
double BonusOf(double timePay)
{
    return Numbers::StoreDouble(Numbers::Div(Numbers::Mul(timePay, 30), 100));
}

// 5000 and its bonus of 1500 give 6500.
double BaseSalaryOf(double timePay, double bonus)
{
    return Numbers::StoreDouble(Numbers::Add(timePay, bonus));
}

}  // namespace SalaryFormulas
