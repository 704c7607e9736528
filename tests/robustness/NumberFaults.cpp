// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point faults of the number rules, built once without and once
// with optimisation: a fault is raised at the operation that causes it, the
// destination keeps its value, and nothing the optimiser knows about the
// constants involved folds the fault away or moves the operation past its
// check. Underflow and inexact results never fault.
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "support/FloatEnvironmentTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using Numbers::Extended;

enum class Fault { None, Invalid, ZeroDivide, Overflow };

// Runs the operation and tells which fault it raised, checking its message.
Fault FaultOf(const std::function<void()>& operation)
{
    try {
        operation();
        return Fault::None;
    } catch (const Numbers::EInvalidOp& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
        Numbers::ResetFloatEnvironment();
        return Fault::Invalid;
    } catch (const Numbers::EZeroDivide& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
        Numbers::ResetFloatEnvironment();
        return Fault::ZeroDivide;
    } catch (const Numbers::EOverflow& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
        Numbers::ResetFloatEnvironment();
        return Fault::Overflow;
    }
}

class NumberFaults : public FloatEnvironmentTest {
protected:
    // After a fault and the reset, ordinary arithmetic works again.
    void TearDown() override
    {
        EXPECT_EQ(Numbers::Add(1.0L, 2.0L), 3.0L);
        EXPECT_EQ(Numbers::StoreDouble(Numbers::Div(1.0L, 4.0L)), 0.25);
        FloatEnvironmentTest::TearDown();
    }
};

// Constants written as long double, exact whatever long double is (the x87's
// own or a wider one): every one of them has at most 64 significant bits.
constexpr long double kLargestExtended = 0x1.fffffffffffffffep16383L;
constexpr long double kTwo63 = 9223372036854775808.0L;
// The double range ends half a unit in the last place above DBL_MAX; that
// midpoint itself rounds to even, away from DBL_MAX, and overflows.
constexpr long double kDoubleMidpoint = static_cast<long double>(DBL_MAX) + 0x1p970L;

struct StoreCase {
    const char* name;
    Extended value;
    Fault fault;
    double stored;  // when no fault
};

TEST_F(NumberFaults, StoreIntoADoubleOverflowsOnlyBeyondTheDoubleRange)
{
    const StoreCase cases[] = {
        {"1E400", 1e400L, Fault::Overflow, 0},
        {"-1E400", -1e400L, Fault::Overflow, 0},
        {"the largest extended", kLargestExtended, Fault::Overflow, 0},
        {"the midpoint above DBL_MAX", kDoubleMidpoint, Fault::Overflow, 0},
        {"just below that midpoint", kDoubleMidpoint - 0x1p960L, Fault::None, DBL_MAX},
        {"DBL_MAX", DBL_MAX, Fault::None, DBL_MAX},
        {"1E-400 underflows to zero", 1e-400L, Fault::None, 0.0},
        {"-1E-400 underflows to minus zero", -1e-400L, Fault::None, -0.0},
        {"a subnormal double", 0x1p-1074L, Fault::None, 0x1p-1074},
        {"below half the smallest subnormal", 0x1p-1076L, Fault::None, 0.0},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        double destination = 12.5;
        EXPECT_EQ(FaultOf([&] { destination = Numbers::StoreDouble(c.value); }), c.fault);
        if (c.fault == Fault::None) {
            EXPECT_EQ(destination, c.stored);
            EXPECT_EQ(std::signbit(destination), std::signbit(c.stored));
        } else {
            EXPECT_EQ(destination, 12.5);
        }
    }
}

// -2^63 + 0.5 = -(2^64 - 1) × 2^-1: all 64 significand bits set. Built from
// its bits at run time, so that no constant folding can round it; the other
// side, -2^63 - 0.5, needs 65 bits and has no extended value at all.
Extended MinusTwo63PlusHalf()
{
    return Numbers::ExtendedBits::Normal(~std::uint64_t{0}, -1).WithSign(true).Value();
}

struct RoundCase {
    const char* name;
    Extended value;
    Fault fault;
    std::int64_t rounded;
};

