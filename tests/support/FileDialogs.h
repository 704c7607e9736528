// SPDX-License-Identifier: GPL-3.0-or-later
// The program's file dialogs answered as a user answers them: the dialog an
// action opens is met when it shows, and answered from its own event loop.
#pragma once

#include <QString>

#include <functional>

class QFileDialog;

namespace WidgetTest {

// Runs the action, answering the first file dialog it opens (the watchdog
// leaves that dialog alone). Returns whether a file dialog appeared.
bool AnsweringFileDialog(const std::function<void()>& action,
                         const std::function<void(QFileDialog*)>& answer);

// Picks the filter whose caption starts so, selects the file and accepts, as
// the dialog's Save or Open button does.
void Choose(QFileDialog* dialog, const QString& filterStart, const QString& path);

}  // namespace WidgetTest
