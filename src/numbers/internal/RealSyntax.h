// SPDX-License-Identifier: GPL-3.0-or-later
// The first step of reading a real number: the text taken apart by the syntax
// alone (blanks, sign, digits, separator, exponent), before any arithmetic.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include <cstdint>
#include <string_view>

namespace Numbers {

struct RealSyntax {
    enum class Fault {
        None,
        NoDigits,          // neither a digit nor the separator before the exponent
        ExponentTooLarge,  // an exponent digit beyond the value 500
        TrailingText,      // something that no part of a number can hold
    };

    Fault fault = Fault::None;
    bool negative = false;
    std::string_view integerDigits;  // the digits before the separator
    bool separator = false;
    std::string_view fractionDigits;  // the digits after it
    // The exponent as typed; its digits are taken until the value reaches
    // 500, any further digit is a fault.
    std::int64_t exponent = 0;
};

// The syntax of `text` with the separator's UTF-8 bytes; the digit spans
// point into `text`.
RealSyntax ScanReal(std::string_view text, std::string_view separator);

}  // namespace Numbers
