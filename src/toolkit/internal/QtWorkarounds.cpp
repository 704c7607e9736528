// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/QtWorkarounds.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>

namespace Toolkit::QtWorkarounds {

// QMessageBox offers no access to the label of its text; Qt names it
// "qt_msgbox_label" in its source (Qt 6.4.2).
QLabel* MessageBoxTextLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Its icon's label is "qt_msgboxex_icon_label" (Qt 6.4.2).
QLabel* MessageBoxIconLabel(const QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
}

// QComboBox connects its line edit's editingFinished to a private slot that
// sets the current index to the entry matching the text (Qt 6.4.2); the only
// way to stop it is to cut every connection of that signal to the combo box.
void KeepTypedTextUnmatched(QComboBox& combo)
{
    QObject::disconnect(combo.lineEdit(), &QLineEdit::editingFinished, &combo, nullptr);
}

// Every widget posts itself a PolishRequest when it is created (Qt 6.4.2);
// the event type is public but undocumented. A widget dropped from the queue
// is still polished when it is first shown.
void DropPendingPolishRequests()
{
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

// Qt keeps whether a widget was polished in an attribute it marks as its own
// internal state, WA_WState_Polished (Qt 6.4.2); there is no public query.
bool IsPolished(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_WState_Polished);
}

}  // namespace Toolkit::QtWorkarounds
