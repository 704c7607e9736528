// SPDX-License-Identifier: GPL-3.0-or-later
// Section 5's calculation without its window: the payback period, the
// development cost over the savings.
#pragma once

struct TPaybackData {
    double PaybackPeriod;

    friend bool operator==(const TPaybackData&, const TPaybackData&) = default;
};

namespace PaybackFormulas {

double PaybackPeriodOf(double costTotal, double savings);

}  // namespace PaybackFormulas
