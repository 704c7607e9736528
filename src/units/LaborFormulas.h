// SPDX-License-Identifier: GPL-3.0-or-later
// Section 1's calculation without its window: the total duration, the labor
// intensity of each work and their total, in 32-bit signed arithmetic.
#pragma once

#include "units/Rows.h"

#include <cstdint>

struct TLaborData {
    Rows<std::int32_t> WorkDays;  // ti, as typed
    std::int32_t WorkDaysTotal;
    std::int32_t EngineerCount;    // Ri, one value for every work
    Rows<std::int32_t> LaborDays;  // Tpi = ti * Ri, man-days
    std::int32_t LaborDaysTotal;

    friend bool operator==(const TLaborData&, const TLaborData&) = default;
};

namespace LaborFormulas {

// One engineer does every work.
inline constexpr std::int32_t EngineerCount = 1;

// The sums and products wrap around: they are formed modulo 2^32 and taken
// back into the signed range, as plain 32-bit arithmetic does.
std::int32_t WrappingSum(const Rows<std::int32_t>& values);
std::int32_t WrappingProduct(std::int32_t a, std::int32_t b);

// Tpi = ti * Ri.
std::int32_t LaborDaysOf(std::int32_t workDays, std::int32_t engineerCount);

}  // namespace LaborFormulas
