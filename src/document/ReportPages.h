// SPDX-License-Identifier: GPL-3.0-or-later
// The report set on A4 pages for a PDF or a printer: every length in points,
// the type laid out once, in time proportional to the text. Paragraphs and
// table rows continue on the next page line by line; a table's header rows
// are repeated on every page it reaches; a heading stays with what follows
// it; a chart is never cut. Lines break at blanks and after hyphens only, so
// a number or a word stays whole; only a word wider than the whole line is
// cut. Each page has its number at the foot.
//
// The text is set by Qt's text layout. For a painter the layouts are kept and
// drawn; for a PDF written from glyphs they are reduced to their lines' glyph
// runs, and then a long table's cells are set on several threads at once.
#pragma once

#include "document/Report.h"

#include <QFont>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace Document {

class TrueTypeFont;

class ReportPages {
public:
    enum class Text {
        Painted,  // drawn by Paint, as a printer needs
        Glyphs,   // handed out by ForEachGlyphRun; Paint draws the rest
    };
    static constexpr qreal PageWidth = 595.276;  // A4, 210 mm
    static constexpr qreal PageHeight = 841.89;  // 297 mm
    static constexpr qreal Margin = 56.693;      // 2 cm
    static constexpr qreal TextWidth = PageWidth - 2 * Margin;

    // Qt's layout spends time in proportion to the length of a text's runs
    // on every line it draws or hands out, so a text longer than
    // `partLength` characters is set a part of about that length at a time,
    // each part's last line begun again as the next part's first: its lines
    // break as they would in the whole text.
    static constexpr qsizetype PartLength = 1000;
    explicit ReportPages(const Report& report, Text text = Text::Painted,
                         qsizetype partLength = PartLength);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    int PageCount() const;
    // Paints a page on a painter whose unit is the point.
    void Paint(QPainter& painter, int page) const;

    // With Text::Glyphs, a page's text and its number: glyphs of one face at
    // one size, each on its baseline, in points from where `offset` places
    // the run's text (the offset added gives the place on the page, from its
    // top left).
    struct GlyphRun {
        int face = 0;  // into Faces()
        qreal size = 0;
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
    };
    void ForEachGlyphRun(int page,
                         const std::function<void(const GlyphRun& run, QPointF offset)>& use) const;
    const std::vector<std::shared_ptr<const TrueTypeFont>>& Faces() const;

    // The title's and the sections' headings, where they begin.
    struct Heading {
        QString Text;
        int Level = 1;
        int Page = 0;
        qreal Top = 0;
    };
    const std::vector<Heading>& Headings() const;

    // The characters of the report that no installed face can draw, with
    // the report's face first; empty when every one can be drawn.
    static QString MissingCharacters(const Report& report);
    static QFont Face();

private:
    struct Piece;
    struct SetText;
    struct Builder;
    Text text_;
    qsizetype partLength_;
    std::vector<SetText> texts_;
    std::vector<std::vector<Piece>> pages_;
    std::vector<int> pageNumbers_;  // into texts_
    std::vector<Heading> headings_;
    std::vector<std::shared_ptr<const TrueTypeFont>> faces_;
};

}  // namespace Document
