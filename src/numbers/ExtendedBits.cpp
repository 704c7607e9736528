// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/ExtendedBits.h"

#include "numbers/internal/Digits.h"

namespace Numbers {

// Converts the bits to and from a fixed 20-digit hex text, four digits for the sign and exponent,
// then sixteen for the significand. No encoding is refused or normalised, so even a non-canonical
// one survives the round trip.
std::string ExtendedBits::Hex() const
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(20, '0');
    std::uint64_t rest = significand_;
    // The test comes before the decrement, so i runs from 19 down to 4, lowest digit first.
    for (std::size_t i = 20; i-- > 4; rest >>= 4) text[i] = Digits[rest & 0xF];
    unsigned top = signExponent_;
    for (std::size_t i = 4; i-- > 0; top >>= 4) text[i] = Digits[top & 0xF];
    return text;
}

std::optional<ExtendedBits> ExtendedBits::FromHex(std::string_view text)
{
    if (text.size() != 20) return std::nullopt;
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int d = HexDigitValue(text[i]);
        if (d < 0) return std::nullopt;
        if (i < 4)
            signExponent = static_cast<std::uint16_t>((signExponent << 4) | d);
        else
            significand = (significand << 4) | static_cast<std::uint64_t>(d);
    }
    return ExtendedBits(signExponent, significand);
}

}  // namespace Numbers
