// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of the toolkit's windows and controls.
#pragma once

#include <string_view>

class QAccessibleEvent;
class QObject;
class QWidget;

namespace Toolkit::Internal::Accessibility {

// Installs, once: every window of the toolkit told as a frame, as any
// application window (a bare QWidget reports itself as a filler); every
// plain-text entry field told by FieldAccessible; and the focus told first
// (below).
void Install();

// Screen readers hear a field's name before its value. Qt selects a field's
// text as Tab brings the focus to it, and unselects the one it leaves, before
// it tells screen readers where the focus went; Orca 43 speaks those
// selection changes as they come, so that the value ("25000,5 selected") and
// "Text unselected" were heard before the field's name. The selection changes
// a focus change causes are not told: a screen reader reads the selection
// with the field it announces ("name, text, 25000,5 selected").
//
// Whether an event is one a focus change causes before it is told.
bool IsAheadOfFocus(const QAccessibleEvent& event, const QObject* announced);

// Gives a control the name and description its layout declares; a described
// label shows a result, whose caption can be selected with the mouse and
// copied.
void Describe(QWidget* control, std::string_view name, std::string_view description);

// A control named as a label's caption is labelled by that label, which is
// how screen readers on Linux learn what a drop-down list is for (its own name
// is its text there). A panel named by its layout keeps its name; the others
// are named for what they hold. Over the direct children of a client area.
void LabelControls(QWidget& client);

}  // namespace Toolkit::Internal::Accessibility
