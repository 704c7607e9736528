// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/PrintModule.h"

#include "document/ReportWriter.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

extern "C" __attribute__((visibility("default"))) void
VeltranoPrintReport(const Document::Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(report.Title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted) return;
    Document::ReportWriter::Print(report, printer);
}

// The program calls the entry through this type.
static_assert(std::is_same_v<decltype(&VeltranoPrintReport), PrintReportFunction>);
