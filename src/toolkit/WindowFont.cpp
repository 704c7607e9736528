// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WindowFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace Toolkit {

namespace {

struct Spacing {
    qreal letter;  // pixels after each character
    qreal word;    // and after each blank
};

// Fitted to every stored label of the six windows at the three character
// heights they use, in DejaVu Sans at 95 % of its width: all within a pixel
// or so of their stored widths, on their stored number of lines.
Spacing SpacingFor(int pixelHeight)
{
    switch (pixelHeight) {
    case 11: return {-0.75, 1.0};
    case 13: return {0.0, 0.0};
    case 16: return {-0.375, 1.0};
    default: return {-0.75 * pixelHeight / 11.0, pixelHeight / 11.0};
    }
}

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

}  // namespace

QFont WindowFont(int pixelHeight)
{
    static const QString family = WindowFontFamily();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setStretch(95);
    const Spacing spacing = SpacingFor(pixelHeight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing.letter);
    font.setWordSpacing(spacing.word);
    return font;
}

int TextLineHeight(const QFont& font)
{
    if (font.pixelSize() > 0) return font.pixelSize() + font.pixelSize() / 4;
    return QFontMetrics(font).height();
}

}  // namespace Toolkit
