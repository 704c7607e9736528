// Extended values by their bits, for tables where every bit matters.
#pragma once

#include "numbers/Numbers.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace TestSupport {

using Numbers::Extended;

// Puts the significand in bytes 0 to 7 and the sign with the exponent in bytes 8 and 9, the x87
// memory order on a little-endian machine; BitsOf reads the same offsets back. FromBits(0x3fff,
// 0x8000000000000000) gives 1.0.
inline Extended FromBits(std::uint16_t signExponent, std::uint64_t significand)
{
    // Zeroed because sizeof(Extended) can exceed the ten bytes written: the padding would
    // otherwise be copied uninitialised.
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// "sssseeeemmmmmmmmmmmmmmmm": sign and exponent, then the significand.
inline std::string BitsOf(Extended x)
{
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    // 4 + 16 digits and the terminator take 21 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "%04x%016llx", static_cast<unsigned>(signExponent),
                  static_cast<unsigned long long>(significand));
    return text;
}

inline std::string BitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

}  // namespace TestSupport
