// SPDX-License-Identifier: GPL-3.0-or-later
// The report written as OpenDocument text, PDF (A4, text selectable, charts
// as vectors) or HTML (one file, charts as pictures), or printed.
#pragma once

#include "document/Report.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace Document {

class ReportWriter {
public:
    enum class Format { Odt, Pdf, Html };

    // By the file name's suffix, letter case ignored: .odt, .pdf, .html or .htm.
    static std::optional<Format> FormatOfPath(const QString& path);
    // The same, or DocumentError naming the file and the formats there are.
    static Format RequiredFormatOfPath(const QString& path);

    static QByteArray Render(const Report& report, Format format);
    // Writes atomically in the format of the file's suffix; throws
    // DocumentError naming the file.
    static void Save(const QString& path, const Report& report);
    // Lays the report out on a printer's pages (or any paged device).
    static void Print(const Report& report, QPagedPaintDevice& device);

private:
    static QByteArray Odt(const Report& report);
    static QByteArray Pdf(const Report& report);
    static QByteArray Html(const Report& report);
};

}  // namespace Document
