// SPDX-License-Identifier: GPL-3.0-or-later
// The report as OpenDocument text: A4 pages with margins of 2 cm and the
// page number in the footer; the title and the section names as headings of
// the outline; tables with their header rows repeated on every page and a
// wide table set as groups of columns, as in the PDF; each chart stored once,
// as a picture, followed by its values; the title and author in the metadata.
#pragma once

#include "document/Report.h"

#include <QByteArray>

namespace Document::ReportOdt {

QByteArray Write(const Report& report);

}  // namespace Document::ReportOdt
