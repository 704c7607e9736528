// SPDX-License-Identifier: GPL-3.0-or-later
// The exception flags that the checked arithmetic raises as faults, from the
// x87's status word or the software arithmetic's flags alike.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/ExtendedFormat.h"

namespace Numbers {

// Underflow, inexact and denormal results pass.
inline constexpr ExtendedFormat::Flags FaultFlags =
    ExtendedFormat::Invalid | ExtendedFormat::ZeroDivide | ExtendedFormat::Overflow;

// Throws the fault the flags report, invalid operation first, then division
// by zero, then overflow (EInvalidOp, EZeroDivide, EOverflow), the
// environment set again before the error leaves; returns when they report none.
void RaiseFault(ExtendedFormat::Flags flags);

}  // namespace Numbers
