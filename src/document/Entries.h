// SPDX-License-Identifier: GPL-3.0-or-later
// What the user typed into the entry fields of the first three sections, the
// decimal separator in force when it was typed, and which of the five
// sections were calculated. The texts are kept exactly as typed; nothing here
// reads them as numbers.
#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace Document {

struct Entries {
    static constexpr std::size_t DurationCount = 9;  // Section 1: Edit1-Edit9
    static constexpr std::size_t SalaryCount = 18;   // Section 2: categories Edit1-Edit9,
                                                     // monthly salaries Edit10-Edit18
    static constexpr std::size_t SectionCount = 5;

    std::array<QString, DurationCount> Durations;
    std::array<QString, SalaryCount> Salaries;
    QString PowerPrice;  // Section 3: Edit1
    char32_t DecimalSeparator = U'.';
    // Index 0 is Section 1, 4 is Section 5: whether the section had been
    // calculated when the entries were recorded; opening calculates these.
    std::array<bool, SectionCount> Calculated{};

    friend bool operator==(const Entries&, const Entries&) = default;

    // The fields read as real numbers: the monthly salaries and the price of
    // a kilowatt-hour. The integers and the categories are never read as reals.
    static bool IsSalaryReadAsReal(std::size_t index) { return index >= 9; }

    // The same entries under another separator: in the fields read as real
    // numbers this record's separator and the new one change places, so that
    // a text keeps its value and whether it can be read at all: "1,5" typed
    // under "," reads as "1.5" under ".", and "1.5", refused under ",",
    // becomes "1,5", refused under ".".
    Entries WithDecimalSeparator(char32_t separator) const;

    // Whether a character can stand for the decimal separator: not one the
    // number rules give a meaning of their own (a digit, a sign, the
    // exponent's "E" or "e"), nor a blank, a control or a format character.
    static bool IsPossibleSeparator(char32_t character);
};

}  // namespace Document
