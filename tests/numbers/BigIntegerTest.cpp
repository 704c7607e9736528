// SPDX-License-Identifier: GPL-3.0-or-later
// The big integer of the exact arithmetic: products, shifts, the long
// division (with its rare add-back step) and comparison, and the capacity
// check that stops the program instead of writing past the limbs.
#include "numbers/internal/BigInteger.h"
#include "numbers/internal/ExactScaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Numbers::BigInteger;
using Numbers::UInt128;

std::vector<std::uint64_t> LimbsOf(const BigInteger& x)
{
    std::vector<std::uint64_t> limbs;
    for (int i = 0; i < x.Size(); ++i) limbs.push_back(x.Limb(i));
    return limbs;
}

UInt128 Wide(std::uint64_t high, std::uint64_t low)
{
    return (static_cast<UInt128>(high) << 64) | low;
}

TEST(BigInteger, ProductsAndShiftsCarryAcrossLimbs)
{
    BigInteger square(~std::uint64_t{0});
    square.MultiplySmall(~std::uint64_t{0});  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    EXPECT_EQ(LimbsOf(square), (std::vector<std::uint64_t>{0x1, 0xfffffffffffffffe}));

    // 5^54 needs two steps of the largest power of five a limb holds.
    BigInteger five54(std::uint64_t{1});
    five54.MultiplyByPowerOfFive(54);
    EXPECT_EQ(LimbsOf(five54),
              (std::vector<std::uint64_t>{0x6664242d97d9f649, 0x29c30f1029939b14}));

    BigInteger five100(std::uint64_t{1});
    five100.MultiplyByPowerOfFive(100);
    EXPECT_EQ(LimbsOf(five100), (std::vector<std::uint64_t>{0xcaab24308a82e8f1, 0xbf38ace408e211a7,
                                                            0x37ceb0b2784c4ce0, 0x1249ad2594c}));
    EXPECT_EQ(five100.BitLength(), 233);

    five100.ShiftLeft(130);  // two whole limbs and two bits
    EXPECT_EQ(LimbsOf(five100),
              (std::vector<std::uint64_t>{0x0, 0x0, 0x2aac90c22a0ba3c4, 0xfce2b3902388469f,
                                          0xdf3ac2c9e1313382, 0x4926b496530}));
    EXPECT_EQ(five100.BitLength(), 363);
    EXPECT_TRUE(five100.Bit(130));
    EXPECT_FALSE(five100.Bit(129));
    EXPECT_FALSE(five100.AnyBitBelow(130));
    EXPECT_TRUE(five100.AnyBitBelow(131));
    EXPECT_EQ(five100.WordAt(130), 0xcaab24308a82e8f1);

    EXPECT_EQ(BigInteger(std::uint64_t{0}).BitLength(), 0);
    EXPECT_EQ(BigInteger::FromLimbs({5, 0, 0}).Size(), 1);  // top zero limbs dropped
}

TEST(BigInteger, DivisionAgreesWithTheCompilersWithin128Bits)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Dividends and divisors of one or two limbs, often with a short top
        // limb so that the normalising shift matters.
        const UInt128 a = Wide(random() >> (random() % 64), random());
        const UInt128 b = i % 2 == 0 ? Wide(random() >> (random() % 64), random())
                                     : UInt128{random() >> (random() % 64)};
        if (b == 0) continue;
        const BigInteger::Quotient q = Divide(BigInteger(a), BigInteger(b));
        ASSERT_TRUE(q.value == a / b);
        ASSERT_EQ(q.remainder, a % b != 0);
    }
}

struct DivisionCase {
    const char* what;
    BigInteger a, b;
    UInt128 quotient;
    bool remainder;
};

