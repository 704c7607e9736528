// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/WindowReport.h"

#include "session/Recalculation.h"
#include "session/SectionWindows.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

using Document::Report;
using Document::ReportChart;
using Document::ReportSection;
using Document::ReportTable;

namespace {

QString CaptionOf(const Toolkit::TLabel* label)
{
    return QString::fromStdString(label->Caption());
}

QString TextOf(const Toolkit::TEdit* field)
{
    return QString::fromStdString(field->Text());
}

QString PanelOf(const Toolkit::TRichEdit* panel)
{
    return QString::fromStdString(panel->Text());
}

QStringList Captions(std::initializer_list<const Toolkit::TLabel*> labels)
{
    QStringList captions;
    for (const Toolkit::TLabel* label : labels) captions << CaptionOf(label);
    return captions;
}

// A result label still shows what its window was created with: a row of
// hyphens, or nothing.
bool IsPlaceholder(const Toolkit::TLabel* label)
{
    // An empty caption counts as a placeholder, since all_of is true for no characters. "---" is
    // one too, but "-5" is not, because of its digit.
    const QString caption = CaptionOf(label);
    return std::all_of(caption.begin(), caption.end(), [](QChar c) { return c == u'-'; });
}

bool AnyShown(std::initializer_list<const Toolkit::TLabel*> results)
{
    // One label that has left its placeholder is enough. The sections pass a few chosen results,
    // not their whole table.
    return std::any_of(results.begin(), results.end(),
                       [](const Toolkit::TLabel* label) { return !IsPlaceholder(label); });
}

ReportSection Named(int section)
{
    ReportSection named;
    named.Name = Recalculation::SectionName(section);
    return named;
}

// Sections 3 and 4 share one table: seven numbered cost items and their sums.
ReportTable CostTable(std::initializer_list<const Toolkit::TLabel*> headings,
                      std::initializer_list<const Toolkit::TLabel*> numbers,
                      std::initializer_list<const Toolkit::TLabel*> items,
                      std::initializer_list<const Toolkit::TLabel*> sums)
{
    // Each row joins the labels at the same position of the three lists, in the order number,
    // item, sum.
    ReportTable table;
    table.ColumnHeadings = Captions(headings);
    table.HeadingColumns = 2;
    auto number = numbers.begin();
    auto item = items.begin();
    // Only sums is checked for its end, so numbers and items must be at least as long; a shorter
    // list would be read past its end.
    for (auto sum = sums.begin(); sum != sums.end(); ++sum, ++number, ++item) {
        table.Rows.push_back({CaptionOf(*number), CaptionOf(*item), CaptionOf(*sum)});
    }
    return table;
}

double ShownValue(const Toolkit::TLabel* label, double stored)
{
    // The stored value is used only while the window shows a result. After the labels went back to
    // hyphens a stored number may remain from an earlier calculation, and the bar must not show
    // it.
    return IsPlaceholder(label) ? 0 : stored;
}

}  // namespace

Report WindowReport::Read()
{
    // The functions below dereference labels and fields of all five windows, including those the
    // user has not opened, so the controls have to be built first.
    SectionWindows::EnsureControls();
    Report report;
    report.Title = QString::fromStdString(Form1->Caption());
    report.Date = QDate::currentDate();
    // The order follows the section numbers, 1 to 5, which each function passes to Named for its
    // heading.
    report.Sections = {LaborSection(), SalarySection(), CostSection(), OldCostSection(),
                       PaybackSection()};
    report.Charts = {CostStructureChart(), ComparisonChart()};
    return report;
}

ReportSection WindowReport::LaborSection()
{
    const TForm2* f = Form2;
    ReportSection section = Named(1);
    ReportTable table;
    table.ColumnHeadings = Captions({f->Label1, f->Label2, f->Label3, f->Label4, f->Label5});
    table.HeadingColumns = 2;
    // These arrays run in parallel: index i of each belongs to one row. Row 0 joins Label6,
    // Label16, Edit1, Label38 and Label28. An entry moved in one array alone would put a value
    // beside the wrong stage.
    const Toolkit::TLabel* numbers[] = {f->Label6,  f->Label7,  f->Label8,  f->Label9, f->Label10,
                                        f->Label11, f->Label12, f->Label13, f->Label14};
    const Toolkit::TLabel* names[] = {f->Label16, f->Label17, f->Label18, f->Label19, f->Label20,
                                      f->Label21, f->Label22, f->Label23, f->Label24};
    const Toolkit::TEdit* durations[] = {f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5,
                                         f->Edit6, f->Edit7, f->Edit8, f->Edit9};
    // The label numbers do not follow the columns: Label38 to Label46 fill the fourth column,
    // Label28 to Label36 the fifth.
    const Toolkit::TLabel* engineers[] = {f->Label38, f->Label39, f->Label40,
                                          f->Label41, f->Label42, f->Label43,
                                          f->Label44, f->Label45, f->Label46};
    const Toolkit::TLabel* labor[] = {f->Label28, f->Label29, f->Label30, f->Label31, f->Label32,
                                      f->Label33, f->Label34, f->Label35, f->Label36};
    for (int i = 0; i < 9; ++i) {
        table.Rows.push_back({CaptionOf(numbers[i]), CaptionOf(names[i]), TextOf(durations[i]),
                              CaptionOf(engineers[i]), CaptionOf(labor[i])});
    }
    // The closing row has its own labels, one for each of the five columns, so it lines up with
    // the rows above.
    table.Rows.push_back(Captions({f->Label15, f->Label25, f->Label26, f->Label27, f->Label37}));
    section.Tables = {table};
    // Label26 and Label37 are the closing row's cells under the durations and in the last column;
    // either one showing a result marks the section as calculated.
    section.Computed = AnyShown({f->Label26, f->Label37});
    section.Formulas = PanelOf(f->RichEdit1);
    return section;
}

