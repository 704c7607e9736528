#include "session/PrintDialog.h"

#include "document/ReportWriter.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

void PrintDialog::Run(const Document::Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(report.Title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted) return;
    Document::ReportWriter::Print(report, printer);
}
