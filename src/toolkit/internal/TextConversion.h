// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross the toolkit's interface as UTF-8 std::string and live in the
// widgets as QString; these two convert between them.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace Toolkit::Internal {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text)
{
    return text.toStdString();
}

}  // namespace Toolkit::Internal
