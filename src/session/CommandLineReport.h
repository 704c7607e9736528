// SPDX-License-Identifier: GPL-3.0-or-later
// "Veltrano --report OUT DATA": the data file opened and computed as the
// menu's "Открыть данные…" would, then the report written, with no window
// shown. Errors go to standard error with the texts of the error boxes.
#pragma once

#include <QString>

#include <cstdio>

class CommandLineReport {
public:
    // Needs the program's windows created (hidden). Returns the exit status:
    // 0 when the report was written, 1 after an error.
    static int Run(const QString& reportPath, const QString& dataPath, std::FILE* errors = stderr);
};
