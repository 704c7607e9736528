// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Toolkit::Internal {

// The window that has the keyboard focus; Qt's widget side can lag behind the
// platform's focus window for a moment after a popup closes.
QWidget* ActiveWindow();

}  // namespace Toolkit::Internal
