// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows on a Wayland compositor (run by wayland_windows.sh,
// which reads the protocol they speak): the chooser with its menu, a section
// opened over it, and the error box of a calculation over the section, each
// photographed while it is up; an error box minimised comes back. On a screen as tall as the
// output, a fitted section still leaves room for a panel.
#include "session/MainMenu.h"
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// weston-screenshooter photographs the whole output into the folder the
// script names, as NAME.png.
void Photograph(const QString& name)
{
    const QString folder = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QTest::qWait(300);  // the frames drawn and shown
    QDir dir(folder);
    const QStringList before = dir.entryList({QStringLiteral("wayland-screenshot-*.png")});
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    QVERIFY(shooter.waitForFinished(10000));
    for (const QString& file : dir.entryList({QStringLiteral("wayland-screenshot-*.png")})) {
        if (before.contains(file)) continue;
        dir.remove(name + QStringLiteral(".png"));
        QVERIFY(dir.rename(file, name + QStringLiteral(".png")));
    }
}

}  // namespace

class WaylandWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QGuiApplication::setDesktopFileName(QStringLiteral("org.veltrano.Veltrano"));
        WidgetTest::CreateProgramWindows();
        MainMenu::Install(Form1);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void aSectionAndItsErrorBoxOpenOverTheirWindows()
    {
        QWindow* sectionParent = nullptr;
        QWindow* boxParent = nullptr;
        QSize sectionFrame;
        QVERIFY(WidgetTest::WhileModal(
            Form3, [] { Form3->ShowModal(); },
            [&] {
                QVERIFY(QTest::qWaitForWindowExposed(Form3));
                QTest::qWait(100);
                sectionParent = Form3->windowHandle()->transientParent();
                sectionFrame = Form3->frameGeometry().size();
                Photograph(QStringLiteral("section"));
                const WidgetTest::ErrorBox box =
                    WidgetTest::ExpectErrorBox([] { Form3->Button1->click(); },
                                               [&](QMessageBox* shown) {
                                                   QVERIFY(QTest::qWaitForWindowExposed(shown));
                                                   boxParent =
                                                       shown->windowHandle()->transientParent();
                                                   Photograph(QStringLiteral("error-box"));
                                               });
                QCOMPARE(box.count, 1);
            }));
        QCOMPARE(sectionParent, Form1->windowHandle());
        QCOMPARE(boxParent, Form3->windowHandle());
        // The output is 768 pixels tall at scale 1; the section is stored 855 tall.
        const QRect output = QGuiApplication::primaryScreen()->geometry();
        qInfo("output %dx%d, section frame %dx%d", output.width(), output.height(),
              sectionFrame.width(), sectionFrame.height());
        QVERIFY(sectionFrame.height() <= output.height() - 32);
    }

    // The decoration's minimise button sends the box away for good on
    // Wayland: it comes back as a new window over the chooser.
    void aMinimisedErrorBoxComesBack()
    {
        Toolkit::ErrorBox box(QStringLiteral("Veltrano"), QStringLiteral("Сообщение."), Form1);
        WidgetTest::AllowModal allow(&box);
        bool back = false;
        QWindow* parent = nullptr;
        QTimer::singleShot(300, &box, [&] {
            box.windowHandle()->setWindowState(Qt::WindowMinimized);
            QTimer::singleShot(500, &box, [&] {
                back = box.isVisible() && !box.isMinimized();
                parent = box.windowHandle()->transientParent();
                Photograph(QStringLiteral("box-after-minimise"));
                box.button(QMessageBox::Ok)->click();
            });
        });
        box.Run();
        QVERIFY(back);
        QCOMPARE(parent, Form1->windowHandle());
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(WaylandWindowsTest, WidgetTest::MainWindow::FromTests)

#include "WaylandWindows_test.moc"
