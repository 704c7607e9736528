// SPDX-License-Identifier: GPL-3.0-or-later
// Screen readers hear a field's name before its value. Qt selects a field's
// text as Tab brings the focus to it, and unselects the one it leaves, before
// it tells screen readers where the focus went; Orca 43 speaks those
// selection changes as they come, so that the value ("25000,5 selected") and
// "Text unselected" were heard before the field's name. The selection changes
// a focus change causes are not told: a screen reader reads the selection
// with the field it announces ("name, text, 25000,5 selected").
#pragma once

class QAccessibleEvent;
class QObject;

namespace Toolkit::Internal {

class FocusFirst {
public:
    static void Install();

    // Whether an event is one a focus change causes before it is told.
    static bool IsAheadOfFocus(const QAccessibleEvent& event, const QObject* announced);

private:
    static void Update(QAccessibleEvent* event);
};

}  // namespace Toolkit::Internal
