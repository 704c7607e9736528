// SPDX-License-Identifier: GPL-3.0-or-later
// The nine works of a section's table, indexed 1 to 9 as the rows are numbered.
#pragma once

#include <array>
#include <cstddef>

inline constexpr int WorkCount = 9;

template <class T>
struct Rows {
    std::array<T, WorkCount> values{};

    T& operator[](int row) { return values[static_cast<std::size_t>(row - 1)]; }
    const T& operator[](int row) const { return values[static_cast<std::size_t>(row - 1)]; }
    friend bool operator==(const Rows&, const Rows&) = default;
};
