// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' icon in the sizes of title bars and task bars, as pixels
// written into the program at build time (premultiplied ARGB, rows top to
// bottom).
#pragma once

#include <cstdint>

struct WindowIconImage {
    int Size;
    const std::uint32_t* Pixels;
};

extern const WindowIconImage WindowIconImages[];
extern const int WindowIconImageCount;
