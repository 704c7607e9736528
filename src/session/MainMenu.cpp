// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/MainMenu.h"

#include "session/SessionCommands.h"
#include "toolkit/MenuKeys.h"
#include "toolkit/internal/QtWorkarounds.h"
#include "units/Unit1.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// Keeps the menu as wide as the window when the user resizes it.
class FollowWidth : public QObject {
public:
    FollowWidth(QMenuBar* bar, QWidget* window) : QObject(bar), bar_(bar)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            bar_->resize(static_cast<QWidget*>(watched)->width(), bar_->height());
        }
        return false;
    }

private:
    QMenuBar* bar_;
};

QAction* AddCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut,
                    void (*command)(), const char* name)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The shortcut works while the main window is active and enabled only:
    // with a section open the main window is disabled, its menu too.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, menu, [command] { command(); });
    return action;
}

}  // namespace

QMenuBar* MainMenu::Install(TForm1* window)
{
    // The menu is always drawn in the window. Said before the bar is built,
    // the bar does not ask the session bus, waiting for the answer, whether
    // the desktop shows menus in a panel of its own.
    Toolkit::QtWorkarounds::DrawMenuBarsInTheirWindows();
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MainMenu"));
    bar->setNativeMenuBar(false);

    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    AddCommand(file, QStringLiteral("&Открыть данные…"), QKeySequence::Open,
               &SessionCommands::OpenData, "OpenData");
    AddCommand(file, QStringLiteral("&Сохранить данные…"), QKeySequence::Save,
               &SessionCommands::SaveData, "SaveData");
    AddCommand(file, QStringLiteral("Сохранить данные &как…"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &SessionCommands::SaveDataAs,
               "SaveDataAs");
    AddCommand(file, QStringLiteral("Сохранить о&тчёт…"), QKeySequence(Qt::CTRL | Qt::Key_E),
               &SessionCommands::SaveReport, "SaveReport");
    AddCommand(file, QStringLiteral("&Печать…"), QKeySequence::Print, &SessionCommands::Print,
               "Print");
    AddCommand(file, QStringLiteral("Пред&варительный просмотр…"), QKeySequence(),
               &SessionCommands::Preview, "Preview");
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("В&ыход"));
    quit->setObjectName(QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::WindowShortcut);
    // The same as closing the main window: the program ends.
    QObject::connect(quit, &QAction::triggered, window, [window] { window->close(); });

    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    AddCommand(help, QStringLiteral("&О программе"), QKeySequence(), &SessionCommands::About,
               "About");

    // The menus in the bar's own font, the window's: a menu is a window of its
    // own, which would take the desktop's font.
    for (QMenu* menu : bar->findChildren<QMenu*>()) menu->setFont(bar->font());
    Toolkit::MenuKeys::Install(bar);

    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, window->width(), height);
    new FollowWidth(bar, window);
    ShiftControls(window, height);
    return bar;
}

void MainMenu::ShiftControls(TForm1* window, int height)
{
    for (QWidget* control :
         {static_cast<QWidget*>(window->Label1), static_cast<QWidget*>(window->ComboBox1),
          static_cast<QWidget*>(window->Button1)}) {
        control->move(control->x(), control->y() + height);
    }
}

MainMenu::Actions MainMenu::ActionsOf(const QMenuBar* bar)
{
    auto find = [bar](const char* name) { return bar->findChild<QAction*>(QLatin1String(name)); };
    return {find("OpenData"), find("SaveData"), find("SaveReport"), find("Print"),
            find("Quit"),     find("About"),    find("SaveDataAs"), find("Preview")};
}
