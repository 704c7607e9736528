/*
 * Sorts the command line into one of four kinds and keeps the paths that go with it. Read decides
 * by the number and form of the arguments alone and does not look at the files. The caller then
 * acts on the kind: UseNoDisplay prepares a run without a window system, and OpenWhenShown hands
 * the data file to SessionCommands once the event loop runs.
 */
#include "session/StartArguments.h"

#include "session/SessionCommands.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>

StartArguments StartArguments::Read(const QStringList& arguments)
{
    StartArguments start;
    if (arguments.isEmpty()) return start;
    // The position is fixed: "--report out.pdf in.veltrano" matches, while the option placed last
    // or a missing path ends as Usage.
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--report")) {
        start.kind_ = Kind::WriteReport;
        start.report_ = arguments[1];
        start.data_ = arguments[2];
    } else if (arguments.size() == 1 && !arguments[0].startsWith(QLatin1Char('-'))) {
        // A single argument starting with a hyphen, such as a lone "--report", is not taken for a
        // file name.
        start.kind_ = Kind::OpenFile;
        start.data_ = arguments[0];
    } else {
        start.kind_ = Kind::Usage;
    }
    return start;
}

QString StartArguments::UsageText()
{
    return QStringLiteral("Использование:\n"
                          "  Veltrano [ДАННЫЕ.veltrano]\n"
                          "  Veltrano --report ОТЧЁТ.odt|ОТЧЁТ.pdf|ОТЧЁТ.html ДАННЫЕ.veltrano\n");
}

void StartArguments::UseNoDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the program's own message only, not Qt's notes
    // on the environment (no runtime folder, no session bus).
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
            std::abort();
        }
    });
}

void StartArguments::OpenWhenShown(const QString& path)
{
    QTimer::singleShot(0, [path] { SessionCommands::Open(path); });
}
