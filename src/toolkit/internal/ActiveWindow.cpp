// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/ActiveWindow.h"

#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"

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

QWidget* WindowInFront()
{
    // A window shown modally disables the others, a modal one it was opened
    // from too: the one in front is the one still enabled.
    QWidget* front = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TForm*>(window);
        if (form == nullptr || !form->IsModalShowing() || !form->isVisible()) continue;
        if (front == nullptr || form->isEnabled()) front = form;
    }
    if (front != nullptr) return front;
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    return main != nullptr && main->isVisible() ? main : nullptr;
}

}  // namespace Toolkit::Internal
