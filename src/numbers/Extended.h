// SPDX-License-Identifier: GPL-3.0-or-later
// The type of every real intermediate: the 80-bit extended format, as the x87
// unit's long double, or (VELTRANO_SOFT_EXTENDED, and wherever there is no
// x87) computed in software, operation for operation as the x87 computes it.
#pragma once

#include "numbers/SoftExtended.h"

#include <limits>

namespace Numbers {

#if VELTRANO_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");
#endif

}  // namespace Numbers
