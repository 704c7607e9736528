#include "numbers/ExactScaling.h"

#include "numbers/X87.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace Numbers::Exact {
namespace {

using u128 = unsigned __int128;

// Enough for 5^11000 times a 64-bit number and shifted by a few bits: the
// largest operand that ScaleByPowerOfTen lets through (25,541 bits).
constexpr int Capacity = 420;

constexpr std::uint64_t PowerOfFive(int k)
{
    return PowersOfFive[k];
}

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
        for (; k >= LargestFiveExponent; k -= LargestFiveExponent)
            MultiplySmall(PowerOfFive(LargestFiveExponent));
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
            std::memmove(limbs_ + whole, limbs_,
                         sizeof(std::uint64_t) * static_cast<std::size_t>(size_));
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
        if (whole < size_ && part != 0 && (limbs_[whole] & ((std::uint64_t{1} << part) - 1)) != 0)
            return true;
        return false;
    }

    // floor(a / b) when it is below 2^128, and whether a remainder is left
    // (b > 0). Knuth's algorithm D on 64-bit limbs.
    friend std::pair<u128, bool> Divide(const Big& a, const Big& b)
    {
        const int n = b.size_;
        if (a.size_ < n) return {0, a.size_ != 0};
        if (n == 1) {
            u128 q = 0;
            u128 r = 0;
            for (int i = a.size_ - 1; i >= 0; --i) {
                r = (r << 64) | a.limbs_[i];
                q = (q << 64) | (r / b.limbs_[0]);
                r %= b.limbs_[0];
            }
            return {q, r != 0};
        }
        const int m = a.size_ - n;
        const int s = std::countl_zero(b.limbs_[n - 1]);
        std::uint64_t vn[Capacity + 2];
        std::uint64_t un[Capacity + 3];
        for (int i = n - 1; i > 0; --i)
            vn[i] = (b.limbs_[i] << s) | (s != 0 ? b.limbs_[i - 1] >> (64 - s) : 0);
        vn[0] = b.limbs_[0] << s;
        un[a.size_] = s != 0 ? a.limbs_[a.size_ - 1] >> (64 - s) : 0;
        for (int i = a.size_ - 1; i > 0; --i)
            un[i] = (a.limbs_[i] << s) | (s != 0 ? a.limbs_[i - 1] >> (64 - s) : 0);
        un[0] = a.limbs_[0] << s;

        u128 q = 0;
        for (int j = m; j >= 0; --j) {
            const u128 top = (static_cast<u128>(un[j + n]) << 64) | un[j + n - 1];
            u128 qhat = top / vn[n - 1];
            u128 rhat = top % vn[n - 1];
            while ((qhat >> 64) != 0 || qhat * vn[n - 2] > ((rhat << 64) | un[j + n - 2])) {
                --qhat;
                rhat += vn[n - 1];
                if ((rhat >> 64) != 0) break;
            }
            // un[j .. j+n] -= qhat × vn
            __int128 borrow = 0;
            for (int i = 0; i < n; ++i) {
                const u128 p = qhat * vn[i];
                const __int128 t =
                    static_cast<__int128>(un[i + j]) - borrow - static_cast<std::uint64_t>(p);
                un[i + j] = static_cast<std::uint64_t>(t);
                borrow = static_cast<__int128>(p >> 64) - (t >> 64);
            }
            const __int128 t = static_cast<__int128>(un[j + n]) - borrow;
            un[j + n] = static_cast<std::uint64_t>(t);
            if (t < 0) {  // qhat was one too large: add the divisor back
                --qhat;
                u128 carry = 0;
                for (int i = 0; i < n; ++i) {
                    const u128 sum = static_cast<u128>(un[i + j]) + vn[i] + carry;
                    un[i + j] = static_cast<std::uint64_t>(sum);
                    carry = sum >> 64;
                }
                un[j + n] += static_cast<std::uint64_t>(carry);
            }
            q = (q << 64) | static_cast<std::uint64_t>(qhat);
        }
        bool remainder = false;
        for (int i = 0; i < n; ++i) remainder = remainder || un[i] != 0;
        return {q, remainder};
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

constexpr std::int64_t SmallestSubnormalExponent = -16445;  // 2^-16445
constexpr std::int64_t LargestExponent = 16383;             // 2^16383 <= max < 2^16384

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
    if ((r >> 63) == 0) {  // subnormal: lsb is the smallest exponent
        out = X87::FromBits(0, r);
        return Scaled::Finite;
    }
    const std::int64_t biased = lsb + 63 + 16383;
    if (biased >= 0x7FFF) return Scaled::Overflow;
    out = X87::FromBits(static_cast<std::uint16_t>(biased), r);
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
    const std::int64_t tenths = n * 3321928095 / 1000000000;
    return BitLength(m) - 1 + e + tenths;
}

}  // namespace

Scaled ScaleByPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t n, long double& out)
{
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
        Big x(m);
        x.MultiplyByPowerOfFive(n);
        return RoundToExtended(x, e + n, false, out);
    }
    // (m × 2^shift) / 5^k with m's top bit set: a quotient of 66 or 67 bits
    // and a sticky remainder, enough for one correct rounding.
    const std::int64_t k = -n;
    const int lead = std::countl_zero(m);
    Big divisor(std::uint64_t{1});
    divisor.MultiplyByPowerOfFive(k);
    const std::int64_t shift = divisor.BitLength() + 2;
    Big dividend(m << lead);
    dividend.ShiftLeft(shift);
    const auto [q, sticky] = Divide(dividend, divisor);
    const std::int64_t scale = e - lead - k - shift;
    return RoundToExtended(Big(q), scale, sticky, out);
}

int CompareWithPowerOfTen(std::uint64_t m, std::int64_t e, std::int64_t j)
{
    // Normalise so that the top bit of m is set.
    const int lead = std::countl_zero(m);
    m <<= lead;
    e -= lead;
    if (j >= -LargestFiveExponent && j <= LargestFiveExponent)
        return CompareNormalisedWithPowerOfTen(m, e, j);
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

}  // namespace Numbers::Exact
