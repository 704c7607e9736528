// SPDX-License-Identifier: GPL-3.0-or-later
// What the section windows share: the caption of a result not yet computed,
// how a value is shown rounded, and the texts two windows show alike.
#pragma once

#include "units/Rows.h"
#include "units/Section.h"

#include "numbers/Numbers.h"
#include "toolkit/Toolkit.h"

#include <array>
#include <string_view>

// A result label shows this until its first calculation.
inline constexpr std::string_view Placeholder = "-------";

// The label's caption becomes the stored value rounded to a whole number,
// halves to the even neighbour.
inline void ShowRounded(Toolkit::TLabel* label, Numbers::Extended value)
{
    label->SetCaption(Numbers::FormatRounded(value));
}

// For screen readers: the labor intensity of each work, which the windows of
// Sections 1 and 2 both show.
inline constexpr std::array<std::string_view, WorkCount> LaborDaysDescriptions = {
    "Трудоемкость разработки ИС, чел-дн: Исследование предметной области и объекта информации",
    "Трудоемкость разработки ИС, чел-дн: Постановка задачи, определение требований",
    "Трудоемкость разработки ИС, чел-дн: Проектирование информационного обеспечения",
    "Трудоемкость разработки ИС, чел-дн: Разработка математической модели",
    "Трудоемкость разработки ИС, чел-дн: Создание БД",
    "Трудоемкость разработки ИС, чел-дн: Создание ПО",
    "Трудоемкость разработки ИС, чел-дн: Тестирование и отладка программы",
    "Трудоемкость разработки ИС, чел-дн: Графическая часть",
    "Трудоемкость разработки ИС, чел-дн: Пояснительная записка",
};

// Sections 3 and 4 lay out one table alike: the headings, then seven rows of
// a number, a cost item and its sum.
template <class Form>
struct TCostTable {
    using Label = Toolkit::TLabel* Form::*;
    static constexpr std::array<Label, 7> Numbers = {&Form::Label6, &Form::Label7,  &Form::Label8,
                                                     &Form::Label9, &Form::Label10, &Form::Label11,
                                                     &Form::Label12};
    static constexpr std::array<Label, 7> Items = {&Form::Label16, &Form::Label17, &Form::Label18,
                                                   &Form::Label19, &Form::Label20, &Form::Label21,
                                                   &Form::Label22};
    static constexpr std::array<Label, 7> Sums = {&Form::Label32, &Form::Label33, &Form::Label34,
                                                  &Form::Label35, &Form::Label36, &Form::Label37,
                                                  &Form::Label38};

    static typename Sections::TSection<Form>::Table Table()
    {
        typename Sections::TSection<Form>::Table table;
        table.Headings = {&Form::Label1, &Form::Label2, &Form::Label3};
        table.HeadingColumns = 2;
        for (std::size_t i = 0; i < Sums.size(); ++i)
            table.Rows.push_back({Numbers[i], Items[i], Sums[i]});
        return table;
    }
};
