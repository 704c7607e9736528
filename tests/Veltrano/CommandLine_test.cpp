// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's answers as data: which language, what is printed where,
// with which exit status, and which lines report a window system that fails.
#include "Veltrano/CommandLine.h"
#include "Veltrano/PlatformStartWatch.h"

#include <QString>
#include <QStringList>

#include <QLoggingCategory>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Language = CommandLine::Language;

// One environment and the language expected from it. A null pointer stands for a variable that is
// not set, an empty string for one that is set but empty. The three variables stand in their order
// of precedence, which is also the argument order of UserLanguage.
struct LanguageCase {
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    Language Expected;
};

TEST(CommandLineLanguage, FirstSetVariableDecides)
{
    // Deciding means that later variables are not consulted, even when the deciding one names
    // neither language: with LC_ALL "C" and both others "ru_RU.UTF-8" the answer is English. The
    // territory does not matter either, as "ru_UA.UTF-8" gives Russian.
    const LanguageCase cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, nullptr, "ru", Language::Russian},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "C.UTF-8", Language::English},
        {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", Language::Russian},
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
        {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", Language::English},
        {"ru_UA.UTF-8", "en_US.UTF-8", "C", Language::Russian},
        // Set but empty counts as not set.
        {"", "", "ru_RU.UTF-8", Language::Russian},
        {"", "", "", Language::English},
        // Only the language part counts: "rw" and "br_FR" are not Russian.
        {nullptr, nullptr, "rw_RW", Language::English},
        {nullptr, nullptr, "br_FR", Language::English},
    };
    for (const LanguageCase& c : cases) {
        // A std::string must not be built from a null pointer, so an unset variable is traced as
        // "-". That also tells it apart from an empty one in a failure message.
        SCOPED_TRACE(std::string(c.LcAll ? c.LcAll : "-") + " " +
                     (c.LcMessages ? c.LcMessages : "-") + " " + (c.Lang ? c.Lang : "-"));
        EXPECT_EQ(CommandLine::UserLanguage(c.LcAll, c.LcMessages, c.Lang), c.Expected);
    }
}

// Puts a program path in front, as the first item of a real argument list is the program itself;
// the tests then list just what a user would type. The list is taken by value, so the cases the
// callers loop over stay unchanged.
CommandLine::Answer Read(QStringList arguments, Language language = Language::English)
{
    arguments.prepend(QStringLiteral("/usr/bin/Veltrano"));
    return CommandLine::Read(arguments, language);
}

// Gives the text before the first newline, or the whole text when it has none.
QString FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0);
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndEnd)
{
    for (const Language language : {Language::English, Language::Russian}) {
        for (const char* option : {"--help", "-h", "-help"}) {
            SCOPED_TRACE(option);
            const CommandLine::Answer answer = Read({QString::fromLatin1(option)}, language);
            EXPECT_FALSE(answer.StartWindows);
            EXPECT_EQ(answer.ExitStatus, 0);
            // Compared with the text for the same language, so an answer in the other language
            // fails as well.
            EXPECT_EQ(answer.Output, CommandLine::HelpText(language));
            EXPECT_TRUE(answer.Errors.isEmpty());
        }
        for (const char* option : {"--version", "-v"}) {
            SCOPED_TRACE(option);
            const CommandLine::Answer answer = Read({QString::fromLatin1(option)}, language);
            EXPECT_FALSE(answer.StartWindows);
            EXPECT_EQ(answer.ExitStatus, 0);
            EXPECT_EQ(answer.Output, CommandLine::VersionText(language));
            EXPECT_TRUE(answer.Errors.isEmpty());
        }
    }
    // Help wins over the version, and either one over Qt's options.
    EXPECT_EQ(Read({"--version", "--help"}).Output, CommandLine::HelpText(Language::English));
    // "offscreen" is taken as the value of -platform, not as a data file, so -v is still reached
    // as an option.
    EXPECT_EQ(Read({"-platform", "offscreen", "-v"}).Output,
              CommandLine::VersionText(Language::English));
}

