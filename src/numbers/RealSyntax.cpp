// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/internal/RealSyntax.h"

#include "numbers/internal/Digits.h"

#include <cstring>

namespace Numbers {
namespace {

// A pointer walk: ParseReal runs for every field of every calculation.
std::string_view TakeDigits(const char*& p, const char* end)
{
    const char* const start = p;
    while (p != end && IsDigit(*p)) ++p;
    return {start, static_cast<std::size_t>(p - start)};
}

bool TakeSign(const char*& p, const char* end, bool& negative)
{
    if (p == end || (*p != '+' && *p != '-')) return false;
    negative = *p++ == '-';
    return true;
}

void SkipBlanks(const char*& p, const char* end)
{
    while (p != end && *p == ' ') ++p;
}

}  // namespace

// The digit runs in the result are views into text, so they stay valid only as long as its
// characters do.
RealSyntax ScanReal(std::string_view text, std::string_view separator)
{
    RealSyntax r;
    const char* p = text.data();
    const char* const end = p + text.size();
    SkipBlanks(p, end);
    TakeSign(p, end, r.negative);

    r.integerDigits = TakeDigits(p, end);
    // The length test comes first, so memcmp never reads past the end of the text.
    r.separator = static_cast<std::size_t>(end - p) >= separator.size() &&
                  std::memcmp(p, separator.data(), separator.size()) == 0;
    if (r.separator) {
        p += separator.size();
        r.fractionDigits = TakeDigits(p, end);
    }
    // A lone separator passes with both digit runs empty, and ParseReal then makes it a zero.
    if (r.integerDigits.empty() && !r.separator) {
        r.fault = RealSyntax::Fault::NoDigits;
        return r;
    }

    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        TakeSign(p, end, negativeExponent);
        // The bound is tested before each digit, so 4999 is still read whole (499, then 9), while
        // 5000 stops at 500 with a digit left over and is a fault, even after a minus sign.
        // Leading zeros don't count. With no digits after the E the exponent stays as it was.
        while (p != end && IsDigit(*p) && r.exponent < 500)
            r.exponent = r.exponent * 10 + (*p++ - '0');
        if (p != end && IsDigit(*p)) {
            r.fault = RealSyntax::Fault::ExponentTooLarge;
            return r;
        }
        if (negativeExponent) r.exponent = -r.exponent;
    }
    SkipBlanks(p, end);
    if (p != end) r.fault = RealSyntax::Fault::TrailingText;
    return r;
}

}  // namespace Numbers
