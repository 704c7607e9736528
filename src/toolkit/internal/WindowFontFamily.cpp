#include "toolkit/internal/WindowFontFamily.h"

#include <QFontDatabase>
#include <QStringList>

namespace Toolkit::Internal {

// Of the sans-serifs with Cyrillic in Debian, Liberation Sans comes closest to
// the widths of the layouts' captions at 11 and 16 pixels (within a pixel or
// two); the condensed DejaVu is nearly as close where it is missing. The font
// names the one family installed: each further family of a font is one more
// fontconfig search when the font is first used, a millisecond at start.
QString WindowFontFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
          QStringLiteral("DejaVu Sans")}) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return QStringLiteral("Sans Serif");
}

}  // namespace Toolkit::Internal
