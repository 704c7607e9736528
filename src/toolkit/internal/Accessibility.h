// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of the toolkit's windows and controls.
#pragma once

#include <string_view>

class QWidget;

namespace Toolkit::Internal::Accessibility {

// Installs, once: every window of the toolkit told as a frame, as any
// application window (a bare QWidget reports itself as a filler); every
// plain-text entry field told by FieldAccessible; and the focus told before
// the selection changes it causes (QtWorkarounds).
void Install();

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
