// SPDX-License-Identifier: GPL-3.0-or-later
// For any state the windows reach, the report the menu saves is the document
// that the saved data file gives the program's own command line, the date
// aside; and the windows show what that report says.
#include "document/DataFile.h"
#include "document/ReportWriter.h"
#include "session/ProjectFile.h"
#include "session/SessionCommands.h"
#include "support/ProgramWindows.h"
#include "support/SectionWidgets.h"
#include "support/WidgetTest.h"
#include "units/Project.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Types entries into the section windows and presses their buttons to reach a state, then compares
// the report built in this process with the one a separate run of the program writes from the
// saved data. A data row carries a closure that reaches the state and a text the report must hold,
// which is why std::function is declared as a metatype here. The windows and the current project
// are globals shared by the helpers and tests, so the windows are created once and the project is
// reset before each test or row. Two more tests follow a changed entry and a faulty one through
// the chain of sections.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Pairs fields and texts by position, so the list needs at least as many texts as there are
// fields; a shorter one would be indexed past its end.
void Fill(const std::vector<Toolkit::TEdit*>& fields, const QStringList& texts)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(texts[static_cast<qsizetype>(i)]);
}

std::vector<Toolkit::TEdit*> Durations()
{
    return WidgetTest::EntryFields(Form2, LaborSection(), Sections::EntryKind::Integer);
}

// Asking for the real-number entries leaves out the text fields of the same window, such as Edit1,
// which takes a job title.
std::vector<Toolkit::TEdit*> Salaries()
{
    return WidgetTest::EntryFields(Form3, SalarySection(), Sections::EntryKind::Real);
}

// The entries of the worked example, typed into the windows.
void TypeExample()
{
    Fill(Durations(), {"10", "20", "0", "0", "0", "0", "0", "0", "0"});
    Form3->Edit1->setText(QStringLiteral("ведущий инженер"));
    Fill(Salaries(), {"1692.3076923076926", "0", "0", "0", "0", "0", "0", "0", "0"});
    Form4->Edit1->setText(QStringLiteral("3.4"));
}

// A press of the section's button (Section 5: its showing), the error box
// dismissed; returns the box's text, empty when none appeared.
QString Press(int section)
{
    // Ordered by section number, because Press looks up handlers[section - 1]; a section outside 1
    // to 5 would read past the array.
    const std::function<void()> handlers[] = {
        [] { Form2->Button1Click(); }, [] { Form3->Button1Click(); }, [] { Form4->Button1Click(); },
        [] { Form5->Button1Click(); }, [] { Form6->FormShow(); },
    };
    const WidgetTest::ErrorBox box =
        WidgetTest::ExpectErrorBox([&] { Toolkit::Application->Guard(handlers[section - 1]); });
    return box.text;
}

// Goes from Section 1 upwards, since later sections work from the results of earlier ones. A
// failed QCOMPARE returns from this helper alone: the failure is recorded, but the caller goes on.
void PressAll()
{
    for (int section = 1; section <= 5; ++section) QCOMPARE(Press(section), QString());
}

// Replaces each run of two, two and four digits parted by full stops, so two reports made at
// different moments can be compared as whole texts.
QString WithoutDate(QString html)
{
    return html.replace(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d")),
                        QStringLiteral("DATE"));
}

}  // namespace

class ReportInvariantTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WidgetTest::CreateProgramWindows();
        for (Toolkit::TForm* form :
             std::initializer_list<Toolkit::TForm*>{Form2, Form3, Form4, Form5, Form6})
            form->EnsureControls();
    }

    // Qt Test calls this before each data row as well as before each test, so a row cannot inherit
    // the state that the row before it reached.
    void init() { Project::Current().Reset(); }

    // The closures are only stored here. They run later, inside the test and after init() has
    // reset the project, so they can rely on an empty start.
    void theSavedReportIsTheCommandLinesReport_data()
    {
        QTest::addColumn<std::function<void()>>("reach");
        QTest::addColumn<QString>("reportSays");

        QTest::newRow("nothing calculated")
            << std::function<void()>([] {}) << QStringLiteral("Раздел не рассчитан");
        QTest::newRow("Section 1 alone") << std::function<void()>([] {
            TypeExample();
            QCOMPARE(Press(1), QString());
        }) << QStringLiteral("Итого:");
        QTest::newRow("all five") << std::function<void()>([] {
            TypeExample();
            PressAll();
        }) << QStringLiteral("5316");
        // A duration changed after the calculation: the report calculates again.
        QTest::newRow("an edit without recalculation") << std::function<void()>([] {
            TypeExample();
            PressAll();
            // The total becomes 50 + 20 = 70 in place of 10 + 20 = 30, and no button is pressed
            // after the edit.
            Form2->Edit1->setText(QStringLiteral("50"));
        }) << QStringLiteral("70");
        QTest::newRow("after a file that fails to open") << std::function<void()>([] {
            TypeExample();
            PressAll();
            Document::Entries entries = ProjectFile::EntriesOf(Project::Current());
            entries.Durations[3] = QStringLiteral("abc");
            // The folder and its file vanish when the closure ends. The comparison afterwards
            // works from the entries that the failed opening left in the project.
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("abc.veltrano"));
            Document::DataFile::Save(path, entries);
            const WidgetTest::ErrorBox box =
                WidgetTest::ExpectErrorBox([&] { QVERIFY(!SessionCommands::Open(path)); });
            QVERIFY(box.shown());
        }) << QStringLiteral("is not a valid integer value");
        QTest::newRow("a fault in Section 1") << std::function<void()>([] {
            TypeExample();
            PressAll();
            // A number with a fraction, in a field that is read as an integer.
            Form2->Edit9->setText(QStringLiteral("9.5"));
            QVERIFY(!Press(1).isEmpty());
        }) << QStringLiteral("is not a valid integer value");
        QTest::newRow("a fault in Section 2") << std::function<void()>([] {
            TypeExample();
            PressAll();
            Form3->Edit18->setText(QStringLiteral("abc"));
            QVERIFY(!Press(2).isEmpty());
        }) << QStringLiteral("is not a valid floating point value");
        QTest::newRow("a fault in Section 3") << std::function<void()>([] {
            TypeExample();
            PressAll();
            // An empty field is an error like any other unreadable text, not a zero.
            Form4->Edit1->setText(QString());
            QVERIFY(!Press(3).isEmpty());
        }) << QStringLiteral("is not a valid floating point value");
        // A base salary whose development cost shows rounded, but whose cost
        // with outdated software is too large to.
        QTest::newRow("a fault in Section 4") << std::function<void()>([] {
            TypeExample();
            Fill(Durations(), {"1", "0", "0", "0", "0", "0", "0", "0", "0"});
            Fill(Salaries(), {"42307692307692307692", "0", "0", "0", "0", "0", "0", "0", "0"});
            // The first three sections have to pass, so that the fault belongs to Section 4 and
            // not to one before it.
            for (int section = 1; section <= 3; ++section) QCOMPARE(Press(section), QString());
            QVERIFY(!Press(4).isEmpty());
        }) << QStringLiteral("Invalid floating point operation");
        QTest::newRow("a fault in Section 5") << std::function<void()>([] {
            TypeExample();
            QCOMPARE(Press(1), QString());
            QVERIFY(!Press(5).isEmpty());  // no cost and no savings yet: 0 / 0
        }) << QStringLiteral("Invalid floating point operation");
    }

    void theSavedReportIsTheCommandLinesReport()
    {
        QFETCH(std::function<void()>, reach);
        QFETCH(QString, reportSays);
        reach();

        // «Сохранить отчёт»: the report after the pending recalculations.
        QString fromWindows;
        // In the rows with a fault, building the report brings up an error box that would block
        // the test. Whether one appeared is not checked here; the exit code below covers the
        // fault.
        WidgetTest::ExpectErrorBox([&] {
            fromWindows = QString::fromUtf8(Document::ReportWriter::Render(
                SessionCommands::CurrentReport(), Document::ReportWriter::Format::Html));
        });
        // Keeps the final comparison meaningful: two reports could agree with each other and still
        // both lack what this state should show.
        QVERIFY(fromWindows.contains(reportSays));

        // «Сохранить данные», then the program's own command line.
        const QString data = dir_.filePath(QStringLiteral("state.veltrano"));
        const QString report = dir_.filePath(QStringLiteral("state.html"));
        // The rows share one folder and one file name. Without the removal, a run that wrote
        // nothing would be compared with the report of an earlier row.
        QFile::remove(report);
        Document::DataFile::Save(data, ProjectFile::EntriesOf(Project::Current()));
        QProcess program;
        program.start(QStringLiteral(VELTRANO_PROGRAM), {QStringLiteral("--report"), report, data});
        QVERIFY(program.waitForFinished(60000));
        bool failed = false;
        for (int section = 1; section <= 5; ++section)
            failed = failed || Project::Current().StatusOf(section) == Project::Status::Failed;
        // A failed section makes the program exit with 1, yet the report must still have been
        // written, as the lines below open and compare it.
        QCOMPARE(program.exitCode(), failed ? 1 : 0);
        QFile written(report);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(WithoutDate(QString::fromUtf8(written.readAll())), WithoutDate(fromWindows));
    }

    // The windows show the results the report prints, once it has
    // calculated the changed sections again.
    void aReportCalculatesChangedSectionsAgainAndTheWindowsShowIt()
    {
        TypeExample();
        PressAll();
        QCOMPARE(WidgetTest::Caption(Form2->Label37), QStringLiteral("30"));
        Form2->Edit1->setText(QStringLiteral("50"));
        // Typing marks Section 1 alone as changed. Section 2 keeps its status and the caption
        // keeps the old 30 until something calculates again.
        QCOMPARE(Project::Current().StatusOf(1), Project::Status::Changed);
        QCOMPARE(Project::Current().StatusOf(2), Project::Status::Calculated);
        QCOMPARE(WidgetTest::Caption(Form2->Label37), QStringLiteral("30"));

        // Asking for the report is what recalculates: after this call the windows of Sections 1
        // and 2 both show 50 + 20 = 70.
        const Document::Report report = SessionCommands::CurrentReport();
        QCOMPARE(WidgetTest::Caption(Form2->Label37), QStringLiteral("70"));
        QCOMPARE(WidgetTest::Caption(Form3->Label51), QStringLiteral("70"));
        QCOMPARE(report.Sections[0].Tables[0].Rows[9].last(), QStringLiteral("70"));
        for (int section = 1; section <= 5; ++section)
            QCOMPARE(Project::Current().StatusOf(section), Project::Status::Calculated);

        // Typed back to what it was calculated from, it is no longer changed.
        Form2->Edit1->setText(QStringLiteral("10"));
        // The report has just calculated from 50, so 10 now counts as a change, although it was
        // the value of the first calculation.
        QCOMPARE(Project::Current().StatusOf(1), Project::Status::Changed);
        Form2->Edit1->setText(QStringLiteral("50"));
        QCOMPARE(Project::Current().StatusOf(1), Project::Status::Calculated);
    }

    // A section never calculated stays so; one after a failed section is
    // reported as stopped by it, with the failed one's message.
    void aFaultStopsTheChainAndTheReportSaysWhere()
    {
        TypeExample();
        PressAll();
        Form3->Edit12->setText(QStringLiteral("abc"));
        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([] { SessionCommands::CurrentReport(); });
        QCOMPARE(box.text, QStringLiteral("Раздел «2. Расчет основной ЗП»: 'abc' is not a valid "
                                          "floating point value."));
        const Document::Report report = ProjectReportAfterBox();
        QVERIFY(report.Sections[0].Computed);
        QVERIFY(!report.Sections[1].Computed);
        QCOMPARE(report.Sections[1].Message,
                 QStringLiteral("Расчет остановлен ошибкой: 'abc' is not a valid floating point "
                                "value."));
        for (std::size_t i = 2; i < 5; ++i) {
            QVERIFY(!report.Sections[i].Computed);
            QCOMPARE(report.Sections[i].Message,
                     QStringLiteral("Расчет остановлен ошибкой в разделе «2. Расчет основной "
                                    "ЗП»."));
        }
        // PressAll had filled in results here. After the fault the stopped section shows its
        // placeholder again, not a figure from the earlier calculation.
        QCOMPARE(report.Sections[2].Tables[1].Rows[6].last(), QStringLiteral("-------"));
        QCOMPARE(report.Charts[0].Note,
                 QStringLiteral("Раздел «3. Расчет себестоимости» не рассчитан."));
    }

private:
    // Asks for the report again with the fault still in place, so any box that comes up is closed
    // and dropped.
    static Document::Report ProjectReportAfterBox()
    {
        Document::Report report;
        WidgetTest::ExpectErrorBox([&] { report = SessionCommands::CurrentReport(); });
        return report;
    }

    // One folder for the whole run, removed with its contents when the test object is destroyed.
    QTemporaryDir dir_;
};

VELTRANO_WIDGET_TEST_MAIN_WITH(ReportInvariantTest, WidgetTest::MainWindow::FromTests)
#include "ReportInvariant_test.moc"
