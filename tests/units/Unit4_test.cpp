// SPDX-License-Identifier: GPL-3.0-or-later
// The development-cost window on real widgets: the price typed into its field,
// the button clicked, the captions read back, the error box caught.
#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/UnitCommon.h"

#include "numbers/Numbers.h"
#include "support/WidgetTest.h"

#include "Exact.h"

#include <QApplication>
#include <QObject>
#include <QTest>

using WidgetTest::Caption;
using WidgetTest::Captions;
using WidgetTest::Click;
using WidgetTest::ExpectErrorBox;
using WidgetTest::Retype;

namespace {

const QString PlaceholderText =
    QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));
const QStringList Placeholders(7, PlaceholderText);

QStringList ValueCaptions()
{
    return Captions({Form4->Label32, Form4->Label33, Form4->Label34, Form4->Label35, Form4->Label36,
                     Form4->Label37, Form4->Label38});
}

void SetUpstream(double baseSalaryTotal, std::int32_t workDaysTotal)
{
    SalaryData.BaseSalaryTotal = baseSalaryTotal;
    LaborData.WorkDaysTotal = workDaysTotal;
}

void PressWithPrice(const QString& price)
{
    Retype(Form4->Edit1, price);
    Click(Form4->Button1);
}

// A press expected to fail: returns the error box's text.
QString FailingPressWithPrice(const QString& price)
{
    Retype(Form4->Edit1, price);
    const WidgetTest::ErrorBox box = ExpectErrorBox([] { Click(Form4->Button1); });
    return box.count == 1 ? box.text : QStringLiteral("%1 error boxes").arg(box.count);
}

}  // namespace

