#include "units/Unit3.h"

#include "units/Unit2.h"
#include "numbers/Numbers.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

TSalaryData SalaryData{};
TForm3* Form3 = nullptr;

namespace {

using Numbers::Extended;
using Toolkit::TEdit;
using Toolkit::TLabel;

// The explanatory panel, line for line. Its symbols mix Cyrillic capitals
// with a Latin small i, and those that begin with 3 begin with the digit.
const std::vector<std::string_view> PanelLines{
    "Для определения основной заработной платы необходимо иметь данные о дневной тарифной",
    "ставке",
    "инженеров - программистов.",
    "",
    "2.1 Дневная ставка Сдн, руб./день, определяется по формуле",
    "",
    "СДН=ОМ/22          (2.1)",  // all letters Cyrillic; ten blanks
    "",
    "где 22 - среднее количество рабочих дней в месяце; ",  // ends in one blank
    "Ом - месячный оклад, руб.",
    "2.2 Расчет повременной заработной платы 3Пi  руб., по каждой i - ой работе, ведется по",  // 3Пi:
                                                                                               // the
                                                                                               // digit
                                                                                               // 3,
                                                                                               // Cyrillic
                                                                                               // П,
                                                                                               // Latin
                                                                                               // i;
                                                                                               // two
                                                                                               // blanks
                                                                                               // after
                                                                                               // it;
                                                                                               // the
                                                                                               // lone
                                                                                               // i
                                                                                               // is
                                                                                               // Latin
    "формуле",
    "",
    "3Пi= СДН*TPi       (2.2)",  // TPi Latin; seven blanks
    "",
    "2.3 Премиальная доплата Пi, руб., по каждой i - ой работе, определяется по формуле",  // Пi and
                                                                                           // the
                                                                                           // lone i
                                                                                           // end in
                                                                                           // a
                                                                                           // Latin
                                                                                           // i
    "",
    "Пi=3Пi*30% / 100%  (2.3)",  // two blanks
    "",
    "2.4 Основная заработная плата 3Оi руб., по каждой i - ой работе, определяется по",  // 3Оi: the
                                                                                         // digit 3,
                                                                                         // Cyrillic
                                                                                         // О, Latin
                                                                                         // i
    "формуле",
    "",
    "3Оi=3Пi+ Пi        (2.4)",  // eight blanks
};

// The rows are spelled as a vector of their own: GCC 12 crashes on the plain
// braced list nested inside the layout.
using TControlRows = std::vector<Toolkit::TControlRow<TForm3>>;

const Toolkit::TFormLayout<TForm3> Form3Layout{
    "Расчет основной ЗП",
    192,
    114,
    897,
    855,
    TControlRows{
        // Column headers
        {&TForm3::Label1, 8, 8, 15, 20, "№", {.FontHeight = 16, .WordWrap = true}},
        {&TForm3::Label2, 32, 8, 79, 26, "Наименование работы", {.WordWrap = true}},
        {&TForm3::Label3, 152, 8, 127, 26, "Категория инженера-программиста", {.WordWrap = true}},
        {&TForm3::Label4, 288, 8, 75, 26, "Месячный оклад, руб(Ом)", {.WordWrap = true}},
        {&TForm3::Label5, 384, 8, 89, 26, "Дневная ставка, руб/день(Сдн)", {.WordWrap = true}},
        // Work numbers
        {&TForm3::Label6, 8, 80, 6, 13, "1", {.WordWrap = true}},
        {&TForm3::Label7, 8, 144, 6, 13, "2", {.WordWrap = true}},
        {&TForm3::Label8, 8, 200, 6, 13, "3", {.WordWrap = true}},
        {&TForm3::Label9, 8, 248, 6, 13, "4", {.WordWrap = true}},
        {&TForm3::Label10, 8, 280, 6, 13, "5", {.WordWrap = true}},
        {&TForm3::Label11, 8, 312, 6, 13, "6", {.WordWrap = true}},
        {&TForm3::Label12, 8, 344, 6, 13, "7", {.WordWrap = true}},
        {&TForm3::Label13, 8, 384, 6, 13, "8", {.WordWrap = true}},
        {&TForm3::Label14, 8, 416, 6, 13, "9", {.WordWrap = true}},
        {&TForm3::Label15, 8, 456, 12, 13, "10", {.WordWrap = true}},
        // Work names
        {&TForm3::Label16,
         32,
         64,
         105,
         52,
         "Исследование предметной области и объекта информации",
         {.WordWrap = true}},
        {&TForm3::Label17,
         32,
         128,
         105,
         39,
         "Постановка задачи, определение требований",
         {.WordWrap = true}},
        {&TForm3::Label18,
         32,
         184,
         93,
         39,
         "Проектирование информационного обеспечения",
         {.WordWrap = true}},
        {&TForm3::Label19, 32, 232, 85, 39, "Разработка математической модели", {.WordWrap = true}},
        {&TForm3::Label20, 32, 280, 68, 13, "Создание БД", {.WordWrap = true}},
        {&TForm3::Label21, 32, 312, 68, 13, "Создание ПО"},
        {&TForm3::Label22,
         32,
         336,
         103,
         26,
         "Тестирование и отладка программы",
         {.WordWrap = true}},
        {&TForm3::Label23, 32, 384, 98, 13, "Графическая часть", {.WordWrap = true}},
        {&TForm3::Label24, 32, 416, 82, 26, "Пояснительная записка", {.WordWrap = true}},
        {&TForm3::Label25, 32, 454, 42, 16, "Итого:", {.FontHeight = 13}},
        // Engineer categories
        {&TForm3::Edit1,
         152,
         80,
         121,
         21,
         "",
         {.TabOrder = 0,
          .AccessibleName =
              "Исследование предметной области и объекта информации, Категория инженера-программиста"}},
        {&TForm3::Edit2,
         152,
         136,
         121,
         21,
         "",
         {.TabOrder = 1,
          .AccessibleName =
              "Постановка задачи, определение требований, Категория инженера-программиста"}},
        {&TForm3::Edit3,
         152,
         192,
         121,
         21,
         "",
         {.TabOrder = 2,
          .AccessibleName =
              "Проектирование информационного обеспечения, Категория инженера-программиста"}},
        {&TForm3::Edit4,
         152,
         240,
         121,
         21,
         "",
         {.TabOrder = 3,
          .AccessibleName = "Разработка математической модели, Категория инженера-программиста"}},
        {&TForm3::Edit5,
         152,
         275,
         121,
         21,
         "",
         {.TabOrder = 4, .AccessibleName = "Создание БД, Категория инженера-программиста"}},
        {&TForm3::Edit6,
         152,
         308,
         121,
         21,
         "",
         {.TabOrder = 5, .AccessibleName = "Создание ПО, Категория инженера-программиста"}},
        {&TForm3::Edit7,
         152,
         344,
         121,
         21,
         "",
         {.TabOrder = 6,
          .AccessibleName = "Тестирование и отладка программы, Категория инженера-программиста"}},
        {&TForm3::Edit8,
         152,
         384,
         121,
         21,
         "",
         {.TabOrder = 7, .AccessibleName = "Графическая часть, Категория инженера-программиста"}},
        {&TForm3::Edit9,
         152,
         424,
         121,
         21,
         "",
         {.TabOrder = 8,
          .AccessibleName = "Пояснительная записка, Категория инженера-программиста"}},
        // Monthly salaries
        {&TForm3::Edit10,
         288,
         80,
         81,
         21,
         "",
         {.TabOrder = 9,
          .AccessibleName =
              "Исследование предметной области и объекта информации, Месячный оклад, руб"}},
        {&TForm3::Edit11,
         288,
         136,
         81,
         21,
         "",
         {.TabOrder = 10,
          .AccessibleName = "Постановка задачи, определение требований, Месячный оклад, руб"}},
        {&TForm3::Edit12,
         288,
         192,
         81,
         21,
         "",
         {.TabOrder = 11,
          .AccessibleName = "Проектирование информационного обеспечения, Месячный оклад, руб"}},
        {&TForm3::Edit13,
         288,
         240,
         81,
         21,
         "",
         {.TabOrder = 12,
          .AccessibleName = "Разработка математической модели, Месячный оклад, руб"}},
        {&TForm3::Edit14,
         288,
         275,
         81,
         21,
         "",
         {.TabOrder = 13, .AccessibleName = "Создание БД, Месячный оклад, руб"}},
        {&TForm3::Edit15,
         288,
         308,
         81,
         21,
         "",
         {.TabOrder = 14, .AccessibleName = "Создание ПО, Месячный оклад, руб"}},
        {&TForm3::Edit16,
         288,
         344,
         81,
         21,
         "",
         {.TabOrder = 15,
          .AccessibleName = "Тестирование и отладка программы, Месячный оклад, руб"}},
        {&TForm3::Edit17,
         288,
         384,
         81,
         21,
         "",
         {.TabOrder = 16, .AccessibleName = "Графическая часть, Месячный оклад, руб"}},
        {&TForm3::Edit18,
         288,
         424,
         81,
         21,
         "",
         {.TabOrder = 17, .AccessibleName = "Пояснительная записка, Месячный оклад, руб"}},
        // Headers of the result columns; Tpi and the i, o of the symbols are Latin, 3 is the digit
        {&TForm3::Label26,
         488,
         8,
         83,
         39,
         "Трудоемкость разработки ИС, чел-дн(Tpi)",
         {.WordWrap = true}},
        {&TForm3::Label27,
         592,
         8,
         73,
         39,
         "Повременная заработная плата, руб(3i)",
         {.WordWrap = true}},
        {&TForm3::Label28, 688, 8, 70, 39, "Премиальная доплата, руб(Пi)", {.WordWrap = true}},
        {&TForm3::Label29,
         792,
         8,
         72,
         39,
         "Основная заработная плата, руб(3oi)",
         {.WordWrap = true}},
        // Results
        {&TForm3::Label31,
         288,
         456,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Месячный оклад, руб: Итого"}},
        {&TForm3::Label32,
         384,
         80,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Дневная ставка, руб/день: Исследование предметной области и объекта информации"}},
        {&TForm3::Label33,
         384,
         136,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Дневная ставка, руб/день: Постановка задачи, определение требований"}},
        {&TForm3::Label34,
         384,
         192,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Дневная ставка, руб/день: Проектирование информационного обеспечения"}},
        {&TForm3::Label35,
         384,
         240,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Разработка математической модели"}},
        {&TForm3::Label36,
         384,
         276,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Создание БД"}},
        {&TForm3::Label37,
         384,
         308,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Создание ПО"}},
        {&TForm3::Label38,
         384,
         344,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Тестирование и отладка программы"}},
        {&TForm3::Label39,
         384,
         384,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Графическая часть"}},
        {&TForm3::Label40,
         384,
         424,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Пояснительная записка"}},
        {&TForm3::Label41,
         384,
         456,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Дневная ставка, руб/день: Итого"}},
        {&TForm3::Label42,
         488,
         80,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Трудоемкость разработки ИС, чел-дн: Исследование предметной области и объекта информации"}},
        {&TForm3::Label43,
         488,
         136,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Трудоемкость разработки ИС, чел-дн: Постановка задачи, определение требований"}},
        {&TForm3::Label44,
         488,
         192,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Трудоемкость разработки ИС, чел-дн: Проектирование информационного обеспечения"}},
        {&TForm3::Label45,
         488,
         240,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Трудоемкость разработки ИС, чел-дн: Разработка математической модели"}},
        {&TForm3::Label46,
         488,
         276,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Трудоемкость разработки ИС, чел-дн: Создание БД"}},
        {&TForm3::Label47,
         488,
         308,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Трудоемкость разработки ИС, чел-дн: Создание ПО"}},
        {&TForm3::Label48,
         488,
         344,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Трудоемкость разработки ИС, чел-дн: Тестирование и отладка программы"}},
        {&TForm3::Label49,
         488,
         384,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Трудоемкость разработки ИС, чел-дн: Графическая часть"}},
        {&TForm3::Label50,
         488,
         424,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Трудоемкость разработки ИС, чел-дн: Пояснительная записка"}},
        {&TForm3::Label51,
         488,
         456,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Трудоемкость разработки ИС, чел-дн: Итого"}},
        {&TForm3::Label52,
         592,
         80,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Повременная заработная плата, руб: Исследование предметной области и объекта информации"}},
        {&TForm3::Label53,
         592,
         136,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Повременная заработная плата, руб: Постановка задачи, определение требований"}},
        {&TForm3::Label54,
         592,
         192,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Повременная заработная плата, руб: Проектирование информационного обеспечения"}},
        {&TForm3::Label55,
         592,
         240,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Повременная заработная плата, руб: Разработка математической модели"}},
        {&TForm3::Label56,
         592,
         276,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Повременная заработная плата, руб: Создание БД"}},
        {&TForm3::Label57,
         592,
         308,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Повременная заработная плата, руб: Создание ПО"}},
        {&TForm3::Label58,
         592,
         344,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Повременная заработная плата, руб: Тестирование и отладка программы"}},
        {&TForm3::Label59,
         592,
         384,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Повременная заработная плата, руб: Графическая часть"}},
        {&TForm3::Label60,
         592,
         424,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Повременная заработная плата, руб: Пояснительная записка"}},
        {&TForm3::Label61,
         592,
         456,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Повременная заработная плата, руб: Итого"}},
        {&TForm3::Label62,
         688,
         80,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Премиальная доплата, руб: Исследование предметной области и объекта информации"}},
        {&TForm3::Label63,
         688,
         136,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Премиальная доплата, руб: Постановка задачи, определение требований"}},
        {&TForm3::Label64,
         688,
         192,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Премиальная доплата, руб: Проектирование информационного обеспечения"}},
        {&TForm3::Label65,
         688,
         240,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Разработка математической модели"}},
        {&TForm3::Label66,
         688,
         276,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Создание БД"}},
        {&TForm3::Label67,
         688,
         308,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Создание ПО"}},
        {&TForm3::Label68,
         688,
         344,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Тестирование и отладка программы"}},
        {&TForm3::Label69,
         688,
         384,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Графическая часть"}},
        {&TForm3::Label70,
         688,
         424,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Пояснительная записка"}},
        {&TForm3::Label71,
         688,
         456,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Премиальная доплата, руб: Итого"}},
        {&TForm3::Label72,
         792,
         80,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Основная заработная плата, руб: Исследование предметной области и объекта информации"}},
        {&TForm3::Label73,
         792,
         136,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Основная заработная плата, руб: Постановка задачи, определение требований"}},
        {&TForm3::Label74,
         792,
         192,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Основная заработная плата, руб: Проектирование информационного обеспечения"}},
        {&TForm3::Label75,
         792,
         240,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Основная заработная плата, руб: Разработка математической модели"}},
        {&TForm3::Label76,
         792,
         276,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Основная заработная плата, руб: Создание БД"}},
        {&TForm3::Label77,
         792,
         308,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Основная заработная плата, руб: Создание ПО"}},
        {&TForm3::Label78,
         792,
         344,
         21,
         13,
         "-------",
         {.AccessibleDescription =
              "Основная заработная плата, руб: Тестирование и отладка программы"}},
        {&TForm3::Label79,
         792,
         384,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Основная заработная плата, руб: Графическая часть"}},
        {&TForm3::Label80,
         792,
         424,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Основная заработная плата, руб: Пояснительная записка"}},
        {&TForm3::Label81,
         792,
         456,
         21,
         13,
         "-------",
         {.AccessibleDescription = "Основная заработная плата, руб: Итого"}},
        {&TForm3::Button1,
         792,
         480,
         89,
         25,
         "Расчитать",
         {.TabOrder = 18, .OnClick = &TForm3::Button1Click}},
        {&TForm3::RichEdit1, 160, 504, 529, 305, "", {.TabOrder = 19, .Lines = PanelLines}},
    },
};

using EditMember = TEdit* TForm3::*;
using LabelMember = TLabel* TForm3::*;

constexpr std::array<EditMember, WorkCount> MonthlySalaryFields{
    &TForm3::Edit10, &TForm3::Edit11, &TForm3::Edit12, &TForm3::Edit13, &TForm3::Edit14,
    &TForm3::Edit15, &TForm3::Edit16, &TForm3::Edit17, &TForm3::Edit18,
};

// The labels of one result column: rows 1..9, then the total.
struct TColumnLabels {
    std::array<LabelMember, WorkCount> Rows;
    LabelMember Total;
};

constexpr TColumnLabels DailyRateLabels{
    {&TForm3::Label32, &TForm3::Label33, &TForm3::Label34, &TForm3::Label35, &TForm3::Label36,
     &TForm3::Label37, &TForm3::Label38, &TForm3::Label39, &TForm3::Label40},
    &TForm3::Label41,
};
constexpr TColumnLabels LaborDaysLabels{
    {&TForm3::Label42, &TForm3::Label43, &TForm3::Label44, &TForm3::Label45, &TForm3::Label46,
     &TForm3::Label47, &TForm3::Label48, &TForm3::Label49, &TForm3::Label50},
    &TForm3::Label51,
};
constexpr TColumnLabels TimePayLabels{
    {&TForm3::Label52, &TForm3::Label53, &TForm3::Label54, &TForm3::Label55, &TForm3::Label56,
     &TForm3::Label57, &TForm3::Label58, &TForm3::Label59, &TForm3::Label60},
    &TForm3::Label61,
};
constexpr TColumnLabels BonusLabels{
    {&TForm3::Label62, &TForm3::Label63, &TForm3::Label64, &TForm3::Label65, &TForm3::Label66,
     &TForm3::Label67, &TForm3::Label68, &TForm3::Label69, &TForm3::Label70},
    &TForm3::Label71,
};
constexpr TColumnLabels BaseSalaryLabels{
    {&TForm3::Label72, &TForm3::Label73, &TForm3::Label74, &TForm3::Label75, &TForm3::Label76,
     &TForm3::Label77, &TForm3::Label78, &TForm3::Label79, &TForm3::Label80},
    &TForm3::Label81,
};

// The nine stored values of a column added in row order in extended
// precision, rounded to a double once.
double TotalOf(const Rows<double>& column)
{
    Extended sum = column[1];
    for (int row = 2; row <= WorkCount; ++row) sum = Numbers::Add(sum, column[row]);
    return Numbers::StoreDouble(sum);
}

template <class T>
void ShowRounded(TForm3& form, const TColumnLabels& labels, const Rows<T>& column, T total)
{
    for (int row = 1; row <= WorkCount; ++row)
        (form.*labels.Rows[static_cast<std::size_t>(row - 1)])
            ->SetCaption(Numbers::FormatRounded(static_cast<Extended>(column[row])));
    (form.*labels.Total)->SetCaption(Numbers::FormatRounded(static_cast<Extended>(total)));
}

double DailyRateOf(double monthlySalary)
{
    return Numbers::StoreDouble(Numbers::Div(monthlySalary, 22));
}

double TimePayOf(std::int32_t laborDays, double dailyRate)
{
    return Numbers::StoreDouble(Numbers::Mul(static_cast<Extended>(laborDays), dailyRate));
}

// Multiplied by 30 first, then divided by 100: 0.3 has no exact binary form.
double BonusOf(double timePay)
{
    return Numbers::StoreDouble(Numbers::Div(Numbers::Mul(timePay, 30), 100));
}

double BaseSalaryOf(double timePay, double bonus)
{
    return Numbers::StoreDouble(Numbers::Add(timePay, bonus));
}

}  // namespace

TForm3::TForm3()
{
    CreateFromLayout(Form3Layout);
}

// Each value is stored the moment its own check passes, and each column is
// computed, totalled and shown before the next, so a fault leaves everything
// before it done and everything after it as it was.
void TForm3::Button1Click()
{
    TSalaryData& s = SalaryData;
    const TLaborData& labor = LaborData;

    for (int row = 1; row <= WorkCount; ++row)
        s.MonthlySalary[row] = Numbers::StoreDouble(Numbers::ParseReal(
            (this->*MonthlySalaryFields[static_cast<std::size_t>(row - 1)])->Text()));
    s.MonthlySalaryTotal = TotalOf(s.MonthlySalary);
    Label31->SetCaption(Numbers::FormatReal(s.MonthlySalaryTotal));

    for (int row = 1; row <= WorkCount; ++row) s.DailyRate[row] = DailyRateOf(s.MonthlySalary[row]);
    s.DailyRateTotal = TotalOf(s.DailyRate);
    ShowRounded(*this, DailyRateLabels, s.DailyRate, s.DailyRateTotal);

    ShowRounded(*this, LaborDaysLabels, labor.LaborDays, labor.LaborDaysTotal);

    for (int row = 1; row <= WorkCount; ++row)
        s.TimePay[row] = TimePayOf(labor.LaborDays[row], s.DailyRate[row]);
    s.TimePayTotal = TotalOf(s.TimePay);
    ShowRounded(*this, TimePayLabels, s.TimePay, s.TimePayTotal);

    for (int row = 1; row <= WorkCount; ++row) s.Bonus[row] = BonusOf(s.TimePay[row]);
    s.BonusTotal = TotalOf(s.Bonus);
    ShowRounded(*this, BonusLabels, s.Bonus, s.BonusTotal);

    for (int row = 1; row <= WorkCount; ++row)
        s.BaseSalary[row] = BaseSalaryOf(s.TimePay[row], s.Bonus[row]);
    s.BaseSalaryTotal = TotalOf(s.BaseSalary);
    ShowRounded(*this, BaseSalaryLabels, s.BaseSalary, s.BaseSalaryTotal);
}
