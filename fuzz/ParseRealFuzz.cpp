// SPDX-License-Identifier: GPL-3.0-or-later
// ParseReal on any text, with the separator chosen by the first input byte:
// it accepts the texts its syntax step accepts (refusing only those whose
// value leaves the extended range), reads them to the value they denote, and a
// rejection's message holds the whole text. What it accepts, stored into a
// double and shown, reads back to the same caption.
#include "FuzzSupport.h"
#include "numbers/internal/RealSyntax.h"

#include <cfloat>
#include <cmath>
#include <optional>

using namespace FuzzSupport;

namespace {

// A text of the real-number rules as ParseReal's own first step takes it
// apart: its syntax alone (the syntax tables of the unit tests pin that step
// down); what the value must then be is judged here on its own.
struct RealText {
    bool negative = false;
    std::string digits;  // integer and fraction digits, as typed
    long fractionDigits = 0;
    long exponent = 0;
};

std::optional<RealText> ReadRealText(std::string_view text, const std::string& sep)
{
    const Numbers::RealSyntax syntax = Numbers::ScanReal(text, sep);
    if (syntax.fault != Numbers::RealSyntax::Fault::None) return std::nullopt;
    RealText r;
    r.negative = syntax.negative;
    r.digits = std::string(syntax.integerDigits) + std::string(syntax.fractionDigits);
    r.fractionDigits = static_cast<long>(syntax.fractionDigits.size());
    r.exponent = static_cast<long>(syntax.exponent);
    return r;
}

enum class Verdict { MustAccept, MustReject, EitherWay };

struct Expectation {
    Verdict verdict = Verdict::EitherWay;
    bool isZero = false;
    bool checkValue = false;  // compare the value read with the exact one
    Extended exact = 0;       // the magnitude rounded once to extended
    double tolerance = 0;     // relative
};

Expectation ExpectationOf(const RealText& r)
{
    Expectation e;
    const std::size_t first = r.digits.find_first_not_of('0');
    const long scale = r.exponent - r.fractionDigits;
    if (first == std::string::npos) {
        // Zero: only an exponent whose power of ten overflows may refuse it.
        e.isZero = true;
        e.verdict = scale <= 4900 ? Verdict::MustAccept : Verdict::EitherWay;
        return e;
    }
    const std::string significant = r.digits.substr(first);
    const long count = static_cast<long>(significant.size());
    const std::string lead = significant.substr(0, 1) + "." + significant.substr(1, 16);
    const double log10Value =
        std::log10(std::strtod(lead.c_str(), nullptr)) + double(count - 1) + double(scale);
    // The largest extended value is about 1.19e4932, log10 4932.075.
    if (count >= 4934 || log10Value >= 4932.1)
        e.verdict = Verdict::MustReject;
    else if (count <= 4931 && log10Value <= 4932.05)
        e.verdict = Verdict::MustAccept;

    // The power of ten loses precision only far down in the subnormal range;
    // there the value is not compared.
    if (e.verdict == Verdict::MustAccept && log10Value >= -4900 && log10Value <= 4931 &&
        scale >= -4910) {
        const std::string exactText = significant + "e" + std::to_string(scale);
        e.exact = std::strtold(exactText.c_str(), nullptr);
        e.checkValue = true;
        // Every digit beyond the nineteenth adds one rounding when all the
        // digits are gathered into one extended integer.
        e.tolerance = double(std::max<long>(count, 19) + 64) * 0x1p-62;
    }
    return e;
}

void CheckStoredCaptionReadsBack(Extended x, char32_t separator, const std::string& context)
{
    volatile Extended in = x;
    volatile double native = static_cast<double>(in);
    double stored;
    try {
        stored = Numbers::StoreDouble(x);
    } catch (const Numbers::EOverflow&) {
        Numbers::ResetFloatEnvironment();
        Expect(std::isinf(native), "StoreDouble overflowed on " + Describe(x) + " from " + context);
        return;
    }
    Expect(!std::isinf(native),
           "StoreDouble did not overflow on " + Describe(x) + " from " + context);
    Expect(std::memcmp(&stored, const_cast<double*>(&native), sizeof stored) == 0,
           "StoreDouble rounded " + Describe(x) + " from " + context + " to " + Describe(stored));

    const std::string caption = Numbers::FormatReal(stored, separator);
    Extended again;
    try {
        again = AsLongDouble(Numbers::ParseReal(caption, separator));
    } catch (const Numbers::EConvertError&) {
        Fail("ParseReal rejected the caption " + Quote(caption) + " of " + Describe(stored) +
             " from " + context);
    }
    const std::string captionAgain = Numbers::FormatReal(again, separator);
    Expect(captionAgain == caption, "the caption " + Quote(caption) + " from " + context +
                                        " read back shows " + Quote(captionAgain));
    const double magnitude = std::fabs(stored);
    if (magnitude >= DBL_MIN && magnitude <= 1e308) {
        const std::string storedAgain = Numbers::FormatReal(Numbers::StoreDouble(again), separator);
        Expect(storedAgain == caption, "the caption " + Quote(caption) + " from " + context +
                                           " read back and stored shows " + Quote(storedAgain));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char32_t separator = SeparatorOf(data[0]);
    const std::string sep = Utf8(separator);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string context = Quote(text) + " with separator " + Quote(sep);

    const std::optional<RealText> form = ReadRealText(text, sep);
    const Expectation expected = form ? ExpectationOf(*form) : Expectation{Verdict::MustReject};

    Extended x;
    try {
        x = AsLongDouble(Numbers::ParseReal(text, separator));
    } catch (const Numbers::EConvertError& e) {
        Expect(expected.verdict != Verdict::MustAccept, "ParseReal rejected " + context);
        ExpectMessage(e, "'" + text + "' is not a valid floating point value", context);
        ExpectCleanEnvironment("ParseReal rejecting " + context);
        return 0;
    } catch (const Numbers::Exception& e) {
        Fail("ParseReal raised '" + std::string(e.what()) + "' on " + context);
    }
    ExpectCleanEnvironment("ParseReal of " + context);
    Expect(expected.verdict != Verdict::MustReject,
           "ParseReal accepted " + context + " as " + Describe(x));
    Expect(!std::isnan(x) && !std::isinf(x), "ParseReal read " + context + " as " + Describe(x));
    Expect(std::signbit(x) == form->negative,
           "ParseReal read " + context + " with the wrong sign: " + Describe(x));
    if (expected.isZero)
        Expect(x == 0, "ParseReal read the zero " + context + " as " + Describe(x));
    if (expected.checkValue) {
        const Extended error = std::fabs((std::fabs(x) - expected.exact) / expected.exact);
        Expect(error <= expected.tolerance, "ParseReal read " + context + " as " + Describe(x) +
                                                " instead of " + Describe(expected.exact));
    }
    CheckStoredCaptionReadsBack(x, separator, context);
    ExpectCleanEnvironment("storing and showing " + context);
    return 0;
}
