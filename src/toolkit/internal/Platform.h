// SPDX-License-Identifier: GPL-3.0-or-later
// What the toolkit does where the platforms differ or fall short: which
// window is in front, the transient hint on X11, and the session bus.
#pragma once

class QWidget;

namespace Toolkit::Internal::Platform {

// The window that has the keyboard focus; Qt's widget side can lag behind the
// platform's focus window for a moment after a popup closes.
QWidget* ActiveWindow();

// Where no window is active (a compositor that gives none the keyboard), the
// program's window in front: the one shown modally last, else the main
// window; null when neither is shown.
QWidget* WindowInFront();

// Marks a shown window on X11 as transient for another (WM_TRANSIENT_FOR), so
// that window managers keep it above that window and give it the focus when
// that window is clicked. Qt's X11 plugin writes the hint only for dialogs and
// tool windows and removes it from a normal window each time it is shown
// (Qt 6.4.2), however its transient parent is set; on other platforms Qt's
// transient parent is enough and this does nothing.
//
// Writes the hint for `owner`'s window, or removes it when `owner` is null.
// Call it after each showing of `window`.
void SetTransientHint(QWidget& window, const QWidget* owner);

// Started without a session bus, D-Bus would launch one of its own for Qt's
// accessibility bridge (its "autolaunch": a dbus-launch and a dbus-daemon),
// and those outlive the program. Screen readers need a session bus anyway, so
// without one the program does without.
//
// Before the Qt application is created: when no session bus is named and
// none listens at its usual place in the user's runtime folder, names none
// ("disabled:"), so that nothing is launched.
void DoWithoutAbsentSessionBus();

}  // namespace Toolkit::Internal::Platform
