#include "ExactScaling.h"

#include "X87.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Numbers::Exact {
namespace {

using u128 = unsigned __int128;

// Enough for 5^11000 shifted by a few hundred bits: the largest operand any
// product or quotient below needs once the magnitude checks have passed.
constexpr int Capacity = 420;

// Powers of five that fit 64 bits; 5^27 is the largest.
constexpr std::uint64_t PowerOfFive(int k)
{
    std::uint64_t p = 1;
    for (int i = 0; i < k; ++i) p *= 5;
    return p;
}
constexpr int LargestFiveExponent = 27;

// A non-negative integer of fixed capacity, least significant limb first.
class Big {
public:
    explicit Big(std::uint64_t v = 0)
    {
        limbs_[0] = v;
        size_ = v != 0 ? 1 : 0;
    }

    explicit Big(u128 v)
    {
        limbs_[0] = static_cast<std::uint64_t>(v);
        limbs_[1] = static_cast<std::uint64_t>(v >> 64);
        size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
    }

    int Size() const { return size_; }
    std::uint64_t Limb(int i) const { return i < size_ ? limbs_[i] : 0; }

    std::int64_t BitLength() const
    {
        if (size_ == 0) return 0;
        return std::int64_t{size_ - 1} * 64 + (64 - std::countl_zero(limbs_[size_ - 1]));
    }

    void MultiplySmall(std::uint64_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 p = static_cast<u128>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<std::uint64_t>(p);
            carry = static_cast<std::uint64_t>(p >> 64);
        }
        if (carry != 0) limbs_[size_++] = carry;
    }

    void MultiplyByPowerOfFive(std::int64_t k)
    {
        for (; k >= LargestFiveExponent; k -= LargestFiveExponent) MultiplySmall(PowerOfFive(LargestFiveExponent));
        if (k > 0) MultiplySmall(PowerOfFive(static_cast<int>(k)));
    }

    void ShiftLeft(std::int64_t bits)
    {
        if (size_ == 0 || bits == 0) return;
        const int whole = static_cast<int>(bits / 64);
        const int part = static_cast<int>(bits % 64);
        if (part != 0) {
            std::uint64_t spill = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint64_t next = limbs_[i] >> (64 - part);
                limbs_[i] = (limbs_[i] << part) | spill;
                spill = next;
            }
            if (spill != 0) limbs_[size_++] = spill;
        }
        if (whole != 0) {
            std::memmove(limbs_ + whole, limbs_, sizeof(std::uint64_t) * static_cast<std::size_t>(size_));
            std::fill(limbs_, limbs_ + whole, std::uint64_t{0});
            size_ += whole;
        }
    }

    // Bits lo .. lo+63 as one word.
    std::uint64_t WordAt(std::int64_t lo) const
    {
        const int index = static_cast<int>(lo / 64);
        const int offset = static_cast<int>(lo % 64);
        if (offset == 0) return Limb(index);
        return (Limb(index) >> offset) | (Limb(index + 1) << (64 - offset));
    }

    bool Bit(std::int64_t i) const { return (Limb(static_cast<int>(i / 64)) >> (i % 64)) & 1u; }

    // Whether any of the bits 0 .. count-1 is set.
    bool AnyBitBelow(std::int64_t count) const
    {
        const int whole = static_cast<int>(std::min<std::int64_t>(count / 64, size_));
        for (int i = 0; i < whole; ++i)
            if (limbs_[i] != 0) return true;
        const int part = static_cast<int>(count % 64);
        if (whole < size_ && part != 0 && (limbs_[whole] & ((std::uint64_t{1} << part) - 1)) != 0) return true;
        return false;
    }

    // this -= other, other <= this.
    void Subtract(const Big& other)
    {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t o = other.Limb(i);
            const std::uint64_t d = limbs_[i] - o - borrow;
            borrow = (limbs_[i] < o || (limbs_[i] == o && borrow != 0)) ? 1 : 0;
            limbs_[i] = d;
        }
        Trim();
    }

    friend int Compare(const Big& a, const Big& b)
    {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    void Trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::uint64_t limbs_[Capacity + 2];
    int size_;
};

constexpr std::int64_t SmallestSubnormalExponent = -16445; // 2^-16445
constexpr std::int64_t LargestExponent = 16383;            // 2^16383 <= max < 2^16384

