#pragma once

#include <QFont>

namespace Toolkit {

// The window font at a character height in pixels: the closest sans-serif
// with Cyrillic to the one the layouts were designed with.
QFont WindowFont(int pixelHeight);

}  // namespace Toolkit
