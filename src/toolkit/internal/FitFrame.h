// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window's frame goes on a screen: at its stored place and size when
// they lie within the screen's available area; otherwise no larger than that
// area, and moved as little as it takes to lie within it.
#pragma once

#include <QRect>

namespace Toolkit::Internal {

QRect FitFrame(const QRect& stored, const QRect& available);

}  // namespace Toolkit::Internal
