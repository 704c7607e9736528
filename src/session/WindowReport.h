// SPDX-License-Identifier: GPL-3.0-or-later
// The report read from the windows as they stand: every caption and field
// text as the user sees them, the formula panels, and the charts from the
// values the sections stored.
#pragma once

#include "document/Report.h"

class WindowReport {
public:
    static Document::Report Read();

private:
    static Document::ReportSection LaborSection();
    static Document::ReportSection SalarySection();
    static Document::ReportSection CostSection();
    static Document::ReportSection OldCostSection();
    static Document::ReportSection PaybackSection();
    static Document::ReportChart CostStructureChart();
    static Document::ReportChart ComparisonChart();
};
