// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Unit2.h"

#include "units/Project.h"
#include "units/SectionView.h"
#include "units/UnitCommon.h"

#include "numbers/Numbers.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Builds the window for the labor intensity of nine works and calculates its results. Typed text
// goes to the project as it changes, the button asks the project to calculate section 1, and
// captions come back through the observer that ShowProject registers. LaborSection ties fields,
// result labels, table and calculation into one description, so the window and the project number
// entries and results alike. The calculation keeps its numbers in LaborData, which section 2 reads
// as input, so section 1 has to be calculated first for its labor intensities to count there.
TLaborData LaborData{};
// The chooser opens section 1 through this pointer when its first item is selected, so it must
// point to a created window before the chooser is used.
TForm2* Form2 = nullptr;

namespace {

using Options = Toolkit::TControlOptions<TForm2>;
using Toolkit::TEdit;
using Toolkit::TLabel;

// The panel's nineteen lines. Tpi, ti, Ri, KBH, S and the lone i are Latin
// letters; КВН in lines 8 and 10 is Cyrillic. Several lines end with a blank.
const std::vector<std::string_view> PanelLines = {
    "Расчет трудоемкости разработки ИС, Tpi, чел-дн., ведется по формуле",
    "",
    "Tpi = ti* Ri*KBH*S                         (1.1)",  // 25 blanks before the number
    "",
    "где ti - продолжительность выполнения i - ой работы, дней;",
    "Ri - общее число инженеров - программистов, выполнивших i - ую работу, ",
    "чел; ",
    "КВН - коэффициент выполнения норм; ",
    "S - количество рабочих смен. ",
    "В данном случае принимаем КВН= 1, так как планируется стопроцентное ",
    "выполнение норм.",
    // "S=l": the Latin small letter l
    "Принимаем S=l (инженеры-программисты обычно работают в одну смену). ",
    "Это объясняется тем, что программирование и создание информационного ",
    "обеспечения - сложный творческий процесс и трудно (а в большинстве ",
    "случаев невозможно) передавать свои идеи «сменщику».",
    "С учетом вышесказанного формула (1.1) примет вид",
    " ",                                               // a single blank
    "Tpi = ti*Ri                              (1.2)",  // 30 blanks before the number
    "",
};

// For screen readers: each entry field by its work and column.
constexpr std::array<std::string_view, 9> EntryNames = {
    "Исследование предметной области и объекта информации, продолжительность выполнения i-ой работы",
    "Постановка задачи, определение требований, продолжительность выполнения i-ой работы",
    "Проектирование информационного обеспечения, продолжительность выполнения i-ой работы",
    "Разработка математической модели, продолжительность выполнения i-ой работы",
    "Создание БД, продолжительность выполнения i-ой работы",
    "Создание ПО, продолжительность выполнения i-ой работы",
    "Тестирование и отладка программы, продолжительность выполнения i-ой работы",
    "Графическая часть, продолжительность выполнения i-ой работы",
    "Пояснительная записка, продолжительность выполнения i-ой работы",
};

// Creation order. Header "i", "Ri" and "Tpi" are Latin letters.
const Toolkit::TFormLayout<TForm2> Layout{
    .Caption = "Расчет рудоемкости разработки ИС",
    .Left = 247,
    .Top = 123,
    .Width = 600,
    .Height = 813,
    .Controls =
        {
            {&TForm2::Label1, 8, 8, 15, 20, "№", Options{.FontHeight = 16, .WordWrap = true}},
            {&TForm2::Label2, 32, 8, 79, 26, "Наименование работы", Options{.WordWrap = true}},
            {&TForm2::Label3, 152, 8, 122, 26, "Продолжительность выполнения i-ой работы",
             Options{.WordWrap = true}},
            {&TForm2::Label4, 288, 8, 145, 52,
             "Общее число инженеров-программистов, выполняющих i-ую работу, чел(Ri)",
             Options{.WordWrap = true}},
            {&TForm2::Label5, 456, 8, 83, 39, "Трудоемкость разработки ИС, чел-дн(Tpi)",
             Options{.WordWrap = true}},
            {&TForm2::Label6, 8, 72, 6, 13, "1", Options{.WordWrap = true}},
            {&TForm2::Label7, 8, 136, 6, 13, "2", Options{.WordWrap = true}},
            {&TForm2::Label8, 8, 192, 6, 13, "3", Options{.WordWrap = true}},
            {&TForm2::Label9, 8, 240, 6, 13, "4", Options{.WordWrap = true}},
            {&TForm2::Label10, 8, 272, 6, 13, "5", Options{.WordWrap = true}},
            {&TForm2::Label11, 8, 304, 6, 13, "6", Options{.WordWrap = true}},
            {&TForm2::Label12, 8, 336, 6, 13, "7", Options{.WordWrap = true}},
            {&TForm2::Label13, 8, 376, 6, 13, "8", Options{.WordWrap = true}},
            {&TForm2::Label14, 8, 408, 6, 13, "9", Options{.WordWrap = true}},
            {&TForm2::Label15, 8, 448, 12, 13, "10", Options{.WordWrap = true}},
            {&TForm2::Label16, 32, 56, 105, 52,
             "Исследование предметной области и объекта информации", Options{.WordWrap = true}},
            {&TForm2::Label17, 32, 120, 105, 39, "Постановка задачи, определение требований",
             Options{.WordWrap = true}},
            {&TForm2::Label18, 32, 176, 93, 39, "Проектирование информационного обеспечения",
             Options{.WordWrap = true}},
            {&TForm2::Label19, 32, 224, 85, 39, "Разработка математической модели",
             Options{.WordWrap = true}},
            {&TForm2::Label20, 32, 272, 68, 13, "Создание БД", Options{.WordWrap = true}},
            {&TForm2::Label21, 32, 304, 68, 13, "Создание ПО", Options{}},
            {&TForm2::Label22, 32, 328, 103, 26, "Тестирование и отладка программы",
             Options{.WordWrap = true}},
            {&TForm2::Label23, 32, 376, 98, 13, "Графическая часть", Options{.WordWrap = true}},
            {&TForm2::Label24, 32, 408, 82, 26, "Пояснительная записка", Options{.WordWrap = true}},
            {&TForm2::Label25, 32, 446, 42, 16, "Итого:", Options{.FontHeight = 13}},
            {&TForm2::Label26, 152, 448, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Итого: продолжительность выполнения работ, дней",
                     .Outcome = true}},
            {&TForm2::Label27, 296, 448, 6, 13, "1",
             Options{.Alignment = Toolkit::TAlignment::taCenter}},
            {&TForm2::Label28, 456, 72, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[0]}},
            {&TForm2::Label29, 456, 120, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[1]}},
            {&TForm2::Label30, 456, 176, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[2]}},
            {&TForm2::Label31, 456, 232, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[3]}},
            {&TForm2::Label32, 456, 272, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[4]}},
            {&TForm2::Label33, 456, 304, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[5]}},
            {&TForm2::Label34, 456, 336, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[6]}},
            {&TForm2::Label35, 456, 376, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[7]}},
            {&TForm2::Label36, 456, 408, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[8]}},
            {&TForm2::Label37, 456, 448, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Итого: трудоемкость разработки ИС, чел-дн",
                     .Outcome = true}},
            {&TForm2::Label38, 296, 72, 6, 13, "1", Options{}},
            {&TForm2::Label39, 296, 120, 6, 13, "1", Options{}},
            {&TForm2::Label40, 296, 176, 6, 13, "1", Options{}},
            {&TForm2::Label41, 296, 232, 6, 13, "1", Options{}},
            {&TForm2::Label42, 296, 272, 6, 13, "1", Options{}},
            {&TForm2::Label43, 296, 304, 6, 13, "1", Options{}},
            {&TForm2::Label44, 296, 336, 6, 13, "1", Options{}},
            {&TForm2::Label45, 296, 376, 6, 13, "1", Options{}},
            {&TForm2::Label46, 296, 408, 6, 13, "1", Options{}},
            {&TForm2::Edit1, 152, 72, 121, 21, "",
             Options{.TabOrder = 0, .AccessibleName = EntryNames[0]}},
            {&TForm2::Edit2, 152, 120, 121, 21, "",
             Options{.TabOrder = 1, .AccessibleName = EntryNames[1]}},
            {&TForm2::Edit3, 152, 176, 121, 21, "",
             Options{.TabOrder = 2, .AccessibleName = EntryNames[2]}},
            {&TForm2::Edit4, 152, 232, 121, 21, "",
             Options{.TabOrder = 3, .AccessibleName = EntryNames[3]}},
            {&TForm2::Edit5, 152, 272, 121, 21, "",
             Options{.TabOrder = 4, .AccessibleName = EntryNames[4]}},
            {&TForm2::Edit6, 152, 304, 121, 21, "",
             Options{.TabOrder = 5, .AccessibleName = EntryNames[5]}},
            {&TForm2::Edit7, 152, 336, 121,
             21, "", Options{.TabOrder = 6, .AccessibleName = EntryNames[6]}},
            {&TForm2::Edit8, 152, 376, 121,
             21, "", Options{.TabOrder = 7, .AccessibleName = EntryNames[7]}},
            {&TForm2::Edit9, 152, 408, 121,
             21, "", Options{.TabOrder = 8, .AccessibleName = EntryNames[8]}},
            {&TForm2::Button1, 456, 480, 121, 25, "Расчитать",
             Options{.TabOrder = 9, .OnClick = &TForm2::Button1Click}},
            {&TForm2::RichEdit1, 24, 512, 537, 241,
             "", Options{.TabOrder = 10, .Lines = PanelLines}},
        },
};

