// SPDX-License-Identifier: GPL-3.0-or-later
// The five calculations the windows run, without a window: from the entries'
// texts and the records before them, the record after them and every caption
// they show, in the order they show it, up to the first fault.
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include "FormulasTest.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

using Shown = std::vector<std::pair<int, std::string>>;

// Runs a calculation with a section's model: the texts of its fields in
// order, the captions it shows as (result cell, caption), and its fault.
template <class Form>
struct Calculation {
    const Sections::TSectionModel<Form>& model;
    std::vector<QString> texts = {};
    Shown shown = {};
    std::string fault = NoFault;

    template <class Work>
    Calculation& operator()(Work calculation)
    {
        std::vector<typename Sections::TSection<Form>::Field> fields;
        for (const auto& entry : model.Description().Entries) fields.push_back(entry.Member);
        const Sections::ShowResult show = [this](int cell, const std::string& caption) {
            shown.emplace_back(cell, caption);
        };
        fault = FaultOf([&] {
            calculation(Sections::TInputs<Form>(fields, texts),
                        Sections::TShown<Form>(model.Description().Results, show));
        });
        return *this;
    }

    // The captions shown, in order, each with the label that shows it.
    Shown
    Expected(std::initializer_list<std::pair<Toolkit::TLabel * Form::*, std::string>> cells) const
    {
        Shown expected;
        for (const auto& [label, caption] : cells)
            expected.emplace_back(model.ResultOf(label), caption);
        return expected;
    }
};

std::vector<QString> Texts(std::initializer_list<const char*> texts)
{
    std::vector<QString> result;
    for (const char* text : texts) result.push_back(QString::fromUtf8(text));
    return result;
}

// Every result cell in the description's order, with its caption: the
// captions separated by blanks.
Shown EveryCell(const char* captions)
{
    Shown expected;
    for (const QString& caption : QString::fromUtf8(captions).split(QLatin1Char(' ')))
        expected.emplace_back(static_cast<int>(expected.size()), caption.toStdString());
    return expected;
}

// Section 3 from the totals of Sections 1 and 2 it reads and the typed price.
struct CostInputs {
    double baseSalaryTotal;
    std::int32_t workDaysTotal;
    const char* price;
};

Calculation<TForm4> Cost(const CostInputs& in, TCostData& d)
{
    TSalaryData salary{};
    salary.BaseSalaryTotal = in.baseSalaryTotal;
    TLaborData labor{};
    labor.WorkDaysTotal = in.workDaysTotal;
    Calculation<TForm4> run{CostSection(), Texts({in.price})};
    run([&](const auto& entries, const auto& show) {
        CalculateCost(entries, labor, salary, d, show);
    });
    return run;
}

// Section 4 from the totals of Sections 1 to 3 it reads.
struct OldCostInputs {
    double baseSalaryTotal;
    std::int32_t workDaysTotal;
    double costTotal;
};

Calculation<TForm5> OldCost(const OldCostInputs& in, TOldCostData& d)
{
    TSalaryData salary{};
    salary.BaseSalaryTotal = in.baseSalaryTotal;
    TLaborData labor{};
    labor.WorkDaysTotal = in.workDaysTotal;
    TCostData cost{};
    cost.CostTotal = in.costTotal;
    Calculation<TForm5> run{OldCostSection(), {}};
    run([&](const auto&, const auto& show) { CalculateOldCost(labor, salary, cost, d, show); });
    return run;
}

using CalculationsTest = FormulasTest;

