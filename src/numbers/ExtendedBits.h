// SPDX-License-Identifier: GPL-3.0-or-later
// The bits of an 80-bit extended value: a sign, a 15-bit biased exponent and
// a 64-bit significand whose top bit is the explicit integer bit. One value
// type names them all, so that no code spells the masks and biases itself.
#pragma once

#include "numbers/Extended.h"
#include "numbers/ExtendedFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Numbers {

class ExtendedBits {
public:
    static constexpr std::uint16_t SignMask = ExtendedFormat::SignBit;
    static constexpr std::uint16_t ExponentMask = ExtendedFormat::ExponentMask;
    // The biased exponent of infinities and NaNs.
    static constexpr std::uint16_t SpecialExponent = ExtendedFormat::MaxExponent;
    static constexpr int ExponentBias = ExtendedFormat::Bias;
    static constexpr int SignificandBits = ExtendedFormat::SignificandBits;
    static constexpr std::uint64_t IntegerBit = ExtendedFormat::IntegerBit;
    // 2^SmallestBitExponent is the smallest subnormal, and every finite value
    // lies below 2^(LargestTopBitExponent + 1).
    static constexpr std::int64_t SmallestBitExponent = 1 - ExponentBias - (SignificandBits - 1);
    static constexpr std::int64_t LargestTopBitExponent = SpecialExponent - 1 - ExponentBias;

    constexpr ExtendedBits() = default;
    constexpr ExtendedBits(std::uint16_t signExponent, std::uint64_t significand)
        : significand_(significand), signExponent_(signExponent)
    {}

    // significand × 2^exponent for a significand with its integer bit set and
    // an exponent that keeps the value normal.
    static constexpr ExtendedBits Normal(std::uint64_t significand, std::int64_t exponent)
    {
        return {static_cast<std::uint16_t>(exponent + (SignificandBits - 1) + ExponentBias),
                significand};
    }
    // significand × 2^SmallestBitExponent, the integer bit clear.
    static constexpr ExtendedBits Subnormal(std::uint64_t significand) { return {0, significand}; }

#if VELTRANO_SOFT_EXTENDED
    // The bits of a value of the software type; a long double is first
    // rounded to the format.
    static constexpr ExtendedBits Of(Extended x)
    {
        return {x.SignExponent(), x.Significand()};
    }
    constexpr Extended Value() const
    {
        return Extended::FromBits(signExponent_, significand_);
    }
#else
    static ExtendedBits Of(long double x)
    {
        const ExtendedFormat::Encoding encoding = ExtendedFormat::EncodingOf(x);
        return {encoding.signExponent, encoding.significand};
    }
    long double Value() const
    {
        return ExtendedFormat::LongDoubleOf({signExponent_, significand_});
    }
#endif

    // "sssseeeemmmmmmmmmmmmmmmm" in 20 lowercase hex digits: sign and exponent,
    // then the significand. FromHex reads the same form in either case.
    std::string Hex() const;
    static std::optional<ExtendedBits> FromHex(std::string_view text);

    constexpr std::uint16_t SignExponent() const
    {
        return signExponent_;
    }
    constexpr std::uint64_t Significand() const
    {
        return significand_;
    }
    constexpr bool Negative() const
    {
        return (signExponent_ & SignMask) != 0;
    }
    constexpr std::uint16_t BiasedExponent() const
    {
        return static_cast<std::uint16_t>(signExponent_ & ExponentMask);
    }
    constexpr bool HasIntegerBit() const
    {
        return (significand_ & IntegerBit) != 0;
    }

    // The value's magnitude is Significand() × 2^Exponent(); subnormals scale
    // like the biased exponent 1. Meaningful for finite values only.
    constexpr std::int64_t Exponent() const
    {
        const std::int64_t biased = BiasedExponent() == 0 ? 1 : BiasedExponent();
        return biased - ExponentBias - (SignificandBits - 1);
    }

    constexpr bool IsSpecial() const
    {
        return BiasedExponent() == SpecialExponent;
    }
    constexpr bool IsInfinite() const
    {
        return IsSpecial() && significand_ == IntegerBit;
    }
    constexpr bool IsZero() const
    {
        return BiasedExponent() == 0 && significand_ == 0;
    }
    // The encodings the x87 unit takes as ordinary operands: zeros and
    // subnormals with the integer bit clear, everything else with it set.
    // Unnormals, pseudo-denormals, pseudo-infinities and pseudo-NaNs are not.
    constexpr bool IsCanonical() const
    {
        return BiasedExponent() == 0 ? !HasIntegerBit() : HasIntegerBit();
    }

    constexpr ExtendedBits WithSign(bool negative) const
    {
        const auto magnitude = static_cast<std::uint16_t>(signExponent_ & ExponentMask);
        return {static_cast<std::uint16_t>(negative ? magnitude | SignMask : magnitude),
                significand_};
    }

    friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

}  // namespace Numbers
