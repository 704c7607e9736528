// SPDX-License-Identifier: GPL-3.0-or-later
#include "Veltrano/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdlib>
#include <cstring>

namespace {

// Turns the argument list into a CommandLine::Answer; nothing here prints or ends the program.
// Read registers the program's own options and Qt's with one parser, then settles the outcome in a
// fixed order: parser errors, help, version, a surplus file, a report without data. Each error
// passes through UsageErrorAnswer, which sets this exit status and appends the usage text. The
// language is a parameter throughout, and only UserLanguageFromEnvironment reads the environment.
constexpr int UsageError = 2;

// Qt's application objects read these themselves; they are declared here
// only so that the parser lets them through.
const char* const QtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger",
};
// These take no value, so in "-reverse plan.veltrano" the file stays a positional argument. Listed
// in the table above instead, the option would swallow it.
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

// Only the first two characters count, so "ru" and "ru_RU.UTF-8" both match. The comparison is
// case-sensitive.
bool IsRussian(const char* locale)
{
    return std::strncmp(locale, "ru", 2) == 0;
}

// Callers insert the result as an argument of a message and never use it as a template, so a
// percent sign typed by the user is printed as it stands.
QString Quoted(const QString& text, CommandLine::Language language)
{
    return language == CommandLine::Language::Russian ? QStringLiteral("«%1»").arg(text)
                                                      : QStringLiteral("'%1'").arg(text);
}

// The option named in one of the parser's errors, "Missing value after '-x'."
// or "Unexpected value after '--y'."; the parser has no translation loaded
// here, so its texts are Qt's English ones.
QString OptionInParserError(const QString& error)
{
    // Takes everything between the first and the last apostrophe: "Missing value after '-x'."
    // splits into three fields, and 1 and -2 both mean the middle one. An option that itself
    // contains an apostrophe is kept whole.
    return error.section(QLatin1Char('\''), 1, -2);
}

// The parser names an unknown option without its dashes and value; the user
// knows it as typed.
QString AsTyped(const QString& name, const QStringList& arguments)
{
    // Index 0 is the program's path.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After a bare "--" the parser treats everything as positional, so no option can be found
        // there.
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(QLatin1Char('-'))) continue;
        qsizetype start = 1;
        if (argument.startsWith(QLatin1String("--"))) start = 2;
        // The name is compared without dashes and value, but the argument is returned whole: for
        // the name "foo", "--foo=1" is found and shown as "--foo=1".
        if (argument.mid(start).section(QLatin1Char('='), 0, 0) == name) return argument;
    }
    return name;
}

QString ParserErrorLine(const QCommandLineParser& parser, const QStringList& arguments,
                        CommandLine::Language language)
{
    const bool russian = language == CommandLine::Language::Russian;
    // Unknown options are looked at first, so a command line that also lacks a value is reported
    // for its unknown option. Only the first one is named.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return (russian ? QStringLiteral("неизвестный параметр %1")
                        : QStringLiteral("unknown option %1"))
            .arg(Quoted(AsTyped(unknown.first(), arguments), language));
    }
    const QString error = parser.errorText();
    const QString option = Quoted(OptionInParserError(error), language);
    if (error.startsWith(QLatin1String("Missing value"))) {
        return (russian ? QStringLiteral("параметру %1 нужно значение")
                        : QStringLiteral("option %1 needs a value"))
            .arg(option);
    }
    if (error.startsWith(QLatin1String("Unexpected value"))) {
        return (russian ? QStringLiteral("параметр %1 не принимает значения")
                        : QStringLiteral("option %1 takes no value"))
            .arg(option);
    }
    // Any other parser error is passed on in Qt's own words, whatever the language.
    return error;
}

// Expects the bare message: the program name and the line break are added here. The text goes to
// Errors, and Output stays empty.
CommandLine::Answer UsageErrorAnswer(const QString& line, CommandLine::Language language)
{
    CommandLine::Answer answer;
    answer.StartWindows = false;
    answer.ExitStatus = UsageError;
    answer.Errors =
        QStringLiteral("Veltrano: ") + line + QLatin1Char('\n') + CommandLine::UsageText(language);
    return answer;
}

}  // namespace

CommandLine::Language CommandLine::UserLanguage(const char* lcAll, const char* lcMessages,
                                                const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0') {
            // The first value that is set decides, even when it is not Russian: LC_ALL=C with
            // LANG=ru_RU.UTF-8 gives English.
            return IsRussian(value) ? Language::Russian : Language::English;
        }
    }
    return Language::English;
}

