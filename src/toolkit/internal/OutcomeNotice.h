// SPDX-License-Identifier: GPL-3.0-or-later
// How a window tells screen readers the outcome of a calculation: Qt 6.4 has
// no announcement of its own, but screen readers speak a notification when it
// appears (Orca presents an object of the notification role that becomes
// showing). The notice is a control of no size that draws nothing; it appears
// with the outcome as its name and is gone again a moment later.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

namespace Toolkit {

class TLabel;

namespace Internal {

// A window's outcome labels and the notice that tells them.
class OutcomeNotice {
public:
    // One of the labels the outcome is told from, in the layout's order.
    void Note(const TLabel* label);
    // Each outcome label's description and caption; empty when there are none.
    QString Outcome() const;
    // Tells the outcome, if there is one, by a notice among `client`'s
    // controls (made at its first use).
    void Announce(QWidget* client);

    // Whether the outcome is to be told once the window is active (its show
    // handler computed it); taking it clears it.
    void TellOnActivation(bool tell);
    bool TakeTellOnActivation();
    // The window is hidden: nothing is told of it any more. A notice still up
    // would appear again with the window, telling an old outcome.
    void Withdraw();

private:
    std::vector<const TLabel*> labels_;
    QPointer<QWidget> notice_;
    bool tellOnActivation_ = false;
};

}  // namespace Internal
}  // namespace Toolkit
