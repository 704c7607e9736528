// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/JsonText.h"

#include <QSet>

#include <algorithm>

#include <vector>

namespace Document::JsonText {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The UTF-8 bytes that start a character: all but the continuation bytes.
bool StartsCharacter(char c)
{
    // The letter "é" is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

char16_t HexUnit(const char* digits)
{
    char16_t unit = 0;
    // "0416" goes through 0, 4, 41 and 416 in hexadecimal.
    for (int i = 0; i < 4; ++i) unit = static_cast<char16_t>(unit * 16 + HexValue(digits[i]));
    return unit;
}

// A valid JSON string's text between its quotes, escapes decoded as Qt
// decodes them (a \u escape is one UTF-16 unit).
QString Unescaped(const char* begin, const char* end)
{
    QString text;
    const char* plain = begin;
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\\') continue;
        // The run of plain bytes before the escape is converted whole, so that characters of
        // several bytes are not split.
        text += QString::fromUtf8(plain, p - plain);
        const char escaped = *++p;
        switch (escaped) {
        case 'b': text += QChar(u'\b'); break;
        case 'f': text += QChar(u'\f'); break;
        case 'n': text += QChar(u'\n'); break;
        case 'r': text += QChar(u'\r'); break;
        case 't': text += QChar(u'\t'); break;
        case 'u':
            text += QChar(HexUnit(p + 1));
            // p stands on the "u"; four steps put it on the last digit, and the loop's own step
            // goes past it. An escaped surrogate pair arrives as two units that together form one
            // character.
            p += 4;
            break;
        default: text += QLatin1Char(escaped); break;  // " \ /
        }
        plain = p + 1;
    }
    return text + QString::fromUtf8(plain, end - plain);
}

// The end of the string whose opening quote is at begin: its closing quote.
const char* StringEnd(const char* begin, const char* end)
{
    // An escape is stepped over as two bytes, so that an escaped quote does not end the string;
    // this counts on a byte following the backslash.
    const char* p = begin + 1;
    while (p != end && *p != '"') p += *p == '\\' ? 2 : 1;
    return p;
}

// Arrays go on the stack as well, so that a closing bracket takes off its own opening one; their
// key set stays empty.
struct Container {
    bool object = false;
    QSet<QString> keys;
};

}  // namespace

Position PositionOf(const QByteArray& text, qsizetype offset)
{
    Position position;
    const qsizetype limit = std::min(offset, text.size());
    for (qsizetype i = 0; i < limit; ++i) {
        if (text[i] == '\n') {
            ++position.Line;
            position.Column = 1;
        } else if (StartsCharacter(text[i])) {
            ++position.Column;
        }
    }
    return position;
}

Position PositionOfParseError(const QByteArray& text, qsizetype offset)
{
    qsizetype at = std::clamp<qsizetype>(offset - 1, 0, text.size());
    while (at < text.size() && IsBlank(text[at])) ++at;
    return PositionOf(text, at);
}

std::optional<DuplicateKey> FirstDuplicateKey(const QByteArray& text)
{
    std::vector<Container> open;
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end; ++p) {
        switch (*p) {
        case '{': open.push_back({true, {}}); break;
        case '[': open.push_back({false, {}}); break;
        case '}':
        case ']':
            if (!open.empty()) open.pop_back();
            break;
        case '"': {
            const char* close = StringEnd(p, end);
            const char* after = close == end ? end : close + 1;
            while (after != end && IsBlank(*after)) ++after;
            // A string directly inside an object and followed by ':' is a key.
            if (after != end && *after == ':' && !open.empty() && open.back().object) {
                const QString key = Unescaped(p + 1, close);
                if (open.back().keys.contains(key)) {
                    return DuplicateKey{key, PositionOf(text, p - begin)};
                }
                open.back().keys.insert(key);
            }
            // Jumping to the closing quote keeps brackets and braces inside strings from opening
            // or closing a container.
            p = close;
            break;
        }
        default: break;
        }
    }
    return std::nullopt;
}

}  // namespace Document::JsonText
