// SPDX-License-Identifier: GPL-3.0-or-later
// The bits of the extended format: reading a value's fields, building values
// from them, the canonical encodings and the hex form.
#include "numbers/ExtendedBits.h"
#include "ExtendedLiteral.h"
#include "numbers/SoftExtended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

using namespace ExtendedLiterals;

using Numbers::ExtendedBits;

// The sign of a value, whichever type holds the format: -0 has it.
[[maybe_unused]] bool Negative(long double x)
{
    // Not x < 0, which is false for -0.
    return std::signbit(x);
}

// Overload resolution follows the type behind Numbers::Extended, so a build can leave one of the
// two uncalled.
[[maybe_unused]] bool Negative(Numbers::SoftExtended x)
{
    return (x.SignExponent() & 0x8000) != 0;
}

TEST(ExtendedBits, FieldsOfKnownValues)
{
    struct Case {
        Numbers::Extended x;
        std::uint16_t signExponent;
        std::uint64_t significand;
        std::int64_t exponent;  // of the significand's lowest bit
    };
    // The expected exponent is the exponent field without its sign bit, less 16383 and 63. For
    // -2.5 the field is 0x4000 = 16384, giving -62, and 0xa000000000000000 × 2^-62 = 2.5. A field
    // of 0 counts as 1: 1 - 16383 - 63 = -16445, the same as for the smallest normal.
    const Case cases[] = {
        {1.0L, 0x3fff, 0x8000000000000000, -63},
        {-2.5L, 0xc000, 0xa000000000000000, -62},
        {0x1.fffffffffffffffep16383_x, 0x7ffe, 0xffffffffffffffff, 16383 - 63},  // the largest
        {0x1p-16382_x, 0x0001, 0x8000000000000000, -16445},  // the smallest normal
        {0x1p-16445_x, 0x0000, 0x0000000000000001, -16445},  // subnormals scale like exponent 1
        {-0.0L, 0x8000, 0, -16445},
    };
    for (const Case& c : cases) {
        const ExtendedBits bits = ExtendedBits::Of(c.x);
        SCOPED_TRACE(bits.Hex());
        EXPECT_EQ(bits, ExtendedBits(c.signExponent, c.significand));
        EXPECT_EQ(bits.Negative(), Negative(c.x));
        EXPECT_EQ(bits.Exponent(), c.exponent);
        // The fields make the value again, to the bit.
        EXPECT_EQ(ExtendedBits(c.signExponent, c.significand).Value(), c.x);
        // Floating-point equality holds between 0 and -0, so the sign needs a check of its own.
        EXPECT_EQ(Negative(ExtendedBits(c.signExponent, c.significand).Value()), Negative(c.x));
    }
    // The _x literals test their range against these two limits, so a change here also moves what
    // they accept.
    EXPECT_EQ(ExtendedBits::SmallestBitExponent, -16445);
    EXPECT_EQ(ExtendedBits::LargestTopBitExponent, 16383);
}

TEST(ExtendedBits, ValuesBuiltFromSignificandAndExponent)
{
    EXPECT_EQ(ExtendedBits::Normal(0x8000000000000000, -63).Value(), 1.0L);
    // The exponent is that of the lowest bit, not the top one: 64 set bits at exponent 0 make 2^64
    // - 1, whose top bit weighs 2^63.
    EXPECT_EQ(ExtendedBits::Normal(0xffffffffffffffff, 0).Value(), 0x1.fffffffffffffffep63_x);
    EXPECT_EQ(ExtendedBits::Normal(0xffffffffffffffff, 16383 - 63).Value(),
              0x1.fffffffffffffffep16383_x);
    EXPECT_EQ(ExtendedBits::Subnormal(1).Value(), 0x1p-16445_x);
    EXPECT_EQ(ExtendedBits::Of(2.5L).WithSign(true).Value(), -2.5L);
    EXPECT_EQ(ExtendedBits::Of(-2.5L).WithSign(false).Value(), 2.5L);
    // Compares the sign, since an equality with -0.0L would also pass for a plain zero.
    EXPECT_TRUE(Negative(ExtendedBits::Of(0.0L).WithSign(true).Value()));
}

TEST(ExtendedBits, Classes)
{
    struct Case {
        const char* what;
        ExtendedBits bits;
        bool special, infinite, zero, canonical;
    };
    // Canonical depends on bit 63 agreeing with the exponent field: clear when the field is 0, set
    // otherwise. Special means a field of 0x7fff whatever the significand, while infinite also
    // needs the significand to be exactly 0x8000000000000000, so a pseudo-infinity is special but
    // not infinite.
    const Case cases[] = {
        {"zero", {0x0000, 0}, false, false, true, true},
        {"minus zero", {0x8000, 0}, false, false, true, true},
        {"a subnormal", {0x0000, 1}, false, false, false, true},
        {"a pseudo-denormal", {0x0000, 0x8000000000000000}, false, false, false, false},
        {"a normal", {0x3fff, 0x8000000000000000}, false, false, false, true},
        {"an unnormal", {0x3fff, 0x4000000000000000}, false, false, false, false},
        {"infinity", {0x7fff, 0x8000000000000000}, true, true, false, true},
        {"minus infinity", {0xffff, 0x8000000000000000}, true, true, false, true},
        {"a quiet NaN", {0x7fff, 0xc000000000000000}, true, false, false, true},
        {"a signalling NaN", {0x7fff, 0x8000000000000001}, true, false, false, true},
        {"a pseudo-infinity", {0x7fff, 0}, true, false, false, false},
        {"a pseudo-NaN", {0x7fff, 0x4000000000000000}, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bits.IsSpecial(), c.special);
        EXPECT_EQ(c.bits.IsInfinite(), c.infinite);
        EXPECT_EQ(c.bits.IsZero(), c.zero);
        EXPECT_EQ(c.bits.IsCanonical(), c.canonical);
    }
}

TEST(ExtendedBits, HexForm)
{
    EXPECT_EQ(ExtendedBits(0x3ffb, 0xcccccccccccccccd).Hex(), "3ffbcccccccccccccccd");
    // Both fields keep their leading zeros, so the form is 20 digits long even for a significand
    // of 1.
    EXPECT_EQ(ExtendedBits(0x8000, 0x1).Hex(), "80000000000000000001");
    EXPECT_EQ(ExtendedBits::FromHex("C000A000000000000000"),
              ExtendedBits(0xc000, 0xa000000000000000));
    // FromHex takes any bit pattern, canonical or not: here bit 63 is clear under an exponent
    // field of 0x7fff.
    EXPECT_EQ(ExtendedBits::FromHex("ffff0123456789abcdef"),
              ExtendedBits(0xffff, 0x0123456789abcdef));
    // In order: empty, one digit short, one digit too many, a letter that is not hexadecimal, and
    // a minus sign within the right length, which a parser built on strtoull could let through.
    for (const char* bad : {"", "3fff800000000000000", "3fff80000000000000000",
                            "3fff80000000000000g0", "-fff8000000000000000"})
        EXPECT_FALSE(ExtendedBits::FromHex(bad)) << bad;
}

}  // namespace