TEST(CommandLine, TextsAreInTheUsersLanguage)
{
    EXPECT_EQ(CommandLine::VersionText(Language::English), QStringLiteral("Veltrano 1.0.0\n"));
    EXPECT_EQ(CommandLine::VersionText(Language::Russian),
              QStringLiteral("Veltrano, версия 1.0.0\n"));
    const QString english = CommandLine::HelpText(Language::English);
    const QString russian = CommandLine::HelpText(Language::Russian);
    EXPECT_TRUE(english.startsWith(QStringLiteral("Usage: Veltrano [OPTION]... [DATA.veltrano]\n"
                                                  "       Veltrano --report ")));
    EXPECT_TRUE(russian.startsWith(
        QStringLiteral("Использование: Veltrano [ПАРАМЕТР]... [ДАННЫЕ.veltrano]\n")));
    for (const QString& help : {english, russian}) {
        EXPECT_TRUE(help.contains(QStringLiteral("-h, --help")));
        EXPECT_TRUE(help.contains(QStringLiteral("-v, --version")));
        EXPECT_TRUE(help.contains(QStringLiteral("  --report ")));
        EXPECT_TRUE(help.endsWith(QLatin1Char('\n')));
    }
    EXPECT_TRUE(russian.contains(QStringLiteral("срок окупаемости")));
    // Shows that the help does contain "payback"; without this, its absence from the usage below
    // would prove nothing.
    EXPECT_TRUE(english.contains(QStringLiteral("payback period")));
    // The usage printed after an error is the help without its description.
    EXPECT_FALSE(CommandLine::UsageText(Language::English).contains(QStringLiteral("payback")));
    for (const Language language : {Language::English, Language::Russian}) {
        const QString usage = CommandLine::UsageText(language);
        const QString help = CommandLine::HelpText(language);
        // Splits the usage just after the first newline of its first blank line. For "A\n\nB" the
        // index is 1 and usageEnd 2, giving "A\n" and "\nB"; the help must then start with "A\n\n"
        // and end with "\nB", with the description in between. Without a blank line usageEnd would
        // be 0 and the help would have to start with a newline, which fails.
        const qsizetype usageEnd = usage.indexOf(QLatin1String("\n\n")) + 1;
        EXPECT_TRUE(help.startsWith(usage.left(usageEnd) + QLatin1Char('\n')));
        EXPECT_TRUE(help.endsWith(usage.mid(usageEnd)));
    }
}

// Line is the first line of the error text alone, without its newline; the usage that follows is
// checked apart from it.
struct ErrorCase {
    QStringList Arguments;
    Language InLanguage;
    const char* Line;
};

