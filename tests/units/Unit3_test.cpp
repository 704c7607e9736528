// SPDX-License-Identifier: GPL-3.0-or-later
// The base-salary window on real widgets: its layout and panel, the
// calculation as a user runs it, and what a rejected field or a fault leaves.
#include "Exact.h"
#include "units/Project.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/UnitCommon.h"

#include "numbers/Numbers.h"
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"

#include <QObject>
#include <QTest>

#include <array>
#include <cstdint>
#include <vector>

using WidgetTest::Caption;
using WidgetTest::ErrorBox;
using WidgetTest::ExpectErrorBox;

namespace {

// The length is passed along with the data, so the conversion does not depend on a terminating
// zero.
const QString PlaceholderText =
    QString::fromUtf8(Placeholder.data(), static_cast<qsizetype>(Placeholder.size()));

using Salaries = std::array<const char*, WorkCount>;
using Days = std::array<std::int32_t, WorkCount>;

// The Section 1 results the calculation reads.
void SetLaborDays(const Days& days)
{
    // Clears the whole record, so that no value from an earlier call survives. Only the labor
    // intensities and their total are filled in.
    LaborData = {};
    std::int32_t total = 0;
    for (int row = 1; row <= WorkCount; ++row) {
        LaborData.LaborDays[row] = days[static_cast<std::size_t>(row - 1)];
        // The total is summed here to agree with the rows, as after a real Section 1 calculation:
        // 10, 1, 5, 3, 2, 20, 0, 4 and 7 give 52.
        total += LaborData.LaborDays[row];
    }
    LaborData.LaborDaysTotal = total;
}

// Retypes a field and checks that it took the whole text.
void RetypeChecked(QLineEdit* field, const QString& text)
{
    // A field may cut or refuse text, and the test would then run on other input than it names. A
    // failed comparison marks the test as failed but leaves only this helper, so the caller
    // carries on.
    WidgetTest::Retype(field, text);
    QCOMPARE(field->text(), text);
}

}  // namespace

// Each test gets its own TForm3 and a reset project. A typical test sets the Section 1 results
// with SetLaborDays(), types nine monthly salaries, presses the button, then compares the global
// SalaryData and the captions. Fault tests first run CalculateBaseline(), so that values left over
// can be recognized. The window, the global records and the decimal separator are shared state,
// which init() and cleanup() put back.
class TestUnit3 : public QObject {
    Q_OBJECT

    TForm3* form = nullptr;

    // The nine category entries, Edit1 to Edit9, told from the salaries by their entry kind. The
    // calculation does not read them.
    std::vector<Toolkit::TEdit*> CategoryFields() const
    {
        return WidgetTest::EntryFields(form, SalarySection(), Sections::EntryKind::Text);
    }

    // The nine monthly salaries, Edit10 to Edit18; index 0 is row 1.
    std::vector<Toolkit::TEdit*> SalaryFields() const
    {
        return WidgetTest::EntryFields(form, SalarySection(), Sections::EntryKind::Real);
    }

    // The monthly total, then the daily rate, labor intensity, time-based pay,
    // bonus and base salary columns, each as rows 1..9 and its total: the
    // order in which the calculation writes them.
    std::vector<Toolkit::TLabel*> ResultLabels() const
    {
        // 51 labels: index 0 is the monthly total, 1 to 10 the daily rates, 11 to 20 the labor
        // intensities, 21 to 30 the time-based pay, 31 to 40 the bonus and 41 to 50 the base
        // salary. shownRoundedBeyond64Bits() replaces captions by these positions.
        return WidgetTest::ResultLabels(form, SalarySection());
    }

    QStringList ResultCaptions() const { return WidgetTest::ResultCaptions(form, SalarySection()); }