// (q + f) × 2^scale rounded once to the extended format, where f is a fraction
// below one, nonzero exactly when `sticky`. When sticky, q must carry at least
// two bits below the kept ones (callers give 66 significant bits or more).
Scaled RoundToExtended(const Big& q, std::int64_t scale, bool sticky, long double& out)
{
    const std::int64_t length = q.BitLength();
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
        r = q.WordAt(0) << -dropped; // q has at most 64 - (-dropped) bits here
    } else if (dropped > length) {
        r = 0; // below half of the smallest subnormal
    } else {
        r = q.WordAt(dropped); // at most 64 bits remain: lsb >= top - 63
        const bool half = q.Bit(dropped - 1);
        const bool below = sticky || q.AnyBitBelow(dropped - 1);
        if (half && (below || (r & 1u) != 0)) {
            ++r;
            if (r == 0) { // carried out of 64 bits: 2^64 = 2^63 × 2
                r = std::uint64_t{1} << 63;
                ++lsb;
            }
        }
    }
    if (r == 0) {
        out = 0.0L;
        return Scaled::Finite;
    }
    if ((r >> 63) == 0) { // subnormal: lsb is the smallest exponent
        out = X87::FromBits(0, r);
        return Scaled::Finite;
    }
    const std::int64_t biased = lsb + 63 + 16383;
    if (biased >= 0x7FFF) return Scaled::Overflow;
    out = X87::FromBits(static_cast<std::uint16_t>(biased), r);
    return Scaled::Finite;
}

std::int64_t BitLength(std::uint64_t m) { return 64 - std::countl_zero(m); }

// A cheap bound of floor(log2(m × 2^e × 10^n)), off by at most 2.
std::int64_t EstimatedTopBit(std::uint64_t m, std::int64_t e, std::int64_t n)
{
    // log2(10) = 3.32192809488736...
    const std::int64_t tenths = n * 3321928095 / 1000000000;
    return BitLength(m) - 1 + e + tenths;
}

} // namespace

Scaled ScaleByPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t n, long double& out)
{
    constexpr std::int64_t Far = 20000;
    // Beyond these the value is certainly out of range (e stays within the
    // extended format's exponents, a few thousand bits either side).
    if (n > Far || (n > 0 && EstimatedTopBit(m, e, std::min(n, Far)) > LargestExponent + 3)) return Scaled::Overflow;
    if (n < -Far || (n < 0 && EstimatedTopBit(m, e, std::max(n, -Far)) < SmallestSubnormalExponent - 4)) {
        out = 0.0L;
        return Scaled::Finite;
    }
    if (n >= 0) {
        Big x(m);
        x.MultiplyByPowerOfFive(n);
        return RoundToExtended(x, e + n, false, out);
    }
    // m / 5^k by restoring division, 66 quotient bits and a sticky remainder.
    const std::int64_t k = -n;
    Big divisor(std::uint64_t{1});
    divisor.MultiplyByPowerOfFive(k);
    Big remainder(m);
    std::int64_t scale = e - k;
    const std::int64_t gap = divisor.BitLength() - remainder.BitLength();
    if (gap >= 0) {
        remainder.ShiftLeft(gap);
        scale -= gap;
    } else {
        divisor.ShiftLeft(-gap);
        scale += -gap;
    }
    if (Compare(remainder, divisor) < 0) {
        remainder.ShiftLeft(1);
        scale -= 1;
    }
    // Now divisor <= remainder < 2 × divisor.
    constexpr int QuotientBits = 66;
    u128 q = 0;
    for (int i = 0; i < QuotientBits; ++i) {
        q <<= 1;
        if (Compare(remainder, divisor) >= 0) {
            remainder.Subtract(divisor);
            q |= 1;
        }
        remainder.ShiftLeft(1);
    }
    scale -= QuotientBits - 1;
    const bool sticky = remainder.Size() != 0;
    return RoundToExtended(Big(q), scale, sticky, out);
}

int CompareWithPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t j)
{
    // Normalise so that the top bit of m is set.
    const int lead = std::countl_zero(m);
    m <<= lead;
    e -= lead;
    if (j >= 0 && j <= LargestFiveExponent) {
        // m × 2^(e-j) against 5^j, 5^j < 2^63 <= m.
        const std::uint64_t five = PowerOfFive(static_cast<int>(j));
        const std::int64_t d = e - j;
        if (d >= 0) return 1;
        if (-d >= 64) return -1;
        const u128 rhs = static_cast<u128>(five) << -d;
        return m < rhs ? -1 : (m == rhs ? 0 : 1);
    }
    if (j < 0 && j >= -LargestFiveExponent) {
        // m × 5^k × 2^(e+k) against 1; m × 5^k >= 5, never a power of two.
        const std::int64_t k = -j;
        const u128 a = static_cast<u128>(m) * PowerOfFive(static_cast<int>(k));
        const std::int64_t t = e + k;
        if (t >= 0) return 1;
        if (-t >= 128) return -1;
        return a < (static_cast<u128>(1) << -t) ? -1 : 1;
    }
    // General case: A × 2^a against B × 2^b.
    Big a(m);
    Big b(std::uint64_t{1});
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

} // namespace Numbers::Exact
