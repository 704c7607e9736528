// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point environment, the checked arithmetic and its faults,
// RoundHalfEven and the store into a double.
#include "ExtendedLiteral.h"
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "support/FloatEnvironmentTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <fpu_control.h>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace ExtendedLiterals;

using Numbers::Extended;
using Numbers::ExtendedBits;

// Checks extended-precision arithmetic by exact bit patterns, so that an error in the last place
// of a 64-bit significand cannot hide behind a printed decimal. Operands and expected results sit
// in tables, and each case either gives a value or throws one of the fault exceptions. BitsOf
// renders a result as twenty hex digits, the sign and exponent in the first four and the
// significand in the rest. The flags and rounding mode are state shared by the whole thread, so
// the tests also look at what an operation leaves behind there.
std::string BitsOf(Extended x)
{
    return ExtendedBits::Of(x).Hex();
}

// None means the operation must return a value; the others each stand for one exception type
// caught in ExpectOutcome.
enum class Fault { None, Invalid, ZeroDivide, Overflow };

// The largest finite value: the highest exponent below the one kept for infinities and NaNs, with
// every significand bit set.
const Extended Max = ExtendedBits(0x7ffe, 0xffffffffffffffff).Value();
const Extended SmallestSubnormal = ExtendedBits(0x0000, 0x0000000000000001).Value();
const Extended Infinity = ExtendedBits(0x7fff, 0x8000000000000000).Value();
// The two NaNs differ in the bit below the leading one: set here, so it passes through arithmetic
// quietly; clear in the next, which makes an operation on it invalid.
const Extended QuietNaN = ExtendedBits(0x7fff, 0xc000000000000000).Value();
const Extended SignallingNaN = ExtendedBits(0x7fff, 0x8000000000000001).Value();

// Runs `operation`, expecting either a result with the given bits or the fault.
template <typename Operation>
void ExpectOutcome(Operation operation, Fault fault, const std::string& bits = {})
{
    try {
        const auto result = operation();
        // A result where a fault was due fails here, and its bits are not compared because there
        // are none to expect.
        EXPECT_EQ(fault, Fault::None) << "no fault raised; result " << BitsOf(result);
        if (fault == Fault::None) {
            EXPECT_EQ(BitsOf(result), bits);
        }
    } catch (const Numbers::EInvalidOp& e) {
        EXPECT_EQ(fault, Fault::Invalid) << e.what();
    } catch (const Numbers::EZeroDivide& e) {
        EXPECT_EQ(fault, Fault::ZeroDivide) << e.what();
    } catch (const Numbers::EOverflow& e) {
        EXPECT_EQ(fault, Fault::Overflow) << e.what();
    }
    // Whatever happened, the environment is the program's again.
    if (fault != Fault::None) {
        // Checked only for faults, since a good result may rightly leave a flag set: 1 / 3 is
        // inexact.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
#if defined(__i386__) || defined(__x86_64__)
        fpu_control_t cw;
        _FPU_GETCW(cw);
        // The mask keeps the exception masks, precision and rounding fields of the x87 control
        // word. 0x033F means all six exceptions masked, a 64-bit significand and rounding to
        // nearest.
        EXPECT_EQ(cw & 0x0F3F, 0x033F);
#endif
    }
}

using ArithmeticTest = FloatEnvironmentTest;

