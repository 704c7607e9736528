// SPDX-License-Identifier: GPL-3.0-or-later
// The few operations ParseReal takes while it holds the environment: each
// rounds as the x87 does under the program's control word, and no fault
// stops it; an overflow shows as an infinity. On the x87 they are its
// instructions, in software SoftExtended's operations with the flags unread.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/Extended.h"

#if !VELTRANO_SOFT_EXTENDED
#include "numbers/internal/X87.h"
#endif

#include <cstdint>

namespace Numbers::HeldArithmetic {

#if VELTRANO_SOFT_EXTENDED
inline Extended Add(Extended a, Extended b)
{
    SoftExtended::Flags unread = 0;
    return SoftExtended::Add(a, b, unread);
}

inline Extended Mul(Extended a, Extended b)
{
    SoftExtended::Flags unread = 0;
    return SoftExtended::Mul(a, b, unread);
}

inline Extended Div(Extended a, Extended b)
{
    SoftExtended::Flags unread = 0;
    return SoftExtended::Div(a, b, unread);
}

inline Extended FromUnsigned(std::uint64_t n)
{
    return SoftExtended::FromUint64(n);
}
#else
inline Extended Add(Extended a, Extended b)
{
    return X87::Operate<X87::Operation::Add>(a, b);
}

inline Extended Mul(Extended a, Extended b)
{
    return X87::Operate<X87::Operation::Mul>(a, b);
}

inline Extended Div(Extended a, Extended b)
{
    return X87::Operate<X87::Operation::Div>(a, b);
}

inline Extended FromUnsigned(std::uint64_t n)
{
    return X87::FromUnsigned(n);
}
#endif

}  // namespace Numbers::HeldArithmetic
