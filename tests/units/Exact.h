// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles compared to the last bit: QCOMPARE on two doubles is fuzzy, so the
// tests compare their 17-digit texts, which differ whenever the values do.
#pragma once

#include <QString>

inline QString Exact(double x)
{
    return QString::number(x, 'g', 17);
}
