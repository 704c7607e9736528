// SPDX-License-Identifier: GPL-3.0-or-later
// Extended values written in the tests as hexadecimal literals with the _x
// suffix, 0x1.0000000000000002p-1_x: exact to the bit on every processor,
// whatever its long double holds (a double, on 32-bit ARM and MIPS). Any
// long double literal would be rounded to long double first.
#pragma once

#include "numbers/ExtendedBits.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ExtendedLiterals {

// Whether long double holds every value of the format: the x87's own, a quad;
// not a double (32-bit ARM and MIPS) nor a double-double (ppc64el), whose
// exponents end near 2^1024. The tests that compare with the C library's
// long double functions, or write values as long double literals, hold only
// there. (A macro too, for the literals the compiler would warn about.)
#define VELTRANO_LONG_DOUBLE_HOLDS_EXTENDED (LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384)
inline constexpr bool LongDoubleHoldsTheFormat = VELTRANO_LONG_DOUBLE_HOLDS_EXTENDED;

// 0x<digits>[.<digits>]p[+-]<decimal exponent>, at most 64 significant bits,
// within the format's range: anything else is a mistake in the test.
inline Numbers::Extended operator""_x(const char* text)
{
    const std::string s(text);
    const auto wrong = [&s] { throw std::invalid_argument("not an exact extended literal: " + s); };
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) wrong();
    std::uint64_t significand = 0;
    std::int64_t exponent = 0;  // of the significand's lowest bit
    bool fraction = false;
    std::size_t i = 2;
    for (; i < s.size() && s[i] != 'p' && s[i] != 'P'; ++i) {
        if (s[i] == '.') {
            if (fraction) wrong();
            fraction = true;
            continue;
        }
        const char c = s[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) wrong();
        for (int b = 3; b >= 0; --b) {
            const std::uint64_t bit = static_cast<std::uint64_t>(digit >> b) & 1u;
            if ((significand >> 63) != 0) {
                if (bit != 0) wrong();  // beyond 64 significant bits
                if (!fraction) ++exponent;
                continue;
            }
            significand = (significand << 1) | bit;
            if (fraction) --exponent;
        }
    }
    if (i + 1 >= s.size()) wrong();
    exponent += std::stoll(s.substr(i + 1));
    if (significand == 0) return Numbers::ExtendedBits(0, 0).Value();
    const int lead = std::countl_zero(significand);
    significand <<= lead;
    exponent -= lead;
    using Numbers::ExtendedBits;
    if (exponent + 63 > ExtendedBits::LargestTopBitExponent) wrong();
    if (exponent >= ExtendedBits::SmallestBitExponent)
        return ExtendedBits::Normal(significand, exponent).Value();
    // A subnormal: every bit must lie at or above the smallest one.
    const std::int64_t shift = ExtendedBits::SmallestBitExponent - exponent;
    if (shift <= 0 || shift >= 64 || (significand & ((std::uint64_t{1} << shift) - 1)) != 0)
        wrong();
    return ExtendedBits::Subnormal(significand >> shift).Value();
}

}  // namespace ExtendedLiterals
