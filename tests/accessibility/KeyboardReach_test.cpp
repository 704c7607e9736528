// SPDX-License-Identifier: GPL-3.0-or-later
// The section windows from the keyboard on screens too small for them (ctest
// runs it on a 1366 x 768 laptop, 1920 x 1080 at 150 % and at 200 %): no
// sideways scrolling while the controls fit across; Tab brings every control
// into view with the label heading its row; a focused formula panel's caret
// moves by the arrows, the page keys, Ctrl+Home and Ctrl+End, and the window
// follows it to the panel's last line and back.
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Pairs a section's name with two functions instead of two pointers, so that Form2 to Form6 are
// read when a test asks for them, after initTestCase has created the windows, and not when the
// table itself is set up.
struct Section {
    const char* name;
    Toolkit::TForm* (*form)();
    Toolkit::TRichEdit* (*panel)();
};

// Each form lambda casts to TForm* because a lambda converts to a function pointer only if its
// return type matches exactly; a pointer to the form's own class would not compile here.
const Section SectionWindows[] = {
    {"labor intensity", [] { return static_cast<Toolkit::TForm*>(Form2); },
     [] { return Form2->RichEdit1; }},
    {"base salary", [] { return static_cast<Toolkit::TForm*>(Form3); },
     [] { return Form3->RichEdit1; }},
    {"cost", [] { return static_cast<Toolkit::TForm*>(Form4); }, [] { return Form4->RichEdit1; }},
    {"savings", [] { return static_cast<Toolkit::TForm*>(Form5); },
     [] { return Form5->RichEdit1; }},
    {"payback", [] { return static_cast<Toolkit::TForm*>(Form6); },
     [] { return Form6->RichEdit1; }},
};

// The callers use the result without a null check, so a form needs a scroll area as its direct
// child.
QScrollArea* Scroller(Toolkit::TForm* form)
{
    return form->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

// What of the client area the window shows, in the client area's coordinates.
QRect InView(Toolkit::TForm* form)
{
    // Scrolling moves the client area under the viewport, so the viewport's corner maps to the
    // scrolled distance: a viewport of 800 x 600 scrolled down by 200 gives the rectangle (0, 200)
    // of 800 x 600. The client area has to lie inside the viewport for mapFrom to work.
    QScrollArea* scroller = Scroller(form);
    return QRect(form->ClientArea()->mapFrom(scroller->viewport(), QPoint(0, 0)),
                 scroller->viewport()->size());
}

// Maps through all the parents in between, since geometry() counts from the direct parent and
// would be wrong for a focused widget nested deeper.
QRect PlaceOf(Toolkit::TForm* form, const QWidget* control)
{
    return QRect(control->mapTo(form->ClientArea(), QPoint(0, 0)), control->size());
}

int ControlsRight(Toolkit::TForm* form)
{
    int right = 0;
    // QRect::right() is the last pixel inside, hence the + 1: a control at x = 10, 100 wide, ends
    // at 109 and gives 110, which compares directly with a viewport width. With no control shown
    // the result is 0.
    for (const QWidget* control :
         form->ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden()) right = std::max(right, control->geometry().right() + 1);
    return right;
}

// The leftmost label on the control's row, level with its middle.
const QLabel* RowHeading(Toolkit::TForm* form, const QWidget* control)
{
    const QRect own = PlaceOf(form, control);
    const QLabel* heading = nullptr;
    for (const QLabel* label :
         form->ClientArea()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        // The label must end left of the control and cross its middle line. For a control at y =
        // 100, 20 high, the middle is 109: a label from 102 to 115 counts, one from 80 to 99
        // belongs to the row above. With no match the result is null, and the caller skips the
        // heading check.
        if (place.right() >= own.left() || place.top() > own.center().y() ||
            place.bottom() < own.center().y())
            continue;
        if (heading == nullptr || place.left() < heading->x()) heading = label;
    }
    return heading;
}

QRect CaretOf(Toolkit::TForm* form, const Toolkit::TRichEdit* panel)
{
    // cursorRect() counts from the panel's own viewport, which scrolls separately from the window;
    // mapping its corner to the client area makes it comparable with InView.
    const QRect caret = panel->cursorRect();
    return QRect(panel->viewport()->mapTo(form->ClientArea(), caret.topLeft()), caret.size());
}

}  // namespace

class KeyboardReachTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WidgetTest::CreateProgramWindows();
        // The payback section computes as it shows: a cost and savings to divide.
        CostData.CostTotal = 1000;
        OldCostData.Savings = 400;
        const QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("available %dx%d at a pixel ratio of %.2f", screen->availableGeometry().width(),
              screen->availableGeometry().height(), screen->devicePixelRatio());
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
    }

    // Qt Test runs private slots as tests except those ending in _data, so this one serves just as
    // the table that both tests share.
    void sections_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(SectionWindows)); ++i)
            QTest::newRow(SectionWindows[i].name) << i;
    }

    // Sideways only when the controls reach past what the window shows; Tab
    // then never leaves a control, or the label heading its row, out of view.
    void tabShowsEveryControlWithItsRowHeading_data() { sections_data(); }
    void tabShowsEveryControlWithItsRowHeading()
    {
        QFETCH(int, index);
        Toolkit::TForm* form = SectionWindows[index].form();
        // Faults are gathered and judged after the window has closed, so one run lists them
        // together. A QVERIFY inside the lambda returns from the lambda, not from the test.
        QStringList faults;
        QVERIFY(WidgetTest::WhileModal(
            form, [form] { form->ShowModal(); },
            [&] {
                QTRY_VERIFY(QApplication::activeWindow() == form);
                QTest::qWait(20);  // the frame is placed on the next turn
                QScrollArea* scroller = Scroller(form);
                const bool fitsAcross = ControlsRight(form) <= scroller->viewport()->width();
                if (fitsAcross && scroller->horizontalScrollBar()->isVisible())
                    faults << QStringLiteral("a horizontal scroll bar, though the controls fit");
                QTRY_VERIFY(QApplication::focusWidget() != nullptr);
                QWidget* first = QApplication::focusWidget();
                for (int i = 0; i < 80; ++i) {
                    QWidget* focus = QApplication::focusWidget();
                    QVERIFY(focus != nullptr && form->ClientArea()->isAncestorOf(focus));
                    const QRect view = InView(form);
                    const QRect place = PlaceOf(form, focus);
                    // A control larger than the view cannot be contained in it however the window
                    // scrolls, so it is excused.
                    if (!view.contains(place) && place.height() <= view.height() &&
                        place.width() <= view.width())
                        faults << QStringLiteral("control at %1,%2 out of view")
                                      .arg(place.x())
                                      .arg(place.y());
                    const QLabel* heading = RowHeading(form, focus);
                    // Heading and control are required together only if both fit across: with a
                    // heading at x = 0, a control ending at 950 and a view 900 wide, one of them
                    // has to be cut off.
                    if (heading != nullptr &&
                        place.united(heading->geometry()).width() <= view.width() &&
                        !view.contains(heading->geometry()))
                        faults << QStringLiteral("the heading of the row at %1 out of view")
                                      .arg(place.y());
                    if (fitsAcross && scroller->horizontalScrollBar()->value() != 0)
                        faults << QStringLiteral("scrolled sideways at %1,%2")
                                      .arg(place.x())
                                      .arg(place.y());
                    QTest::keyClick(focus, Qt::Key_Tab);
                    // Compared after the key press, so the first control is checked once and the
                    // walk ends when Tab has come full circle. The bound of 80 stops a round that
                    // never returns to it.
                    if (QApplication::focusWidget() == first) break;
                }
            }));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The panel's caret goes everywhere in its text, and the window shows it.
    void aFocusedPanelScrollsTheWindowToItsCaret_data() { sections_data(); }
    void aFocusedPanelScrollsTheWindowToItsCaret()
    {
        QFETCH(int, index);
        Toolkit::TForm* form = SectionWindows[index].form();
        Toolkit::TRichEdit* panel = SectionWindows[index].panel();
        QStringList faults;
        // These outlive the lambda, which fills them while the window is open; they are checked
        // once it has closed.
        int pages = 0;
        bool reachedEnd = false, reachedStart = false, downMoved = false;
        QVERIFY(WidgetTest::WhileModal(
            form, [form] { form->ShowModal(); },
            [&] {
                QTRY_VERIFY(QApplication::activeWindow() == form);
                QTest::qWait(20);
                panel->setFocus(Qt::TabFocusReason);
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel));
                auto caretInView = [&](const char* after) {
                    if (!InView(form).contains(CaretOf(form, panel)))
                        faults << QStringLiteral("the caret out of view after %1")
                                      .arg(QLatin1String(after));
                };
                QTest::keyClick(panel, Qt::Key_Home, Qt::ControlModifier);
                caretInView("Ctrl+Home");
                // After Ctrl+Home this should be 0; Down must then give a larger position, which
                // also requires the panel to have more than one line.
                const int start = panel->textCursor().position();
                QTest::keyClick(panel, Qt::Key_Down);
                downMoved = panel->textCursor().position() > start;
                caretInView("Down");
                QTest::keyClick(panel, Qt::Key_Up);
                caretInView("Up");
                // characterCount() includes the closing paragraph separator: the text "abc" counts
                // 4, and the caret's last position is 3.
                const int end = panel->document()->characterCount() - 1;
                for (; pages < 40 && panel->textCursor().position() < end; ++pages) {
                    const int before = panel->textCursor().position();
                    QTest::keyClick(panel, Qt::Key_PageDown);
                    caretInView("Page Down");
                    // Leaves the loop when a page no longer moves the caret, without counting that
                    // page; reachedEnd then tells whether it stopped at the end or short of it.
                    if (panel->textCursor().position() <= before) break;
                }
                // Must be taken before Page Up moves the caret away again.
                reachedEnd = panel->textCursor().position() == end;
                QTest::keyClick(panel, Qt::Key_PageUp);
                caretInView("Page Up");
                QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
                caretInView("Ctrl+End");
                QTest::keyClick(panel, Qt::Key_Home, Qt::ControlModifier);
                caretInView("Ctrl+Home");
                reachedStart = panel->textCursor().position() == 0;
            }));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY(downMoved);
        QVERIFY2(reachedEnd, "Page Down did not reach the panel's end");
        QVERIFY(reachedStart);
        qInfo("%d pages to the end", pages);
    }
};

VELTRANO_WIDGET_TEST_MAIN_WITH(KeyboardReachTest, WidgetTest::MainWindow::FromTests)

#include "KeyboardReach_test.moc"
