// SPDX-License-Identifier: GPL-3.0-or-later
// How a window tells screen readers the outcome of a calculation: Qt 6.4 has
// no announcement of its own, but screen readers speak a notification when it
// appears (Orca presents an object of the notification role that becomes
// showing). The notice is a control of no size that draws nothing; it appears
// with the outcome as its name and is gone again a moment later.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace Toolkit::Internal {

class OutcomeNotice : public QWidget {
public:
    explicit OutcomeNotice(QWidget* parent);

    void Announce(const QString& outcome);

private:
    QTimer hide_;
};

}  // namespace Toolkit::Internal
