// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax step of reading a real number: what it takes from the text, and
// why it refuses one.
#include "numbers/internal/RealSyntax.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using Numbers::RealSyntax;
using Fault = RealSyntax::Fault;

struct SyntaxCase {
    std::string_view text;
    std::string_view separator;
    Fault fault;
    bool negative;
    std::string_view integerDigits;
    bool separatorSeen;
    std::string_view fractionDigits;
    std::int64_t exponent;
};

TEST(RealSyntax, PartsOfATypedNumber)
{
    const SyntaxCase cases[] = {
        {"12,5", ",", Fault::None, false, "12", true, "5", 0},
        {"  -0012,500e-3  ", ",", Fault::None, true, "0012", true, "500", -3},
        {"+,5E+2", ",", Fault::None, false, "", true, "5", 2},
        {"7,", ",", Fault::None, false, "7", true, "", 0},
        {",", ",", Fault::None, false, "", true, "", 0},
        {"1e", ",", Fault::None, false, "1", false, "", 0},  // an exponent without digits is 0
        {"1E0000000000499", ",", Fault::None, false, "1", false, "", 499},
        {"1e-500", ",", Fault::None, false, "1", false, "", -500},
        {"3\xD9\xAB"
         "25",
         "\xD9\xAB", Fault::None, false, "3", true, "25", 0},
        {"3.25", ",", Fault::TrailingText, false, "3", false, "", 0},
        {"", ",", Fault::NoDigits, false, "", false, "", 0},
        {"   ", ",", Fault::NoDigits, false, "", false, "", 0},
        {"-", ",", Fault::NoDigits, true, "", false, "", 0},
        {"e5", ",", Fault::NoDigits, false, "", false, "", 0},
        {"+-1", ",", Fault::NoDigits, false, "", false, "", 0},
        {"1 2", ",", Fault::TrailingText, false, "1", false, "", 0},
        {"1,2,3", ",", Fault::TrailingText, false, "1", true, "2", 0},
        {"1e5x", ",", Fault::TrailingText, false, "1", false, "", 5},
        {"1e+-5", ",", Fault::TrailingText, false, "1", false, "", 0},
        {"\t1", ",", Fault::NoDigits, false, "", false, "", 0},  // only blanks are skipped
        // Exponent digits are taken until the value reaches 500.
        {"1e5000", ",", Fault::ExponentTooLarge, false, "1", false, "", 500},
        {"1e4999", ",", Fault::None, false, "1", false, "",
         4999},  // too large for a value, not for the syntax
        {"1e49999", ",", Fault::ExponentTooLarge, false, "1", false, "", 4999},
    };
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RealSyntax r = Numbers::ScanReal(c.text, c.separator);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.negative, c.negative);
        EXPECT_EQ(r.integerDigits, c.integerDigits);
        EXPECT_EQ(r.separator, c.separatorSeen);
        EXPECT_EQ(r.fractionDigits, c.fractionDigits);
        if (c.fault == Fault::None || c.fault == Fault::ExponentTooLarge) {
            EXPECT_EQ(r.exponent, c.exponent);
        }
    }
}

// The digit spans are views of the text itself, not copies.
TEST(RealSyntax, DigitsPointIntoTheText)
{
    const std::string_view text = " 12,75";
    const RealSyntax r = Numbers::ScanReal(text, ",");
    EXPECT_EQ(r.integerDigits.data(), text.data() + 1);
    EXPECT_EQ(r.fractionDigits.data(), text.data() + 4);
}

}  // namespace
