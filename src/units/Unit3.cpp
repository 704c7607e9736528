// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Unit3.h"

#include "units/Project.h"
#include "units/SectionView.h"
#include "units/Unit2.h"
#include "units/UnitCommon.h"

#include "numbers/Numbers.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// Builds the window for the base salary and calculates it per work in a chain: monthly salary,
// daily rate, time pay, bonus, base salary, each step reading the column stored by the one before.
// Labor intensities come from section 1's LaborData, which is only read here; the results go into
// SalaryData. SalarySection describes the fields, results and table to the project, and
// ShowProject links the window to it, so typed text flows in and captions flow back by index. The
// label arrays, the result order and the table all rely on the same order of works and columns.
TSalaryData SalaryData{};
// The chooser opens section 2 through this pointer when its second item is selected, so the window
// must have been created by then.
TForm3* Form3 = nullptr;

namespace {

using Toolkit::TEdit;
using Toolkit::TLabel;

// The explanatory panel, line for line. Its symbols mix Cyrillic capitals
// with a Latin small i, and those that begin with 3 begin with the digit.
const std::vector<std::string_view> PanelLines = {
    "Для определения основной заработной платы необходимо иметь данные о дневной тарифной",
    "ставке", "инженеров - программистов.", "",
    "2.1 Дневная ставка Сдн, руб./день, определяется по формуле", "",
    "СДН=ОМ/22          (2.1)",  // all letters Cyrillic; ten blanks
    "",
    "где 22 - среднее количество рабочих дней в месяце; ",  // ends in one blank
    "Ом - месячный оклад, руб.",
    // 3Пi: the digit 3, Cyrillic П, Latin i; two blanks after it; the lone i is Latin
    "2.2 Расчет повременной заработной платы 3Пi  руб., по каждой i - ой работе, ведется по",
    "формуле", "",
    "3Пi= СДН*TPi       (2.2)",  // TPi Latin; seven blanks
    "",
    // Пi and the lone i end in a Latin i
    "2.3 Премиальная доплата Пi, руб., по каждой i - ой работе, определяется по формуле", "",
    "Пi=3Пi*30% / 100%  (2.3)",  // two blanks
    "",
    // 3Оi: the digit 3, Cyrillic О, Latin i
    "2.4 Основная заработная плата 3Оi руб., по каждой i - ой работе, определяется по", "формуле",
    "",
    "3Оi=3Пi+ Пi        (2.4)",  // eight blanks
};

// For screen readers: each entry field by its work and column, each result by
// the column and the row it shows.
constexpr std::array<std::string_view, 9> CategoryNames = {
    "Исследование предметной области и объекта информации, Категория инженера-программиста",
    "Постановка задачи, определение требований, Категория инженера-программиста",
    "Проектирование информационного обеспечения, Категория инженера-программиста",
    "Разработка математической модели, Категория инженера-программиста",
    "Создание БД, Категория инженера-программиста",
    "Создание ПО, Категория инженера-программиста",
    "Тестирование и отладка программы, Категория инженера-программиста",
    "Графическая часть, Категория инженера-программиста",
    "Пояснительная записка, Категория инженера-программиста",
};

// Index i names the salary field Edit10 + i, so index 0 belongs to Edit10 and index 8 to Edit18.
// There is no tenth name because the monthly total is a label with its own description.
constexpr std::array<std::string_view, 9> SalaryNames = {
    "Исследование предметной области и объекта информации, Месячный оклад, руб",
    "Постановка задачи, определение требований, Месячный оклад, руб",
    "Проектирование информационного обеспечения, Месячный оклад, руб",
    "Разработка математической модели, Месячный оклад, руб",
    "Создание БД, Месячный оклад, руб",
    "Создание ПО, Месячный оклад, руб",
    "Тестирование и отладка программы, Месячный оклад, руб",
    "Графическая часть, Месячный оклад, руб",
    "Пояснительная записка, Месячный оклад, руб",
};

// Indexes 0 to 8 follow the works and index 9 is the total row. The layout gives them to Label32
// through Label41 in that order, the same labels that DailyRateLabels lists.
constexpr std::array<std::string_view, 10> DailyRateDescriptions = {
    "Дневная ставка, руб/день: Исследование предметной области и объекта информации",
    "Дневная ставка, руб/день: Постановка задачи, определение требований",
    "Дневная ставка, руб/день: Проектирование информационного обеспечения",
    "Дневная ставка, руб/день: Разработка математической модели",
    "Дневная ставка, руб/день: Создание БД",
    "Дневная ставка, руб/день: Создание ПО",
    "Дневная ставка, руб/день: Тестирование и отладка программы",
    "Дневная ставка, руб/день: Графическая часть",
    "Дневная ставка, руб/день: Пояснительная записка",
    "Дневная ставка, руб/день: Итого",
};

// Goes with Label52 through Label61. The labor intensity column between this one and the daily
// rates takes its nine texts from LaborDaysDescriptions, which section 1's window uses as well,
// and writes its total text in the layout.
constexpr std::array<std::string_view, 10> TimePayDescriptions = {
    "Повременная заработная плата, руб: Исследование предметной области и объекта информации",
    "Повременная заработная плата, руб: Постановка задачи, определение требований",
    "Повременная заработная плата, руб: Проектирование информационного обеспечения",
    "Повременная заработная плата, руб: Разработка математической модели",
    "Повременная заработная плата, руб: Создание БД",
    "Повременная заработная плата, руб: Создание ПО",
    "Повременная заработная плата, руб: Тестирование и отладка программы",
    "Повременная заработная плата, руб: Графическая часть",
    "Повременная заработная плата, руб: Пояснительная записка",
    "Повременная заработная плата, руб: Итого",
};

// Goes with Label62 through Label71. The layout picks texts by number, independently of
// BonusLabels, so a change in the order of works has to be made in both places.
constexpr std::array<std::string_view, 10> BonusDescriptions = {
    "Премиальная доплата, руб: Исследование предметной области и объекта информации",
    "Премиальная доплата, руб: Постановка задачи, определение требований",
    "Премиальная доплата, руб: Проектирование информационного обеспечения",
    "Премиальная доплата, руб: Разработка математической модели",
    "Премиальная доплата, руб: Создание БД",
    "Премиальная доплата, руб: Создание ПО",
    "Премиальная доплата, руб: Тестирование и отладка программы",
    "Премиальная доплата, руб: Графическая часть",
    "Премиальная доплата, руб: Пояснительная записка",
    "Премиальная доплата, руб: Итого",
};

// Goes with Label72 through Label81. Index 9 describes the overall base salary, the one label in
// this window that the layout marks as an outcome.
constexpr std::array<std::string_view, 10> BaseSalaryDescriptions = {
    "Основная заработная плата, руб: Исследование предметной области и объекта информации",
    "Основная заработная плата, руб: Постановка задачи, определение требований",
    "Основная заработная плата, руб: Проектирование информационного обеспечения",
    "Основная заработная плата, руб: Разработка математической модели",
    "Основная заработная плата, руб: Создание БД",
    "Основная заработная плата, руб: Создание ПО",
    "Основная заработная плата, руб: Тестирование и отладка программы",
    "Основная заработная плата, руб: Графическая часть",
    "Основная заработная плата, руб: Пояснительная записка",
    "Основная заработная плата, руб: Итого",
};

using Options = Toolkit::TControlOptions<TForm3>;

// Creation order.
const Toolkit::TFormLayout<TForm3> Layout{
    .Caption = "Расчет основной ЗП",
    .Left = 192,
    .Top = 114,
    .Width = 897,
    .Height = 855,
    .Controls =
        {
            // Column headers
            {&TForm3::Label1, 8, 8, 15, 20, "№", Options{.FontHeight = 16, .WordWrap = true}},
            {&TForm3::Label2, 32, 8, 79, 26, "Наименование работы", Options{.WordWrap = true}},
            {&TForm3::Label3, 152, 8, 127, 26, "Категория инженера-программиста",
             Options{.WordWrap = true}},
            {&TForm3::Label4, 288, 8, 75, 26, "Месячный оклад, руб(Ом)", Options{.WordWrap = true}},
            {&TForm3::Label5, 384, 8, 89, 26, "Дневная ставка, руб/день(Сдн)",
             Options{.WordWrap = true}},
            // Work numbers
            {&TForm3::Label6, 8, 80, 6, 13, "1", Options{.WordWrap = true}},
            {&TForm3::Label7, 8, 144, 6, 13, "2", Options{.WordWrap = true}},
            {&TForm3::Label8, 8, 200, 6, 13, "3", Options{.WordWrap = true}},
            {&TForm3::Label9, 8, 248, 6, 13, "4", Options{.WordWrap = true}},
            {&TForm3::Label10, 8, 280, 6, 13, "5", Options{.WordWrap = true}},
            {&TForm3::Label11, 8, 312, 6, 13, "6", Options{.WordWrap = true}},
            {&TForm3::Label12, 8, 344, 6, 13, "7", Options{.WordWrap = true}},
            {&TForm3::Label13, 8, 384, 6, 13, "8", Options{.WordWrap = true}},
            {&TForm3::Label14, 8, 416, 6, 13, "9", Options{.WordWrap = true}},
            {&TForm3::Label15, 8, 456, 12, 13, "10", Options{.WordWrap = true}},
            // Work names
            {&TForm3::Label16, 32, 64, 105, 52,
             "Исследование предметной области и объекта информации", Options{.WordWrap = true}},
            {&TForm3::Label17, 32, 128, 105, 39, "Постановка задачи, определение требований",
             Options{.WordWrap = true}},
            {&TForm3::Label18, 32, 184, 93, 39, "Проектирование информационного обеспечения",
             Options{.WordWrap = true}},
            {&TForm3::Label19, 32, 232, 85, 39, "Разработка математической модели",
             Options{.WordWrap = true}},
            {&TForm3::Label20, 32, 280, 68, 13, "Создание БД", Options{.WordWrap = true}},
            {&TForm3::Label21, 32, 312, 68, 13, "Создание ПО", Options{}},
            {&TForm3::Label22, 32, 336, 103, 26, "Тестирование и отладка программы",
             Options{.WordWrap = true}},
            {&TForm3::Label23, 32, 384, 98, 13, "Графическая часть", Options{.WordWrap = true}},
            {&TForm3::Label24, 32, 416, 82, 26, "Пояснительная записка", Options{.WordWrap = true}},
            {&TForm3::Label25, 32, 454, 42, 16, "Итого:", Options{.FontHeight = 13}},
            // Engineer categories
            {&TForm3::Edit1, 152, 80, 121, 21, "",
             Options{.TabOrder = 0, .AccessibleName = CategoryNames[0]}},
            {&TForm3::Edit2, 152, 136, 121, 21, "",
             Options{.TabOrder = 1, .AccessibleName = CategoryNames[1]}},
            {&TForm3::Edit3, 152, 192, 121, 21, "",
             Options{.TabOrder = 2, .AccessibleName = CategoryNames[2]}},
            {&TForm3::Edit4, 152, 240, 121, 21, "",
             Options{.TabOrder = 3, .AccessibleName = CategoryNames[3]}},
            {&TForm3::Edit5, 152, 275, 121, 21, "",
             Options{.TabOrder = 4, .AccessibleName = CategoryNames[4]}},
            {&TForm3::Edit6, 152, 308, 121, 21, "",
             Options{.TabOrder = 5, .AccessibleName = CategoryNames[5]}},
            {&TForm3::Edit7, 152, 344, 121, 21, "",
             Options{.TabOrder = 6, .AccessibleName = CategoryNames[6]}},
            {&TForm3::Edit8, 152, 384, 121, 21, "",
             Options{.TabOrder = 7, .AccessibleName = CategoryNames[7]}},
            {&TForm3::Edit9, 152, 424, 121, 21, "",
             Options{.TabOrder = 8, .AccessibleName = CategoryNames[8]}},
            // Monthly salaries
            {&TForm3::Edit10, 288, 80, 81, 21, "",
             Options{.TabOrder = 9, .AccessibleName = SalaryNames[0]}},
            {&TForm3::Edit11, 288, 136, 81, 21, "",
             Options{.TabOrder = 10, .AccessibleName = SalaryNames[1]}},
            {&TForm3::Edit12, 288, 192, 81, 21, "",
             Options{.TabOrder = 11, .AccessibleName = SalaryNames[2]}},
            {&TForm3::Edit13, 288, 240, 81, 21, "",
             Options{.TabOrder = 12, .AccessibleName = SalaryNames[3]}},
            {&TForm3::Edit14, 288, 275, 81, 21, "",
             Options{.TabOrder = 13, .AccessibleName = SalaryNames[4]}},
            {&TForm3::Edit15, 288, 308,
             81, 21, "", Options{.TabOrder = 14, .AccessibleName = SalaryNames[5]}},
            {&TForm3::Edit16, 288, 344,
             81, 21, "", Options{.TabOrder = 15, .AccessibleName = SalaryNames[6]}},
            {&TForm3::Edit17, 288, 384,
             81, 21, "", Options{.TabOrder = 16, .AccessibleName = SalaryNames[7]}},
            {&TForm3::Edit18, 288, 424,
             81, 21, "", Options{.TabOrder = 17, .AccessibleName = SalaryNames[8]}},
            // Headers of the result columns; Tpi and the i, o of the symbols are Latin, 3 is
            // the digit
            {&TForm3::Label26, 488, 8, 83, 39, "Трудоемкость разработки ИС, чел-дн(Tpi)",
             Options{.WordWrap = true}},
            {&TForm3::Label27, 592, 8, 73, 39, "Повременная заработная плата, руб(3i)",
             Options{.WordWrap = true}},
            {&TForm3::Label28, 688, 8, 70, 39, "Премиальная доплата, руб(Пi)",
             Options{.WordWrap = true}},
            {&TForm3::Label29, 792, 8, 72, 39, "Основная заработная плата, руб(3oi)",
             Options{.WordWrap = true}},
            // Results
            {&TForm3::Label31, 288, 456, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Месячный оклад, руб: Итого"}},
            {&TForm3::Label32, 384, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[0]}},
            {&TForm3::Label33, 384, 136, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[1]}},
            {&TForm3::Label34, 384, 192, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[2]}},
            {&TForm3::Label35, 384, 240, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[3]}},
            {&TForm3::Label36, 384, 276, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[4]}},
            {&TForm3::Label37, 384, 308, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[5]}},
            {&TForm3::Label38, 384, 344, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[6]}},
            {&TForm3::Label39, 384, 384, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[7]}},
            {&TForm3::Label40, 384, 424, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[8]}},
            {&TForm3::Label41, 384, 456, 21, 13, Placeholder,
             Options{.AccessibleDescription = DailyRateDescriptions[9]}},
            {&TForm3::Label42, 488, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[0]}},
            {&TForm3::Label43, 488, 136, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[1]}},
            {&TForm3::Label44, 488, 192, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[2]}},
            {&TForm3::Label45, 488, 240, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[3]}},
            {&TForm3::Label46, 488, 276, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[4]}},
            {&TForm3::Label47, 488, 308, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[5]}},
            {&TForm3::Label48, 488, 344, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[6]}},
            {&TForm3::Label49, 488, 384, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[7]}},
            {&TForm3::Label50, 488, 424, 21, 13, Placeholder,
             Options{.AccessibleDescription = LaborDaysDescriptions[8]}},
            {&TForm3::Label51, 488, 456, 21, 13, Placeholder,
             Options{.AccessibleDescription = "Трудоемкость разработки ИС, чел-дн: Итого"}},
            {&TForm3::Label52, 592, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[0]}},
            {&TForm3::Label53, 592, 136, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[1]}},
            {&TForm3::Label54, 592, 192, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[2]}},
            {&TForm3::Label55, 592, 240, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[3]}},
            {&TForm3::Label56, 592, 276, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[4]}},
            {&TForm3::Label57, 592, 308, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[5]}},
            {&TForm3::Label58, 592, 344, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[6]}},
            {&TForm3::Label59, 592, 384, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[7]}},
            {&TForm3::Label60, 592, 424, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[8]}},
            {&TForm3::Label61, 592, 456, 21, 13, Placeholder,
             Options{.AccessibleDescription = TimePayDescriptions[9]}},
            {&TForm3::Label62, 688, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[0]}},
            {&TForm3::Label63, 688, 136, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[1]}},
            {&TForm3::Label64, 688, 192, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[2]}},
            {&TForm3::Label65, 688, 240, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[3]}},
            {&TForm3::Label66, 688, 276, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[4]}},
            {&TForm3::Label67, 688, 308, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[5]}},
            {&TForm3::Label68, 688, 344, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[6]}},
            {&TForm3::Label69, 688, 384, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[7]}},
            {&TForm3::Label70, 688, 424, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[8]}},
            {&TForm3::Label71, 688, 456, 21, 13, Placeholder,
             Options{.AccessibleDescription = BonusDescriptions[9]}},
            {&TForm3::Label72, 792, 80, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[0]}},
            {&TForm3::Label73, 792, 136, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[1]}},
            {&TForm3::Label74, 792, 192, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[2]}},
            {&TForm3::Label75, 792, 240, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[3]}},
            {&TForm3::Label76, 792, 276, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[4]}},
            {&TForm3::Label77, 792, 308, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[5]}},
            {&TForm3::Label78, 792, 344, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[6]}},
            {&TForm3::Label79, 792, 384, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[7]}},
            {&TForm3::Label80, 792, 424, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[8]}},
            {&TForm3::Label81, 792, 456, 21, 13, Placeholder,
             Options{.AccessibleDescription = BaseSalaryDescriptions[9], .Outcome = true}},
            {&TForm3::Button1, 792, 480, 89, 25, "Расчитать",
             Options{.TabOrder = 18, .OnClick = &TForm3::Button1Click}},
            {&TForm3::RichEdit1, 160, 504, 529, 305,
             "", Options{.TabOrder = 19, .Lines = PanelLines}},
        },
};

