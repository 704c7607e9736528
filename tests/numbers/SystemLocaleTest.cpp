// SPDX-License-Identifier: GPL-3.0-or-later
// The separator of the system locale, which Qt takes from LC_ALL with its
// own locale data. Run with LC_ALL and VELTRANO_EXPECTED_SEPARATOR set.
#include "numbers/LocaleSeparator.h"
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <cstdlib>

TEST(SystemLocale, SeparatorFollowsLcAll)
{
    const char* expected = std::getenv("VELTRANO_EXPECTED_SEPARATOR");
    if (expected == nullptr) GTEST_SKIP() << "VELTRANO_EXPECTED_SEPARATOR is not set";
    const char32_t separator = Numbers::SeparatorOfDecimalSymbol(QString::fromUtf8(expected));
    EXPECT_EQ(Numbers::SeparatorOfLocale(QLocale::system()), separator)
        << "LC_ALL=" << std::getenv("LC_ALL");
    Numbers::ReadSeparatorFromUserLocale();
    EXPECT_EQ(Numbers::DecimalSeparator(), separator);
}
