// SPDX-License-Identifier: GPL-3.0-or-later
// The powers of five that fit a 64-bit integer, the odd parts of all the
// powers of ten; and the powers of ten that the extended format holds
// exactly: 10^27 = 2^27 × 5^27 and 5^27 < 2^64, while 5^28 needs 66 bits.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include "numbers/Extended.h"

#include <cstdint>

namespace Numbers {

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

inline constexpr int LargestExactPowerOfTen = 27;

// 10^n = 5^n × 2^n for 0 <= n <= 27, exact: from the integer 5^n, not from a
// long double literal, which is a double on some processors.
constexpr Extended ExactPowerOfTen(int n)
{
#if VELTRANO_SOFT_EXTENDED
    const SoftExtended five = SoftExtended::FromUint64(PowersOfFive[n]);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(five.SignExponent() + n),
                                  five.Significand());
#else
    Extended power = static_cast<Extended>(PowersOfFive[n]);
    for (int i = 0; i < n; ++i) power *= 2;
    return power;
#endif
}

inline constexpr Extended ExactPowersOfTen[LargestExactPowerOfTen + 1] = {
    ExactPowerOfTen(0),  ExactPowerOfTen(1),  ExactPowerOfTen(2),  ExactPowerOfTen(3),
    ExactPowerOfTen(4),  ExactPowerOfTen(5),  ExactPowerOfTen(6),  ExactPowerOfTen(7),
    ExactPowerOfTen(8),  ExactPowerOfTen(9),  ExactPowerOfTen(10), ExactPowerOfTen(11),
    ExactPowerOfTen(12), ExactPowerOfTen(13), ExactPowerOfTen(14), ExactPowerOfTen(15),
    ExactPowerOfTen(16), ExactPowerOfTen(17), ExactPowerOfTen(18), ExactPowerOfTen(19),
    ExactPowerOfTen(20), ExactPowerOfTen(21), ExactPowerOfTen(22), ExactPowerOfTen(23),
    ExactPowerOfTen(24), ExactPowerOfTen(25), ExactPowerOfTen(26), ExactPowerOfTen(27),
};

}  // namespace Numbers
