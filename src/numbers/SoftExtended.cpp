// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/SoftExtended.h"

#include "numbers/internal/Int128.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace Numbers {
namespace {

using U128 = UInt128;
using Flags = SoftExtended::Flags;

constexpr int MaxExponent = ExtendedFormat::MaxExponent;
constexpr std::uint16_t SignBit = ExtendedFormat::SignBit;
constexpr std::uint64_t IntegerBit = ExtendedFormat::IntegerBit;
constexpr std::uint64_t QuietBit = ExtendedFormat::QuietBit;
constexpr std::uint64_t Half = std::uint64_t{1} << 63;

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, NonOperand };

// An operand as the x87 reads it. A finite value is significand × 2^(exponent
// − Bias − 63) with the top bit of the significand set, so a denormal's
// exponent lies below 1.
struct Operand {
    Kind kind = Kind::Zero;
    bool negative = false;
    bool denormal = false;  // a denormal or pseudo-denormal encoding
    int exponent = 0;
    std::uint64_t significand = 0;
};

constexpr std::uint64_t High(U128 v)
{
    return static_cast<std::uint64_t>(v >> 64);
}

constexpr std::uint64_t Low(U128 v)
{
    return static_cast<std::uint64_t>(v);
}

// v >> n with every bit shifted out ORed into the lowest bit, so that the
// result still tells an exact value from one just above it.
U128 ShiftRightJamming(U128 v, int n)
{
    if (n <= 0) return v;
    if (n >= 128) return v != 0 ? 1 : 0;
    return (v >> n) | ((v << (128 - n)) != 0 ? 1 : 0);
}

