// SPDX-License-Identifier: GPL-3.0-or-later
// FormatReal and FormatRounded: the digits, the two roundings, the layout and
// the separator.
#include "ExtendedLiteral.h"
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "support/FloatEnvironmentTest.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

using Numbers::Extended;
using Numbers::ExtendedBits;
using Numbers::FormatReal;

std::string BitsOf(Extended x)
{
    return ExtendedBits::Of(x).Hex();
}

struct FormatCase {
    Extended x;
    const char* shown;
};

void ExpectShown(char32_t separator, std::initializer_list<FormatCase> cases)
{
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatReal(c.x, separator), c.shown) << "bits " << BitsOf(c.x);
}

using FormatRealTest = FloatEnvironmentTest;

// The values are doubles, as the sections store them.
TEST_F(FormatRealTest, DoublesAsTheSectionsShowThem)
{
    ExpectShown(U',', {
                          {0.0, "0"},
                          {-0.0, "0"},
                          {2.5, "2,5"},
                          {-0.5, "-0,5"},
                          {1.0, "1"},
                          {10.0, "10"},
                          {1234567.0, "1234567"},
                          {12345.678, "12345,678"},
                          {123456789012345.0, "123456789012345"},
                          {1.5e18, "1,5E18"},
                          {1.0 / 3.0, "0,333333333333333"},
                          {2.0 / 3.0, "0,666666666666667"},
                          {0.1 + 0.2, "0,3"},
                          {1e300, "1E300"},
                          {0x0.0000000000001p-1022, "4,94065645841247E-324"},
                          {-1.5e-10, "-1,5E-10"},
                          {1e16, "1E16"},
                          {1234567890123456.0, "1,23456789012346E15"},
                      });
}

TEST_F(FormatRealTest, FixedNotationFrom0Point0001)
{
    ExpectShown(U',', {
                          {0.0001, "0,0001"},
                          {0.00012, "0,00012"},
                          {0.00001, "1E-5"},
                          {0.001, "0,001"},
                          {0.00099, "0,00099"},
                          // below 10^-4 in its last bit: its 18 digits round up to 10^18
                          {ExtendedBits(0x3ff1, 0xd1b71758e219652b).Value(), "0,0001"},
                          {ExtendedBits(0x3ff1, 0xd1b71758e21716e0).Value(),
                           "9,9999999999999E-5"},  // 0.000099999999999999
                          {ExtendedBits(0x3ff1, 0xd1b71758e21947a8).Value(),
                           "0,0001"},  // 9.999999999999995E-5, rounded up to 15 digits
                          {ExtendedBits(0x3ff5, 0x83126e978d4fdd63).Value(),
                           "0,001"},  // 0.00099999999999999995
                      });
}

TEST_F(FormatRealTest, FixedNotationBelow10To15)
{
    ExpectShown(U',', {
                          {999999999999999.0, "999999999999999"},
                          {999999999999999.375, "999999999999999"},
                          {1e15 - 0.5, "1E15"},  // rounds to 16 digits
                          {1e15, "1E15"},
                          {1e15 + 1, "1E15"},
                          {100000000000000.0, "100000000000000"},
                          {ExtendedBits(0x4002, 0x9ffffffffffffdc0).Value(),
                           "10"},  // 9.9999999999999995: a carry out of d1
                      });
}

// The 18 digits are rounded first (ties to even) and then the 15 (half away
// from zero), so a value just below a 15-digit halfway point can round up.
TEST_F(FormatRealTest, RoundsTo18DigitsThenTo15)
{
    ExpectShown(U',', {
                          // 449.097050169257499874...: straight to 15 digits it would end in 7
                          {0x1.c118d847a7084p+8, "449,097050169258"},
                          // 8.71274375999702499494...: its 18 digits are ...2499 exactly, but
                          // the product rounded to the extended format first is ...2500
                          {0x1.16cecc0073b08p+3, "8,71274375999703"},
                          {-0x1.16cecc0073b08p+3, "-8,71274375999703"},
                      });
}

TEST_F(FormatRealTest, EdgesOfTheExtendedFormat)
{
    ExpectShown(U',',
                {
                    {ExtendedBits(0x7ffe, 0xffffffffffffffff).Value(), "1,18973149535723E4932"},
                    {ExtendedBits(0xfffe, 0xffffffffffffffff).Value(), "-1,18973149535723E4932"},
                    {ExtendedBits(0x0001, 0x8000000000000000).Value(), "3,36210314311209E-4932"},
                    {ExtendedBits(0x0000, 0x0000000000000001).Value(), "3,64519953188247E-4951"},
                    {ExtendedBits(0x0000, 0x8000000000000000).Value(),
                     "3,36210314311209E-4932"},  // pseudo-denormal
                    {ExtendedBits(0x8000, 0x0000000000000000).Value(), "0"},
                    {ExtendedBits(0x7fff, 0x8000000000000000).Value(), "INF"},
                    {ExtendedBits(0xffff, 0x8000000000000000).Value(), "-INF"},
                    {ExtendedBits(0x7fff, 0xc000000000000000).Value(), "NAN"},
                    {ExtendedBits(0xffff, 0xc000000000000000).Value(), "NAN"},
                    {ExtendedBits(0x7fff, 0x8000000000000001).Value(), "NAN"},  // signalling
                    {ExtendedBits(0x7fff, 0x0000000000000000).Value(), "NAN"},  // pseudo-infinity
                    {ExtendedBits(0x4000, 0x0000000000000001).Value(), "NAN"},  // unnormal
                });
}

