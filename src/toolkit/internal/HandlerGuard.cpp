// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/HandlerGuard.h"

#include "numbers/ErrorText.h"
#include "toolkit/internal/TextConversion.h"

#include <QDebug>

#include <stdexcept>
#include <utility>

namespace Toolkit::Internal {

const std::exception& UnknownError()
{
    static const std::runtime_error error("Unknown exception");
    return error;
}

namespace {

ErrorReporter& Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}

void WriteToStandardError(const std::exception& error) noexcept
{
    try {
        qCritical().noquote() << ToQString(Numbers::ShownText(error));
    } catch (...) {
        // Nothing is left to report it with.
    }
}

}  // namespace

void SetErrorReporter(ErrorReporter report)
{
    Reporter() = std::move(report);
}

void ReportEscapedError(const std::exception& error) noexcept
{
    if (!Reporter()) {
        WriteToStandardError(error);
        return;
    }
    try {
        Reporter()(error);
    } catch (const std::exception& failure) {
        // The box itself failed (out of memory): the error is not lost.
        WriteToStandardError(error);
        WriteToStandardError(failure);
    } catch (...) {
        WriteToStandardError(error);
    }
}

}  // namespace Toolkit::Internal
