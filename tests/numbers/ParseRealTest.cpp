// SPDX-License-Identifier: GPL-3.0-or-later
// ParseReal: the syntax, the value bit for bit, the message, and the
// floating-point environment around it.
#include "ExtendedLiteral.h"
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "support/FloatEnvironmentTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

using Numbers::EConvertError;
using Numbers::Extended;
using Numbers::ExtendedBits;
using Numbers::ParseReal;

std::string BitsOf(Extended x)
{
    return ExtendedBits::Of(x).Hex();
}

constexpr const char* Rejected = "rejected";

struct RealCase {
    std::string_view text;
    const char* bits;  // sign and exponent, then significand; or Rejected
};

void ExpectRealCases(char32_t separator, std::initializer_list<RealCase> cases)
{
    for (const RealCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        if (std::string_view(c.bits) != Rejected) {
            EXPECT_EQ(BitsOf(ParseReal(c.text, separator)), c.bits);
        } else {
            try {
                const Extended x = ParseReal(c.text, separator);
                ADD_FAILURE() << "accepted as " << BitsOf(x);
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(),
                          "'" + std::string(c.text) + "' is not a valid floating point value");
                // what() holds the same text, up to a NUL character if any
                EXPECT_EQ(std::string(e.what()), e.Message().substr(0, e.Message().find('\0')));
            }
        }
    }
}

using ParseRealTest = FloatEnvironmentTest;

TEST_F(ParseRealTest, SyntaxWithComma)
{
    ExpectRealCases(U',', {
                              {"  12,5  ", "4002c800000000000000"},
                              {",5", "3ffe8000000000000000"},
                              {"5,", "4001a000000000000000"},
                              {",", "00000000000000000000"},
                              {"-,", "80000000000000000000"},  // zero with a minus sign
                              {"+,", "00000000000000000000"},
                              {"1,5E3", "4009bb80000000000000"},
                              {"1,5e+3", "4009bb80000000000000"},
                              {"15e-1", "3fffc000000000000000"},
                              {"1E", "3fff8000000000000000"},
                              {"1e-", "3fff8000000000000000"},
                              {"1E+", "3fff8000000000000000"},
                              {",E5", "00000000000000000000"},
                              {"-12", "c002c000000000000000"},
                              {"0,1", "3ffbcccccccccccccccd"},
                              {"-0,1", "bffbcccccccccccccccd"},
                              {"1.5", Rejected},
                              {"1 000", Rejected},
                              {"1 ,5", Rejected},
                              {"E5", Rejected},
                              {"", Rejected},
                              {"   ", Rejected},
                              {"-", Rejected},
                              {"+E1", Rejected},
                              {"- 1", Rejected},
                              {"--1", Rejected},
                              {"1,5,", Rejected},
                              {",,", Rejected},
                              {"1E5 5", Rejected},
                              {"1E--5", Rejected},
                              {"1E+-5", Rejected},
                              {"1e5x", Rejected},
                              {"\t1", Rejected},
                              {"1\t", Rejected},
                              {"INF", Rejected},
                              {"NAN", Rejected},
                              {"0x1A", Rejected},
                              {"1F", Rejected},
                              {"1 000,5", Rejected},
                              {"\xD9\xA1,5", Rejected},  // an Arabic-Indic digit one
                              {std::string_view("1\0", 2), Rejected},
                          });
}

TEST_F(ParseRealTest, ExponentDigitsStopAt500)
{
    ExpectRealCases(U',', {
                              {"1E400", "452fda763fc8cb9ff9e6"},  // beyond double, inside extended
                              {"1E-400", "3ace95fe7e07c91efafa"},
                              {"1E500", "467bf9b2ff649b8695d7"},
                              {"1E0000000000000000005", "400fc350000000000000"},
                              {"1E4999", Rejected},  // 4999 is taken, then the value overflows
                              {"1E5000", Rejected},  // 500 reached: the last 0 is left over
                              {"1E5001", Rejected},
                              {"1E49999", Rejected},
                              {"1E-4999", "00000000000000000000"},  // underflow rejects nothing
                              {"0E4999", "00000000000000000000"},
                              {"-0E4999", "80000000000000000000"},
                              {"0,000E-4999", "00000000000000000000"},
                              {"-00000000000000000000000000000E4999", "80000000000000000000"},
                          });
}

