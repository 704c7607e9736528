// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/FitFrame.h"

#include <algorithm>

namespace Toolkit::Internal {

// Shrinks a frame to the available area where it is larger, then moves it no further than needed
// to lie inside.
QRect FitFrame(const QRect& stored, const QRect& available)
{
    if (available.isEmpty() || available.contains(stored)) return stored;
    const QSize size = stored.size().boundedTo(available.size());
    // Bounding the size first keeps clamp's limits in order.
    const int left = std::clamp(stored.left(), available.left(),
                                available.left() + available.width() - size.width());
    const int top = std::clamp(stored.top(), available.top(),
                               available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

}  // namespace Toolkit::Internal
