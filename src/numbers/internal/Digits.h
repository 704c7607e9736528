// SPDX-License-Identifier: GPL-3.0-or-later
// The characters of a number's digits.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

namespace Numbers {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 0 to 15, or -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace Numbers