TEST_F(CalculationsTest, LaborIntensityFillsTheRecordAndShowsEachCell)
{
    struct Case {
        const char* name;
        Rows<std::int32_t> workDays;
        std::int32_t total;
    };
    const Case cases[] = {
        {"the worked example", {{5, 10, 7, 3, 8, 20, 6, 4, 3}}, 66},
        {"zero and negative durations", {{-2, 0, 0, 0, 0, 0, 0, 0, 0}}, -2},
        {"a negative among positives", {{-2, 0, 7, 3, 8, 20, 6, 4, 3}}, 49},
        {"one past the largest wraps to the smallest", {{Max, 1, 0, 0, 0, 0, 0, 0, 0}}, Min},
        {"nine of the largest, modulo 2^32",
         {{Max, Max, Max, Max, Max, Max, Max, Max, Max}},
         2147483639},
        {"below the smallest wraps to the top", {{Min, -1, 0, 0, 0, 0, 0, 0, 0}}, Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculation<TForm2> run{LaborSection(), {}};
        for (std::int32_t days : c.workDays.values) run.texts.push_back(QString::number(days));
        TLaborData d{};
        run([&](const auto& entries, const auto& show) {
            CalculateLaborIntensity(entries, d, show);
        });
        EXPECT_EQ(run.fault, NoFault);
        EXPECT_EQ(d.WorkDays, c.workDays);
        EXPECT_EQ(d.WorkDaysTotal, c.total);
        EXPECT_EQ(d.EngineerCount, 1);
        EXPECT_EQ(d.LaborDays, c.workDays);  // one engineer: Tpi = ti
        EXPECT_EQ(d.LaborDaysTotal, c.total);

        // The total duration first, then each labor intensity, then their total.
        Shown expected = {{run.model.ResultOf(&TForm2::Label26), std::to_string(c.total)}};
        // Each row's labor intensity is the last column of the section's table.
        const auto& rows = run.model.Description().Tables.front().Rows;
        for (int row = 1; row <= WorkCount; ++row) {
            const auto label =
                std::get<Toolkit::TLabel * TForm2::*>(rows[std::size_t(row - 1)].back());
            expected.emplace_back(run.model.ResultOf(label), std::to_string(c.workDays[row]));
        }
        expected.emplace_back(run.model.ResultOf(&TForm2::Label37), std::to_string(c.total));
        EXPECT_EQ(run.shown, expected);
    }
}

// A rejected field leaves the fields before it stored, the rest of the record
// as it was, and shows nothing.
TEST_F(CalculationsTest, LaborIntensityStopsAtTheFirstRejectedField)
{
    Calculation<TForm2> run{LaborSection(), Texts({"1", "2", "3", "abc", "5", "6", "7", "8", "9"})};
    TLaborData d{};
    d.WorkDays = {{9, 9, 9, 9, 9, 9, 9, 9, 9}};
    d.WorkDaysTotal = 81;
    run([&](const auto& entries, const auto& show) { CalculateLaborIntensity(entries, d, show); });
    EXPECT_EQ(run.fault, "'abc' is not a valid integer value");
    EXPECT_EQ(d.WorkDays, (Rows<std::int32_t>{{1, 2, 3, 9, 9, 9, 9, 9, 9}}));
    EXPECT_EQ(d.WorkDaysTotal, 81);
    EXPECT_TRUE(run.shown.empty());
}

TEST_F(CalculationsTest, BaseSalaryGoesColumnByColumn)
{
    TLaborData labor{};
    labor.LaborDays = {{10, 1, 0, 0, 0, 0, 0, 0, 0}};
    labor.LaborDaysTotal = 11;
    Calculation<TForm3> run{SalarySection(), std::vector<QString>(9, QStringLiteral("инженер"))};
    for (const char* salary : {"1100", "110", "55", "0", "0", "0", "0", "0", "0"})
        run.texts.push_back(QString::fromUtf8(salary));
    TSalaryData s{};
    run([&](const auto& entries, const auto& show) {
        CalculateBaseSalary(entries, labor, s, show);
    });
    ASSERT_EQ(run.fault, NoFault);

    EXPECT_EQ(s.MonthlySalary, (Rows<double>{{1100, 110, 55, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(s.MonthlySalaryTotal, 1265);
    EXPECT_EQ(s.DailyRate, (Rows<double>{{50, 5, 2.5, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(s.DailyRateTotal, 57.5);
    EXPECT_EQ(s.TimePay, (Rows<double>{{500, 5, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(s.TimePayTotal, 505);
    EXPECT_EQ(s.Bonus, (Rows<double>{{150, 1.5, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(s.BonusTotal, 151.5);
    EXPECT_EQ(s.BaseSalary, (Rows<double>{{650, 6.5, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(s.BaseSalaryTotal, 656.5);

    // 51 captions: the monthly total, then five columns of nine rows and a
    // total each. Halves go to the even neighbour (2.5 shows 2, 1.5 shows 2).
    ASSERT_EQ(run.shown.size(), 51u);
    EXPECT_EQ(run.shown[0], run.Expected({{&TForm3::Label31, "1265"}})[0]);
    const Shown dailyRates(run.shown.begin() + 1, run.shown.begin() + 5);
    EXPECT_EQ(dailyRates, run.Expected({{&TForm3::Label32, "50"},
                                        {&TForm3::Label33, "5"},
                                        {&TForm3::Label34, "2"},
                                        {&TForm3::Label35, "0"}}));
    EXPECT_EQ(run.shown[10], run.Expected({{&TForm3::Label41, "58"}})[0]);
    EXPECT_EQ(run.shown[11], run.Expected({{&TForm3::Label42, "10"}})[0]);
    EXPECT_EQ(run.shown[20], run.Expected({{&TForm3::Label51, "11"}})[0]);
    EXPECT_EQ(run.shown[40], run.Expected({{&TForm3::Label71, "152"}})[0]);
    EXPECT_EQ(run.shown.back(), run.Expected({{&TForm3::Label81, "656"}})[0]);
}

// A caption rounds the stored value half to even; a total is the sum of the
// stored rows, not of the shown ones.
TEST_F(CalculationsTest, BaseSalaryShowsTheStoredValuesRounded)
{
    using Cell = std::pair<Toolkit::TLabel * TForm3::*, std::string>;
    struct Case {
        const char* name;
        const char* salaries;  // the nine, separated by blanks
        std::vector<Cell> shown;
    };
    const auto rateOfRow3 = [](const char* shown) {
        return std::vector<Cell>{{&TForm3::Label34, shown}, {&TForm3::Label41, shown}};
    };
    const Case cases[] = {
        {"1100 gives 50", "0 0 1100 0 0 0 0 0 0", rateOfRow3("50")},
        {"1000 gives 45.45", "0 0 1000 0 0 0 0 0 0", rateOfRow3("45")},
        {"55 gives 2.5", "0 0 55 0 0 0 0 0 0", rateOfRow3("2")},
        {"77 gives 3.5", "0 0 77 0 0 0 0 0 0", rateOfRow3("4")},
        {"-55 gives -2.5", "0 0 -55 0 0 0 0 0 0", rateOfRow3("-2")},
        {"11 gives 0.5", "0 0 11 0 0 0 0 0 0", rateOfRow3("0")},
        {"33 gives 1.5", "0 0 33 0 0 0 0 0 0", rateOfRow3("2")},
        {"-0 gives 0", "0 0 -0 0 0 0 0 0 0", rateOfRow3("0")},
        {"two ties of 2.5 add up to 5",
         "55 55 0 0 0 0 0 0 0",
         {{&TForm3::Label32, "2"}, {&TForm3::Label33, "2"}, {&TForm3::Label41, "5"}}},
        // The total of the nine stored rates, 0x1.3f65ba2e8ba2ep+14.
        {"the daily-rate total adds the stored rates",
         "78908 67852 44208 14188 67978.5 68737 16060 11558.5 80221.5",
         {{&TForm3::Label41, "20441"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculation<TForm3> run{SalarySection(), std::vector<QString>(9)};
        for (const QString& salary : QString::fromUtf8(c.salaries).split(QLatin1Char(' ')))
            run.texts.push_back(salary);
        const TLaborData labor{};
        TSalaryData s{};
        run([&](const auto& entries, const auto& show) {
            CalculateBaseSalary(entries, labor, s, show);
        });
        ASSERT_EQ(run.fault, NoFault);
        for (const auto& [label, caption] : c.shown) {
            const int cell = run.model.ResultOf(label);
            const auto shown = std::find_if(run.shown.begin(), run.shown.end(),
                                            [cell](const auto& one) { return one.first == cell; });
            ASSERT_NE(shown, run.shown.end()) << "cell " << cell;
            EXPECT_EQ(shown->second, caption) << "cell " << cell;
        }
    }
}

// A fault leaves what was stored and shown before it, and nothing after it:
// a salary that is no double is refused before anything is stored; a daily
// rate too large to show rounded stops the daily-rate column at its row, after
// the whole column was stored.
TEST_F(CalculationsTest, BaseSalaryStopsAtTheFirstFault)
{
    TLaborData labor{};
    labor.LaborDays = {{100, 0, 0, 0, 0, 0, 0, 0, 0}};
    Calculation<TForm3> run{SalarySection(), std::vector<QString>(9)};
    for (const char* salary : {"0", "3.7E309", "0", "0", "0", "0", "0", "0", "0"})
        run.texts.push_back(QString::fromUtf8(salary));
    TSalaryData s{};
    s.MonthlySalary = {{5, 5, 5, 5, 5, 5, 5, 5, 5}};
    s.TimePayTotal = 7;
    run([&](const auto& entries, const auto& show) {
        CalculateBaseSalary(entries, labor, s, show);
    });
    EXPECT_EQ(run.fault, Overflow);
    EXPECT_TRUE(run.shown.empty());
    EXPECT_EQ(s.MonthlySalary, (Rows<double>{{0, 5, 5, 5, 5, 5, 5, 5, 5}}));

    run.texts[10] = QStringLiteral("1.7E308");
    run([&](const auto& entries, const auto& show) {
        CalculateBaseSalary(entries, labor, s, show);
    });
    EXPECT_EQ(run.fault, InvalidOp);
    EXPECT_EQ(run.shown, run.Expected({{&TForm3::Label31, "1.7E308"}, {&TForm3::Label32, "0"}}));
    EXPECT_EQ(s.DailyRate[2], SalaryFormulas::DailyRateOf(1.7e308));
    EXPECT_EQ(s.TimePayTotal, 7);
}

// Each row stored, then shown rounded, half to even; the total rounded from
// its own value.
TEST_F(CalculationsTest, CostFillsTheRecordInTableOrder)
{
    struct Case {
        const char* name;
        CostInputs inputs;
        TCostData expected;  // in the record's field order
        const char* shown;   // cell by cell
    };
    const Case cases[] = {
        {"the worked example",
         {1000, 30, "3.4"},
         {200, 312, 204, 2500, 1100, 5316, 3.4},
         "1000 200 312 204 2500 1100 5316"},
        {"nothing computed before",
         {0, 0, "7"},
         {0, 0, 0, 2500, 0, 2500, 7},
         "0 0 0 0 2500 0 2500"},
        {"a fractional price before sections 1 and 2",
         {0, 0, "7.5"},
         {0, 0, 0, 2500, 0, 2500, 7.5},
         "0 0 0 0 2500 0 2500"},
        // The shown rows 1, 0, 0, 0, 2500 and 1 add up to 2502; the total is
        // rounded from its own value.
        {"small rows", {1, 0, "0"}, {0.2, 0.312, 0, 2500, 1.1, 2502.612, 0}, "1 0 0 0 2500 1 2503"},
        {"a power cost on the tie 2.5",
         {0, 1, "1.25"},
         {0, 0, 2.5, 2500, 0, 2502.5, 1.25},
         "0 0 0 2 2500 0 2502"},
        {"a power cost on the tie 3.5",
         {0, 1, "1.75"},
         {0, 0, 3.5, 2500, 0, 2503.5, 1.75},
         "0 0 0 4 2500 0 2504"},
        {"negative values pass through",
         {-1000, -30, "3.4"},
         {-200, -312, -204, 2500, -1100, -316, 3.4},
         "-1000 -200 -312 -204 2500 -1100 -316"},
        {"a negative price and salary",
         {-100, 10, "-2"},
         {-20, -31.199999999999999, -40, 2500, -110, 2198.8000000000002, -2},
         "-100 -20 -31 -40 2500 -110 2199"},
        // 8 × 2^28 leaves the 32-bit range and wraps around to -2^31 hours.
        {"machine hours wrap around",
         {0, 1 << 28, "1"},
         {0, 0, -536870912, 2500, 0, -536868412, 1},
         "0 0 0 -536870912 2500 0 -536868412"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCostData d{};
        const Calculation<TForm4> run = Cost(c.inputs, d);
        EXPECT_EQ(run.fault, NoFault);
        EXPECT_EQ(d, c.expected);
        EXPECT_EQ(run.shown, EveryCell(c.shown));
    }
}

TEST_F(CalculationsTest, CostShowsTheSixRowsThenTheTotal)
{
    TCostData d{};
    const Calculation<TForm4> run = Cost({1000, 30, "3.4"}, d);
    EXPECT_EQ(run.shown, run.Expected({{&TForm4::Label32, "1000"},
                                       {&TForm4::Label33, "200"},
                                       {&TForm4::Label34, "312"},
                                       {&TForm4::Label35, "204"},
                                       {&TForm4::Label36, "2500"},
                                       {&TForm4::Label37, "1100"},
                                       {&TForm4::Label38, "5316"}}));

    // A price that is no number is refused before anything is stored.
    const TCostData before = d;
    const Calculation<TForm4> refused = Cost({1000, 30, "3,4"}, d);
    EXPECT_EQ(refused.fault, "'3,4' is not a valid floating point value");
    EXPECT_EQ(d, before);
    EXPECT_TRUE(refused.shown.empty());
}

// The six rows, the total, then the savings, each rounded from its own value.
TEST_F(CalculationsTest, OldCostFillsTheRecordInTableOrder)
{
    struct Case {
        const char* name;
        OldCostInputs inputs;
        TOldCostData expected;  // in the record's field order: savings before the total
        const char* shown;      // the six rows, the total, the savings
    };
    const Case cases[] = {
        {"the worked example",
         {1000, 30, 5316},
         {2000, 400, 624, 94.08, 1500, 2200, 1502.08, 6818.08},
         "2000 400 624 94 1500 2200 6818 1502"},
        {"nothing computed before",
         {0, 0, 0},
         {0, 0, 0, 0, 1500, 0, 1500, 1500},
         "0 0 0 0 1500 0 1500 1500"},
        {"only the development cost computed",
         {0, 0, 2500},
         {0, 0, 0, 0, 1500, 0, -1000, 1500},
         "0 0 0 0 1500 0 1500 -1000"},
        // The power cost is the same whatever price the development cost used.
        {"thirty days, no salary",
         {0, 30, 0},
         {0, 0, 0, 94.08, 1500, 0, 1594.08, 1594.08},
         "0 0 0 94 1500 0 1594 1594"},
        // Rows 2,5  0,5  0,78  0  1500  2,75 show 2, 0, 1, 0, 1500, 3 (1506
        // together); their total 1506.53 shows 1507.
        {"halves to even, total rounded on its own",
         {1.25, 0, 0},
         {2.5, 0.5, 0.78000000000000003, 0, 1500, 2.75, 1506.53, 1506.53},
         "2 0 1 0 1500 3 1507 1507"},
        {"a salary half 3.5 goes up to even",
         {1.75, 0, 0},
         {3.5, 0.69999999999999996, 1.0920000000000001, 0, 1500, 3.8500000000000001,
          1509.1420000000001, 1509.1420000000001},
         "4 1 1 0 1500 4 1509 1509"},
        {"savings 1497.5 go up to even",
         {0, 0, 2.5},
         {0, 0, 0, 0, 1500, 0, 1497.5, 1500},
         "0 0 0 0 1500 0 1500 1498"},
        {"savings 1496.5 go down to even",
         {0, 0, 3.5},
         {0, 0, 0, 0, 1500, 0, 1496.5, 1500},
         "0 0 0 0 1500 0 1500 1496"},
        // 8 × 2^28 leaves the 32-bit range and wraps around to -2^31 hours.
        {"machine hours wrap around",
         {0, 1 << 28, 0},
         {0, 0, 0, -841813590.01600003, 1500, 0, -841812090.01600003, -841812090.01600003},
         "0 0 0 -841813590 1500 0 -841812090 -841812090"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOldCostData d{};
        const Calculation<TForm5> run = OldCost(c.inputs, d);
        EXPECT_EQ(run.fault, NoFault);
        EXPECT_EQ(d, c.expected);
        EXPECT_EQ(run.shown, EveryCell(c.shown));
    }
}

TEST_F(CalculationsTest, PaybackIsStoredThenShownUnrounded)
{
    TCostData cost{};
    cost.CostTotal = 5316;
    TOldCostData oldCost{};
    oldCost.Savings = 1502.08;
    TPaybackData d{};
    Numbers::SetDecimalSeparator(U',');
    Calculation<TForm6> run{PaybackSection(), {}};
    run([&](const auto&, const auto& show) { CalculatePayback(cost, oldCost, d, show); });
    Numbers::SetDecimalSeparator(U'.');
    EXPECT_EQ(d.PaybackPeriod, PaybackFormulas::PaybackPeriodOf(5316, 1502.08));
    EXPECT_EQ(run.shown, run.Expected({{&TForm6::Label2, "3,53909245845761"}}));

    // Without savings the division faults and shows nothing.
    oldCost.Savings = 0;
    run.shown.clear();
    run([&](const auto&, const auto& show) { CalculatePayback(cost, oldCost, d, show); });
    EXPECT_EQ(run.fault, ZeroDivide);
    EXPECT_TRUE(run.shown.empty());
}

}  // namespace
