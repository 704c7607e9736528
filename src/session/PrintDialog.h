// SPDX-License-Identifier: GPL-3.0-or-later
// The report printed through Qt's print dialog. Qt Print Support lives in a
// module of its own, loaded the first time the user prints, so that the
// program starts without it.
#pragma once

#include "document/Report.h"

#include <QString>

class QWidget;

class PrintDialog {
public:
    // Asks for the printer and its settings, then prints; nothing when the
    // user cancels. Throws Document::DocumentError when the module is missing.
    static void Run(const Document::Report& report, QWidget* parent);

    // Where the module is looked for: beside the program (the build), where
    // the install puts it (lib/veltrano/plugins, from the program's folder),
    // then by its bare name in the library path.
    static QStringList ModulePaths();
};
