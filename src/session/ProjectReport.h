// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the project as it stands: every section's tables with the
// entries as typed and the results as shown, its formula panel, and the
// charts from the values the sections stored. A section whose calculation
// failed is reported with its error, and the sections after it that were
// asked to calculate as stopped by it.
#pragma once

#include "document/Report.h"
#include "units/Project.h"

namespace ProjectReport {

Document::Report Of(const Project& project);

}  // namespace ProjectReport
