// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way into a window's menu bar: the commands' shortcuts from
// every control, whatever the control would do with the key; F10; and the
// Russian mnemonics from the keys of the Latin layout, through the window
// system's path as a keyboard's keys come, on X11 (whose bindings give Ctrl+E
// to a field as "end of line"; run under tests/support/with-xvfb.sh).
#include "support/WidgetTest.h"
#include "toolkit/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Toolkit::TComboBox;
using Toolkit::TEdit;
using Toolkit::TForm;

namespace {

// Builds one window with an edit field, a combo box and a two-menu bar, then plays keystrokes at
// it and checks which command fires and whether the focused control's text or caret changed. The
// window and bar are made once, before the first test, and shared through file-wide pointers, so
// texts and enabled states carry over from one test to the next. Keys go to a top-level window
// rather than straight to a widget, so shortcut handling sees them before the focused control
// does. Signal spies on the commands count the runs, and menus left open are closed between tests.
class TWindow : public TForm {
public:
    TWindow();
    TEdit* Edit1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
};

using Options = Toolkit::TControlOptions<TWindow>;

// Tab order runs against the listing: the combo box comes first, the edit field second.
const Toolkit::TFormLayout<TWindow> Layout = {
    .Caption = "Меню",
    .Left = 100,
    .Top = 100,
    .Width = 400,
    .Height = 200,
    .Controls = {{&TWindow::Edit1, 20, 40, 200, 21, "текст поля", Options{.TabOrder = 1}},
                 {&TWindow::ComboBox1, 20, 80, 200, 21, "",
                  Options{.TabOrder = 0, .Items = {"первый", "второй"}}}},
};

TWindow::TWindow()
{
    // Both control pointers start null and the tests use them unchecked, so they must be filled
    // once this call returns.
    CreateFromLayout(Layout);
}

TWindow* Window = nullptr;
// Owned by the window, its parent; null until initTestCase has run.
QMenuBar* Bar = nullptr;

// Searches the bar's whole subtree, since the commands belong to their menus and the menus to the
// bar. An unknown name gives null, which callers do not check, so names must match those set in
// initTestCase.
QAction* Command(const char* name)
{
    return Bar->findChild<QAction*>(QLatin1String(name));
}

// Menus go by their position in the bar: 0 is "Файл", 1 is "Справка".
QMenu* Menu(int index)
{
    return Bar->actions().at(index)->menu();
}

// A key as the keyboard sends it, to the active window.
void Press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // An open menu is a window of its own and takes the keys while it is up. The main window has a
    // handle only once it has been shown, so initTestCase must come before the first key.
    QWindow* target = QApplication::activePopupWidget() != nullptr
                          ? QApplication::activePopupWidget()->windowHandle()
                          : Window->windowHandle();
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

// Asks again after each close, because closing one popup can leave another active.
void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

class MenuKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Toolkit::Application->CreateForm(Window);
        Bar = new QMenuBar(Window);
        QMenu* file = Bar->addMenu(QStringLiteral("&Файл"));
        // The letter after & is the mnemonic. On the Latin layout "О" sits on J, "т" on N, and "Я"
        // on Z, where it meets the Latin mnemonic of "&Zoom".
        const struct {
            const char* name;
            const char* text;
            QKeySequence keys;
        } commands[] = {
            {"Open", "&Открыть…", QKeySequence::Open},
            {"Report", "Сохранить о&тчёт…", QKeySequence(Qt::CTRL | Qt::Key_E)},
            {"SaveAs", "Сохранить &как…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"Home", "В &начало", QKeySequence(Qt::CTRL | Qt::Key_Home)},
            {"Zoom", "&Zoom", QKeySequence()},
            {"Ninth", "&Я", QKeySequence()},
        };
        for (const auto& c : commands) {
            QAction* action = file->addAction(QString::fromUtf8(c.text));
            // Command() finds the action by this name, so the visible text can change freely.
            action->setObjectName(QLatin1String(c.name));
            action->setShortcut(c.keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        QMenu* help = Bar->addMenu(QStringLiteral("&Справка"));
        help->addAction(QStringLiteral("&О программе"))->setObjectName(QStringLiteral("About"));
        Bar->setGeometry(0, 0, Window->width(), Bar->sizeHint().height());
        Toolkit::MenuKeys::Install(Bar);
        QVERIFY(WidgetTest::ShowAndActivate(Window));
    }

    // Runs after every test and data row, passed or failed. A menu left open would otherwise
    // receive the next row's keys in place of the window.
    void cleanup() { CloseMenus(); }

    void russianTwinsAreTheLettersOnTheSameKeys()
    {
        const struct {
            char16_t latin, russian;
        } keys[] = {{u'A', u'Ф'}, {u'a', u'Ф'}, {u'J', u'О'}, {u'C', u'С'}, {u'N', u'Т'},
                    {u'Q', u'Й'}, {u'M', u'Ь'}, {u'[', u'Х'}, {u';', u'Ж'}, {u'\'', u'Э'},
                    {u',', u'Б'}, {u'.', u'Ю'}, {u'`', u'Ё'}};
        // Either case of a Latin letter gives the capital Russian one: both A and a give Ф.
        for (const auto& k : keys)
            QCOMPARE(Toolkit::MenuKeys::RussianTwin(QChar(k.latin)), QChar(k.russian));
        // Keys that bear no Russian letter, and letters that are Russian already, give a null
        // character.
        for (char16_t none : {u'1', u'/', u' ', u'Ф', u'-'})
            QVERIFY(Toolkit::MenuKeys::RussianTwin(QChar(none)).isNull());
    }

    // Ctrl+E moves a field's caret to its end, Ctrl+Home to its start: the
    // commands win, and the field keeps its caret.
    void everyShortcutRunsItsCommandFromEveryControl_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("control");
        const struct {
            const char* command;
            QKeySequence keys;
        } shortcuts[] = {
            {"Open", QKeySequence::Open},
            {"Report", QKeySequence(Qt::CTRL | Qt::Key_E)},
            {"SaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"Home", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        };
        for (const auto& s : shortcuts) {
            for (int control : {0, 1}) {
                QTest::addRow("%s in the %s", s.command, control == 0 ? "list" : "field")
                    << QString::fromLatin1(s.command) << s.keys << control;
            }
        }
    }
    void everyShortcutRunsItsCommandFromEveryControl()
    {
        QFETCH(QString, command);
        QFETCH(QKeySequence, keys);
        QFETCH(int, control);
        QLineEdit* field = control == 0 ? Window->ComboBox1->lineEdit() : Window->Edit1;
        // The combo box itself holds the focus, while the text and caret belong to the line edit
        // inside it.
        QWidget* focus = control == 0 ? static_cast<QWidget*>(Window->ComboBox1) : Window->Edit1;
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        field->setText(QStringLiteral("двенадцать"));
        // Position 4 of 10 is neither end, so a caret moved by Ctrl+E (to 10) or Ctrl+Home (to 0)
        // would show.
        field->setCursorPosition(4);
        QSignalSpy triggered(Command(command.toLatin1().constData()), &QAction::triggered);
        Press(Qt::Key(keys[0].key()), QString(), keys[0].keyboardModifiers());
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(field->cursorPosition(), 4);
        QCOMPARE(field->text(), QStringLiteral("двенадцать"));
    }

    // What the menu does not claim stays the field's: Ctrl+A selects its
    // text, Ctrl+E ends its line (X11's binding) while the command is disabled.
    void otherKeysStayTheFields()
    {
        Window->Edit1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Window->Edit1));
        Window->Edit1->setText(QStringLiteral("поле"));
        Window->Edit1->setCursorPosition(1);
        Press(Qt::Key_A, QString(), Qt::ControlModifier);
        QCOMPARE(Window->Edit1->selectedText(), QStringLiteral("поле"));
        // Also drops the selection that Ctrl+A made.
        Window->Edit1->setCursorPosition(1);
        Command("Report")->setEnabled(false);
        QSignalSpy triggered(Command("Report"), &QAction::triggered);
        Press(Qt::Key_E, QString(), Qt::ControlModifier);
        // Enabled again before the checks: a failed check returns from the test at once and would
        // leave the command disabled for later ones.
        Command("Report")->setEnabled(true);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(Window->Edit1->cursorPosition(), 4);
    }

    void f10OpensTheFirstMenuWithItsFirstCommand()
    {
        Window->Edit1->setFocus();
        Press(Qt::Key_F10, QString());
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Menu(0)));
        QCOMPARE(Menu(0)->activeAction(), Command("Open"));
        // This is the text otherKeysStayTheFields put in the field, so that test has to run
        // earlier.
        QCOMPARE(Window->Edit1->text(), QStringLiteral("поле"));
        // Down moves on from there, Return runs the command.
        QSignalSpy triggered(Command("Report"), &QAction::triggered);
        Press(Qt::Key_Down, QString());
        Press(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(triggered.count(), 1);
    }

