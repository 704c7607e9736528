// SPDX-License-Identifier: GPL-3.0-or-later
// The report as a sequence of blocks that every format sets in the same
// order: the title and date, each section's heading, notes, tables and
// formula lines, and the charts at the end. The texts are as the report shows
// them (toolkit/TypedText.h): what the user typed cannot hide a character or
// turn the program's words around, and a line break of any kind is '\n'.
#pragma once

#include "document/Report.h"

#include <vector>

namespace Document::ReportDocument {

// Said of a section whose window was never computed.
QString NotComputedNote();
QString FormulasHeading();
QString ChartsHeading();
// The document's author and subject, for the formats' metadata.
QString Author();
QString Subject();
// "Дата: 22.12.2026".
QString DateLine(const QDate& date);

// A caption as the report shows it.
QString Shown(const QString& text);
// A section's message, its quoted part isolated from the message's words.
QString ShownMessage(const QString& message);

struct Block {
    enum class Kind {
        Title,  // heading of level 1
        Date,
        Heading,      // a section's or the charts' name, level 2
        Note,         // set in italics
        Subheading,   // "Пояснения к расчёту", level 3
        FormulaLine,  // a line of a formula panel, blanks kept
        Table,
        ChartTitle,
        Chart,
        ChartValues,  // a chart's values as a table, for the formats with pictures
    };
    Kind kind = Kind::Date;
    QString text;
    ReportTable table;  // Table and ChartValues
    ReportChart chart;  // Chart
};

std::vector<Block> Blocks(const Report& report);

}  // namespace Document::ReportDocument
