// SPDX-License-Identifier: GPL-3.0-or-later
// The error box on real widgets, at the screen scale the test runs at (ctest
// runs it at 100 % and at 200 %): a long unbroken message shown whole within
// the screen, Ctrl+C copying the message, the typed text kept from
// reordering the box's words, a dialog's title-bar buttons, a long message
// scrolled from the keyboard, the window it belongs to and a stop sign drawn
// at the screen's pixel ratio.
#include "support/WidgetTest.h"

#include "toolkit/ErrorBox.h"
#include "toolkit/internal/ErrorIcon.h"
#include "toolkit/internal/MessageView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

using Toolkit::Internal::MessageView;

namespace {

QString Rejection(const QString& typed)
{
    return QLatin1Char('\'') + typed + QStringLiteral("' is not a valid floating point value.");
}

// Reports the error through the application and runs `inside` while its box is up.
WidgetTest::ErrorBox Report(const QString& message, const std::function<void(QMessageBox*)>& inside)
{
    return WidgetTest::ExpectErrorBox(
        [&] {
            Toolkit::Application->Guard([&] { throw std::runtime_error(message.toStdString()); });
        },
        inside);
}

const MessageView* ViewOf(QMessageBox* box)
{
    return box->findChild<MessageView*>();
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    // 3,000 letters and 200 digits without a blank: every character is on a
    // line of the view, no line wider than the view, the box within the screen.
    void unbrokenTextIsShownWhole_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("3,000 letters") << Rejection(QString(3000, QLatin1Char('x')));
        QTest::newRow("200 digits") << Rejection(QString(200, QLatin1Char('7')));
    }
    void unbrokenTextIsShownWhole()
    {
        QFETCH(QString, message);
        const WidgetTest::ErrorBox box = Report(message, [&](QMessageBox* shown) {
            const MessageView* view = ViewOf(shown);
            QVERIFY(view != nullptr && view->isVisible());
            QCOMPARE(view->Message(), message);
            QVERIFY(view->LineCount() > 1);
            const QFontMetrics metrics(view->font());
            const int room = view->viewport()->width();
            QString all;
            for (int i = 0; i < view->LineCount(); ++i) {
                QVERIFY2(metrics.horizontalAdvance(view->Line(i)) <= room,
                         qPrintable(QString::number(i)));
                all += view->Line(i);
            }
            all.remove(QChar(u'\u2068'));
            all.remove(QChar(u'\u2069'));
            QCOMPARE(all, message);
            // Every line can be brought into view: all of them fit, or it scrolls.
            const int total = view->LineCount() * metrics.lineSpacing();
            QVERIFY(total <= view->viewport()->height() ||
                    view->verticalScrollBar()->maximum() >= total - view->viewport()->height());
            QVERIFY(shown->screen()->availableGeometry().contains(shown->frameGeometry()));
        });
        QCOMPARE(box.count, 1);
    }