using Form = TForm3;
using EditMember = TEdit* Form::*;
using LabelMember = TLabel* Form::*;

// These texts are kept by the project and shown in the table, but the calculation does not read
// them, so a category may hold words and has no effect on the amounts.
constexpr std::array<EditMember, WorkCount> CategoryFields{
    &Form::Edit1, &Form::Edit2, &Form::Edit3, &Form::Edit4, &Form::Edit5,
    &Form::Edit6, &Form::Edit7, &Form::Edit8, &Form::Edit9,
};
// The work in row r of the record reads index r - 1: row 1 is Edit10, row 9 is Edit18. Among the
// section's entries these fields come after the nine categories, so Edit10 is entry 9 and Edit18
// is entry 17.
constexpr std::array<EditMember, WorkCount> MonthlySalaryFields{
    &Form::Edit10, &Form::Edit11, &Form::Edit12, &Form::Edit13, &Form::Edit14,
    &Form::Edit15, &Form::Edit16, &Form::Edit17, &Form::Edit18,
};

// The labels of one result column: rows 1..9, then the total.
struct TColumnLabels {
    // Counted from 0, unlike the value columns they show, which start at row 1. ShowColumn makes
    // the shift; ResultCells and SalaryTable use the index as it is.
    std::array<LabelMember, WorkCount> Rows;
    // Kept apart from the rows because the total is a value of its own in the record and goes into
    // the last row of the table.
    LabelMember Total;
};

