// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/SalaryFormulas.h"

#include "numbers/Numbers.h"

namespace SalaryFormulas {

using Numbers::Extended;

double MonthlySalaryOf(std::string_view text)
{
    return Numbers::StoreDouble(Numbers::ParseReal(text));
}

double TotalOf(const Rows<double>& column)
{
    Extended sum = column[1];
    for (int row = 2; row <= WorkCount; ++row) sum = Numbers::Add(sum, column[row]);
    return Numbers::StoreDouble(sum);
}

double DailyRateOf(double monthlySalary)
{
    return Numbers::StoreDouble(Numbers::Div(monthlySalary, 22));
}

double TimePayOf(std::int32_t laborDays, double dailyRate)
{
    return Numbers::StoreDouble(Numbers::Mul(static_cast<Extended>(laborDays), dailyRate));
}

double BonusOf(double timePay)
{
    return Numbers::StoreDouble(Numbers::Div(Numbers::Mul(timePay, 30), 100));
}

double BaseSalaryOf(double timePay, double bonus)
{
    return Numbers::StoreDouble(Numbers::Add(timePay, bonus));
}

TSalaryData Calculate(const Rows<double>& monthlySalary, const TLaborData& labor)
{
    TSalaryData s{};
    s.MonthlySalary = monthlySalary;
    s.MonthlySalaryTotal = TotalOf(s.MonthlySalary);

    for (int row = 1; row <= WorkCount; ++row) s.DailyRate[row] = DailyRateOf(s.MonthlySalary[row]);
    s.DailyRateTotal = TotalOf(s.DailyRate);

    for (int row = 1; row <= WorkCount; ++row)
        s.TimePay[row] = TimePayOf(labor.LaborDays[row], s.DailyRate[row]);
    s.TimePayTotal = TotalOf(s.TimePay);

    for (int row = 1; row <= WorkCount; ++row) s.Bonus[row] = BonusOf(s.TimePay[row]);
    s.BonusTotal = TotalOf(s.Bonus);

    for (int row = 1; row <= WorkCount; ++row)
        s.BaseSalary[row] = BaseSalaryOf(s.TimePay[row], s.Bonus[row]);
    s.BaseSalaryTotal = TotalOf(s.BaseSalary);
    return s;
}

}  // namespace SalaryFormulas
