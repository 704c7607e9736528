// SPDX-License-Identifier: GPL-3.0-or-later
// What the program answers on its command line before it opens any window:
// --help and --version, and the errors of a command line it cannot take; and
// what it is to do besides: open one data file, or write a report from one.
// Qt's own options (-platform, -display, -style, ...) are accepted and left to
// the application object.
#pragma once

#include <QString>
#include <QStringList>

class CommandLine {
public:
    enum class Language { English, Russian };

    struct Answer {
        // True when the windows are to be opened; otherwise the program ends
        // with ExitStatus after printing Output and Errors.
        bool StartWindows = true;
        int ExitStatus = 0;
        QString Output;
        QString Errors;
        // The display named by -display, empty when none is.
        QString Display;
        // The data file to open once the main window shows, or to write the
        // report from; empty when none is given.
        QString DataFile;
        // With --report: the report to write, with no window and no display.
        QString ReportFile;
    };

    // The language of the texts printed here: Russian when the first of
    // LC_ALL, LC_MESSAGES and LANG that is set and not empty names a Russian
    // locale, English otherwise (the precedence of the C library).
    static Language UserLanguage(const char* lcAll, const char* lcMessages, const char* lang);
    static Language UserLanguageFromEnvironment();

    // Reads the arguments, the program's path first.
    static Answer Read(const QStringList& arguments, Language language);

    static QString HelpText(Language language);
    static QString VersionText(Language language);
    static QString UsageText(Language language);
};