// Label32 to Label40 are the works and Label41 the total. Each of the five columns takes ten
// consecutive labels in this way, and together they run from Label32 to Label81 without a gap.
constexpr TColumnLabels DailyRateLabels{
    {&Form::Label32, &Form::Label33, &Form::Label34, &Form::Label35, &Form::Label36, &Form::Label37,
     &Form::Label38, &Form::Label39, &Form::Label40},
    &Form::Label41,
};
// The only column whose values are not calculated in this section: it repeats section 1's labor
// intensities, because the time pay next to it is built from them.
constexpr TColumnLabels LaborDaysLabels{
    {&Form::Label42, &Form::Label43, &Form::Label44, &Form::Label45, &Form::Label46, &Form::Label47,
     &Form::Label48, &Form::Label49, &Form::Label50},
    &Form::Label51,
};
// Filled from TimePay, the first column that combines both inputs, the daily rate of this section
// and the labor intensity of section 1.
constexpr TColumnLabels TimePayLabels{
    {&Form::Label52, &Form::Label53, &Form::Label54, &Form::Label55, &Form::Label56, &Form::Label57,
     &Form::Label58, &Form::Label59, &Form::Label60},
    &Form::Label61,
};
// Filled from Bonus, which depends on the time pay alone.
constexpr TColumnLabels BonusLabels{
    {&Form::Label62, &Form::Label63, &Form::Label64, &Form::Label65, &Form::Label66, &Form::Label67,
     &Form::Label68, &Form::Label69, &Form::Label70},
    &Form::Label71,
};
// Filled from BaseSalary, the end of the chain, so a change in any earlier step shows up here too.
constexpr TColumnLabels BaseSalaryLabels{
    {&Form::Label72, &Form::Label73, &Form::Label74, &Form::Label75, &Form::Label76, &Form::Label77,
     &Form::Label78, &Form::Label79, &Form::Label80},
    &Form::Label81,
};
// In the order the table shows them, left to right.
constexpr std::array<const TColumnLabels*, 5> ResultColumns = {
    &DailyRateLabels, &LaborDaysLabels, &TimePayLabels, &BonusLabels, &BaseSalaryLabels};

