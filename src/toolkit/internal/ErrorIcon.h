// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's stop sign, drawn rather than scaled from a small bitmap:
// a red disc with a white cross, sharp at every scale of the screen.
#pragma once

#include <QObject>
#include <QPixmap>

class QMessageBox;

namespace Toolkit::Internal {

class ErrorIcon : public QObject {
public:
    // The sign at a size in logical pixels for a device pixel ratio.
    static QPixmap Pixmap(int size, qreal devicePixelRatio);

    // Gives the box's icon label the drawn sign, at the pixel ratio of the
    // screen the box is shown on; the box keeps its Critical icon.
    static void Apply(QMessageBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static void Redraw(QMessageBox& box);
};

}  // namespace Toolkit::Internal
