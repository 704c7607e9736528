// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ProjectReport.h"

#include "numbers/ErrorText.h"
#include "units/Unit1.h"

#include <QDate>

#include <array>

using Document::Report;
using Document::ReportChart;
using Document::ReportSection;
using Document::ReportTable;

namespace {

// Turns the project's present state into a report, calculating nothing itself. Of first settles
// which sections count as computed and which failed first, and passes both answers down so that
// tables, charts and notes agree. Each section's tables are then filled cell by cell from the
// model's layouts, and its charts are gathered into one list for the whole report. A result that
// does not count as computed is replaced by its cell's initial caption.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Which sections the report shows as calculated: those whose results are
// their entries', up to the first that failed.
using Computed = std::array<bool, Sections::SectionCount + 1>;  // by section number

// The scan stops at the first failure, so later sections stay false whatever their own status.
// With section 1 calculated, 2 failed and 3 calculated, only section 1 is true.
Computed ComputedSections(const Project& project)
{
    // Every flag starts false. Slot 0 belongs to no section and is there so that section numbers
    // index the array directly.
    Computed computed{};
    for (int section = 1; section <= Sections::SectionCount; ++section) {
        const Project::Status status = project.StatusOf(section);
        if (status == Project::Status::Failed) break;
        computed[std::size_t(section)] = status == Project::Status::Calculated;
    }
    return computed;
}

// Returns 0 when nothing failed, which cannot be mistaken for a section since they count from 1.
int FirstFailed(const Project& project)
{
    for (int section = 1; section <= Sections::SectionCount; ++section)
        if (project.StatusOf(section) == Project::Status::Failed) return section;
    return 0;
}

// The flag decides, not the section's status, so a section after a failure shows its initial
// caption even if it still holds a result.
QString ResultText(const Project& project, const Computed& computed, int section, int cell)
{
    if (computed[std::size_t(section)])
        return QString::fromStdString(project.Result(section, cell));
    return FromUtf8(Project::Model(section).InitialCaption(cell));
}

QString CellText(const Project& project, const Computed& computed, int section,
                 const Sections::TableCell& cell)
{
    switch (cell.What) {
    case Sections::TableCell::Kind::Entry: return project.Entry(section, cell.Index);
    case Sections::TableCell::Kind::Result:
        return ResultText(project, computed, section, cell.Index);
    case Sections::TableCell::Kind::Caption: break;
    }
    return FromUtf8(cell.Text);
}

// Headings go through CellText just as the body cells do, so a heading may also be an entry or a
// result.
ReportTable TableOf(const Project& project, const Computed& computed, int section,
                    const Sections::TableLayout& layout)
{
    ReportTable table;
    table.HeadingColumns = layout.HeadingColumns;
    for (const Sections::TableCell& heading : layout.Headings)
        table.ColumnHeadings << CellText(project, computed, section, heading);
    for (const auto& row : layout.Rows) {
        QStringList cells;
        for (const Sections::TableCell& cell : row)
            cells << CellText(project, computed, section, cell);
        table.Rows.push_back(cells);
    }
    return table;
}

// Why a section that was asked to calculate has no results.
QString StoppedNote(const Project& project, int section, int failed)
{
    // With section 2 failed, section 2 quotes its own error, section 3 names section 2 if it was
    // asked to calculate, and section 1 gets no note.
    if (section == failed) {
        return QStringLiteral("Расчет остановлен ошибкой: %1")
            .arg(QString::fromStdString(Numbers::WithFullStop(project.FailureOf(section))));
    }
    if (failed != 0 && section > failed && project.Requested(section)) {
        return QStringLiteral("Расчет остановлен ошибкой в разделе «%1».")
            .arg(Project::SectionName(failed));
    }
    return {};
}

ReportSection SectionOf(const Project& project, const Computed& computed, int section, int failed)
{
    const Sections::SectionModel& model = Project::Model(section);
    ReportSection report;
    report.Name = Project::SectionName(section);
    report.Computed = computed[std::size_t(section)];
    // The message stays empty for a computed section, and also for one that was simply not asked
    // to calculate.
    if (!report.Computed) report.Message = StoppedNote(project, section, failed);
    for (const Sections::TableLayout& layout : model.Tables())
        report.Tables.push_back(TableOf(project, computed, section, layout));
    report.Formulas = model.Panel();
    return report;
}

// A bar names its own section, which may differ from the chart's, so each bar is checked by
// itself.
ReportChart ChartOf(const Project& project, const Computed& computed,
                    const Sections::ChartLayout& layout)
{
    ReportChart chart;
    chart.Title = FromUtf8(layout.Title);
    for (const Sections::ChartBarLayout& bar : layout.Bars) {
        // The bar's value is read only when its section is computed. Otherwise the bar has zero
        // length and its text is the initial caption.
        const bool shown = computed[std::size_t(bar.Section)];
        chart.Bars.push_back({FromUtf8(bar.Label), shown ? bar.Value() : 0,
                              ResultText(project, computed, bar.Section, bar.Cell)});
    }
    // The note depends on the chart's own section alone. A bar from another section that is not
    // computed adds none.
    if (!computed[std::size_t(layout.Section)]) {
        chart.Note =
            QStringLiteral("Раздел «%1» не рассчитан.").arg(Project::SectionName(layout.Section));
    }
    return chart;
}

}  // namespace

namespace ProjectReport {

Report Of(const Project& project)
{
    // Both answers are taken once, before any section is built, and come from the same project
    // state.
    const Computed computed = ComputedSections(project);
    const int failed = FirstFailed(project);
    Report report;
    report.Title = FromUtf8(ChooserCaption);
    report.Date = QDate::currentDate();
    for (int section = 1; section <= Sections::SectionCount; ++section) {
        report.Sections.push_back(SectionOf(project, computed, section, failed));
        // Charts follow section order but are kept apart from the sections, and are added even
        // when their section is not computed.
        for (const Sections::ChartLayout& chart : Project::Model(section).Charts())
            report.Charts.push_back(ChartOf(project, computed, chart));
    }
    return report;
}

}  // namespace ProjectReport
