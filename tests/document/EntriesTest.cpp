// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator of a saved file replaced by the one in force, in the
// fields read as real numbers and nowhere else.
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

TEST(Entries, SeparatorIsReplacedInTheRealFieldsOnly)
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
        {U'.', U',', QStringLiteral("1,5"), QStringLiteral("1,5")},            // none of the file's
        {U'\u066B', U'.', QString::fromUtf8("2\u066B5"), QStringLiteral("2.5")},
        {U'.', U'\U0001D7CE', QStringLiteral("2.5"), QString::fromUcs4(U"2\U0001D7CE5", 3)},
    };
    const QString other = QStringLiteral("1.5,1");  // a duration or a category
    for (const Case& c : cases) {
        const Entries converted = TypedUnder(c.from, c.real, other).WithDecimalSeparator(c.to);
        EXPECT_EQ(converted, TypedUnder(c.to, c.expected, other)) << c.real.toStdString();
    }
}

}  // namespace
