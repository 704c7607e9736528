// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportWriter.h"

#include "document/AtomicFile.h"
#include "document/DocumentError.h"
#include "document/PdfOutline.h"
#include "document/PdfText.h"
#include "document/ReportDocument.h"
#include "document/ReportHtml.h"
#include "document/ReportOdt.h"
#include "document/ReportPages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Document::ReportWriter {

// A blank page is no report: every character must have a face to draw it.
void RequireFaces(const Report& report)
{
    const QString missing = ReportPages::MissingCharacters(report);
    if (missing.isEmpty()) return;
    // A lone asterisk is taken as the sign that no face was found at all, so the error names fonts
    // to install instead of listing characters.
    if (missing == QLatin1String("*")) {
        throw DocumentError(QStringLiteral("Не удалось составить отчёт: в системе не "
                                           "найден ни один шрифт (нужен Liberation Serif, "
                                           "DejaVu Serif или FreeSerif)"));
    }
    QStringList codes;
    // At most ten characters are named, so the message stays short however many are missing; the
    // ellipsis below marks that there were more. Each is written in at least four hexadecimal
    // digits: 0x451 becomes U+0451 and 0x20bd becomes U+20BD.
    for (QChar c : missing.left(10)) {
        codes << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (missing.size() > 10) codes << QStringLiteral("…");
    throw DocumentError(QStringLiteral("Не удалось составить отчёт: ни в шрифте «%1», "
                                       "ни в других шрифтах системы нет знаков %2")
                            .arg(ReportPages::Face().families().value(0), codes.join(u' ')));
}

namespace {

void PaintPages(const ReportPages& pages, QPagedPaintDevice& device)
{
    QPainter painter(&device);
    // The pages are set in points.
    const qreal scale = device.logicalDpiX() / 72.0;
    // At the PDF's 1200 dots an inch the scale is 1200 / 72, about 16.67 device units to a point,
    // so the A4 width of 595.276 points spans about 9921 units.
    painter.scale(scale, scale);
    for (int page = 0; page < pages.PageCount(); ++page) {
        // The painter already stands on the first page when it begins, so a new one is asked for
        // only before the second and later pages; otherwise the output would start or end with a
        // blank sheet.
        if (page > 0) device.newPage();
        pages.Paint(painter, page);
    }
}

// The pages as Qt's writer draws them.
QByteArray QtPdf(const Report& report, const ReportPages& pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer is closed and its bytes are
        // returned, so nothing is written to the buffer afterwards.
        QPdfWriter writer(&buffer);
        writer.setTitle(ReportDocument::Shown(report.Title));
        writer.setCreator(ReportDocument::Author());
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Set before PaintPages opens its painter, which derives its scale from the device's
        // resolution.
        writer.setResolution(1200);
        PaintPages(pages, writer);
    }
    buffer.close();
    return bytes;
}

// The text is set by this program over what Qt's writer draws; where a face
// cannot be embedded so, or Qt's file is not as expected, Qt sets it too.
QByteArray Pdf(const Report& report)
{
    RequireFaces(report);
    const QString title = ReportDocument::Shown(report.Title);
    {
        // Laid out for glyph runs, these pages paint everything but their text, so QtPdf's result
        // here is incomplete until AddedWithText puts the text in.
        const ReportPages pages(report, ReportPages::Text::Glyphs);
        const PdfText text(pages);
        if (text.Embeddable()) {
            if (std::optional<QByteArray> pdf =
                    PdfOutline::AddedWithText(QtPdf(report, pages), title, ReportDocument::Author(),
                                              ReportDocument::Subject(), pages.Headings(), text)) {
                return *pdf;
            }
        }
    }
    // Reached when a face is not embeddable or AddedWithText returns nothing. The pages above
    // cannot be reused, since they do not paint their text, so the report is laid out again.
    return PdfSetByQt(report);
}

}  // namespace

QByteArray PdfSetByQt(const Report& report)
{
    RequireFaces(report);
    const ReportPages pages(report);
    return PdfOutline::Added(QtPdf(report, pages), ReportDocument::Shown(report.Title),
                             ReportDocument::Author(), ReportDocument::Subject(), pages.Headings());
}

std::optional<Format> FormatOfPath(const QString& path)
{
    // Only what follows the last dot counts: "report.odt.PDF" gives "pdf".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("odt")) return Format::Odt;
    if (suffix == QLatin1String("pdf")) return Format::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Format::Html;
    return std::nullopt;
}

QByteArray Render(const Report& report, Format format)
{
    switch (format) {
    case Format::Odt: return ReportOdt::Write(report);
    case Format::Pdf: return Pdf(report);
    case Format::Html: return ReportHtml::Write(report);
    }
    return {};
}

Format RequiredFormatOfPath(const QString& path)
{
    const std::optional<Format> format = FormatOfPath(path);
    if (!format) {
        throw DocumentError(QStringLiteral("Не удалось сохранить отчёт «%1»: отчёт сохраняется "
                                           "в файлы .odt, .pdf и .html")
                                .arg(QDir::toNativeSeparators(path)));
    }
    return *format;
}

void Save(const QString& path, const Report& report)
{
    // The format is settled and the whole report rendered before Write is called, so an unknown
    // suffix or a missing face throws without touching the file.
    AtomicFile::Write(path, Render(report, RequiredFormatOfPath(path)));
}

void Print(const Report& report, QPagedPaintDevice& device)
{
    // Checked first, so a report that cannot be drawn throws before the device is changed or
    // painted on.
    RequireFaces(report);
    const ReportPages pages(report);
    // The device's margins are zero because ReportPages counts its own from the sheet's edge; the
    // layout must be in place before the painter opens the first page.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    PaintPages(pages, device);
}

}  // namespace Document::ReportWriter
