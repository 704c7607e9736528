// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WidgetTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <vector>

namespace WidgetTest {

namespace {

// A modal window is expected while some helper is waiting for it.
using Expectation = std::function<bool(QWidget*)>;

// The list holds addresses, not copies: each entry belongs to the ExpectationScope or AllowModal
// that added it and must be erased before that object goes.
std::vector<const Expectation*>& Expectations()
{
    static std::vector<const Expectation*> expectations;
    return expectations;
}

// Keeps one expectation registered for a block. Removal is by address, so nested scopes may end in
// any order; a copy would hold its function at an address that was never registered, hence no
// copying.
class ExpectationScope {
public:
    explicit ExpectationScope(Expectation expectation) : expectation_(std::move(expectation))
    {
        Expectations().push_back(&expectation_);
    }
    ~ExpectationScope() { std::erase(Expectations(), &expectation_); }
    ExpectationScope(const ExpectationScope&) = delete;
    ExpectationScope& operator=(const ExpectationScope&) = delete;

private:
    Expectation expectation_;
};

// One matching expectation is enough, so a helper running inside another adds to what is allowed
// and does not replace it.
bool IsExpected(QWidget* window)
{
    for (const Expectation* expectation : Expectations()) {
        if ((*expectation)(window)) return true;
    }
    return false;
}

// Closes a modal window so that its nested loop ends.
void CloseModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->done(QDialog::Rejected);
    } else {
        window->close();
    }
}

void DismissWithOk(QMessageBox* box)
{
    // Clicking the real button lets the box record it as the one clicked; a box without OK is
    // still ended, with the same result code.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->done(QMessageBox::Ok);
    }
}

QString Describe(QWidget* window)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
}

// Counts over the whole process and is never reset, so a test that cares compares the values
// before and after.
int unexpectedModalWindows = 0;

// A message box or dialog in its modal loop, else the innermost form shown
// modally (the one still enabled).
QWidget* CurrentModalWindow()
{
    // When Qt itself reports a modal widget, that answer is final: if it is hidden, the forms
    // below are not searched.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->isVisible() ? modal : nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<Toolkit::TForm*>(window);
        if (form != nullptr && form->IsModalShowing() && form->isVisible() && form->isEnabled())
            return form;
    }
    return nullptr;
}

// Looks every 50 ms for a modal window nobody expects. The timer also fires inside nested event
// loops, which is how it can act while the test function is blocked in one.
class Watchdog : public QObject {
public:
    Watchdog()
    {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
        timer_.start();
    }

private:
    void Check()
    {
        QWidget* modal = CurrentModalWindow();
        if (modal == nullptr || IsExpected(modal)) return;
        ++unexpectedModalWindows;
        const QString message = QStringLiteral("The watchdog closed an unexpected modal window: %1")
                                    .arg(Describe(modal));
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Describe() gives only the class and the title, so the text of a message box is
            // logged separately.
            qWarning("%s: %s", qPrintable(message), qPrintable(box->text()));
        }
        // A failure needs a running test function to belong to; outside one, only a warning is
        // possible. qFail is called directly because the QFAIL macro would return before the
        // window is closed.
        if (QTest::currentTestFunction() != nullptr) {
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        } else {
            qWarning("%s", qPrintable(message));
        }
        CloseModal(modal);
    }

    QTimer timer_;
};

// The placeholder main window: the first form, never shown.
class PlaceholderMainForm : public Toolkit::TForm {
public:
    PlaceholderMainForm() { setWindowTitle(QStringLiteral("Placeholder main window")); }
};

}  // namespace

int RunTests(const std::function<int(int, char**)>& runTestObject, int argc, char** argv,
             MainWindow mainWindow)
{
    // Has to precede the application object, since Qt picks its platform when that is constructed.
    // A platform set from outside, such as wayland, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program computes in the user's locale; tests set their own where it matters.
    Toolkit::TApplication application(argc, argv);
    if (mainWindow == MainWindow::Placeholder) {
        PlaceholderMainForm* placeholder = nullptr;
        // Created before any test code runs, so it is the first form and takes the main window's
        // place.
        application.CreateForm(placeholder);
    }
    // Declared after the application because its timer needs one, and so destroyed before it.
    Watchdog watchdog;
    return runTestObject(argc, argv);
}

bool ShowAndActivate(Toolkit::TForm* form)
{
    form->show();
    form->raise();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

// Qt Test's own typing knows only ASCII; other characters arrive as a key
// whose code is the character's capital, with the character as its text.
void Type(QWidget* target, const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // Printable ASCII, from space to '~', goes through keyClick. A Cyrillic 'ж' (U+0436) is
        // sent below as key 0x0416, its capital, with "ж" as the text.
        if (code >= 0x20 && code < 0x7f) {
            QTest::keyClick(target, char(code));
            continue;
        }
        const auto key = Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, target, key, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, QString(character), Qt::NoModifier);
    }
}

void Retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    // Typing an empty text would send no key and leave the selected old text in place, hence
    // Delete.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        Type(field, text);
    }
}

void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(target, key, modifiers);
}

// Through the window, as the platform delivers a click: a window that a modal
// one blocks, or a disabled control, does not get it.
void Click(QAbstractButton* button)
{
    QWidget* window = button->window();
    // The click goes to the native window, so the button's centre is mapped to window coordinates;
    // the window must have been shown, or it has no handle yet.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window, button->rect().center()));
}

QString Caption(const QLabel* label)
{
    return label->text();
}

QStringList Captions(std::initializer_list<const QLabel*> labels)
{
    QStringList captions;
    for (const QLabel* label : labels) captions.append(label->text());
    return captions;
}

QString Text(const QLineEdit* field)
{
    return field->text();
}

// The action usually blocks in the box's own loop, so the work is done by a timer firing inside
// that loop. Once the box is dismissed the action goes on, and may open another.
ErrorBox ExpectErrorBox(const std::function<void()>& action,
                        const std::function<void(QMessageBox*)>& whileShown)
{
    ErrorBox record;
    QPointer<QMessageBox> handled;
    bool inWhileShown = false;
    // While `whileShown` runs, a second box is unexpected: nobody would dismiss it.
    ExpectationScope expected([&](QWidget* window) {
        return qobject_cast<QMessageBox*>(window) != nullptr &&
               (!inWhileShown || window == handled);
    });
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box already handled is skipped on later ticks and so counted once. The QPointer
        // becomes null when that box is destroyed, so a new box at the same address still counts.
        if (box == nullptr || !box->isVisible() || box == handled) return;
        handled = box;
        // The old count is tested: the first box sees 0 and is recorded, a second sees 1 and is
        // only dismissed, leaving count at 2.
        if (record.count++ == 0) {
            record.text = box->text();
            record.title = box->windowTitle();
            record.icon = box->icon();
            for (QAbstractButton* button : box->buttons()) record.buttons.append(button->text());
            record.standardButtons = box->standardButtons();
            record.textFormat = box->textFormat();
            record.modality = box->windowModality();
            if (whileShown) {
                inWhileShown = true;
                whileShown(box);
                inWhileShown = false;
            }
        }
        DismissWithOk(box);
    });
    poll.start();
    action();
    poll.stop();
    return record;
}

bool WhileModal(Toolkit::TForm* form, const std::function<void()>& open,
                const std::function<void()>& inside)
{
    // Only the form itself is expected. A message box opened by `inside` needs its own helper,
    // such as ExpectErrorBox, or the watchdog closes it and fails the test.
    ExpectationScope expected([form](QWidget* window) { return window == form; });
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!form->IsModalShowing() || !form->isVisible()) return;
        // Stopped before `inside` runs, so that it runs once even if the form is still up
        // afterwards.
        poll.stop();
        opened = true;
        // Activation may lag on some platforms; `inside` checks what it needs.
        (void)QTest::qWaitForWindowActive(form, 1000);
        inside();
        // `inside` may have closed the form already; otherwise closing it here ends the modal loop
        // and lets open() return.
        if (form->isVisible()) form->close();
    });
    poll.start();
    open();
    poll.stop();
    if (!opened) {
        QTest::qFail(qPrintable(QStringLiteral("%1 did not open modally").arg(Describe(form))),
                     __FILE__, __LINE__);
    }
    return opened;
}

bool OpensModalWindow(const std::function<void()>& action)
{
    bool opened = false;
    // Accepts every window, so the watchdog neither counts nor fails what this helper closes
    // itself.
    ExpectationScope expected([](QWidget*) { return true; });
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = CurrentModalWindow();
        if (modal == nullptr) return;
        opened = true;
        // The timer keeps running, so windows the action opens one after another are each closed.
        CloseModal(modal);
    });
    poll.start();
    action();
    // A window opened by a queued call shows up only once events run.
    QTest::qWait(20);
    poll.stop();
    return opened;
}

// The window's address is only compared, never followed, so the window may be destroyed before
// this object.
AllowModal::AllowModal(QWidget* window)
    : expectation_([window](QWidget* modal) { return modal == window; })
{
    Expectations().push_back(&expectation_);
}

AllowModal::~AllowModal()
{
    std::erase(Expectations(), &expectation_);
}

int UnexpectedModalWindows()
{
    return unexpectedModalWindows;
}

}  // namespace WidgetTest
