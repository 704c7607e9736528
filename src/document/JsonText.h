// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt's JSON reader does not tell: where in the text, as a person counts
// it, a byte lies, and whether an object names one key twice (Qt keeps the
// last silently).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Document::JsonText {

// A line and a column, both from 1, the column counted in characters (code
// points), not in bytes.
struct Position {
    qsizetype Line = 1;
    qsizetype Column = 1;
    friend bool operator==(const Position&, const Position&) = default;
};

Position PositionOf(const QByteArray& text, qsizetype offset);

// Where Qt's parser reports an error: its offset is sometimes the faulty
// character's and sometimes the one after it, so the position is the
// character before the offset, or the first one after it that is not a blank.
Position PositionOfParseError(const QByteArray& text, qsizetype offset);

struct DuplicateKey {
    QString Key;  // as the reader sees it, escapes decoded
    Position At;  // of the second occurrence's opening quote
};

// The first key that an object names again, at any depth. The text must be
// valid JSON (Qt's parser said so).
std::optional<DuplicateKey> FirstDuplicateKey(const QByteArray& text);

}  // namespace Document::JsonText
