#pragma once

#include <QMessageBox>
#include <QString>

namespace Toolkit {

// The box that reports an error: the message as plain text under the
// application's title, the error icon and one OK button, modal over every
// window; screen readers hear it as an alert. It grows with its text; a text
// too long for half the screen is shown in a scrolled panel of that size
// instead, wrapped anywhere, so that the box and its OK button stay on the
// screen.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& title, const QString& message);

    // Shows the box and returns once it is dismissed.
    void Run();

private:
    void KeepWithinScreen();
};

}  // namespace Toolkit
