// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Unit4.h"

#include "units/Project.h"
#include "units/SectionView.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/UnitCommon.h"

#include <string_view>
#include <vector>

// Builds the cost form and works out what the development costs. One layout table describes the
// controls, and one section model ties together the price entry, the result labels, the tables,
// the chart and the calculation. A button press goes to the current project under number 3. The
// model's callback passes the shared labor and salary records to the calculation, which fills
// CostData and shows its rows. Section 4 reads the total from this record, so the cost has to be
// calculated before the savings.
TCostData CostData{};
TForm4* Form4 = nullptr;

namespace {

// The panel beside the table. Line 19's "t" is the Latin small letter t.
const std::vector<std::string_view> PanelLines = {
    "Расчет себестоимости разработки ИС позволит нам оценить затраты на проведение",
    "данной работы. Для определения себестоимости производим следующие расчеты:",
    "",
    "3.1 Дополнительная заработная плата определяется в размере 20% от основной",
    "заработной платы по формуле",
    "",
    "Зд=Зо*20% /100%             (3.1)",
    "",
    "3.2 Отчисления на социальное страхование определяется в размере 26% от суммы",
    "основной и дополнительной заработной платы по формуле",
    "",
    "Зс=(Зо+Зд)*26% / 100%              (3.2)",
    "",
    "3.3 Определяем затраты на электроэнергию. Предполагаем, что компьютер работает 8",
    "часов в день. С учетом того, что он потребляет 250 Вт/час, то затраты на",
    "электроэнергию в период всей работы при стоимости 1 кВт/час = 3,4 руб/кВт,",
    "будут рассчитываться по формуле",
    "",
    "Зэ=8*t*0,25*3,4            (3.3)",
    "",
    "3.4 Отчисления на амортизацию определяются в размере 10% от стоимости",
    "автоматизированного рабочего места (стоимости компьютера).Принимаем 15000руб.",
    "",
    "ЗА=15000*10% / 100%             (3.4)",
    "",
    "3.5 Накладные расходы определяются в размере 110% от основной заработной платы",
    "по формуле",
    "",
    "Нр=Зо*110% / 100%                   (3.5)",
};

using Options = Toolkit::TControlOptions<TForm4>;

// Creation order.
const Toolkit::TFormLayout<TForm4> Layout{
    .Caption = "Расчет затрат на проведение работы",
    .Left = 292,
    .Top = 221,
    .Width = 809,
    .Height = 515,
    .Controls =
        {
            {&TForm4::Label1, 16, 8, 15, 20, "№", Options{.FontHeight = 16, .WordWrap = true}},
            {&TForm4::Label2, 48, 8, 72, 13, "Статьи затрат", Options{.WordWrap = true}},
            {&TForm4::Label6, 16, 48, 6, 13, "1", Options{}},
            {&TForm4::Label7, 16, 88, 6, 13, "2", Options{}},
            {&TForm4::Label8, 16, 136, 6, 13, "3", Options{}},
            {&TForm4::Label9, 16, 184, 6, 13, "4", Options{}},
            {&TForm4::Label10, 16, 224, 6, 13, "5", Options{}},
            {&TForm4::Label11, 16, 256, 6, 13, "6", Options{}},
            {&TForm4::Label12, 16, 288, 6, 13, "7", Options{}},
            {&TForm4::Label16, 48, 40, 53, 26, "Основная ЗП", Options{.WordWrap = true}},
            {&TForm4::Label17, 48, 80, 86, 26, "Дополнительная ЗП", Options{.WordWrap = true}},
            {&TForm4::Label18, 48, 128, 78, 39, "Отчисление на социальное страхование",
             Options{.WordWrap = true}},
            {&TForm4::Label19, 48, 176, 84, 26, "Затраты на электроэнергию",
             Options{.WordWrap = true}},
            {&TForm4::Label20, 48, 216, 69, 26, "Затраты на амортизацию",
             Options{.WordWrap = true}},
            {&TForm4::Label21, 48, 256, 104, 13, "Накладные расходы", Options{}},
            {&TForm4::Label22, 48, 288, 33, 13, "Итого:", Options{.WordWrap = true}},
            {&TForm4::Label3, 200, 8, 49, 13, "Сума, руб", Options{.WordWrap = true}},
            {&TForm4::Label32, 200, 48, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Основная ЗП"}},
            {&TForm4::Label33, 200, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Дополнительная ЗП"}},
            {&TForm4::Label34, 200, 136, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Отчисление на социальное страхование"}},
            {&TForm4::Label35, 200, 184, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Затраты на электроэнергию"}},
            {&TForm4::Label36, 200, 220, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Затраты на амортизацию"}},
            {&TForm4::Label37, 200, 255, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Накладные расходы"}},
            {&TForm4::Label38, 200, 288, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Сума, руб: Итого, себестоимость разработки",
                     .Outcome = true}},
            {&TForm4::Button1, 200, 320, 89, 25, "Расчитать",
             Options{.TabOrder = 0, .OnClick = &TForm4::Button1Click}},
            {&TForm4::RichEdit1, 312, 8, 473, 401, "", Options{.TabOrder = 1, .Lines = PanelLines}},
            {&TForm4::Label4, 16, 320, 69, 26, "Стоимость 1кВт/час, руб",
             Options{.WordWrap = true}},
            {&TForm4::Edit1, 96, 328, 41, 21, "",
             Options{.TabOrder = 2, .AccessibleName = "Стоимость 1кВт/час, руб"}},
        },
};

using Form = TForm4;
using LabelMember = Toolkit::TLabel* Form::*;
using CostTable = TCostTable<Form>;
// A reference to the table's own list of result labels, so the model's results and the chart's
// bars follow one order.
constexpr auto& Sums = CostTable::Sums;

// Runs while CostSection() is still constructing its static model, so it must not call
// CostSection(): re-entering that initialization on the same thread is undefined behavior.
std::vector<Sections::TSection<Form>::Table> CostTables()
{
    Sections::TSection<Form>::Table price;
    // The second member of the pair is an edit here, the only input on this form.
    price.Rows = {{&Form::Label4, &Form::Edit1}};
    const Sections::TSection<Form>::Table costs = CostTable::Table();
    return {price, costs};
}

// The structure of the cost: each of the first six rows, by its stored value.
std::vector<Sections::ChartLayout> CostCharts()
{
    // Calling CostSection() is fine here because the model is handed this function uncalled. The 3
    // is the section number that the form also gives to the project.
    Sections::ChartLayout chart{"Структура себестоимости разработки, руб", 3, {}};
    // Each function reads its global record when called, so the values follow later calculations.
    // The base salary comes from Section 2's record because CalculateCost stores no copy of it.
    const std::function<double()> values[] = {
        [] { return SalaryData.BaseSalaryTotal; }, [] { return CostData.ExtraSalary; },
        [] { return CostData.SocialInsurance; },   [] { return CostData.PowerCost; },
        [] { return CostData.Depreciation; },      [] { return CostData.Overhead; },
    };
    // The index ties the lists together: i = 1 takes the second caption, the second result label
    // and ExtraSalary. The bound must match the number of functions above, or values[i] would run
    // past the array. The total gets no bar, being the sum of these six.
    for (std::size_t i = 0; i < 6; ++i) {
        chart.Bars.push_back({CostSection().CaptionOf(CostTable::Items[i]), 3,
                              CostSection().ResultOf(Sums[i]), values[i]});
    }
    return {chart};
}

}  // namespace

const Sections::TSectionModel<TForm4>& CostSection()
{
    // Constructed once, on the first call, and shared by later callers. That first call must come
    // after this file's namespace-scope objects are initialized, since the model takes Layout,
    // which in turn uses PanelLines.
    static const Sections::TSectionModel<Form> section({
        .Name = CostSectionName,
        .Layout = Layout,
        .Entries = {{&Form::Edit1, "Edit1", Sections::EntryKind::Real}},
        .Results = {Sums.begin(), Sums.end()},
        .Tables = CostTables(),
        .Reads = {1, 2},
        .Calculate =
            [](const auto& entries, const auto& show) {
                // The global records are bound here, so CalculateCost itself works only on what it
                // is passed. CostData is the one record it may change; the sections listed in
                // Reads supply the other two.
                CalculateCost(entries, LaborData, SalaryData, CostData, show);
            },
        .ResetRecord = [] { CostData = {}; },
        .Charts = CostCharts,
    });
    return section;
}

TForm4::TForm4()
{
    // The control members start as null pointers, and the layout names the member that belongs to
    // each control.
    CreateFromLayout(Layout);
}

void TForm4::ControlsCreated()
{
    // This number must stay equal to the one in Button1Click, or the form would show one section
    // and calculate another.
    Sections::ShowProject(this, 3, CostSection());
}

void TForm4::Button1Click()
{
    // The work goes through the project instead of calling CalculateCost directly, because the
    // entries and the show callback are not built by the form.
    Project::Current().Calculate(3);
}

// By the panel's figures, a base salary of 10000 with t = 10 and a price of 3.4 gives 2000 extra,
// 3120 insurance, 68 power, 1500 depreciation and 11000 overhead, 27688 in total.
void CalculateCost(const Sections::TInputs<TForm4>& entries, const TLaborData& labor,
                   const TSalaryData& salary, TCostData& record,
                   const Sections::TShown<TForm4>& show)
{
    using namespace CostFormulas;
    const double baseSalary = salary.BaseSalaryTotal;

    // Comes first so that a price that fails to convert leaves the whole record and the shown
    // results untouched.
    record.PowerPrice = PowerPriceOf(entries.Text(&Form::Edit1));
    record.ExtraSalary = ExtraSalaryOf(baseSalary);
    // Needs the extra salary just stored, since the insurance is charged on both salaries
    // together: 26% of 12000, not of 10000.
    record.SocialInsurance = SocialInsuranceOf(baseSalary, record.ExtraSalary);
    record.PowerCost = PowerCostOf(labor.WorkDaysTotal, record.PowerPrice);
    // A constant, so this row depends on neither the salary, the duration nor the price.
    record.Depreciation = WorkstationDepreciation;
    record.Overhead = OverheadOf(baseSalary);

    show(&Form::Label32, Numbers::FormatRounded(baseSalary));
    show(&Form::Label33, Numbers::FormatRounded(record.ExtraSalary));
    show(&Form::Label34, Numbers::FormatRounded(record.SocialInsurance));
    show(&Form::Label35, Numbers::FormatRounded(record.PowerCost));
    show(&Form::Label36, Numbers::FormatRounded(record.Depreciation));
    show(&Form::Label37, Numbers::FormatRounded(record.Overhead));

    // Adds the stored values, not the rounded texts shown above, so the displayed rows may differ
    // slightly from the displayed total.
    record.CostTotal = TotalOf({baseSalary, record.ExtraSalary, record.SocialInsurance,
                                record.PowerCost, record.Depreciation, record.Overhead});
    show(&Form::Label38, Numbers::FormatRounded(record.CostTotal));
}
