// SPDX-License-Identifier: GPL-3.0-or-later
// The 80-bit extended format computed in software, operation for operation
// as the x87 unit computes it under the program's control word: round to
// nearest (ties to even), 64-bit significand, every exception masked. Each
// operation returns the value the x87 gives, bit for bit, and ORs into a
// flags word the exception flags the x87 would set in its status word.
//
// The x87's reading of each encoding (sign, 15-bit exponent, 64-bit
// significand with an explicit integer bit J):
//   exponent 0, J clear: zero or denormal;
//   exponent 0, J set: pseudo-denormal, read as the normal number of
//     exponent 1 with the same significand, and flagged as a denormal;
//   exponent 1 to 7FFE, J set: normal;
//   exponent 7FFF, J set: infinity (fraction zero), quiet NaN (top fraction
//     bit set), signalling NaN (otherwise);
//   J clear with a nonzero exponent (unnormal, pseudo-zero, pseudo-infinity,
//     pseudo-NaN): no operand at all, every use is an invalid operation.
#pragma once

#include "numbers/ExtendedFormat.h"

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Numbers {

class SoftExtended {
public:
    // The exception flags, at their places in the x87 status word.
    using Flags = ExtendedFormat::Flags;
    static constexpr Flags Invalid = ExtendedFormat::Invalid;
    static constexpr Flags Denormal = ExtendedFormat::Denormal;
    static constexpr Flags ZeroDivide = ExtendedFormat::ZeroDivide;
    static constexpr Flags Overflow = ExtendedFormat::Overflow;
    static constexpr Flags Underflow = ExtendedFormat::Underflow;
    static constexpr Flags Inexact = ExtendedFormat::Inexact;
    static constexpr Flags AllFlags = ExtendedFormat::AllFlags;

    enum class Ordering { Less, Equal, Greater, Unordered };

    constexpr SoftExtended() = default;
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    // The same encoding: unlike ==, +0 and -0 differ and a NaN is itself.
    constexpr bool IsIdenticalTo(SoftExtended other) const
    {
        return signExponent_ == other.signExponent_ && significand_ == other.significand_;
    }

    // The conversions a value of the formulas takes, as the x87 loads them:
    // exactly from the integers and from double. From long double, the
    // nearest value, ties to even, so that a constant written as 0.2L has
    // the same bits wherever long double is at least as precise as the
    // format (the x87's, a quad, a double-double below 2^1024): a decimal
    // constant never lies halfway between two 64-bit values, so rounding it
    // first to the wider long double changes nothing. Where long double is a
    // double (32-bit ARM and MIPS), 0.2L is the double nearest 0.2 already.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr SoftExtended(T n)
        : SoftExtended(std::is_signed_v<T> ? FromInt64(static_cast<std::int64_t>(n))
                                           : FromUint64(static_cast<std::uint64_t>(n)))
    {}
    constexpr SoftExtended(double d) : SoftExtended(FromDoubleQuietly(d)) {}
    constexpr SoftExtended(long double x) : SoftExtended(FromLongDouble(x)) {}

    // The value as a long double: exact where long double holds the format
    // (the x87's own, or a quad); for printing and for tests.
    explicit constexpr operator long double() const;

    // The integers load exactly and raise nothing (fild).
    static constexpr SoftExtended FromInt64(std::int64_t n);
    static constexpr SoftExtended FromUint64(std::uint64_t n);
    // A double loads exactly (fld m64); a signalling NaN is made quiet and is
    // invalid, a subnormal double is flagged as a denormal.
    static constexpr SoftExtended FromDouble(double d, Flags& flags);
    static constexpr SoftExtended FromLongDouble(long double x);

    // Rounded to a double (fst m64).
    double ToDouble(Flags& flags) const;
    // Rounded to the nearest 64-bit integer, ties to even (fistp m64); a value
    // beyond the range, an infinity or a NaN is invalid and gives -2^63.
    std::int64_t ToInt64(Flags& flags) const;

    static SoftExtended Add(SoftExtended a, SoftExtended b, Flags& flags);
    static SoftExtended Sub(SoftExtended a, SoftExtended b, Flags& flags);
    static SoftExtended Mul(SoftExtended a, SoftExtended b, Flags& flags);
    static SoftExtended Div(SoftExtended a, SoftExtended b, Flags& flags);

    // a against b. The quiet comparison (fucom) is invalid only for a
    // signalling NaN or a non-operand; the signalling one (fcom) for any NaN.
    static Ordering CompareQuiet(SoftExtended a, SoftExtended b, Flags& flags);
    static Ordering CompareSignalling(SoftExtended a, SoftExtended b, Flags& flags);

    // Values compared as numbers, the quiet comparison without its flags:
    // -0 equals +0, and a NaN is unordered with everything, itself included.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

    // The sign changed, a NaN's too, as fchs does; never a flag.
    constexpr SoftExtended operator-() const
    {
        return FromBits(static_cast<std::uint16_t>(signExponent_ ^ SignBit), significand_);
    }

    // The quiet NaN an invalid operation gives when no NaN operand decides.
    static constexpr SoftExtended Indefinite() { return Special(SignBit, IntegerBit | QuietBit); }

private:
    static constexpr std::uint16_t SignBit = ExtendedFormat::SignBit;
    static constexpr std::uint16_t ExponentMask = ExtendedFormat::ExponentMask;
    static constexpr std::uint16_t MaxExponent = ExtendedFormat::MaxExponent;
    static constexpr int Bias = ExtendedFormat::Bias;
    static constexpr std::uint64_t IntegerBit = ExtendedFormat::IntegerBit;
    static constexpr std::uint64_t QuietBit = ExtendedFormat::QuietBit;

    // An infinity or a NaN of the given sign.
    static constexpr SoftExtended Special(std::uint16_t sign, std::uint64_t significand)
    {
        return FromBits(static_cast<std::uint16_t>(sign | MaxExponent), significand);
    }

    static constexpr SoftExtended FromDoubleQuietly(double d)
    {
        Flags ignored = 0;
        return FromDouble(d, ignored);
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended SoftExtended::FromUint64(std::uint64_t n)
{
    if (n == 0) return FromBits(0, 0);
    const int lead = std::countl_zero(n);
    return FromBits(static_cast<std::uint16_t>(Bias + 63 - lead), n << lead);
}

constexpr SoftExtended SoftExtended::FromInt64(std::int64_t n)
{
    if (n >= 0) return FromUint64(static_cast<std::uint64_t>(n));
    return -FromUint64(std::uint64_t{0} - static_cast<std::uint64_t>(n));
}

constexpr SoftExtended SoftExtended::FromDouble(double d, Flags& flags)
{
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const std::uint16_t sign = (bits >> 63) != 0 ? SignBit : std::uint16_t{0};
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        if (fraction == 0) return Special(sign, IntegerBit);
        if ((fraction & (std::uint64_t{1} << 51)) == 0) flags |= Invalid;
        return Special(sign, IntegerBit | QuietBit | (fraction << 11));
    }
    if (exponent == 0) {
        if (fraction == 0) return FromBits(sign, 0);
        flags |= Denormal;
        const int lead = std::countl_zero(fraction);
        return FromBits(static_cast<std::uint16_t>(sign | (Bias + 63 - 1074 - lead)),
                        fraction << lead);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + Bias)),
                    IntegerBit | (fraction << 11));
}