ReportSection WindowReport::SalarySection()
{
    const TForm3* f = Form3;
    ReportSection section = Named(2);
    ReportTable table;
    // Nine headings for nine cells in a row: number, name, two typed entries and five results.
    // Label26 to Label29 continue the first five.
    table.ColumnHeadings = Captions({f->Label1, f->Label2, f->Label3, f->Label4, f->Label5,
                                     f->Label26, f->Label27, f->Label28, f->Label29});
    table.HeadingColumns = 2;
    const Toolkit::TLabel* numbers[] = {f->Label6,  f->Label7,  f->Label8,  f->Label9, f->Label10,
                                        f->Label11, f->Label12, f->Label13, f->Label14};
    const Toolkit::TLabel* names[] = {f->Label16, f->Label17, f->Label18, f->Label19, f->Label20,
                                      f->Label21, f->Label22, f->Label23, f->Label24};
    const Toolkit::TEdit* categories[] = {f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5,
                                          f->Edit6, f->Edit7, f->Edit8, f->Edit9};
    const Toolkit::TEdit* salaries[] = {f->Edit10, f->Edit11, f->Edit12, f->Edit13, f->Edit14,
                                        f->Edit15, f->Edit16, f->Edit17, f->Edit18};
    // The five result columns, each with its total last.
    const Toolkit::TLabel* const columns[5][10] = {
        {f->Label32, f->Label33, f->Label34, f->Label35, f->Label36, f->Label37, f->Label38,
         f->Label39, f->Label40, f->Label41},
        {f->Label42, f->Label43, f->Label44, f->Label45, f->Label46, f->Label47, f->Label48,
         f->Label49, f->Label50, f->Label51},
        {f->Label52, f->Label53, f->Label54, f->Label55, f->Label56, f->Label57, f->Label58,
         f->Label59, f->Label60, f->Label61},
        {f->Label62, f->Label63, f->Label64, f->Label65, f->Label66, f->Label67, f->Label68,
         f->Label69, f->Label70, f->Label71},
        {f->Label72, f->Label73, f->Label74, f->Label75, f->Label76, f->Label77, f->Label78,
         f->Label79, f->Label80, f->Label81},
    };
    for (int i = 0; i < 9; ++i) {
        // The typed entries are read from the fields as they stand, so they appear in the report
        // even when the section has not been calculated.
        QStringList row = {CaptionOf(numbers[i]), CaptionOf(names[i]), TextOf(categories[i]),
                           TextOf(salaries[i])};
        // Indexes 0 to 8 of a column are the rows and index 9 is its total. Row 0 thus takes
        // Label32, Label42, Label52, Label62 and Label72.
        for (const auto& column : columns) row << CaptionOf(column[i]);
        table.Rows.push_back(row);
    }
    // The third cell is left empty because the column of Edit1 to Edit9 has no total; without it
    // Label31 and the five totals would shift one column to the left.
    QStringList total = {CaptionOf(f->Label15), CaptionOf(f->Label25), QString(),
                         CaptionOf(f->Label31)};
    for (const auto& column : columns) total << CaptionOf(column[9]);
    table.Rows.push_back(total);
    section.Tables = {table};
    // Label31 totals the typed salaries, Label41 and Label81 the first and the last result column.
    section.Computed = AnyShown({f->Label31, f->Label41, f->Label81});
    section.Formulas = PanelOf(f->RichEdit1);
    return section;
}

