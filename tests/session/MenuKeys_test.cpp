// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's menu from the keyboard, as the program builds it, on X11
// (run under tests/support/with-xvfb.sh; X11's key bindings give a field
// Ctrl+E as "end of line"): every command's shortcut from the field that has
// the focus at start and from the button; F10, Alt alone, and Alt with the
// key bearing a title's letter in the Latin layout open the menu; «О
// программе» is chosen by its letter; the menus are in the bar's font.
#include "session/MainMenu.h"
#include "session/MenuBarStyle.h"
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "units/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

namespace {

QMenuBar* Bar()
{
    return Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu"));
}

// A key as the keyboard sends it, to the window that has the keyboard.
void Press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* popup = QApplication::activePopupWidget();
    QTest::sendKeyEvent(QTest::Click,
                        popup != nullptr ? popup->windowHandle() : Form1->windowHandle(), key, text,
                        modifiers);
}

void FocusOn(QWidget* control)
{
    Form1->activateWindow();
    QTRY_VERIFY(Form1->isActiveWindow());
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

}  // namespace

class MenuKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MenuBarStyle::Install();
        WidgetTest::CreateProgramWindows();
        MainMenu::Install(Form1);
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
    }

    void cleanup()
    {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // The focus starts in the chooser's field; Ctrl+E there ends its line
    // unless the menu takes it. Every command with a shortcut but «Выход»
    // (which ends the program), from the field and from the button; a dialog
    // the command opens is closed.
    void everyShortcutWorksFromTheFieldAndTheButton()
    {
        int commands = 0;
        for (QAction* action : Bar()->findChildren<QAction*>()) {
            if (action->shortcut().isEmpty() || action == MainMenu::ActionsOf(Bar()).Quit) continue;
            ++commands;
            const QKeyCombination keys = action->shortcut()[0];
            for (QWidget* focus :
                 {static_cast<QWidget*>(Form1->ComboBox1), static_cast<QWidget*>(Form1->Button1)}) {
                FocusOn(focus);
                QLineEdit* field = Form1->ComboBox1->lineEdit();
                field->setText(QStringLiteral("abc"));
                field->setCursorPosition(1);
                QSignalSpy triggered(action, &QAction::triggered);
                WidgetTest::OpensModalWindow(
                    [&] { Press(keys.key(), QString(), keys.keyboardModifiers()); });
                QVERIFY2(triggered.count() == 1,
                         qPrintable(action->shortcut().toString() + " from " +
                                    focus->metaObject()->className()));
                QCOMPARE(field->cursorPosition(), 1);
                field->clear();
            }
        }
        QVERIFY(commands >= 4);  // Ctrl+O, Ctrl+S, Ctrl+E, Ctrl+P at least
    }

    void f10OpensTheFileMenu()
    {
        FocusOn(Form1->ComboBox1);
        Press(Qt::Key_F10, QString());
        QMenu* file = Bar()->actions()[0]->menu();
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(file));
        QCOMPARE(file->activeAction(), MainMenu::ActionsOf(Bar()).OpenData);
    }

    // Alt pressed and released alone takes the keyboard to the bar; the key
    // bearing «Ф» then opens «Файл» in the Latin layout. Typed on the X
    // server itself (XTest), as a keyboard types: the bar follows the order
    // of the server's own events.
    void altAloneTakesTheKeyboardToTheBar()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (Debian package xdotool)");
        FocusOn(Form1->ComboBox1);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {"key", "alt"}), 0);
        QTRY_COMPARE(Bar()->activeAction(), Bar()->actions()[0]);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {"key", "a"}), 0);
        QTRY_COMPARE(QApplication::activePopupWidget(),
                     static_cast<QWidget*>(Bar()->actions()[0]->menu()));
        QCOMPARE(Bar()->actions()[0]->menu()->activeAction(), MainMenu::ActionsOf(Bar()).OpenData);
    }

    // Alt+A and Alt+C bear «Ф» and «С»; J bears «О», «О программе»'s letter.
    void theMenusOpenFromTheLatinLayout()
    {
        FocusOn(Form1->ComboBox1);
        Press(Qt::Key_A, QStringLiteral("a"), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(),
                     static_cast<QWidget*>(Bar()->actions()[0]->menu()));
        Press(Qt::Key_Escape, QString());
        Press(Qt::Key_Escape, QString());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(Form1->ComboBox1->currentText(), QString());

        FocusOn(Form1->ComboBox1);
        Press(Qt::Key_C, QStringLiteral("c"), Qt::AltModifier);
        QMenu* help = Bar()->actions()[1]->menu();
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(help));
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("&О программе"));
        QSignalSpy about(MainMenu::ActionsOf(Bar()).About, &QAction::triggered);
        QVERIFY(WidgetTest::OpensModalWindow([] { Press(Qt::Key_J, QStringLiteral("j")); }));
        QCOMPARE(about.count(), 1);
    }

    void theMenusAreInTheBarsFont()
    {
        const QFontInfo bar(Bar()->font());
        for (QAction* title : Bar()->actions()) {
            const QFontInfo menu(title->menu()->font());
            QCOMPARE(menu.family(), bar.family());
            QCOMPARE(menu.pixelSize(), bar.pixelSize());
        }
        // As drawn: a menu's row is as tall as the bar's text needs.
        QMenu* file = Bar()->actions()[0]->menu();
        QCOMPARE(file->fontMetrics().height(), Bar()->fontMetrics().height());
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(MenuKeysTest, WidgetTest::MainWindow::FromTests)

#include "MenuKeys_test.moc"
