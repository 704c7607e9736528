// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window goes on a screen. The client area inside it scrolls when the
// window is smaller than its stored size (ClientScrolling.h).
#pragma once

#include <QRect>

class QScreen;

namespace Toolkit::Internal::Placement {

// Where a window's frame goes on a screen: at its stored place and size when
// they lie within the screen's available area; otherwise no larger than that
// area, and moved as little as it takes to lie within it.
QRect FitFrame(const QRect& stored, const QRect& available);

// The part of a screen a window may take: its available area, less the room
// of a desktop's panel where the platform tells nothing of the panels.
QRect AvailableArea(const QScreen& screen);

}  // namespace Toolkit::Internal::Placement