class Unit4Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Numbers::SetDecimalSeparator(U',');
        Toolkit::Application->CreateForm(Form4);
    }

    void init()
    {
        Project::Current().Reset();
        QVERIFY(WidgetTest::ShowAndActivate(Form4));
    }

    void cleanup() { Form4->close(); }

    void startsWithPlaceholdersAndAnEmptyPrice()
    {
        QCOMPARE(ValueCaptions(), Placeholders);
        QCOMPARE(WidgetTest::Text(Form4->Edit1), QString());
        QCOMPARE(QString::fromStdString(Form4->Caption()),
                 QStringLiteral("Расчет затрат на проведение работы"));
    }

    void emptyPriceIsRejectedAndNothingChanges()
    {
        SetUpstream(1000, 30);
        QCOMPARE(FailingPressWithPrice(""),
                 QStringLiteral("'' is not a valid floating point value."));
        QCOMPARE(CostData, TCostData{});
        QCOMPARE(ValueCaptions(), Placeholders);
    }

    void showsRowsAndTotalRounded_data()
    {
        QTest::addColumn<double>("baseSalaryTotal");
        QTest::addColumn<int>("workDaysTotal");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("worked example")
            << 1000.0 << 30 << QStringLiteral("3,4")
            << QStringList{"1000", "200", "312", "204", "2500", "1100", "5316"};
        QTest::newRow("before sections 1 and 2")
            << 0.0 << 0 << QStringLiteral("7,5")
            << QStringList{"0", "0", "0", "0", "2500", "0", "2500"};
        QTest::newRow("rows add up to 2502, total 2502.612 shows 2503")
            << 1.0 << 0 << QStringLiteral("0")
            << QStringList{"1", "0", "0", "0", "2500", "1", "2503"};
        QTest::newRow("halves 2.5 and 2502.5 go down to even")
            << 0.0 << 1 << QStringLiteral("1,25")
            << QStringList{"0", "0", "0", "2", "2500", "0", "2502"};
        QTest::newRow("halves 3.5 and 2503.5 go up to even")
            << 0.0 << 1 << QStringLiteral("1,75")
            << QStringList{"0", "0", "0", "4", "2500", "0", "2504"};
        QTest::newRow("negative price and salary")
            << -100.0 << 10 << QStringLiteral("-2")
            << QStringList{"-100", "-20", "-31", "-40", "2500", "-110", "2199"};
        // 8 × 2^28 leaves the 32-bit range and wraps around to -2^31 hours.
        QTest::newRow("machine hours wrap around")
            << 0.0 << (1 << 28) << QStringLiteral("1")
            << QStringList{"0", "0", "0", "-536870912", "2500", "0", "-536868412"};
    }

    void showsRowsAndTotalRounded()
    {
        QFETCH(double, baseSalaryTotal);
        QFETCH(int, workDaysTotal);
        QFETCH(QString, price);
        QFETCH(QStringList, shown);

        SetUpstream(baseSalaryTotal, workDaysTotal);
        PressWithPrice(price);
        QCOMPARE(ValueCaptions(), shown);
        QCOMPARE(WidgetTest::Text(Form4->Edit1), price);  // the entry keeps the typed text
    }

    void storesTheWorkedExample()
    {
        SetUpstream(1000, 30);
        PressWithPrice("3,4");
        QCOMPARE(Exact(CostData.PowerPrice), Exact(3.4));
        QCOMPARE(Exact(CostData.ExtraSalary), Exact(200.0));
        QCOMPARE(Exact(CostData.SocialInsurance), Exact(312.0));
        QCOMPARE(Exact(CostData.PowerCost), Exact(204.0));
        QCOMPARE(Exact(CostData.Depreciation), Exact(2500.0));
        QCOMPARE(Exact(CostData.Overhead), Exact(1100.0));
        QCOMPARE(Exact(CostData.CostTotal), Exact(5316.0));
    }

    // With 0.2, 0.26 and 1.1 as doubles, each of these would end one step
    // higher: 0.60000000000000009, 0.93600000000000005, 3.3000000000000003.
    void sharesAreTheNearestExtendedValues()
    {
        SetUpstream(3, 0);
        PressWithPrice("0");
        QCOMPARE(Exact(CostData.ExtraSalary), QStringLiteral("0.59999999999999998"));
        QCOMPARE(Exact(CostData.SocialInsurance), QStringLiteral("0.93599999999999994"));
        QCOMPARE(Exact(CostData.Overhead), QStringLiteral("3.2999999999999998"));
    }

    void rejectedPriceAfterASuccessKeepsTheResults()
    {
        SetUpstream(1000, 30);
        PressWithPrice("3,4");
        const TCostData before = CostData;
        const QStringList shownBefore = ValueCaptions();

        SetUpstream(2000, 60);
        QCOMPARE(FailingPressWithPrice("3.4"),
                 QStringLiteral("'3.4' is not a valid floating point value."));
        QCOMPARE(CostData, before);
        QCOMPARE(ValueCaptions(), shownBefore);
        QCOMPARE(WidgetTest::Text(Form4->Edit1), QStringLiteral("3.4"));
    }

    void priceBeyondTheDoubleRangeOverflowsAtItsStore()
    {
        SetUpstream(1000, 30);
        PressWithPrice("3,4");
        const TCostData before = CostData;

        QCOMPARE(FailingPressWithPrice("1E400"), QStringLiteral("Floating point overflow."));
        QCOMPARE(CostData, before);
        QCOMPARE(ValueCaptions(),
                 (QStringList{"1000", "200", "312", "204", "2500", "1100", "5316"}));
    }

    void powerCostBeyondTheDoubleRangeKeepsTheLaterRows()
    {
        SetUpstream(1000, 30);
        PressWithPrice("3,4");
        const QStringList shownBefore = ValueCaptions();

        SetUpstream(2000, 30);
        QCOMPARE(FailingPressWithPrice("1E308"), QStringLiteral("Floating point overflow."));
        QCOMPARE(Exact(CostData.PowerPrice), Exact(1e308));
        QCOMPARE(Exact(CostData.ExtraSalary), Exact(400.0));
        QCOMPARE(Exact(CostData.SocialInsurance), Exact(624.0));
        QCOMPARE(Exact(CostData.PowerCost), Exact(204.0));
        QCOMPARE(Exact(CostData.Overhead), Exact(1100.0));
        QCOMPARE(Exact(CostData.CostTotal), Exact(5316.0));
        QCOMPARE(ValueCaptions(), shownBefore);
    }

    // PowerCost 6e20 is stored but cannot be shown rounded: the labels before it
    // are new, it and the ones after keep their placeholders, the total is not
    // formed.
    void powerCostBeyond64BitsStopsTheShowing()
    {
        SetUpstream(1000, 30);
        QCOMPARE(FailingPressWithPrice("1E19"),
                 QStringLiteral("Invalid floating point operation."));
        QCOMPARE(ValueCaptions(), (QStringList{"1000", "200", "312", PlaceholderText,
                                               PlaceholderText, PlaceholderText, PlaceholderText}));
        QCOMPARE(Exact(CostData.PowerCost), Exact(6e20));
        QCOMPARE(Exact(CostData.Depreciation), Exact(2500.0));
        QCOMPARE(Exact(CostData.Overhead), Exact(1100.0));
        QCOMPARE(Exact(CostData.CostTotal), Exact(0.0));
    }

    void readsTheEarlierSectionsOnlyWhenPressed()
    {
        SetUpstream(1000, 30);
        PressWithPrice("3,4");
        const QStringList shownBefore = ValueCaptions();

        SetUpstream(0, 0);
        QCOMPARE(ValueCaptions(), shownBefore);
        QCOMPARE(Exact(CostData.CostTotal), Exact(5316.0));

        Click(Form4->Button1);
        QCOMPARE(ValueCaptions(), (QStringList{"0", "0", "0", "0", "2500", "0", "2500"}));
    }

    void tabOrderIsButtonPanelPrice()
    {
        QCOMPARE(QApplication::focusWidget(), Form4->Button1);
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form4->RichEdit1);
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form4->Edit1);
    }

    void panelHoldsItsTwentyNineLines()
    {
        const QStringList lines = QString::fromStdString(Form4->RichEdit1->Text()).split('\n');
        QCOMPARE(lines.size(), 29);
        QCOMPARE(
            lines[0],
            QStringLiteral(
                "Расчет себестоимости разработки ИС позволит нам оценить затраты на проведение"));
        QCOMPARE(lines[6], QStringLiteral("Зд=Зо*20% /100%             (3.1)"));
        QCOMPARE(lines[18], QStringLiteral("Зэ=8*t*0,25*3,4            (3.3)"));
        QCOMPARE(lines[18][5], QChar(u't'));  // Latin, among Cyrillic letters
        QCOMPARE(lines[28], QStringLiteral("Нр=Зо*110% / 100%                   (3.5)"));
    }

    // The window as the chooser shows it: closed and opened again, it still
    // shows the typed price and the results.
    void reopeningKeepsThePriceAndTheResults()
    {
        Form4->close();
        SetUpstream(1000, 30);
        QVERIFY(WidgetTest::WhileModal(
            Form4, [] { Form4->ShowModal(); }, [] { PressWithPrice("3,4"); }));
        QVERIFY(WidgetTest::WhileModal(
            Form4, [] { Form4->ShowModal(); },
            [] {
                QCOMPARE(WidgetTest::Text(Form4->Edit1), QStringLiteral("3,4"));
                QCOMPARE(ValueCaptions(),
                         (QStringList{"1000", "200", "312", "204", "2500", "1100", "5316"}));
            }));
    }
};

VELTRANO_WIDGET_TEST_MAIN(Unit4Test)
#include "Unit4_test.moc"
