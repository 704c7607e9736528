// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Toolkit::Internal {

// The window that has the keyboard focus; Qt's widget side can lag behind the
// platform's focus window for a moment after a popup closes.
QWidget* ActiveWindow();

// Where no window is active (a compositor that gives none the keyboard), the
// program's window in front: the one shown modally last, else the main
// window; null when neither is shown.
QWidget* WindowInFront();

}  // namespace Toolkit::Internal
