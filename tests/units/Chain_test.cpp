// SPDX-License-Identifier: GPL-3.0-or-later
// The five sections one after the other, as a user works through them: each
// window opened modally, its fields typed, its button clicked, and the next
// section reading what the earlier ones stored.
#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include "numbers/Numbers.h"
#include "support/ProgramWindows.h"
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"

#include "Exact.h"

#include <QObject>
#include <QTest>

#include <functional>
#include <vector>

using WidgetTest::Caption;
using WidgetTest::Click;
using WidgetTest::Retype;

namespace {

// Opens a section window modally, runs `work` inside it and closes it.
bool InSection(Toolkit::TForm* form, const std::function<void()>& work)
{
    return WidgetTest::WhileModal(
        form, [form] { form->ShowModal(); }, work);
}

void TypeIntoFields(const std::vector<Toolkit::TEdit*>& fields, const QStringList& texts)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        Retype(fields[i], texts[static_cast<qsizetype>(i)]);
}

// Section 1: ten and twenty days, nothing for the other works: 30 days in all.
void CalculateLaborIntensity()
{
    TypeIntoFields(WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer),
                   {"10", "20", "0", "0", "0", "0", "0", "0", "0"});
    Click(Form2->Button1);
}

// Section 2: a monthly salary for the ten-day work whose base salary comes to
// exactly 1000 (daily rate 76.92..., time-based pay 769.23..., bonus
// 230.76...); the twenty-day work earns nothing.
void CalculateBaseSalary()
{
    TypeIntoFields(WidgetTest::EntryFields(Form3, SalarySection(), Sections::EntryKind::Real),
                   {"1692,3076923076926", "0", "0", "0", "0", "0", "0", "0", "0"});
    Click(Form3->Button1);
}

QStringList CostCaptions()
{
    return WidgetTest::ResultCaptions(Form4, CostSection());
}

// The six rows, the total, then the savings.
QStringList OldCostCaptions()
{
    return WidgetTest::ResultCaptions(Form5, OldCostSection());
}

}  // namespace

class ChainTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Numbers::SetDecimalSeparator(U',');
        WidgetTest::CreateSectionWindows();
    }

    // Each test starts as the program does.
    void init() { Project::Current().Reset(); }

    void paybackBeforeAnySectionHasCalculated()
    {
        QString shown = QStringLiteral("<not opened>");
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox(
            [&shown] { InSection(Form6, [&shown] { shown = Caption(Form6->Label2); }); });
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(shown, QString());
    }

    void wholeChainWithTheWorkedExample() { WorkThroughTheExample(); }

    // A section calculated again changes only its own window and record; the
    // later ones use it when they calculate again.
    void laterSectionsReadTheRecordsWhenTheyCalculate()
    {
        WorkThroughTheExample();
        QVERIFY(InSection(Form2, [] {
            Retype(Form2->Edit2, "0");
            Click(Form2->Button1);
        }));
        QCOMPARE(LaborData.WorkDaysTotal, 10);

        QVERIFY(InSection(Form4, [] {
            QCOMPARE(CostCaptions(),
                     (QStringList{"1000", "200", "312", "204", "2500", "1100", "5316"}));
            Click(Form4->Button1);
            // 80 machine hours: 20 kWh at 3.4.
            QCOMPARE(CostCaptions(),
                     (QStringList{"1000", "200", "312", "68", "2500", "1100", "5180"}));
        }));

        // Section 4 not pressed again: the savings are still 1502.08.
        QVERIFY(InSection(
            Form6, [] { QCOMPARE(Caption(Form6->Label2), QStringLiteral("3,4485513421389")); }));
        QCOMPARE(Exact(OldCostData.Savings), Exact(1502.08));
    }

private:
    // The worked example through the five windows, each opened in turn.
    static void WorkThroughTheExample()
    {
        QVERIFY(InSection(Form2, [] {
            CalculateLaborIntensity();
            QCOMPARE(Caption(Form2->Label26), QStringLiteral("30"));
        }));
        QCOMPARE(LaborData.WorkDaysTotal, 30);

        QVERIFY(InSection(Form3, [] {
            CalculateBaseSalary();
            QCOMPARE(Caption(Form3->Label81), QStringLiteral("1000"));
        }));
        QCOMPARE(Exact(SalaryData.BaseSalaryTotal), Exact(1000.0));

        QVERIFY(InSection(Form4, [] {
            Retype(Form4->Edit1, "3,4");
            Click(Form4->Button1);
            QCOMPARE(CostCaptions(),
                     (QStringList{"1000", "200", "312", "204", "2500", "1100", "5316"}));
        }));

        QVERIFY(InSection(Form5, [] {
            Click(Form5->Button1);
            QCOMPARE(OldCostCaptions(),
                     (QStringList{"2000", "400", "624", "94", "1500", "2200", "6818", "1502"}));
        }));

        // 5316 / 1502.08, unrounded.
        QVERIFY(InSection(
            Form6, [] { QCOMPARE(Caption(Form6->Label2), QStringLiteral("3,53909245845761")); }));
        QCOMPARE(Exact(PaybackData.PaybackPeriod), Exact(5316.0 / 1502.08));
    }
};

VELTRANO_WIDGET_TEST_MAIN(ChainTest)
#include "Chain_test.moc"
