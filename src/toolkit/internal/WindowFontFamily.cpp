// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/WindowFontFamily.h"

#include <QFontDatabase>
#include <QStringList>

namespace Toolkit::Internal {

// Of the sans-serifs with Cyrillic in Debian, DejaVu Sans narrowed to 95 %
// fits the layouts' captions best (every one within 3 pixels); Liberation
// Sans comes within a few pixels where it is missing. The font names the one
// family installed: each further family of a font is one more fontconfig
// search when the font is first used, a millisecond at start.
QString WindowFontFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family :
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return QStringLiteral("Sans Serif");
}

}  // namespace Toolkit::Internal
