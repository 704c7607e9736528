// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class QWindow;

namespace Toolkit {

namespace Internal {
class MessageView;
}

// The box that reports an error: the message as plain text under the
// application's title, the error icon and one OK button, modal over every
// window; screen readers hear it as an alert. The message wraps at blanks, or
// anywhere in a text without them, within 3/5 of the screen's width (800
// pixels at most); a text taller than half the screen scrolls, so that the
// box and its OK button stay on the screen; then the message takes the focus
// on Tab and scrolls from the keyboard. Ctrl+C copies the message. To the
// window manager it is a dialog of the window it reports on, over that
// window: a title, a system menu and a close button, nothing to minimise it.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& title, const QString& message, QWidget* owner = nullptr);

    // Shows the box and returns once it is dismissed.
    void Run();

    // The view that shows the message in place of Qt's label.
    Internal::MessageView* View() const;

protected:
    // Ctrl+C copies the message alone, where Qt's box would copy its title
    // and buttons with it.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowMessageInView();
    int WidestMessage() const;

    Internal::MessageView* view_ = nullptr;
    QWindow* watchedWindow_ = nullptr;
    bool reopen_ = false;  // minimised: shown again once closed
};

}  // namespace Toolkit
