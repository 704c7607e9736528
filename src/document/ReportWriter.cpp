// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReportWriter.h"

#include "document/AtomicFile.h"
#include "document/DocumentError.h"
#include "document/ReportDocument.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace Document {

std::optional<ReportWriter::Format> ReportWriter::FormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("odt")) return Format::Odt;
    if (suffix == QLatin1String("pdf")) return Format::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Format::Html;
    return std::nullopt;
}

QByteArray ReportWriter::Render(const Report& report, Format format)
{
    switch (format) {
    case Format::Odt: return Odt(report);
    case Format::Pdf: return Pdf(report);
    case Format::Html: return Html(report);
    }
    return {};
}

ReportWriter::Format ReportWriter::RequiredFormatOfPath(const QString& path)
{
    const std::optional<Format> format = FormatOfPath(path);
    if (!format) {
        throw DocumentError(QStringLiteral("Не удалось сохранить отчёт «%1»: отчёт сохраняется "
                                           "в файлы .odt, .pdf и .html")
                                .arg(QDir::toNativeSeparators(path)));
    }
    return *format;
}

void ReportWriter::Save(const QString& path, const Report& report)
{
    AtomicFile::Write(path, Render(report, RequiredFormatOfPath(path)));
}

void ReportWriter::Print(const Report& report, QPagedPaintDevice& device)
{
    ReportDocument::Build(report, ReportDocument::Target::Print)->print(&device);
}

QByteArray ReportWriter::Odt(const Report& report)
{
    const auto document = ReportDocument::Build(report, ReportDocument::Target::Odt);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODF");
    if (!writer.write(document.get())) {
        throw DocumentError(QStringLiteral("Не удалось составить отчёт в формате ODT"));
    }
    return bytes;
}

QByteArray ReportWriter::Pdf(const Report& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(report.Title);
        writer.setCreator(QStringLiteral("Veltrano"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The document keeps margins of its own when printed.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setResolution(600);
        Print(report, writer);
    }
    return bytes;
}

QByteArray ReportWriter::Html(const Report& report)
{
    return ReportDocument::Build(report, ReportDocument::Target::Html)->toHtml().toUtf8();
}

}  // namespace Document