    // A row's five result captions, the table's last five columns: daily
    // rate, labor intensity, time-based pay, bonus, base salary (row 10 is the
    // totals row).
    QStringList RowCaptions(int row) const
    {
        // Rows are numbered from 1 here and from 0 in the description, so row 10 reads index 9. A
        // number outside 1 to 10 is not checked.
        const auto& cells =
            SalarySection().Description().Tables.front().Rows[static_cast<std::size_t>(row - 1)];
        QStringList captions;
        // The cells of a row can be of several kinds. std::get throws if one of the last five is
        // not a label, so a changed table layout shows up here. The cell holds a pointer to a
        // member, which form->* applies to the window of the current test.
        for (auto cell = cells.end() - 5; cell != cells.end(); ++cell)
            captions.append(Caption(form->*std::get<Sections::TSection<TForm3>::Label>(*cell)));
        return captions;
    }

    // Types the texts as they are. They are parsed only when the button is pressed, with the
    // decimal separator in force at that moment.
    void TypeSalaries(const Salaries& salaries)
    {
        const auto fields = SalaryFields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            WidgetTest::Retype(fields[i], QString::fromUtf8(salaries[i]));
    }

    // For runs that have to succeed: an error box fails the test and its text becomes the failure
    // message. The check leaves only this helper, so the caller still runs on.
    void Calculate()
    {
        const ErrorBox box = ExpectErrorBox([this] { WidgetTest::Click(form->Button1); });
        QVERIFY2(!box.shown(), qPrintable(box.text));
    }

    // For runs that have to fault. It returns the box even if none appeared, so the caller has to
    // check that count is 1.
    ErrorBox CalculateExpectingError()
    {
        return ExpectErrorBox([this] { WidgetTest::Click(form->Button1); });
    }

    // A complete calculation whose results differ from every later one, so
    // that what a fault leaves untouched can be told from what it changed.
    void CalculateBaseline()
    {
        SetLaborDays({10, 10, 10, 10, 10, 10, 10, 10, 10});
        TypeSalaries({"2200", "2200", "2200", "2200", "2200", "2200", "2200", "2200", "2200"});
        Calculate();
        // 2200 / 22 = 100 a day, times 10 days is 1000, plus a 30% bonus of 300 is 1300 a row, and
        // nine rows make 11700.
        QCOMPARE(Caption(form->Label81), QStringLiteral("11700"));
    }

private slots:
    void initTestCase() { Numbers::SetDecimalSeparator(U','); }

    void init()
    {
        Project::Current().Reset();
        // Set again before each test, because monthlySalaryTotalShownWithTheSeparator() switches
        // to a full stop and the other tests type commas.
        Numbers::SetDecimalSeparator(U',');
        // A new window has empty salary fields and placeholder captions, so no text carries over
        // from one test to the next.
        form = new TForm3();
        // The global pointer has to name the same window as the member, for code that reaches the
        // window through Form3.
        Form3 = form;
        QVERIFY(WidgetTest::ShowAndActivate(form));
    }

    void cleanup()
    {
        // The test owns the window. Both pointers are cleared after the delete, so that neither is
        // left pointing at the destroyed window.
        delete form;
        form = nullptr;
        Form3 = nullptr;
    }