// A column's nine values and its total, each shown rounded, in row order.
template <class T>
void ShowColumn(const Sections::TShown<Form>& show, const TColumnLabels& labels,
                const Rows<T>& column, T total)
{
    // T is deduced from both the column and the total, so the two must have the same element type
    // or the call does not compile. That lets one function serve the labor intensities and the
    // amounts of money.
    for (int row = 1; row <= WorkCount; ++row) {
        // Row 1 goes to the label at index 0 and row 9 to the label at index 8. Only the caption
        // is rounded; the record keeps the value as calculated, and later steps use that.
        show(labels.Rows[static_cast<std::size_t>(row - 1)], Numbers::FormatRounded(column[row]));
    }
    // The total was summed from the unrounded values and is rounded on its own, so the rows as
    // shown need not add up exactly to the total as shown.
    show(labels.Total, Numbers::FormatRounded(total));
}

// The result cells: the monthly total, then each column's rows and total.
std::vector<LabelMember> ResultCells()
{
    // The monthly total comes first and stands alone, since the monthly salaries above it are
    // entry fields and not results.
    std::vector<LabelMember> cells = {&Form::Label31};
    // Each column adds ten cells, which gives 1 + 5 * 10 = 51 in all. Column k, counted from 0,
    // starts at index 1 + 10k: the time pay has k = 2, so its rows take 21 to 29 and its total
    // takes 30.
    for (const TColumnLabels* column : ResultColumns) {
        cells.insert(cells.end(), column->Rows.begin(), column->Rows.end());
        // The total follows its own nine rows, the order in which ShowColumn shows them. With this
        // order cell n is Label31 + n: cell 21 is Label52 and cell 50 is Label81.
        cells.push_back(column->Total);
    }
    return cells;
}

