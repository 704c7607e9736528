// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu: "Файл" and "Справка" above the chooser's controls,
// inside the window's stored outer size. The controls move down by the
// menu's height, so each keeps its stored position in the client area below
// the menu. The section windows have no menu.
#pragma once

#include <QObject>

class QAction;
class QMenuBar;
class TForm1;

class MainMenu {
public:
    struct Actions {
        QAction* OpenData;
        QAction* SaveData;
        QAction* SaveReport;
        QAction* Print;
        QAction* Quit;
        QAction* About;
        QAction* SaveDataAs;
        QAction* Preview;
    };

    // Builds the menu on the window and binds its commands.
    static QMenuBar* Install(TForm1* window);
    static Actions ActionsOf(const QMenuBar* bar);

private:
    static void ShiftControls(TForm1* window, int height);
};