    void windowAndControls()
    {
        QCOMPARE(QString::fromStdString(form->Caption()), QStringLiteral("Расчет основной ЗП"));

        struct Placed {
            QWidget* control;
            int left, top, width, height;
        };
        const Placed placed[] = {
            {form->Edit1, 152, 80, 121, 21},       {form->Edit5, 152, 275, 121, 21},
            {form->Edit9, 152, 424, 121, 21},      {form->Edit10, 288, 80, 81, 21},
            {form->Edit14, 288, 275, 81, 21},      {form->Edit15, 288, 308, 81, 21},
            {form->Edit18, 288, 424, 81, 21},      {form->Button1, 792, 480, 89, 25},
            {form->RichEdit1, 160, 504, 529, 305},
        };
        // Position and size are compared exactly; unlike the labels below, these controls do not
        // adapt to their text.
        for (const Placed& p : placed)
            QCOMPARE(p.control->geometry(), QRect(p.left, p.top, p.width, p.height));

        // Labels size themselves; their left and top edges stay.
        struct Anchored {
            QWidget* label;
            int left, top;
        };
        const Anchored anchored[] = {
            {form->Label1, 8, 8},      {form->Label29, 792, 8},   {form->Label6, 8, 80},
            {form->Label15, 8, 456},   {form->Label16, 32, 64},   {form->Label25, 32, 454},
            {form->Label31, 288, 456}, {form->Label32, 384, 80},  {form->Label36, 384, 276},
            {form->Label41, 384, 456}, {form->Label50, 488, 424}, {form->Label57, 592, 308},
            {form->Label71, 688, 456}, {form->Label81, 792, 456},
        };
        for (const Anchored& a : anchored) QCOMPARE(a.label->pos(), QPoint(a.left, a.top));

        QCOMPARE(form->Button1->text(), QStringLiteral("Расчитать"));
        QCOMPARE(Caption(form->Label1), QStringLiteral("\u2116"));
        QCOMPARE(Caption(form->Label15), QStringLiteral("10"));
        QCOMPARE(Caption(form->Label25), QStringLiteral("Итого:"));
        QCOMPARE(Caption(form->Label21), QStringLiteral("Создание ПО"));
        QVERIFY(!form->Label21->WordWrap());
        QVERIFY(form->Label20->WordWrap());

        for (Toolkit::TLabel* label : ResultLabels()) QCOMPARE(Caption(label), PlaceholderText);
        for (Toolkit::TEdit* field : SalaryFields()) QCOMPARE(WidgetTest::Text(field), QString());
    }

    // The column symbols mix Cyrillic with look-alike Latin letters and the digit 3.
    void headerSymbols()
    {
        QVERIFY(Caption(form->Label4).endsWith(QString::fromUtf8("(\u041E\u043C)")));
        QVERIFY(Caption(form->Label5).endsWith(QString::fromUtf8("(\u0421\u0434\u043D)")));
        QVERIFY(Caption(form->Label26).endsWith(QStringLiteral("(Tpi)")));
        QVERIFY(Caption(form->Label27).endsWith(QStringLiteral("(3i)")));
        QVERIFY(Caption(form->Label28).endsWith(QString::fromUtf8("(\u041Fi)")));
        QVERIFY(Caption(form->Label29).endsWith(QStringLiteral("(3oi)")));
    }

    void panel()
    {
        const QStringList expected{
            "Для определения основной заработной платы необходимо иметь данные о дневной тарифной",
            "ставке",
            "инженеров - программистов.",
            "",
            QString::fromUtf8(
                "2.1 Дневная ставка \u0421\u0434\u043D, руб./день, определяется по формуле"),
            "",
            QString::fromUtf8("\u0421\u0414\u041D=\u041E\u041C/22          (2.1)"),
            "",
            "где 22 - среднее количество рабочих дней в месяце; ",
            QString::fromUtf8("\u041E\u043C - месячный оклад, руб."),
            QString::fromUtf8(
                "2.2 Расчет повременной заработной платы 3\u041Fi  руб., по каждой i - ой "
                "работе, ведется по"),
            "формуле",
            "",
            QString::fromUtf8("3\u041Fi= \u0421\u0414\u041D*TPi       (2.2)"),
            "",
            QString::fromUtf8("2.3 Премиальная доплата \u041Fi, руб., по каждой i - ой работе, "
                              "определяется по формуле"),
            "",
            QString::fromUtf8("\u041Fi=3\u041Fi*30% / 100%  (2.3)"),
            "",
            QString::fromUtf8(
                "2.4 Основная заработная плата 3\u041Ei руб., по каждой i - ой работе, "
                "определяется по"),
            "формуле",
            "",
            QString::fromUtf8("3\u041Ei=3\u041Fi+ \u041Fi        (2.4)"),
        };
        // Compared line by line, so that a failure points at the line that differs. The size is
        // checked first and keeps expected[i] within its 23 items.
        const QStringList shown = QString::fromStdString(form->RichEdit1->Text()).split('\n');
        QCOMPARE(shown.size(), 23);
        for (qsizetype i = 0; i < shown.size(); ++i) QCOMPARE(shown[i], expected[i]);
        QVERIFY(form->RichEdit1->isReadOnly());
    }

