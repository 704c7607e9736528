// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/PrintDialog.h"

#include "document/DocumentError.h"
#include "session/PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QStringList PrintDialog::ModulePaths()
{
    const QString name = QStringLiteral(VELTRANO_PRINT_MODULE_NAME);
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(name),
            program.filePath(QStringLiteral(VELTRANO_PRINT_MODULE_FROM_PROGRAM "/") + name), name};
}

void PrintDialog::Run(const Document::Report& report, QWidget* parent)
{
    static PrintReportFunction print = nullptr;
    if (print == nullptr) {
        for (const QString& path : ModulePaths()) {
            QLibrary module(path);
            // Loaded once and kept: the dialog's classes stay in use.
            print = reinterpret_cast<PrintReportFunction>(module.resolve(PrintReportSymbol));
            if (print != nullptr) break;
        }
    }
    if (print == nullptr) {
        throw Document::DocumentError(
            QStringLiteral("Печать недоступна: не найден модуль печати %1")
                .arg(QStringLiteral(VELTRANO_PRINT_MODULE_NAME)));
    }
    print(report, parent);
}
