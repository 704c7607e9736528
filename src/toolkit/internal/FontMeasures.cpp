// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/FontMeasures.h"

#include "toolkit/WindowFont.h"

namespace Toolkit::Internal {

FontMeasures::FontMeasures(const QFont& font)
    : font_(font), metrics_(font), lineHeight_(TextLineHeight(font))
{}

int FontMeasures::Advance(const QString& text)
{
    if (const auto known = advances_.constFind(text); known != advances_.cend()) return *known;
    const int advance = metrics_.horizontalAdvance(text);
    // Results shown over a long session would otherwise pile up.
    if (advances_.size() >= MaxKept) advances_.clear();
    advances_.insert(text, advance);
    return advance;
}

}  // namespace Toolkit::Internal
