// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as the program starts them: only the chooser is built, and a
// section window gets its controls when it is first opened or when a command
// of the menu needs them (saving or opening the entries, the report), never
// a null control on the way.
#include "document/DataFile.h"
#include "numbers/Numbers.h"
#include "session/MainMenu.h"
#include "session/ProjectFile.h"
#include "session/ProjectReport.h"
#include "session/SessionCommands.h"
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "units/Project.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// Reads the global window pointers at each call, so while a FreshSections lives the list holds its
// windows and not the program's.
std::vector<Toolkit::TForm*> Sections()
{
    return {Form2, Form3, Form4, Form5, Form6};
}

// Counts the section windows that have their controls, from 0 to 5.
int Built()
{
    int built = 0;
    for (Toolkit::TForm* form : Sections()) built += form->HasControls() ? 1 : 0;
    return built;
}

// Five section windows just created, none built, in the places of the
// program's own while it lives; the program's come back afterwards.
class FreshSections {
public:
    // The program's pointers are saved first, because saved_ is declared before the new windows.
    // The reset empties the project for the test; the destructor does not bring the old contents
    // back.
    FreshSections()
        : saved_{Form2, Form3, Form4, Form5, Form6}, form2_(std::make_unique<TForm2>()),
          form3_(std::make_unique<TForm3>()), form4_(std::make_unique<TForm4>()),
          form5_(std::make_unique<TForm5>()), form6_(std::make_unique<TForm6>())
    {
        Form2 = form2_.get();
        Form3 = form3_.get();
        Form4 = form4_.get();
        Form5 = form5_.get();
        Form6 = form6_.get();
        Project::Current().Reset();
    }
    // This body runs before the members are destroyed, so the globals point to the program's
    // windows again by the time the temporary ones are deleted.
    ~FreshSections()
    {
        Form2 = std::get<0>(saved_);
        Form3 = std::get<1>(saved_);
        Form4 = std::get<2>(saved_);
        Form5 = std::get<3>(saved_);
        Form6 = std::get<4>(saved_);
    }
    FreshSections(const FreshSections&) = delete;
    FreshSections& operator=(const FreshSections&) = delete;

private:
    // Borrowed pointers, in the order the destructor reads them by index; the unique_ptr members
    // below own only the temporary windows.
    std::tuple<TForm2*, TForm3*, TForm4*, TForm5*, TForm6*> saved_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm6> form6_;
};

}  // namespace

