// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser, Form1, as the main window: its layout, the list's completion
// and selected index, opening Section 1 modally, and the end of the program.
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"

#include "units/Project.h"
#include "units/Unit1.h"
#include "units/Unit2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// A text's place in this list is the index the chooser must report for it, one less than the
// number it begins with: "3. ..." is index 2. The typing tests take their expected texts from here
// too.
const QStringList Entries = {
    QStringLiteral("1. Расчет трудоемкости разработки ИС"),
    QStringLiteral("2. Расчет основной ЗП"),
    QStringLiteral("3. Расчет себестоимости"),
    QStringLiteral("4. Определение экономической эффективности"),
    QStringLiteral("5. Расчет срока окупаемости"),
};

// Puts back the starting state, no entry and the focus in the list, because one Form1 serves all
// the tests and keeps what the last one typed or chose.
void ClearChooser()
{
    Form1->ComboBox1->SetItemIndex(-1);
    Form1->ComboBox1->setFocus();
}

// Clicks the button and tells whether a modal window came up. The callers all expect false: they
// use it to show that an index of -1 opens nothing.
bool OpenChosen()
{
    return WidgetTest::OpensModalWindow([] { WidgetTest::Click(Form1->Button1); });
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, on the same two windows
// throughout. A new test belongs above closingTheMainWindowEndsTheProgram, which leaves the main
// window closed.
class Unit1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The order matters: Form1 is created first and has to be the main form even after Form2
        // exists. Creating a form must not show it, so the chooser is shown explicitly below; the
        // later checks of focus and active window need that.
        Toolkit::Application->CreateForm(Form1);
        Toolkit::Application->CreateForm(Form2);
        QCOMPARE(Toolkit::Application->MainForm(), Form1);
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
    }

    // Runs before each test and before each row of a data-driven one. The reset matters to
    // sectionErrorLeavesTheSectionOpen, which expects the calculation to fail although the test
    // before it filled the fields with valid numbers.
    void init()
    {
        ClearChooser();
        Project::Current().Reset();
    }

    void chooserLayout()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Расчет экономической части"));
        // frameGeometry includes the title bar and borders, while the positions of the controls
        // below are relative to their parent.
        QCOMPARE(Form1->frameGeometry(), QRect(209, 118, 394, 213));
        QCOMPARE(WidgetTest::Caption(Form1->Label1), QStringLiteral("Выберите раздел:"));
        QCOMPARE(Form1->Label1->pos(), QPoint(56, 48));
        // pixelSize() is -1 for a font set in points, so this also holds the label to a size in
        // pixels.
        QCOMPARE(Form1->Label1->font().pixelSize(), 16);
        QCOMPARE(Form1->ComboBox1->geometry(), QRect(56, 80, 273, 21));
        QCOMPARE(Form1->Button1->geometry(), QRect(248, 136, 75, 25));
        QCOMPARE(Form1->Button1->text(), QStringLiteral("Открыть"));

        // The whole list is compared at once, so a missing, extra or moved entry fails here; each
        // would shift the indexes.
        QStringList items;
        for (int i = 0; i < Form1->ComboBox1->count(); ++i)
            items.append(Form1->ComboBox1->itemText(i));
        QCOMPARE(items, Entries);
        QCOMPARE(Form1->ComboBox1->maxVisibleItems(), 8);
    }

    void startsWithNoEntryAndTheListFocused()
    {
        // Checked before anything was typed: the state the start-up leaves.
        QCOMPARE(Form1->ComboBox1->ItemIndex(), -1);
        QCOMPARE(Form1->ComboBox1->currentText(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), Form1->ComboBox1);
        // Each key goes to whichever widget has the focus, so the two presses prove a closed ring:
        // list, button, list.
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->ComboBox1);
    }

    void noSelectionOpensNothing()
    {
        QCOMPARE(Form1->ComboBox1->ItemIndex(), -1);
        QVERIFY(!OpenChosen());
        // Opening a section disables the chooser; a click that opens nothing must not leave it
        // disabled.
        QVERIFY(Form1->isEnabled());
    }

    void typingThreeSelectsTheThirdEntry()
    {
        WidgetTest::Type(Form1->ComboBox1, QStringLiteral("3"));
        QCOMPARE(Form1->ComboBox1->ItemIndex(), 2);
        QCOMPARE(Form1->ComboBox1->currentText(), QStringLiteral("3. Расчет себестоимости"));
        // Only the "3" was typed. The completed rest is highlighted from position 1, so the next
        // key typed replaces it.
        QCOMPARE(Form1->ComboBox1->lineEdit()->selectionStart(), 1);
        QCOMPARE(Form1->ComboBox1->lineEdit()->selectedText(),
                 QStringLiteral(". Расчет себестоимости"));
        QVERIFY(!Form1->ComboBox1->view()->isVisible());
    }

    // An entry matches by its beginning, whatever the case, and then shows its own spelling. "1 "
    // fails because a full stop follows the digit in the entry, and "Расчет" because it stands
    // inside the entries, not at their start. With "3x" the "3" first selects index 2, then the
    // "x" replaces the highlighted rest and the index falls back to -1.
    void typedTextAndSelectedIndex_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << "1" << 0 << Entries[0];
        QTest::newRow("2.") << "2." << 1 << Entries[1];
        QTest::newRow("5. Расчет срока") << "5. Расчет срока" << 4 << Entries[4];
        QTest::newRow("lower case of a capital") << "2. расчет основной зп" << 1 << Entries[1];
        QTest::newRow("no sixth entry") << "6" << -1 << "6";
        QTest::newRow("blank after the digit") << "1 " << -1 << "1 ";
        QTest::newRow("a word of an entry") << "Расчет" << -1 << "Расчет";
        QTest::newRow("wrong after a match") << "3x" << -1 << "3x";
    }
    void typedTextAndSelectedIndex()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, shown);
        WidgetTest::Type(Form1->ComboBox1, typed);
        QCOMPARE(Form1->ComboBox1->ItemIndex(), index);
        QCOMPARE(Form1->ComboBox1->currentText(), shown);
        if (index == -1) QVERIFY(!OpenChosen());
    }

    // Deleting must not complete again: the "1" left here is the same text that selects the first
    // entry when it is typed.
    void backspaceLeavesNoEntrySelected()
    {
        WidgetTest::Type(Form1->ComboBox1, QStringLiteral("1"));
        QCOMPARE(Form1->ComboBox1->ItemIndex(), 0);
        WidgetTest::PressKey(Form1->ComboBox1, Qt::Key_Backspace);
        QCOMPARE(Form1->ComboBox1->ItemIndex(), -1);
        QCOMPARE(Form1->ComboBox1->currentText(), QStringLiteral("1"));
        QVERIFY(!OpenChosen());
        // Backspace with nothing highlighted removes the character before the caret.
        Form1->ComboBox1->SetItemIndex(0);
        // Moves the caret to the end with nothing highlighted, so Backspace takes one character
        // and not the whole text.
        Form1->ComboBox1->lineEdit()->end(false);
        WidgetTest::PressKey(Form1->ComboBox1, Qt::Key_Backspace);
        QCOMPARE(Form1->ComboBox1->ItemIndex(), -1);
        QCOMPARE(Form1->ComboBox1->currentText(), Entries[0].chopped(1));
        QVERIFY(!OpenChosen());
    }

    // While the section is open the chooser is disabled and takes no click;
    // afterwards it is enabled and active again with its focus back.
    void theFirstEntryOpensSectionOneModally()
    {
        WidgetTest::Type(Form1->ComboBox1, QStringLiteral("1"));
        // init left the focus in the list. Moving it to the button lets the last check tell a
        // restored focus from a default one.
        Form1->Button1->setFocus();
        QSignalSpy chooserClicks(Form1->Button1, &QPushButton::clicked);
        const bool opened = WidgetTest::WhileModal(
            Form2, [] { WidgetTest::Click(Form1->Button1); },
            [&] {
                QVERIFY(!Form1->isEnabled());
                QVERIFY(Form2->isEnabled());
                QTRY_COMPARE(QApplication::activeWindow(), Form2);
                // A second click on the chooser must not arrive.
                WidgetTest::Click(Form1->Button1);
                // On an enabled list this key would drop the index to -1, so an index still at 0
                // shows that the key was not taken.
                WidgetTest::PressKey(Form1->ComboBox1, Qt::Key_Backspace);
                QCOMPARE(Form1->ComboBox1->ItemIndex(), 0);
            });
        QVERIFY(opened);
        // The one click counted is the click that opened the section.
        QCOMPARE(chooserClicks.count(), 1);
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QTRY_COMPARE(QApplication::focusWidget(), Form1->Button1);
    }

    void sectionKeepsItsTextsBetweenOpenings()
    {
        Form1->ComboBox1->SetItemIndex(0);
        // The nine entries add up to the 66 expected below: 5 + 10 + 7 + 3 + 8 + 20 + 6 + 4 + 3.
        const QStringList entries = {"5", "10", "7", "3", "8", "20", "6", "4", "3"};
        QVERIFY(WidgetTest::WhileModal(
            Form2, [] { WidgetTest::Click(Form1->Button1); },
            [&] {
                const std::vector<Toolkit::TEdit*> fields =
                    WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer);
                for (std::size_t i = 0; i < fields.size(); ++i)
                    WidgetTest::Retype(fields[i], entries[static_cast<qsizetype>(i)]);
                WidgetTest::Click(Form2->Button1);
                QCOMPARE(WidgetTest::Caption(Form2->Label37), QStringLiteral("66"));
            }));
        // The entries cannot give 12345, so a calculation on opening would overwrite it and fail
        // the last check.
        LaborData.WorkDaysTotal = 12345;  // opening must not calculate
        QVERIFY(WidgetTest::WhileModal(
            Form2, [] { WidgetTest::Click(Form1->Button1); },
            [&] {
                QCOMPARE(WidgetTest::Text(Form2->Edit1), QStringLiteral("5"));
                QCOMPARE(WidgetTest::Text(Form2->Edit9), QStringLiteral("3"));
                QCOMPARE(WidgetTest::Caption(Form2->Label26), QStringLiteral("66"));
                QCOMPARE(WidgetTest::Caption(Form2->Label28), QStringLiteral("5"));
                QCOMPARE(WidgetTest::Caption(Form2->Label37), QStringLiteral("66"));
            }));
        QCOMPARE(LaborData.WorkDaysTotal, 12345);
    }

    // An error inside the open section: the box under the application title,
    // after OK the section is still the open modal window.
    void sectionErrorLeavesTheSectionOpen()
    {
        Form1->ComboBox1->SetItemIndex(0);
        // Declared outside the lambda because its contents are checked after the section has
        // closed.
        WidgetTest::ErrorBox box;
        QVERIFY(WidgetTest::WhileModal(
            Form2, [] { WidgetTest::Click(Form1->Button1); },
            [&] {
                box = WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Form2->Button1); });
                QVERIFY(Form2->isVisible());
                QVERIFY(Form2->IsModalShowing());
                QVERIFY(!Form1->isEnabled());
            }));
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("'' is not a valid integer value."));
        QCOMPARE(box.title, QString::fromStdString(Toolkit::Application->Title()));
        QCOMPARE(box.title, QStringLiteral("Unit1_test"));  // the first letter keeps its case
        QCOMPARE(box.icon, QMessageBox::Critical);
    }

    // Last: the system's close command to the main window, while Section 1 is
    // open, ends the section's modal showing and then the message loop.
    void closingTheMainWindowEndsTheProgram()
    {
        Form1->ComboBox1->SetItemIndex(0);
        WidgetTest::AllowModal sectionMayOpen(Form2);
        bool sectionOpened = false;
        // Starts as true, so the test fails if the line after the click is never reached.
        bool sectionOpenAfterClose = true;
        // The click that opens the section does not return until the section ends, so the close
        // has to come from a timer that fires meanwhile. It polls every 5 ms until the section is
        // up, then stops so that the close is sent once.
        QTimer whenOpen;
        whenOpen.setInterval(5);
        connect(&whenOpen, &QTimer::timeout, [&] {
            if (!Form2->IsModalShowing() || !Form2->isVisible()) return;
            whenOpen.stop();
            sectionOpened = true;
            Form1->windowHandle()->close();
        });
        // Queued before Run() and carried out once the message loop is turning, so the section
        // opens inside that loop.
        QTimer::singleShot(0, [&] {
            whenOpen.start();
            WidgetTest::Click(Form1->Button1);
            // Read as soon as the click returns, before the message loop ends: the section must
            // already be hidden by then.
            sectionOpenAfterClose = Form2->isVisible();
        });
        const int result = Toolkit::Application->Run();
        QCOMPARE(result, 0);
        QVERIFY(sectionOpened);
        QVERIFY(!sectionOpenAfterClose);
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form2->IsModalShowing());
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(Unit1Test, WidgetTest::MainWindow::FromTests)

#include "Unit1_test.moc"
