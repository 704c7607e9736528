// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/StartActions.h"

#include "session/SessionCommands.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace StartActions {

void UseNoDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Messages below fatal are dropped. A fatal one is printed before the process aborts, so
        // its cause is not lost.
        if (type == QtFatalMsg) {
            std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
            std::abort();
        }
    });
}

void OpenWhenShown(const QString& path)
{
    // A zero timer fires only once the event loop runs. The path is captured by value because the
    // caller's string may be gone by then.
    QTimer::singleShot(0, [path] { SessionCommands::Open(path); });
}

}  // namespace StartActions
