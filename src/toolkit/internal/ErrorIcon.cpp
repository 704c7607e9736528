// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/ErrorIcon.h"

#include "toolkit/internal/QtWorkarounds.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace Toolkit::Internal {

// Paints the stop sign from shapes and keeps a message box's icon label supplied with it. Apply
// attaches a filter object owned by the box and draws a first sign; the filter then redraws on
// showing and on a change of screen, each time at the box's current pixel ratio.
QPixmap ErrorIcon::Pixmap(int size, qreal devicePixelRatio)
{
    // Rounded up so that a fractional ratio loses no edge: 33 at 1.5 gives 50 pixels.
    const int pixels = static_cast<int>(std::ceil(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    // Set before the painter opens, so that everything below is drawn in logical units.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The margin of 4 % holds the outer half of the outline, about 1.6 %.
    const QRectF disc(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    painter.setPen(QPen(QColor(0x8e, 0x10, 0x10), s / 32.0));
    painter.setBrush(QColor(0xd9, 0x21, 0x21));
    painter.drawEllipse(disc);
    QPen cross(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(cross);
    const qreal a = s * 0.32, b = s * 0.68;
    painter.drawLine(QPointF(a, a), QPointF(b, b));
    painter.drawLine(QPointF(a, b), QPointF(b, a));
    return pixmap;
}

void ErrorIcon::Apply(QMessageBox& box)
{
    box.installEventFilter(new ErrorIcon(&box));
    Redraw(box);
}

void ErrorIcon::Redraw(QMessageBox& box)
{
    QLabel* label = QtWorkarounds::MessageBoxIconLabel(box);
    if (label == nullptr) return;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    label->setPixmap(Pixmap(size, box.devicePixelRatio()));
}

// The screen, and with it the pixel ratio, is known for sure only once the
// box is shown, and changes when the box is moved to another screen.
bool ErrorIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        Redraw(*static_cast<QMessageBox*>(watched));
    return false;
}

}  // namespace Toolkit::Internal