// What the sections do with a field's value: store it into a double, show it.
TEST_F(ParseRealTest, StoredIntoADoubleAndShown)
{
    EXPECT_THROW(Numbers::StoreDouble(ParseReal("1E400", U',')), Numbers::EOverflow);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Numbers::StoreDouble(ParseReal("1E-400", U','))), 0u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Numbers::StoreDouble(ParseReal("-,", U','))),
              0x8000000000000000u);
    EXPECT_EQ(Numbers::FormatReal(ParseReal("-,", U','), U','), "0");
    EXPECT_EQ(Numbers::FormatReal(Numbers::StoreDouble(ParseReal("  12,5  ", U',')), U','), "12,5");
}

TEST_F(ParseRealTest, EdgesOfTheExtendedRange)
{
    ExpectRealCases(U',', {
                              // the smallest subnormal, and the halfway point below it either side
                              {"3,6451995318824746025E-4951", "00000000000000000001"},
                              {"1,8225997659412373012E-4951", "00000000000000000000"},
                              {"1,8225997659412373013E-4951", "00000000000000000001"},
                              {"1E-4951", "00000000000000000000"},
                              {"2E-4951", "00000000000000000001"},
                              {"9999999999999999999E-4951", "0000261247c8f29357f0"},
                              // the smallest normal
                              {"3,3621031431120935063E-4932", "00018000000000000000"},
                              // the largest finite value, and just beyond its rounding boundary
                              {"1,189731495357231765E4932", "7ffeffffffffffffffff"},
                              {"1,189731495357231766E4932", Rejected},
                              {"-1,189731495357231766E4932", Rejected},
                              {"9999999999999999999E27", "4097e0352f62a19e306d"},
                          });
}

TEST_F(ParseRealTest, PowersOfTenEachSideOfTheExactOnes)
{
    // 10^27 is the largest power that the format holds; beyond it the
    // product is formed exactly and rounded once.
    ExpectRealCases(U',', {
                              {"1E27", "4058cecb8f27f4200f3a"},
                              {"1E28", "405c813f3978f8940984"},
                              {"1E-27", "3fa59e74d1b791e07e48"},
                              {"1E-28", "3fa1fd87b5f28300ca0e"},
                          });
}

TEST_F(ParseRealTest, MoreThanNineteenDigitsAreRoundedAtEachStep)
{
    ExpectRealCases(
        U',',
        {
            {"18446744073709551615", "403effffffffffffffff"},  // 2^64 - 1: still exact
            {"18446744073709551617", "403f8000000000000000"},  // 2^64 + 1: a tie, to even
            {"18446744073709551619", "403f8000000000000002"},
            {"99999999999999999999", "4041ad78ebc5ac620000"},  // the 20th digit no longer fits
            {"123456789012345678901234567890", "405fc77487fb61b9f076"},
            {"1000000000000000000000000000001", "4062c9f2c9cd04674ede"},
            // Rounded once from the exact value these would end in ...cccd,
            // ...ffff and 2^63 - 0.5; the rounding of each step shows.
            {"0,1000000000000000000000000000001", "3ffbcccccccccccccccc"},
            {"1,18973149535723176502E4932", "7ffefffffffffffffffe"},
            {"9223372036854775807,5", "403e8000000000000000"},
            {"0000000000000000000000000001,5", "3fffc000000000000000"},  // leading zeros are free
        });
}

TEST_F(ParseRealTest, OtherSeparators)
{
    ExpectRealCases(U'.', {
                              {"12.5", "4002c800000000000000"},
                              {".5", "3ffe8000000000000000"},
                              {"1,5", Rejected},
                          });
    ExpectRealCases(U'\u066B', {
                                   // the Arabic decimal separator, two bytes in UTF-8
                                   {"1\xD9\xAB"
                                    "5",
                                    "3fffc000000000000000"},
                                   {"\xD9\xAB"
                                    "5",
                                    "3ffe8000000000000000"},
                                   {"-\xD9\xAB", "80000000000000000000"},
                                   {"1,5", Rejected},
                                   {"1.5", Rejected},
                                   {"1\xD9", Rejected},  // the separator cut short
                                   {"1\xD9\xAC"
                                    "5",
                                    Rejected},  // a different character
                               });
}