    void tabOrder()
    {
        // The categories, then the salaries, row by row.
        std::vector<QWidget*> expected;
        // Tab runs down the whole category column before it enters the salary column, not across
        // each row.
        for (const auto& fields : {CategoryFields(), SalaryFields()})
            expected.insert(expected.end(), fields.begin(), fields.end());
        expected.push_back(form->Button1);
        expected.push_back(form->RichEdit1);

        expected.front()->setFocus();
        // The window was shown only a moment ago by init() and may not be active yet, so the focus
        // is waited for.
        QTRY_COMPARE(QApplication::focusWidget(), expected.front());
        // Starts at 1 because the first field already has the focus. The walk ends at the panel
        // and does not test the way round to the start.
        for (std::size_t i = 1; i < expected.size(); ++i) {
            WidgetTest::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
    }

    void accessibleNames()
    {
        QCOMPARE(form->Edit10->accessibleName(),
                 QStringLiteral(
                     "Исследование предметной области и объекта информации, Месячный оклад, руб"));
        QCOMPARE(form->Edit6->accessibleName(),
                 QStringLiteral("Создание ПО, Категория инженера-программиста"));
        // Labels are described as heading, colon, row, whereas the fields above are named as row,
        // comma, heading.
        QCOMPARE(
            form->Label32->accessibleDescription(),
            QStringLiteral("Дневная ставка, руб/день: Исследование предметной области и объекта "
                           "информации"));
        QCOMPARE(form->Label81->accessibleDescription(),
                 QStringLiteral("Основная заработная плата, руб: Итого"));
    }

    void emptyFieldsAreRejectedAndChangeNothing()
    {
        const ErrorBox box = CalculateExpectingError();
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("'' is not a valid floating point value."));
        // The first salary is rejected, so nothing is stored and the record is still the one
        // init() reset.
        QVERIFY(SalaryData == TSalaryData{});
        for (Toolkit::TLabel* label : ResultLabels()) QCOMPARE(Caption(label), PlaceholderText);
        QVERIFY(form->isVisible());
    }

    // Nine rows covering whole and fractional rates, ties, a negative salary,
    // a work without labor and a salary of zero; the totals of time-based pay
    // and bonus differ from the sums of their shown rows (1590 and 478).
    void workedExample()
    {
        SetLaborDays({10, 1, 5, 3, 2, 20, 0, 4, 7});
        TypeSalaries({"1100", "110", "55", "77", "-55", "1000", "2200", "0", "500,5"});
        // Row 3 traced: 55 / 22 = 2.5, times 5 days is 12.5, the bonus is 3.75 and the base salary
        // 16.25. They are shown as 2, 12, 4 and 16, since a half goes to the even neighbor. In row
        // 4 the rate 3.5 becomes 4 and the pay 10.5 becomes 10.
        Calculate();

        // The monthly total is shown with its fraction, while the table below shows whole numbers.
        QCOMPARE(Caption(form->Label31), QStringLiteral("4987,5"));
        const QStringList rows[] = {
            {"50", "10", "500", "150", "650"}, {"5", "1", "5", "2", "6"},
            {"2", "5", "12", "4", "16"},       {"4", "3", "10", "3", "14"},
            {"-2", "2", "-5", "-2", "-6"},     {"45", "20", "909", "273", "1182"},
            {"100", "0", "0", "0", "0"},       {"0", "4", "0", "0", "0"},
            {"23", "7", "159", "48", "207"},   {"227", "52", "1591", "477", "2069"},
        };
        // Row 10 is the totals row. Its figures are rounded from the unrounded sums: the
        // time-based pay adds up to about 1591.34 and shows 1591.
        for (int row = 1; row <= 10; ++row) QCOMPARE(RowCaptions(row), rows[row - 1]);

        // QCOMPARE accepts two plain doubles that are merely close, so the values are wrapped in
        // Exact. The record keeps the fractions that the captions round away: the rate of row 3 is
        // stored as 2.5 and shown as 2.
        QCOMPARE(Exact(SalaryData.MonthlySalary[9]), Exact(500.5));
        QCOMPARE(Exact(SalaryData.MonthlySalaryTotal), Exact(4987.5));
        QCOMPARE(Exact(SalaryData.DailyRate[3]), Exact(2.5));
        QCOMPARE(Exact(SalaryData.DailyRate[5]), Exact(-2.5));
        QCOMPARE(Exact(SalaryData.TimePay[1]), Exact(500.0));
        QCOMPARE(Exact(SalaryData.Bonus[2]), Exact(1.5));
        QCOMPARE(Exact(SalaryData.BaseSalary[2]), Exact(6.5));
        QCOMPARE(Exact(SalaryData.BaseSalary[7]), Exact(0.0));
    }

