// SPDX-License-Identifier: GPL-3.0-or-later
// The type size and column widths of a report table, so that its words and
// numbers fit their columns on an A4 page: the type is made smaller, down to
// a limit, until every column can hold its widest word, and the room left is
// shared out so that a column of numbers stays narrow. A table too wide for
// that is set as groups of its columns, one under the other, each repeating
// the row headings. A column is made wide enough for its captions' runs as
// LibreOffice breaks them too, so that the ODT keeps them whole.
#pragma once

#include "document/Report.h"

#include <QFont>
#include <QImage>
#include <QList>

#include <vector>

namespace Document {

// A device of 72 dots an inch, on which a pixel is a point: what the report
// measures and lays out its text on.
QImage& PointDevice();

class TableFit {
public:
    // The usual cell type, the smallest it is made, and the step between.
    static constexpr qreal UsualPointSize = 10;
    static constexpr qreal SmallestPointSize = 7;
    static constexpr qreal Step = 0.5;

    // `body` is the face of the report's text; `width` the room in points.
    TableFit(const ReportTable& table, const QFont& body, qreal width, qreal cellPadding);

    qreal PointSize() const;
    // One width in points a column, together the whole room.
    QList<qreal> ColumnWidths() const;
    // Whether every word fits its column at that size.
    bool Fits() const;

    // The widest run of a caption that a line cannot break (the text's line
    // break opportunities: blanks, after hyphens and slashes), in points, in
    // that font.
    static qreal WidestRun(const QString& caption, const QFont& font);

    // The columns of each group: the heading columns, then as many of the
    // others as fit beside them at the usual size; one group when the whole
    // table fits at the smallest size or above.
    static std::vector<QList<int>> ColumnGroups(const ReportTable& table, const QFont& body,
                                                qreal width, qreal cellPadding);
    // The table of those columns only.
    static ReportTable Columns(const ReportTable& table, const QList<int>& columns);

private:
    QList<qreal> Needs(qreal pointSize) const;
    QList<qreal> Shares(qreal pointSize) const;

    // What is measured of a cell: its widest run and its start.
    struct Cell {
        int column;
        bool bold;
        QString widestRun;
        QString start;
    };
    std::vector<Cell> cells_;
    QFont body_;
    qreal width_;
    qreal padding_;
    int columns_;
    qreal pointSize_ = UsualPointSize;
};

}  // namespace Document
