// SPDX-License-Identifier: GPL-3.0-or-later
// The report laid out as a text document: the title and date, each section's
// heading, tables and formulas, and the charts at the end.
#pragma once

#include "document/Report.h"

#include <memory>

class QTextCursor;
class QTextDocument;

namespace Document {

class ReportDocument {
public:
    enum class Target {
        Print,  // a printer or a PDF: the charts drawn by the layout, as vectors
        Odt,    // the charts as pictures, each followed by its values as a table;
                // table widths in points, as the ODT writer reads them
        Html,   // the charts as pictures with their values; widths in percent
    };

    static std::unique_ptr<QTextDocument> Build(const Report& report, Target target);

    // Said of a section whose window was never computed.
    static QString NotComputedNote();

private:
    static void AddTitle(QTextCursor& cursor, const Report& report);
    static void AddSection(QTextCursor& cursor, const ReportSection& section, Target target,
                           bool onNewPage);
    static void AddTable(QTextCursor& cursor, const ReportTable& table, Target target);
    static void AddFormulas(QTextCursor& cursor, const QString& formulas);
    static void AddCharts(QTextCursor& cursor, const Report& report, Target target);
};

}  // namespace Document
