// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>

class QWidget;

namespace Toolkit {

class TForm;

namespace Internal {

// One modal showing of a window (TForm::ShowModal): every other window of the
// program disabled, the window shown transient for the one that was active
// (the main window if none was), a nested message loop until it is closed,
// then the others enabled, their focus given back and the window that was
// active before activated again. The others are disabled rather than blocked
// by Qt's modality, which would refuse the system's close command to the main
// window meanwhile.
class ModalSession {
public:
    explicit ModalSession(TForm& form);

    // The modal result: the window can only be closed, which cancels.
    int Run();
    // While the window is shown and its loop runs.
    bool Showing() const;
    // The window was closed: its loop ends.
    void End();

    static constexpr int ResultCancel = 2;

private:
    // Transient for the window it was opened from, window managers keep the
    // window above that one and give it the focus back when that one is
    // clicked; null for none.
    void StayAbove(QWidget* owner);

    TForm& form_;
    QEventLoop loop_;
    bool showing_ = false;
};

}  // namespace Internal
}  // namespace Toolkit
