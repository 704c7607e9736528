// SPDX-License-Identifier: GPL-3.0-or-later
// The one entry of the print module: the print dialog, then the report on
// the chosen printer. The program finds it by name when it first prints.
#pragma once

#include "document/Report.h"

class QWidget;

using PrintReportFunction = void (*)(const Document::Report& report, QWidget* parent);
inline constexpr const char* PrintReportSymbol = "VeltranoPrintReport";
