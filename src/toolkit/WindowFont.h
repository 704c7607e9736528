// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace Toolkit {

// The window font at a character height in pixels: a scalable sans-serif with
// Cyrillic, narrowed and spaced so that the layouts' captions take the sizes
// they store (tools/label-fit measures them all).
QFont WindowFont(int pixelHeight);

// The height of a line of text: for a font sized in pixels the design font's,
// its character height and a quarter of it (13 pixels at 11); for one sized in
// points the font's own.
int TextLineHeight(const QFont& font);

}  // namespace Toolkit
