// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/PrintModule.h"

#include "document/ReportWriter.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Runs Qt's print and preview dialogs for a report. Each entry makes its own high-resolution
// printer, has SetUp give it A4 pages and the report's title, then opens its dialog. Both draw
// through ReportWriter::Print, which keeps the preview and the printed pages alike.
void SetUp(QPrinter& printer, const Document::Report& report)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(report.Title);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void
VeltranoPrintReport(const Document::Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, report);
    // The dialog works on this same printer object, so what the user chooses there is in force
    // when Print draws.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted) return;
    Document::ReportWriter::Print(report, printer);
}

// The pages «Печать…» prints, laid out on the preview's own printer.
extern "C" __attribute__((visibility("default"))) void
VeltranoPreviewReport(const Document::Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(QStringLiteral("Предварительный просмотр отчёта"));
    // The signal can come more than once, as when the page setup changes, and each time the report
    // is drawn afresh. Capturing it by reference holds because exec returns only after the dialog
    // closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* shown) { Document::ReportWriter::Print(report, *shown); });
    dialog.exec();
}

// The program calls the entries through this type.
static_assert(std::is_same_v<decltype(&VeltranoPrintReport), PrintReportFunction>);
static_assert(std::is_same_v<decltype(&VeltranoPreviewReport), PrintReportFunction>);