CommandLine::Language CommandLine::UserLanguageFromEnvironment()
{
    // getenv returns null for an unset variable, which UserLanguage skips just like an empty one.
    return UserLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Used both after an error and inside HelpText. HelpText splits the text at its first blank line,
// so in either language that blank line must stay directly after the usage lines.
QString CommandLine::UsageText(Language language)
{
    if (language == Language::Russian) {
        return QStringLiteral("Использование: Veltrano [ПАРАМЕТР]... [ДАННЫЕ.veltrano]\n"
                              "               Veltrano --report ОТЧЁТ.odt|ОТЧЁТ.pdf|ОТЧЁТ.html "
                              "ДАННЫЕ.veltrano\n"
                              "\n"
                              "Параметры:\n"
                              "  -h, --help       показать эту справку и выйти\n"
                              "  -v, --version    показать версию и выйти\n"
                              "  --report ОТЧЁТ   рассчитать ДАННЫЕ и записать отчёт, без окна\n"
                              "\n"
                              "Принимаются и стандартные параметры Qt, например -platform ИМЯ,\n"
                              "-display ДИСПЛЕЙ, -style СТИЛЬ.\n");
    }
    return QStringLiteral(
        "Usage: Veltrano [OPTION]... [DATA.veltrano]\n"
        "       Veltrano --report REPORT.odt|REPORT.pdf|REPORT.html DATA.veltrano\n"
        "\n"
        "Options:\n"
        "  -h, --help       show this help and exit\n"
        "  -v, --version    show the version and exit\n"
        "  --report REPORT  compute DATA and write its report, with no window\n"
        "\n"
        "Qt's standard options are accepted as well, for example -platform NAME,\n"
        "-display DISPLAY, -style STYLE.\n");
}

QString CommandLine::HelpText(Language language)
{
    const QString description =
        language == Language::Russian
            ? QStringLiteral(
                  "Veltrano рассчитывает экономическую часть проекта разработки\n"
                  "информационной системы в пяти разделах: трудоемкость работ, основная\n"
                  "заработная плата, себестоимость разработки, затраты при устаревшем\n"
                  "программном обеспечении и экономия, срок окупаемости.\n")
            : QStringLiteral(
                  "Veltrano calculates the economic part of an information-system\n"
                  "development project in five sections: the labor intensity of the works,\n"
                  "the base salary, the development cost, the cost with outdated software\n"
                  "and the savings, and the payback period. Its window is in Russian.\n");
    // The description goes after the usage lines, before the options.
    QString usage = UsageText(language);
    // The cut falls between the two line breaks: for "A\n\nB" the left part is "A\n" and the rest
    // "\nB". With the break added below, the description gets a blank line on both sides. Without
    // a blank line in the text, the index would be 0 and the description would come first.
    const qsizetype usageEnd = usage.indexOf(QLatin1String("\n\n")) + 1;
    return usage.left(usageEnd) + QLatin1Char('\n') + description + usage.mid(usageEnd);
}

QString CommandLine::VersionText(Language language)
{
    // VELTRANO_VERSION has to be a macro that expands to a string literal, as QStringLiteral
    // accepts nothing else.
    return (language == Language::Russian ? QStringLiteral("Veltrano, версия %1\n")
                                          : QStringLiteral("Veltrano %1\n"))
        .arg(QStringLiteral(VELTRANO_VERSION));
}

CommandLine::Answer CommandLine::Read(const QStringList& arguments, Language language)
{
    QCommandLineParser parser;
    // Qt's options are single words after one dash, as in -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // In this mode "-help" works like "--help", while "-hv" is one unknown option and not "-h"
    // with "-v".
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // The non-empty value name is what makes the parser demand a value. The descriptions are left
    // empty because the help text comes from HelpText and not from the parser.
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("file"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(report);
    for (const char* name : QtOptionsWithValue) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : QtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse only reports failure, whereas process would print a message and exit by itself. As
    // errors come first, "--help --foo" answers with the unknown option, not with the help.
    if (!parser.parse(arguments))
        return UsageErrorAnswer(ParserErrorLine(parser, arguments, language), language);
    // Help wins over version, and both are answered before the files are counted, so surplus files
    // do not matter with either.
    if (parser.isSet(help)) {
        Answer answer;
        answer.StartWindows = false;
        answer.Output = HelpText(language);
        return answer;
    }
    if (parser.isSet(version)) {
        Answer answer;
        answer.StartWindows = false;
        answer.Output = VersionText(language);
        return answer;
    }
    // One data file at most: to open, or to write the report from.
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        // The first file is acceptable, so the second is the one named as surplus.
        const QString argument = Quoted(files[1], language);
        return UsageErrorAnswer(language == Language::Russian
                                    ? QStringLiteral("лишний аргумент %1").arg(argument)
                                    : QStringLiteral("unexpected argument %1").arg(argument),
                                language);
    }
    // The report is computed from a data file, so the option cannot stand alone. Past this point a
    // set --report always comes with a file argument.
    if (parser.isSet(report) && files.isEmpty()) {
        const QString option = Quoted(QStringLiteral("--report"), language);
        return UsageErrorAnswer(language == Language::Russian
                                    ? QStringLiteral("параметру %1 нужен файл данных").arg(option)
                                    : QStringLiteral("option %1 needs a data file").arg(option),
                                language);
    }
    // StartWindows keeps its default of true here, with --report as well; ReportFile is what sets
    // a report run apart.
    Answer answer;
    // The option is looked up by name, so "display" must stay in QtOptionsWithValue: for an option
    // it does not know, the parser prints a warning and returns an empty string. If the option is
    // repeated, the last value counts.
    answer.Display = parser.value(QStringLiteral("display"));
    if (!files.isEmpty()) answer.DataFile = files.front();
    answer.ReportFile = parser.value(report);
    return answer;
}
