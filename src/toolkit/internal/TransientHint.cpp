// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/TransientHint.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace Toolkit::Internal {

// Writes or deletes one window property over Qt's own X11 connection, and returns early on other
// platforms or when the window has no native window yet, as winId() would create one.
void SetTransientHint(QWidget& window, const QWidget* owner)
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr ||
        !window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // An owner without a native window is treated like null, which removes an earlier hint.
    if (owner != nullptr && owner->window()->testAttribute(Qt::WA_WState_Created)) {
        const auto ownerId = static_cast<xcb_window_t>(owner->window()->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    // Sends the buffered request now instead of with some later one.
    xcb_flush(connection);
}

}  // namespace Toolkit::Internal
