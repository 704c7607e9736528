// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/FontMeasuresCache.h"

#include <QFont>

namespace Toolkit::Internal {

// Searches the kept measures for an equal font and adds an entry only when none matches; a pointer
// handed out stays good until Forget.
FontMeasures* FontMeasuresCache::For(const QFont& font)
{
    if (font.pixelSize() <= 0) return nullptr;
    for (const auto& measures : fonts_)
        if (measures->Measures(font)) return measures.get();
    return fonts_.emplace_back(std::make_unique<FontMeasures>(font)).get();
}

void FontMeasuresCache::Forget()
{
    fonts_.clear();
}

}  // namespace Toolkit::Internal