    // Alt with the key of the title's letter, in either layout; in the open
    // menu the key alone, with or without Alt, runs the command.
    void mnemonicsWorkInBothLayouts_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("titleKey");
        QTest::addColumn<QString>("titleText");
        QTest::addColumn<int>("commandKey");
        QTest::addColumn<QString>("commandText");
        QTest::addColumn<bool>("commandAlt");
        QTest::addColumn<QString>("command");
        // A is the key of Ф, which opens "&Файл"; J is the key of О, which runs "&Открыть…". In
        // the "Справка" menu the same J runs "&О программе", so the open menu decides what a
        // letter means.
        QTest::newRow("Latin: Alt+A, J")
            << 0 << int(Qt::Key_A) << "a" << int(Qt::Key_J) << "j" << false << "Open";
        QTest::newRow("Latin: Alt+A, Alt+N")
            << 0 << int(Qt::Key_A) << "a" << int(Qt::Key_N) << "n" << true << "Report";
        QTest::newRow("Latin: Alt+C, J")
            << 1 << int(Qt::Key_C) << "c" << int(Qt::Key_J) << "j" << false << "About";
        // Qt has no named key for a Cyrillic letter; its capital's code point serves as the key
        // code.
        QTest::newRow("Russian: Alt+Ф, О")
            << 0 << int(u'Ф') << "ф" << int(u'О') << "о" << false << "Open";
        QTest::newRow("Russian: Alt+С, О")
            << 1 << int(u'С') << "с" << int(u'О') << "о" << false << "About";
        // A Latin letter that is a mnemonic itself keeps it: Z is not Я.
        QTest::newRow("Latin mnemonic: Z")
            << 0 << int(Qt::Key_A) << "a" << int(Qt::Key_Z) << "z" << false << "Zoom";
        // The same physical key as Z, now sending Я, reaches the other command.
        QTest::newRow("Russian: Я")
            << 0 << int(u'Ф') << "ф" << int(u'Я') << "я" << false << "Ninth";
    }
    void mnemonicsWorkInBothLayouts()
    {
        QFETCH(int, menu);
        QFETCH(int, titleKey);
        QFETCH(QString, titleText);
        QFETCH(int, commandKey);
        QFETCH(QString, commandText);
        QFETCH(bool, commandAlt);
        QFETCH(QString, command);
        Window->ComboBox1->setFocus();
        const QString before = Window->ComboBox1->currentText();
        Press(Qt::Key(titleKey), titleText, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(Menu(menu)));
        QSignalSpy triggered(Command(command.toLatin1().constData()), &QAction::triggered);
        Press(Qt::Key(commandKey), commandText, commandAlt ? Qt::AltModifier : Qt::NoModifier);
        QCOMPARE(triggered.count(), 1);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // The letters pressed for the menu must not have been typed into the focused combo box.
        QCOMPARE(Window->ComboBox1->currentText(), before);
    }

    // Alt with a key that bears no title's letter does nothing of the menu's.
    void otherAltKeysOpenNothing()
    {
        Window->Edit1->setFocus();
        // F bears А in the Russian layout and 1 bears no letter, while the titles answer to Ф and
        // С.
        for (const auto& [key, text] : {std::pair{Qt::Key_F, "f"}, std::pair{Qt::Key_1, "1"}}) {
            Press(key, QString::fromLatin1(text), Qt::AltModifier);
            // Gives a menu that opens late the time to appear before the check that none did.
            QTest::qWait(20);
            QVERIFY(QApplication::activePopupWidget() == nullptr);
        }
    }

    // A disabled window's menu is out of reach, its keys too.
    void aDisabledBarTakesNoKeys()
    {
        Bar->setEnabled(false);
        QSignalSpy triggered(Command("Open"), &QAction::triggered);
        Window->Edit1->setFocus();
        // Tries the three ways in: F10, a title's mnemonic and a command's shortcut.
        Press(Qt::Key_F10, QString());
        Press(Qt::Key_A, QStringLiteral("a"), Qt::AltModifier);
        Press(Qt::Key_O, QString(), Qt::ControlModifier);
        // Restored ahead of the checks, so a failure here cannot leave the shared bar disabled.
        Bar->setEnabled(true);
        QTest::qWait(20);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(triggered.count(), 0);
    }
};

VELTRANO_WIDGET_TEST_MAIN(MenuKeysTest)

#include "MenuKeys_test.moc"
