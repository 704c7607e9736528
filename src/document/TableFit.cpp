// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/TableFit.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <numeric>

namespace Document {

namespace {

// Widths measured on a device of 72 dots an inch come out in points.
const QImage& PointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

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

}  // namespace

TableFit::TableFit(const ReportTable& table, const QFont& body, qreal width, qreal cellPadding)
    : table_(table), body_(body), width_(width), padding_(cellPadding)
{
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
    QString run;
    auto measure = [&] {
        widest = std::max(widest, metrics.horizontalAdvance(run));
        run.clear();
    };
    for (QChar c : caption) {
        if (c.isSpace()) {
            measure();
            continue;
        }
        run += c;
        if (c == u'-' || c == u'/') measure();
    }
    measure();
    return widest;
}

// What each column cannot do without: its widest run and its padding.
QList<qreal> TableFit::Needs(qreal pointSize) const
{
    QList<qreal> needs(table_.ColumnCount(), 0);
    table_.ForEachCell([&](int, int c, const QString& caption, bool bold) {
        const qreal run = WidestRun(caption, CellFont(body_, pointSize, bold));
        needs[c] = std::max(needs[c], run + 2 * padding_ + Slack);
    });
    return needs;
}

// What each column would like: room for its longest caption on about two
// lines, counting thirty characters at most.
QList<qreal> TableFit::Shares(qreal pointSize) const
{
    QList<qreal> shares = Needs(pointSize);
    table_.ForEachCell([&](int, int c, const QString& caption, bool bold) {
        const QFontMetricsF metrics(CellFont(body_, pointSize, bold), &PointDevice());
        const qreal asked = 0.45 * metrics.horizontalAdvance(caption.left(30)) + 2 * padding_;
        shares[c] = std::max(shares[c], asked);
    });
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

}  // namespace Document