    void monthlySalaryTotalShownWithTheSeparator_data()
    {
        QTest::addColumn<char32_t>("separator");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma") << U',' << "500,5"
                               << "1500,5";
        QTest::newRow("full stop") << U'.' << "500.5"
                                   << "1500.5";
    }

    void monthlySalaryTotalShownWithTheSeparator()
    {
        QFETCH(char32_t, separator);
        QFETCH(QString, salary);
        QFETCH(QString, shown);
        // Set before the button is pressed, because the same separator is used both to read the
        // salaries and to write the total.
        Numbers::SetDecimalSeparator(separator);
        TypeSalaries({"1000", "0", "0", "0", "0", "0", "0", "0", "0"});
        // Edit11 is the salary of row 2 and replaces the "0" typed just before. Only this text
        // differs between the two cases.
        WidgetTest::Retype(form->Edit11, salary);
        Calculate();
        QCOMPARE(Caption(form->Label31), shown);
        QCOMPARE(Caption(form->Label41), QStringLiteral("68"));  // 45.45 + 22.75
    }

    // Each value is formed in extended precision and rounded to a double once
    // when stored; in double arithmetic each of these would come out otherwise.
    void valuesAreRoundedToDoubleOnlyWhenStored()
    {
        // One day in row 4 and 6155 in row 5, each with a salary of 1000. The daily rate 1000 / 22
        // = 45.4545... has no exact binary form, so the bonus of row 4 (about 13.64) and the
        // time-based pay of row 5 (about 279772.73) reveal an early rounding in their last bit.
        SetLaborDays({0, 0, 0, 1, 6155, 0, 0, 0, 0});
        TypeSalaries({"1E16", "1", "1", "1000", "1000", "0", "0", "0", "0"});
        Calculate();
        // Summed in doubles: 1E16 + 1 + 1 loses both ones.
        QCOMPARE(Exact(SalaryData.MonthlySalaryTotal), Exact(10000000000002002.0));
        // In doubles: 0x1.b45d1745d1745p+3.
        QCOMPARE(Exact(SalaryData.Bonus[4]), Exact(0x1.b45d1745d1746p+3));
        // In doubles: 0x1.11372e8ba2e8bp+18.
        QCOMPARE(Exact(SalaryData.TimePay[5]), Exact(0x1.11372e8ba2e8cp+18));
        // The caption shows fewer digits than the double holds: the stored value ends in 2002 and
        // the text keeps only the first 2 of it.
        QCOMPARE(Caption(form->Label31), QStringLiteral("1,0000000000002E16"));
    }