using Form = TForm2;

// Indexed from 0, while the record's rows count from 1: work 1 is Edit1 at index 0, work 9 is
// Edit9 at index 8. LaborSection numbers the project's entries in this order and the calculation
// reads by it, so a swap here would move a duration to another work.
constexpr std::array<TEdit * Form::*, WorkCount> DurationFields = {
    &Form::Edit1, &Form::Edit2, &Form::Edit3, &Form::Edit4, &Form::Edit5,
    &Form::Edit6, &Form::Edit7, &Form::Edit8, &Form::Edit9,
};
// Runs parallel to DurationFields: the label at index i shows the labor intensity of the duration
// at index i. The table pairs the two by that index, so both must keep the order of the works.
constexpr std::array<TLabel * Form::*, WorkCount> LaborDaysCells = {
    &Form::Label28, &Form::Label29, &Form::Label30, &Form::Label31, &Form::Label32,
    &Form::Label33, &Form::Label34, &Form::Label35, &Form::Label36,
};

// Used for the labor intensities and their total; the total duration is formatted directly as an
// integer instead.
std::string ShownAsReal(std::int32_t value)
{
    // An integer has no fraction to round, so 12 still comes out as 12. The half-even rule would
    // matter only for a tie such as 2.5, which it takes to 2.
    return Numbers::FormatInteger(Numbers::RoundHalfEven(static_cast<Numbers::Extended>(value)));
}