    void ctrlCCopiesTheMessage()
    {
        const QString message = Rejection(QStringLiteral("\u202E12,5"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // As a user presses it: to the box's control with the focus (its OK button).
        Report(message, [](QMessageBox* shown) {
            QWidget* focused = shown->focusWidget() != nullptr ? shown->focusWidget() : shown;
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        });
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
    }

    // The message keeps its characters; the view shows the typed part as an
    // isolate with its override visible, so the words after it stay in order.
    void typedDirectionControlsCannotReorderTheWords()
    {
        const QString message = Rejection(QStringLiteral("\u202E12,5"));
        const WidgetTest::ErrorBox box = Report(message, [](QMessageBox* shown) {
            const MessageView* view = ViewOf(shown);
            QVERIFY(view != nullptr);
            QString drawn;
            for (int i = 0; i < view->LineCount(); ++i) drawn += view->Line(i);
            QCOMPARE(drawn,
                     QStringLiteral("'\u2068<U+202E>12,5\u2069' is not a valid floating point "
                                    "value."));
        });
        QCOMPARE(box.text, message);
    }

    void isADialogWithoutMinimiseOrMaximise()
    {
        Report(QStringLiteral("x"), [](QMessageBox* shown) {
            const Qt::WindowFlags flags = shown->windowFlags();
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(flags.testFlag(Qt::WindowTitleHint));
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        });
    }

    // A message longer than the box is reached by Tab and scrolled from the
    // keyboard; one that fits leaves Tab on OK.
    void aLongMessageScrollsFromTheKeyboard()
    {
        const QString longMessage = Rejection(QStringLiteral("слово ").repeated(200000));
        Report(longMessage, [](QMessageBox* shown) {
            auto* view = const_cast<MessageView*>(ViewOf(shown));
            QScrollBar* bar = view->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QWidget* ok = shown->button(QMessageBox::Ok);
            QTRY_COMPARE(QApplication::focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
            const struct {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                int expected;  // -1: down from the top by less than a page; -2: a page
            } steps[] = {
                {Qt::Key_Down, Qt::NoModifier, -1},          {Qt::Key_Up, Qt::NoModifier, 0},
                {Qt::Key_PageDown, Qt::NoModifier, -2},      {Qt::Key_PageUp, Qt::NoModifier, 0},
                {Qt::Key_End, Qt::ControlModifier, 1 << 30}, {Qt::Key_Home, Qt::ControlModifier, 0},
                {Qt::Key_End, Qt::NoModifier, 1 << 30},      {Qt::Key_Home, Qt::NoModifier, 0},
            };
            for (const auto& step : steps) {
                QTest::keyClick(view, step.key, step.modifiers);
                const int value = bar->value();
                if (step.expected == -1)
                    QVERIFY(value > 0 && value < bar->pageStep());
                else if (step.expected == -2)
                    QCOMPARE(value, bar->pageStep());
                else
                    QCOMPARE(value, std::min(step.expected, bar->maximum()));
            }
            QTest::keyClick(view, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
        });
        Report(Rejection(QStringLiteral("x")), [](QMessageBox* shown) {
            QWidget* ok = shown->button(QMessageBox::Ok);
            QTRY_COMPARE(QApplication::focusWidget(), ok);
            QCOMPARE(ViewOf(shown)->focusPolicy(), Qt::NoFocus);
            QTest::keyClick(ok, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
        });
    }

    // The box belongs to the window it reports on, the active one, and opens
    // over it; with none active, to the main window when it is shown.
    void belongsToTheWindowItReportsOn()
    {
        Toolkit::TForm* main = Toolkit::Application->MainForm();
        QVERIFY(WidgetTest::ShowAndActivate(main));
        QWidget* owner = nullptr;
        Report(QStringLiteral("x"), [&](QMessageBox* shown) { owner = shown->parentWidget(); });
        QCOMPARE(owner, static_cast<QWidget*>(main));

        QWidget section;
        section.setWindowTitle(QStringLiteral("раздел"));
        section.setGeometry(300, 100, 500, 400);
        section.show();
        section.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &section);
        QRect frame;
        Report(QStringLiteral("x"), [&](QMessageBox* shown) {
            owner = shown->parentWidget();
            frame = shown->geometry();
        });
        QCOMPARE(owner, &section);
        QVERIFY(section.geometry().contains(frame.center()));
        // Closed, the box gave the activation back to the section.
        QTRY_COMPARE(QApplication::activeWindow(), &section);

        section.hide();
        main->hide();
        QTRY_VERIFY(QApplication::activeWindow() == nullptr);
        Report(QStringLiteral("x"), [&](QMessageBox* shown) { owner = shown->parentWidget(); });
        QCOMPARE(owner, nullptr);
    }

    // Minimised (Qt draws the button on Wayland, and nothing brings such a
    // window back there), the box opens again and waits for OK.
    void aMinimisedBoxOpensAgain()
    {
        Toolkit::ErrorBox box(QStringLiteral("Заголовок"), QStringLiteral("Сообщение."));
        WidgetTest::AllowModal allow(&box);
        bool minimised = false, back = false;
        QTimer::singleShot(100, &box, [&] {
            box.windowHandle()->setWindowState(Qt::WindowMinimized);
            minimised = true;
            QTimer::singleShot(200, &box, [&] {
                back = box.isVisible() && !box.isMinimized() &&
                       !(box.windowHandle()->windowStates() & Qt::WindowMinimized);
                box.button(QMessageBox::Ok)->click();
            });
        });
        box.Run();
        QVERIFY(minimised);
        QVERIFY(back);
        QVERIFY(!box.isVisible());
    }

    // The icon holds as many pixels as the screen shows it with, and they are
    // the drawn stop sign at that size, not the style's small bitmap scaled.
    void iconIsDrawnAtTheScreensPixelRatio()
    {
        const WidgetTest::ErrorBox box = Report(QStringLiteral("x"), [](QMessageBox* shown) {
            const auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
            QVERIFY(label != nullptr);
            const QPixmap pixmap = label->pixmap();
            const qreal ratio = shown->devicePixelRatio();
            const int size =
                shown->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, shown);
            qInfo("pixel ratio %.2f, icon %d px, pixmap %dx%d at %.2f", ratio, size, pixmap.width(),
                  pixmap.height(), pixmap.devicePixelRatio());
            QCOMPARE(pixmap.devicePixelRatio(), ratio);
            QCOMPARE(pixmap.width(), qCeil(size * ratio));
            QCOMPARE(pixmap.toImage(), Toolkit::Internal::ErrorIcon::Pixmap(size, ratio).toImage());
        });
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
};

VELTRANO_WIDGET_TEST_MAIN(ErrorBoxTest)

#include "ErrorBox_test.moc"