// A row per work, then the total row, which has no category.
Sections::TSection<Form>::Table SalaryTable()
{
    Sections::TSection<Form>::Table table;
    // Nine headings: number, name, category and monthly salary, then one for each entry of
    // ResultColumns. Their order must match that array, or values would stand under the wrong
    // heading.
    table.Headings = {&Form::Label1,  &Form::Label2,  &Form::Label3,  &Form::Label4, &Form::Label5,
                      &Form::Label26, &Form::Label27, &Form::Label28, &Form::Label29};
    // Number and name identify the row; the seven columns after them hold what was typed or
    // calculated for it.
    table.HeadingColumns = 2;
    const std::array<LabelMember, WorkCount> numbers = {
        &Form::Label6,  &Form::Label7,  &Form::Label8,  &Form::Label9, &Form::Label10,
        &Form::Label11, &Form::Label12, &Form::Label13, &Form::Label14};
    const std::array<LabelMember, WorkCount> names = {
        &Form::Label16, &Form::Label17, &Form::Label18, &Form::Label19, &Form::Label20,
        &Form::Label21, &Form::Label22, &Form::Label23, &Form::Label24};
    // The arrays start at 0, so i = 0 is work 1: Label6, Label16, Edit1, Edit10, then Label32,
    // Label42, Label52, Label62 and Label72.
    for (std::size_t i = 0; i < WorkCount; ++i) {
        // The vector's cell type holds labels and fields alike, so typed and calculated columns
        // can stand side by side in one row.
        std::vector<Sections::TSection<Form>::Cell> row = {numbers[i], names[i], CategoryFields[i],
                                                           MonthlySalaryFields[i]};
        // Adds five cells to the four above, which makes the nine that the headings call for.
        for (const TColumnLabels* column : ResultColumns) row.push_back(column->Rows[i]);
        // The row is not used again in this pass, and the next pass builds a new one, so its
        // contents can be moved.
        table.Rows.push_back(std::move(row));
    }
    // The empty text holds the place of the category. Without it the monthly total would slide
    // under the category heading and every later total would stand one column too far left.
    std::vector<Sections::TSection<Form>::Cell> total = {&Form::Label15, &Form::Label25,
                                                         std::string_view(), &Form::Label31};
    // Goes through the same array as the work rows, so each total lands under its own column.
    for (const TColumnLabels* column : ResultColumns) total.push_back(column->Total);
    table.Rows.push_back(std::move(total));
    return table;
}

}  // namespace

