// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportDocument.h"

#include "toolkit/TypedText.h"

#include <QLocale>

namespace Document::ReportDocument {

namespace {

// Shown turns each of these into '\n', so that is the only break AddSection has to split on.
bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The captions are converted into a new table and the given one is left alone. HeadingColumns has
// to be carried over by hand: left at its default of 1, a table with two heading columns would
// lose the bold of its second.
ReportTable ShownTable(const ReportTable& table)
{
    ReportTable shown;
    shown.HeadingColumns = table.HeadingColumns;
    for (const QString& caption : table.ColumnHeadings) shown.ColumnHeadings << Shown(caption);
    shown.Rows.reserve(table.Rows.size());
    for (const QStringList& row : table.Rows) {
        QStringList cells;
        for (const QString& caption : row) cells << Shown(caption);
        shown.Rows.push_back(cells);
    }
    return shown;
}

// The values a chart shows, as a table of two columns.
ReportTable ValuesOf(const ReportChart& chart)
{
    // The labels are the heading column and there are no column headings, so a chart without bars
    // gives a table without rows, which AddCharts tests for.
    ReportTable table;
    table.HeadingColumns = 1;
    for (const ReportChartBar& bar : chart.Bars) {
        table.Rows.push_back({Shown(bar.Label), Shown(bar.ValueText)});
    }
    return table;
}

// Starting from a copy keeps each bar's numeric Value; only the texts are replaced.
ReportChart ShownChart(const ReportChart& chart)
{
    ReportChart shown = chart;
    shown.Title = Shown(chart.Title);
    shown.Note = Shown(chart.Note);
    for (ReportChartBar& bar : shown.Bars) {
        bar.Label = Shown(bar.Label);
        bar.ValueText = Shown(bar.ValueText);
    }
    return shown;
}

void Add(std::vector<Block>& blocks, Block::Kind kind, const QString& text)
{
    Block block;
    block.kind = kind;
    block.text = text;
    blocks.push_back(std::move(block));
}

void AddSection(std::vector<Block>& blocks, const ReportSection& section)
{
    Add(blocks, Block::Kind::Heading, Shown(section.Name));
    // The message and the "not computed" note are tested separately, so a section can carry both,
    // the message first.
    if (!section.Message.isEmpty()) Add(blocks, Block::Kind::Note, ShownMessage(section.Message));
    if (!section.Computed) Add(blocks, Block::Kind::Note, NotComputedNote());
    for (const ReportTable& table : section.Tables) {
        // Column headings count as a row: a table with headings and no rows is kept (1 + 0), while
        // one whose rows are all without cells has no columns and is left out.
        if (table.ColumnCount() == 0 || table.HeadingRowCount() + table.Rows.size() == 0) continue;
        Block block;
        block.kind = Block::Kind::Table;
        block.table = ShownTable(table);
        blocks.push_back(std::move(block));
    }
    if (section.Formulas.isEmpty()) return;
    Add(blocks, Block::Kind::Subheading, FormulasHeading());
    // One block a line, blanks kept as the panel shows them.
    for (const QString& line : Shown(section.Formulas).split(QLatin1Char('\n'))) {
        // Empty parts of the split are kept: "a\n\nb" gives three blocks, the middle one with
        // empty text.
        Add(blocks, Block::Kind::FormulaLine, line);
    }
}

void AddCharts(std::vector<Block>& blocks, const Report& report)
{
    if (report.Charts.empty()) return;
    Add(blocks, Block::Kind::Heading, ChartsHeading());
    for (const ReportChart& chart : report.Charts) {
        Add(blocks, Block::Kind::ChartTitle, Shown(chart.Title));
        if (!chart.Note.isEmpty()) Add(blocks, Block::Kind::Note, Shown(chart.Note));
        Block picture;
        picture.kind = Block::Kind::Chart;
        picture.chart = ShownChart(chart);
        // Taken from the converted chart, so the text is not put through Shown a second time.
        picture.text = picture.chart.Title;
        blocks.push_back(std::move(picture));
        Block values;
        values.kind = Block::Kind::ChartValues;
        values.table = ValuesOf(chart);
        // A chart without bars still gets its title and picture, but no table of values.
        if (!values.table.Rows.empty()) blocks.push_back(std::move(values));
    }
}

}  // namespace

QString NotComputedNote()
{
    return QStringLiteral("Раздел не рассчитан: показаны заготовки окна.");
}

QString FormulasHeading()
{
    return QStringLiteral("Пояснения к расчёту");
}

QString ChartsHeading()
{
    return QStringLiteral("Диаграммы");
}

QString Author()
{
    return QStringLiteral("Veltrano");
}

QString Subject()
{
    return QStringLiteral("Экономическая часть проекта разработки информационной системы");
}

QString DateLine(const QDate& date)
{
    return QStringLiteral("Дата: %1")
        .arg(QLocale(QLocale::Russian, QLocale::Russia).toString(date, "dd.MM.yyyy"));
}

QString Shown(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsLineBreak(c)) {
            // A carriage return and line feed are one break.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            shown += QLatin1Char('\n');
        } else {
            // Characters go over one UTF-16 unit at a time, so one outside the basic plane arrives
            // as two calls, one for each surrogate.
            Toolkit::TypedText::AppendShown(shown, c.unicode());
        }
    }
    return shown;
}

// The quoted part runs from the first apostrophe to the last, so apostrophes the user typed stay
// inside it. In "Bad 'a'b' value" they are at 4 and 8, and the 3 characters a'b are isolated. With
// no apostrophe, or just one, the message is shown whole.
QString ShownMessage(const QString& message)
{
    const qsizetype first = message.indexOf(u'\'');
    const qsizetype last = message.lastIndexOf(u'\'');
    if (first < 0 || last <= first) return Shown(message);
    // The places were found in the raw message, so it is cut before Shown is applied: Shown can
    // change a text's length, as when "\r\n" becomes one character. Both apostrophes stay outside
    // the isolated part, with the message's own words.
    return Shown(message.left(first + 1)) +
           Toolkit::TypedText::Isolated(Shown(message.mid(first + 1, last - first - 1))) +
           Shown(message.mid(last));
}

// The title and date blocks are added even when the report has no sections or charts. Every text
// is converted on the way in, so a writer that takes its texts from the blocks need not call Shown
// on them again.
std::vector<Block> Blocks(const Report& report)
{
    std::vector<Block> blocks;
    Add(blocks, Block::Kind::Title, Shown(report.Title));
    Add(blocks, Block::Kind::Date, DateLine(report.Date));
    for (const ReportSection& section : report.Sections) AddSection(blocks, section);
    AddCharts(blocks, report);
    return blocks;
}

}  // namespace Document::ReportDocument
