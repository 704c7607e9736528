// SPDX-License-Identifier: GPL-3.0-or-later
// The checked arithmetic, the store into a double and RoundHalfEven where the
// module computes in software (VELTRANO_SOFT_EXTENDED): SoftExtended's
// results, and the faults its flags report, as the x87 path raises them.
#include "numbers/Numbers.h"

#include "numbers/internal/Faults.h"

namespace Numbers {
namespace {

using Flags = SoftExtended::Flags;

Extended Checked(Extended value, Flags flags)
{
    if (flags & FaultFlags) RaiseFault(flags);
    return value;
}

// One operation with its flags, its fault raised before the result is used.
template <SoftExtended (*Operate)(SoftExtended, SoftExtended, Flags&)>
Extended CheckedOperation(Extended a, Extended b)
{
    Flags flags = 0;
    const Extended result = Operate(a, b, flags);
    return Checked(result, flags);
}

}  // namespace

std::int64_t RoundHalfEven(Extended x)
{
    Flags flags = 0;
    const std::int64_t n = x.ToInt64(flags);
    if (flags & SoftExtended::Invalid) RaiseFault(flags);
    return n;
}

double StoreDouble(Extended x)
{
    Flags flags = 0;
    const double d = x.ToDouble(flags);
    // Underflow and inexact results pass; an overflow or a signalling NaN does not.
    if (flags & FaultFlags) RaiseFault(flags);
    return d;
}

Extended Add(Extended a, Extended b)
{
    return CheckedOperation<&SoftExtended::Add>(a, b);
}

Extended Sub(Extended a, Extended b)
{
    return CheckedOperation<&SoftExtended::Sub>(a, b);
}

Extended Mul(Extended a, Extended b)
{
    return CheckedOperation<&SoftExtended::Mul>(a, b);
}

Extended Div(Extended a, Extended b)
{
    return CheckedOperation<&SoftExtended::Div>(a, b);
}

}  // namespace Numbers
