// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace Toolkit::Internal {

// The Qt application whose processing of every event goes through the
// handlers' guard: whatever escapes an event outside a guarded handler is
// reported and the program goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace Toolkit::Internal
