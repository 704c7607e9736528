// SPDX-License-Identifier: GPL-3.0-or-later
// How a text the user typed is shown wherever the program repeats it (the
// error box, the report in each of its formats): the characters that draw
// nothing or turn the text around it are shown as their code points, <U+202E>,
// and a NUL as the symbol for null, so that what is shown is what was typed
// and cannot reorder the program's own words around it. Tabs and line feeds
// stay: they are the text's own layout.
#pragma once

#include <QString>
#include <QStringView>

namespace Toolkit::TypedText {

inline constexpr char16_t SymbolForNull = u'\u2400';
// Marks around a typed text that keep its direction inside.
inline constexpr char16_t FirstStrongIsolate = u'\u2068';
inline constexpr char16_t PopDirectionalIsolate = u'\u2069';

// The characters that change the direction of the text around them.
inline bool IsDirectionControl(char16_t c)
{
    return c == u'\u061C' || c == u'\u200E' || c == u'\u200F' ||
           (c >= u'\u202A' && c <= u'\u202E') || (c >= u'\u2066' && c <= u'\u2069');
}

// Controls and the format characters that take no room, shown as code points.
inline bool IsInvisible(char16_t c)
{
    if (c == u'\t' || c == u'\n') return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'\u180E' || c == u'\u200B' ||
           (c >= u'\u2060' && c <= u'\u2064') || c == u'\uFEFF' || IsDirectionControl(c);
}

inline QString CodePoint(char16_t c)
{
    return QStringLiteral("<U+%1>")
        .arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0'))
        .toUpper();
}

// One character of a typed text as it is shown.
inline void AppendShown(QString& shown, char16_t c)
{
    if (c == u'\0') {
        shown += QChar(SymbolForNull);
    } else if (IsInvisible(c)) {
        shown += CodePoint(c);
    } else {
        shown += QChar(c);
    }
}

inline QString Shown(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) AppendShown(shown, c.unicode());
    return shown;
}

inline QString Isolated(QStringView text)
{
    return QChar(FirstStrongIsolate) + text.toString() + QChar(PopDirectionalIsolate);
}

}  // namespace Toolkit::TypedText
