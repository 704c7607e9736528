// SPDX-License-Identifier: GPL-3.0-or-later
#include "Veltrano/WindowIcon.h"

#include "Veltrano/WindowIconPixels.h"

#include <QImage>
#include <QPixmap>

QIcon WindowIcon()
{
    QIcon icon;
    for (int i = 0; i < WindowIconImageCount; ++i) {
        const WindowIconImage& image = WindowIconImages[i];
        // The QImage borrows the built-in pixels without copying them, and the icon keeps the
        // pixmap. Rows are tightly packed: Size pixels of four bytes each.
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.Pixels), image.Size,
                                      image.Size, QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}
