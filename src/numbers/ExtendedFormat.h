// SPDX-License-Identifier: GPL-3.0-or-later
// The 80-bit extended format, stated once: a 16-bit word of sign and 15-bit
// biased exponent, and a 64-bit significand whose top bit is the explicit
// integer bit; the exception flags its arithmetic reports, at their places in
// the x87 status word; and where long double is this format, its layout in
// memory. It depends on nothing of the module, so that the bits type, the
// software arithmetic and the x87 path all build on it.
#pragma once

#include <cstdint>
#include <cstring>

namespace Numbers::ExtendedFormat {

// The sign-and-exponent word.
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;
// The biased exponent of infinities and NaNs.
inline constexpr std::uint16_t MaxExponent = 0x7FFF;
inline constexpr int Bias = 16383;

// The significand.
inline constexpr int SignificandBits = 64;
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
// The top fraction bit: set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

// The exception flags (the control word's masks have the same bits).
using Flags = std::uint16_t;
inline constexpr Flags Invalid = 0x01;
inline constexpr Flags Denormal = 0x02;
inline constexpr Flags ZeroDivide = 0x04;
inline constexpr Flags Overflow = 0x08;
inline constexpr Flags Underflow = 0x10;
inline constexpr Flags Inexact = 0x20;
inline constexpr Flags AllFlags = 0x3F;

// A long double of this format in memory (the x87's, on x86): the
// significand, then the sign-and-exponent word, both little-endian; any
// further bytes are padding. Meaningful only where long double is this format.
struct Encoding {
    std::uint16_t signExponent;
    std::uint64_t significand;
};

inline Encoding EncodingOf(long double x)
{
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    Encoding encoding;
    std::memcpy(&encoding.significand, bytes, sizeof encoding.significand);
    std::memcpy(&encoding.signExponent, bytes + sizeof encoding.significand,
                sizeof encoding.signExponent);
    return encoding;
}

inline long double LongDoubleOf(Encoding encoding)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &encoding.significand, sizeof encoding.significand);
    std::memcpy(bytes + sizeof encoding.significand, &encoding.signExponent,
                sizeof encoding.signExponent);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

}  // namespace Numbers::ExtendedFormat
