// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/ModalSession.h"

#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/internal/Platform.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace Toolkit::Internal {

// Runs a form modally by disabling the other enabled forms, showing this one and blocking in a
// nested event loop. Run() sets showing_ before the form appears, and End(), called while Run() is
// still on the stack, makes that loop return. Afterwards the forms are restored from the list
// Run() made, so forms that were disabled earlier stay so.
ModalSession::ModalSession(TForm& form) : form_(form)
{}

int ModalSession::Run()
{
    QPointer<QWidget> previous = Platform::ActiveWindow();
    struct DisabledForm {
        // Both pointers turn null if the nested loop deletes the form or control, which the
        // restoring loop checks.
        QPointer<QWidget> form;
        QPointer<QWidget> focus;
    };
    std::vector<DisabledForm> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TForm*>(window);
        // With A showing B and B showing C, C's session lists B but not the already disabled A, so
        // A stays disabled until B's session ends.
        if (form == nullptr || form == &form_ || !form->isEnabled()) continue;
        disabled.push_back({form, form->focusWidget()});
        form->setEnabled(false);
    }

    showing_ = true;
    QWidget* owner = previous.data();
    if (owner == nullptr && Application != nullptr) owner = Application->MainForm();
    StayAbove(owner);
    form_.show();
    if (owner != nullptr && owner != &form_ && owner->isVisible())
        Platform::SetTransientHint(form_, owner);
    form_.raise();
    form_.activateWindow();
    // exec() forgets an exit() made before it, so a form already closed while being shown must not
    // enter the loop: nothing would end it.
    if (form_.isVisible()) loop_.exec(QEventLoop::DialogExec);
    showing_ = false;
    form_.hide();
    StayAbove(nullptr);

    for (const DisabledForm& entry : disabled) {
        if (entry.form == nullptr) continue;
        // Enabled before the focus is set, since Qt ignores setFocus() on a disabled widget.
        entry.form->setEnabled(true);
        if (entry.focus != nullptr) entry.focus->setFocus(Qt::OtherFocusReason);
    }
    if (previous != nullptr && previous->isVisible()) previous->activateWindow();
    return ResultCancel;
}

bool ModalSession::Showing() const
{
    return showing_;
}

void ModalSession::End()
{
    if (showing_) loop_.exit(ResultCancel);
}

void ModalSession::StayAbove(QWidget* owner)
{
    if (owner == &form_) return;
    if (owner == nullptr || !owner->isVisible()) {
        if (form_.windowHandle() != nullptr) form_.windowHandle()->setTransientParent(nullptr);
        Platform::SetTransientHint(form_, nullptr);
        return;
    }
    form_.winId();  // the window's handle exists before it is first shown
    form_.windowHandle()->setTransientParent(owner->window()->windowHandle());
}

}  // namespace Toolkit::Internal
