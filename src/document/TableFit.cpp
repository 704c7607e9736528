// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TableFit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

namespace Document {

namespace {

QFont CellFont(const QFont& body, qreal pointSize, bool bold)
{
    QFont font = body;
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

qreal Sum(const QList<qreal>& values)
{
    return std::accumulate(values.begin(), values.end(), qreal(0));
}

// A cell's border and a little for the layout's rounding at the printer's
// resolution.
constexpr qreal Slack = 2;

// The runs of a caption between its line break opportunities, blanks at
// their ends left out: they take no room at the end of a line. `acrossSlashes`
// keeps a run going after a slash, as LibreOffice does before a letter
// ("руб/день(Сдн)"), where this program's own layout may break.
template <class Visit>
void ForEachRun(const QString& caption, Visit visit, bool acrossSlashes = false)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, caption);
    qsizetype start = 0;
    while (start < caption.size()) {
        qsizetype end = breaks.toNextBoundary();
        while (acrossSlashes && end > start && end < caption.size() && caption[end - 1] == u'/') {
            end = breaks.toNextBoundary();
        }
        if (end <= start) end = caption.size();
        qsizetype visible = end;
        while (visible > start && caption[visible - 1].isSpace()) --visible;
        if (visible > start) visit(QStringView(caption).mid(start, visible - start));
        start = end;
    }
}

// The run that is widest at the usual size, found by summing the advances of
// its characters, each measured once: a long text costs a pass over it.
QString WidestRunText(const QString& caption, const QFontMetricsF& metrics,
                      QHash<char16_t, qreal>& advances)
{
    QStringView widest;
    qreal widestWidth = -1;
    ForEachRun(
        caption,
        [&](QStringView run) {
            qreal width = 0;
            for (QChar c : run) {
                auto known = advances.constFind(c.unicode());
                if (known == advances.cend())
                    known = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
                width += *known;
            }
            if (width > widestWidth) {
                widestWidth = width;
                widest = run;
            }
        },
        true);
    return widest.toString();
}

}  // namespace

// Widths measured on a device of 72 dots an inch come out in points.
QImage& PointDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

TableFit::TableFit(const ReportTable& table, const QFont& body, qreal width, qreal cellPadding)
    : body_(body), width_(width), padding_(cellPadding), columns_(table.ColumnCount())
{
    QHash<char16_t, qreal> advances[2];
    const QFontMetricsF metrics[2] = {
        QFontMetricsF(CellFont(body, UsualPointSize, false), &PointDevice()),
        QFontMetricsF(CellFont(body, UsualPointSize, true), &PointDevice())};
    table.ForEachCell([&](int, int c, const QString& caption, bool bold) {
        cells_.push_back(
            {c, bold, WidestRunText(caption, metrics[bold], advances[bold]), caption.left(30)});
    });
    while (pointSize_ > SmallestPointSize && !Fits()) pointSize_ -= Step;
}

qreal TableFit::PointSize() const
{
    return pointSize_;
}

bool TableFit::Fits() const
{
    return Sum(Needs(pointSize_)) <= width_;
}

qreal TableFit::WidestRun(const QString& caption, const QFont& font)
{
    const QFontMetricsF metrics(font, &PointDevice());
    qreal widest = 0;
    ForEachRun(caption, [&](QStringView run) {
        widest = std::max(widest, metrics.horizontalAdvance(run.toString()));
    });
    return widest;
}

// What each column cannot do without: its widest run and its padding.
QList<qreal> TableFit::Needs(qreal pointSize) const
{
    QList<qreal> needs(columns_, 0);
    const QFontMetricsF metrics[2] = {
        QFontMetricsF(CellFont(body_, pointSize, false), &PointDevice()),
        QFontMetricsF(CellFont(body_, pointSize, true), &PointDevice())};
    for (const Cell& cell : cells_) {
        const qreal run = metrics[cell.bold].horizontalAdvance(cell.widestRun);
        needs[cell.column] = std::max(needs[cell.column], run + 2 * padding_ + Slack);
    }
    return needs;
}

// What each column would like: room for its longest caption on about two
// lines, counting thirty characters at most.
QList<qreal> TableFit::Shares(qreal pointSize) const
{
    QList<qreal> shares = Needs(pointSize);
    const QFontMetricsF metrics[2] = {
        QFontMetricsF(CellFont(body_, pointSize, false), &PointDevice()),
        QFontMetricsF(CellFont(body_, pointSize, true), &PointDevice())};
    for (const Cell& cell : cells_) {
        const qreal asked = 0.45 * metrics[cell.bold].horizontalAdvance(cell.start) + 2 * padding_;
        shares[cell.column] = std::max(shares[cell.column], asked);
    }
    return shares;
}

QList<qreal> TableFit::ColumnWidths() const
{
    const QList<qreal> needs = Needs(pointSize_);
    const QList<qreal> shares = Shares(pointSize_);
    const qreal needed = Sum(needs);
    const qreal shared = Sum(shares);
    QList<qreal> widths;
    for (int c = 0; c < needs.size(); ++c) {
        if (shared <= width_) {
            widths << shares[c] * width_ / shared;
        } else if (needed <= width_) {
            // Each column keeps what it needs; the rest goes as they asked.
            widths << needs[c] + (shares[c] - needs[c]) * (width_ - needed) / (shared - needed);
        } else {
            widths << needs[c] * width_ / needed;
        }
    }
    return widths;
}

std::vector<QList<int>> TableFit::ColumnGroups(const ReportTable& table, const QFont& body,
                                               qreal width, qreal cellPadding)
{
    const int columns = table.ColumnCount();
    QList<int> all;
    for (int c = 0; c < columns; ++c) all << c;
    const TableFit whole(table, body, width, cellPadding);
    const int headings = std::clamp(table.HeadingColumns, 0, columns);
    if (whole.Fits() || columns - headings < 2) return {all};

    const QList<qreal> needs = whole.Needs(UsualPointSize);
    QList<int> heading;
    qreal headingNeed = 0;
    for (int c = 0; c < headings; ++c) {
        heading << c;
        headingNeed += needs[c];
    }
    std::vector<QList<int>> groups;
    QList<int> group = heading;
    qreal used = headingNeed;
    for (int c = headings; c < columns; ++c) {
        if (group.size() > heading.size() && used + needs[c] > width) {
            groups.push_back(group);
            group = heading;
            used = headingNeed;
        }
        group << c;
        used += needs[c];
    }
    groups.push_back(group);
    return groups;
}

ReportTable TableFit::Columns(const ReportTable& table, const QList<int>& columns)
{
    ReportTable part;
    part.HeadingColumns = 0;
    for (int c : columns) {
        if (c < table.HeadingColumns) ++part.HeadingColumns;
    }
    auto pick = [&](const QStringList& cells) {
        QStringList picked;
        for (int c : columns) picked << cells.value(c);
        return picked;
    };
    if (!table.ColumnHeadings.isEmpty()) part.ColumnHeadings = pick(table.ColumnHeadings);
    part.Rows.reserve(table.Rows.size());
    for (const QStringList& row : table.Rows) part.Rows.push_back(pick(row));
    return part;
}

}  // namespace Document