TEST_F(ParseRealTest, CurrentSeparatorIsUsedWithoutAnArgument)
{
    const char32_t before = Numbers::DecimalSeparator();
    Numbers::SetDecimalSeparator(U',');
    EXPECT_EQ(BitsOf(ParseReal("2,5")), "4000a000000000000000");
    EXPECT_THROW(ParseReal("2.5"), EConvertError);
    Numbers::SetDecimalSeparator(U'.');
    EXPECT_EQ(BitsOf(ParseReal("2.5")), "4000a000000000000000");
    Numbers::SetDecimalSeparator(before);
}

TEST_F(ParseRealTest, MessageHoldsTheWholeText)
{
    ExpectRealCases(U',', {
                              {"abc", Rejected},
                              {"  12,5 x  ", Rejected},
                              {"\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C", Rejected},  // "пять"
                              {"\xFF\xFE\x80", Rejected},                      // not UTF-8
                              {std::string_view("1\0"
                                                "2",
                                                3),
                               Rejected},
                          });
    try {
        ParseReal("", U',');
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

// ParseReal holds every fault back and leaves the flags, the rounding and
// the precision as it found them.
TEST_F(ParseRealTest, OverflowIsOnlyARejection)
{
    EXPECT_THROW(ParseReal("1E4999", U','), EConvertError);
    EXPECT_THROW(ParseReal(std::string(5000, '9'), U','),
                 EConvertError);  // overflows while taking digits
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    // After it, arithmetic faults are still detected.
    EXPECT_THROW(Numbers::Mul(ParseReal("1E4000", U','), ParseReal("1E4000", U',')),
                 Numbers::EOverflow);
}

TEST_F(ParseRealTest, RestoresTheEnvironment)
{
    std::feraiseexcept(FE_INEXACT);
    ParseReal("1E-4999", U',');  // raises underflow and inexact inside
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);

    Numbers::ResetFloatEnvironment();
    ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
    // Read under round to nearest all the same: 0.1 rounds up in its last bit.
    EXPECT_EQ(BitsOf(ParseReal("0,1", U',')), "3ffbcccccccccccccccd");
    EXPECT_EQ(BitsOf(ParseReal("1E-30", U',')), "3f9ba2425ff75e14fc32");
    // More than 19 digits go through the x87 unit, under round to nearest.
    EXPECT_EQ(BitsOf(ParseReal("0,1000000000000000000000000000001", U',')), "3ffbcccccccccccccccc");
    EXPECT_EQ(BitsOf(ParseReal("123456789012345678901234567890", U',')), "405fc77487fb61b9f076");
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);

    // The flags as they were, whether some were raised before or none.
    Numbers::ResetFloatEnvironment();
    std::feraiseexcept(FE_DIVBYZERO);
    ParseReal("123456789012345678901234567890", U',');
    EXPECT_THROW(ParseReal(std::string(6000, '1'), U','), EConvertError);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
}

// Texts of up to 19 digits denote their exact value rounded once, which is
// what the C library's strtold gives under round to nearest: a broad check of
// the exact products far from 1, the subnormals and the overflow edge.
TEST_F(ParseRealTest, AgreesWithStrtoldForNineteenDigits)
{
    if (!ExtendedLiterals::LongDoubleHoldsTheFormat)
        GTEST_SKIP() << "long double here does not hold the extended format";
    std::mt19937_64 random(12345);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const auto length = static_cast<std::size_t>(1 + random() % 19);
        std::string digits;
        for (std::size_t d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
        const auto point = static_cast<std::size_t>(random() % (length + 1));
        const int exponent = i % 4 == 0   ? static_cast<int>(random() % 61) - 30
                             : i % 4 == 1 ? static_cast<int>(random() % 9999) - 4999
                             : i % 4 == 2 ? 4900 + static_cast<int>(random() % 40)
                                          : -4990 + static_cast<int>(random() % 80);
        const std::string body =
            digits.substr(0, point) + "." + digits.substr(point) + "E" + std::to_string(exponent);
        SCOPED_TRACE(body);
        const Extended expected = std::strtold(body.c_str(), nullptr);
        if (Numbers::ExtendedBits::Of(expected).IsInfinite()) {
            EXPECT_THROW(ParseReal(body, U'.'), EConvertError);
        } else {
            EXPECT_EQ(BitsOf(ParseReal(body, U'.')), BitsOf(expected));
            ++checked;
        }
    }
    EXPECT_GT(checked, 15000);
}

}  // namespace
