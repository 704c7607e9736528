// SPDX-License-Identifier: GPL-3.0-or-later
// The program's file dialogs answered as a user answers them: the dialog an
// action opens is met when it shows, and the answer picks a type and a name.
// Header-only, for the tests of the session's commands.
#pragma once

#include "support/WidgetTest.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>

#include <functional>
#include <memory>

namespace WidgetTest {

// Runs the action, answering the first file dialog it opens. Returns whether
// a file dialog appeared.
inline bool AnsweringFileDialog(const std::function<void()>& action,
                                const std::function<void(QFileDialog*)>& answer)
{
    struct Answerer : QObject {
        std::function<void(QFileDialog*)> answer;
        std::unique_ptr<AllowModal> allowed;
        bool met = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            if (event->type() == QEvent::Show && dialog != nullptr && !met) {
                met = true;
                allowed = std::make_unique<AllowModal>(dialog);
                QTimer::singleShot(0, dialog, [this, dialog] { answer(dialog); });
            }
            return false;
        }
    } answerer;
    answerer.answer = answer;
    qApp->installEventFilter(&answerer);
    action();
    qApp->removeEventFilter(&answerer);
    return answerer.met;
}

// The answer: the type whose filter starts so, the name, and the dialog's own
// accept (as its Save or Open button).
inline void ChooseFile(QFileDialog* dialog, const QString& filterStart, const QString& path)
{
    for (const QString& filter : dialog->nameFilters()) {
        if (filter.startsWith(filterStart)) dialog->selectNameFilter(filter);
    }
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
}

}  // namespace WidgetTest