TEST(CommandLine, ArgumentsItCannotTakeEndWithStatusTwoAndTheUsage)
{
    // Some rows settle which rule wins. An unknown option is reported even after -h, so no help is
    // printed. After "--" nothing is an option any more, so "-h" counts as a second file name and
    // is unexpected.
    const ErrorCase cases[] = {
        {{"--frobnicate"}, Language::English, "Veltrano: unknown option '--frobnicate'"},
        {{"-x"}, Language::English, "Veltrano: unknown option '-x'"},
        {{"-frob=1"}, Language::English, "Veltrano: unknown option '-frob=1'"},
        {{"--frobnicate"}, Language::Russian, "Veltrano: неизвестный параметр «--frobnicate»"},
        // After an option the program knows, the unknown one still stops it.
        {{"-platform", "offscreen", "--bogus"},
         Language::English,
         "Veltrano: unknown option '--bogus'"},
        {{"-h", "--bogus"}, Language::English, "Veltrano: unknown option '--bogus'"},
        {{"-platform"}, Language::English, "Veltrano: option '-platform' needs a value"},
        {{"-platform"}, Language::Russian, "Veltrano: параметру «-platform» нужно значение"},
        {{"--version=2"}, Language::English, "Veltrano: option '--version' takes no value"},
        {{"--version=2"},
         Language::Russian,
         "Veltrano: параметр «--version» не принимает значения"},
        // One data file at most, and --report needs one.
        {{"a.veltrano", "file.txt"}, Language::English, "Veltrano: unexpected argument 'file.txt'"},
        {{"--", "a.veltrano", "-h"}, Language::English, "Veltrano: unexpected argument '-h'"},
        {{"a.veltrano", "file.txt"}, Language::Russian, "Veltrano: лишний аргумент «file.txt»"},
        {{"--report", "r.pdf"}, Language::English, "Veltrano: option '--report' needs a data file"},
        {{"--report", "r.pdf"},
         Language::Russian,
         "Veltrano: параметру «--report» нужен файл данных"},
        {{"--report"}, Language::English, "Veltrano: option '--report' needs a value"},
        {{"--report", "r.pdf", "a.veltrano", "b"},
         Language::English,
         "Veltrano: unexpected argument 'b'"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine::Answer answer = Read(c.Arguments, c.InLanguage);
        EXPECT_FALSE(answer.StartWindows);
        EXPECT_EQ(answer.ExitStatus, 2);
        EXPECT_TRUE(answer.Output.isEmpty());
        EXPECT_EQ(FirstLine(answer.Errors).toStdString(), c.Line);
        // Everything after the first newline must be the usage and nothing else, in the language
        // of the error line.
        EXPECT_EQ(answer.Errors.section(QLatin1Char('\n'), 1),
                  CommandLine::UsageText(c.InLanguage));
    }
}

// A report also answers with StartWindows true; what sets it apart from opening the file is that
// ReportFile is not empty.
TEST(CommandLine, ADataFileOpensOrGivesItsReport)
{
    // An empty string means that no such file was given. The rows cover a file before and after
    // the options, both spellings of the --report value, and a file named "-h", which needs "--"
    // in front to be taken as a name.
    const struct {
        QStringList Arguments;
        const char* DataFile;
        const char* ReportFile;
    } cases[] = {
        {{"проект.veltrano"}, "проект.veltrano", ""},
        {{"--", "-h"}, "-h", ""},
        {{"-platform", "offscreen", "a.veltrano"}, "a.veltrano", ""},
        {{"--report", "r.pdf", "a.veltrano"}, "a.veltrano", "r.pdf"},
        {{"a.veltrano", "--report=r.odt"}, "a.veltrano", "r.odt"},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine::Answer answer = Read(c.Arguments);
        EXPECT_TRUE(answer.StartWindows);
        EXPECT_TRUE(answer.Errors.isEmpty());
        // toStdString gives UTF-8, so the Cyrillic file name has to come through unchanged to
        // match the literal.
        EXPECT_EQ(answer.DataFile.toStdString(), c.DataFile);
        EXPECT_EQ(answer.ReportFile.toStdString(), c.ReportFile);
    }
}

TEST(CommandLine, QtsOwnOptionsOpenTheWindows)
{
    // The rows mix options that take the next argument as their value, such as -style, with
    // switches that take none, such as -reverse. If a value were not consumed with its option,
    // "offscreen" would turn into a data file and "-reverse" into a style.
    const QStringList cases[] = {
        {},
        {"-platform", "offscreen"},
        {"--platform", "offscreen"},
        {"-style", "Fusion", "-reverse"},
        {"-style=Fusion"},
        {"-qwindowgeometry", "800x600+0+0", "-qwindowtitle", "T"},
        {"-platformtheme", "gtk3", "-session", "s1", "-widgetcount"},
        {"-qmljsdebugger=port:1234"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine::Answer answer = Read(arguments);
        EXPECT_TRUE(answer.StartWindows);
        EXPECT_TRUE(answer.Output.isEmpty());
        EXPECT_TRUE(answer.Errors.isEmpty());
        EXPECT_TRUE(answer.Display.isEmpty());
    }
    // The display named on the command line is handed back in the answer, while the rows above,
    // which name none, leave it empty.
    EXPECT_EQ(Read({"-display", ":7"}).Display, QStringLiteral(":7"));
    EXPECT_TRUE(Read({"-display", ":7"}).StartWindows);
}

using Held = std::vector<PlatformStartWatch::HeldMessage>;

// What Qt says when the X11 plugin cannot connect, and when a plugin is missing.
const PlatformStartWatch::HeldMessage NoConnection{QtWarningMsg, "qt.qpa.xcb",
                                                   "could not connect to display :97"};
const PlatformStartWatch::HeldMessage MissingPlugin{
    QtWarningMsg, "qt.qpa.plugin", "Could not find the Qt platform plugin \"foo\" in \"\""};
// The text has a second paragraph on purpose: the failure line may carry only the first, as the
// last case of the next test expects.
const PlatformStartWatch::HeldMessage NoPluginFatal{
    QtFatalMsg, "default",
    "This application failed to start because no Qt platform plugin could be initialized.\n\n"
    "Available platform plugins are: offscreen, xcb."};

// Messages are in the order Qt gave them. Display is the name of the display, empty when there is
// none, and Russian picks the language of Line.
struct FailureCase {
    Held Messages;
    const char* Display;
    bool Russian;
    const char* Line;
};

TEST(PlatformStartWatch, FailureIsOneLineNamingTheDisplay)
{
    // The cases show which message decides. A failed xcb connection gives a line about the
    // display, worded by whether Display is empty. Another warning, such as the missing plugin, is
    // quoted in place of the fatal text after it. The fatal text itself is quoted when nothing
    // came before it.
    const FailureCase cases[] = {
        {{NoConnection, NoPluginFatal},
         "",
         false,
         "Veltrano: no display to open a window on (DISPLAY is not set)"},
        {{NoConnection, NoPluginFatal},
         "",
         true,
         "Veltrano: нет дисплея для окна (DISPLAY не задан)"},
        {{NoConnection, NoPluginFatal}, ":97", false, "Veltrano: cannot connect to display :97"},
        {{NoConnection, NoPluginFatal},
         "host:1.0",
         true,
         "Veltrano: не удалось подключиться к дисплею host:1.0"},
        {{MissingPlugin, NoPluginFatal},
         ":0",
         false,
         "Veltrano: cannot start the window system: Could not find the Qt platform plugin "
         "\"foo\" in \"\""},
        {{NoPluginFatal},
         "",
         true,
         "Veltrano: не удалось запустить оконную систему: This application failed to start "
         "because no Qt platform plugin could be initialized."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const QString line =
            PlatformStartWatch::FailureLine(c.Messages, QString::fromUtf8(c.Display), c.Russian);
        EXPECT_EQ(line.toStdString(), c.Line);
        EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    }
}

// The messages Qt's handler would have printed, as the handler before the
// watch.
std::vector<std::string> passedOn;

// Records each message as "category: text", so a test can check the order and the origin together.
// The category pointer may be null and then counts as empty.
void Capture(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    passedOn.push_back(std::string(context.category ? context.category : "") + ": " +
                       text.toStdString());
}

// Lets the tests log under the same category name as the connection message above, which plain
// qWarning cannot do.
Q_LOGGING_CATEGORY(xcbCategory, "qt.qpa.xcb")

TEST(PlatformStartWatch, HoldsMessagesBackUntilTheWindowSystemIsUp)
{
    passedOn.clear();
    // Installed before the watch is made, so that Capture is the handler the watch finds and has
    // to pass messages on to. The previous handler is kept to be put back at the end.
    const QtMessageHandler before = qInstallMessageHandler(&Capture);
    {
        // The inner block ends the watch's life before the last check, which looks at the handler
        // its destructor leaves in place.
        PlatformStartWatch watch{QString()};
        qWarning("first");
        qCWarning(xcbCategory, "second");
        EXPECT_TRUE(passedOn.empty());
        watch.Release();
        // Release hands the held messages on in their original order, each still with its own
        // category.
        EXPECT_EQ(passedOn, (std::vector<std::string>{"default: first", "qt.qpa.xcb: second"}));
        qWarning("after");
        // Two held messages and this one make three: after Release a message is passed on at once.
        EXPECT_EQ(passedOn.size(), 3u);
    }
    // The handler before the watch is the one in place again.
    EXPECT_EQ(qInstallMessageHandler(before), &Capture);
}

// Each EXPECT_EXIT body runs in a child process, so the changed environment, the watch and the
// exit do not touch the other tests. qFatal would normally abort; asking for exit code 1 means
// that the watch has to end the process itself.
TEST(PlatformStartWatchDeathTest, QtsFatalPlatformMessageEndsWithOneLineAndStatusOne)
{
    // The threadsafe style starts the test program anew for each child instead of only forking, so
    // threads already running in the parent cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("LC_ALL", "C");
            PlatformStartWatch watch{QStringLiteral(":42")};
            qCWarning(xcbCategory, "could not connect to display :42");
            qFatal("This application failed to start because no Qt platform plugin could be "
                   "initialized.");
        },
        testing::ExitedWithCode(1), "^Veltrano: cannot connect to display :42\n$");
    // Here DISPLAY is removed and the watch gets an empty name, so the line must say that no
    // display is set. The pattern is anchored at both ends, so the held warning must not show up
    // on standard error as well; the brackets are escaped because they would otherwise form a
    // group.
    EXPECT_EXIT(
        {
            qputenv("LC_ALL", "ru_RU.UTF-8");
            qunsetenv("DISPLAY");
            PlatformStartWatch watch{QString()};
            qCWarning(xcbCategory, "could not connect to display ");
            qFatal("no Qt platform plugin could be initialized.");
        },
        testing::ExitedWithCode(1), "^Veltrano: нет дисплея для окна \\(DISPLAY не задан\\)\n$");
}

}  // namespace