TEST_F(ArithmeticTest, FaultMessages)
{
    EXPECT_STREQ(Numbers::EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(Numbers::EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(Numbers::EOverflow().what(), "Floating point overflow");
}

TEST_F(ArithmeticTest, OperationsAndTheirFaults)
{
    using Numbers::Add;
    using Numbers::Div;
    using Numbers::Mul;
    using Numbers::Sub;
    struct Case {
        const char* what;
        Extended (*operation)(Extended, Extended);
        Extended a, b;
        Fault fault;
        const char* bits;
    };
    // The bits read as exponent, then significand: 1 / 3 has exponent 3ffd, that is 2^-2, and its
    // repeating a's round up to a final b. Adding 2^-64 to 1 is a tie that falls back to the even
    // 1, while adding it to 1 + 2^-63 is a tie that goes up to the even ending 2.
    const Case cases[] = {
        {"1 + 2", Add, 1, 2, Fault::None, "4000c000000000000000"},
        {"5 - 3", Sub, 5, 3, Fault::None, "40008000000000000000"},
        {"3 - 5", Sub, 3, 5, Fault::None, "c0008000000000000000"},
        {"2 * 3", Mul, 2, 3, Fault::None, "4001c000000000000000"},
        {"6 / 3", Div, 6, 3, Fault::None, "40008000000000000000"},
        {"3 / 6", Div, 3, 6, Fault::None, "3ffe8000000000000000"},
        {"1 / 3", Div, 1, 3, Fault::None, "3ffdaaaaaaaaaaaaaaab"},
        {"0 / 5", Div, 0, 5, Fault::None, "00000000000000000000"},
        // a 64-bit significand, rounded to nearest with ties to even
        {"1 + 2^-63", Add, 1, 0x1p-63_x, Fault::None, "3fff8000000000000001"},
        {"1 + 2^-64", Add, 1, 0x1p-64_x, Fault::None, "3fff8000000000000000"},
        {"1 + 1.5 * 2^-64", Add, 1, 0x1.8p-64_x, Fault::None, "3fff8000000000000001"},
        {"(1 + 2^-63) + 2^-64", Add, 0x1.0000000000000002p0_x, 0x1p-64_x, Fault::None,
         "3fff8000000000000002"},
        // underflow and denormal operands are no faults
        {"subnormal / 2", Div, SmallestSubnormal, 2, Fault::None, "00000000000000000000"},
        {"subnormal * 3", Mul, SmallestSubnormal, 3, Fault::None, "00000000000000000003"},
        {"quiet NaN + 1", Add, QuietNaN, 1, Fault::None, "7fffc000000000000000"},
        {"0 / 0", Div, 0, 0, Fault::Invalid, ""},
        {"inf - inf", Sub, Infinity, Infinity, Fault::Invalid, ""},
        {"0 * inf", Mul, 0, Infinity, Fault::Invalid, ""},
        {"signalling NaN + 1", Add, SignallingNaN, 1, Fault::Invalid, ""},
        {"1 / 0", Div, 1, 0, Fault::ZeroDivide, ""},
        {"-1 / 0", Div, -1, 0, Fault::ZeroDivide, ""},
        {"1 / -0", Div, 1, -0.0L, Fault::ZeroDivide, ""},
        {"max * 2", Mul, Max, 2, Fault::Overflow, ""},
        {"max + max", Add, Max, Max, Fault::Overflow, ""},
        {"-max - max", Sub, -Max, Max, Fault::Overflow, ""},
        {"max / 0.5", Div, Max, 0.5L, Fault::Overflow, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOutcome([&] { return c.operation(c.a, c.b); }, c.fault, c.bits);
    }
}

TEST_F(ArithmeticTest, FlagsLeftOverFromEarlierDoNotFault)
{
    // The flags are sticky, so an operation that tested them without first clearing them would
    // throw here for a fault it did not cause.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    EXPECT_EQ(Numbers::Add(1, 1), 2);
    EXPECT_EQ(Numbers::Div(1, 4), 0.25L);
}

TEST_F(ArithmeticTest, ResetRestoresPrecisionRoundingAndFlags)
{
    // double precision (on the x87), rounding down, the invalid flag raised
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t cw = 0x027F | 0x0400;
    // 0x027F selects a 53-bit significand with exceptions masked, and 0x0400 adds rounding down,
    // so both fields differ from what the reset must bring back.
    _FPU_SETCW(cw);
#else
    std::fesetround(FE_DOWNWARD);
#endif
    std::feraiseexcept(FE_INVALID);
    Numbers::ResetFloatEnvironment();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // These two results depend on the restored settings: with 53 bits the 2^-63 would be lost, and
    // rounding down would end 1 / 3 in a instead of b.
    EXPECT_EQ(BitsOf(Numbers::Add(1, 0x1p-63_x)), "3fff8000000000000001");
    EXPECT_EQ(BitsOf(Numbers::Div(1, 3)), "3ffdaaaaaaaaaaaaaaab");
}

TEST_F(ArithmeticTest, RoundHalfEven)
{
    constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
    struct Case {
        Extended x;
        std::optional<std::int64_t> n;  // nullopt: invalid operation
    };
    // The range is uneven at its ends, so the same magnitude, 2^63 - 0.5, is valid when negative
    // and a fault when positive. 0x1.00000000000008p52 is 2^52 + 0.5, which shows a half that a
    // double could not hold still being seen as a tie.
    const Case cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {1.5L, 2},
        {0.5L, 0},
        {-0.5L, 0},
        {0x1.fffffffffffffffep-2_x, 0},               // just below one half
        {0x1.0000000000000002p-1_x, 1},               // just above
        {0x1.00000000000008p52_x, 4503599627370496},  // halfway in extended, not in double
        {0x1.00000000000008p53_x, 9007199254740993},  // not a double
        {ExtendedBits(0x0000, 1).Value(), 0},
        {-0x1p63_x, Min64},
        {-0x1.fffffffffffffffep62_x, Min64},        // -(2^63 - 0.5): ties to the even -2^63
        {0x1.fffffffffffffffcp62_x, Max64},         // 2^63 - 1
        {0x1.fffffffffffffffep62_x, std::nullopt},  // 2^63 - 0.5: ties to 2^63, out of range
        {0x1p63_x, std::nullopt},
        {-0x1.0000000000000002p63_x, std::nullopt},  // -2^63 - 1
        {1e19L, std::nullopt},
        {Infinity, std::nullopt},
        {-Infinity, std::nullopt},
        {QuietNaN, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BitsOf(c.x));
        try {
            const std::int64_t n = Numbers::RoundHalfEven(c.x);
            // Leaves the test at once when a fault was due, so the empty optional is not
            // dereferenced below.
            ASSERT_TRUE(c.n.has_value()) << "gave " << n;
            EXPECT_EQ(n, *c.n);
        } catch (const Numbers::EInvalidOp& e) {
            EXPECT_FALSE(c.n.has_value());
            EXPECT_STREQ(e.what(), "Invalid floating point operation");
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
        }
    }
}

TEST_F(ArithmeticTest, StoreDouble)
{
    struct Case {
        const char* what;
        Extended x;
        std::optional<std::uint64_t> bits;  // none: overflow
    };
    // The largest double's significand ends in 800 and one more unit in its last place would be
    // 2^1024, so the halfway point ends in c00. That tie goes to the even side, which is out of
    // range, whereas bff still rounds down. At the small end 3 * 2^-1075 is one and a half of the
    // least subnormal and ties up to two of them.
    const Case cases[] = {
        {"1.5", 1.5L, 0x3ff8000000000000u},
        {"0.1 in extended", ExtendedBits(0x3ffb, 0xcccccccccccccccd).Value(), 0x3fb999999999999au},
        {"-0", -0.0L, 0x8000000000000000u},
        {"largest double", ExtendedBits(0x43fe, 0xfffffffffffff800).Value(), 0x7fefffffffffffffu},
        {"just below its rounding boundary", ExtendedBits(0x43fe, 0xfffffffffffffbff).Value(),
         0x7fefffffffffffffu},
        {"on its rounding boundary", ExtendedBits(0x43fe, 0xfffffffffffffc00).Value(),
         std::nullopt},
        {"1E400", ExtendedBits(0x452f, 0xda763fc8cb9ff9e6).Value(), std::nullopt},
        {"-1E400", ExtendedBits(0xc52f, 0xda763fc8cb9ff9e6).Value(), std::nullopt},
        {"largest extended", Max, std::nullopt},
        {"1E-400", ExtendedBits(0x3ace, 0x95fe7e07c91efafa).Value(), 0x0000000000000000u},
        {"-1E-400", ExtendedBits(0xbace, 0x95fe7e07c91efafa).Value(), 0x8000000000000000u},
        {"2^-1074", 0x1p-1074_x, 0x0000000000000001u},
        {"2^-1075, a tie", 0x1p-1075_x, 0x0000000000000000u},
        {"just above 2^-1075", 0x1.0000000000000002p-1075_x, 0x0000000000000001u},
        {"3 * 2^-1075, a tie", 0x1.8p-1074_x, 0x0000000000000002u},
        {"extended subnormal", SmallestSubnormal, 0x0000000000000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A marker no case stores, so the handler can tell that a throwing call assigned nothing.
        double stored = 7.0;
        try {
            stored = Numbers::StoreDouble(c.x);
            ASSERT_TRUE(c.bits) << "stored " << stored;
            // Comparing bits tells -0 from 0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(stored), *c.bits);
            // Underflow and inexact are left out because tiny or rounded values may raise them
            // without being faults.
            EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
        } catch (const Numbers::EOverflow& e) {
            EXPECT_FALSE(c.bits);
            EXPECT_STREQ(e.what(), "Floating point overflow");
            EXPECT_EQ(stored, 7.0);  // the double keeps its value
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
        }
    }
}

}  // namespace