TEST_F(NumberFaults, RoundingFaultsExactlyOutsideThe64BitRange)
{
    const RoundCase cases[] = {
        {"2^63", kTwo63, Fault::Invalid, 0},
        {"2^63 - 0.5 rounds up to 2^63", kTwo63 - 0.5L, Fault::Invalid, 0},
        {"2^63 - 1", kTwo63 - 1, Fault::None, INT64_MAX},
        {"-2^63", -kTwo63, Fault::None, INT64_MIN},
        {"-2^63 + 0.5, a tie, rounds to even, -2^63", MinusTwo63PlusHalf(), Fault::None, INT64_MIN},
        {"-2^63 - 1", -kTwo63 - 1, Fault::Invalid, 0},
        {"1E19", 1e19L, Fault::Invalid, 0},
        {"-1E300", -1e300L, Fault::Invalid, 0},
        {"the largest extended", kLargestExtended, Fault::Invalid, 0},
        {"2.5", 2.5L, Fault::None, 2},
        {"-3.5", -3.5L, Fault::None, -4},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t destination = 77;
        EXPECT_EQ(FaultOf([&] { destination = Numbers::RoundHalfEven(c.value); }), c.fault);
        EXPECT_EQ(destination, c.fault == Fault::None ? c.rounded : 77);

        std::string caption = "old";
        EXPECT_EQ(FaultOf([&] { caption = Numbers::FormatRounded(c.value); }), c.fault);
        EXPECT_EQ(caption,
                  c.fault == Fault::None ? Numbers::FormatReal(Extended(c.rounded)) : "old");
    }
}

struct ArithmeticCase {
    const char* name;
    std::function<Extended()> operation;
    Fault fault;
};

TEST_F(NumberFaults, ArithmeticFaultsAtTheOperation)
{
    const ArithmeticCase cases[] = {
        {"1 / 0", [] { return Numbers::Div(1.0L, 0.0L); }, Fault::ZeroDivide},
        {"-1 / 0", [] { return Numbers::Div(-1.0L, 0.0L); }, Fault::ZeroDivide},
        {"1 / -0", [] { return Numbers::Div(1.0L, -0.0L); }, Fault::ZeroDivide},
        {"0 / 0", [] { return Numbers::Div(0.0L, 0.0L); }, Fault::Invalid},
        {"-0 / 0", [] { return Numbers::Div(-0.0L, 0.0L); }, Fault::Invalid},
        {"largest / 0.5", [] { return Numbers::Div(kLargestExtended, 0.5L); }, Fault::Overflow},
        {"1E4000 / 1E-4000", [] { return Numbers::Div(1e4000L, 1e-4000L); }, Fault::Overflow},
        {"largest * 2", [] { return Numbers::Mul(kLargestExtended, 2.0L); }, Fault::Overflow},
        {"largest + largest", [] { return Numbers::Add(kLargestExtended, kLargestExtended); },
         Fault::Overflow},
        {"-largest - largest", [] { return Numbers::Sub(-kLargestExtended, kLargestExtended); },
         Fault::Overflow},
        {"DBL_MAX * DBL_MAX fits the extended range", [] { return Numbers::Mul(DBL_MAX, DBL_MAX); },
         Fault::None},
        {"1E300 / 1E-300 fits the extended range", [] { return Numbers::Div(1e300L, 1e-300L); },
         Fault::None},
        {"underflow to zero", [] { return Numbers::Mul(LDBL_MIN, LDBL_MIN); }, Fault::None},
        {"a subnormal result", [] { return Numbers::Div(LDBL_MIN, 4.0L); }, Fault::None},
        {"0 / 5", [] { return Numbers::Div(0.0L, 5.0L); }, Fault::None},
        {"an inexact quotient", [] { return Numbers::Div(1.0L, 3.0L); }, Fault::None},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.name);
        Extended destination = 42;
        EXPECT_EQ(FaultOf([&] { destination = c.operation(); }), c.fault);
        if (c.fault != Fault::None) {
            EXPECT_EQ(destination, 42);
        }
    }
}

TEST_F(NumberFaults, ResultsOfOperationsThatDoNotFaultAreExact)
{
    EXPECT_EQ(Numbers::Div(1.0L, 3.0L), 1.0L / 3.0L);
    // The exact product, 106 bits, rounded once to the format.
    EXPECT_EQ(Numbers::Mul(DBL_MAX, DBL_MAX),
              Extended(static_cast<long double>(DBL_MAX) * static_cast<long double>(DBL_MAX)));
    EXPECT_EQ(Numbers::Mul(LDBL_MIN, LDBL_MIN), 0.0L);
    EXPECT_EQ(Numbers::Div(LDBL_MIN, 4.0L), LDBL_MIN / 4);
    // 2^64 + 1 needs 65 bits: rounded to the 64-bit significand, ties to even.
    EXPECT_EQ(Numbers::Add(0x1p64L, 1.0L), 0x1p64L);
    EXPECT_EQ(Numbers::Add(0x1p63L, 1.0L), 0x1p63L + 1);
}

// A chain like the sections': a quotient that fits the extended range but not
// a double faults only at its store.
TEST_F(NumberFaults, AQuotientBeyondTheDoubleRangeFaultsAtItsStore)
{
    double period = 3.0;
    Extended quotient = 0;
    EXPECT_EQ(FaultOf([&] { quotient = Numbers::Div(1e300, 1e-300); }), Fault::None);
    EXPECT_EQ(FaultOf([&] { period = Numbers::StoreDouble(quotient); }), Fault::Overflow);
    EXPECT_EQ(period, 3.0);
}

}  // namespace
