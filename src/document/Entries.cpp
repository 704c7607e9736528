// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Entries.h"

namespace Document {

namespace {

QString CharacterText(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

}  // namespace

Entries Entries::WithDecimalSeparator(char32_t separator) const
{
    Entries converted = *this;
    converted.DecimalSeparator = separator;
    if (separator == DecimalSeparator) return converted;
    const QString from = CharacterText(DecimalSeparator);
    const QString to = CharacterText(separator);
    for (std::size_t i = 0; i < SalaryCount; ++i) {
        if (IsSalaryReadAsReal(i)) converted.Salaries[i].replace(from, to);
    }
    converted.PowerPrice.replace(from, to);
    return converted;
}

}  // namespace Document
