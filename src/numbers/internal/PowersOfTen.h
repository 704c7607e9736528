// SPDX-License-Identifier: GPL-3.0-or-later
// The powers of ten that the extended format holds exactly: 10^27 = 2^27 × 5^27
// and 5^27 < 2^64, while 5^28 needs 66 bits; and the powers of five that fit a
// 64-bit integer, the odd parts of all the others.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/Extended.h"

#include <cstdint>

namespace Numbers {

inline constexpr int LargestExactPowerOfTen = 27;

inline constexpr Extended ExactPowersOfTen[LargestExactPowerOfTen + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

inline constexpr int LargestFiveExponent = 27;  // 5^27 < 2^63 < 5^28

inline constexpr std::uint64_t PowersOfFive[LargestFiveExponent + 1] = {
    1u,
    5u,
    25u,
    125u,
    625u,
    3125u,
    15625u,
    78125u,
    390625u,
    1953125u,
    9765625u,
    48828125u,
    244140625u,
    1220703125u,
    6103515625u,
    30517578125u,
    152587890625u,
    762939453125u,
    3814697265625u,
    19073486328125u,
    95367431640625u,
    476837158203125u,
    2384185791015625u,
    11920928955078125u,
    59604644775390625u,
    298023223876953125u,
    1490116119384765625u,
    7450580596923828125u,
};

}  // namespace Numbers
