// SPDX-License-Identifier: GPL-3.0-or-later
// What the section windows offer beyond what they show: every entry field
// tells a screen reader what it holds, every result label what it shows, and a
// result's caption can be selected with the mouse without the label taking
// the focus or entering the tab order.
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"
#include "units/UnitCommon.h"

#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"

#include <QAccessible>
#include <QApplication>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace {

const QString PlaceholderText =
    QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));

template <class T>
QList<T*> Controls(Toolkit::TForm* form)
{
    return form->ClientArea()->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
}

// A result shows nothing yet before its first calculation: a run of hyphens,
// or nothing at all for a result shown beside its formula. Every caption has
// words or digits.
bool ShowsNoResultYet(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'-'; });
}

QList<Toolkit::TLabel*> ResultLabels(Toolkit::TForm* form)
{
    QList<Toolkit::TLabel*> results;
    for (Toolkit::TLabel* label : Controls<Toolkit::TLabel>(form))
        if (ShowsNoResultYet(label->text())) results << label;
    return results;
}

QList<Toolkit::TLabel*> DescribedLabels(Toolkit::TForm* form)
{
    QList<Toolkit::TLabel*> described;
    for (Toolkit::TLabel* label : Controls<Toolkit::TLabel>(form))
        if (!label->accessibleDescription().isEmpty()) described << label;
    return described;
}

// Where the labels stand, to name them in a failure.
QStringList Positions(const QList<Toolkit::TLabel*>& labels)
{
    QStringList positions;
    for (const Toolkit::TLabel* label : labels)
        positions << QStringLiteral("(%1, %2)").arg(label->x()).arg(label->y());
    return positions;
}

// The notifications that appear while an action runs, by their names: what a
// screen reader is told.
QStringList NoticesOf(const std::function<void()>& action)
{
    struct Recorder : QObject {
        QStringList told;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Show) return false;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(watched);
            if (accessible != nullptr && accessible->role() == QAccessible::Notification)
                told << accessible->text(QAccessible::Name);
            return false;
        }
    } recorder;
    qApp->installEventFilter(&recorder);
    action();
    qApp->removeEventFilter(&recorder);
    return recorder.told;
}

}  // namespace

class TestResultLabels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WidgetTest::CreateSectionWindows(); }

    // Each section's entry fields and result labels, counted on its layout.
    void sections_data()
    {
        QTest::addColumn<Toolkit::TForm*>("form");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("results");
        QTest::newRow("labor intensity") << static_cast<Toolkit::TForm*>(Form2) << 9 << 11;
        QTest::newRow("base salary") << static_cast<Toolkit::TForm*>(Form3) << 18 << 51;
        QTest::newRow("development cost") << static_cast<Toolkit::TForm*>(Form4) << 1 << 7;
        QTest::newRow("old-software cost") << static_cast<Toolkit::TForm*>(Form5) << 0 << 8;
        QTest::newRow("payback") << static_cast<Toolkit::TForm*>(Form6) << 0 << 1;
    }

    // Names are what a screen reader announces on entering a field; two alike
    // would leave the user guessing which row or column the caret is in.
    void everyEntryFieldHasItsOwnName_data() { sections_data(); }
    void everyEntryFieldHasItsOwnName()
    {
        QFETCH(Toolkit::TForm*, form);
        QFETCH(int, fields);
        const auto edits = Controls<Toolkit::TEdit>(form);
        QCOMPARE(edits.size(), fields);
        QSet<QString> names;
        for (Toolkit::TEdit* edit : edits) {
            QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
            QVERIFY2(!names.contains(edit->accessibleName()), qPrintable(edit->accessibleName()));
            names.insert(edit->accessibleName());
        }
    }

    // A screen reader reads a result's description with its value; a caption
    // is read as it stands and carries none.
    void everyResultIsDescribedAndTakesNoFocus_data() { sections_data(); }
    void everyResultIsDescribedAndTakesNoFocus()
    {
        QFETCH(Toolkit::TForm*, form);
        QFETCH(int, results);
        const auto shown = ResultLabels(form);
        QCOMPARE(shown.size(), results);
        QCOMPARE(Positions(DescribedLabels(form)), Positions(shown));
        QSet<QString> descriptions;
        for (Toolkit::TLabel* label : shown) {
            const QString d = label->accessibleDescription();
            QVERIFY2(!descriptions.contains(d), qPrintable(d));
            descriptions.insert(d);
            QVERIFY2(label->focusPolicy() == Qt::NoFocus, qPrintable(d));
        }
    }

    // Tab goes round every field and button and never stops on a label.
    void tabOrderNeverReachesALabel()
    {
        QVERIFY(WidgetTest::ShowAndActivate(Form3));
        Form3->Edit1->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> visited;
        for (int i = 0; i < 25; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QVERIFY2(qobject_cast<QLabel*>(focus) == nullptr, "Tab stopped on a label");
            visited.insert(focus);
            WidgetTest::PressKey(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited.size(), 20);  // 18 fields, the button and the panel
    }

    // A drag over a result selects its caption; the field being typed into
    // keeps the focus.
    void dragSelectsAResultWithoutTakingTheFocus()
    {
        QVERIFY(Form3->isActiveWindow() || WidgetTest::ShowAndActivate(Form3));
        Form3->Edit10->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), Form3->Edit10);
        Toolkit::TLabel* total = Form3->Label31;
        const int middle = total->height() / 2;
        QTest::mousePress(total, Qt::LeftButton, Qt::NoModifier, QPoint(0, middle));
        QTest::mouseMove(total, QPoint(total->width() / 2, middle));
        QTest::mouseMove(total, QPoint(total->width() - 1, middle));
        QTest::mouseRelease(total, Qt::LeftButton, Qt::NoModifier,
                            QPoint(total->width() - 1, middle));
        QVERIFY(total->hasSelectedText());
        QVERIFY(PlaceholderText.startsWith(total->selectedText()));
        QCOMPARE(QApplication::focusWidget(), Form3->Edit10);
        QCOMPARE(total->focusPolicy(), Qt::NoFocus);
        QVERIFY(!total->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        Form3->hide();
    }

    // The payback section computes as it shows: its outcome is told then, once
    // the window is active, as the others' after their button; a fault in the
    // calculation tells nothing, not even the outcome told before.
    void thePaybackPeriodIsToldWhenItsWindowShows()
    {
        CostData.CostTotal = 1000;
        OldCostData.Savings = 400;
        QString caption;
        QStringList told = NoticesOf([&] {
            QVERIFY(WidgetTest::WhileModal(
                Form6, [] { Form6->ShowModal(); },
                [&] {
                    QTRY_VERIFY(Form6->isActiveWindow());
                    QTest::qWait(50);
                    caption = Form6->Label2->text();
                }));
        });
        QVERIFY(!caption.isEmpty());
        QCOMPARE(told, QStringList({"Срок окупаемости О = Зн / ЕЭ, лет: " + caption}));

        OldCostData.Savings = 0;
        told = NoticesOf([&] {
            const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([] {
                QVERIFY(WidgetTest::WhileModal(
                    Form6, [] { Form6->ShowModal(); },
                    [] {
                        QTRY_VERIFY(Form6->isActiveWindow());
                        QTest::qWait(50);
                    }));
            });
            QCOMPARE(box.count, 1);
        });
        QCOMPARE(told, QStringList());
        CostData = {};
        OldCostData = {};
    }
};

VELTRANO_WIDGET_TEST_MAIN(TestResultLabels)
#include "ResultLabels_test.moc"
