// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the print module: the print dialog, then the report on the
// chosen printer; and the print preview, the same pages on the screen. The
// program finds them by name when it first prints or previews.
#pragma once

#include "document/Report.h"

class QWidget;

using PrintReportFunction = void (*)(const Document::Report& report, QWidget* parent);
inline constexpr const char* PrintReportSymbol = "VeltranoPrintReport";
inline constexpr const char* PreviewReportSymbol = "VeltranoPreviewReport";
