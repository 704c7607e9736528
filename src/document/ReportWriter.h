// SPDX-License-Identifier: GPL-3.0-or-later
// The report written as OpenDocument text, PDF (A4, text selectable, charts
// as vectors) or HTML (one file, charts as pictures), or printed.
#pragma once

#include "document/Report.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace Document::ReportWriter {

enum class Format { Odt, Pdf, Html };

// By the file name's suffix, letter case ignored: .odt, .pdf, .html or .htm.
std::optional<Format> FormatOfPath(const QString& path);
// The same, or DocumentError naming the file and the formats there are.
Format RequiredFormatOfPath(const QString& path);

// Throws DocumentError when the report cannot be set: a PDF or a printout
// needs a face that draws every character of its text.
QByteArray Render(const Report& report, Format format);
// The PDF with its text set by Qt's writer as well, as Render writes it where
// a face cannot be embedded by this program: the same pages, drawn alike,
// in several times the time.
QByteArray PdfSetByQt(const Report& report);
// Writes atomically in the format of the file's suffix; throws
// DocumentError naming the file.
void Save(const QString& path, const Report& report);
// Lays the report out on a printer's pages (or any paged device), A4.
void Print(const Report& report, QPagedPaintDevice& device);
// Throws DocumentError when no installed face can draw every character of
// the report: a PDF or a printout would show blanks.
void RequireFaces(const Report& report);

}  // namespace Document::ReportWriter
