// SPDX-License-Identifier: GPL-3.0-or-later
// An unsigned 128-bit integer out of two 64-bit halves, for the compilers that
// have no 128-bit type of their own (GCC on 32-bit processors). It behaves as
// unsigned __int128 does for the operations the module takes: wrap-around
// arithmetic modulo 2^128, shifts by 0 to 127 bits, division and remainder,
// comparison, and conversion to and from the built-in integers.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/internal/Assert.h"

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace Numbers {

class PortableUInt128 {
public:
    constexpr PortableUInt128() = default;
    // As the built-in conversions: a negative number wraps modulo 2^128.
    template <std::integral T>
    constexpr PortableUInt128(T n)
        : high_(std::is_signed_v<T> && n < 0 ? ~std::uint64_t{0} : 0),
          low_(static_cast<std::uint64_t>(n))
    {}
    static constexpr PortableUInt128 FromHalves(std::uint64_t high, std::uint64_t low)
    {
        PortableUInt128 v;
        v.high_ = high;
        v.low_ = low;
        return v;
    }

    // The low bits, as a built-in conversion takes them.
    template <std::integral T>
    explicit constexpr operator T() const
    {
        return static_cast<T>(low_);
    }
    explicit constexpr operator bool() const { return (high_ | low_) != 0; }

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // The full product of two 64-bit numbers, from four 32 × 32 → 64 products.
    static constexpr PortableUInt128 Product(std::uint64_t a, std::uint64_t b)
    {
        constexpr std::uint64_t Mask = 0xFFFFFFFF;
        const std::uint64_t a0 = a & Mask, a1 = a >> 32, b0 = b & Mask, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // At most 3 × (2^32 − 1): no carry is lost.
        const std::uint64_t middle = (p00 >> 32) + (p01 & Mask) + (p10 & Mask);
        return FromHalves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                          (middle << 32) | (p00 & Mask));
    }

    struct QuotientAndRemainder;
    // n / d and n % d for d != 0.
    static constexpr QuotientAndRemainder Divide(PortableUInt128 n, PortableUInt128 d);

    friend constexpr bool operator==(PortableUInt128, PortableUInt128) = default;
    friend constexpr std::strong_ordering operator<=>(PortableUInt128 a, PortableUInt128 b)
    {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    friend constexpr PortableUInt128 operator+(PortableUInt128 a, PortableUInt128 b)
    {
        const std::uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr PortableUInt128 operator-(PortableUInt128 a, PortableUInt128 b)
    {
        return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr PortableUInt128 operator*(PortableUInt128 a, PortableUInt128 b)
    {
        const PortableUInt128 low = Product(a.low_, b.low_);
        return FromHalves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
    }
    friend constexpr PortableUInt128 operator/(PortableUInt128 n, PortableUInt128 d);
    friend constexpr PortableUInt128 operator%(PortableUInt128 n, PortableUInt128 d);
    friend constexpr PortableUInt128 operator&(PortableUInt128 a, PortableUInt128 b)
    {
        return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr PortableUInt128 operator|(PortableUInt128 a, PortableUInt128 b)
    {
        return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr PortableUInt128 operator^(PortableUInt128 a, PortableUInt128 b)
    {
        return FromHalves(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }
    constexpr PortableUInt128 operator~() const { return FromHalves(~high_, ~low_); }

    // Shifts by 0 to 127 bits, as for the built-in type.
    template <std::integral N>
    friend constexpr PortableUInt128 operator<<(PortableUInt128 v, N count)
    {
        const int n = static_cast<int>(count);
        VELTRANO_NUMBERS_ASSERT(n >= 0 && n < 128);
        if (n == 0) return v;
        if (n >= 64) return FromHalves(v.low_ << (n - 64), 0);
        return FromHalves((v.high_ << n) | (v.low_ >> (64 - n)), v.low_ << n);
    }
    template <std::integral N>
    friend constexpr PortableUInt128 operator>>(PortableUInt128 v, N count)
    {
        const int n = static_cast<int>(count);
        VELTRANO_NUMBERS_ASSERT(n >= 0 && n < 128);
        if (n == 0) return v;
        if (n >= 64) return FromHalves(0, v.high_ >> (n - 64));
        return FromHalves(v.high_ >> n, (v.low_ >> n) | (v.high_ << (64 - n)));
    }

    constexpr PortableUInt128& operator+=(PortableUInt128 b) { return *this = *this + b; }
    constexpr PortableUInt128& operator-=(PortableUInt128 b) { return *this = *this - b; }
    constexpr PortableUInt128& operator*=(PortableUInt128 b) { return *this = *this * b; }
    constexpr PortableUInt128& operator/=(PortableUInt128 b) { return *this = *this / b; }
    constexpr PortableUInt128& operator%=(PortableUInt128 b) { return *this = *this % b; }
    constexpr PortableUInt128& operator&=(PortableUInt128 b) { return *this = *this & b; }
    constexpr PortableUInt128& operator|=(PortableUInt128 b) { return *this = *this | b; }
    template <std::integral N>
    constexpr PortableUInt128& operator<<=(N n)
    {
        return *this = *this << n;
    }
    template <std::integral N>
    constexpr PortableUInt128& operator>>=(N n)
    {
        return *this = *this >> n;
    }
    constexpr PortableUInt128& operator++() { return *this += 1u; }
    constexpr PortableUInt128& operator--() { return *this -= 1u; }

    // The number of leading zero bits, 128 for zero.
    friend constexpr int CountLeadingZeros(PortableUInt128 v)
    {
        return v.high_ != 0 ? std::countl_zero(v.high_) : 64 + std::countl_zero(v.low_);
    }

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct PortableUInt128::QuotientAndRemainder {
    PortableUInt128 quotient;
    PortableUInt128 remainder;
};

constexpr PortableUInt128::QuotientAndRemainder PortableUInt128::Divide(PortableUInt128 n,
                                                                        PortableUInt128 d)
{
    VELTRANO_NUMBERS_ASSERT(d != 0u);
    if (n < d) return {0u, n};
    if (n.high_ == 0) return {n.low_ / d.low_, n.low_ % d.low_};
    if (d.high_ == 0 && d.low_ <= 0xFFFFFFFF) {
        // Short division, one 32-bit digit at a time: each partial dividend
        // stays below d × 2^32 <= 2^64.
        const std::uint64_t digits[4] = {n.high_ >> 32, n.high_ & 0xFFFFFFFF, n.low_ >> 32,
                                         n.low_ & 0xFFFFFFFF};
        std::uint64_t quotient[4] = {};
        std::uint64_t rest = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t partial = (rest << 32) | digits[i];
            quotient[i] = partial / d.low_;
            rest = partial % d.low_;
        }
        return {FromHalves((quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]),
                rest};
    }
    // Shift and subtract, one quotient bit for each bit n is longer than d.
    const int shift = CountLeadingZeros(d) - CountLeadingZeros(n);
    PortableUInt128 divisor = d << shift;
    PortableUInt128 quotient;
    for (int i = 0; i <= shift; ++i) {
        quotient <<= 1;
        if (n >= divisor) {
            n -= divisor;
            quotient |= 1u;
        }
        divisor >>= 1;
    }
    return {quotient, n};
}

constexpr PortableUInt128 operator/(PortableUInt128 n, PortableUInt128 d)
{
    return PortableUInt128::Divide(n, d).quotient;
}

constexpr PortableUInt128 operator%(PortableUInt128 n, PortableUInt128 d)
{
    return PortableUInt128::Divide(n, d).remainder;
}

}  // namespace Numbers
