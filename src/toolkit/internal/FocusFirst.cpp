// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/FocusFirst.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace Toolkit::Internal {

namespace {

// The control the screen readers were last told has the focus.
QPointer<QObject>& Announced()
{
    static QPointer<QObject> announced;
    return announced;
}

QAccessible::UpdateHandler& Handler()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

// The field, or the control it belongs to (a drop-down list's text).
bool IsOrHolds(const QObject* control, const QWidget* field)
{
    const auto* widget = qobject_cast<const QWidget*>(control);
    return widget != nullptr && (widget == field || widget->isAncestorOf(field));
}

}  // namespace

bool FocusFirst::IsAheadOfFocus(const QAccessibleEvent& event, const QObject* announced)
{
    if (event.type() != QAccessible::TextSelectionChanged) return false;
    const auto* field = qobject_cast<const QLineEdit*>(event.object());
    if (field == nullptr) return false;
    const bool focused = IsOrHolds(QApplication::focusWidget(), field);
    const bool told = IsOrHolds(announced, field);
    // Selected as it takes the focus, or unselected as it loses it, before
    // the focus was told.
    return focused != told;
}

void FocusFirst::Update(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus) Announced() = event->object();
    if (IsAheadOfFocus(*event, Announced())) return;
    // The platform's bridge tells the screen readers, as with no handler.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(Handler());
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void FocusFirst::Install()
{
    static const bool installed = [] {
        Handler() = QAccessible::installUpdateHandler(&FocusFirst::Update);
        return true;
    }();
    (void)installed;
}

}  // namespace Toolkit::Internal
