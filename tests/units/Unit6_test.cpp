// SPDX-License-Identifier: GPL-3.0-or-later
// The payback window on real widgets: opened modally as the chooser opens it,
// the period read back, the faults of its division caught in the error box
// before the window appears.
#include "units/Project.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include "numbers/Numbers.h"
#include "support/WidgetTest.h"

#include "Exact.h"

#include <QObject>
#include <QTest>

using WidgetTest::Caption;

namespace {

const QString NotOpened = QStringLiteral("<the window did not open>");

void SetUpstream(double costTotal, double savings)
{
    CostData.CostTotal = costTotal;
    OldCostData.Savings = savings;
}

// Opens the window modally and returns what its period label shows while open.
QString OpenAndReadPeriod()
{
    QString shown = NotOpened;
    WidgetTest::WhileModal(
        Form6, [] { Form6->ShowModal(); }, [&shown] { shown = Caption(Form6->Label2); });
    return shown;
}

struct FaultyOpening {
    QString message;  // the error box's text
    bool hiddenWhileReported = false;
    QString shown = NotOpened;  // the period label once the window is open
};

FaultyOpening OpenExpectingAFault()
{
    FaultyOpening opening;
    const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox(
        [&opening] { opening.shown = OpenAndReadPeriod(); },
        [&opening](QMessageBox*) { opening.hiddenWhileReported = !Form6->isVisible(); });
    opening.message = box.count == 1 ? box.text : QStringLiteral("%1 error boxes").arg(box.count);
    return opening;
}

}  // namespace

class Unit6Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Numbers::SetDecimalSeparator(U',');
        Toolkit::Application->CreateForm(Form6);
    }

    void init() { Project::Current().Reset(); }

    // Nothing has calculated, so 0 / 0 is reported before the window
    // appears, and it then opens with an empty period.
    void firstOpeningBeforeAnyCalculation()
    {
        const FaultyOpening opening = OpenExpectingAFault();
        QCOMPARE(opening.message, QStringLiteral("Invalid floating point operation."));
        QVERIFY(opening.hiddenWhileReported);
        QCOMPARE(opening.shown, QString());
        QCOMPARE(Exact(PaybackData.PaybackPeriod), Exact(0.0));
    }

    // The period unrounded, with the separator; the formula's table has the
    // other cases.
    void showsThePeriodUnrounded()
    {
        SetUpstream(5316, 1502.08);
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("3,53909245845761"));
        QCOMPARE(Exact(PaybackData.PaybackPeriod), Exact(5316.0 / 1502.08));
    }

    // A fault is reported before the window appears, which then shows the
    // period as it was; the next opening tries again. The formula's table
    // has every fault.
    void aFaultKeepsTheEarlierPeriod()
    {
        SetUpstream(1000, 400);
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("2,5"));

        SetUpstream(2500, 0);
        const FaultyOpening opening = OpenExpectingAFault();
        QCOMPARE(opening.message, QStringLiteral("Floating point division by zero."));
        QVERIFY(opening.hiddenWhileReported);
        QCOMPARE(opening.shown, QStringLiteral("2,5"));
        QCOMPARE(Exact(PaybackData.PaybackPeriod), Exact(2.5));

        SetUpstream(1000, 3);
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("333,333333333333"));
    }

    void everyOpeningComputesFromTheRecordsAsTheyStand()
    {
        SetUpstream(1000, 400);
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("2,5"));
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("2,5"));

        // Section 3 calculated again after Section 4: the new cost over the
        // savings that Section 4 stored before.
        CostData.CostTotal = 2000;
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("5"));
        QCOMPARE(Exact(OldCostData.Savings), Exact(400.0));
    }

    void nothingRecomputesWhileOpen()
    {
        SetUpstream(1000, 400);
        QString shownAfterChange;
        QVERIFY(WidgetTest::WhileModal(
            Form6, [] { Form6->ShowModal(); },
            [&shownAfterChange] {
                SetUpstream(3000, 400);
                QTest::qWait(50);
                shownAfterChange = Caption(Form6->Label2);
            }));
        QCOMPARE(shownAfterChange, QStringLiteral("2,5"));
        QCOMPARE(OpenAndReadPeriod(), QStringLiteral("7,5"));
    }

    void labelAndPanelTexts()
    {
        const QString formula = Caption(Form6->Label1);
        QCOMPARE(formula, QStringLiteral("O = 3н / Еэ = "));
        QCOMPARE(formula[0], QChar(u'O'));  // Latin O
        QCOMPARE(formula[4], QChar(u'3'));  // the digit, not the letter Ze
        QCOMPARE(QString::fromStdString(Form6->Caption()),
                 QStringLiteral("Расчет срока окупаемости"));

        const QStringList lines = QString::fromStdString(Form6->RichEdit1->Text()).split('\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[4], QStringLiteral("О=ЗН/ЕЭ") + QString(17, u' ') + QStringLiteral("(5.1)"));
        QCOMPARE(lines[4][0], QChar(u'О'));  // Cyrillic O
        QCOMPARE(lines[9],
                 QStringLiteral(
                     "Используя приведенную формулу, срок окупаемости составляет ... год(а)."));
        QCOMPARE(lines[11], QStringLiteral("программы."));
    }
};

VELTRANO_WIDGET_TEST_MAIN(Unit6Test)
#include "Unit6_test.moc"
