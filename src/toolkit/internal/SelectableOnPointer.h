// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace Toolkit::Internal {

// Makes a label's caption selectable with the mouse once the pointer first
// comes to it: a selectable label keeps a text document of its own, which for
// every result of every window would slow the start. The label still takes no
// focus and stays out of the tab order (the selectable flag alone would give
// it click focus). Installed as the label's event filter, owned by the label.
class SelectableOnPointer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace Toolkit::Internal
