// SPDX-License-Identifier: GPL-3.0-or-later
// The report as one HTML5 page in Russian: the charts inline as pictures
// described by their values, each followed by its values as a table. On the
// screen a table keeps the usual type and scrolls sideways when it is wider
// than the window; printed, it is fitted to the width of A4 as in the PDF.
#pragma once

#include "document/Report.h"

#include <QByteArray>

namespace Document::ReportHtml {

QByteArray Write(const Report& report);

}  // namespace Document::ReportHtml