TEST_F(FormatRealTest, Separators)
{
    ExpectShown(U'.',
                {{2.5, "2.5"}, {-0.5, "-0.5"}, {1.5e18, "1.5E18"}, {0.0001, "0.0001"}, {7.0, "7"}});
    ExpectShown(U'\u066B', {{2.5, "2\xD9\xAB"
                                  "5"},
                            {1.5e-7, "1\xD9\xAB"
                                     "5E-7"},
                            {7.0, "7"}});
    const char32_t before = Numbers::DecimalSeparator();
    Numbers::SetDecimalSeparator(U',');
    EXPECT_EQ(FormatReal(2.5L), "2,5");
    Numbers::SetDecimalSeparator(U'.');
    EXPECT_EQ(FormatReal(2.5L), "2.5");
    Numbers::SetDecimalSeparator(before);
}

TEST_F(FormatRealTest, ScientificExponentIsExactAcrossTheRange)
{
    // 1.5 × 10^p for every p that keeps it a normal number outside the fixed
    // range; the decimal exponent is found by exact comparison each time.
    for (int p = -4931; p <= 4931; ++p) {
        if (p >= -4 && p <= 14) continue;
        const std::string text = "1.5E" + std::to_string(p);
        EXPECT_EQ(FormatReal(Numbers::ParseReal(text, U'.'), U'.'), text);
    }
}

// Away from a 15-digit halfway point the two roundings give what one
// rounding of the exact value gives, so the C library's "%.15Lg" must agree
// once its exponent is written the same way: a broad check of the digits,
// the decimal exponent and the notation switch over the whole range.
TEST_F(FormatRealTest, AgreesWithTheCLibraryAwayFromHalfway)
{
    if (!ExtendedLiterals::LongDoubleHoldsTheFormat)
        GTEST_SKIP() << "long double here does not hold the extended format";
    std::mt19937_64 random(2024);
    int compared = 0;
    for (int i = 0; i < 30000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(i % 3 == 0 ? 1 + random() % 0x7FFE
                                                                    : 16383 - 70 + random() % 140);
        const auto sign = static_cast<std::uint16_t>((random() & 1u) << 15);
        const Extended x =
            ExtendedBits(static_cast<std::uint16_t>(exponent | sign), random() | (1ull << 63))
                .Value();
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.20Le",
                      static_cast<long double>(x));  // d.dddd…e±n, 21 digits
        const std::string digits =
            std::string(1, exact[exact[0] == '-' ? 1 : 0]) + (exact + (exact[0] == '-' ? 3 : 2));
        const long beyond15 = std::stol(digits.substr(15, 6));
        if (beyond15 >= 499000 && beyond15 <= 501000) continue;
        char general[64];
        std::snprintf(general, sizeof general, "%.15LG", static_cast<long double>(x));
        std::string expected = general;
        if (const auto e = expected.find('E'); e != std::string::npos) {
            const bool negative = expected[e + 1] == '-';
            std::size_t first = e + 2;
            while (first + 1 < expected.size() && expected[first] == '0') ++first;
            expected = expected.substr(0, e + 1) + (negative ? "-" : "") + expected.substr(first);
        }
        EXPECT_EQ(FormatReal(x, U'.'), expected) << BitsOf(x);
        ++compared;
    }
    EXPECT_GT(compared, 29000);
}

TEST_F(FormatRealTest, LeavesTheEnvironmentAsItFoundIt)
{
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    EXPECT_EQ(FormatReal(1.0 / 3.0, U','), "0,333333333333333");
    EXPECT_EQ(FormatReal(ExtendedBits(0x0000, 1).Value(), U','), "3,64519953188247E-4951");
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

using FormatRounded = FloatEnvironmentTest;

TEST_F(FormatRounded, RoundsHalfToEvenThenFormats)
{
    EXPECT_EQ(Numbers::FormatRounded(2.5L), "2");
    EXPECT_EQ(Numbers::FormatRounded(3.5L), "4");
    EXPECT_EQ(Numbers::FormatRounded(-2.5L), "-2");
    EXPECT_EQ(Numbers::FormatRounded(12345.678L), "12346");
    const char32_t before = Numbers::DecimalSeparator();
    Numbers::SetDecimalSeparator(U',');
    EXPECT_EQ(Numbers::FormatRounded(0x1p62L), "4,61168601842739E18");
    Numbers::SetDecimalSeparator(before);
    EXPECT_THROW(Numbers::FormatRounded(1e300L), Numbers::EInvalidOp);
}

}  // namespace
