// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's menu does: open and save the entries, save and
// print the report, tell about the program. The dialogs start in the
// project's folder, else the one last used (in this run or an earlier one). Every error is shown in
// the program's error box; nothing of the file dialogs, the report or printing is built before its
// command is first used.
#pragma once

#include "document/Report.h"

#include <QString>

class QWidget;

namespace SessionCommands {

// Asks for a data file and opens it.
void OpenData();
// Reads the whole file first: a file that cannot be opened changes
// nothing. Then the project starts anew from it: every result back to its
// placeholder, the fields filled, and the sections the file records as
// calculated computed in order; the first error is shown with its section
// named and stops the chain. Returns whether all went well.
bool Open(const QString& path);
// To the project's file, silently, once it has one; else as SaveDataAs.
void SaveData();
// Always asks for the file; the file saved becomes the project's.
void SaveDataAs();
void SaveReport();
void Print();
void Preview();
void About();

// The project's report, once every calculated section whose entries or
// inputs changed is calculated again (an error shown, and reported).
Document::Report CurrentReport();

// The text of "О программе".
QString AboutText();

// The project's data file, absolute: the one last opened or saved as
// data; empty while there is none.
QString CurrentFile();
// Makes the file the project's (empty: none) and names it in the main
// window's title. The settings are not touched: a file given at start
// reads none.
void SetCurrentFile(const QString& path);
// The main window's stored caption, whatever its title shows: the
// report's title.
QString StoredCaption();

}  // namespace SessionCommands
