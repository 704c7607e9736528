// SPDX-License-Identifier: GPL-3.0-or-later
// The old-software cost and savings window on real widgets: the earlier
// sections' records set, the button clicked, the captions read back. What it
// shares with the development-cost window is tested by CostWindowTest.
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/UnitCommon.h"

#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"

#include "CostWindowTest.h"
#include "Exact.h"

#include <QTest>

using WidgetTest::Caption;
using WidgetTest::Click;

namespace {

const QString P = QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));
// Rows 1 to 6, the total, then the savings.
const QStringList Placeholders = {P, P, P, P, P, P, QStringLiteral("------------"), QString()};
const QStringList Example = {"2000", "400", "624", "94", "1500", "2200", "6818", "1502"};

// In the record's field order: the savings before the total.
QStringList Record(const TOldCostData& record)
{
    return CostWindowTest::Fields(record);
}

const QStringList ExampleRecord = Record({2000, 400, 624, 94.08, 1500, 2200, 1502.08, 6818.08});

}  // namespace

class Unit5Test : public CostWindowTest {
    Q_OBJECT

    Window Describe() const override
    {
        return {
            .section = 4,
            .form = Form5,
            .button = Form5->Button1,
            .entry = nullptr,
            .panel = Form5->RichEdit1,
            .caption = QStringLiteral("Расчет затрат на проведение работ при использовании "
                                      "устаревшего программного продукта"),
            .placeholders = Placeholders,
            .tabOrder = {Form5->RichEdit1},
            .panelLines = 48,
            .panelSample = {{1, QStringLiteral("проведенной с использованием старых («устаревших»  "
                                               "программных продуктов.")},
                            {34, QStringLiteral(
                                     "период всей работы при стоимости 1 кВт/час  3,4 руб/кВт, "
                                     "будут рассчитываться по")},
                            {35, QStringLiteral("формуле  ")},
                            {37, QStringLiteral("ЗЭУ=8*t*0,2*3,4            (4.5)")},
                            {47, QStringLiteral("НРУ=ЗОУ*110% / 100%            (4.7)")}},
            .latinT = {37, 6},
            .example = {{1000, 30, 5316}, {}},
            .exampleShown = Example,
            .exampleStored = ExampleRecord,
            .later = {{1000, 30, 6000}, {}},
            .laterShown = {"2000", "400", "624", "94", "1500", "2200", "6818", "818"},
        };
    }

    void CreateWindow() override { Toolkit::Application->CreateForm(Form5); }

    QStringList Shown() const override
    {
        return WidgetTest::ResultCaptions(Form5, OldCostSection());
    }

    QStringList Stored() const override { return Record(OldCostData); }

    void AddFaults() override
    {
        AddFault("a doubled salary beyond the double range overflows at once", true,
                 {{1e308, 30, 5316}, {}}, QStringLiteral("Floating point overflow."), Example,
                 ExampleRecord);
        // A base salary of 2^62 doubles to 2^63, beyond the 64-bit integers: the
        // six rows are stored, no label changes, total and savings stay as they were.
        AddFault(
            "a doubled salary beyond 64 bits stops the showing", false, {{0x1p62, 30, 5316}, {}},
            QStringLiteral("Invalid floating point operation."), Placeholders,
            Record({0x1p63, 0.2 * 0x1p63, 2.87769207549869e18, 94.08, 1500, 1.1 * 0x1p63, 0, 0}));
    }

private slots:
    void showsTheSavingsFormula()
    {
        QCOMPARE(Caption(Form5->Label4), QStringLiteral("ЕЭ = ЗСТ-ЗН = "));
    }

    // The savings come from the stored total: with a cost this close, the
    // difference of the two doubles is exact, and the extended sum would give
    // other digits.
    void savingsSubtractTheStoredTotal()
    {
        SetUpstream({1.25, 0, 1506});
        Click(Form5->Button1);
        QCOMPARE(Exact(OldCostData.Savings), Exact(OldCostData.OldCostTotal - 1506));
        QCOMPARE(Caption(Form5->Label5), QStringLiteral("1"));
    }

    void electricityIgnoresThePriceOfSection3()
    {
        SetUpstream({0, 30, 0});
        CostData.PowerPrice = 1000;
        Click(Form5->Button1);
        QCOMPARE(Caption(Form5->Label35), QStringLiteral("94"));
        QCOMPARE(Exact(OldCostData.OldPowerCost), Exact(94.08));
    }
};

VELTRANO_WIDGET_TEST_MAIN(Unit5Test)
#include "Unit5_test.moc"
