// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ChartObject.h"

#include "document/ChartPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Document {

namespace {

// The chart is laid out at 96 pixels per inch; a printer's layout counts in
// its own, finer pixels.
qreal DeviceScale(QTextDocument* document)
{
    // A layout with no paint device counts as 96 per inch, scale 1. A printer at 1200 per inch
    // gives 12.5.
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    return device != nullptr ? device->logicalDpiX() / 96.0 : 1.0;
}

}  // namespace

ChartObject::ChartObject(QTextDocument* document) : QObject(document)
{
    // From here the layout calls intrinsicSize and drawObject for characters whose format carries
    // ObjectType. The registration belongs to the layout the document has now.
    document->documentLayout()->registerHandler(ObjectType, this);
}

void ChartObject::Insert(QTextCursor& cursor, const ReportChart& chart)
{
    // The text holds just an index into this list. Charts are appended and not removed, so the
    // indices of earlier ones stay valid.
    charts_.push_back(chart);
    QTextCharFormat format;
    format.setObjectType(ObjectType);
    format.setProperty(IndexProperty, static_cast<int>(charts_.size() - 1));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

// The pointer leads into the vector, so it must not be kept across an Insert, which may move the
// charts.
const ReportChart* ChartObject::ChartOf(const QTextFormat& format) const
{
    const int index = format.intProperty(IndexProperty);
    if (index < 0 || static_cast<std::size_t>(index) >= charts_.size()) return nullptr;
    return &charts_[static_cast<std::size_t>(index)];
}

QSizeF ChartObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    const ReportChart* chart = ChartOf(format);
    if (chart == nullptr) return {};
    const qreal scale = DeviceScale(document);
    return QSizeF(ChartPainter::Width, ChartPainter::HeightOf(*chart)) * scale;
}

void ChartObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                             const QTextFormat& format)
{
    const ReportChart* chart = ChartOf(format);
    if (chart == nullptr) return;
    painter->save();
    painter->translate(rect.topLeft());
    // The factors come from the rectangle the layout gives, not from the resolution: a rectangle
    // 1200 wide draws the 600-wide chart at 2.
    painter->scale(rect.width() / ChartPainter::Width,
                   rect.height() / ChartPainter::HeightOf(*chart));
    ChartPainter::Paint(*painter, *chart);
    painter->restore();
}

}  // namespace Document
