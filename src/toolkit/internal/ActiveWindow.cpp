// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/ActiveWindow.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace Toolkit::Internal {

QWidget* ActiveWindow()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused == nullptr) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == focused) return window;
    }
    return nullptr;
}

}  // namespace Toolkit::Internal
