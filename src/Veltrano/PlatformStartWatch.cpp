// SPDX-License-Identifier: GPL-3.0-or-later
#include "Veltrano/PlatformStartWatch.h"

#include "Veltrano/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Qt's message handler is a plain function with no argument for an object, so Handle finds its
// watch through this pointer. There is one slot, hence one watch at a time.
PlatformStartWatch* activeWatch = nullptr;

// One message of this category is enough, whatever its type or place in the list.
bool IsDisplayFailure(const std::vector<PlatformStartWatch::HeldMessage>& held)
{
    for (const PlatformStartWatch::HeldMessage& message : held) {
        if (message.Category == "qt.qpa.xcb") return true;
    }
    return false;
}

}  // namespace

PlatformStartWatch::PlatformStartWatch(QString display) : display_(std::move(display))
{
    // Set before the handler goes in: Handle drops a message that arrives while this is null.
    activeWatch = this;
    previous_ = qInstallMessageHandler(&PlatformStartWatch::Handle);
}

PlatformStartWatch::~PlatformStartWatch()
{
    Release();
}

void PlatformStartWatch::Release()
{
    // main releases the watch and the destructor does so again; the flag keeps the second call
    // from putting the old handler back over one installed since.
    if (released_) return;
    released_ = true;
    // Must come before the replay: otherwise qt_message_output would lead back to Handle, which
    // appends to the list being walked here.
    qInstallMessageHandler(previous_);
    activeWatch = nullptr;
    // Through whichever handler is back, Qt's default one included.
    for (const HeldMessage& message : held_) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.Category.c_str());
        qt_message_output(message.Type, context, message.Text);
    }
    held_.clear();
}

QString PlatformStartWatch::FailureLine(const std::vector<HeldMessage>& held,
                                        const QString& display, bool russian)
{
    if (IsDisplayFailure(held)) {
        if (display.isEmpty()) {
            return russian ? QStringLiteral("Veltrano: нет дисплея для окна (DISPLAY не задан)")
                           : QStringLiteral("Veltrano: no display to open a window on (DISPLAY is "
                                            "not set)");
        }
        return (russian ? QStringLiteral("Veltrano: не удалось подключиться к дисплею %1")
                        : QStringLiteral("Veltrano: cannot connect to display %1"))
            .arg(display);
    }
    // Another platform plugin failed: Qt's first message on it names the cause
    // (its fatal one, last, only says that no plugin could be started).
    QString cause;
    // "a\nb" gives "a". With no message, or an empty first line, the cause stays empty and the
    // line ends without a colon.
    if (!held.empty()) cause = held.front().Text.section(QLatin1Char('\n'), 0, 0);
    const QString line = russian ? QStringLiteral("Veltrano: не удалось запустить оконную систему")
                                 : QStringLiteral("Veltrano: cannot start the window system");
    return cause.isEmpty() ? line : line + QStringLiteral(": ") + cause;
}

void PlatformStartWatch::Handle(QtMsgType type, const QMessageLogContext& context,
                                const QString& text)
{
    PlatformStartWatch* watch = activeWatch;
    if (watch == nullptr) return;
    watch->held_.push_back(
        {type, context.category != nullptr ? context.category : "default", text});
    // Qt aborts the program once a handler returns from a fatal message, so Fail has to end the
    // process itself.
    if (type == QtFatalMsg) watch->Fail();
}

void PlatformStartWatch::Fail() const
{
    QString display = display_;
    // The command line's display wins. If both are empty, FailureLine says that DISPLAY is not
    // set.
    if (display.isEmpty()) display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    const bool russian =
        CommandLine::UserLanguageFromEnvironment() == CommandLine::Language::Russian;
    const QByteArray line = (FailureLine(held_, display, russian) + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    // Qt is half started: no exit handlers, no destructors.
    std::_Exit(1);
}
