// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point faults of every section through its real window, built
// once without and once with optimisation (the units and the numbers module
// are compiled into this test at its level): each fault is reported in the
// error box with its message, the value being stored or shown keeps its old
// content, and what came before stays new. Section 1's 32-bit sums wrap
// around the same way at every level.
#include "support/ProgramWindows.h"
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"
#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include "numbers/Numbers.h"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Every label caption of a window, in creation order.
QStringList LabelCaptions(QWidget* form)
{
    QStringList captions;
    for (QLabel* label : form->findChildren<QLabel*>()) captions << label->text();
    return captions;
}

// Gives the text the error box is expected to show: the message with a full stop added, so
// "Floating point overflow" becomes "Floating point overflow."
QString Shown(const char* message)
{
    return QString::fromLatin1(message) + QLatin1Char('.');
}

// Clicks the button and returns the text of the one error box it raised.
QString ErrorOfClick(Toolkit::TButton* button)
{
    // The click has to run inside ExpectErrorBox, which gives back the number of boxes and their
    // text. Any count but one is returned as a text of its own, so a failed comparison names the
    // count, and a test that expects no fault compares with "0 error boxes".
    const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([button] { button->Click(); });
    if (box.count != 1) return QStringLiteral("%1 error boxes").arg(box.count);
    return box.text;
}

// Sets each real-number field in the order EntryFields gives them. Fields past the end of the list
// get "1", so {"1E300"} puts 1E300 in the first field and 1 in the others, and no text of an
// earlier test remains.
void FillSalaries(const QStringList& texts)
{
    const std::vector<Toolkit::TEdit*> fields =
        WidgetTest::EntryFields(Form3, SalarySection(), Sections::EntryKind::Real);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetText(
            texts.value(static_cast<qsizetype>(i), QStringLiteral("1")).toStdString());
}

}  // namespace

