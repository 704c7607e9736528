// SPDX-License-Identifier: GPL-3.0-or-later
// Marks a shown window on X11 as transient for another (WM_TRANSIENT_FOR), so
// that window managers keep it above that window and give it the focus when
// that window is clicked. Qt's X11 plugin writes the hint only for dialogs and
// tool windows and removes it from a normal window each time it is shown
// (Qt 6.4.2), however its transient parent is set; on other platforms Qt's
// transient parent is enough and this does nothing.
#pragma once

class QWidget;

namespace Toolkit::Internal {

// Writes the hint for `owner`'s window, or removes it when `owner` is null.
// Call it after each showing of `window`.
void SetTransientHint(QWidget& window, const QWidget* owner);

}  // namespace Toolkit::Internal
