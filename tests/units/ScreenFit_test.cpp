// SPDX-License-Identifier: GPL-3.0-or-later
// The six windows on the screen the test runs on (ctest runs it on a
// 1920 x 1080 desktop, a 1366 x 768 laptop and 1920 x 1080 at 150 %, 1280 x
// 720 logical pixels at a pixel ratio of 1.5): a window whose stored frame fits keeps it;
// one that does not lies within the available area with its client area at
// the stored size, scrolled. In each section Tab reaches "Расчитать" and
// brings it into view, and Enter presses it.
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

struct Window {
    const char* name;
    Toolkit::TForm* (*form)();
    QRect stored;  // the outer frame the layout stores
    Toolkit::TButton* (*button)();
};

const Window Windows[] = {
    {"chooser",
     []() -> Toolkit::TForm* { return Form1; },
     {209, 118, 394, 213},
     [] { return Form1->Button1; }},
    {"labor intensity",
     []() -> Toolkit::TForm* { return Form2; },
     {247, 123, 600, 813},
     [] { return Form2->Button1; }},
    {"base salary",
     []() -> Toolkit::TForm* { return Form3; },
     {192, 114, 897, 855},
     [] { return Form3->Button1; }},
    {"cost",
     []() -> Toolkit::TForm* { return Form4; },
     {292, 221, 809, 515},
     [] { return Form4->Button1; }},
    {"savings",
     []() -> Toolkit::TForm* { return Form5; },
     {256, 207, 826, 699},
     [] { return Form5->Button1; }},
    {"payback",
     []() -> Toolkit::TForm* { return Form6; },
     {317, 311, 695, 497},
     []() -> Toolkit::TButton* { return nullptr; }},
};

QStringList Captions(Toolkit::TForm* form)
{
    QStringList captions;
    for (const QLabel* label : form->ClientArea()->findChildren<QLabel*>())
        captions << label->text();
    return captions;
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WidgetTest::CreateProgramWindows();
        const QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("screen %dx%d, available %dx%d, pixel ratio %.2f", screen->geometry().width(),
              screen->geometry().height(), screen->availableGeometry().width(),
              screen->availableGeometry().height(), screen->devicePixelRatio());
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
    }

    void windowFitsTheScreen_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 1; i < int(std::size(Windows)); ++i) QTest::newRow(Windows[i].name) << i;
    }
    void windowFitsTheScreen()
    {
        QFETCH(int, index);
        const Window& w = Windows[index];
        Toolkit::TForm* form = w.form();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QRect frame, client;
        QSize clientArea;
        bool buttonReached = false, buttonInView = false, pressed = false;
        QVERIFY(WidgetTest::WhileModal(
            form, [form] { form->ShowModal(); },
            [&] {
                QTRY_VERIFY(QApplication::activeWindow() == form);
                QTest::qWait(20);  // the frame is placed on the next turn
                frame = form->frameGeometry();
                client = form->geometry();
                clientArea = form->ClientArea()->size();
                Toolkit::TButton* button = w.button();
                if (button == nullptr) return;
                for (int i = 0; i < 60 && QApplication::focusWidget() != button; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                buttonReached = QApplication::focusWidget() == button;
                const QRect onWindow(button->mapTo(form, QPoint(0, 0)), button->size());
                buttonInView = form->rect().contains(onWindow);
                const QStringList before = Captions(form);
                const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox(
                    [button] { QTest::keyClick(button, Qt::Key_Return); });
                pressed = box.shown() || Captions(form) != before;
            }));
        const QSize margins = frame.size() - client.size();
        if (available.contains(w.stored)) {
            QCOMPARE(frame, w.stored);
        } else {
            QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(frame.x())
                                                               .arg(frame.y())
                                                               .arg(frame.width())
                                                               .arg(frame.height())));
            QCOMPARE(frame.size(), w.stored.size().boundedTo(available.size()));
        }
        // The controls keep their stored places in a client area of the stored size.
        QCOMPARE(clientArea, (w.stored.size() - margins).expandedTo(client.size()));
        if (w.button() != nullptr) {
            QVERIFY2(buttonReached, "Tab never reached the button");
            QVERIFY2(buttonInView, "the focused button is not in view");
            QVERIFY2(pressed, "Enter did not press the button");
        }
    }

    void chooserFitsToo()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::qWait(20);
        QVERIFY(available.contains(Form1->frameGeometry()));
        if (available.contains(Windows[0].stored))
            QCOMPARE(Form1->frameGeometry(), Windows[0].stored);
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(ScreenFitTest, WidgetTest::MainWindow::FromTests)

#include "ScreenFit_test.moc"
