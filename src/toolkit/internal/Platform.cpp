// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/internal/Platform.h"

#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/internal/QtWorkarounds.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <sys/stat.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace Toolkit::Internal::Platform {

// Finds the program's active or frontmost window, and adjusts what the platform is told: the X11
// transient property and the session bus address. The window queries go through Qt's top-level
// widgets and keep no state. SetTransientHint() talks to the X server directly over Qt's own
// connection, while DoWithoutAbsentSessionBus() works through the process environment.
QWidget* ActiveWindow()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused == nullptr) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == focused) return window;
    }
    return nullptr;
}

QWidget* WindowInFront()
{
    // A window shown modally disables the others, a modal one it was opened
    // from too: the one in front is the one still enabled.
    QWidget* front = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TForm*>(window);
        if (form == nullptr || !form->IsModalShowing() || !form->isVisible()) continue;
        // The first modal form found is a fallback that an enabled one replaces. With B disabled
        // by its modal C, the orders B, C and C, B both end with C.
        if (front == nullptr || form->isEnabled()) front = form;
    }
    if (front != nullptr) return front;
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    return main != nullptr && main->isVisible() ? main : nullptr;
}

void SetTransientHint(QWidget& window, const QWidget* owner)
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    // Checked before winId() below, which would otherwise create the native window.
    if (x11 == nullptr || x11->connection() == nullptr || !QtWorkarounds::HasNativeWindow(window))
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // An owner that has no native window yet has no id to write, so it counts as no owner and the
    // property is removed.
    if (owner != nullptr && QtWorkarounds::HasNativeWindow(*owner->window())) {
        const auto ownerId = static_cast<xcb_window_t>(owner->window()->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    // xcb buffers requests; without the flush the change could wait until something else is sent.
    xcb_flush(connection);
}

void DoWithoutAbsentSessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    // D-Bus looks for the user's bus at $XDG_RUNTIME_DIR/bus before it
    // launches one.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat socket {};
    // Something other than a socket at that path counts as no bus, as does a failed stat().
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &socket) == 0 &&
        S_ISSOCK(socket.st_mode))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace Toolkit::Internal::Platform
