// SPDX-License-Identifier: GPL-3.0-or-later
// How a word-wrapping label breaks its caption into lines.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Toolkit {

// Breaks at blanks (and at line breaks), a line taking words while their
// advance fits the width; a word wider than that stands on a line of its own.
// Qt's own wrapping also counts the overhang of the last glyph and would break
// captions that fit their stored width.
QStringList WrapAtBlanks(const QString& text, int width,
                         const std::function<int(const QString&)>& advance);

}  // namespace Toolkit
