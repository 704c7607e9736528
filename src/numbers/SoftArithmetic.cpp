// The checked arithmetic, the store into a double and RoundHalfEven computed
// by SoftExtended instead of the x87 unit (VELTRANO_SOFT_EXTENDED): the same
// results and the same faults, the flags read from the software's own.
#include "numbers/Numbers.h"

#include "numbers/SoftExtended.h"

#include <cstring>

namespace Numbers {
namespace {

using Flags = SoftExtended::Flags;

SoftExtended SoftOf(Extended x)
{
    std::uint64_t significand;
    std::uint16_t signExponent;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&x);
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signExponent, bytes + sizeof significand, sizeof signExponent);
    return SoftExtended::FromBits(signExponent, significand);
}

Extended ExtendedOf(SoftExtended x)
{
    unsigned char bytes[sizeof(Extended)] = {};
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &signExponent, sizeof signExponent);
    Extended result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

// The fault the flags report, invalid operation first; the environment is
// set again before the error leaves, as on the x87 path.
void RaiseFault(Flags flags)
{
    if (flags & SoftExtended::Invalid) {
        ResetFloatEnvironment();
        throw EInvalidOp();
    }
    if (flags & SoftExtended::ZeroDivide) {
        ResetFloatEnvironment();
        throw EZeroDivide();
    }
    if (flags & SoftExtended::Overflow) {
        ResetFloatEnvironment();
        throw EOverflow();
    }
}

constexpr Flags Faults = SoftExtended::Invalid | SoftExtended::ZeroDivide | SoftExtended::Overflow;

Extended Checked(SoftExtended value, Flags flags)
{
    if (flags & Faults) RaiseFault(flags);
    return ExtendedOf(value);
}

}  // namespace

std::int64_t RoundHalfEven(Extended x)
{
    Flags flags = 0;
    const std::int64_t n = SoftOf(x).ToInt64(flags);
    if (flags & SoftExtended::Invalid) RaiseFault(flags);
    return n;
}

double StoreDouble(Extended x)
{
    Flags flags = 0;
    const double d = SoftOf(x).ToDouble(flags);
    // Underflow and inexact results pass; an overflow or a signalling NaN does not.
    if (flags & Faults) RaiseFault(flags);
    return d;
}

Extended Add(Extended a, Extended b)
{
    Flags flags = 0;
    const SoftExtended result = SoftExtended::Add(SoftOf(a), SoftOf(b), flags);
    return Checked(result, flags);
}

Extended Sub(Extended a, Extended b)
{
    Flags flags = 0;
    const SoftExtended result = SoftExtended::Sub(SoftOf(a), SoftOf(b), flags);
    return Checked(result, flags);
}

Extended Mul(Extended a, Extended b)
{
    Flags flags = 0;
    const SoftExtended result = SoftExtended::Mul(SoftOf(a), SoftOf(b), flags);
    return Checked(result, flags);
}

Extended Div(Extended a, Extended b)
{
    Flags flags = 0;
    const SoftExtended result = SoftExtended::Div(SoftOf(a), SoftOf(b), flags);
    return Checked(result, flags);
}

}  // namespace Numbers
