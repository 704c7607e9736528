// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt's PDF writer does not write, added to its file as an incremental
// update (the file's own bytes kept, new objects and a new cross-reference
// section after them): the document's author and subject beside its title,
// an outline of bookmarks to the headings, opened with the document, and the
// pages' text where this program sets it.
#pragma once

#include "document/ReportPages.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Document {
class PdfText;
}

namespace Document::PdfOutline {

// `pdf` as Qt's writer made it, with the update after it. A file not laid
// out as Qt 6.4's writer lays one out (another version of Qt may write it
// otherwise) is returned as it is: the report without these additions rather
// than no report.
QByteArray Added(const QByteArray& pdf, const QString& title, const QString& author,
                 const QString& subject, const std::vector<ReportPages::Heading>& headings);

// The same, with `text` drawn over each page Qt drew without it; nothing
// when Qt's file is not laid out as expected, and Qt must set the text.
std::optional<QByteArray> AddedWithText(const QByteArray& pdf, const QString& title,
                                        const QString& author, const QString& subject,
                                        const std::vector<ReportPages::Heading>& headings,
                                        const PdfText& text);

}  // namespace Document::PdfOutline
