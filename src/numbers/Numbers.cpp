// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Numbers.h"

#include "numbers/internal/Digits.h"
#include "numbers/internal/Faults.h"
#include "numbers/internal/Rejection.h"
#if defined(__i386__) || defined(__x86_64__)
#include "numbers/internal/X87.h"
#endif

#include <cfenv>
#include <limits>
#include <string>

namespace Numbers {

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation")
{}
EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero")
{}
EOverflow::EOverflow() : EMathError("Floating point overflow")
{}

namespace {

char32_t currentSeparator = U'.';

[[noreturn]] void RejectInteger(std::string_view text)
{
    RejectText(text, "integer");
}

#if !VELTRANO_SOFT_EXTENDED
Extended Checked(X87::Flagged result)
{
    if (result.status & FaultFlags) RaiseFault(result.status);
    return result.value;
}
#endif

}  // namespace

void RaiseFault(ExtendedFormat::Flags flags)
{
    if (flags & ExtendedFormat::Invalid) {
        ResetFloatEnvironment();
        throw EInvalidOp();
    }
    if (flags & ExtendedFormat::ZeroDivide) {
        ResetFloatEnvironment();
        throw EZeroDivide();
    }
    if (flags & ExtendedFormat::Overflow) {
        ResetFloatEnvironment();
        throw EOverflow();
    }
}

void RejectText(std::string_view text, std::string_view kind)
{
    std::string message;
    message.reserve(text.size() + kind.size() + 24);
    message += '\'';
    message += text;
    message += "' is not a valid ";
    message += kind;
    message += " value";
    throw EConvertError(message);
}

void SetDecimalSeparator(char32_t separator)
{
    currentSeparator = separator;
}

char32_t DecimalSeparator()
{
    return currentSeparator;
}

std::int32_t ParseInteger(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= n) RejectInteger(text);

    bool hex = false;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        ++i;
    } else if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= n) RejectInteger(text);

    if (hex) {
        std::uint32_t value = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int d = HexDigitValue(text[i]);
            if (d < 0) RejectInteger(text);
            if (significant > 0 || d != 0) ++significant;
            if (significant > 8) RejectInteger(text);
            value = (value << 4) | static_cast<std::uint32_t>(d);
        }
        if (negative) value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    // Decimal: the magnitude may reach 2^31 for a negative number.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (!IsDigit(c)) RejectInteger(text);
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) RejectInteger(text);
    }
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value))
                    : static_cast<std::int32_t>(value);
}

Extended ParseReal(std::string_view text)
{
    return ParseReal(text, currentSeparator);
}

std::string FormatReal(Extended x)
{
    return FormatReal(x, currentSeparator);
}

#if !VELTRANO_SOFT_EXTENDED
std::int64_t RoundHalfEven(Extended x)
{
    const std::int64_t n = X87::ToInteger(x);
    // When the nearest integer is out of range, or x is not a number, the
    // store raises the invalid-operation flag and gives the integer
    // indefinite, -2^63. That value is a true result only for x from -2^63
    // to -2^63 + 0.5, so the result tells the fault as surely as the flag,
    // without clearing the flags before every store.
    if (n == std::numeric_limits<std::int64_t>::min() && !(x >= -0x1p63L && x <= -0x1p63L + 0.5L))
        RaiseFault(ExtendedFormat::Invalid);
    return n;
}
#endif

std::string FormatInteger(std::int64_t n)
{
    char digits[20];
    int count = 0;
    std::uint64_t magnitude =
        n < 0 ? 0u - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text;
    text.reserve(static_cast<std::size_t>(count) + 1);
    if (n < 0) text += '-';
    while (count > 0) text += digits[--count];
    return text;
}

std::string FormatRounded(Extended x)
{
    return FormatReal(static_cast<Extended>(RoundHalfEven(x)));
}

void ResetFloatEnvironment()
{
    // The software arithmetic has no environment, but the processor's is set
    // all the same (round to nearest, flags clear, nothing traps), for the
    // code around that may use it.
#if defined(__i386__) || defined(__x86_64__)
    X87::ClearExceptions();
    X87::SetControlWord(X87::ProgramControlWord);
    X87::SetMxcsr(X87::ProgramMxcsr);
#else
    std::fesetenv(FE_DFL_ENV);
#endif
}

#if !VELTRANO_SOFT_EXTENDED
double StoreDouble(Extended x)
{
    double d;
    const std::uint16_t status = X87::StoreDouble(x, d);
    // Underflow and inexact results pass; an overflow or a signalling NaN does not.
    if (status & FaultFlags) RaiseFault(status);
    return d;
}

__attribute__((noinline)) Extended Add(Extended a, Extended b)
{
    return Checked(X87::OperateFlagged<X87::Operation::Add>(a, b));
}
__attribute__((noinline)) Extended Sub(Extended a, Extended b)
{
    return Checked(X87::OperateFlagged<X87::Operation::Sub>(a, b));
}
__attribute__((noinline)) Extended Mul(Extended a, Extended b)
{
    return Checked(X87::OperateFlagged<X87::Operation::Mul>(a, b));
}
__attribute__((noinline)) Extended Div(Extended a, Extended b)
{
    return Checked(X87::OperateFlagged<X87::Operation::Div>(a, b));
}
#endif

}  // namespace Numbers
