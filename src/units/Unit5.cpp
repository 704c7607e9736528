// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Unit5.h"

#include "units/Project.h"
#include "units/SectionView.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/UnitCommon.h"

#include <string_view>
#include <vector>

// Compares the development cost with the cost of the same work done with outdated software, and
// shows the difference as the savings. The form takes no input of its own: its figures come from
// the labor, salary and cost records of the first three sections. A button press goes to the
// current project under number 4, and the model's callback runs the calculation, which fills
// OldCostData and shows the rows, their total and then the savings. The cost in Section 3 has to
// be calculated first, because its total is subtracted here.
TOldCostData OldCostData{};
TForm5* Form5 = nullptr;

namespace {

// Used only for the total's label, which the layout also makes wider than the six row labels above
// it.
constexpr std::string_view TotalPlaceholder = "------------";  // twelve hyphens

// The panel beside the table. Line 38's "t" is the Latin small letter t;
// lines 2 and 35 hold two blanks in a row and line 36 ends with two.
const std::vector<std::string_view> PanelLines = {
    "Эффективность выполнения данной работы оценим по сравнению с аналогичной работой,",
    "проведенной с использованием старых («устаревших»  программных продуктов.",
    "В данном случае экономия эксплуатационных расходов определяется по формуле",
    "",
    "ЕЭ=ЗСТ-ЗН        (4.1)",
    "",
    "где Зст - затраты на решение задачи с использованием «устаревшего» программного",
    "продукта;",
    "Зн - затраты на решение задачи с использованием усовершенствованного программного",
    "продукта.",
    "",
    "При использовании разных программных продуктов, изменяться будут статьи работной",
    "платы, затраты на электроэнергию, амортизацию и накладные расходы.",
    "При использовании устаревших программных продуктов расчет на ЭВМ занимает в",
    "2 раза больше времени, поэтому исполнители этих видов работ получат удвоенную",
    "заработную плату по сравнению с пользователями, использующими новые программы.",
    "",
    "ЗОУ=ЗО*2          (4.2)",
    "",
    "Определяем затраты на проведение работ с использованием устаревшего программного",
    "продукта",
    "",
    "4.1 Дополнительная заработная плата . Определяется в размере 20% от основной работной",
    "платы по формуле",
    "",
    "ЗДУ=ЗОУ*20% / 100%             (4.3)",
    "",
    "4.2 Отчисления на социальное страхование определяется в размере 26% от суммы основной",
    "и дополнительной заработной платы по формуле",
    "",
    "ЗСУ=(ЗОУ+ЗДУ)*26% / 100%              (4.4)",
    "",
    "4.3 Определяем затраты на электроэнергию. Предполагаем, что компьютер работает 8 часов",
    "в день. С учетом того, что он потребляет 200 Вт/час, то затраты на электроэнергию в",
    "период всей работы при стоимости 1 кВт/час  3,4 руб/кВт, будут рассчитываться по",
    "формуле  ",
    "",
    "ЗЭУ=8*t*0,2*3,4            (4.5)",
    "",
    "4.4 Отчисления на амортизацию определяются в размере 10% от стоимости",
    "автоматизированного рабочего места (стоимости компьютера). Принимаем = 15000",
    "",
    "ЗАУ=15000*10% / 100%                (4.6)",
    "",
    "4.5 Накладные расходы определяются в размере 110% от основной заработной платы по",
    "формуле",
    "",
    "НРУ=ЗОУ*110% / 100%            (4.7)",
};

using Options = Toolkit::TControlOptions<TForm5>;

// Creation order.
const Toolkit::TFormLayout<TForm5> Layout{
    .Caption =
        "Расчет затрат на проведение работ при использовании устаревшего программного продукта",
    .Left = 256,
    .Top = 207,
    .Width = 826,
    .Height = 699,
    .Controls =
        {
            {&TForm5::Label1, 16, 8, 15, 20, "№", Options{.FontHeight = 16, .WordWrap = true}},
            {&TForm5::Label2, 48, 8, 72, 13, "Статьи затрат", Options{.WordWrap = true}},
            {&TForm5::Label6, 16, 48, 6, 13, "1", Options{}},
            {&TForm5::Label7, 16, 88, 6, 13, "2", Options{}},
            {&TForm5::Label8, 16, 144, 6, 13, "3", Options{}},
            {&TForm5::Label9, 16, 192, 6, 13, "4", Options{}},
            {&TForm5::Label10, 16, 224, 6, 13, "5", Options{}},
            {&TForm5::Label11, 16, 256, 6, 13, "6", Options{}},
            {&TForm5::Label12, 16, 288, 6, 13, "7", Options{}},
            {&TForm5::Label16, 48, 40, 53, 26, "Основная ЗП", Options{.WordWrap = true}},
            {&TForm5::Label17, 48, 80, 86, 26, "Дополнительная ЗП", Options{.WordWrap = true}},
            {&TForm5::Label18, 48, 128, 78, 39, "Отчисление на социальное страхование",
             Options{.WordWrap = true}},
            {&TForm5::Label19, 48, 176, 84, 26, "Затраты на электроэнергию",
             Options{.WordWrap = true}},
            {&TForm5::Label20, 48, 216, 69, 26, "Затраты на амортизацию",
             Options{.WordWrap = true}},
            {&TForm5::Label21, 48, 256, 104, 13, "Накладные расходы", Options{}},
            {&TForm5::Label22, 48, 288, 33, 13, "Итого:", Options{.WordWrap = true}},
            {&TForm5::Label3, 200, 8, 49, 13, "Сума, руб", Options{.WordWrap = true}},
            {&TForm5::Label32, 200, 48, 21, 13, Placeholder,
             Options{.AccessibleDescription =
                         "Сума, руб: Основная ЗП с устаревшим программным продуктом"}},
            {&TForm5::Label33, 200, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription =
                         "Сума, руб: Дополнительная ЗП с устаревшим программным продуктом"}},
            {&TForm5::Label34, 200, 136, 21, 13, Placeholder,
             Options{
                 .AccessibleDescription =
                     "Сума, руб: Отчисление на социальное страхование с устаревшим программным продуктом"}},
            {&TForm5::Label35, 200, 184, 21, 13, Placeholder,
             Options{
                 .AccessibleDescription =
                     "Сума, руб: Затраты на электроэнергию с устаревшим программным продуктом"}},
            {&TForm5::Label36, 200, 220, 21, 13, Placeholder,
             Options{.AccessibleDescription =
                         "Сума, руб: Затраты на амортизацию с устаревшим программным продуктом"}},
            {&TForm5::Label37, 200, 255, 21, 13, Placeholder,
             Options{.AccessibleDescription =
                         "Сума, руб: Накладные расходы с устаревшим программным продуктом"}},
            {&TForm5::Label38, 200, 288, 36, 13, TotalPlaceholder,
             Options{.AccessibleDescription =
                         "Сума, руб: Итого с устаревшим программным продуктом"}},
            {&TForm5::Button1, 200, 368, 89, 25, "Расчитать",
             Options{.TabOrder = 0, .OnClick = &TForm5::Button1Click}},
            {&TForm5::RichEdit1, 304, 8, 497, 641, "", Options{.TabOrder = 1, .Lines = PanelLines}},
            {&TForm5::Label4, 24, 328, 77, 13, "ЕЭ = ЗСТ-ЗН = ", Options{}},
            {&TForm5::Label5, 104, 328, 3, 13, "",
             Options{.AccessibleDescription = "Экономия эксплуатационных расходов ЕЭ, руб",
                     .Outcome = true}},
        },
};

