// SPDX-License-Identifier: GPL-3.0-or-later
// RoundHalfEven, FormatRounded and FormatInteger on any 80-bit or double bit
// pattern (bit 0 of the first byte chooses the width). RoundHalfEven gives the
// nearest integer with ties to even, or faults exactly when that integer lies
// outside the 64-bit range; a value shown rounded is the caption of that
// integer; FormatInteger writes the plain decimal digits.
#include "FuzzSupport.h"

#include <cmath>
#include <optional>

using namespace FuzzSupport;

namespace {

// The nearest integer under round-to-nearest-even, when it fits 64 bits.
std::optional<std::int64_t> NearestInteger(Extended x)
{
    std::fesetround(FE_TONEAREST);
    volatile Extended in = x;
    const Extended nearest = std::nearbyintl(in);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (std::isnan(nearest) || nearest < -0x1p63L || nearest >= 0x1p63L) return std::nullopt;
    return static_cast<std::int64_t>(nearest);
}

void CheckFormatInteger(std::int64_t n)
{
    const std::string shown = Numbers::FormatInteger(n);
    Expect(shown == std::to_string(n),
           "FormatInteger shows " + std::to_string(n) + " as " + Quote(shown));
    const auto narrow = static_cast<std::int32_t>(static_cast<std::uint64_t>(n));
    const std::string shownNarrow = Numbers::FormatInteger(narrow);
    Expect(shownNarrow == std::to_string(narrow),
           "FormatInteger shows " + std::to_string(narrow) + " as " + Quote(shownNarrow));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const bool fromDouble = (data[0] & 1) != 0;
    const char32_t separator = SeparatorOf(data[0] >> 1);
    const Extended x = ValueFromBits(fromDouble, data + 1, size - 1);
    const std::optional<std::int64_t> expected = NearestInteger(x);
    Numbers::ResetFloatEnvironment();

    try {
        const std::int64_t n = Numbers::RoundHalfEven(x);
        Expect(expected.has_value(),
               "RoundHalfEven of " + Describe(x) + " gave " + std::to_string(n));
        Expect(n == *expected, "RoundHalfEven of " + Describe(x) + " gave " + std::to_string(n) +
                                   " instead of " + std::to_string(*expected));
        ExpectCleanEnvironment("RoundHalfEven of " + Describe(x));
        CheckFormatInteger(n);
    } catch (const Numbers::EInvalidOp& e) {
        Numbers::ResetFloatEnvironment();
        Expect(!expected.has_value(), "RoundHalfEven faulted on " + Describe(x) + ", nearest " +
                                          std::to_string(expected.value_or(0)));
        Expect(std::string(e.what()) == "Invalid floating point operation",
               "RoundHalfEven's fault says " + Quote(e.what()));
    }

    try {
        Numbers::SetDecimalSeparator(separator);
        const std::string rounded = Numbers::FormatRounded(x);
        Expect(expected.has_value(),
               "FormatRounded showed " + Describe(x) + " as " + Quote(rounded));
        const std::string direct = Numbers::FormatReal(static_cast<Extended>(*expected));
        Expect(rounded == direct, "FormatRounded showed " + Describe(x) + " as " + Quote(rounded) +
                                      " instead of " + Quote(direct));
    } catch (const Numbers::EInvalidOp&) {
        Numbers::ResetFloatEnvironment();
        Expect(!expected.has_value(), "FormatRounded faulted on " + Describe(x));
    }
    return 0;
}
