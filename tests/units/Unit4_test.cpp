// SPDX-License-Identifier: GPL-3.0-or-later
// The development-cost window on real widgets: the price typed into its field,
// the button clicked, the captions read back, the error box caught. What it
// shares with the old-software cost window is tested by CostWindowTest.
#include "units/Unit4.h"
#include "units/UnitCommon.h"

#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"

#include "CostWindowTest.h"

#include <QTest>

namespace {

const QString P = QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));
const QStringList Example = {"1000", "200", "312", "204", "2500", "1100", "5316"};

// In the record's field order: the price last.
QStringList Record(const TCostData& record)
{
    return CostWindowTest::Fields(record);
}

const QStringList ExampleRecord = Record({200, 312, 204, 2500, 1100, 5316, 3.4});

}  // namespace

class Unit4Test : public CostWindowTest {
    Q_OBJECT

    Window Describe() const override
    {
        return {
            .section = 3,
            .form = Form4,
            .button = Form4->Button1,
            .entry = Form4->Edit1,
            .panel = Form4->RichEdit1,
            .caption = QStringLiteral("Расчет затрат на проведение работы"),
            .placeholders = QStringList(7, P),
            .tabOrder = {Form4->RichEdit1, Form4->Edit1},
            .panelLines = 29,
            .panelSample = {{0, QStringLiteral(
                                    "Расчет себестоимости разработки ИС позволит нам оценить "
                                    "затраты на проведение")},
                            {6, QStringLiteral("Зд=Зо*20% /100%             (3.1)")},
                            {18, QStringLiteral("Зэ=8*t*0,25*3,4            (3.3)")},
                            {28, QStringLiteral("Нр=Зо*110% / 100%                   (3.5)")}},
            .latinT = {18, 5},
            .example = {{1000, 30}, QStringLiteral("3,4")},
            .exampleShown = Example,
            .exampleStored = ExampleRecord,
            .later = {{0, 0}, {}},
            .laterShown = {"0", "0", "0", "0", "2500", "0", "2500"},
        };
    }

    void CreateWindow() override { Toolkit::Application->CreateForm(Form4); }

    QStringList Shown() const override { return WidgetTest::ResultCaptions(Form4, CostSection()); }

    QStringList Stored() const override { return Record(CostData); }

    void AddFaults() override
    {
        const QString overflow = QStringLiteral("Floating point overflow.");
        AddFault("an empty price", false, {{1000, 30}, {}},
                 QStringLiteral("'' is not a valid floating point value."), QStringList(7, P),
                 Record({}));
        AddFault(
            "a price with a full stop after a success", true, {{2000, 60}, QStringLiteral("3.4")},
            QStringLiteral("'3.4' is not a valid floating point value."), Example, ExampleRecord);
        AddFault("a price beyond the double range overflows at its store", true,
                 {{1000, 30}, QStringLiteral("1E400")}, overflow, Example, ExampleRecord);
        // The price and the shares are stored; the power cost and the rows after it
        // keep their values, no label changes.
        AddFault("a power cost beyond the double range", true,
                 {{2000, 30}, QStringLiteral("1E308")}, overflow, Example,
                 Record({400, 624, 204, 2500, 1100, 5316, 1e308}));
        // A power cost of 6e20 is stored but cannot be shown rounded: the labels
        // before it are new, it and the ones after keep their placeholders, the
        // total is not formed.
        AddFault("a power cost beyond 64 bits stops the showing", false,
                 {{1000, 30}, QStringLiteral("1E19")},
                 QStringLiteral("Invalid floating point operation."),
                 {"1000", "200", "312", P, P, P, P}, Record({200, 312, 6e20, 2500, 1100, 0, 1e19}));
    }
};

VELTRANO_WIDGET_TEST_MAIN(Unit4Test)
#include "Unit4_test.moc"