using Form = TForm5;
using LabelMember = Toolkit::TLabel* Form::*;
using CostTable = TCostTable<Form>;
// The same table template as in Section 3, instantiated for this form. It works because both forms
// use the same member names for the matching rows, so renaming a label in one of them can break
// the shared table.
constexpr auto& Sums = CostTable::Sums;

// Called while OldCostSection() is still constructing its static model, so it must not call
// OldCostSection(), which would re-enter that initialization.
std::vector<Sections::TSection<Form>::Table> OldCostTables()
{
    const Sections::TSection<Form>::Table costs = CostTable::Table();
    Sections::TSection<Form>::Table savings;
    // Both members of this pair are labels: the savings are a calculated result, unlike the price
    // in Section 3, which is typed into an edit.
    savings.Rows = {{&Form::Label4, &Form::Label5}};
    return {costs, savings};
}

// The two totals side by side: with outdated software, and the development's.
std::vector<Sections::ChartLayout> OldCostCharts()
{
    // Each bar carries the number of the section its result belongs to, hence 4 for the first and
    // 3 for the second, whose label sits on the other form. The functions read the global totals
    // when called, so the bars follow recalculation of either section. The gap between the two
    // values is the savings. Both models can be used here because this function is handed over
    // uncalled.
    return {
        {"Затраты с устаревшим программным продуктом и себестоимость разработки, руб",
         4,
         {
             {"С устаревшим программным продуктом, ЗСТ", 4,
              OldCostSection().ResultOf(&Form::Label38), [] { return OldCostData.OldCostTotal; }},
             {"Себестоимость разработки, ЗН", 3, CostSection().ResultOf(&TForm4::Label38),
              [] { return CostData.CostTotal; }},
         }}};
}

}  // namespace

