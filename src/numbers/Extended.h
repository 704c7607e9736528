// SPDX-License-Identifier: GPL-3.0-or-later
// The type of every real intermediate: the 80-bit extended format, as the x87
// unit's long double, or (VELTRANO_SOFT_EXTENDED, and wherever there is no
// x87) computed in software, operation for operation as the x87 computes it.
#pragma once

#if VELTRANO_SOFT_EXTENDED

#include "numbers/SoftExtended.h"

namespace Numbers {
using Extended = SoftExtended;
}  // namespace Numbers

#else

#include "numbers/ExtendedFormat.h"

#include <limits>

namespace Numbers {
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == ExtendedFormat::SignificandBits &&
                  std::numeric_limits<Extended>::max_exponent == ExtendedFormat::Bias + 1,
              "long double must be the x87 80-bit extended format");
}  // namespace Numbers

#endif
