// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TButton.h"

#include "toolkit/TForm.h"

#include "toolkit/internal/HandlerGuard.h"
#include "toolkit/internal/TextConversion.h"

#include <QKeyEvent>

namespace Toolkit {

// Brings a mouse click, Space, Return, keypad Enter and Click() to the one clicked signal, whose
// handler runs guarded. The window's TForm, if it has one, announces the outcome only after the
// handler has returned normally.
TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!onClick_) return;
        // Becomes true only past the handler's return, so an exception caught by RunGuarded leaves
        // it false and nothing is announced.
        bool succeeded = false;
        Internal::RunGuarded([this, &succeeded] {
            onClick_();
            succeeded = true;
        });
        if (succeeded) AnnounceOutcome();
    });
}

std::string TButton::Caption() const
{
    return Internal::ToStdString(text());
}

void TButton::SetOnClick(std::function<void()> handler)
{
    onClick_ = std::move(handler);
}

void TButton::Click()
{
    click();
}

void TButton::AnnounceOutcome()
{
    if (auto* form = dynamic_cast<TForm*>(window())) form->AnnounceOutcome();
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!enter || held != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Repeats are accepted but not acted on, so they do not travel on to the parent.
    if (!event->isAutoRepeat()) click();
}

}  // namespace Toolkit