ReportSection WindowReport::CostSection()
{
    const TForm4* f = Form4;
    ReportSection section = Named(3);
    ReportTable price;
    // A table of one row without headings: the label and the one value typed in this section.
    price.Rows = {{CaptionOf(f->Label4), TextOf(f->Edit1)}};
    // The price comes first, then seven rows. The first joins Label6, Label16 and Label32, and the
    // last, with Label38, is the total of the cost.
    section.Tables = {
        price,
        CostTable(
            {f->Label1, f->Label2, f->Label3},
            {f->Label6, f->Label7, f->Label8, f->Label9, f->Label10, f->Label11, f->Label12},
            {f->Label16, f->Label17, f->Label18, f->Label19, f->Label20, f->Label21, f->Label22},
            {f->Label32, f->Label33, f->Label34, f->Label35, f->Label36, f->Label37, f->Label38}),
    };
    // The first sum and the total stand for the whole table.
    section.Computed = AnyShown({f->Label32, f->Label38});
    section.Formulas = PanelOf(f->RichEdit1);
    return section;
}

ReportSection WindowReport::OldCostSection()
{
    const TForm5* f = Form5;
    ReportSection section = Named(4);
    ReportTable savings;
    // A single row without headings, the label and its result, placed after the cost table.
    savings.Rows = {Captions({f->Label4, f->Label5})};
    section.Tables = {
        CostTable(
            {f->Label1, f->Label2, f->Label3},
            {f->Label6, f->Label7, f->Label8, f->Label9, f->Label10, f->Label11, f->Label12},
            {f->Label16, f->Label17, f->Label18, f->Label19, f->Label20, f->Label21, f->Label22},
            {f->Label32, f->Label33, f->Label34, f->Label35, f->Label36, f->Label37, f->Label38}),
        savings,
    };
    // Label5 is the result in the second table, so it counts beside the first sum and the total of
    // the cost table.
    section.Computed = AnyShown({f->Label32, f->Label38, f->Label5});
    section.Formulas = PanelOf(f->RichEdit1);
    return section;
}

ReportSection WindowReport::PaybackSection()
{
    const TForm6* f = Form6;
    ReportSection section = Named(5);
    ReportTable period;
    period.Rows = {Captions({f->Label1, f->Label2})};
    section.Tables = {period};
    // This section has a single result label, so it alone decides.
    section.Computed = AnyShown({f->Label2});
    section.Formulas = PanelOf(f->RichEdit1);
    return section;
}

ReportChart WindowReport::CostStructureChart()
{
    const TForm4* f = Form4;
    ReportChart chart;
    chart.Title = QStringLiteral("Структура себестоимости разработки, руб");
    // Six items, not the table's seven: the last row is the total, which would stand as a bar
    // beside its own parts.
    const Toolkit::TLabel* items[] = {f->Label16, f->Label17, f->Label18,
                                      f->Label19, f->Label20, f->Label21};
    const Toolkit::TLabel* sums[] = {f->Label32, f->Label33, f->Label34,
                                     f->Label35, f->Label36, f->Label37};
    // The order must match items and sums above. The first value comes from Section 2's data, the
    // other five from Section 3's, so this chart draws on two sections.
    const double values[] = {SalaryData.BaseSalaryTotal, CostData.ExtraSalary,
                             CostData.SocialInsurance,   CostData.PowerCost,
                             CostData.Depreciation,      CostData.Overhead};
    for (int i = 0; i < 6; ++i) {
        // The bar's size comes from the stored number and its text from the label, so nothing has
        // to be parsed back from a formatted caption. While the label is a placeholder the size is
        // 0 and the text still shows the hyphens.
        chart.Bars.push_back(
            {CaptionOf(items[i]), ShownValue(sums[i], values[i]), CaptionOf(sums[i])});
    }
    // The first sum alone decides on the note. The six bars are kept either way.
    if (!AnyShown({f->Label32})) {
        chart.Note = QStringLiteral("Раздел «%1» не рассчитан.").arg(Recalculation::SectionName(3));
    }
    return chart;
}

ReportChart WindowReport::ComparisonChart()
{
    ReportChart chart;
    chart.Title = QStringLiteral("Затраты с устаревшим программным продуктом и себестоимость "
                                 "разработки, руб");
    // The two totals come from different windows, Form5 for Section 4 and Form4 for Section 3, and
    // each is checked against its own label. One may therefore be 0 while the other shows its
    // value.
    chart.Bars = {
        {QStringLiteral("С устаревшим программным продуктом, ЗСТ"),
         ShownValue(Form5->Label38, OldCostData.OldCostTotal), CaptionOf(Form5->Label38)},
        {QStringLiteral("Себестоимость разработки, ЗН"),
         ShownValue(Form4->Label38, CostData.CostTotal), CaptionOf(Form4->Label38)},
    };
    // This note speaks of Section 4 only; the one for Section 3 is on the cost structure chart.
    if (!AnyShown({Form5->Label38})) {
        chart.Note = QStringLiteral("Раздел «%1» не рассчитан.").arg(Recalculation::SectionName(4));
    }
    return chart;
}
