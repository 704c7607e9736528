// The report printed through Qt's print dialog.
#pragma once

#include "document/Report.h"

class QWidget;

class PrintDialog {
public:
    // Asks for the printer and its settings, then prints; nothing when the
    // user cancels.
    static void Run(const Document::Report& report, QWidget* parent);
};