// The table as the window shows it: a row per work, then the total row.
Sections::TSection<Form>::Table LaborTable()
{
    Sections::TSection<Form>::Table table;
    // Five headings set the width of the table, and the work rows and the total row below each
    // supply five cells in the same order.
    table.Headings = {&Form::Label1, &Form::Label2, &Form::Label3, &Form::Label4, &Form::Label5};
    // The first two columns, number and name, say which work a row is about; the other three carry
    // its values.
    table.HeadingColumns = 2;
    const std::array<TLabel * Form::*, WorkCount> numbers = {
        &Form::Label6,  &Form::Label7,  &Form::Label8,  &Form::Label9, &Form::Label10,
        &Form::Label11, &Form::Label12, &Form::Label13, &Form::Label14};
    const std::array<TLabel * Form::*, WorkCount> names = {
        &Form::Label16, &Form::Label17, &Form::Label18, &Form::Label19, &Form::Label20,
        &Form::Label21, &Form::Label22, &Form::Label23, &Form::Label24};
    // These labels keep the fixed caption 1 from the layout. They belong to the table but not to
    // the section's results, so the calculation does not write to them.
    const std::array<TLabel * Form::*, WorkCount> engineers = {
        &Form::Label38, &Form::Label39, &Form::Label40, &Form::Label41, &Form::Label42,
        &Form::Label43, &Form::Label44, &Form::Label45, &Form::Label46};
    // One index picks a whole row, so all five arrays must follow the same order of works. For i =
    // 0 the row is Label6, Label16, Edit1, Label38 and Label28.
    for (std::size_t i = 0; i < WorkCount; ++i) {
        table.Rows.push_back(
            {numbers[i], names[i], DurationFields[i], engineers[i], LaborDaysCells[i]});
    }
    // In the duration column this row has a label, Label26, where the work rows have a field,
    // because the total is calculated and not typed.
    table.Rows.push_back(
        {&Form::Label15, &Form::Label25, &Form::Label26, &Form::Label27, &Form::Label37});
    return table;
}

}  // namespace