TEST(BigInteger, LongDivision)
{
    const BigInteger b3 = BigInteger::FromLimbs({1, 0, 1});  // 2^128 + 1
    const DivisionCase cases[] = {
        // The estimate from the top limbs is one too large even after its
        // correction: only adding the divisor back gives the right quotient.
        {"2^192 / (2^128 + 1), with the add-back", BigInteger::FromLimbs({0, 0, 0, 1}), b3,
         0xffffffffffffffff, true},
        {"2^255 / (2^128 + 1), with the add-back",
         BigInteger::FromLimbs({0, 0, 0, 0x8000000000000000}), b3,
         Wide(0x7fffffffffffffff, 0xffffffffffffffff), true},
        {"an exact quotient of two limbs",
         BigInteger::FromLimbs({0, 0x123456789abcdef, 0, 0x123456789abcdef}), b3,
         Wide(0x123456789abcdef, 0), false},
        {"a dividend below the divisor", BigInteger(std::uint64_t{5}), b3, 0, true},
        {"zero", BigInteger(std::uint64_t{0}), b3, 0, false},
    };
    for (const DivisionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BigInteger::Quotient q = Divide(c.a, c.b);
        EXPECT_TRUE(q.value == c.quotient) << static_cast<std::uint64_t>(q.value >> 64) << " "
                                           << static_cast<std::uint64_t>(q.value);
        EXPECT_EQ(q.remainder, c.remainder);
    }
}

TEST(BigInteger, Comparison)
{
    const BigInteger x = BigInteger::FromLimbs({1, 2, 3});
    struct Case {
        BigInteger a, b;
        int sign;
    };
    const Case cases[] = {
        {x, BigInteger::FromLimbs({1, 2, 3}), 0},
        {x, BigInteger::FromLimbs({0, 2, 3}), 1},       // the lowest limb decides
        {x, BigInteger::FromLimbs({1, 2, 4}), -1},      // the top limb decides
        {x, BigInteger::FromLimbs({~0ull, ~0ull}), 1},  // more limbs
        {BigInteger(std::uint64_t{0}), BigInteger(std::uint64_t{1}), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compare(c.a, c.b), c.sign);
        EXPECT_EQ(Compare(c.b, c.a), -c.sign);
    }
}

// What the program never asks for stops it with a message, cleanly: no
// write past the limbs, no wrong result.
TEST(BigIntegerDeathTest, BeyondTheCapacityTheProgramStops)
{
    // Threadsafe, unless the run asks for a style: under qemu-user (the arm64
    // run) the child cannot be a new exec of the test and the run asks for "fast".
    if (std::getenv("GTEST_DEATH_TEST_STYLE") == nullptr)
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 10^20000 needs 5^20000, about 726 limbs: twice the exponents the
    // program compares with.
    EXPECT_DEATH(Numbers::Exact::CompareWithPowerOfTen(1, 0, 20000), "capacity exceeded");
    EXPECT_DEATH(Numbers::Exact::CompareWithPowerOfTen(1, 0, -20000), "capacity exceeded");
    EXPECT_DEATH(
        {
            BigInteger x(std::uint64_t{1});
            x.ShiftLeft(std::int64_t{64} * BigInteger::Capacity);
        },
        "capacity exceeded");
    EXPECT_DEATH(Divide(BigInteger::FromLimbs({0, 0, 1}), BigInteger(std::uint64_t{1})),
                 "quotient of 2\\^128 or more");
    EXPECT_DEATH(Divide(BigInteger(std::uint64_t{1}), BigInteger(std::uint64_t{0})),
                 "division by zero");
}

TEST(BigInteger, TheCapacityHoldsTheLargestOperandThatScalingLetsThrough)
{
    // A full 64-bit number times 5^11000, and the same number shifted past
    // 5^11000 as the division by it shifts its dividend.
    BigInteger product(~std::uint64_t{0});
    product.MultiplyByPowerOfFive(11000);
    EXPECT_LE(product.Size(), BigInteger::Capacity);
    BigInteger divisor(std::uint64_t{1});
    divisor.MultiplyByPowerOfFive(11000);
    BigInteger dividend(~std::uint64_t{0});
    dividend.ShiftLeft(divisor.BitLength() + 2);
    EXPECT_LE(dividend.Size(), BigInteger::Capacity);
    EXPECT_EQ(Divide(dividend, divisor).value >> 67, 0u);
}

}  // namespace