// Hands out one shared description for the window and the project. The window's observer holds a
// reference to it, so it must stay alive as long as the window does, and its entry and result
// order must not change meanwhile.
const Sections::TSectionModel<TForm3>& SalarySection()
{
    // Entries 0 to 8 are the categories, taken as text, and 9 to 17 the monthly salaries, taken as
    // real numbers. Reads names section 1 because the calculation takes LaborData, the record that
    // section 1 fills. ResetRecord clears only this section's own record and leaves LaborData
    // alone.
    static const Sections::TSectionModel<Form> section({
        .Name = SalarySectionName,
        .Layout = Layout,
        .Entries = Sections::Joined<Sections::TSection<Form>::Entry>(
            {Sections::EntriesOf<Form>(CategoryFields, Sections::EntryKind::Text),
             Sections::EntriesOf<Form>(MonthlySalaryFields, Sections::EntryKind::Real, 10)}),
        .Results = ResultCells(),
        .Tables = {SalaryTable()},
        .Reads = {1},
        .Calculate =
            [](const auto& entries, const auto& show) {
                // The two records are bound here, so the calculation itself does not depend on
                // global data. If section 1 has not been calculated, LaborData still has its
                // initial values and the pay is worked out from those.
                CalculateBaseSalary(entries, LaborData, SalaryData, show);
            },
        .ResetRecord = [] { SalaryData = {}; },
    });
    return section;
}

