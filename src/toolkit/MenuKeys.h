// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way into a window's menu bar, whatever the window's controls
// would do with a key and whichever keyboard layout is active:
// - the shortcut of every command in the menus works from any control of the
//   window: a field that would take the key for itself (Ctrl+E, end of line)
//   leaves it to the menu;
// - F10 opens the first menu, its first command highlighted;
// - a mnemonic letter of the Russian layout is reached from the Latin one too:
//   Alt with the key that bears «Ф» opens «&Файл» in either layout, and in an
//   open menu that key alone chooses the command.
#pragma once

#include <QChar>
#include <QObject>

class QKeyEvent;
class QMenuBar;
class QWidget;

namespace Toolkit {

class MenuKeys : public QObject {
public:
    // Watches the bar's window and its menus; lives as the bar's child. Call
    // it once the bar has its menus and their commands.
    static MenuKeys* Install(QMenuBar* bar);

    // The letter of the Russian layout on the key that bears `latin` in the
    // Latin one (its upper case), or a null character when it bears none.
    static QChar RussianTwin(QChar latin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MenuKeys(QMenuBar* bar);

    bool InWindow(QObject* watched) const;
    bool IsMenuShortcut(const QKeyEvent& key) const;
    bool SendsRussianTwin(QWidget* target, const QKeyEvent& key);
    void OpenFirstMenu();

    QMenuBar* bar_;
};

}  // namespace Toolkit
