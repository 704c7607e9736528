// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/WordWrap.h"

namespace Toolkit {

// Fills lines greedily, one paragraph at a time, measuring each candidate line whole through the
// caller's function rather than adding up word widths.
QStringList WrapAtBlanks(const QString& text, int width,
                         const std::function<int(const QString&)>& advance)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || advance(longer) <= width) {
                line = longer;
            } else {
                lines.append(line);
                line = word;
            }
        }
        // Also reached with an empty line, so an empty paragraph still takes one line.
        lines.append(line);
    }
    return lines;
}

}  // namespace Toolkit
