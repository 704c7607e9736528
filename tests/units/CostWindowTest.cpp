// SPDX-License-Identifier: GPL-3.0-or-later
#include "CostWindowTest.h"

#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"

#include "numbers/Numbers.h"
#include "support/WidgetTest.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

// Runs one set of checks against whichever cost window a derived class describes. Describe
// supplies the controls and expected figures, Shown and Stored read back the cells and the record,
// and the helpers here write the earlier sections' results into the shared records, type the entry
// and click the button. The window is created once in initTestCase; init resets the project and
// shows it before each test, and cleanup closes it.
Q_DECLARE_METATYPE(CostWindowTest::Press)

void CostWindowTest::AddFault(const char* name, bool afterTheExample, const Press& press,
                              const QString& message, const QStringList& shown,
                              const QStringList& stored)
{
    // The values must follow the order and types of the columns added in
    // aFaultKeepsWhatCameBefore_data.
    QTest::newRow(name) << afterTheExample << press << message << shown << stored;
}

void CostWindowTest::SetUpstream(const Upstream& upstream) const
{
    SalaryData.BaseSalaryTotal = upstream.baseSalaryTotal;
    LaborData.WorkDaysTotal = upstream.workDaysTotal;
    // Section 3 does not read its own total: CostTotal is a field of the record that window
    // stores, so it is set only when the section's Reads() lists 3.
    const std::vector<int> reads = Project::Model(Describe().section).Reads();
    if (std::find(reads.begin(), reads.end(), 3) != reads.end())
        CostData.CostTotal = upstream.costTotal;
}

void CostWindowTest::PressWith(const Press& press) const
{
    const Window window = Describe();
    SetUpstream(press.upstream);
    if (window.entry != nullptr) WidgetTest::Retype(window.entry, press.entry);
    WidgetTest::Click(window.button);
}

QString CostWindowTest::FailingPressWith(const Press& press) const
{
    const Window window = Describe();
    SetUpstream(press.upstream);
    if (window.entry != nullptr) WidgetTest::Retype(window.entry, press.entry);
    const WidgetTest::ErrorBox box =
        WidgetTest::ExpectErrorBox([&window] { WidgetTest::Click(window.button); });
    // Any other number of boxes comes back as text, such as "0 error boxes", so the caller's
    // comparison fails and shows the count.
    return box.count == 1 ? box.text : QStringLiteral("%1 error boxes").arg(box.count);
}

QString CostWindowTest::EntryText() const
{
    const Window window = Describe();
    // Without an entry field this is empty, so a Press for such a window must leave its entry
    // empty too.
    return window.entry != nullptr ? WidgetTest::Text(window.entry) : QString();
}

void CostWindowTest::initTestCase()
{
    Numbers::SetDecimalSeparator(U',');
    CreateWindow();
}

void CostWindowTest::init()
{
    Project::Current().Reset();
    QVERIFY(WidgetTest::ShowAndActivate(Describe().form));
}

void CostWindowTest::cleanup()
{
    Describe().form->close();
}

void CostWindowTest::startsWithPlaceholders()
{
    const Window window = Describe();
    QCOMPARE(Shown(), window.placeholders);
    QCOMPARE(EntryText(), QString());
    QCOMPARE(QString::fromStdString(window.form->Caption()), window.caption);
}

// The entry keeps the typed text, and a second press with the same earlier
// results shows and stores the same again.
void CostWindowTest::showsAndStoresTheWorkedExample()
{
    const Window window = Describe();
    PressWith(window.example);
    QCOMPARE(Shown(), window.exampleShown);
    QCOMPARE(Stored(), window.exampleStored);
    QCOMPARE(EntryText(), window.example.entry);

    WidgetTest::Click(window.button);
    QCOMPARE(Shown(), window.exampleShown);
    QCOMPARE(Stored(), window.exampleStored);
}

void CostWindowTest::readsTheEarlierSectionsOnlyWhenPressed()
{
    const Window window = Describe();
    PressWith(window.example);

    SetUpstream(window.later.upstream);
    QCOMPARE(Shown(), window.exampleShown);
    QCOMPARE(Stored(), window.exampleStored);

    // The entry is not retyped, so laterShown must follow from the example's entry with the later
    // upstream values.
    WidgetTest::Click(window.button);
    QCOMPARE(Shown(), window.laterShown);
}

void CostWindowTest::aFaultKeepsWhatCameBefore_data()
{
    QTest::addColumn<bool>("afterTheExample");
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("stored");
    AddFaults();
}

void CostWindowTest::aFaultKeepsWhatCameBefore()
{
    QFETCH(bool, afterTheExample);
    QFETCH(Press, press);
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);
    // The example fills the cells and the record first, so a row can tell results kept from before
    // from those the faulting press replaced.
    if (afterTheExample) PressWith(Describe().example);

    QCOMPARE(FailingPressWith(press), message);
    QCOMPARE(Stored(), stored);
    QCOMPARE(Shown(), shown);
    QCOMPARE(EntryText(), press.entry);
}

void CostWindowTest::tabOrderStartsAtTheButton()
{
    const Window window = Describe();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.button));
    for (QWidget* next : window.tabOrder) {
        // Tab goes to whichever control has the focus now, so each step continues from the one
        // just checked.
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void CostWindowTest::panelHoldsItsLines()
{
    const Window window = Describe();
    const QStringList lines = QString::fromStdString(window.panel->Text()).split('\n');
    QCOMPARE(lines.size(), window.panelLines);
    for (const PanelLine& sample : window.panelSample) QCOMPARE(lines[sample.line], sample.text);
    // Compares the code point, since a Cyrillic letter could look the same; line and column count
    // from zero.
    QCOMPARE(lines[window.latinT.line][window.latinT.column], QChar(u't'));
}

// The window as the chooser shows it: closed and opened again, it still
// shows the typed entry and the results.
void CostWindowTest::reopeningKeepsTheEntryAndTheResults()
{
    const Window window = Describe();
    // init has already shown the window, so it is closed before being opened modally.
    window.form->close();
    QVERIFY(WidgetTest::WhileModal(
        window.form, [&window] { window.form->ShowModal(); },
        [this, &window] { PressWith(window.example); }));
    // Nothing is pressed this time, so what is shown must have survived the close. A failing
    // QCOMPARE leaves only the lambda, but still fails the test.
    QVERIFY(WidgetTest::WhileModal(
        window.form, [&window] { window.form->ShowModal(); },
        [this, &window] {
            QCOMPARE(EntryText(), window.example.entry);
            QCOMPARE(Shown(), window.exampleShown);
        }));
}
