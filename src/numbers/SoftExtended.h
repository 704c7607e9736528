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

#include <cstdint>

namespace Numbers {

class SoftExtended {
public:
    // The exception flags, at their places in the x87 status word.
    using Flags = std::uint16_t;
    static constexpr Flags Invalid = 0x01;
    static constexpr Flags Denormal = 0x02;
    static constexpr Flags ZeroDivide = 0x04;
    static constexpr Flags Overflow = 0x08;
    static constexpr Flags Underflow = 0x10;
    static constexpr Flags Inexact = 0x20;
    static constexpr Flags AllFlags = 0x3F;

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
    // Equal encodings, not equal values: +0 and -0 differ, a NaN equals itself.
    constexpr bool operator==(const SoftExtended&) const = default;

    // The integers load exactly and raise nothing (fild).
    static SoftExtended FromInt64(std::int64_t n);
    static SoftExtended FromUint64(std::uint64_t n);
    // A double loads exactly (fld m64); a signalling NaN is made quiet and is
    // invalid, a subnormal double is flagged as a denormal.
    static SoftExtended FromDouble(double d, Flags& flags);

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

    // The quiet NaN an invalid operation gives when no NaN operand decides.
    static constexpr SoftExtended Indefinite() { return FromBits(0xFFFF, 0xC000000000000000); }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

}  // namespace Numbers
