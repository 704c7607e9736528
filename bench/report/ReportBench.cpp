// SPDX-License-Identifier: GPL-3.0-or-later
// The time to write the report in each format for a standard report whose
// typed texts (the engineers' categories) make a data file of about 10 kB,
// 400 kB and 4 MB: the cost must grow with the text, and the PDF's stay
// within twice the ODT's.
//   report-bench [--runs N]
#include "document/Report.h"
#include "document/ReportWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Document::Report;
using Document::ReportChart;
using Document::ReportSection;
using Document::ReportTable;
namespace ReportWriter = Document::ReportWriter;

// Words of Russian text, blanks between, about `size` characters.
QString Words(qsizetype size, int seed)
{
    static const QStringList words = {QStringLiteral("инженер"),
                                      QStringLiteral("ведущий"),
                                      QStringLiteral("категории"),
                                      QStringLiteral("программист"),
                                      QStringLiteral("информационного"),
                                      QStringLiteral("и"),
                                      QStringLiteral("обеспечения"),
                                      QStringLiteral("разработки"),
                                      QStringLiteral("1-й")};
    QString text;
    text.reserve(size + 20);
    for (int i = seed; text.size() < size; ++i) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += words[i % words.size()];
    }
    return text;
}

// `rows` rows; in the column `longColumn`, texts of `longLength` characters,
// each row's its own.
ReportTable Table(const QStringList& headings, int rows, int columns, qsizetype longLength,
                  int longColumn)
{
    ReportTable table;
    table.ColumnHeadings = headings;
    table.HeadingColumns = 2;
    for (int r = 0; r < rows; ++r) {
        QStringList row = {QString::number(r + 1), QStringLiteral("Проектирование информационного "
                                                                  "обеспечения")};
        for (int c = 2; c < columns; ++c) {
            row << (c == longColumn ? Words(longLength, r) : QStringLiteral("136363,636363636"));
        }
        table.Rows.push_back(row);
    }
    return table;
}

// The five sections and two charts, the typed texts `perField` characters each.
Report StandardReport(qsizetype perField)
{
    Report report;
    report.Title = QStringLiteral("Расчет экономической части");
    report.Date = QDate(2026, 12, 25);
    const QString panel =
        QStringLiteral("Расчет ведется по формуле\n\nTpi = ti*Ri                 (1.1)\n")
            .repeated(6);
    for (int s = 1; s <= 5; ++s) {
        ReportSection section;
        section.Name = QStringLiteral("%1. Раздел").arg(s);
        section.Computed = true;
        const int columns = s == 2 ? 9 : s == 1 ? 5 : 3;
        QStringList headings;
        for (int c = 0; c < columns; ++c) headings << QStringLiteral("Заголовок столбца %1").arg(c);
        section.Tables = {Table(headings, 10, columns, s == 2 ? perField : 0, 2)};
        section.Formulas = panel;
        report.Sections.push_back(section);
    }
    ReportChart chart;
    chart.Title = QStringLiteral("Структура себестоимости разработки, руб");
    for (int i = 0; i < 6; ++i) {
        chart.Bars.push_back({QStringLiteral("Статья %1").arg(i), 1000.0 * (i + 1),
                              QString::number(1000 * (i + 1))});
    }
    report.Charts = {chart, chart};
    return report;
}

double Seconds(const Report& report, ReportWriter::Format format, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = ReportWriter::Render(report, format);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (bytes.isEmpty()) return -1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    int runs = 3;
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--runs"))
        runs = arguments[2].toInt();
    QTextStream out(stdout);
    out << "| typed text | ODT s | PDF s | HTML s | PDF / ODT |\n|---|---|---|---|---|\n";
    // Each category its own text: about 10 kB, 400 kB and 4 MB of UTF-8 in all.
    for (const qsizetype total : {10'000, 400'000, 4'000'000}) {
        const Report report = StandardReport(total / 9 / 2);  // two bytes a Cyrillic letter
        const double odt = Seconds(report, ReportWriter::Format::Odt, runs);
        const double pdf = Seconds(report, ReportWriter::Format::Pdf, runs);
        const double html = Seconds(report, ReportWriter::Format::Html, runs);
        out << QStringLiteral("| %1 kB | %2 | %3 | %4 | %5 |\n")
                   .arg(total / 1000)
                   .arg(odt, 0, 'f', 3)
                   .arg(pdf, 0, 'f', 3)
                   .arg(html, 0, 'f', 3)
                   .arg(pdf / odt, 0, 'f', 2);
        out.flush();
    }
    return 0;
}
