// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/LaborFormulas.h"

namespace LaborFormulas {

std::int32_t WrappingSum(const Rows<std::int32_t>& values)
{
    // Summed unsigned because signed overflow is undefined in C++; 2147483647 and 1 come back as
    // -2147483648.
    std::uint32_t sum = 0;
    for (int row = 1; row <= WorkCount; ++row) sum += static_cast<std::uint32_t>(values[row]);
    return static_cast<std::int32_t>(sum);
}

std::int32_t WrappingProduct(std::int32_t a, std::int32_t b)
{
    // The low 32 bits of a product are the same signed or unsigned, so -3 times 2 still gives -6.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t LaborDaysOf(std::int32_t workDays, std::int32_t engineerCount)
{
    return WrappingProduct(workDays, engineerCount);
}

}  // namespace LaborFormulas
