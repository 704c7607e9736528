// SPDX-License-Identifier: GPL-3.0-or-later
// The places where the toolkit leans on how Qt Widgets works inside rather
// than on its documented interface. Each was checked with Qt 6.4.2, the
// version Debian 12 ships; a newer Qt may need them looked at again.
#pragma once

class QComboBox;
class QLabel;
class QMessageBox;
class QWidget;

namespace Toolkit::QtWorkarounds {

// The label that shows a message box's text, found by the object name Qt
// gives it; null if Qt names it otherwise.
QLabel* MessageBoxTextLabel(const QMessageBox& box);
// The label that shows a message box's icon, likewise.
QLabel* MessageBoxIconLabel(const QMessageBox& box);

// An editable combo box selects the entry equal to its text when editing
// finishes; after this, a text typed by hand stays unmatched.
void KeepTypedTextUnmatched(QComboBox& combo);

// Drops the polish requests every widget posts when it is created.
void DropPendingPolishRequests();

// Whether Qt has polished the widget yet (it does so when the widget is first
// shown, or on the polish request it posted when it was created).
bool IsPolished(const QWidget& widget);

}  // namespace Toolkit::QtWorkarounds
