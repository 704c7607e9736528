// SPDX-License-Identifier: GPL-3.0-or-later
// The report printed through Qt's print dialog, or shown in its print
// preview. Qt Print Support lives in a module of its own, loaded the first
// time the user prints or previews, so that the program starts without it.
#pragma once

#include "document/Report.h"

#include <QString>

class QWidget;

namespace PrintDialog {

// Asks for the printer and its settings, then prints; nothing when the
// user cancels. Throws Document::DocumentError when the module is missing
// or no installed face can draw the report's text.
void Run(const Document::Report& report, QWidget* parent);
// The pages that Run prints, in Qt's print preview; the same errors.
void Preview(const Document::Report& report, QWidget* parent);

// Where the module is looked for: beside the program (the build), where
// the install puts it (lib/veltrano/plugins, from the program's folder),
// then by its bare name in the library path.
QStringList ModulePaths();

}  // namespace PrintDialog
