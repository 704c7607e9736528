// SPDX-License-Identifier: GPL-3.0-or-later
// The report set on A4 pages for a PDF or a printer: every length in points,
// the type laid out once, in time proportional to the text. Paragraphs and
// table rows continue on the next page line by line; a table's header rows
// are repeated on every page it reaches; a heading stays with what follows
// it; a chart is never cut. Lines break at blanks and after hyphens only, so
// a number or a word stays whole; only a word wider than the whole line is
// cut. Each page has its number at the foot.
#pragma once

#include "document/Report.h"

#include <QFont>
#include <QRectF>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace Document {

class ReportPages {
public:
    static constexpr qreal PageWidth = 595.276;  // A4, 210 mm
    static constexpr qreal PageHeight = 841.89;  // 297 mm
    static constexpr qreal Margin = 56.693;      // 2 cm
    static constexpr qreal TextWidth = PageWidth - 2 * Margin;

    explicit ReportPages(const Report& report);
    ~ReportPages();
    ReportPages(const ReportPages&) = delete;
    ReportPages& operator=(const ReportPages&) = delete;

    int PageCount() const;
    // Paints a page on a painter whose unit is the point.
    void Paint(QPainter& painter, int page) const;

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
    struct Builder;
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
    std::vector<std::vector<Piece>> pages_;
    std::vector<Heading> headings_;
};

}  // namespace Document
