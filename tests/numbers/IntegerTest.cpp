// SPDX-License-Identifier: GPL-3.0-or-later
// ParseInteger and FormatInteger.
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Numbers::EConvertError;
using Numbers::ParseInteger;

// Tables of texts are run through ParseInteger, and numbers through FormatInteger, with exact
// results expected. A row holds a text and either its value or nullopt for a refusal.
// ExpectIntegerCases walks the rows, and for a refused text it checks the exception's message as
// well as the throw. Decimal and hexadecimal forms each have a table of accepted texts and one of
// refused texts, while FormatInteger has a table of its own that reaches the 64-bit limits.
struct IntegerCase {
    std::string_view text;
    std::optional<std::int32_t> value;  // nullopt: rejected
};

// The EXPECT macros and ADD_FAILURE do not stop the loop, so one run reports each wrong row, named
// by the trace. An EConvertError from a row that has a value is not caught here and leaves the
// function.
void ExpectIntegerCases(std::initializer_list<IntegerCase> cases)
{
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text '" << c.text << "'");
        // This asks whether a value is present, not whether it is nonzero: a row with 0 is still
        // an accepted text.
        if (c.value) {
            EXPECT_EQ(ParseInteger(c.text), *c.value);
        } else {
            try {
                ParseInteger(c.text);
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError& e) {
                // The expected text is built from the view's full length, so a NUL inside the
                // input must appear in Message() along with what follows it.
                EXPECT_EQ(e.Message(),
                          "'" + std::string(c.text) + "' is not a valid integer value");
                // what() holds the same text, up to a NUL character if any
                EXPECT_EQ(std::string(e.what()), e.Message().substr(0, e.Message().find('\0')));
            }
        }
    }
}

TEST(ParseInteger, Decimal)
{
    // The minimum's magnitude, 2147483648, is valid only with the minus sign. Leading zeros do not
    // count towards overflow, however many there are.
    ExpectIntegerCases({
        {"42", 42},
        {"   42", 42},
        {"+7", 7},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"00000000000000000002147483647", 2147483647},
        {"-5", -5},
    });
}

TEST(ParseInteger, DecimalRejections)
{
    // 2147483648 and -2147483649 each lie one past a limit. Some literals are split because an
    // escape takes in the digits after it: "\xA042" would be one escape, and "\02" one character.
    // The explicit length 3 keeps the view from ending at the NUL.
    ExpectIntegerCases({
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"42 ", std::nullopt},
        {"- 5", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"\t42", std::nullopt},  // only U+0020 is a blank
        {"\xC2\xA0"
         "42",
         std::nullopt},  // nor is the no-break space
        {"12a", std::nullopt},
        {"1e3", std::nullopt},
        {"\xD9\xA3", std::nullopt},  // Arabic-Indic digit three
        {std::string_view("4\0"
                          "2",
                          3),
         std::nullopt},
    });
}

TEST(ParseInteger, Hexadecimal)
{
    // The digits fill a 32-bit pattern that is then read as signed, so $FFFFFFFF is -1. A minus
    // sign negates that result: -$FFFFFFFF gives 1.
    ExpectIntegerCases({
        {"$1F", 31},
        {"0x1f", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0X1F", 31},
        {"-$10", -16},
        {"+$10", 16},
        {"  $10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", std::numeric_limits<std::int32_t>::min()},  // negated in two's complement
        {"-$FFFFFFFF", 1},
        {"$0000000000FFFFFFFF", -1},  // leading zeros are not significant
        {"$0", 0},
        {"0x0", 0},
    });
}

TEST(ParseInteger, HexadecimalRejections)
{
    // The sign goes before the prefix, never after it, and at most one zero may precede the x.
    // Without a prefix, hexadecimal digits are refused even where they would be valid after one.
    ExpectIntegerCases({
        {"$100000000", std::nullopt},  // nine significant digits
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"$-1", std::nullopt},
        {"0x-1", std::nullopt},
        {"00x1", std::nullopt},
        {"$1G", std::nullopt},
        {"$1F ", std::nullopt},
        {"- $1F", std::nullopt},
        {"1F", std::nullopt},
        {"h1F", std::nullopt},
    });
}

TEST(ParseInteger, MessageHoldsTheWholeTextAsTyped)
{
    // The leading blanks that parsing would skip must still appear in the message.
    ExpectIntegerCases({
        {"  4 2  ", std::nullopt},
        {"\xD0\xBF\xD1\x8F\xD1\x82\xD1\x8C", std::nullopt},  // "пять"
        {"\xFF\xFE", std::nullopt},                          // not UTF-8 at all
    });
    try {
        ParseInteger("");
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

TEST(FormatInteger, BothWidths)
{
    struct Case {
        std::int64_t n;
        const char* text;
    };
    // The 64-bit minimum has no positive counterpart, so a formatter that negates first and then
    // takes digits would overflow on it.
    for (const Case& c : {
             Case{0, "0"},
             Case{7, "7"},
             Case{-1, "-1"},
             Case{1000000, "1000000"},
             Case{2147483647, "2147483647"},
             Case{-2147483648LL, "-2147483648"},
             Case{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
             Case{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
         }) {
        EXPECT_EQ(Numbers::FormatInteger(c.n), c.text) << c.n;
    }
}

}  // namespace
