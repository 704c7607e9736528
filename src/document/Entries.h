// SPDX-License-Identifier: GPL-3.0-or-later
// What the user typed into the entry fields of the first three sections, and
// the decimal separator in force when it was typed. The texts are kept
// exactly as typed; nothing here reads them as numbers.
#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace Document {

struct Entries {
    static constexpr std::size_t DurationCount = 9;  // Section 1: Edit1-Edit9
    static constexpr std::size_t SalaryCount = 18;   // Section 2: categories Edit1-Edit9,
                                                     // monthly salaries Edit10-Edit18

    std::array<QString, DurationCount> Durations;
    std::array<QString, SalaryCount> Salaries;
    QString PowerPrice;  // Section 3: Edit1
    char32_t DecimalSeparator = U'.';
    // Which of the five sections were asked to calculate, Section 1 first.
    std::array<bool, 5> Calculated{};

    friend bool operator==(const Entries&, const Entries&) = default;

    // The fields read as real numbers: the monthly salaries and the price of
    // a kilowatt-hour. The integers and the categories are never read as reals.
    static bool IsSalaryReadAsReal(std::size_t index) { return index >= 9; }

    // The same entries under another separator: in the fields read as real
    // numbers every occurrence of this record's separator becomes the new
    // one, so that a value typed as "1,5" under "," reads as "1.5" under ".".
    Entries WithDecimalSeparator(char32_t separator) const;
};

}  // namespace Document
