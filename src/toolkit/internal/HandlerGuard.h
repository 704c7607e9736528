// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every handler of the program runs: an error that escapes it is
// reported and never goes on into Qt, which cannot pass an exception through
// its event processing.
#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace Toolkit::Internal {

// Reported for an error that is not a std::exception.
const std::exception& UnknownError();

// What is done with an error that escapes a handler: the application object
// shows it in the error box while it lives. Without a way set (a window used
// before the application object exists, or after it is gone), or when that
// way fails, the error goes to the standard error stream.
using ErrorReporter = std::function<void(const std::exception&)>;
void SetErrorReporter(ErrorReporter report);

void ReportEscapedError(const std::exception& error) noexcept;

template <class Handler>
void RunGuarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportEscapedError(error);
    } catch (...) {
        ReportEscapedError(UnknownError());
    }
}

}  // namespace Toolkit::Internal
