// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the widget tests: the program's application object on the
// offscreen platform, helpers that type, click and read captions like a user,
// the error box caught and dismissed, modal windows driven from inside their
// nested loops, and a watchdog that fails a test meeting an unexpected modal
// window instead of hanging in its loop.
#pragma once

#include "toolkit/Toolkit.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <initializer_list>

namespace WidgetTest {

// ---- Running the tests ----------------------------------------------------------

enum class MainWindow {
    // The fixture creates an empty main window first, so that every window the
    // tests create is a section window and closing it never ends the program.
    Placeholder,
    // The tests create the main window themselves (the first form created).
    FromTests,
};

// Sets QT_QPA_PLATFORM=offscreen unless the environment chose a platform,
// creates the program's TApplication, starts the watchdog and runs the test
// object's functions. Use it through VELTRANO_WIDGET_TEST_MAIN.
int RunTests(const std::function<int(int, char**)>& runTestObject, int argc, char** argv,
             MainWindow mainWindow);

// ---- Acting like a user ------------------------------------------------------

// Shows a window (not modally), activates it and waits until it is active.
bool ShowAndActivate(Toolkit::TForm* form);

// Types the text at the caret, key by key.
void Type(QWidget* target, const QString& text);
// Selects the whole text of a field and types the new one over it (an empty
// text clears the field with Delete).
void Retype(QLineEdit* field, const QString& text);
void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left mouse click in the middle of the button.
void Click(QAbstractButton* button);

QString Caption(const QLabel* label);
QStringList Captions(std::initializer_list<const QLabel*> labels);
QString Text(const QLineEdit* field);

// ---- The error box -------------------------------------------------------------

struct ErrorBox {
    int count = 0;  // how many boxes appeared while the action ran
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // the captions of its buttons
    QMessageBox::StandardButtons standardButtons = QMessageBox::NoButton;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    bool shown() const { return count > 0; }
};

// Runs the action; every message box that appears meanwhile (modal, in its own
// nested loop) is recorded (the first one's details) and dismissed with its OK
// button. `whileShown`, when given, runs while the first box is on the screen.
ErrorBox ExpectErrorBox(const std::function<void()>& action,
                        const std::function<void(QMessageBox*)>& whileShown = {});

// ---- Modal windows -----------------------------------------------------------

// Runs `open` (which ends in form->ShowModal(), e.g. a click on the chooser's
// button); once the form is the open modal window, runs `inside` within its
// nested loop and then closes the form by its close command. Returns whether
// the form opened; when `open` returns without opening it, the test fails.
bool WhileModal(Toolkit::TForm* form, const std::function<void()>& open,
                const std::function<void()>& inside);

// Runs the action and reports whether any modal window (a form or a message
// box) opened meanwhile; one that did is closed at once.
bool OpensModalWindow(const std::function<void()>& action);

// ---- The watchdog -------------------------------------------------------------

// While it lives, the watchdog leaves the given window alone when it is modal:
// for tests that drive a modal window their own way.
class AllowModal {
public:
    explicit AllowModal(QWidget* window);
    // Every modal window the test tells by `expected`.
    explicit AllowModal(std::function<bool(QWidget*)> expected);
    ~AllowModal();
    AllowModal(const AllowModal&) = delete;
    AllowModal& operator=(const AllowModal&) = delete;

private:
    std::function<bool(QWidget*)> expectation_;
};

// How many unexpected modal windows the watchdog has closed so far.
int UnexpectedModalWindows();

}  // namespace WidgetTest

#define VELTRANO_WIDGET_TEST_MAIN_WITH(TestClass, mainWindow)                                      \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return WidgetTest::RunTests(                                                               \
            [](int testArgc, char** testArgv) {                                                    \
                TestClass tests;                                                                   \
                return QTest::qExec(&tests, testArgc, testArgv);                                   \
            },                                                                                     \
            argc, argv, mainWindow);                                                               \
    }

#define VELTRANO_WIDGET_TEST_MAIN(TestClass)                                                       \
    VELTRANO_WIDGET_TEST_MAIN_WITH(TestClass, WidgetTest::MainWindow::Placeholder)
