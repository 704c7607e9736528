// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told a window is: a frame, as for any application
// window (a bare QWidget reports itself as a filler).
#pragma once

#include <QAccessibleWidget>

namespace Toolkit::Internal {

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form);

    // Installs, once, the factory that gives every window of the toolkit this
    // interface.
    static void Install();
};

}  // namespace Toolkit::Internal
