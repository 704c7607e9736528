// SPDX-License-Identifier: GPL-3.0-or-later
// A report's chart inside a text document, drawn by the document's layout
// with the painter of whatever it is printed on: vector paths and text in a
// PDF or on a printer, where a picture would be blurred.
#pragma once

#include "document/Report.h"

#include <QObject>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <vector>

class QTextCursor;

namespace Document {

class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int ObjectType = QTextFormat::UserObject + 1;

    // Registers itself as the document's drawer of charts; the document owns it.
    explicit ChartObject(QTextDocument* document);

    // Inserts the chart at the cursor, as one character of the text.
    void Insert(QTextCursor& cursor, const ReportChart& chart);

    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument,
                         const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                    int positionInDocument, const QTextFormat& format) override;

private:
    static constexpr int IndexProperty = QTextFormat::UserProperty + 1;
    const ReportChart* ChartOf(const QTextFormat& format) const;
    std::vector<ReportChart> charts_;
};

}  // namespace Document
