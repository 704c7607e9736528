// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Unit6.h"

#include "units/Project.h"
#include "units/SectionView.h"
#include "units/Unit4.h"
#include "units/Unit5.h"

#include "numbers/Numbers.h"

#include <string_view>
#include <vector>

// Works out how long the development cost takes to be recovered and shows the result in a window.
// Layout places the controls and names FormShow as the show handler, so showing the window asks
// the current project to calculate section 5. The section model's Calculate then hands the stored
// results of Sections 3 and 4 to CalculatePayback, which fills PaybackData and passes the text to
// the label. Nothing is typed in here: the model has no entries, and its input is the global
// records the earlier sections leave behind.
TPaybackData PaybackData{};
TForm6* Form6 = nullptr;

namespace {

const std::vector<std::string_view> PanelLines = {
    "Обобщающим показателем экономической эффективности является срок",
    "окупаемости.",
    "Определяем срок окупаемости на разработку ИС по формуле",
    "",
    "О=ЗН/ЕЭ                 (5.1)",
    "",
    "где Зн - затраты на создание программного продукта;",
    "ЕЭ - эффективность от внедрения программного продукта",
    "",
    "Используя приведенную формулу, срок окупаемости составляет ... год(а).",
    "Это достаточно хороший показатель, который говорит о быстрой окупаемости разработки",
    "программы.",
};

using Options = Toolkit::TControlOptions<TForm6>;

// Creation order.
const Toolkit::TFormLayout<TForm6> Layout{
    .Caption = "Расчет срока окупаемости",
    .Left = 317,
    .Top = 311,
    .Width = 695,
    .Height = 497,
    .Controls =
        {
            // The caption before the period begins with the Latin capital O and
            // has the digit three before "н"; its formula in the panel is all
            // Cyrillic.
            {&TForm6::Label1, 16, 192, 68, 13, "O = 3\u043D / \u0415\u044D = ", Options{}},
            {&TForm6::Label2, 88, 192, 3, 13, "",
             Options{.AccessibleDescription = "Срок окупаемости О = Зн / ЕЭ, лет",
                     .Outcome = true}},
            {&TForm6::RichEdit1, 16, 8, 481, 169, "", Options{.TabOrder = 0, .Lines = PanelLines}},
        },
    .OnShow = &TForm6::FormShow,
};

using Form = TForm6;

Sections::TSection<Form>::Table PeriodTable()
{
    Sections::TSection<Form>::Table period;
    // One row of two cells, the formula caption and the period after it, with no headings set.
    period.Rows = {{&Form::Label1, &Form::Label2}};
    return period;
}

}  // namespace

const Sections::TSectionModel<TForm6>& PaybackSection()
{
    // Built on the first call and kept until the program ends, so every caller gets a reference to
    // the same model.
    static const Sections::TSectionModel<Form> section({
        .Name = PaybackSectionName,
        .Layout = Layout,
        .Entries = {},
        .Results = {&Form::Label2},
        .Tables = {PeriodTable()},
        .Reads = {3, 4},
        .Calculate =
            [](const auto&, const auto& show) {
                // The first parameter goes unused because Entries is empty. CostData and
                // OldCostData are read at the moment of the call, which is why Reads lists
                // Sections 3 and 4.
                CalculatePayback(CostData, OldCostData, PaybackData, show);
            },
        .ResetRecord = [] { PaybackData = {}; },
    });
    return section;
}

TForm6::TForm6()
{
    CreateFromLayout(Layout);
}

void TForm6::ControlsCreated()
{
    // The number must stay the same as the one FormShow passes to Calculate.
    Sections::ShowProject(this, 5, PaybackSection());
}

void TForm6::FormShow()
{
    Project::Current().Calculate(5);
}

void CalculatePayback(const TCostData& cost, const TOldCostData& oldCost, TPaybackData& record,
                      const Sections::TShown<TForm6>& show)
{
    // Stored first, since the label's text is formatted from the record; window and record
    // therefore hold the same period.
    record.PaybackPeriod = PaybackFormulas::PaybackPeriodOf(cost.CostTotal, oldCost.Savings);
    show(&Form::Label2, Numbers::FormatReal(record.PaybackPeriod));
}
