// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/GuardedApplication.h"

#include "toolkit/internal/HandlerGuard.h"

namespace Toolkit::Internal {

// Runs Qt's own delivery inside RunGuarded; when an exception cuts it short, the event is returned
// as not handled.
bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace Toolkit::Internal