// Qt Test runs the slots in the order of their declaration. The first test looks at the program's
// own section windows, still unbuilt; the later ones each take a FreshSections, so a window built
// in one does not count in the next.
class FirstUseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program starts.
        Toolkit::Application->SetControlsBuiltOnFirstUse(true);
        // The windows have to be created after the switch above, or they would not be made under
        // the setting being tested.
        WidgetTest::CreateProgramWindows();
        MainMenu::Install(Form1);
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
        QVERIFY(dir_.isValid());
    }

    // The tests write and expect numbers with a comma, such as 1692,3076923076926.
    void init() { Numbers::SetDecimalSeparator(U','); }

    void onlyTheChooserIsBuiltAtStart()
    {
        QVERIFY(Form1->HasControls());
        QVERIFY(Form1->ComboBox1 != nullptr);
        QCOMPARE(Built(), 0);
        // Until a window is built its control pointers are null, so code that reaches for one must
        // call EnsureControls first.
        QVERIFY(Form3->Edit1 == nullptr);
        QVERIFY(Form3->ClientArea()->findChildren<QWidget*>().isEmpty());
    }

    void openingASectionBuildsThatOneAlone()
    {
        const FreshSections fresh;
        // Item 0 of the chooser stands for Form2, which the button then opens.
        Form1->ComboBox1->SetItemIndex(0);
        QVERIFY(WidgetTest::WhileModal(
            Form2, [] { WidgetTest::Click(Form1->Button1); },
            [] {
                QVERIFY(Form2->HasControls());
                QTRY_COMPARE(QApplication::focusWidget(), Form2->Edit1);
                QCOMPARE(WidgetTest::Caption(Form2->Label26), QStringLiteral("-------"));
                WidgetTest::Type(Form2->Edit1, QStringLiteral("7"));
            }));
        // Read after the window has closed: its controls and the typed text outlive the modal
        // loop.
        QCOMPARE(WidgetTest::Text(Form2->Edit1), QStringLiteral("7"));
        QCOMPARE(Built(), 1);
    }

    // The commands read the project, not the windows: none is built for them.
    void savingTheEntriesBuildsNoSection()
    {
        const FreshSections fresh;
        QCOMPARE(Built(), 0);
        const Document::Entries entries = ProjectFile::EntriesOf(Project::Current());
        QCOMPARE(Built(), 0);
        Document::Entries empty;
        empty.DecimalSeparator = U',';
        // Taken over from the result, so the comparison leaves the calculated flags out and checks
        // that all else is as in empty entries with a comma.
        empty.Calculated = entries.Calculated;
        QCOMPARE(entries, empty);
    }

    void theReportBuildsNoSection()
    {
        const FreshSections fresh;
        const Document::Report report = ProjectReport::Of(Project::Current());
        QCOMPARE(Built(), 0);
        QCOMPARE(int(report.Sections.size()), 5);
        for (const auto& section : report.Sections) QVERIFY(!section.Computed);
        // Indexes count from 0: the last cell in the seventh row of the third section's second
        // table shows dashes while nothing is computed.
        QCOMPARE(report.Sections[2].Tables[1].Rows[6].last(), QStringLiteral("-------"));
    }

    void computingBuildsNoSection()
    {
        const FreshSections fresh;
        // Empty entries with all five sections marked as calculated: the calculation fails at
        // section 1, counted from 1, and even a failure builds no window.
        const auto failure = Project::Current().Open({}, {true, true, true, true, true});
        QVERIFY(failure.has_value());
        QCOMPARE(failure->Section, 1);
        QCOMPARE(Built(), 0);
    }

    // Section 1 built, the others not. A window built after the file was
    // opened shows what the project holds.
    void openingADataFileComputesEverySectionWithoutBuildingThem()
    {
        const FreshSections fresh;
        // One window is built beforehand, so that opening the file meets both cases: Form2 must be
        // refreshed at once, the other four show the data when built.
        Form2->EnsureControls();
        QCOMPARE(Built(), 1);
        Document::Entries entries;
        // 10 + 20 gives the 30 expected in Label26 below.
        entries.Durations = {"10", "20", "0", "0", "0", "0", "0", "0", "0"};
        // Index 9 counts from 0 and so belongs to Edit10.
        entries.Salaries[9] = QStringLiteral("1692,3076923076926");
        for (std::size_t i = 10; i < 18; ++i) entries.Salaries[i] = QStringLiteral("0");
        entries.PowerPrice = QStringLiteral("3,4");
        entries.DecimalSeparator = U',';
        // Marks every section as calculated, so opening the file computes all five.
        entries.Calculated.fill(true);
        const QString path = dir_.filePath(QStringLiteral("проект.veltrano"));
        Document::DataFile::Save(path, entries);

        // Any error box raised by the opening is caught here, and its text is printed if the check
        // below fails.
        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([&] { QVERIFY(SessionCommands::Open(path)); });
        QVERIFY2(!box.shown(), qPrintable(box.text));
        QCOMPARE(Built(), 1);
        QCOMPARE(WidgetTest::Caption(Form2->Label26), QStringLiteral("30"));
        for (Toolkit::TForm* form :
             std::initializer_list<Toolkit::TForm*>{Form3, Form4, Form5, Form6})
            form->EnsureControls();
        QCOMPARE(Built(), 5);
        QCOMPARE(WidgetTest::Text(Form3->Edit10), QStringLiteral("1692,3076923076926"));
        QCOMPARE(SalaryData.BaseSalaryTotal, 1000.0);
        // Without this check, a payback period never computed could still match its label as zero
        // against zero.
        QVERIFY(PaybackData.PaybackPeriod != 0);
        QCOMPARE(QString::fromStdString(Form6->Label2->Caption()),
                 QString::fromStdString(Numbers::FormatReal(PaybackData.PaybackPeriod)));
    }

private:
    QTemporaryDir dir_;
};

VELTRANO_WIDGET_TEST_MAIN_WITH(FirstUseTest, WidgetTest::MainWindow::FromTests)
#include "FirstUse_test.moc"