Operand Read(SoftExtended x)
{
    Operand op;
    const int exponent = x.SignExponent() & ExtendedFormat::ExponentMask;
    const std::uint64_t m = x.Significand();
    op.negative = (x.SignExponent() & SignBit) != 0;
    op.significand = m;
    if (exponent == MaxExponent) {
        if ((m & IntegerBit) == 0)
            op.kind = Kind::NonOperand;
        else if ((m << 1) == 0)
            op.kind = Kind::Infinity;
        else
            op.kind = (m & QuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
        return op;
    }
    if (exponent == 0) {
        if (m == 0) return op;
        // A denormal, or a pseudo-denormal read as exponent 1.
        const int lead = std::countl_zero(m);
        op.kind = Kind::Finite;
        op.denormal = true;
        op.exponent = 1 - lead;
        op.significand = m << lead;
        return op;
    }
    op.kind = (m & IntegerBit) != 0 ? Kind::Finite : Kind::NonOperand;
    op.exponent = exponent;
    return op;
}

bool IsNaN(const Operand& op)
{
    return op.kind == Kind::QuietNaN || op.kind == Kind::SignallingNaN;
}

SoftExtended Pack(bool negative, int exponent, std::uint64_t significand)
{
    return SoftExtended::FromBits(
        static_cast<std::uint16_t>((negative ? SignBit : 0) | static_cast<unsigned>(exponent)),
        significand);
}

SoftExtended Zero(bool negative)
{
    return Pack(negative, 0, 0);
}

SoftExtended Infinity(bool negative)
{
    return Pack(negative, MaxExponent, IntegerBit);
}

SoftExtended Quieted(SoftExtended nan)
{
    return SoftExtended::FromBits(nan.SignExponent(), nan.Significand() | QuietBit);
}

bool RoundsUp(std::uint64_t kept, std::uint64_t rest)
{
    return rest > Half || (rest == Half && (kept & 1) != 0);
}

// The value significand × 2^(exponent − Bias − 127), the top bit of the
// significand set, rounded to the format. Tininess is judged after rounding
// (at 64 bits with an unbounded exponent); a tiny result flags an underflow
// only when it is also inexact, as the x87 does with underflow masked.
SoftExtended RoundAndPack(bool negative, int exponent, U128 significand, Flags& flags)
{
    std::uint64_t kept = High(significand);
    std::uint64_t rest = Low(significand);
    if (exponent >= 1) {
        if (rest != 0) flags |= SoftExtended::Inexact;
        if (RoundsUp(kept, rest) && ++kept == 0) {
            kept = IntegerBit;
            ++exponent;
        }
        if (exponent >= MaxExponent) {
            flags |= SoftExtended::Overflow | SoftExtended::Inexact;
            return Infinity(negative);
        }
        return Pack(negative, exponent, kept);
    }
    const bool tiny = !(exponent == 0 && kept == ~std::uint64_t{0} && RoundsUp(kept, rest));
    significand = ShiftRightJamming(significand, 1 - exponent);
    kept = High(significand);
    rest = Low(significand);
    if (rest != 0) {
        flags |= SoftExtended::Inexact;
        if (tiny) flags |= SoftExtended::Underflow;
    }
    if (RoundsUp(kept, rest)) ++kept;
    // A carry into the integer bit gives the smallest normal number.
    return Pack(negative, (kept & IntegerBit) != 0 ? 1 : 0, kept);
}

SoftExtended Exact(const Operand& op, Flags& flags)
{
    return RoundAndPack(op.negative, op.exponent, static_cast<U128>(op.significand) << 64, flags);
}

// m / 2^shift rounded to an integer, ties to even.
std::uint64_t RoundShifted(std::uint64_t m, int shift, bool& inexact)
{
    if (shift <= 0) {
        inexact = false;
        return m;
    }
    if (shift > 64) {
        inexact = m != 0;
        return 0;
    }
    const std::uint64_t kept = shift == 64 ? 0 : m >> shift;
    const std::uint64_t rest = shift == 64 ? m : m << (64 - shift);
    inexact = rest != 0;
    return kept + (RoundsUp(kept, rest) ? 1 : 0);
}

// The result when an operand is a NaN or no operand at all; false when both
// are numbers. A non-operand gives the indefinite NaN. Of two NaNs the one
// with the larger significand wins (so a quiet NaN wins over a signalling
// one), the positive one on a tie; the result is made quiet.
bool NaNResult(SoftExtended x, SoftExtended y, const Operand& a, const Operand& b,
               SoftExtended& result, Flags& flags)
{
    if (a.kind == Kind::NonOperand || b.kind == Kind::NonOperand) {
        flags |= SoftExtended::Invalid;
        result = SoftExtended::Indefinite();
        return true;
    }
    if (!IsNaN(a) && !IsNaN(b)) return false;
    if (a.kind == Kind::SignallingNaN || b.kind == Kind::SignallingNaN)
        flags |= SoftExtended::Invalid;
    if (!IsNaN(b)) {
        result = Quieted(x);
    } else if (!IsNaN(a)) {
        result = Quieted(y);
    } else if (x.Significand() != y.Significand()) {
        result = Quieted(x.Significand() > y.Significand() ? x : y);
    } else {
        result = Quieted(a.negative ? y : x);
    }
    return true;
}

void FlagDenormals(const Operand& a, const Operand& b, Flags& flags)
{
    if (a.denormal || b.denormal) flags |= SoftExtended::Denormal;
}

SoftExtended AddSigned(SoftExtended x, SoftExtended y, bool subtract, Flags& flags)
{
    Operand a = Read(x);
    Operand b = Read(y);
    SoftExtended nan;
    if (NaNResult(x, y, a, b, nan, flags)) return nan;
    FlagDenormals(a, b, flags);
    b.negative = b.negative != subtract;

    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == b.kind && a.negative != b.negative) {
            flags |= SoftExtended::Invalid;
            return SoftExtended::Indefinite();
        }
        return Infinity(a.kind == Kind::Infinity ? a.negative : b.negative);
    }
    if (a.kind == Kind::Zero && b.kind == Kind::Zero) return Zero(a.negative && b.negative);
    if (a.kind == Kind::Zero) return Exact(b, flags);
    if (b.kind == Kind::Zero) return Exact(a, flags);

    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand))
        std::swap(a, b);
    const U128 large = static_cast<U128>(a.significand) << 64;
    const U128 small =
        ShiftRightJamming(static_cast<U128>(b.significand) << 64, a.exponent - b.exponent);
    if (a.negative == b.negative) {
        U128 sum = large + small;
        int exponent = a.exponent;
        if (sum < large) {
            // A carry out of 128 bits needs exponents less than 64 apart, and
            // then the lowest bit of the sum is clear: nothing is lost.
            sum = (sum >> 1) | (static_cast<U128>(1) << 127);
            ++exponent;
        }
        return RoundAndPack(a.negative, exponent, sum, flags);
    }
    const U128 difference = large - small;
    if (difference == 0) return Zero(false);
    const int lead = CountLeadingZeros(difference);
    return RoundAndPack(a.negative, a.exponent - lead, difference << lead, flags);
}

