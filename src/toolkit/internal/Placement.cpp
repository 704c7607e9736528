// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/Placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Toolkit::Internal::Placement {

namespace {

// Room for a desktop's panel: Plasma's is 44 pixels, GNOME's and weston's 32.
constexpr int PanelAllowance = 48;

}  // namespace

QRect FitFrame(const QRect& stored, const QRect& available)
{
    if (available.isEmpty() || available.contains(stored)) return stored;
    const QSize size = stored.size().boundedTo(available.size());
    const int left = std::clamp(stored.left(), available.left(),
                                available.left() + available.width() - size.width());
    const int top = std::clamp(stored.top(), available.top(),
                               available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

// Wayland tells a program nothing of the desktop's panels: the whole output is
// "available" there. A window fitted to that would end under a panel, so the
// area left to it is shorter by a panel's height.
QRect AvailableArea(const QScreen& screen)
{
    QRect available = screen.availableGeometry();
    if (available == screen.geometry() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        available.setTop(available.top() + std::min(PanelAllowance, available.height() / 4));
    return available;
}

}  // namespace Toolkit::Internal::Placement
