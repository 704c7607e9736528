// SPDX-License-Identifier: GPL-3.0-or-later
// A TrueType face as a PDF embeds it: the tables read once from the face a
// layout used, its metrics in thousandths of an em, the characters its glyphs
// stand for, and a subset that keeps the outlines of the glyphs a document
// uses. The subset keeps every glyph's number (the others are empty), so the
// glyph numbers of a layout are the document's character codes as they are.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <map>
#include <set>

class QRawFont;

namespace Document {

class TrueTypeFont {
public:
    // Reads the tables of `font`. Not Valid() when the face has no TrueType
    // outlines (a CFF face), lacks a table a PDF needs, or is a style the
    // font engine makes up from another face (a slanted or emboldened
    // regular): the file alone would draw another style.
    explicit TrueTypeFont(const QRawFont& font);

    bool Valid() const { return valid_; }
    // Family and style without blanks, as a PDF names the face.
    const QString& PostScriptName() const { return name_; }
    // The same face read twice has the same key.
    const QByteArray& Key() const { return key_; }

    int GlyphCount() const { return glyphCount_; }
    // Metrics in thousandths of an em.
    double Advance(quint32 glyph) const;
    double Ascent() const;
    double Descent() const;
    double CapHeight() const;
    double ItalicAngle() const;
    // xMin, yMin, xMax, yMax.
    std::array<double, 4> BoundingBox() const;

    // For each glyph of the character map, the first character (lowest
    // code point) that maps to it.
    std::map<quint32, char32_t> Characters() const;
    // The face with the outlines of `glyphs` (and of the glyphs they are
    // composed of) and of glyph 0; every other glyph keeps its number and
    // its advance but has no outline.
    QByteArray Subset(const std::set<quint32>& glyphs) const;

private:
    const QByteArray& Table(const char* tag) const;
    double Scaled(double fontUnits) const;

    std::map<QByteArray, QByteArray> tables_;
    QString name_;
    QByteArray key_;
    bool valid_ = false;
    int glyphCount_ = 0;
    int unitsPerEm_ = 1000;
    int metricCount_ = 0;
    bool longOffsets_ = false;
};

}  // namespace Document
