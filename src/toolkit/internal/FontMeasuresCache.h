// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/internal/FontMeasures.h"

#include <memory>
#include <vector>

class QFont;

namespace Toolkit::Internal {

// Every font's measures, shared by the labels in that font; the application
// object keeps it while it lives.
class FontMeasuresCache {
public:
    // Null for a font sized in points, whose pixels depend on the screen.
    FontMeasures* For(const QFont& font);
    // Installed or removed fonts can change any advance.
    void Forget();

private:
    std::vector<std::unique_ptr<FontMeasures>> fonts_;
};

}  // namespace Toolkit::Internal
