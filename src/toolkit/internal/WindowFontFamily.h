// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Toolkit::Internal {

// The family of the window font: the first installed of the sans-serifs with
// Cyrillic that come closest to the layouts' design.
QString WindowFontFamily();

}  // namespace Toolkit::Internal
