// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/PaybackFormulas.h"

#include "numbers/Numbers.h"

namespace PaybackFormulas {

// A cost of 90000 over savings of 30000 gives 3; negative savings give a negative period.
double PaybackPeriodOf(double costTotal, double savings)
{
    return Numbers::StoreDouble(Numbers::Div(costTotal, savings));
}

}  // namespace PaybackFormulas
