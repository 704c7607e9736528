// SPDX-License-Identifier: GPL-3.0-or-later
// FormatReal and StoreDouble on any 80-bit or double bit pattern. The first
// input byte chooses the width (bit 0) and the separator (the other bits).
// FormatReal lays a value out with at most 15 significant digits, rounded from
// its exact value, no thousands separator and no trailing zero after the
// separator; the caption reads back to itself; StoreDouble rounds as a store
// into a double does and overflows exactly beyond the double range.
#include "FuzzSupport.h"

#include <cmath>

using namespace FuzzSupport;

namespace {

void CheckSpecialCaption(Extended x, const std::string& caption)
{
    if (std::isnan(x))
        Expect(caption == "NAN",
               "FormatReal shows the NaN " + Describe(x) + " as " + Quote(caption));
    else if (std::isinf(x))
        Expect(caption == (x < 0 ? "-INF" : "INF"),
               "FormatReal shows " + Describe(x) + " as " + Quote(caption));
    else
        Expect(caption == "0",
               "FormatReal shows the zero " + Describe(x) + " as " + Quote(caption));
}

void CheckDigits(Extended x, const std::string& caption, const std::string& sep)
{
    Caption shown;
    const std::string fault = LayoutFault(caption, sep, shown);
    Expect(fault.empty(),
           "FormatReal shows " + Describe(x) + " as " + Quote(caption) + ": " + fault);
    Expect(shown.negative == (x < 0),
           "FormatReal shows " + Describe(x) + " with the wrong sign: " + Quote(caption));
    const Rounded15 exact = RoundTo15(x);
    const bool right =
        SameCaption(shown, exact.nearest) || (exact.eitherWay && SameCaption(shown, exact.other));
    Expect(right, "FormatReal shows " + Describe(x) + " as " + Quote(caption) +
                      ", its 15 digits are " + exact.nearest.digits + " E" +
                      std::to_string(exact.nearest.exponent));
}

// A caption typed back into a field reads as a value with the same caption,
// wherever the caption itself stays inside the extended range.
void CheckCaptionReadsBack(Extended x, const std::string& caption, char32_t separator)
{
    const Extended magnitude = std::fabs(x);
    if (!(magnitude >= 1e-4900L && magnitude <= 1e4900L)) return;
    Extended again;
    try {
        again = AsLongDouble(Numbers::ParseReal(caption, separator));
    } catch (const Numbers::EConvertError&) {
        Fail("ParseReal rejected the caption " + Quote(caption) + " of " + Describe(x));
    }
    const std::string captionAgain = Numbers::FormatReal(again, separator);
    Expect(captionAgain == caption, "the caption " + Quote(caption) + " of " + Describe(x) +
                                        " read back shows " + Quote(captionAgain));
}

void CheckStore(Extended x)
{
    if (!std::isfinite(x)) return;
    volatile Extended in = x;
    volatile double native = static_cast<double>(in);
    try {
        const double stored = Numbers::StoreDouble(x);
        Expect(!std::isinf(native), "StoreDouble did not overflow on " + Describe(x));
        Expect(std::memcmp(&stored, const_cast<double*>(&native), sizeof stored) == 0,
               "StoreDouble rounded " + Describe(x) + " to " + Describe(stored));
        ExpectCleanEnvironment("StoreDouble of " + Describe(x));
    } catch (const Numbers::EOverflow&) {
        Numbers::ResetFloatEnvironment();
        Expect(std::isinf(native), "StoreDouble overflowed on " + Describe(x));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const bool fromDouble = (data[0] & 1) != 0;
    const char32_t separator = SeparatorOf(data[0] >> 1);
    const std::string sep = Utf8(separator);
    const Extended x = ValueFromBits(fromDouble, data + 1, size - 1);

    const std::string caption = Numbers::FormatReal(x, separator);
    if (!IsCanonical(x)) {
        // Encodings no arithmetic produces: any caption of the usual layout.
        Caption ignored;
        Expect(caption == "NAN" || caption == "INF" || caption == "-INF" || caption == "0" ||
                   LayoutFault(caption, sep, ignored).empty(),
               "FormatReal shows the non-canonical " + Describe(x) + " as " + Quote(caption));
        Numbers::ResetFloatEnvironment();
        return 0;
    }
    ExpectCleanEnvironment("FormatReal of " + Describe(x));
    if (x == 0 || !std::isfinite(x)) {
        CheckSpecialCaption(x, caption);
        return 0;
    }
    CheckDigits(x, caption, sep);
    CheckCaptionReadsBack(x, caption, separator);
    CheckStore(x);
    return 0;
}
