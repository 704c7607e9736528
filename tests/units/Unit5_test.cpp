// SPDX-License-Identifier: GPL-3.0-or-later
// The old-software cost and savings window on real widgets: the earlier
// sections' records set, the button clicked, the captions read back.
#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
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

namespace {

const QString RowPlaceholder =
    QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));
const QString TotalPlaceholder = QStringLiteral("------------");
const QStringList Placeholders = {RowPlaceholder, RowPlaceholder, RowPlaceholder,   RowPlaceholder,
                                  RowPlaceholder, RowPlaceholder, TotalPlaceholder, QString()};

// Rows 1 to 6, the total, then the savings.
QStringList ValueCaptions()
{
    return Captions({Form5->Label32, Form5->Label33, Form5->Label34, Form5->Label35, Form5->Label36,
                     Form5->Label37, Form5->Label38, Form5->Label5});
}

void SetUpstream(double baseSalaryTotal, std::int32_t workDaysTotal, double costTotal)
{
    SalaryData.BaseSalaryTotal = baseSalaryTotal;
    LaborData.WorkDaysTotal = workDaysTotal;
    CostData.CostTotal = costTotal;
}

QString FailingPress()
{
    const WidgetTest::ErrorBox box = ExpectErrorBox([] { Click(Form5->Button1); });
    return box.count == 1 ? box.text : QStringLiteral("%1 error boxes").arg(box.count);
}

}  // namespace

