// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace Toolkit::Internal {

// The advances of texts in one font and the height of its lines. Shaping a
// text is the costliest part of sizing a label, and the same texts come back
// again and again: placeholders and column numbers in every window, and the
// lines of a wrapped caption once more after its words were fitted.
class FontMeasures {
public:
    explicit FontMeasures(const QFont& font);

    bool Measures(const QFont& font) const { return font_ == font; }
    int LineHeight() const { return lineHeight_; }
    int Advance(const QString& text);

private:
    static constexpr qsizetype MaxKept = 4096;
    QFont font_;
    QFontMetrics metrics_;
    int lineHeight_;
    QHash<QString, int> advances_;
};

}  // namespace Toolkit::Internal
