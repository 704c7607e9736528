// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-8 bytes of one code point.
#pragma once
#ifndef VELTRANO_NUMBERS_INTERNAL
#error "numbers/internal/ headers are private to the numbers module and its white-box tests"
#endif

#include <cstddef>

namespace Numbers {

struct Utf8Char {
    char bytes[4];
    std::size_t size;
};

// Code points beyond U+10FFFF cannot be written in UTF-8 and become U+FFFD;
// surrogates keep their three-byte form so that reading and showing agree.
constexpr Utf8Char EncodeUtf8(char32_t c)
{
    if (c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) return {{static_cast<char>(c), 0, 0, 0}, 1};
    if (c < 0x800)
        return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0, 0},
                2};
    if (c < 0x10000)
        return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F)), 0},
                3};
    return {{static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
             static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))},
            4};
}

}  // namespace Numbers