class Unit5Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Numbers::SetDecimalSeparator(U',');
        Toolkit::Application->CreateForm(Form5);
    }

    void init()
    {
        Project::Current().Reset();
        QVERIFY(WidgetTest::ShowAndActivate(Form5));
    }

    void cleanup() { Form5->close(); }

    void startsWithPlaceholders()
    {
        QCOMPARE(ValueCaptions(), Placeholders);
        QCOMPARE(Caption(Form5->Label4), QStringLiteral("ЕЭ = ЗСТ-ЗН = "));
        QCOMPARE(QString::fromStdString(Form5->Caption()),
                 QStringLiteral("Расчет затрат на проведение работ при использовании устаревшего "
                                "программного продукта"));
    }

    void showsRowsTotalAndSavingsRounded_data()
    {
        QTest::addColumn<double>("baseSalaryTotal");
        QTest::addColumn<int>("workDaysTotal");
        QTest::addColumn<double>("costTotal");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("before any other section")
            << 0.0 << 0 << 0.0 << QStringList{"0", "0", "0", "0", "1500", "0", "1500", "1500"};
        QTest::newRow("after section 3 alone: negative savings")
            << 0.0 << 0 << 2500.0 << QStringList{"0", "0", "0", "0", "1500", "0", "1500", "-1000"};
        QTest::newRow("worked example: 94.08, 6818.08 and 1502.08")
            << 1000.0 << 30 << 5316.0
            << QStringList{"2000", "400", "624", "94", "1500", "2200", "6818", "1502"};
        // Rows 2,5  0,5  0,78  0  1500  2,75 show 2, 0, 1, 0, 1500, 3 (1506
        // together); their total 1506.53 shows 1507.
        QTest::newRow("halves to even, total rounded on its own")
            << 1.25 << 0 << 0.0 << QStringList{"2", "0", "1", "0", "1500", "3", "1507", "1507"};
        QTest::newRow("salary half 3.5 goes up to even")
            << 1.75 << 0 << 0.0 << QStringList{"4", "1", "1", "0", "1500", "4", "1509", "1509"};
        QTest::newRow("savings 1497.5 go up to even")
            << 0.0 << 0 << 2.5 << QStringList{"0", "0", "0", "0", "1500", "0", "1500", "1498"};
        QTest::newRow("savings 1496.5 go down to even")
            << 0.0 << 0 << 3.5 << QStringList{"0", "0", "0", "0", "1500", "0", "1500", "1496"};
        // 8 × 2^28 leaves the 32-bit range and wraps around to -2^31 hours.
        QTest::newRow("machine hours wrap around")
            << 0.0 << (1 << 28) << 0.0
            << QStringList{"0", "0", "0", "-841813590", "1500", "0", "-841812090", "-841812090"};
    }

    void showsRowsTotalAndSavingsRounded()
    {
        QFETCH(double, baseSalaryTotal);
        QFETCH(int, workDaysTotal);
        QFETCH(double, costTotal);
        QFETCH(QStringList, shown);

        SetUpstream(baseSalaryTotal, workDaysTotal, costTotal);
        Click(Form5->Button1);
        QCOMPARE(ValueCaptions(), shown);
    }

    void storesTheWorkedExample()
    {
        SetUpstream(1000, 30, 5316);
        Click(Form5->Button1);
        QCOMPARE(Exact(OldCostData.OldBaseSalary), Exact(2000.0));
        QCOMPARE(Exact(OldCostData.OldExtraSalary), Exact(400.0));
        QCOMPARE(Exact(OldCostData.OldSocialInsurance), Exact(624.0));
        QCOMPARE(Exact(OldCostData.OldPowerCost), Exact(94.08));
        QCOMPARE(Exact(OldCostData.OldDepreciation), Exact(1500.0));
        QCOMPARE(Exact(OldCostData.OldOverhead), Exact(2200.0));
        QCOMPARE(Exact(OldCostData.OldCostTotal), Exact(6818.08));
        QCOMPARE(Exact(OldCostData.Savings), Exact(1502.08));
    }

    // With the constants as doubles, each of these would end one step away:
    // 1.2000000000000002, 1.8720000000000001, 6.6000000000000005, then
    // 9.4080000000000013 with 0.2 and 21.951999999999998 with 1.96 a double.
    void constantsAreTheNearestExtendedValues()
    {
        SetUpstream(3, 3, 0);
        Click(Form5->Button1);
        QCOMPARE(Exact(OldCostData.OldExtraSalary), QStringLiteral("1.2"));
        QCOMPARE(Exact(OldCostData.OldSocialInsurance), QStringLiteral("1.8719999999999999"));
        QCOMPARE(Exact(OldCostData.OldOverhead), QStringLiteral("6.5999999999999996"));
        QCOMPARE(Exact(OldCostData.OldPowerCost), QStringLiteral("9.4079999999999995"));

        LaborData.WorkDaysTotal = 7;
        Click(Form5->Button1);
        QCOMPARE(Exact(OldCostData.OldPowerCost), QStringLiteral("21.952000000000002"));
    }

    // The savings come from the stored total: with a cost this close, the
    // difference of the two doubles is exact, and the extended sum would give
    // other digits.
    void savingsSubtractTheStoredTotal()
    {
        SetUpstream(1.25, 0, 1506);
        Click(Form5->Button1);
        QCOMPARE(Exact(OldCostData.Savings), Exact(OldCostData.OldCostTotal - 1506));
        QCOMPARE(Caption(Form5->Label5), QStringLiteral("1"));
    }

    void electricityIgnoresThePriceOfSection3()
    {
        SetUpstream(0, 30, 0);
        CostData.PowerPrice = 1000;
        Click(Form5->Button1);
        QCOMPARE(Caption(Form5->Label35), QStringLiteral("94"));
        QCOMPARE(Exact(OldCostData.OldPowerCost), Exact(94.08));
    }

    void doubledSalaryBeyondTheDoubleRangeOverflowsAtOnce()
    {
        SetUpstream(1000, 30, 5316);
        Click(Form5->Button1);
        const TOldCostData before = OldCostData;
        const QStringList shownBefore = ValueCaptions();

        SetUpstream(1e308, 30, 5316);
        QCOMPARE(FailingPress(), QStringLiteral("Floating point overflow."));
        QCOMPARE(OldCostData, before);
        QCOMPARE(ValueCaptions(), shownBefore);
    }

    // A base salary of 2^62 doubles to 2^63, beyond the 64-bit integers: the
    // six rows are stored, no label changes, total and savings stay as they were.
    void rowOneBeyond64BitsStopsTheShowing()
    {
        SetUpstream(0x1p62, 30, 5316);
        QCOMPARE(FailingPress(), QStringLiteral("Invalid floating point operation."));
        QCOMPARE(ValueCaptions(), Placeholders);
        QCOMPARE(Exact(OldCostData.OldBaseSalary), Exact(0x1p63));
        QCOMPARE(Exact(OldCostData.OldPowerCost), Exact(94.08));
        QCOMPARE(Exact(OldCostData.OldDepreciation), Exact(1500.0));
        QCOMPARE(Exact(OldCostData.OldOverhead), Exact(1.1 * 0x1p63));
        QCOMPARE(Exact(OldCostData.OldCostTotal), Exact(0.0));
        QCOMPARE(Exact(OldCostData.Savings), Exact(0.0));
    }

    void readsTheEarlierSectionsOnlyWhenPressed()
    {
        SetUpstream(1000, 30, 5316);
        Click(Form5->Button1);
        Click(Form5->Button1);
        const QStringList shown = {"2000", "400", "624", "94", "1500", "2200", "6818", "1502"};
        QCOMPARE(ValueCaptions(), shown);

        SetUpstream(1000, 30, 6000);
        QCOMPARE(ValueCaptions(), shown);
        QCOMPARE(Exact(OldCostData.Savings), Exact(1502.08));

        Click(Form5->Button1);
        QCOMPARE(Caption(Form5->Label5), QStringLiteral("818"));
    }

    void tabOrderIsButtonPanel()
    {
        QCOMPARE(QApplication::focusWidget(), Form5->Button1);
        WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form5->RichEdit1);
    }

    void panelHoldsItsFortyEightLines()
    {
        const QStringList lines = QString::fromStdString(Form5->RichEdit1->Text()).split('\n');
        QCOMPARE(lines.size(), 48);
        QCOMPARE(lines[1],
                 QStringLiteral(
                     "проведенной с использованием старых («устаревших»  программных продуктов."));
        QCOMPARE(
            lines[34],
            QStringLiteral(
                "период всей работы при стоимости 1 кВт/час  3,4 руб/кВт, будут рассчитываться по"));
        QCOMPARE(lines[35], QStringLiteral("формуле  "));
        QCOMPARE(lines[37], QStringLiteral("ЗЭУ=8*t*0,2*3,4            (4.5)"));
        QCOMPARE(lines[37][6], QChar(u't'));  // Latin, among Cyrillic letters
        QCOMPARE(lines[47], QStringLiteral("НРУ=ЗОУ*110% / 100%            (4.7)"));
    }

    void reopeningKeepsTheResults()
    {
        Form5->close();
        SetUpstream(1000, 30, 5316);
        QVERIFY(WidgetTest::WhileModal(
            Form5, [] { Form5->ShowModal(); }, [] { Click(Form5->Button1); }));
        QVERIFY(WidgetTest::WhileModal(
            Form5, [] { Form5->ShowModal(); },
            [] {
                QCOMPARE(ValueCaptions(),
                         (QStringList{"2000", "400", "624", "94", "1500", "2200", "6818", "1502"}));
            }));
    }
};

VELTRANO_WIDGET_TEST_MAIN(Unit5Test)
#include "Unit5_test.moc"
