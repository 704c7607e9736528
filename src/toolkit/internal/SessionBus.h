// SPDX-License-Identifier: GPL-3.0-or-later
// Started without a session bus, D-Bus would launch one of its own for Qt's
// accessibility bridge (its "autolaunch": a dbus-launch and a dbus-daemon),
// and those outlive the program. Screen readers need a session bus anyway, so
// without one the program does without.
#pragma once

namespace Toolkit::Internal {

// Before the Qt application is created: when no session bus is named and
// none listens at its usual place in the user's runtime folder, names none
// ("disabled:"), so that nothing is launched.
void DoWithoutAbsentSessionBus();

}  // namespace Toolkit::Internal
