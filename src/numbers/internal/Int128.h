// SPDX-License-Identifier: GPL-3.0-or-later
// The unsigned 128-bit integers, named once: the exact products and quotients
// of 64-bit numbers need them. The compiler's own type where it has one (GCC
// and clang on 64-bit processors), PortableUInt128 elsewhere, or everywhere
// with VELTRANO_PORTABLE_INT128 (so that it can be tested against the other).
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#if defined(__SIZEOF_INT128__) && !VELTRANO_PORTABLE_INT128
#include <bit>
#include <cstdint>
#else
#include "numbers/internal/PortableUInt128.h"
#endif

namespace Numbers {

#if defined(__SIZEOF_INT128__) && !VELTRANO_PORTABLE_INT128
__extension__ using UInt128 = unsigned __int128;

constexpr int CountLeadingZeros(UInt128 v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}
#else
using UInt128 = PortableUInt128;
#endif

}  // namespace Numbers
