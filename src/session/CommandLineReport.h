// SPDX-License-Identifier: GPL-3.0-or-later
// "Veltrano --report OUT DATA": the data file opened and computed as the
// menu's "Открыть данные…" would, then the report written, with no window
// shown. Errors go to standard error with the texts of the error boxes.
#pragma once

#include <QString>

#include <cstdio>

namespace CommandLineReport {

// Needs no window. Returns the exit status: 0 when every section asked
// for was calculated and the report written; 1 when a section's
// calculation failed (the report is written all the same, saying so) or
// the file could not be read or the report written.
int Run(const QString& reportPath, const QString& dataPath, std::FILE* errors = stderr);

}  // namespace CommandLineReport
