// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-bit integer of the processors whose compiler has none: the same
// results as the compiler's own where there is one, and the identities of
// division everywhere.
#include "numbers/internal/PortableUInt128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using Numbers::PortableUInt128;

// PortableUInt128 is checked in three ways, with values built from two 64-bit halves. A table pins
// results at chosen edges such as carries, borrows and shifts across the halves. Random operands
// then test that quotient and remainder rebuild the dividend, and where the compiler has a 128-bit
// type, each operation is compared with it. The generators have fixed seeds, so a failure comes
// back on the next run.
PortableUInt128 Wide(std::uint64_t high, std::uint64_t low)
{
    return PortableUInt128::FromHalves(high, low);
}

// This is 2^64 - 1, so Wide(Ones, Ones) is 2^128 - 1, the largest value.
constexpr std::uint64_t Ones = ~std::uint64_t{0};

TEST(PortableUInt128, KnownResults)
{
    struct Case {
        const char* what;
        PortableUInt128 result, expected;
    };
    // In the cross terms row, 3 × 7 belongs to 2^128 and drops out, the high half is 3 × 11 + 5 ×
    // 7 = 68 and the low half is 55. In the row for 2^127 / 5^27 the quotient exceeds 2^64, so its
    // high half is 1.
    const Case cases[] = {
        {"carry into the high half", Wide(0, Ones) + 1u, Wide(1, 0)},
        {"wraps at 2^128", Wide(Ones, Ones) + 1u, Wide(0, 0)},
        {"borrow from the high half", Wide(1, 0) - 1u, Wide(0, Ones)},
        {"wraps below zero", PortableUInt128(0u) - 1u, Wide(Ones, Ones)},
        {"negative int wraps", PortableUInt128(-1), Wide(Ones, Ones)},
        {"(2^64 - 1)^2", PortableUInt128::Product(Ones, Ones), Wide(Ones - 1, 1)},
        {"cross terms", Wide(3, 5) * Wide(7, 11), Wide(3 * 11 + 5 * 7, 55)},
        {"shift by 0", Wide(1, 2) << 0, Wide(1, 2)},
        {"shift across", Wide(0, 0x8000000000000001) << 1, Wide(1, 2)},
        {"shift by 64", Wide(0, 5) << 64, Wide(5, 0)},
        {"shift by 127", PortableUInt128(1u) << 127, Wide(0x8000000000000000, 0)},
        {"right across", Wide(1, 0) >> 1, Wide(0, 0x8000000000000000)},
        {"right by 127", Wide(Ones, 0) >> 127, Wide(0, 1)},
        {"2^128 - 1 / 3", Wide(Ones, Ones) / 3u, Wide(0x5555555555555555, 0x5555555555555555)},
        {"2^127 / 5^27", Wide(0x8000000000000000, 0) / 7450580596923828125u,
         Wide(1, 4389219009585806480u)},
        {"remainder of 2^127 / 5^27", Wide(0x8000000000000000, 0) % 7450580596923828125u,
         Wide(0, 6948229008852855728u)},
        {"a 128-bit divisor", Wide(Ones, Ones) / Wide(1, 0), Wide(0, Ones)},
        {"a divisor above the dividend", Wide(1, 0) / Wide(1, 1), Wide(0, 0)},
        {"equal", Wide(7, 9) / Wide(7, 9), Wide(0, 1)},
    };
    // Comparing the halves as plain 64-bit numbers does not depend on the class's own equality,
    // and a failure prints both values.
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.High(), c.expected.High()) << c.what;
        EXPECT_EQ(c.result.Low(), c.expected.Low()) << c.what;
    }
    // The high half decides first: here the left side is greater although its low half is smaller.
    EXPECT_TRUE(Wide(1, 0) > Wide(0, Ones));
    EXPECT_TRUE(Wide(0, 1) < Wide(0, 2));
    EXPECT_EQ(CountLeadingZeros(Wide(0, 0)), 128);
    EXPECT_EQ(CountLeadingZeros(Wide(0, 1)), 127);
    EXPECT_EQ(CountLeadingZeros(Wide(1, 0)), 63);
    EXPECT_EQ(static_cast<std::uint64_t>(Wide(1, 2)), 2u);
}

// Operands of every length, so that each of the division's ways is taken:
// both halves of 64 bits, a divisor of 32 bits, and the long division.
PortableUInt128 RandomOperand(std::mt19937_64& random)
{
    // The length runs from 0 to 128. Length 32, for example, shifts right by 96 and leaves at most
    // 32 bits. Length 0 would need a shift by 128, the full width, so zero is returned separately.
    const auto bits = static_cast<int>(random() % 129);
    const PortableUInt128 v = Wide(random(), random());
    return bits == 0 ? PortableUInt128(0u) : v >> (128 - bits);
}

TEST(PortableUInt128, DivisionAndMultiplicationAgree)
{
    std::mt19937_64 random(128);
    for (int i = 0; i < 200000; ++i) {
        const PortableUInt128 n = RandomOperand(random);
        const PortableUInt128 d = RandomOperand(random);
        if (d == 0u) continue;
        const auto [q, r] = PortableUInt128::Divide(n, d);
        // A remainder below the divisor rules out a quotient that is too small, which the identity
        // alone would accept.
        ASSERT_TRUE(r < d);
        ASSERT_TRUE(q * d + r == n)
            << n.High() << ":" << n.Low() << " / " << d.High() << ":" << d.Low();
        // No wrap: q × d <= n.
        ASSERT_TRUE(d == 1u || q <= n / d);
    }
}

#if defined(__SIZEOF_INT128__)
__extension__ using Builtin = unsigned __int128;

Builtin ToBuiltin(PortableUInt128 v)
{
    // The high half is widened before the shift, as shifting a 64-bit value by 64 is undefined.
    return (static_cast<Builtin>(v.High()) << 64) | v.Low();
}

TEST(PortableUInt128, AgreesWithTheCompilersType)
{
    std::mt19937_64 random(64);
    for (int i = 0; i < 200000; ++i) {
        const PortableUInt128 a = RandomOperand(random);
        const PortableUInt128 b = RandomOperand(random);
        const Builtin x = ToBuiltin(a);
        const Builtin y = ToBuiltin(b);
        // The count stays within 0 to 127 because the built-in type's shift by 128 is undefined.
        const int s = static_cast<int>(random() % 128);
        ASSERT_TRUE(ToBuiltin(a + b) == x + y);
        // When b is larger than a, both sides wrap modulo 2^128, so no ordering of the operands is
        // needed.
        ASSERT_TRUE(ToBuiltin(a - b) == x - y);
        ASSERT_TRUE(ToBuiltin(a * b) == x * y);
        ASSERT_TRUE(ToBuiltin(a << s) == x << s);
        ASSERT_TRUE(ToBuiltin(a >> s) == x >> s);
        // One factor is widened first, or the built-in product would keep only its low 64 bits.
        ASSERT_TRUE(ToBuiltin(PortableUInt128::Product(a.Low(), b.Low())) ==
                    static_cast<Builtin>(a.Low()) * b.Low());
        ASSERT_EQ(a < b, x < y);
        // RandomOperand can return zero, and the built-in division by zero is undefined.
        if (y != 0) {
            ASSERT_TRUE(ToBuiltin(a / b) == x / y);
            ASSERT_TRUE(ToBuiltin(a % b) == x % y);
        }
    }
}
#endif

}  // namespace
