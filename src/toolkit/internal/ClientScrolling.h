// SPDX-License-Identifier: GPL-3.0-or-later
// How a window's client area scrolls when the window is smaller than it:
// - sideways only when the controls do not fit across the visible part (the
//   stored client area may reach past them); otherwise there is no horizontal
//   scroll bar and nothing scrolls sideways;
// - a control that takes the focus is brought into view by the least scroll
//   that shows it, with the label heading its row when both fit across;
// - a part of a control (a panel's caret) is brought into view the same way.
#pragma once

#include <QObject>
#include <QRect>

class QScrollArea;
class QWidget;

namespace Toolkit::Internal {

class ClientScrolling : public QObject {
public:
    // Lives as the scroll area's child.
    ClientScrolling(QScrollArea* scroller, QWidget* client);

    // Follows the controls' places and sizes from now on.
    void WatchControls();
    // Decides again whether the client area scrolls sideways.
    void Update();

    void ShowControl(QWidget* control);
    // `area` in the client area's coordinates.
    void ShowArea(const QRect& area);

    bool ScrollsSideways() const;
    // The rightmost edge of the controls shown, in the client area.
    int ControlsRight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect WithRowHeading(QWidget* control) const;

    QScrollArea* scroller_;
    QWidget* client_;
    bool sideways_ = true;
};

}  // namespace Toolkit::Internal
