// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's menu does: open and save the entries, save and
// print the report, tell about the program. Every error is shown in the
// program's error box; nothing of the file dialogs, the report or printing
// is built before its command is first used.
#pragma once

#include <QString>

class QWidget;

class SessionCommands {
public:
    // Asks for a data file and opens it.
    static void OpenData();
    // Reads the whole file first: a file that cannot be opened changes
    // nothing. Then fills the fields and computes every section in order; the
    // first error is shown with its section named. Returns whether all went well.
    static bool Open(const QString& path);
    static void SaveData();
    static void SaveReport();
    static void Print();
    static void Preview();
    static void About();

    // The text of "О программе".
    static QString AboutText();

private:
    static QWidget* Parent();
    static QString StartFolder();
    static void Remember(const QString& path);
};
