// SPDX-License-Identifier: GPL-3.0-or-later
// The report's face as a PDF embeds it, checked against what Qt's font
// engine reads of the same face: metrics, the characters of the glyphs, and
// a subset that draws the glyphs kept exactly as the whole face does.
#include "document/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

namespace {

using Document::TrueTypeFont;

// At a thousand pixels an em, Qt's advances are the PDF's widths.
QRawFont Face(const QString& family, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(1000);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QRawFont::fromFont(font);
}

quint32 GlyphOf(const QRawFont& font, const QString& character)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(character);
    return glyphs.isEmpty() ? 0 : glyphs.first();
}

TEST(TrueTypeFont, MetricsAndCharactersAreTheFacesOwn)
{
    const QRawFont raw = Face(QStringLiteral("Liberation Serif"));
    ASSERT_TRUE(raw.isValid());
    const TrueTypeFont face(raw);
    ASSERT_TRUE(face.Valid());
    EXPECT_EQ(face.PostScriptName(), QStringLiteral("LiberationSerif-Regular"));
    EXPECT_NEAR(face.Ascent(), raw.ascent(), 0.5);
    EXPECT_NEAR(-face.Descent(), raw.descent(), 0.5);
    EXPECT_NEAR(face.CapHeight(), raw.capHeight(), 15);
    const std::map<quint32, char32_t> characters = face.Characters();
    for (const QString& character :
         {QStringLiteral("A"), QStringLiteral("Ж"), QStringLiteral("ё"), QStringLiteral("1"),
          QStringLiteral("№"), QStringLiteral(","), QStringLiteral("(")}) {
        const quint32 glyph = GlyphOf(raw, character);
        ASSERT_NE(glyph, 0U) << character.toStdString();
        const QList<QPointF> advance =
            raw.advancesForGlyphIndexes({glyph}, QRawFont::UseDesignMetrics);
        // Qt keeps its advances in 64ths of a pixel.
        EXPECT_NEAR(face.Advance(glyph), advance.value(0).x(), 1.0 / 64) << character.toStdString();
        ASSERT_TRUE(characters.count(glyph)) << character.toStdString();
        EXPECT_EQ(characters.at(glyph), character.toUcs4().value(0)) << character.toStdString();
    }
    // The bold face is another face.
    const TrueTypeFont bold(Face(QStringLiteral("Liberation Serif"), true));
    EXPECT_TRUE(bold.Valid());
    EXPECT_NE(bold.Key(), face.Key());
    EXPECT_EQ(TrueTypeFont(Face(QStringLiteral("Liberation Serif"))).Key(), face.Key());
}

TEST(TrueTypeFont, SubsetDrawsTheGlyphsKeptAsTheFaceDoesAndNoOthers)
{
    const QRawFont raw = Face(QStringLiteral("Liberation Serif"));
    const TrueTypeFont face(raw);
    ASSERT_TRUE(face.Valid());
    // Accented letters, which a face often builds from a letter and a mark.
    const QStringList kept = {QStringLiteral("Й"), QStringLiteral("ё"), QStringLiteral("é"),
                              QStringLiteral("7")};
    std::set<quint32> glyphs;
    for (const QString& character : kept) glyphs.insert(GlyphOf(raw, character));
    QRawFont subset;
    subset.loadFromData(face.Subset(glyphs), 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(subset.isValid());
    const TrueTypeFont reread(subset);
    EXPECT_EQ(reread.GlyphCount(), face.GlyphCount()) << "every glyph keeps its number";

    for (const QString& character : kept) {
        const quint32 glyph = GlyphOf(raw, character);
        const QPainterPath whole = raw.pathForGlyph(glyph);
        const QPainterPath part = subset.pathForGlyph(glyph);
        EXPECT_FALSE(part.isEmpty()) << character.toStdString();
        EXPECT_EQ(part.elementCount(), whole.elementCount()) << character.toStdString();
        EXPECT_EQ(part.boundingRect(), whole.boundingRect()) << character.toStdString();
    }
    for (const QString& character : {QStringLiteral("Q"), QStringLiteral("Щ")}) {
        const quint32 glyph = GlyphOf(raw, character);
        EXPECT_FALSE(raw.pathForGlyph(glyph).isEmpty());
        EXPECT_TRUE(subset.pathForGlyph(glyph).isEmpty()) << character.toStdString();
        EXPECT_EQ(reread.Advance(glyph), face.Advance(glyph)) << "the advance stays";
    }
    EXPECT_LT(face.Subset(glyphs).size(), raw.fontTable("glyf").size() / 4);
}

// A face without TrueType outlines, or a style the engine makes up from
// another face, cannot be embedded as it is drawn.
TEST(TrueTypeFont, FacesThatCannotBeEmbeddedAsDrawnAreNotValid)
{
    int tried = 0;
    for (const QString& family : QFontDatabase::families()) {
        const QStringList styles = QFontDatabase::styles(family);
        const QRawFont raw = Face(family);
        if (!raw.isValid()) continue;
        if (raw.fontTable("glyf").isEmpty() && !raw.fontTable("CFF ").isEmpty()) {
            EXPECT_FALSE(TrueTypeFont(raw).Valid()) << family.toStdString();
            ++tried;
        } else if (styles.size() == 1 && QFontDatabase::weight(family, styles[0]) < QFont::Medium &&
                   !QFontDatabase::italic(family, styles[0])) {
            // Bold and italic asked of a family with a regular face alone.
            EXPECT_FALSE(TrueTypeFont(Face(family, true)).Valid()) << family.toStdString();
            EXPECT_FALSE(TrueTypeFont(Face(family, false, true)).Valid()) << family.toStdString();
            ++tried;
        }
        if (tried >= 6) break;
    }
    if (tried == 0) GTEST_SKIP() << "no such face is installed";
}

}  // namespace
