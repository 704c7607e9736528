// SPDX-License-Identifier: GPL-3.0-or-later
// The report of all five sections as plain data, independent of the windows
// it was read from and of the format it is written in: a title, a date, and
// for each section its tables of entries and results with their headings, and
// its formula panel's text; at the end the charts. Texts are given as the
// windows hold them; the writers show what the user typed by one rule
// (toolkit/TypedText.h), in every format.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Document {

// A grid of captions. The first HeadingColumns cells of each row are its
// headings (a work's number and name, a cost item); ColumnHeadings, when
// given, head the columns.
struct ReportTable {
    QStringList ColumnHeadings;
    std::vector<QStringList> Rows;
    int HeadingColumns = 1;

    // The widest row's cells, the column headings counted.
    int ColumnCount() const
    {
        int columns = static_cast<int>(ColumnHeadings.size());
        for (const QStringList& row : Rows) columns = std::max(columns, int(row.size()));
        return columns;
    }
    int HeadingRowCount() const { return ColumnHeadings.isEmpty() ? 0 : 1; }

    // Each cell as visit(row, column, caption, heading): the column headings
    // first, as row 0 when there are any; a heading is set in bold.
    template <class Visit>
    void ForEachCell(Visit visit) const
    {
        for (int c = 0; c < ColumnHeadings.size(); ++c) visit(0, c, ColumnHeadings[c], true);
        for (std::size_t r = 0; r < Rows.size(); ++r) {
            const int row = HeadingRowCount() + static_cast<int>(r);
            for (int c = 0; c < Rows[r].size(); ++c) visit(row, c, Rows[r][c], c < HeadingColumns);
        }
    }
};

struct ReportSection {
    QString Name;           // the chooser's list entry
    bool Computed = false;  // false: the tables show the windows' placeholders
    std::vector<ReportTable> Tables;
    QString Formulas;  // the explanatory panel, line by line
    // Said under the section's heading when given: why it has no results
    // (the error of its calculation, or the earlier section's that stopped
    // it). A typed text quoted between its first and last apostrophe is kept
    // apart from the message's own words, as in the error box.
    QString Message;
};

// A bar per value; ValueText is the caption the window shows for it.
struct ReportChartBar {
    QString Label;
    double Value = 0;
    QString ValueText;
};

struct ReportChart {
    QString Title;
    std::vector<ReportChartBar> Bars;
    QString Note;  // said under the title when the values are not computed yet
};

struct Report {
    QString Title;
    QDate Date;
    std::vector<ReportSection> Sections;
    std::vector<ReportChart> Charts;
};

}  // namespace Document
