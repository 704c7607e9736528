// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator of a saved file exchanged with the one in force, in
// the fields read as real numbers and nowhere else, and the characters that
// cannot be a separator.
#include "document/Entries.h"

#include <gtest/gtest.h>

namespace {

using Document::Entries;

Entries TypedUnder(char32_t separator, const QString& real, const QString& other)
{
    Entries e;
    e.DecimalSeparator = separator;
    e.Durations.fill(other);
    e.Salaries.fill(other);
    for (std::size_t i = 9; i < Entries::SalaryCount; ++i) e.Salaries[i] = real;
    e.PowerPrice = real;
    return e;
}

TEST(Entries, SeparatorIsExchangedInTheRealFieldsOnly)
{
    struct Case {
        char32_t from;
        char32_t to;
        QString real;
        QString expected;
    };
    const Case cases[] = {
        {U',', U'.', QStringLiteral("12345,67"), QStringLiteral("12345.67")},
        {U'.', U',', QStringLiteral("3.4"), QStringLiteral("3,4")},
        {U',', U',', QStringLiteral("3,4"), QStringLiteral("3,4")},  // the same: unchanged
        {U'.', U',', QStringLiteral("1.2.3e.5"), QStringLiteral("1,2,3e,5")},  // every one
        // A text refused under the file's separator stays refused, and keeps its value.
        {U'.', U',', QStringLiteral("1,5"), QStringLiteral("1.5")},
        {U',', U'.', QStringLiteral("92000.5"), QStringLiteral("92000,5")},
        {U',', U'.', QStringLiteral("1.000,5"), QStringLiteral("1,000.5")},
        {U'.', U'\u066B', QString::fromUtf8("2.5 \u066B"), QString::fromUtf8("2\u066B5 .")},
        {U'\u066B', U'.', QString::fromUtf8("2\u066B5"), QStringLiteral("2.5")},
        {U'.', U'\U0001D7CE', QStringLiteral("2.5"), QString::fromUcs4(U"2\U0001D7CE5", 3)},
        // An unpaired surrogate is kept as it is, not made a replacement character.
        {U'.', U',', QString(QChar(0xD800)) + QStringLiteral("1.5"),
         QString(QChar(0xD800)) + QStringLiteral("1,5")},
    };
    const QString other = QStringLiteral("1.5,1");  // a duration or a category
    for (const Case& c : cases) {
        const Entries converted = TypedUnder(c.from, c.real, other).WithDecimalSeparator(c.to);
        EXPECT_EQ(converted, TypedUnder(c.to, c.expected, other)) << c.real.toStdString();
    }
}

TEST(Entries, ExchangedTwiceIsTheSameAgain)
{
    const Entries typed = TypedUnder(U',', QStringLiteral("1,5 2.5 ,."), QStringLiteral("x"));
    EXPECT_EQ(typed.WithDecimalSeparator(U'.').WithDecimalSeparator(U','), typed);
}

TEST(Entries, ACharacterTheNumberRulesReadCannotBeTheSeparator)
{
    for (const char32_t possible : {U'.', U',', U'\u066B', U'/', U'\'', U'\U0001D7CE', U'$'}) {
        EXPECT_TRUE(Entries::IsPossibleSeparator(possible)) << std::uint32_t(possible);
    }
    for (const char32_t impossible :
         {U'0', U'5', U'9', U'+', U'-', U'E', U'e', U' ', U'\t', U'\u00A0', U'\u2009', U'\n', U'\0',
          U'\u007F', U'\u200E', U'\uFEFF', U'\u2028', char32_t(0xDC00), char32_t(0x110000)}) {
        EXPECT_FALSE(Entries::IsPossibleSeparator(impossible)) << std::uint32_t(impossible);
    }
}

}  // namespace
