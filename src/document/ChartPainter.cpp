// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ChartPainter.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Document::ChartPainter {

namespace {

// Across the nominal 600 pixels: padding 8, labels 230, bars 244, values 110, padding 8. The bars
// get what the other columns leave, so widening one of those shortens them.
constexpr int RowHeight = 34;
constexpr int Padding = 8;
constexpr int LabelWidth = 230;
constexpr int ValueWidth = 110;
constexpr int BarHeight = 18;

const QColor BarColours[] = {
    QColor(0x2E, 0x5E, 0x8C), QColor(0xC0, 0x6A, 0x2B), QColor(0x4E, 0x8A, 0x3E),
    QColor(0x8C, 0x3B, 0x6B), QColor(0x6B, 0x6B, 0x6B), QColor(0xB8, 0x9B, 0x2A),
};

QFont ChartFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

struct Scale {
    double low = 0, high = 0;  // the values at the bars' two ends
    double left = 0, width = 0;
    double X(double value) const { return left + (value - low) / (high - low) * width; }
};

// Both ends start at 0, so the zero line is always within the range. Values -20 and 60 give low
// -20 and high 60: zero falls at 238 + 20/80 * 244 = 299, and the longer bar ends at 482.
Scale ScaleOf(const ReportChart& chart)
{
    Scale scale;
    for (const ReportChartBar& bar : chart.Bars) {
        // An infinity or NaN in the range would spoil the position of every bar.
        if (!std::isfinite(bar.Value)) continue;
        scale.low = std::min(scale.low, bar.Value);
        scale.high = std::max(scale.high, bar.Value);
    }
    if (scale.high == scale.low) scale.high = scale.low + 1;  // all zero: no bar has a length
    scale.left = Padding + LabelWidth;
    scale.width = Width - scale.left - ValueWidth - Padding;
    return scale;
}

}  // namespace

int HeightOf(const ReportChart& chart)
{
    // A chart without bars keeps the height of one row: 2 * 8 + 34 = 50. Three bars give 118.
    return 2 * Padding + RowHeight * static_cast<int>(std::max<std::size_t>(chart.Bars.size(), 1));
}

void Paint(QPainter& painter, const ReportChart& chart)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(ChartFont());
    const QRectF frame(0, 0, Width, HeightOf(chart));
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
    painter.setBrush(Qt::white);
    // Half a pixel inwards, so that the one-pixel outline lies wholly inside the nominal box.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));

    const Scale scale = ScaleOf(chart);
    const double zero = scale.X(0);
    for (std::size_t i = 0; i < chart.Bars.size(); ++i) {
        const ReportChartBar& bar = chart.Bars[i];
        const double top = Padding + RowHeight * static_cast<double>(i);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(Padding, top, LabelWidth - Padding, RowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, bar.Label);
        // A zero or non-finite value gets no bar, but its label and caption are still drawn.
        if (std::isfinite(bar.Value) && bar.Value != 0) {
            const double end = scale.X(bar.Value);
            // A negative value ends left of zero, so the smaller position is the left edge. The
            // 18-pixel bar sits 8 below the top of its 34-pixel row.
            const QRectF box(std::min(zero, end), top + (RowHeight - BarHeight) / 2.0,
                             std::abs(end - zero), BarHeight);
            painter.setPen(Qt::NoPen);
            // The colours repeat: with six of them, the seventh bar looks like the first.
            painter.setBrush(BarColours[i % std::size(BarColours)]);
            painter.drawRect(box);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(Width - Padding - ValueWidth, top, ValueWidth, RowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, bar.ValueText);
    }
    // Drawn after the bars, so that the zero line stays visible over their edges.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(zero, Padding), QPointF(zero, frame.height() - Padding));
    painter.restore();
}

QImage Picture(const ReportChart& chart, qreal scale)
{
    // Rounded up so that a fractional size does not cut off the last row or column.
    QImage image(QSize(static_cast<int>(std::ceil(Width * scale)),
                       static_cast<int>(std::ceil(HeightOf(chart) * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and rounding up can leave a strip the chart does not
    // cover.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    Paint(painter, chart);
    return image;
}

}  // namespace Document::ChartPainter
