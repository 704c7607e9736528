// SPDX-License-Identifier: GPL-3.0-or-later
// The type size and column widths of a report table, so that its words and
// numbers fit their columns on an A4 page: the type is made smaller, down to
// a limit, until every column can hold its widest word, and the room left is
// shared out so that a column of numbers stays narrow.
#pragma once

#include "document/Report.h"

#include <QFont>
#include <QList>

namespace Document {

class TableFit {
public:
    // The usual cell type, the smallest it is made, and the step between.
    static constexpr qreal UsualPointSize = 10;
    static constexpr qreal SmallestPointSize = 6;
    static constexpr qreal Step = 0.5;

    // `body` is the face of the report's text; `width` the room in points.
    TableFit(const ReportTable& table, const QFont& body, qreal width, qreal cellPadding);

    qreal PointSize() const;
    // One width in points a column, together the whole room.
    QList<qreal> ColumnWidths() const;
    // Whether every word fits its column at that size.
    bool Fits() const;

    // The widest run of a caption that a line cannot break (words split at
    // blanks and after hyphens and slashes), in points, in that font.
    static qreal WidestRun(const QString& caption, const QFont& font);

private:
    QList<qreal> Needs(qreal pointSize) const;
    QList<qreal> Shares(qreal pointSize) const;

    ReportTable table_;
    QFont body_;
    qreal width_;
    qreal padding_;
    qreal pointSize_ = UsualPointSize;
};

}  // namespace Document
