// What the section windows share: the caption of a result not yet computed,
// and how a value is shown rounded.
#pragma once

#include "numbers/Numbers.h"
#include "toolkit/Toolkit.h"

#include <string_view>

// A result label shows this until its first calculation.
inline constexpr std::string_view Placeholder = "-------";

// The label's caption becomes the stored value rounded to a whole number,
// halves to the even neighbour.
inline void ShowRounded(Toolkit::TLabel* label, Numbers::Extended value)
{
    label->SetCaption(Numbers::FormatRounded(value));
}