// Works on the value with long double arithmetic that is exact in any format
// at least as wide as this one: scalings by powers of two, and the split of a
// number below 2^64 into its integer part and the rest.
constexpr SoftExtended SoftExtended::FromLongDouble(long double x)
{
    // Where long double is this format its bits are taken as they are: no
    // arithmetic, which a control word of lower precision would round.
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        if (!std::is_constant_evaluated()) {
            const ExtendedFormat::Encoding encoding = ExtendedFormat::EncodingOf(x);
            return FromBits(encoding.signExponent, encoding.significand);
        }
    }
    const std::uint16_t sign = __builtin_copysignl(1.0L, x) < 0 ? SignBit : std::uint16_t{0};
    if (x != x) return Special(sign, IntegerBit | QuietBit);
    long double v = sign != 0 ? -x : x;
    if (v == 0) return FromBits(sign, 0);
    if (v > std::numeric_limits<long double>::max()) return Special(sign, IntegerBit);

    // v = m × 2^e with 1 <= m < 2.
    int e = 0;
    while (v >= 0x1p64L) {
        v *= 0x1p-64L;
        e += 64;
    }
    while (v >= 2) {
        v *= 0.5L;
        ++e;
    }
    while (v < 0x1p-64L) {
        v *= 0x1p64L;
        e -= 64;
    }
    while (v < 1) {
        v *= 2;
        --e;
    }
    // Below the normal range fewer bits of m are kept.
    int biased = e + Bias;
    int kept = 63;
    if (biased < 1) {
        kept -= 1 - biased;
        biased = 0;
        if (kept < -1) return FromBits(sign, 0);  // below half the smallest denormal
    }
    for (; kept > 0; --kept) v *= 2;
    if (kept < 0) v *= 0.5L;
    auto significand = static_cast<std::uint64_t>(v);
    const long double rest = v - static_cast<long double>(significand);
    if (rest > 0.5L || (rest == 0.5L && (significand & 1) != 0)) {
        if (++significand == 0) {  // a carry out of the significand
            significand = IntegerBit;
            ++biased;
        }
    }
    if (biased == 0 && (significand & IntegerBit) != 0) biased = 1;
    if (biased >= MaxExponent) return Special(sign, IntegerBit);
    return FromBits(static_cast<std::uint16_t>(sign | biased), significand);
}

constexpr SoftExtended::operator long double() const
{
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        if (!std::is_constant_evaluated())
            return ExtendedFormat::LongDoubleOf({signExponent_, significand_});
    }
    const bool negative = (signExponent_ & SignBit) != 0;
    const int biased = signExponent_ & ExponentMask;
    long double magnitude;
    if (biased == MaxExponent) {
        magnitude = (significand_ << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                             : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // significand × 2^(exponent − Bias − 63), denormals scaling like exponent 1.
        magnitude = static_cast<long double>(significand_);
        for (int e = (biased == 0 ? 1 : biased) - Bias - 63; e != 0;) {
            const int step = e > 0 ? (e > 64 ? 64 : e) : (e < -64 ? -64 : e);
            long double factor = 1;
            for (int i = 0; i < (step > 0 ? step : -step); ++i) factor *= 2;
            magnitude = step > 0 ? magnitude * factor : magnitude / factor;
            e -= step;
        }
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace Numbers
