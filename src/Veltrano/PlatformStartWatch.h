// SPDX-License-Identifier: GPL-3.0-or-later
// While the application object starts the window system, Qt's messages are
// held back. If it cannot start (no display, or one that cannot be reached),
// the program says so in one line and ends with status 1, instead of Qt's
// screenful of advice and an abort with a core dump. Once the window system
// is up, the held messages go out as they came, and Qt's handler is back.
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

class PlatformStartWatch {
public:
    struct HeldMessage {
        QtMsgType Type;
        std::string Category;
        QString Text;
    };

    // display: the display named on the command line, empty when none is.
    explicit PlatformStartWatch(QString display);
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

    // The window system is up: passes the held messages on, in order.
    void Release();

    // The line printed when the window system failed, from what Qt said
    // before its fatal message and the display asked for (the command line's,
    // else DISPLAY's).
    static QString FailureLine(const std::vector<HeldMessage>& held, const QString& display,
                               bool russian);

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] void Fail() const;

    QString display_;
    std::vector<HeldMessage> held_;
    QtMessageHandler previous_ = nullptr;
    bool released_ = false;
};
