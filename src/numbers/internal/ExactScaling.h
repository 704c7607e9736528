// SPDX-License-Identifier: GPL-3.0-or-later
// Exact arithmetic with powers of ten for values far from 1, where the
// extended format cannot hold the power: a product m × 2^e × 10^n rounded once
// to the extended format, and exact comparisons with powers of ten.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/Extended.h"
#include "numbers/internal/Assert.h"
#include "numbers/internal/Int128.h"
#include "numbers/internal/PowersOfTen.h"

#include <bit>
#include <cstdint>

namespace Numbers::Exact {

enum class Scaled { Finite, Overflow };

// m × 2^e × 10^n (m > 0) rounded once to the extended format, to nearest
// with ties to even, subnormal results included. On Overflow, `out` is not
// written. Holds for any m, e, n; the work grows with |n|.
Scaled ScaleByPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t n, Extended& out);

// The sign of m × 2^e − 10^j (m > 0, |j| up to about 11000): -1, 0 or 1.
// Far beyond that the big integers' capacity stops the program.
int CompareWithPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t j);

// CompareWithPowerOfTen for m with its top bit set, done in 128-bit integer
// arithmetic when |j| <= 27 and by the general routine otherwise.
inline int CompareNormalisedWithPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t j)
{
    VELTRANO_NUMBERS_ASSERT((m >> 63) != 0);
    if (j >= 0 && j <= LargestFiveExponent) {
        // m × 2^(e-j) against 5^j, where 5^j < 2^63 <= m.
        const std::int64_t d = e - j;
        if (d >= 0) return 1;
        if (d <= -64) return -1;
        const UInt128 rhs = static_cast<UInt128>(PowersOfFive[j]) << -d;
        return m < rhs ? -1 : (m == rhs ? 0 : 1);
    }
    if (j < 0 && j >= -LargestFiveExponent) {
        // m × 5^k × 2^(e+k) against 1; m × 5^k >= 5 is never a power of two.
        const std::int64_t k = -j;
        const std::int64_t t = e + k;
        if (t >= 0) return 1;
        if (t <= -128) return -1;
        const UInt128 a = static_cast<UInt128>(m) * PowersOfFive[k];
        return a < (static_cast<UInt128>(1) << -t) ? -1 : 1;
    }
    return CompareWithPowerOfTen(m, e, j);
}

// A value significand × 2^exponent with the top bit of the significand set.
struct Significand {
    std::uint64_t bits;
    std::int64_t exponent;
};

// (q + f) × 2^scale rounded to 64 significant bits, ties to even, where f is
// a fraction below one, nonzero exactly when `sticky`; q > 0, and q has at
// least 65 bits when sticky.
inline Significand RoundToSignificand(UInt128 q, bool sticky, std::int64_t scale)
{
    VELTRANO_NUMBERS_ASSERT(q != 0u);
    VELTRANO_NUMBERS_ASSERT(!sticky || (q >> 64) != 0u);
    const int length = 128 - CountLeadingZeros(q);
    if (length <= 64)
        return {static_cast<std::uint64_t>(q) << (64 - length), scale - (64 - length)};
    const int dropped = length - 64;
    auto bits = static_cast<std::uint64_t>(q >> dropped);
    const UInt128 rest = q & ((static_cast<UInt128>(1) << dropped) - 1);
    const UInt128 half = static_cast<UInt128>(1) << (dropped - 1);
    scale += dropped;
    if (rest > half || (rest == half && (sticky || (bits & 1u) != 0))) {
        if (++bits == 0) {
            bits = std::uint64_t{1} << 63;
            ++scale;
        }
    }
    return {bits, scale};
}

// m × 2^e × 10^n (m > 0, |n| <= 27) rounded once to a 64-bit significand: the
// same bits as one x87 multiplication or division by the exact power 10^|n|,
// for results in the normal range.
inline Significand ScaleByExactPowerOfTen(std::uint64_t m, std::int64_t e, int n)
{
    VELTRANO_NUMBERS_ASSERT(m != 0);
    VELTRANO_NUMBERS_ASSERT(n >= -LargestExactPowerOfTen && n <= LargestExactPowerOfTen);
    const int lead = std::countl_zero(m);
    m <<= lead;
    e -= lead;
    if (n >= 0) return RoundToSignificand(static_cast<UInt128>(m) * PowersOfFive[n], false, e + n);
    // (m × 2^64) / 5^k has at least 65 bits: m >= 2^63 and 5^k < 2^63.
    const std::uint64_t five = PowersOfFive[-n];
    const UInt128 numerator = static_cast<UInt128>(m) << 64;
    const UInt128 q = numerator / five;
    return RoundToSignificand(q, q * five != numerator, e - 64 + n);
}

}  // namespace Numbers::Exact
