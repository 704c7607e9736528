// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/SessionBus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace Toolkit::Internal {

void DoWithoutAbsentSessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    // D-Bus looks for the user's bus at $XDG_RUNTIME_DIR/bus before it
    // launches one.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat socket {};
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &socket) == 0 &&
        S_ISSOCK(socket.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace Toolkit::Internal