const Sections::TSectionModel<TForm5>& OldCostSection()
{
    // Constructed on the first call and kept for the rest of the program. The cost table knows
    // nothing of the savings label, so Label5 is joined to its result labels; left out, it would
    // not be among the section's results. Reads names Section 3 as well as 1 and 2, because the
    // savings depend on the development total.
    static const Sections::TSectionModel<Form> section({
        .Name = OldCostSectionName,
        .Layout = Layout,
        .Entries = {},
        .Results = Sections::Joined<LabelMember>({{Sums.begin(), Sums.end()}, {&Form::Label5}}),
        .Tables = OldCostTables(),
        .Reads = {1, 2, 3},
        .Calculate =
            [](const auto&, const auto& show) {
                // The entries are ignored, as this section declares none. CostData is passed as a
                // constant reference and only OldCostData is written, so calculating this section
                // cannot alter the results of Section 3.
                CalculateOldCost(LaborData, SalaryData, CostData, OldCostData, show);
            },
        .ResetRecord = [] { OldCostData = {}; },
        .Charts = OldCostCharts,
    });
    return section;
}

TForm5::TForm5()
{
    // The layout refers to controls by member pointer, so a control added to the class also needs
    // an entry there, or its pointer stays null.
    CreateFromLayout(Layout);
}

void TForm5::ControlsCreated()
{
    // The 4 must agree with the number in Button1Click and with the section number used in the
    // chart.
    Sections::ShowProject(this, 4, OldCostSection());
}

void TForm5::Button1Click()
{
    // Only the section number is passed on; the records and the show callback reach
    // CalculateOldCost through the model's callback.
    Project::Current().Calculate(4);
}

// By the panel's figures, a base salary of 10000 with t = 10 becomes 20000, which gives 4000
// extra, 6240 insurance, 54.4 power, 1500 depreciation and 22000 overhead, 53794.4 in total.
// Against a development cost of 27688 the savings are 26106.4.
void CalculateOldCost(const TLaborData& labor, const TSalaryData& salary, const TCostData& cost,
                      TOldCostData& d, const Sections::TShown<TForm5>& show)
{
    using namespace OldCostFormulas;

    // The doubled salary must be stored first, since the extra salary, the insurance and the
    // overhead are all derived from it and not from Section 2's figure.
    d.OldBaseSalary = OldBaseSalaryOf(salary.BaseSalaryTotal);
    // Shares Section 3's formulas, so a changed rate there moves both totals and with them the
    // savings.
    d.OldExtraSalary = CostFormulas::ExtraSalaryOf(d.OldBaseSalary);
    d.OldSocialInsurance = CostFormulas::SocialInsuranceOf(d.OldBaseSalary, d.OldExtraSalary);
    // Takes only the duration, so the electricity price typed in Section 3 has no effect on this
    // row. It still reaches the savings through the development total.
    d.OldPowerCost = OldPowerCostOf(labor.WorkDaysTotal);
    // The same constant as in Section 3, so depreciation adds equally to both totals and cancels
    // out in the savings.
    d.OldDepreciation = WorkstationDepreciation;
    d.OldOverhead = CostFormulas::OverheadOf(d.OldBaseSalary);

    // The six rows are shown only after all of them are stored, so a fault in a formula above
    // leaves the old texts on the form.
    show(&Form::Label32, Numbers::FormatRounded(d.OldBaseSalary));
    show(&Form::Label33, Numbers::FormatRounded(d.OldExtraSalary));
    show(&Form::Label34, Numbers::FormatRounded(d.OldSocialInsurance));
    show(&Form::Label35, Numbers::FormatRounded(d.OldPowerCost));
    show(&Form::Label36, Numbers::FormatRounded(d.OldDepreciation));
    show(&Form::Label37, Numbers::FormatRounded(d.OldOverhead));

    // Sums the unrounded record values; adding up the displayed rows by hand may give a slightly
    // different figure.
    d.OldCostTotal = CostFormulas::TotalOf({d.OldBaseSalary, d.OldExtraSalary, d.OldSocialInsurance,
                                            d.OldPowerCost, d.OldDepreciation, d.OldOverhead});
    show(&Form::Label38, Numbers::FormatRounded(d.OldCostTotal));

    // The order of the arguments matters: the outdated cost comes first and the development cost
    // is taken from it, so a dearer development gives a negative result. Both are unrounded
    // totals, and the old one has to be stored by this point.
    d.Savings = SavingsOf(d.OldCostTotal, cost.CostTotal);
    show(&Form::Label5, Numbers::FormatRounded(d.Savings));
}