// Each test plants known values in the shared section data, fills the fields, clicks the window's
// button (section 5 has only to be opened) and reads data and labels back. The planted numbers,
// such as 7, 11 or 13, differ from any correct result, so finding one again proves that the
// calculation stopped before that store.
class SectionFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WidgetTest::CreateSectionWindows(); }

    void init()
    {
        // The section data and the floating-point environment outlive a test, so both are reset
        // before each one; a test plants its old values after this.
        Project::Current().Reset();
        Numbers::ResetFloatEnvironment();
    }

    void section1SumsWrapAroundAtEveryLevel()
    {
        const std::vector<Toolkit::TEdit*> fields =
            WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer);
        // One text for each of the nine fields; the loop below indexes this array without a check
        // of its own. Added in field order, 2147483647 + 1 wraps to -2147483648, and the last -1
        // wraps it back to 2147483647.
        const char* const texts[] = {"2147483647", "1", "0", "0", "0", "0", "0", "0", "-1"};
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(texts[i]);
        QCOMPARE(ErrorOfClick(Form2->Button1), QStringLiteral("0 error boxes"));
        QCOMPARE(LaborData.WorkDaysTotal, std::numeric_limits<std::int32_t>::max());

        // Only the last field changes, from -1 to 2147483647; the other eight keep their texts.
        fields[8]->SetText("2147483647");
        QCOMPARE(ErrorOfClick(Form2->Button1), QStringLiteral("0 error boxes"));
        // 2^31 - 1 + 1 + 2^31 - 1 = 2^32 - 1, which is -1 modulo 2^32.
        QCOMPARE(LaborData.WorkDaysTotal, -1);
        QCOMPARE(LaborData.LaborDaysTotal, -1);
    }

    void section2SalaryBeyondTheDoubleRangeFaultsAtItsStore()
    {
        // The salary arrays are read from index 1 here, so the third text goes to
        // MonthlySalary[3].
        SalaryData.MonthlySalary[3] = 7;
        SalaryData.BaseSalaryTotal = 11;
        const QStringList labelsBefore = LabelCaptions(Form3);
        // The largest double is about 1.8E308, so 1E400 can be read but not stored. The first two
        // salaries are stored before the fault and must stay new.
        FillSalaries({"1000", "2000", "1E400"});
        QCOMPARE(ErrorOfClick(Form3->Button1), Shown("Floating point overflow"));
        QCOMPARE(SalaryData.MonthlySalary[1], 1000.0);
        QCOMPARE(SalaryData.MonthlySalary[2], 2000.0);
        QCOMPARE(SalaryData.MonthlySalary[3], 7.0);
        QCOMPARE(SalaryData.BaseSalaryTotal, 11.0);
        // The fault comes before any label is written, so all captions must match, not only those
        // of the failed salary.
        QCOMPARE(LabelCaptions(Form3), labelsBefore);
    }

    void section2DailyRateShownRoundedBeyond64BitsFaults()
    {
        SalaryData.TimePayTotal = 5;
        SalaryData.BaseSalaryTotal = 11;
        // 1E300 fits a double, so storing the salary succeeds; the fault comes later, when the
        // daily rate is rounded to a 64-bit integer for its label.
        FillSalaries({"1E300"});
        QCOMPARE(ErrorOfClick(Form3->Button1), Shown("Invalid floating point operation"));
        QCOMPARE(SalaryData.MonthlySalary[1], 1e300);
        // This label is written before the fault, so it already shows the new total.
        QCOMPARE(QString::fromStdString(Form3->Label31->Caption()),
                 QString::fromStdString(Numbers::FormatReal(SalaryData.MonthlySalaryTotal)));
        // The rate itself was stored before being shown. A lower bound is enough, since anything
        // near 1E290 is far above the 64-bit limit of about 9.2E18.
        QVERIFY(SalaryData.DailyRate[1] > 1e290);
        QCOMPARE(SalaryData.TimePayTotal, 5.0);
        QCOMPARE(SalaryData.BaseSalaryTotal, 11.0);
    }

    void section3PriceBeyondTheDoubleRangeFaultsAtItsStore()
    {
        CostData.PowerPrice = 3;
        CostData.CostTotal = 13;
        // A copy of the whole structure, to show that the price is stored before any other cost
        // changes.
        const TCostData before = CostData;
        const QStringList labelsBefore = LabelCaptions(Form4);
        // The negative sign checks that overflow goes by magnitude: -1E400 faults just as 1E400
        // would.
        Form4->Edit1->SetText("-1E400");
        QCOMPARE(ErrorOfClick(Form4->Button1), Shown("Floating point overflow"));
        QVERIFY(CostData == before);
        QCOMPARE(LabelCaptions(Form4), labelsBefore);
    }

    void section3PowerCostBeyondTheDoubleRangeFaultsAtItsStore()
    {
        LaborData.WorkDaysTotal = 1000;
        SalaryData.BaseSalaryTotal = 100;
        CostData.PowerCost = 17;
        CostData.CostTotal = 13;
        // The price fits a double but the cost does not: 1000 days are 8000 machine hours, and a
        // quarter of 8000 times 1E308 is 2E311.
        Form4->Edit1->SetText("1E308");
        QCOMPARE(ErrorOfClick(Form4->Button1), Shown("Floating point overflow"));
        QCOMPARE(CostData.PowerPrice, 1e308);
        // 20 percent of the base salary of 100, stored before the power cost faults.
        QCOMPARE(CostData.ExtraSalary, 20.0);
        QCOMPARE(CostData.PowerCost, 17.0);
        QCOMPARE(CostData.CostTotal, 13.0);
    }

    void section3MachineHoursWrapAroundAtEveryLevel()
    {
        // 2^28 days make 2^31 machine hours, which wrap around to -2^31.
        LaborData.WorkDaysTotal = 0x10000000;
        Form4->Edit1->SetText("1");
        QCOMPARE(ErrorOfClick(Form4->Button1), QStringLiteral("0 error boxes"));
        // A quarter of -2^31 hours at price 1 is -2^29. The integer wrap is no floating-point
        // fault, so the negative cost is stored and no box appears.
        QCOMPARE(CostData.PowerCost, -536870912.0);
    }

    void section3BaseSalaryShownRoundedBeyond64BitsFaults()
    {
        // 1E19 is an ordinary double but exceeds 2^63 - 1, about 9.22E18, so it can be calculated
        // with and not shown rounded.
        SalaryData.BaseSalaryTotal = 1e19;
        CostData.CostTotal = 13;
        const QString oldCaption = QString::fromStdString(Form4->Label32->Caption());
        Form4->Edit1->SetText("1");
        QCOMPARE(ErrorOfClick(Form4->Button1), Shown("Invalid floating point operation"));
        QCOMPARE(CostData.PowerPrice, 1.0);
        // 110 percent of 1E19. QCOMPARE compares doubles with a small relative tolerance, so the
        // last bit does not matter.
        QCOMPARE(CostData.Overhead, 1.1e19);
        QCOMPARE(QString::fromStdString(Form4->Label32->Caption()), oldCaption);
        QCOMPARE(CostData.CostTotal, 13.0);
    }

    void section4OldBaseSalaryShownRoundedBeyond64BitsFaults()
    {
        // The old base salary is twice this value: 2^62 still fits a signed 64-bit integer, while
        // 2^63 is one more than the largest.
        SalaryData.BaseSalaryTotal = 0x1p62;
        OldCostData.Savings = 19;
        const QStringList labelsBefore = LabelCaptions(Form5);
        QCOMPARE(ErrorOfClick(Form5->Button1), Shown("Invalid floating point operation"));
        QCOMPARE(OldCostData.OldBaseSalary, 0x1p63);
        QCOMPARE(OldCostData.Savings, 19.0);
        QCOMPARE(LabelCaptions(Form5), labelsBefore);
    }

    void section5DivisionFaults_data()
    {
        QTest::addColumn<double>("costTotal");
        QTest::addColumn<double>("savings");
        QTest::addColumn<QString>("message");
        // A nonzero number divided by zero is a division by zero whatever the signs, while 0 / 0
        // has no value and is an invalid operation.
        QTest::newRow("1 / 0") << 1.0 << 0.0 << Shown("Floating point division by zero");
        QTest::newRow("-1 / -0") << -1.0 << -0.0 << Shown("Floating point division by zero");
        QTest::newRow("0 / 0") << 0.0 << 0.0 << Shown("Invalid floating point operation");
        QTest::newRow("quotient beyond a double")
            << 1e300 << 1e-300 << Shown("Floating point overflow");
        QTest::newRow("negative quotient beyond a double")
            << -1e300 << 1e-300 << Shown("Floating point overflow");
        // The greatest quotient two finite doubles can give, about 3.6E631.
        QTest::newRow("largest / smallest subnormal")
            << std::numeric_limits<double>::max() << std::numeric_limits<double>::denorm_min()
            << Shown("Floating point overflow");
    }

    void section5DivisionFaults()
    {
        QFETCH(double, costTotal);
        QFETCH(double, savings);
        QFETCH(QString, message);
        PaybackData.PaybackPeriod = 2.5;
        Form6->Label2->SetCaption("earlier");
        CostData.CostTotal = costTotal;
        OldCostData.Savings = savings;
        bool opened = false;
        // The division runs as the window opens, so the opening itself is wrapped in
        // ExpectErrorBox. The result goes out through a flag because QVERIFY inside the lambda
        // would leave only the lambda.
        const WidgetTest::ErrorBox box = WidgetTest::ExpectErrorBox([&] {
            opened = WidgetTest::WhileModal(
                Form6, [] { Form6->ShowModal(); }, [] {});
        });
        QVERIFY(opened);
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, message);
        QCOMPARE(PaybackData.PaybackPeriod, 2.5);
        QCOMPARE(QString::fromStdString(Form6->Label2->Caption()), QStringLiteral("earlier"));
    }

    void section5QuotientsThatFitAreStored()
    {
        CostData.CostTotal = 1e300;
        OldCostData.Savings = 0.5;
        QVERIFY(WidgetTest::WhileModal(
            Form6, [] { Form6->ShowModal(); }, [] {}));
        QCOMPARE(PaybackData.PaybackPeriod, 2e300);
        // A quotient below the normal range is stored subnormal, without a fault.
        CostData.CostTotal = 1e-300;
        OldCostData.Savings = 0x1p60;
        QVERIFY(WidgetTest::WhileModal(
            Form6, [] { Form6->ShowModal(); }, [] {}));
        // About 8.7E-319, below the smallest normal double of about 2.2E-308; ldexp scales by
        // 2^-60 without a division.
        QCOMPARE(PaybackData.PaybackPeriod, std::ldexp(1e-300, -60));
    }
};

VELTRANO_WIDGET_TEST_MAIN(SectionFaults)
#include "SectionFaults.moc"
