// SPDX-License-Identifier: GPL-3.0-or-later
// The number rules of the program: reading numbers typed into fields, showing
// numbers in labels, and the extended-precision arithmetic of the sections with
// its three faults. Widget-free; texts are UTF-8.
#pragma once

#include "numbers/Extended.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Numbers {

// ---- Errors -----------------------------------------------------------------
// Each error carries its message without a final full stop; the error box
// appends one.

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message), message_(std::make_shared<const std::string>(message))
    {}

    // The whole message. what() gives the same text but ends at a NUL
    // character, which a typed text can hold.
    const std::string& Message() const noexcept { return *message_; }

private:
    std::shared_ptr<const std::string> message_;  // shared: copying stays nothrow
};

// A field's text that cannot be read as a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

// "Invalid floating point operation"
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// "Floating point division by zero"
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

// "Floating point overflow"
class EOverflow : public EMathError {
public:
    EOverflow();
};

// ---- The decimal separator ------------------------------------------------
// One character (a Unicode code point), used by ParseReal and FormatReal.
// It starts as "."; the program sets it from the user's locale.

void SetDecimalSeparator(char32_t separator);
char32_t DecimalSeparator();

// ---- The five operations ---------------------------------------------------

// Text to 32-bit signed integer: decimal, or hexadecimal after "$", "x", "X",
// "0x" or "0X". Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// Text to extended, with the given decimal separator (or the current one).
// Throws EConvertError "'<text>' is not a valid floating point value".
// Never raises a floating-point fault: an overflow of the extended range is a
// rejection.
Extended ParseReal(std::string_view text, char32_t separator);
Extended ParseReal(std::string_view text);

// Nearest 64-bit integer, ties to even. Throws EInvalidOp when the nearest
// integer lies outside the 64-bit range.
std::int64_t RoundHalfEven(Extended x);

// General format with at most 15 significant digits.
std::string FormatReal(Extended x, char32_t separator);
std::string FormatReal(Extended x);

// Decimal digits, "-" for negatives. Covers both the 32- and 64-bit widths.
std::string FormatInteger(std::int64_t n);

// A value "shown rounded": FormatReal(RoundHalfEven(x)).
std::string FormatRounded(Extended x);

// ---- The floating-point environment ---------------------------------------

// Round to nearest (ties to even), 64-bit significand, every trap masked, the
// status flags cleared. Called at start-up and after every fault.
void ResetFloatEnvironment();

// Rounds an extended value to a double as a store into a double field does.
// Throws EOverflow when the value lies beyond the double range; underflow
// gives a subnormal or zero without an error.
double StoreDouble(Extended x);

// Arithmetic that raises its fault at once: EInvalidOp, EZeroDivide or
// EOverflow (of the extended range), before the result can be used. Each is
// kept out of line and behind a barrier so that the optimiser can neither
// fold it nor move it past its check.
Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);

}  // namespace Numbers