// Returns the same object on every call. ShowProject's observer captures the model by reference,
// so it has to outlive the window, which a function-local static does.
const Sections::TSectionModel<TForm2>& LaborSection()
{
    // Built on the first call, once this file's Layout is ready. The order of Results fixes the
    // indexes the observer gets: 0 is the total duration in Label26, 1 to 9 are the works in
    // Label28 to Label36, and 10 is the total in Label37. Reads is empty because the calculation
    // needs only its own fields.
    static const Sections::TSectionModel<Form> section({
        .Name = LaborSectionName,
        .Layout = Layout,
        .Entries = Sections::EntriesOf<Form>(DurationFields, Sections::EntryKind::Integer),
        .Results = Sections::Joined<TLabel * Form::*>(
            {{&Form::Label26}, {LaborDaysCells.begin(), LaborDaysCells.end()}, {&Form::Label37}}),
        .Tables = {LaborTable()},
        .Reads = {},
        .Calculate = [](const auto& entries,
                        const auto& show) { CalculateLaborIntensity(entries, LaborData, show); },
        .ResetRecord = [] { LaborData = {}; },
    });
    return section;
}

// Only creates the controls. Linking them to the project is left to ControlsCreated, since the
// member pointers are null until the controls exist.
TForm2::TForm2()
{
    CreateFromLayout(Layout);
}

// ShowProject follows the member pointers of all entries and results, so it must not run before
// they are set. It also connects every field each time it is called, so it should run once per
// window.
void TForm2::ControlsCreated()
{
    // The 1 is the section's number in the project and must match the one in Button1Click and in
    // section 2's Reads; with another number the fields would write into another section's
    // entries.
    Sections::ShowProject(this, 1, LaborSection());
}

// Passes no field text along: each edit has already reached the project through textChanged.
void TForm2::Button1Click()
{
    // Results are not fetched here either; the observer puts each changed caption into its label.
    Project::Current().Calculate(1);
}

// Works on the texts, record and output it is given and touches no control itself; the members
// passed to entries and show serve only as keys. LaborSection supplies LaborData as the record.
void CalculateLaborIntensity(const Sections::TInputs<TForm2>& entries, TLaborData& record,
                             const Sections::TShown<TForm2>& show)
{
    // Row 1 reads index 0 and row 9 reads index 8, hence the row - 1. All nine durations are
    // stored before the first result is shown.
    for (int row = 1; row <= WorkCount; ++row) {
        record.WorkDays[row] =
            Numbers::ParseInteger(entries.Text(DurationFields[static_cast<std::size_t>(row - 1)]));
    }
    // Needs the complete column, so it follows the loop; summing earlier would mix in durations
    // from the previous calculation.
    record.WorkDaysTotal = LaborFormulas::WrappingSum(record.WorkDays);
    show(&Form::Label26, Numbers::FormatInteger(record.WorkDaysTotal));

    // Stored before the loop below, which reads it back from the record as the multiplier for all
    // nine rows.
    record.EngineerCount = LaborFormulas::EngineerCount;
    // By the panel's formula (1.2) a work of 5 days with 1 engineer takes 5 * 1 = 5 person-days.
    for (int row = 1; row <= WorkCount; ++row) {
        record.LaborDays[row] =
            LaborFormulas::LaborDaysOf(record.WorkDays[row], record.EngineerCount);
    }
    // Summed from the stored labor intensities, not derived from the total duration. Section 2
    // shows this total as it stands and does not add the rows again.
    record.LaborDaysTotal = LaborFormulas::WrappingSum(record.LaborDays);

    // A separate pass, so that no labor intensity is shown until all nine and their total are in
    // the record.
    for (int row = 1; row <= WorkCount; ++row) {
        show(LaborDaysCells[static_cast<std::size_t>(row - 1)], ShownAsReal(record.LaborDays[row]));
    }
    show(&Form::Label37, ShownAsReal(record.LaborDaysTotal));
}
