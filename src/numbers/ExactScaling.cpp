// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/internal/ExactScaling.h"

#include "numbers/ExtendedBits.h"
#include "numbers/internal/Assert.h"
#include "numbers/internal/BigInteger.h"

#include <algorithm>
#include <bit>

namespace Numbers::Exact {
namespace {

constexpr std::int64_t SmallestSubnormalExponent = ExtendedBits::SmallestBitExponent;
constexpr std::int64_t LargestExponent = ExtendedBits::LargestTopBitExponent;

// (q + f) × 2^scale rounded once to the extended format, where f is a fraction
// below one, nonzero exactly when `sticky`. When sticky, q must carry at least
// two bits below the kept ones (callers give 66 significant bits or more).
Scaled RoundToExtended(const BigInteger& q, std::int64_t scale, bool sticky, Extended& out)
{
    const std::int64_t length = q.BitLength();
    VELTRANO_NUMBERS_ASSERT(!sticky || length >= 66);
    if (length == 0) {
        out = 0.0L;
        return Scaled::Finite;
    }
    const std::int64_t top = length - 1 + scale;
    if (top > LargestExponent) return Scaled::Overflow;
    std::int64_t lsb = std::max(top - 63, SmallestSubnormalExponent);
    const std::int64_t dropped = lsb - scale;
    std::uint64_t r;
    if (dropped <= 0) {
        r = q.WordAt(0) << -dropped;  // q has at most 64 - (-dropped) bits here
    } else if (dropped > length) {
        r = 0;  // below half of the smallest subnormal
    } else {
        r = q.WordAt(dropped);  // at most 64 bits remain: lsb >= top - 63
        const bool half = q.Bit(dropped - 1);
        const bool below = sticky || q.AnyBitBelow(dropped - 1);
        if (half && (below || (r & 1u) != 0)) {
            ++r;
            if (r == 0) {  // carried out of 64 bits: 2^64 = 2^63 × 2
                r = std::uint64_t{1} << 63;
                ++lsb;
            }
        }
    }
    if (r == 0) {
        out = 0.0L;
        return Scaled::Finite;
    }
    if ((r & ExtendedBits::IntegerBit) == 0) {  // subnormal: lsb is the smallest exponent
        out = ExtendedBits::Subnormal(r).Value();
        return Scaled::Finite;
    }
    if (lsb + 63 > LargestExponent) return Scaled::Overflow;
    out = ExtendedBits::Normal(r, lsb).Value();
    return Scaled::Finite;
}

std::int64_t BitLength(std::uint64_t m)
{
    return 64 - std::countl_zero(m);
}

// A cheap bound of floor(log2(m × 2^e × 10^n)), off by at most 2.
std::int64_t EstimatedTopBit(std::uint64_t m, std::int64_t e, std::int64_t n)
{
    // log2(10) = 3.32192809488736...
    const std::int64_t bitsOfPower = n * 3321928095 / 1000000000;
    return BitLength(m) - 1 + e + bitsOfPower;
}

}  // namespace

Scaled ScaleByPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t n, Extended& out)
{
    VELTRANO_NUMBERS_ASSERT(m != 0);
    // For e within the extended format's exponents (|e| below 16600, as for
    // every extended value and every digits' integer), a power beyond 10^±11000
    // takes the value out of range either way; the cut also bounds the big
    // integers below to the fixed capacity whatever e is.
    constexpr std::int64_t Far = 11000;
    if (n > Far || (n > 0 && EstimatedTopBit(m, e, std::min(n, Far)) > LargestExponent + 3))
        return Scaled::Overflow;
    if (n < -Far ||
        (n < 0 && EstimatedTopBit(m, e, std::max(n, -Far)) < SmallestSubnormalExponent - 4)) {
        out = 0.0L;
        return Scaled::Finite;
    }
    if (n >= 0) {
        BigInteger x(m);
        x.MultiplyByPowerOfFive(n);
        return RoundToExtended(x, e + n, false, out);
    }
    // (m × 2^shift) / 5^k with m's top bit set: a quotient of 66 or 67 bits
    // and a sticky remainder, enough for one correct rounding.
    const std::int64_t k = -n;
    const int lead = std::countl_zero(m);
    BigInteger divisor(std::uint64_t{1});
    divisor.MultiplyByPowerOfFive(k);
    const std::int64_t shift = divisor.BitLength() + 2;
    BigInteger dividend(m << lead);
    dividend.ShiftLeft(shift);
    const BigInteger::Quotient q = Divide(dividend, divisor);
    const std::int64_t scale = e - lead - k - shift;
    return RoundToExtended(BigInteger(q.value), scale, q.remainder, out);
}

int CompareWithPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t j)
{
    VELTRANO_NUMBERS_ASSERT(m != 0);
    // Normalise so that the top bit of m is set.
    const int lead = std::countl_zero(m);
    m <<= lead;
    e -= lead;
    if (j >= -LargestFiveExponent && j <= LargestFiveExponent)
        return CompareNormalisedWithPowerOfTen(m, e, j);
    // General case: A × 2^a against B × 2^b.
    BigInteger a(m);
    BigInteger b(std::uint64_t{1});
    std::int64_t ea = e;
    std::int64_t eb = 0;
    if (j >= 0) {
        b.MultiplyByPowerOfFive(j);
        eb = j;
    } else {
        a.MultiplyByPowerOfFive(-j);
        ea = e - j;
    }
    const std::int64_t ta = a.BitLength() + ea;
    const std::int64_t tb = b.BitLength() + eb;
    if (ta != tb) return ta < tb ? -1 : 1;
    if (ea >= eb)
        a.ShiftLeft(ea - eb);
    else
        b.ShiftLeft(eb - ea);
    return Compare(a, b);
}

}  // namespace Numbers::Exact
