// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input through the real windows: texts pasted into an integer field
// (Section 1) and a real field (Section 2) that the number rules reject. Each
// leaves the window usable, the error box readable (its message view showing
// the whole field text, a very long one scrolled, within the screen) and
// dismissable with OK or Enter, and stores nothing from the rejected
// field. A thousand presses of the button in a row leave the same results as
// one.
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"
#include "units/Unit2.h"
#include "units/Unit3.h"

#include "numbers/Numbers.h"
#include "toolkit/internal/MessageView.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

struct Shown {
    QString text;
    bool inView = false;   // the box's visible message view shows the whole text
    bool scrolls = false;  // and scrolls it
    bool fitsScreen = false;
    QRect frame;
    QRect screen;
    bool closedByKey = false;
};

// Pastes the clipboard's text over the whole field, as Ctrl+V does.
void PasteOver(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

using Toolkit::Internal::MessageView;

// What the user reads in the box: only widgets on the screen count, for the
// label the box hides still holds the text. The one visible view shows every
// character of the message (its direction controls and NUL as visible
// marks), and no visible label shows it besides.
const MessageView* ViewShowingAll(QMessageBox* box)
{
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == box->text()) return nullptr;
    const MessageView* found = nullptr;
    for (const MessageView* view : box->findChildren<MessageView*>()) {
        if (!view->isVisible()) continue;
        if (found != nullptr || view->Message() != box->text()) return nullptr;
        QString lines;
        for (int i = 0; i < view->LineCount(); ++i) lines += view->Line(i);
        lines.remove(QChar(u'\u2068'));
        lines.remove(QChar(u'\u2069'));
        if (lines != MessageView::ShownFor(box->text()).text) return nullptr;
        found = view;
    }
    return found;
}

// Clicks the button and looks at the one error box it raises, closing it with
// Enter when asked (else the fixture closes it with OK).
WidgetTest::ErrorBox ClickAndInspect(QAbstractButton* button, Shown& shown, bool closeWithEnter)
{
    return WidgetTest::ExpectErrorBox([button] { WidgetTest::Click(button); },
                                      [&](QMessageBox* box) {
                                          shown.text = box->text();
                                          const MessageView* view = ViewShowingAll(box);
                                          shown.inView = view != nullptr;
                                          shown.scrolls =
                                              view && view->verticalScrollBar()->isVisible();
                                          shown.frame = box->frameGeometry();
                                          shown.screen = box->screen()->availableGeometry();
                                          shown.fitsScreen = shown.screen.contains(shown.frame);
                                          if (closeWithEnter) {
                                              QTest::keyClick(box, Qt::Key_Return);
                                              shown.closedByKey = !box->isVisible();
                                          }
                                      });
}

QString RejectionOf(const QString& text, const char* kind)
{
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid ") + QLatin1String(kind) +
           QStringLiteral(" value.");
}

// Every text; whether the box scrolls it, as it does a text too long for half
// the screen; and whether the integer
// field's box is closed with Enter (the real field's box is then closed with
// OK, and the other way round).
void AddHostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("enterInIntegerField");
    struct Row {
        const char* name;
        QString text;
        bool scrolls = false;
    };
    const Row rows[] = {
        {"100,000 characters", QString(100000, QLatin1Char('7')), true},
        {"100,000 characters with blanks",
         QStringLiteral("1 2 3 4 5 6 7 8 9 ").repeated(100000 / 18 + 1).left(100000), true},
        {"bold markup", QStringLiteral("<b>x</b>")},
        {"an image", QStringLiteral("<img src=\"file:///etc/hostname\">")},
        {"an entity", QStringLiteral("&lt;")},
        {"a tab", QStringLiteral("1\t2")},
        {"control characters", QStringLiteral("1\x01\x1b[31m2\x7f")},
        {"a zero-width space", QStringLiteral("12\u200B")},
        {"a right-to-left mark", QStringLiteral("\u200F12")},
        {"a right-to-left override", QStringLiteral("\u202E12,5")},
        {"emoji", QStringLiteral("1\U0001F600")},
        {"a NUL", QString::fromUtf16(u"1\u00002", 3)},
        {"Arabic-Indic digits", QStringLiteral("\u0661\u0662\u0663")},
        {"extended Arabic-Indic digits", QStringLiteral("\u06F1\u06F2")},
        {"full-width digits", QStringLiteral("\uFF11\uFF12\uFF13")},
        {"Devanagari digits", QStringLiteral("\u0967\u0968")},
    };
    bool enter = false;
    for (const Row& row : rows) {
        QTest::newRow(row.name) << row.text << row.scrolls << enter;
        enter = !enter;
    }
}

}  // namespace

class HostileInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Toolkit::Application->CreateForm(Form2);
        Toolkit::Application->CreateForm(Form3);
    }

    void cleanup()
    {
        Form2->close();
        Form3->close();
    }

    void integerField_data() { AddHostileTexts(); }

    void integerField()
    {
        QFETCH(QString, text);
        QFETCH(bool, scrolls);
        QFETCH(bool, enterInIntegerField);
        QVERIFY(WidgetTest::ShowAndActivate(Form2));
        for (Toolkit::TEdit* field :
             WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer))
            field->SetText("4");
        LaborData = {};
        LaborData.WorkDays[1] = 11;
        LaborData.WorkDaysTotal = 12;

        PasteOver(Form2->Edit1, text);
        QCOMPARE(Form2->Edit1->text(), text);
        checkRejection(Form2->Button1, text, "integer", scrolls, enterInIntegerField);
        QCOMPARE(LaborData.WorkDays[1], 11);
        QCOMPARE(LaborData.WorkDaysTotal, 12);

        // Still responsive: the corrected field calculates.
        Form2->Edit1->setFocus();
        WidgetTest::Retype(Form2->Edit1, QStringLiteral("4"));
        const WidgetTest::ErrorBox none =
            WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Form2->Button1); });
        QCOMPARE(none.count, 0);
        QCOMPARE(LaborData.WorkDaysTotal, 36);
    }

    void realField_data() { AddHostileTexts(); }

    void realField()
    {
        QFETCH(QString, text);
        QFETCH(bool, scrolls);
        QFETCH(bool, enterInIntegerField);
        QVERIFY(WidgetTest::ShowAndActivate(Form3));
        SalaryData = {};
        SalaryData.MonthlySalary[1] = 11;
        SalaryData.BaseSalaryTotal = 12;
        const QString totalBefore = Form3->Label31->text();

        PasteOver(Form3->Edit10, text);
        QCOMPARE(Form3->Edit10->text(), text);
        checkRejection(Form3->Button1, text, "floating point", scrolls, !enterInIntegerField);
        QCOMPARE(SalaryData.MonthlySalary[1], 11.0);
        QCOMPARE(SalaryData.BaseSalaryTotal, 12.0);
        QCOMPARE(Form3->Label31->text(), totalBefore);
    }

    // Section 1 on every press computes the same record and captions again;
    // a thousand presses in a row stay quick and leave the window usable.
    void aThousandPressesInARow()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Form2));
        const char* const texts[] = {"5", "10", "7", "3", "8", "20", "6", "4", "3"};
        const std::vector<Toolkit::TEdit*> fields =
            WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer);
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(texts[i]);
        WidgetTest::Click(Form2->Button1);
        const TLaborData once = LaborData;
        const QString totalOnce = Form2->Label26->text();
        QCOMPARE(totalOnce, QStringLiteral("66"));

        QElapsedTimer clock;
        clock.start();
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([] {
            for (int i = 0; i < 1000; ++i) WidgetTest::Click(Form2->Button1);
        });
        QCOMPARE(box.count, 0);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QVERIFY(LaborData == once);
        QCOMPARE(Form2->Label26->text(), totalOnce);
        QVERIFY(QTest::qWaitForWindowActive(Form2));

        // And a thousand presses with a rejected field: each one box.
        fields[4]->SetText("x");
        const WidgetTest::ErrorBox boxes = WidgetTest::ExpectErrorBox([] {
            for (int i = 0; i < 1000; ++i) Form2->Button1->Click();
        });
        QCOMPARE(boxes.count, 1000);
        QCOMPARE(boxes.text, QStringLiteral("'x' is not a valid integer value."));
        QVERIFY(LaborData == once);
    }

private:
    void checkRejection(QAbstractButton* button, const QString& text, const char* kind,
                        bool scrolls, bool closeWithEnter)
    {
        Shown shown;
        const WidgetTest::ErrorBox box = ClickAndInspect(button, shown, closeWithEnter);
        QCOMPARE(box.count, 1);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.text.size(), RejectionOf(text, kind).size());
        QCOMPARE(box.text, RejectionOf(text, kind));
        QVERIFY(shown.inView);
        QCOMPARE(shown.scrolls, scrolls);
        if (closeWithEnter) QVERIFY2(shown.closedByKey, "Enter did not close the error box");
        QVERIFY2(shown.fitsScreen,
                 qPrintable(QStringLiteral("the box at %1,%2 %3x%4 leaves the screen %5x%6")
                                .arg(shown.frame.x())
                                .arg(shown.frame.y())
                                .arg(shown.frame.width())
                                .arg(shown.frame.height())
                                .arg(shown.screen.width())
                                .arg(shown.screen.height())));
        QVERIFY(QTest::qWaitForWindowActive(button->window()));
    }
};

VELTRANO_WIDGET_TEST_MAIN(HostileInput)
#include "HostileInput.moc"
