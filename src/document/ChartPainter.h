// SPDX-License-Identifier: GPL-3.0-or-later
// A horizontal bar chart of a report: each bar's label on the left, the bar
// from the zero line, and the value's caption at the right. It paints in a
// nominal box of Width x HeightOf(chart) pixels at 96 per inch; the caller
// scales the painter to the device, so the same drawing serves as vectors in
// a PDF and as a picture in the other formats.
#pragma once

#include "document/Report.h"

#include <QImage>

class QPainter;

namespace Document::ChartPainter {

inline constexpr int Width = 600;
int HeightOf(const ReportChart& chart);

void Paint(QPainter& painter, const ReportChart& chart);
// The chart as a picture, at the given scale of its nominal size.
QImage Picture(const ReportChart& chart, qreal scale);

}  // namespace Document::ChartPainter