// -1, 0 or 1 as |a| is below, equal to or above |b|; both are numbers.
int CompareMagnitudes(const Operand& a, const Operand& b)
{
    const auto rank = [](const Operand& op) {
        return op.kind == Kind::Zero ? 0 : op.kind == Kind::Finite ? 1 : 2;
    };
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (a.kind != Kind::Finite) return 0;
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    if (a.significand != b.significand) return a.significand < b.significand ? -1 : 1;
    return 0;
}

SoftExtended::Ordering Compare(SoftExtended x, SoftExtended y, bool signalling, Flags& flags)
{
    const Operand a = Read(x);
    const Operand b = Read(y);
    if (a.kind == Kind::NonOperand || b.kind == Kind::NonOperand || a.kind == Kind::SignallingNaN ||
        b.kind == Kind::SignallingNaN) {
        flags |= SoftExtended::Invalid;
        return SoftExtended::Ordering::Unordered;
    }
    if (IsNaN(a) || IsNaN(b)) {
        if (signalling) flags |= SoftExtended::Invalid;
        return SoftExtended::Ordering::Unordered;
    }
    FlagDenormals(a, b, flags);
    const bool bothZero = a.kind == Kind::Zero && b.kind == Kind::Zero;
    if (a.negative != b.negative && !bothZero)
        return a.negative ? SoftExtended::Ordering::Less : SoftExtended::Ordering::Greater;
    int order = CompareMagnitudes(a, b);
    if (a.negative) order = -order;
    return order < 0   ? SoftExtended::Ordering::Less
           : order > 0 ? SoftExtended::Ordering::Greater
                       : SoftExtended::Ordering::Equal;
}

}  // namespace

double SoftExtended::ToDouble(Flags& flags) const
{
    const Operand a = Read(*this);
    const std::uint64_t sign = a.negative ? std::uint64_t{1} << 63 : 0;
    std::uint64_t bits = 0;
    switch (a.kind) {
    case Kind::NonOperand:
        flags |= Invalid;
        bits = 0xFFF8000000000000;
        break;
    case Kind::SignallingNaN:
    case Kind::QuietNaN:
        if (a.kind == Kind::SignallingNaN) flags |= Invalid;
        bits = sign | 0x7FF8000000000000 | ((a.significand >> 11) & ((std::uint64_t{1} << 52) - 1));
        break;
    case Kind::Infinity: bits = sign | 0x7FF0000000000000; break;
    case Kind::Zero: bits = sign; break;
    case Kind::Finite: {
        const int exponent = a.exponent - Bias + 1023;
        bool inexact = false;
        if (exponent >= 1) {
            std::uint64_t kept = RoundShifted(a.significand, 11, inexact);
            int e = exponent;
            if (kept >> 53) {
                kept >>= 1;
                ++e;
            }
            if (e >= 0x7FF) {
                flags |= Overflow | Inexact;
                bits = sign | 0x7FF0000000000000;
                break;
            }
            bits = sign | (static_cast<std::uint64_t>(e) << 52) |
                   (kept & ((std::uint64_t{1} << 52) - 1));
        } else {
            bool unused = false;
            const bool tiny = !(exponent == 0 && RoundShifted(a.significand, 11, unused) >> 53);
            // A carry into bit 52 gives the smallest normal double by itself.
            bits = sign | RoundShifted(a.significand, 11 + 1 - exponent, inexact);
            if (inexact && tiny) flags |= Underflow;
        }
        if (inexact) flags |= Inexact;
        break;
    }
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::int64_t SoftExtended::ToInt64(Flags& flags) const
{
    constexpr std::int64_t IntegerIndefinite = std::numeric_limits<std::int64_t>::min();
    const Operand a = Read(*this);
    if (a.kind == Kind::Zero) return 0;
    if (a.kind != Kind::Finite) {
        flags |= Invalid;
        return IntegerIndefinite;
    }
    const int unbiased = a.exponent - Bias;
    if (unbiased >= 64) {
        flags |= Invalid;
        return IntegerIndefinite;
    }
    bool inexact = false;
    const std::uint64_t magnitude = RoundShifted(a.significand, 63 - unbiased, inexact);
    if (magnitude > IntegerBit || (magnitude == IntegerBit && !a.negative)) {
        flags |= Invalid;
        return IntegerIndefinite;
    }
    if (inexact) flags |= Inexact;
    return a.negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                      : static_cast<std::int64_t>(magnitude);
}

SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b, Flags& flags)
{
    return AddSigned(a, b, false, flags);
}

SoftExtended SoftExtended::Sub(SoftExtended a, SoftExtended b, Flags& flags)
{
    return AddSigned(a, b, true, flags);
}

SoftExtended SoftExtended::Mul(SoftExtended x, SoftExtended y, Flags& flags)
{
    const Operand a = Read(x);
    const Operand b = Read(y);
    SoftExtended nan;
    if (NaNResult(x, y, a, b, nan, flags)) return nan;
    FlagDenormals(a, b, flags);
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
            flags |= Invalid;
            return Indefinite();
        }
        return Infinity(negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) return Zero(negative);
    U128 product = static_cast<U128>(a.significand) * b.significand;
    int exponent = a.exponent + b.exponent - Bias + 1;
    if ((High(product) & IntegerBit) == 0) {
        product <<= 1;
        --exponent;
    }
    return RoundAndPack(negative, exponent, product, flags);
}