// Creates the controls and nothing more. Neither the project nor the records are touched until
// ControlsCreated links the window.
TForm3::TForm3()
{
    CreateFromLayout(Layout);
}

// Runs the link once the fields and labels exist, because ShowProject reads them through their
// member pointers straight away.
void TForm3::ControlsCreated()
{
    // A typed text goes to the project and the project reports the change back; ShowEntry then
    // finds the field already showing it and leaves it alone. The 2 has to match the number in
    // Button1Click.
    Sections::ShowProject(this, 2, SalarySection());
}

void TForm3::Button1Click()
{
    // Typed salaries are already in the project by now, so only the section number is passed.
    // Labor intensities come from section 1's record as it stands, not from the fields of its
    // window.
    Project::Current().Calculate(2);
}

// The steps below cannot be reordered: each one reads a column that the step before has stored in
// s. The labor record is const, so running this section cannot change section 1's numbers.
void CalculateBaseSalary(const Sections::TInputs<TForm3>& entries, const TLaborData& labor,
                         TSalaryData& s, const Sections::TShown<TForm3>& show)
{
    using namespace SalaryFormulas;

    // All nine salaries are read before anything is shown. If a conversion throws, the rows before
    // it are already stored while the results on display stay as they were.
    for (int row = 1; row <= WorkCount; ++row) {
        s.MonthlySalary[row] =
            MonthlySalaryOf(entries.Text(MonthlySalaryFields[static_cast<std::size_t>(row - 1)]));
    }
    // Summed from the stored column, so it must follow the loop. Nine salaries of 22000 give
    // 198000.
    s.MonthlySalaryTotal = TotalOf(s.MonthlySalary);
    // Formatted as a real number without the rounding that the five result columns get in
    // ShowColumn.
    show(&Form::Label31, Numbers::FormatReal(s.MonthlySalaryTotal));

    // By the panel's formula (2.1) a monthly salary of 22000 gives 22000 / 22 = 1000 a day. The
    // rate is stored unrounded and the time pay is calculated from that stored value.
    for (int row = 1; row <= WorkCount; ++row) s.DailyRate[row] = DailyRateOf(s.MonthlySalary[row]);
    // Adds up the daily rates themselves; with nine works at 1000 a day the total row shows 9000.
    s.DailyRateTotal = TotalOf(s.DailyRate);
    ShowColumn(show, DailyRateLabels, s.DailyRate, s.DailyRateTotal);

    // Both the rows and the total are taken from section 1's record without being copied into s or
    // summed again, so they match the numbers section 1 stored.
    ShowColumn(show, LaborDaysLabels, labor.LaborDays, labor.LaborDaysTotal);

    // By formula (2.2) 5 person-days at 1000 a day come to 5000. A work with a labor intensity of
    // 0 gets no time pay, and so no bonus and no base salary either.
    for (int row = 1; row <= WorkCount; ++row) {
        s.TimePay[row] = TimePayOf(labor.LaborDays[row], s.DailyRate[row]);
    }
    // Has to be the sum of the rows. Multiplying the total rate by the total labor intensity would
    // give a different number as soon as there is more than one work.
    s.TimePayTotal = TotalOf(s.TimePay);
    ShowColumn(show, TimePayLabels, s.TimePay, s.TimePayTotal);

    // Formula (2.3) adds 30 percent of the time pay: 5000 gives 5000 * 30 / 100 = 1500.
    for (int row = 1; row <= WorkCount; ++row) s.Bonus[row] = BonusOf(s.TimePay[row]);
    s.BonusTotal = TotalOf(s.Bonus);
    ShowColumn(show, BonusLabels, s.Bonus, s.BonusTotal);

    // Formula (2.4) joins the two stored parts, 5000 + 1500 = 6500. Both columns must be complete
    // for this row, which is why this loop comes last.
    for (int row = 1; row <= WorkCount; ++row) {
        s.BaseSalary[row] = BaseSalaryOf(s.TimePay[row], s.Bonus[row]);
    }
    // Summed from the base salaries by row, like the other totals, and kept unrounded in the
    // record.
    s.BaseSalaryTotal = TotalOf(s.BaseSalary);
    // Ends with Label81, the last result cell, so the captions have been shown in the same order
    // as ResultCells lists them.
    ShowColumn(show, BaseSalaryLabels, s.BaseSalary, s.BaseSalaryTotal);
}