    void withoutSection1EveryLaborValueIsZero()
    {
        // SetLaborDays() is not called, so the labor intensities are the zeros left by the reset
        // in init().
        TypeSalaries({"1100", "2200", "0", "0", "0", "0", "0", "0", "0"});
        Calculate();
        for (int row = 1; row <= 10; ++row) {
            const QStringList captions = RowCaptions(row);
            // mid(1) leaves out the daily rate, which needs only the salary: 1100 / 22 = 50 and
            // 2200 / 22 = 100, 150 together.
            QCOMPARE(captions.mid(1), QStringList({"0", "0", "0", "0"}));
        }
        QCOMPARE(RowCaptions(1)[0], QStringLiteral("50"));
        QCOMPARE(RowCaptions(2)[0], QStringLiteral("100"));
        QCOMPARE(RowCaptions(10)[0], QStringLiteral("150"));
        QCOMPARE(Exact(SalaryData.BaseSalaryTotal), Exact(0.0));
    }

    // The category fields are never read, and a second press with the same
    // texts and the same Section 1 results shows the same again.
    void categoriesAndRepeatedPressesChangeNothing()
    {
        SetLaborDays({10, 1, 5, 3, 2, 20, 0, 4, 7});
        TypeSalaries({"1100", "110", "55", "77", "-55", "1000", "2200", "0", "500,5"});
        Calculate();
        const QStringList first = ResultCaptions();
        // A copy of the record, because the later presses write to the same global one.
        const TSalaryData stored = SalaryData;

        const std::vector<Toolkit::TEdit*> categories = CategoryFields();
        // Nearly all of these would be rejected as numbers, so an error box would appear if the
        // calculation read a category field.
        const char* texts[] = {"abc", "", "1E400", "<b>x</b>", " ", "-", "Ведущий", "0", ",,"};
        for (std::size_t i = 0; i < categories.size(); ++i)
            RetypeChecked(categories[i], QString::fromUtf8(texts[i]));
        // The first press follows the changed categories, the second repeats it with nothing
        // changed. Neither may alter a caption or a stored value.
        Calculate();
        Calculate();
        QCOMPARE(ResultCaptions(), first);
        QVERIFY(SalaryData == stored);
    }

    // A field that is no double, or a monthly salary or their total beyond
    // the double range, faults where it is stored: the salaries before it are
    // stored, it and everything after it keep their previous contents, and no
    // label changes. Once a rejected field is corrected the press runs to its
    // end.
    void aFaultAtAStoreKeepsTheRest_data()
    {
        QTest::addColumn<QStringList>("salaries");
        QTest::addColumn<QList<double>>("stored");  // the salaries stored before the fault
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rejectedRow");  // 0 when no single field is to blame

        const QStringList typed = {"1100", "3300", "4400", "5500", "6600",
                                   "7700", "8800", "9900", "1,5"};
        // The numbers that the typed texts stand for, in the same order, so a prefix of this list
        // is what a fault leaves stored.
        const QList<double> values = {1100, 3300, 4400, 5500, 6600, 7700, 8800, 9900, 1.5};
        const auto rejecting =
            [&](const char* name, int row, const QString& text) {
                QStringList salaries = typed;
                salaries[row - 1] = text;
                // Only the salaries before the rejected row count as stored: a fault in row 4
                // leaves 1100, 3300 and 4400, and one in row 1 leaves none.
                QTest::newRow(name)
                    << salaries << values.first(row - 1)
                    << QStringLiteral("'%1' is not a valid floating point value.").arg(text) << row;
            };
        rejecting("a word in the fourth", 4, QStringLiteral("abc"));
        rejecting("the first emptied", 1, QString());
        // The separator is a comma in these cases, so "1.5" is no number.
        rejecting("a full stop for the comma in the sixth", 6, QStringLiteral("1.5"));
        // The extended format ends near 1.2E4932. A larger number is already refused while its
        // text is read, with the message for invalid text and not the one for overflow.
        rejecting("the last beyond the extended range", 9, QStringLiteral("1E5000"));

        const QString overflow = QStringLiteral("Floating point overflow.");
        // 1E400 fits the extended format and is read without complaint, but a double ends near
        // 1.8E308, so the fault comes when the value is stored. That gives a different message
        // from a rejected text.
        QTest::newRow("the fifth salary beyond the double range")
            << QStringList{"1", "2", "3", "4", "1E400", "0", "7", "8", "9"}
            << QList<double>{1, 2, 3, 4} << overflow << 0;
        // Each salary of 1.7E308 fits a double, but their sum of 3.4E308 does not. All nine
        // salaries are stored before the total faults.
        QTest::newRow("the total of the salaries beyond the double range")
            << QStringList{"1", "2", "3", "4", "1,7E308", "1,7E308", "7", "8", "9"}
            << QList<double>{1, 2, 3, 4, 1.7e308, 1.7e308, 7, 8, 9} << overflow << 0;
    }