SoftExtended SoftExtended::Div(SoftExtended x, SoftExtended y, Flags& flags)
{
    const Operand a = Read(x);
    const Operand b = Read(y);
    SoftExtended nan;
    if (NaNResult(x, y, a, b, nan, flags)) return nan;
    const bool negative = a.negative != b.negative;
    // A division by zero is reported alone: a denormal dividend goes unflagged.
    if (b.kind == Kind::Zero && a.kind == Kind::Finite) {
        flags |= ZeroDivide;
        return Infinity(negative);
    }
    FlagDenormals(a, b, flags);
    if (a.kind == Kind::Infinity) {
        if (b.kind == Kind::Infinity) {
            flags |= Invalid;
            return Indefinite();
        }
        return Infinity(negative);
    }
    if (b.kind == Kind::Infinity) return Zero(negative);
    if (b.kind == Kind::Zero) {  // 0 / 0
        flags |= Invalid;
        return Indefinite();
    }
    if (a.kind == Kind::Zero) return Zero(negative);

    // A 64-bit quotient with its top bit set, and whether the remainder lies
    // below or above half the divisor, which is all the rounding needs. It
    // never lies at the half: 2^k × a = (2q + 1) × b / 2 would need an odd
    // factor of at least 2^64 in a.
    int exponent = a.exponent - b.exponent + Bias;
    U128 numerator;
    if (a.significand >= b.significand) {
        numerator = static_cast<U128>(a.significand) << 63;
    } else {
        numerator = static_cast<U128>(a.significand) << 64;
        --exponent;
    }
    const std::uint64_t quotient = static_cast<std::uint64_t>(numerator / b.significand);
    const std::uint64_t remainder = static_cast<std::uint64_t>(numerator % b.significand);
    const std::uint64_t rest = remainder == 0                          ? 0
                               : remainder < b.significand - remainder ? 1
                                                                       : Half + 1;
    return RoundAndPack(negative, exponent, (static_cast<U128>(quotient) << 64) | rest, flags);
}

SoftExtended::Ordering SoftExtended::CompareQuiet(SoftExtended a, SoftExtended b, Flags& flags)
{
    return Compare(a, b, false, flags);
}

SoftExtended::Ordering SoftExtended::CompareSignalling(SoftExtended a, SoftExtended b, Flags& flags)
{
    return Compare(a, b, true, flags);
}

bool operator==(SoftExtended a, SoftExtended b)
{
    Flags ignored = 0;
    return Compare(a, b, false, ignored) == SoftExtended::Ordering::Equal;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
{
    Flags ignored = 0;
    switch (Compare(a, b, false, ignored)) {
    case SoftExtended::Ordering::Less: return std::partial_ordering::less;
    case SoftExtended::Ordering::Equal: return std::partial_ordering::equivalent;
    case SoftExtended::Ordering::Greater: return std::partial_ordering::greater;
    default: return std::partial_ordering::unordered;
    }
}

}  // namespace Numbers
