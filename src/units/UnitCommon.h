// SPDX-License-Identifier: GPL-3.0-or-later
// What the section windows share: the caption of a result not yet computed,
// how a value is shown rounded, and the texts two windows show alike.
#pragma once

#include "units/Rows.h"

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
