// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style defers reading the menu bar's overflow picture: the
// main window with its menu is built and shown without any image format
// plugin, and the picture, once drawn, is the style's own. Its own process,
// so that nothing read an image before.
#include "session/MainMenu.h"
#include "session/MenuBarStyle.h"
#include "support/WidgetTest.h"
#include "units/Unit1.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

bool ImageFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return true;  // cannot tell: fail
    return maps.readAll().contains("/imageformats/");
}

QImage Pixels(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QStyle* UnderlyingStyle()
{
    return static_cast<QProxyStyle*>(QApplication::style())->baseStyle();
}

QMenuBar* Bar()
{
    return Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu"));
}

}  // namespace

class MenuBarStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!ImageFormatPluginLoaded());
        MenuBarStyle::Install();
        Toolkit::Application->CreateForm(Form1);
        MainMenu::Install(Form1);
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
        QVERIFY(Bar() != nullptr);
        // The main window with its menu shows without image plugins: checked
        // here, before any test reads a picture.
        QTest::qWait(50);  // the first frames
        QVERIFY(!ImageFormatPluginLoaded());
    }

    void theStyleIsTheProgramsOwn()
    {
        QVERIFY(dynamic_cast<MenuBarStyle*>(QApplication::style()) != nullptr);
    }

    // It leaves the window narrow, and the other tests need no width.
    void aTooNarrowWindowShowsTheStylesOwnOverflowPicture()
    {
        auto* overflow = Bar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow != nullptr);
        QVERIFY(!overflow->isVisible());
        Form1->resize(40, Form1->height());
        QTRY_VERIFY(overflow->isVisible());
        QVERIFY(!overflow->icon().isNull());
        const QIcon own =
            UnderlyingStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QCOMPARE(overflow->icon().availableSizes(), own.availableSizes());
        for (int side : {8, 16, 32}) QCOMPARE(Pixels(overflow->icon(), side), Pixels(own, side));
        // What the button draws is that picture.
        QCOMPARE(overflow->grab().toImage().convertToFormat(QImage::Format_ARGB32), [&] {
            QToolButton plain;
            plain.setStyle(UnderlyingStyle());
            plain.setAutoRaise(overflow->autoRaise());
            plain.setIcon(own);
            plain.setIconSize(overflow->iconSize());
            plain.resize(overflow->size());
            plain.setPalette(overflow->palette());
            return plain.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        }());
    }

    void everyOtherIconIsTheStylesOwn()
    {
        const QStyle::StandardPixmap others[] = {
            QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
            QStyle::SP_DialogOkButton,     QStyle::SP_DirIcon,
            QStyle::SP_FileIcon,           QStyle::SP_ToolBarVerticalExtensionButton,
        };
        for (QStyle::StandardPixmap which : others) {
            const QIcon icon = QApplication::style()->standardIcon(which);
            const QIcon own = UnderlyingStyle()->standardIcon(which);
            QCOMPARE(icon.availableSizes(), own.availableSizes());
            QCOMPARE(Pixels(icon, 16), Pixels(own, 16));
        }
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(MenuBarStyleTest, WidgetTest::MainWindow::FromTests)

#include "MenuBarStyle_test.moc"
