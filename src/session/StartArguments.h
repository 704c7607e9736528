// The arguments the program takes besides its options: one data file to
// open once the main window shows ("Veltrano FILE"), or a report to write
// from a data file without any window ("Veltrano --report OUT DATA").
#pragma once

#include <QString>
#include <QStringList>

class StartArguments {
public:
    enum class Kind {
        Windows,      // no argument: the program as always
        OpenFile,     // the windows, then the file opened as the menu opens it
        WriteReport,  // no window and no display: the report, then the end
        Usage,        // anything else: the usage on standard error, status 2
    };

    // The arguments after the program's name.
    static StartArguments Read(const QStringList& arguments);

    Kind What() const { return kind_; }
    const QString& DataPath() const { return data_; }
    const QString& ReportPath() const { return report_; }

    static QString UsageText();

    // Before the application object exists: a report needs no display, so
    // Qt's offscreen platform stands in for the window system; Qt's warnings
    // are left out of standard error.
    static void UseNoDisplay();
    // Opens the file once the message loop has shown the main window.
    static void OpenWhenShown(const QString& path);

private:
    Kind kind_ = Kind::Windows;
    QString data_;
    QString report_;
};
