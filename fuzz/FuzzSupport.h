// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: turning input bytes into values, the layout
// rules of a FormatReal caption, and stopping with a readable report when a
// property does not hold (libFuzzer then keeps the input that broke it).
#pragma once

#include "numbers/ExtendedBits.h"
#include "numbers/Numbers.h"
#include "numbers/internal/Digits.h"
#include "numbers/internal/Utf8.h"
#include "numbers/internal/X87.h"

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace FuzzSupport {

// The targets compute their references on the x87 itself, in long double,
// whether the module computes there or in software (VELTRANO_SOFT_EXTENDED).
using Extended = long double;

// A result of the module as a long double, exactly.
inline Extended AsLongDouble(Numbers::Extended x)
{
    return static_cast<Extended>(x);
}

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "PROPERTY BROKEN: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Expect(bool holds, const std::string& what)
{
    if (!holds) Fail(what);
}

// The bytes of a text, with everything outside printable ASCII escaped.
inline std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out + "\"";
}

inline std::string Describe(Extended x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg [%s]", x, Numbers::ExtendedBits::Of(x).Hex().c_str());
    return buf;
}

// Reads a value from the next bytes, zero-filled when the input runs short.
inline Extended ExtendedFromBits(const std::uint8_t* data, std::size_t size)
{
    // The input's bytes are the value's 10 bytes in memory; the padding stays 0.
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, data, size < 10 ? size : 10);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

