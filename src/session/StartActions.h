// SPDX-License-Identifier: GPL-3.0-or-later
// What the program does at start for its command line's data file: open it
// once the main window shows, or, for a report, start with no display.
#pragma once

#include <QString>

namespace StartActions {

// Before the application object exists: a report needs no display, so
// Qt's offscreen platform stands in for the window system; Qt's warnings
// are left out of standard error, which carries the program's own message.
void UseNoDisplay();
// Opens the file as the menu's "Открыть данные…" does, once the message
// loop has shown the main window.
void OpenWhenShown(const QString& path);

}  // namespace StartActions
