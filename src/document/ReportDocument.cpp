// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportDocument.h"

#include "document/ChartObject.h"
#include "document/ChartPainter.h"
#include "document/TableFit.h"

#include <QBuffer>
#include <QFont>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace Document {

namespace {

// Explanatory notes are set in a Times-like face; Liberation Serif has its
// metrics and Cyrillic, DejaVu Serif is the fallback.
const QStringList BodyFamilies = {QStringLiteral("Liberation Serif"),
                                  QStringLiteral("DejaVu Serif")};

// The width of the text between A4's margins of 2 cm, in points.
constexpr qreal TextWidthInPoints = (21.0 - 4.0) / 2.54 * 72;

QFont BodyFont()
{
    QFont font;
    font.setFamilies(BodyFamilies);
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(11);
    return font;
}

// Every run names its font, so that a format written elsewhere (the ODT) keeps it.
QTextCharFormat TextFormat(qreal pointSize = 11, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setFontFamilies(BodyFamilies);
    // The ODT writer of this Qt reads the single family of older versions.
    format.setProperty(QTextFormat::OldFontFamily, BodyFamilies.front());
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    return format;
}

void AddParagraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                  Qt::Alignment alignment = Qt::AlignLeft, int headingLevel = 0,
                  qreal spaceBefore = 0)
{
    QTextBlockFormat block;
    block.setAlignment(alignment);
    block.setHeadingLevel(headingLevel);
    block.setTopMargin(spaceBefore);
    block.setBottomMargin(headingLevel > 0 ? 6 : 0);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

QString PictureName(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // A data address keeps the HTML in one file; the ODT writer finds the
    // picture under the same name among the document's resources.
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The values a chart shows, as a table of two columns.
ReportTable ValuesOf(const ReportChart& chart)
{
    ReportTable table;
    for (const ReportChartBar& bar : chart.Bars) table.Rows.push_back({bar.Label, bar.ValueText});
    return table;
}

// Narrow columns lose less of their width to the padding.
qreal CellPadding(int columns)
{
    return columns > 6 ? 2 : 3;
}

}  // namespace

QString ReportDocument::NotComputedNote()
{
    return QStringLiteral("Раздел не рассчитан: показаны заготовки окна.");
}

std::unique_ptr<QTextDocument> ReportDocument::Build(const Report& report, Target target)
{
    auto document = std::make_unique<QTextDocument>();
    document->setMetaInformation(QTextDocument::DocumentTitle, report.Title);
    document->setDefaultFont(BodyFont());
    QTextCursor cursor(document.get());
    AddTitle(cursor, report);
    // Every section but the first begins a page: its heading stays with its table.
    bool first = true;
    for (const ReportSection& section : report.Sections) {
        AddSection(cursor, section, target, !first);
        first = false;
    }
    AddCharts(cursor, report, target);
    return document;
}

void ReportDocument::AddTitle(QTextCursor& cursor, const Report& report)
{
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setHeadingLevel(1);
    block.setBottomMargin(4);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(TextFormat(16, true));
    cursor.insertText(report.Title, TextFormat(16, true));
    const QString date =
        QLocale(QLocale::Russian, QLocale::Russia).toString(report.Date, "dd.MM.yyyy");
    AddParagraph(cursor, QStringLiteral("Дата: %1").arg(date), TextFormat(), Qt::AlignHCenter);
}

void ReportDocument::AddSection(QTextCursor& cursor, const ReportSection& section, Target target,
                                bool onNewPage)
{
    AddParagraph(cursor, section.Name, TextFormat(13, true), Qt::AlignLeft, 2, 14);
    if (onNewPage) {
        QTextBlockFormat block = cursor.blockFormat();
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(block);
    }
    if (!section.Computed) {
        AddParagraph(cursor, section.Message.isEmpty() ? NotComputedNote() : section.Message,
                     TextFormat(11, false, true));
    }
    for (const ReportTable& table : section.Tables) AddTable(cursor, table, target);
    if (!section.Formulas.isEmpty()) AddFormulas(cursor, section.Formulas);
}

void ReportDocument::AddTable(QTextCursor& cursor, const ReportTable& table, Target target)
{
    const int columns = table.ColumnCount();
    const int headingRows = table.HeadingRowCount();
    const int rows = headingRows + static_cast<int>(table.Rows.size());
    if (rows == 0 || columns == 0) return;

    AddParagraph(cursor, QString(), TextFormat(4));  // a little space above the table
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    const qreal padding = CellPadding(columns);
    format.setCellPadding(padding);
    format.setHeaderRowCount(headingRows);
    const TableFit fit(table, BodyFont(), TextWidthInPoints, padding);
    const bool inPoints = target == Target::Odt;
    format.setWidth(inPoints ? QTextLength(QTextLength::FixedLength, TextWidthInPoints)
                             : QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (qreal width : fit.ColumnWidths()) {
        widths << (inPoints ? QTextLength(QTextLength::FixedLength, width)
                            : QTextLength(QTextLength::PercentageLength,
                                          100 * width / TextWidthInPoints));
    }
    format.setColumnWidthConstraints(widths);
    QTextTable* grid = cursor.insertTable(rows, columns, format);

    table.ForEachCell([&](int row, int column, const QString& text, bool heading) {
        QTextCursor cell = grid->cellAt(row, column).firstCursorPosition();
        cell.insertText(text, TextFormat(fit.PointSize(), heading));
    });
    cursor.movePosition(QTextCursor::End);
}

void ReportDocument::AddFormulas(QTextCursor& cursor, const QString& formulas)
{
    AddParagraph(cursor, QStringLiteral("Пояснения к расчёту"), TextFormat(11, true), Qt::AlignLeft,
                 3, 8);
    // One paragraph a line, blanks kept as the panel shows them.
    for (const QString& line : formulas.split(QLatin1Char('\n'))) {
        AddParagraph(cursor, line, TextFormat(10));
    }
}

void ReportDocument::AddCharts(QTextCursor& cursor, const Report& report, Target target)
{
    if (report.Charts.empty()) return;
    AddParagraph(cursor, QStringLiteral("Диаграммы"), TextFormat(13, true), Qt::AlignLeft, 2, 14);
    ChartObject* drawer = target == Target::Print ? new ChartObject(cursor.document()) : nullptr;
    for (const ReportChart& chart : report.Charts) {
        AddParagraph(cursor, chart.Title, TextFormat(11, true), Qt::AlignLeft, 0, 8);
        if (!chart.Note.isEmpty()) AddParagraph(cursor, chart.Note, TextFormat(11, false, true));
        AddParagraph(cursor, QString(), TextFormat(), Qt::AlignLeft, 0, 4);
        if (drawer != nullptr) {
            drawer->Insert(cursor, chart);
        } else {
            const QImage picture = ChartPainter::Picture(chart, 2);
            const QString name = PictureName(picture);
            cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
            QTextImageFormat image;
            image.setName(name);
            image.setWidth(ChartPainter::Width);
            image.setHeight(ChartPainter::HeightOf(chart));
            cursor.insertImage(image);
            // The picture's values as text, to be found and read aloud.
            AddTable(cursor, ValuesOf(chart), target);
        }
    }
}

}  // namespace Document
