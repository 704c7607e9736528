// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/ClientScrolling.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace Toolkit::Internal {

namespace {

// The least change of `value` (the first visible position) that shows
// [start, end) in a page of `page`; its start when it is longer.
int LeastScroll(int value, int start, int end, int page)
{
    // Too long an area is tested first, so that its start wins. With value 100 and page 200, the
    // area 250 to 340 passes the page's end at 300 and gives 140.
    if (end - start > page || start < value) return start;
    if (end > value + page) return end - page;
    return value;
}

}  // namespace

// The scroll area owns this object through the QObject parent. Until the first Update, sideways_
// is true and the horizontal bar is left alone.
ClientScrolling::ClientScrolling(QScrollArea* scroller, QWidget* client)
    : QObject(scroller), scroller_(scroller), client_(client)
{
    scroller_->installEventFilter(this);
    // Kept at the left while the controls fit across, whatever asks to scroll.
    connect(scroller_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Setting 0 emits valueChanged once more, and the test for a value other than 0 ends the
        // round there.
        if (!sideways_ && value != 0) scroller_->horizontalScrollBar()->setValue(0);
    });
}

void ClientScrolling::WatchControls()
{
    // Reaches the direct children present at this call; a control added later is not watched until
    // the next one.
    for (QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
    Update();
}

int ClientScrolling::ControlsRight() const
{
    int right = 0;
    // QRect::right() is the last column inside, hence the 1: left 10 and width 80 give 90.
    // isHidden() rather than isVisible() counts the controls before their window is shown.
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden()) right = std::max(right, control->geometry().right() + 1);
    return right;
}

bool ClientScrolling::ScrollsSideways() const
{
    return sideways_;
}

void ClientScrolling::Update()
{
    // The viewport's size as if no scroll bar were shown, so that the decision does not depend on
    // the bars it switches.
    const QSize room = scroller_->maximumViewportSize();
    const bool scrollsDown = client_->minimumHeight() > room.height();
    // A vertical bar takes its width from the controls: in a room of 400 with a bar of 16,
    // controls reaching 390 must scroll sideways.
    const int across =
        room.width() - (scrollsDown ? scroller_->verticalScrollBar()->sizeHint().width() : 0);
    sideways_ = ControlsRight() > across;
    scroller_->setHorizontalScrollBarPolicy(sideways_ ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
    if (!sideways_) scroller_->horizontalScrollBar()->setValue(0);
}

// The label farthest left on the control's row, level with its middle.
QRect ClientScrolling::WithRowHeading(QWidget* control) const
{
    const QRect own = control->geometry();
    QRect withHeading = own;
    for (const QLabel* label : client_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        // A heading must end left of the control, not merely begin there.
        if (label == control || label->isHidden() || place.right() >= own.left()) continue;
        if (place.top() > own.center().y() || place.bottom() < own.center().y()) continue;
        withHeading = withHeading.united(place);
    }
    return withHeading;
}

void ClientScrolling::ShowControl(QWidget* control)
{
    if (control == nullptr || !client_->isAncestorOf(control)) return;
    // Climbs from a nested widget to the client's direct child, whose geometry is in client
    // coordinates. The ancestor test above guarantees that the loop ends.
    QWidget* row = control;
    while (row->parentWidget() != client_) row = row->parentWidget();
    const QRect own(row->mapTo(client_, QPoint(0, 0)), row->size());
    const QRect withHeading = WithRowHeading(row);
    // The heading only where the two fit across together.
    const int across = scroller_->viewport()->width();
    ShowArea(withHeading.width() <= across ? withHeading : own);
}

void ClientScrolling::ShowArea(const QRect& area)
{
    const QSize page = scroller_->viewport()->size();
    QScrollBar* down = scroller_->verticalScrollBar();
    down->setValue(LeastScroll(down->value(), area.top(), area.bottom() + 1, page.height()));
    if (!sideways_) return;
    QScrollBar* across = scroller_->horizontalScrollBar();
    across->setValue(LeastScroll(across->value(), area.left(), area.right() + 1, page.width()));
}

bool ClientScrolling::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
        // Resizing the scroll area changes the room, and a direct child's change moves the
        // controls' right edge; either can reverse the decision.
        if (watched == scroller_ || watched->parent() == client_) Update();
        break;
    default: break;
    }
    return false;
}

}  // namespace Toolkit::Internal
