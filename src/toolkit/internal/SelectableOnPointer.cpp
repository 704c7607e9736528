// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/SelectableOnPointer.h"

#include <QEvent>
#include <QLabel>

namespace Toolkit::Internal {

// Makes a label selectable at the first enter or press, then removes itself as its filter.
// Returning false lets the label handle that same event.
bool SelectableOnPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress) {
        auto* label = static_cast<QLabel*>(watched);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Set after the interaction flags, which change the focus policy themselves.
        label->setFocusPolicy(Qt::NoFocus);
        label->removeEventFilter(this);
    }
    return false;
}

}  // namespace Toolkit::Internal
