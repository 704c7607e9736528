// SPDX-License-Identifier: GPL-3.0-or-later
// The exact products and comparisons with powers of ten that ParseReal and
// FormatReal use far from 1.
#include "numbers/internal/ExactScaling.h"
#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "numbers/internal/HeldArithmetic.h"
#include "numbers/internal/PowersOfTen.h"
#include "support/FloatEnvironmentTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

using Numbers::ExtendedBits;
using Numbers::Exact::CompareWithPowerOfTen;
using Numbers::Exact::ScaleByPowerOfTen;
using Numbers::Exact::Scaled;

std::string BitsOf(Numbers::Extended x)
{
    return ExtendedBits::Of(x).Hex();
}

// The x87 unit is the reference: each case runs in the program's environment.
using ExactScaling = FloatEnvironmentTest;

// Where 10^n is exact, one multiplication or division of the x87 unit gives
// the product rounded once: the exact arithmetic must give the same bits.
TEST_F(ExactScaling, AgreesWithTheX87WhereThePowerIsExact)
{
    // 10^n by n multiplications by 10, each exact up to 10^27; no long
    // double literal, which is a double on some processors.
    Numbers::Extended powers[28] = {1};
    for (int n = 1; n < 28; ++n) powers[n] = Numbers::HeldArithmetic::Mul(powers[n - 1], 10);
    std::mt19937_64 random(99);
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t m = random() >> (random() % 64);
        if (m == 0) continue;
        const int e = static_cast<int>(random() % 201) - 100;
        const int n = static_cast<int>(random() % 55) - 27;
        // One multiplication or division, rounded once, as the module does it.
        const int lead = std::countl_zero(m);
        const Numbers::Extended x = ExtendedBits::Normal(m << lead, e - lead).Value();  // exact
        const Numbers::Extended p = powers[n < 0 ? -n : n];
        const Numbers::Extended expected =
            n >= 0 ? Numbers::HeldArithmetic::Mul(x, p) : Numbers::HeldArithmetic::Div(x, p);
        Numbers::Extended actual = 0;
        ASSERT_EQ(ScaleByPowerOfTen(m, e, n, actual), Scaled::Finite);
        ASSERT_EQ(BitsOf(actual), BitsOf(expected)) << m << " * 2^" << e << " * 10^" << n;
    }
}

TEST_F(ExactScaling, RangeEdges)
{
    struct Case {
        std::uint64_t m;
        std::int64_t e, n;
        const char* bits;  // nullptr: overflow
    };
    const Case cases[] = {
        {1, 0, 4933, nullptr},  // 10^4933 > max
        {1, 0, 4932, "7ffed72cb2a95c7ef6cd"},
        {1, 0, 4931, "7ffbac23c22116cbf8a4"},
        {1, 0, -4951, "00000000000000000000"},  // below half the smallest subnormal
        {2, 0, -4951, "00000000000000000001"},
        {1, -16445, 0, "00000000000000000001"},
        {1, -16446, 1, "00000000000000000005"},  // 5 × 2^-16445 exactly
        {1, 0, 1000000, nullptr},
        {1, 0, -1000000, "00000000000000000000"},
        {0xffffffffffffffff, 16320, 0, "7ffeffffffffffffffff"},
        {0xffffffffffffffff, 16321, 0, nullptr},
    };
    for (const Case& c : cases) {
        Numbers::Extended x = 0;
        const Scaled s = ScaleByPowerOfTen(c.m, c.e, c.n, x);
        SCOPED_TRACE(testing::Message() << c.m << " * 2^" << c.e << " * 10^" << c.n);
        if (c.bits == nullptr) {
            EXPECT_EQ(s, Scaled::Overflow);
        } else {
            ASSERT_EQ(s, Scaled::Finite);
            EXPECT_EQ(BitsOf(x), c.bits);
        }
    }
}

TEST_F(ExactScaling, ComparisonsWithPowersOfTen)
{
    struct Case {
        std::uint64_t m;
        std::int64_t e, j;
        int sign;
    };
    const Case cases[] = {
        {1, 0, 0, 0},
        {10, 0, 1, 0},
        {5, 1, 1, 0},
        {9, 0, 1, -1},
        {11, 0, 1, 1},
        {1, 0, -1, 1},
        {1, -4, -1, -1},
        {1, -3, -1, 1},                     // 1/16 < 0.1 < 1/8
        {7450580596923828125u, 27, 27, 0},  // 5^27 × 2^27 = 10^27
        {7450580596923828125u + 1, 27, 27, 1},
        {7450580596923828125u - 1, 27, 27, -1},
        {1, 133, 40, 1},
        {1, 132, 40, -1},  // 2^133 > 10^40 > 2^132
        {1, -133, -40, -1},
        {1, -132, -40, 1},
        {1, 16383, 4931, 1},
        {1, 16383, 4932, -1},
        {1, -16445, -4951, 1},
        {1, -16445, -4950, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareWithPowerOfTen(c.m, c.e, c.j), c.sign)
            << c.m << " * 2^" << c.e << " vs 10^" << c.j;
}

// The powers of ten the module holds exactly, against 10^n made by n exact
// multiplications by 10.
TEST_F(ExactScaling, TheExactPowersOfTenAreExact)
{
    Numbers::Extended power = 1;
    for (int n = 0; n <= Numbers::LargestExactPowerOfTen; ++n) {
        EXPECT_EQ(BitsOf(Numbers::ExactPowersOfTen[n]), BitsOf(power)) << "10^" << n;
        power = Numbers::HeldArithmetic::Mul(power, 10);
    }
}

// A call that breaks a stated precondition stops the program, naming the
// condition, instead of shifting by the width of a word or reading past a
// table.
TEST(ExactScalingDeathTest, BrokenPreconditionsStopTheProgram)
{
    // Threadsafe, unless the run asks for a style (qemu-user asks for "fast").
    if (std::getenv("GTEST_DEATH_TEST_STYLE") == nullptr)
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Numbers::Exact::RoundToSignificand;
    using Numbers::Exact::ScaleByExactPowerOfTen;
    Numbers::Extended out = 0;
    EXPECT_DEATH(ScaleByExactPowerOfTen(0, 0, 1), "precondition failed: m != 0");
    EXPECT_DEATH(ScaleByExactPowerOfTen(1, 0, 28), "precondition failed: n >= ");
    EXPECT_DEATH(ScaleByExactPowerOfTen(1, 0, -28), "precondition failed: n >= ");
    EXPECT_DEATH(RoundToSignificand(0, false, 0), "precondition failed: q != 0");
    EXPECT_DEATH(RoundToSignificand(1, true, 0), "precondition failed: !sticky");
    EXPECT_DEATH(ScaleByPowerOfTen(0, 0, 30, out), "precondition failed: m != 0");
    EXPECT_DEATH(CompareWithPowerOfTen(0, 0, 30), "precondition failed: m != 0");
    EXPECT_DEATH(Numbers::Exact::CompareNormalisedWithPowerOfTen(1, 0, 1),
                 "precondition failed: \\(m >> 63\\) != 0");
}

}  // namespace
