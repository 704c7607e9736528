// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/PrintDialog.h"

#include "document/DocumentError.h"
#include "document/ReportWriter.h"
#include "session/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace PrintDialog {

namespace {

// Finds the print module at run time and hands it the report. Run and Preview differ only in the
// symbol they ask for. Call tries the paths of ModulePaths in order, takes the first that yields
// the symbol, and throws a document error when none does.
void Call(const char* symbol, const Document::Report& report, QWidget* parent)
{
    PrintReportFunction entry = nullptr;
    for (const QString& path : ModulePaths()) {
        // Loaded once and kept: the dialog's classes stay in use.
        QLibrary module(path);
        // A null result covers both a library that did not load and one without the symbol, so
        // either way the next path is tried.
        entry = reinterpret_cast<PrintReportFunction>(module.resolve(symbol));
        if (entry != nullptr) break;
    }
    if (entry == nullptr) {
        throw Document::DocumentError(
            QStringLiteral("Печать недоступна: не найден модуль печати %1")
                .arg(QStringLiteral(VELTRANO_PRINT_MODULE_NAME)));
    }
    // Said here, before the dialog: an error does not cross the module.
    Document::ReportWriter::RequireFaces(report);
    entry(report, parent);
}

}  // namespace

QStringList ModulePaths()
{
    const QString name = QStringLiteral(VELTRANO_PRINT_MODULE_NAME);
    // The program's folder is known only once the application object exists, so this must not run
    // earlier.
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(name),
            program.filePath(QStringLiteral(VELTRANO_PRINT_MODULE_FROM_PROGRAM "/") + name), name};
}

void Run(const Document::Report& report, QWidget* parent)
{
    Call(PrintReportSymbol, report, parent);
}

void Preview(const Document::Report& report, QWidget* parent)
{
    Call(PreviewReportSymbol, report, parent);
}

}  // namespace PrintDialog
