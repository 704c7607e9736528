#include "toolkit/WindowFont.h"

#include "toolkit/internal/WindowFontFamily.h"

namespace Toolkit {

QFont WindowFont(int pixelHeight)
{
    static const QString family = Internal::WindowFontFamily();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace Toolkit
