// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt's PDF writer does not write, added to its file as an incremental
// update (the file's own bytes kept, new objects and a new cross-reference
// section after them): the document's author and subject beside its title,
// and an outline of bookmarks to the headings, opened with the document.
#pragma once

#include "document/ReportPages.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace Document::PdfOutline {

// `pdf` as Qt's writer made it, with the update after it. A file not laid
// out as Qt 6.4's writer lays one out (another version of Qt may write it
// otherwise) is returned as it is: the report without these additions rather
// than no report.
QByteArray Added(const QByteArray& pdf, const QString& title, const QString& author,
                 const QString& subject, const std::vector<ReportPages::Heading>& headings);

}  // namespace Document::PdfOutline