    void aFaultAtAStoreKeepsTheRest()
    {
        QFETCH(QStringList, salaries);
        QFETCH(QList<double>, stored);
        QFETCH(QString, message);
        QFETCH(int, rejectedRow);
        CalculateBaseline();
        const QStringList before = ResultCaptions();
        // Starts from the baseline and replaces only the salaries stored before the fault. The
        // later salaries, the totals and the other columns must still be those of the baseline.
        TSalaryData expected = SalaryData;
        for (int row = 1; row <= stored.size(); ++row)
            expected.MonthlySalary[row] = stored[row - 1];

        const auto fields = SalaryFields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            WidgetTest::Retype(fields[i], salaries[static_cast<qsizetype>(i)]);
        const ErrorBox box = CalculateExpectingError();
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, message);
        QVERIFY(SalaryData == expected);
        QCOMPARE(ResultCaptions(), before);

        // The overflow cases end here; only a rejected text is corrected and run again.
        if (rejectedRow == 0) return;
        // "0" is valid in any row and differs from the 2200 of the baseline, so the stored value
        // proves that the new text was read.
        WidgetTest::Retype(fields[static_cast<std::size_t>(rejectedRow - 1)], QStringLiteral("0"));
        Calculate();
        QCOMPARE(Exact(SalaryData.MonthlySalary[rejectedRow]), Exact(0.0));
        QVERIFY(ResultCaptions() != before);
    }

    // A value to be shown rounded beyond the 64-bit integer range faults when
    // its label is written; the labels before it show their new captions,
    // those after it keep theirs.
    void shownRoundedBeyond64Bits_data()
    {
        QTest::addColumn<QStringList>("salaries");
        QTest::addColumn<int>("firstLaborDays");
        QTest::addColumn<QStringList>("written");
        // Counts the columns of SalaryData, not those of the table: the labor intensities are
        // shown but belong to LaborData, so they are left out.
        QTest::addColumn<int>("columnsStored");  // monthly salary, daily rate, time-based pay, ...

        // About 9.09E18 still lies below the 64-bit limit of about 9.22E18, so this rate can be
        // shown on its own.
        const QString rate = QStringLiteral("9,09090909090909E18");  // 2E20 / 22
        // 3E20 / 22 is about 1.36E19 and beyond the limit. The monthly total and the rates of rows
        // 1 to 3 are written before it, which makes four captions.
        QTest::newRow("the daily rate of row 4")
            << QStringList{"1100", "1100", "1100", "3E20", "1100", "1100", "1100", "1100", "1100"}
            << 10 << QStringList{"3E20", "50", "50", "50"} << 2;
        // Both rates fit, but their sum of about 1.82E19 does not, so the nine rates are written
        // and the label of the total faults.
        QTest::newRow("the total of the daily rates")
            << QStringList{"2E20", "2E20", "0", "0", "0", "0", "0", "0", "0"} << 10
            << QStringList{"4E20", rate, rate, "0", "0", "0", "0", "0", "0", "0"} << 2;
        // The rate fits, but two days of it are about 1.82E19. By then the monthly total, the ten
        // daily rate labels and the ten labor labels are written, 21 in all; the labor total is 2
        // + 8 * 10 = 82.
        QTest::newRow("the time-based pay of row 1")
            << QStringList{"2E20", "0", "0", "0", "0", "0", "0", "0", "0"} << 2
            << QStringList{"2E20", rate, "0",  "0",  "0",  "0",  "0",  "0",  "0",  "0", rate,
                           "2",    "10", "10", "10", "10", "10", "10", "10", "10", "82"}
            << 3;
    }

    void shownRoundedBeyond64Bits()
    {
        QFETCH(QStringList, salaries);
        QFETCH(int, firstLaborDays);
        QFETCH(QStringList, written);
        QFETCH(int, columnsStored);
        CalculateBaseline();
        // Starts from the baseline captions, so every label after the faulting one is expected to
        // keep its old text.
        QStringList expectedCaptions = ResultCaptions();
        const TSalaryData before = SalaryData;

        SetLaborDays({firstLaborDays, 10, 10, 10, 10, 10, 10, 10, 10});
        for (std::size_t i = 0; i < WorkCount; ++i)
            WidgetTest::Retype(SalaryFields()[i], salaries[static_cast<qsizetype>(i)]);
        // This works by position because ResultCaptions() lists the labels in the order in which
        // they are written.
        for (qsizetype i = 0; i < written.size(); ++i) expectedCaptions[i] = written[i];

        const ErrorBox box = CalculateExpectingError();
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("Invalid floating point operation."));
        QCOMPARE(ResultCaptions(), expectedCaptions);

        // Every column up to the faulting one was stored whole, with its total.
        const TSalaryData& s = SalaryData;
        QVERIFY(s.MonthlySalary != before.MonthlySalary);
        QVERIFY(s.DailyRate != before.DailyRate);
        QVERIFY(s.DailyRateTotal != before.DailyRateTotal);
        // Both sides are booleans: the time-based pay must be unchanged when the fault came in the
        // daily rate column, and changed when it came in its own.
        QCOMPARE(s.TimePay == before.TimePay, columnsStored < 3);
        QCOMPARE(s.TimePayTotal == before.TimePayTotal, columnsStored < 3);
        // The bonus and the base salary come after each of the faulting columns, so they keep the
        // baseline values in every case.
        QVERIFY(s.Bonus == before.Bonus);
        QCOMPARE(Exact(s.BonusTotal), Exact(before.BonusTotal));
        QVERIFY(s.BaseSalary == before.BaseSalary);
        QCOMPARE(Exact(s.BaseSalaryTotal), Exact(before.BaseSalaryTotal));
    }

    void reopeningKeepsTextsAndCaptions()
    {
        // init() has already shown the window. It is hidden so that ShowModal() opens it itself.
        form->hide();
        SetLaborDays({10, 1, 5, 3, 2, 20, 0, 4, 7});
        const auto open = [this] { form->ShowModal(); };
        // The steps run while the window is modal. Once WhileModal() returns the window is hidden
        // again but not destroyed, so its fields and labels can still be read.
        QVERIFY(WidgetTest::WhileModal(form, open, [this] {
            TypeSalaries({"1100", "110", "55", "77", "-55", "1000", "2200", "0", "500,5"});
            RetypeChecked(form->Edit3, QStringLiteral("Ведущий"));
            Calculate();
        }));
        QVERIFY(!form->isVisible());
        const QStringList shown = ResultCaptions();
        // The last caption is the total of the base salary, which shows that the calculation ran
        // to its end before the window closed.
        QCOMPARE(shown.last(), QStringLiteral("2069"));

        // The second session opens the same window object and presses nothing, so what it shows
        // can only come from the first one.
        QVERIFY(WidgetTest::WhileModal(form, open, [this, &shown] {
            QCOMPARE(WidgetTest::Text(form->Edit3), QStringLiteral("Ведущий"));
            QCOMPARE(WidgetTest::Text(form->Edit18), QStringLiteral("500,5"));
            QCOMPARE(ResultCaptions(), shown);
        }));
    }
};

VELTRANO_WIDGET_TEST_MAIN(TestUnit3)

#include "Unit3_test.moc"
