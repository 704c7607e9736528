// SPDX-License-Identifier: GPL-3.0-or-later
// The compiler's 128-bit integers, named once: the exact products and
// quotients of 64-bit numbers need them.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

namespace Numbers {

__extension__ using UInt128 = unsigned __int128;
__extension__ using Int128 = __int128;

}  // namespace Numbers
