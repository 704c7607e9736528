// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Entries.h"

#include <QChar>

namespace Document {

namespace {

// Every occurrence of one character becomes the other, and the other the one;
// everything else, an unpaired surrogate too, stays as it is.
QString Exchanged(const QString& text, char32_t one, char32_t other)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // The length is tested before the next unit is read. A high surrogate at the end of the
        // text, or before anything but a low one, counts as one unit and is copied through.
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t character =
            pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // Both directions are handled in one pass: with "." and ",", "1.5,2" becomes "1,5.2",
        // while two replacements in a row would leave only one of the two characters.
        if (character == one || character == other) {
            const char32_t exchanged = character == one ? other : one;
            result.append(QString::fromUcs4(&exchanged, 1));
        } else {
            result.append(text.mid(i, length));
        }
        i += length;
    }
    return result;
}

}  // namespace

Entries Entries::WithDecimalSeparator(char32_t separator) const
{
    Entries converted = *this;
    converted.DecimalSeparator = separator;
    if (separator == DecimalSeparator) return converted;
    for (std::size_t i = 0; i < SalaryCount; ++i) {
        // Indexes 0 to 8, the categories, keep the text they got from the copy, even when it holds
        // a separator.
        if (IsSalaryReadAsReal(i)) {
            converted.Salaries[i] = Exchanged(Salaries[i], DecimalSeparator, separator);
        }
    }
    converted.PowerPrice = Exchanged(PowerPrice, DecimalSeparator, separator);
    return converted;
}

bool Entries::IsPossibleSeparator(char32_t character)
{
    // Surrogate code points lie below this limit and pass it; the category test further down
    // refuses them.
    if (character > QChar::LastValidCodePoint) return false;
    if ((character >= U'0' && character <= U'9') || character == U'+' || character == U'-' ||
        character == U'E' || character == U'e') {
        return false;
    }
    if (QChar::isSpace(character)) return false;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
    }
}

}  // namespace Document