inline double DoubleFromBits(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < 8 ? size : 8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A double's 8 bytes widened, or an extended value's 10.
inline Extended ValueFromBits(bool fromDouble, const std::uint8_t* data, std::size_t size)
{
    return fromDouble ? Extended(DoubleFromBits(data, size)) : ExtendedFromBits(data, size);
}

inline bool IsCanonical(Extended x)
{
    return Numbers::ExtendedBits::Of(x).IsCanonical();
}

// The separators a fuzz input may choose with one byte: the two of the usual
// locales and one that is more than one byte in UTF-8 (the Arabic decimal
// separator U+066B).
inline char32_t SeparatorOf(std::uint8_t choice)
{
    switch (choice % 3) {
    case 0: return U',';
    case 1: return U'.';
    default: return U'\u066B';
    }
}

inline std::string Utf8(char32_t c)
{
    const Numbers::Utf8Char bytes = Numbers::EncodeUtf8(c);
    return std::string(bytes.bytes, bytes.size);
}

using Numbers::IsDigit;

// A caption taken apart: the significant digits d1 .. dk without trailing
// zeros and the exponent E with |x| = 0.d1..dk x 10^E.
struct Caption {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// Checks that a caption is laid out as FormatReal lays out a finite nonzero
// value: fixed notation from 0.0001 below 10^15, scientific outside, at most
// 15 significant digits, no trailing zero after the separator, no separator
// without a fraction digit, nothing else (no thousands separator, no blank).
// Returns the reason it is not, or an empty text, and fills in `parsed`.
inline std::string LayoutFault(const std::string& caption, const std::string& sep, Caption& parsed)
{
    parsed = Caption{};
    std::size_t i = 0;
    if (i < caption.size() && caption[i] == '-') {
        parsed.negative = true;
        ++i;
    }
    std::string intPart;
    while (i < caption.size() && IsDigit(caption[i])) intPart += caption[i++];
    std::string fracPart;
    bool hasSep = false;
    if (caption.compare(i, sep.size(), sep) == 0) {
        hasSep = true;
        i += sep.size();
        while (i < caption.size() && IsDigit(caption[i])) fracPart += caption[i++];
    }
    bool scientific = false;
    long shownExponent = 0;
    if (i < caption.size() && caption[i] == 'E') {
        scientific = true;
        ++i;
        bool expNegative = false;
        if (i < caption.size() && caption[i] == '-') {
            expNegative = true;
            ++i;
        }
        std::string expDigits;
        while (i < caption.size() && IsDigit(caption[i])) expDigits += caption[i++];
        if (expDigits.empty() || expDigits.size() > 5)
            return "the exponent has no digits or too many";
        if (expDigits[0] == '0') return "the exponent has a leading zero";
        shownExponent = std::stol(expDigits) * (expNegative ? -1 : 1);
    }
    if (i != caption.size()) return "something other than sign, digits, separator and exponent";
    if (intPart.empty()) return "no digit before the separator";
    if (hasSep && fracPart.empty()) return "a separator without a fraction digit";
    if (!fracPart.empty() && fracPart.back() == '0') return "a trailing zero after the separator";

    if (scientific) {
        if (intPart.size() != 1 || intPart[0] == '0')
            return "scientific notation must start with one nonzero digit";
        if (shownExponent >= -4 && shownExponent <= 14)
            return "scientific notation where fixed notation belongs";
        parsed.digits = intPart + fracPart;
        parsed.exponent = shownExponent + 1;
    } else if (intPart == "0") {
        if (fracPart.empty()) return "zero where a nonzero value was expected";
        std::size_t zeros = fracPart.find_first_not_of('0');
        if (zeros > 3) return "fixed notation below 0.0001";
        parsed.digits = fracPart.substr(zeros);
        parsed.exponent = -static_cast<long>(zeros);
    } else {
        if (intPart[0] == '0') return "a leading zero";
        if (intPart.size() > 15) return "fixed notation at 10^15 or above";
        parsed.digits = intPart + fracPart;
        parsed.exponent = static_cast<long>(intPart.size());
    }
    while (!parsed.digits.empty() && parsed.digits.back() == '0') parsed.digits.pop_back();
    if (parsed.digits.size() > 15) return "more than 15 significant digits";
    return {};
}

// The 15 significant digits of |x| rounded from its exact value, with the
// alternative that rounding the other way gives when the exact value lies so
// near the middle between two 15-digit numbers that FormatReal's 18-digit
// intermediate may round either way. Both without trailing zeros.
struct Rounded15 {
    Caption nearest;
    Caption other;
    bool eitherWay = false;
};

inline Caption DropTrailingZeros(Caption c)
{
    while (!c.digits.empty() && c.digits.back() == '0') c.digits.pop_back();
    return c;
}

inline Rounded15 RoundTo15(Extended x)
{
    // glibc prints long doubles exactly rounded; 21 digits leave 6 to judge
    // the distance from the middle.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.20Le", x < 0 ? -x : x);
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 20);
    const long exponent = std::strtol(std::strchr(buf, 'e') + 1, nullptr, 10) + 1;

    const long tail = std::strtol(digits.substr(15, 6).c_str(), nullptr, 10);
    Caption down{x < 0, digits.substr(0, 15), exponent};
    Caption up = down;
    // Adding one unit of the 15th digit: trailing nines become zeros.
    const std::size_t lastBelowNine = up.digits.find_last_not_of('9');
    if (lastBelowNine == std::string::npos) {
        up.digits.assign(1, '1');
        up.exponent += 1;
    } else {
        ++up.digits[lastBelowNine];
        up.digits.replace(lastBelowNine + 1, std::string::npos, 14 - lastBelowNine, '0');
    }
    // FormatReal rounds an 18-digit integer formed in extended arithmetic;
    // its error stays well below 20 units of the 18th digit.
    constexpr long margin = 20000;
    Rounded15 r;
    r.eitherWay = tail > 500000 - margin && tail < 500000 + margin;
    const bool roundUp = tail >= 500000;
    r.nearest = DropTrailingZeros(roundUp ? up : down);
    r.other = DropTrailingZeros(roundUp ? down : up);
    return r;
}

inline bool SameCaption(const Caption& a, const Caption& b)
{
    return a.negative == b.negative && a.digits == b.digits && a.exponent == b.exponent;
}

// A rejection's message holds the whole text; what() gives the same message
// as a C string, which ends at a NUL.
inline void ExpectMessage(const Numbers::Exception& e, const std::string& message,
                          const std::string& context)
{
    Expect(e.Message() == message, "the rejection of " + context + " says " + Quote(e.Message()));
    Expect(message.substr(0, message.find('\0')) == e.what(),
           "the rejection of " + context + " gives what() " + Quote(e.what()));
}

// The environment the program keeps between calculations, taken right after
// ResetFloatEnvironment.
struct Environment {
    std::uint16_t controlWord;
    std::uint32_t mxcsrControl;
};

inline Environment CurrentEnvironment()
{
    return {Numbers::X87::ControlWord(), Numbers::X87::Mxcsr() & ~0x3Fu};
}

inline bool operator==(const Environment& a, const Environment& b)
{
    return a.controlWord == b.controlWord && a.mxcsrControl == b.mxcsrControl;
}

inline const Environment& ProgramEnvironment()
{
    static const Environment environment = [] {
        Numbers::ResetFloatEnvironment();
        return CurrentEnvironment();
    }();
    return environment;
}

// After a call that did not fault: the environment is the program's, and an
// ordinary operation right after it raises nothing (no fault was left behind).
inline void ExpectCleanEnvironment(const std::string& after)
{
    Expect(CurrentEnvironment() == ProgramEnvironment(),
           "the floating-point environment changed after " + after);
    try {
        volatile Extended one = 1;
        Expect(Numbers::Add(one, one) == 2 && Numbers::Div(one, one) == 1,
               "1 + 1 or 1 / 1 went wrong after " + after);
    } catch (const Numbers::Exception& e) {
        Fail("1 + 1 or 1 / 1 raised '" + std::string(e.what()) + "' after " + after);
    }
}

}  // namespace FuzzSupport
