// SPDX-License-Identifier: GPL-3.0-or-later
// The entries saved and opened again, the report read from the windows, the
// report from the command line, and the main window's menu: by mouse, by Alt
// and by its shortcuts, at its place above the chooser's controls.
#include "document/DataFile.h"
#include "document/ReportDocument.h"
#include "document/ReportPages.h"
#include "document/ReportWriter.h"
#include "numbers/Numbers.h"
#include "session/CommandLineReport.h"
#include "session/MainMenu.h"
#include "session/MenuBarStyle.h"
#include "session/ProjectFile.h"
#include "session/ProjectReport.h"
#include "session/SessionCommands.h"
#include "session/StartActions.h"
#include "support/FileDialogs.h"
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "units/Project.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include "ReadBack.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

using WidgetTest::AnsweringFileDialog;
using WidgetTest::Choose;

// Every record of the five sections, compared at once.
struct Records {
    // The members copy the globals at the moment a Records is made. A kept object is therefore a
    // snapshot, and a fresh Records() compared with it tells whether a calculation has changed
    // anything since.
    TLaborData labor = LaborData;
    TSalaryData salary = SalaryData;
    TCostData cost = CostData;
    TOldCostData oldCost = OldCostData;
    TPaybackData payback = PaybackData;
    friend bool operator==(const Records&, const Records&) = default;
};

// Form1, the chooser, is left out: it holds no entries or results of a section.
std::vector<Toolkit::TForm*> SectionWindows()
{
    return {Form2, Form3, Form4, Form5, Form6};
}

// What the section windows show: every caption and every field's text.
QStringList Shown()
{
    // Captions and fields go into one list in a fixed order, so two calls can be compared as whole
    // lists to see whether the windows changed in between. The panels are left out here and added
    // by ShownCaptions.
    QStringList shown;
    for (const Toolkit::TForm* form : SectionWindows()) {
        for (const auto* label : form->findChildren<Toolkit::TLabel*>())
            shown << QString::fromStdString(label->Caption());
        for (const auto* field : form->findChildren<Toolkit::TEdit*>())
            shown << QString::fromStdString(field->Text());
    }
    return shown;
}

// The texts a reader of the report must find: every caption, every field's
// text and every line of every panel of the five sections.
QStringList ShownCaptions()
{
    QStringList captions = Shown();
    for (const Toolkit::TForm* form : SectionWindows()) {
        // Panels are split into lines because a report may lay the lines out apart; a whole panel
        // searched for as one text would then not be found.
        for (const auto* panel : form->findChildren<Toolkit::TRichEdit*>())
            captions << QString::fromStdString(panel->Text()).split(QLatin1Char('\n'));
    }
    captions.removeAll(QString());
    for (QString& caption : captions) caption = caption.trimmed();
    // A caption made of blanks becomes empty only through the trimming above, so empty texts are
    // removed a second time. They would be found in any report and prove nothing.
    captions.removeAll(QString());
    captions.removeDuplicates();
    return captions;
}

// Ten and twenty days; a salary whose base salary is exactly 1000; the price
// of a kilowatt-hour. Typed under the decimal comma.
Document::Entries SampleEntries()
{
    Document::Entries e;
    e.Durations = {"10", "20", "0", "0", "0", "0", "0", "0", "0"};
    // Indices 0 to 8 are the job titles and 9 to 17 the salaries, matching Edit1 to Edit18 of
    // Form3: index 9, for example, is Edit10.
    for (int i = 0; i < 9; ++i) e.Salaries[std::size_t(i)] = QStringLiteral("ведущий инженер");
    e.Salaries[9] = QStringLiteral("1692,3076923076926");
    for (std::size_t i = 10; i < 18; ++i) e.Salaries[i] = QStringLiteral("0");
    e.PowerPrice = QStringLiteral("3,4");
    // Has to agree with the comma in "3,4" and in the salary above, as it says how the number
    // texts of these entries are written.
    e.DecimalSeparator = U',';
    // Marks all five sections as calculated, so opening these entries computes the whole chain
    // rather than just filling the fields.
    e.Calculated.fill(true);
    return e;
}

// Other entries that compute without an error, to be replaced by a file.
Document::Entries OtherEntries()
{
    Document::Entries e = SampleEntries();
    // These add up to 45 where the sample gives 10 + 20 = 30, so a result left over from one set
    // cannot pass for the other.
    e.Durations = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    e.Salaries[0] = QStringLiteral("младший");
    e.Salaries[9] = QStringLiteral("30000");
    e.Salaries[17] = QStringLiteral("12345,5");
    e.PowerPrice = QStringLiteral("5");
    return e;
}

// Puts the entries straight into the project without a file or a dialog. Open returns the first
// error if there is one, so an empty result means that the chain ran through. A failure here
// returns from the helper, not from the test that called it.
void TypeAndCompute(const Document::Entries& entries)
{
    QVERIFY(!ProjectFile::Open(Project::Current(), entries).has_value());
}

// Replaces a file that already exists. The bytes are on their way to the system once the function
// returns, since the QFile closes as it goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The modal windows shown while an action runs, each as "class: title"; the
// fixture's helper closes each one.
QStringList ModalWindowsOf(const std::function<void()>& action)
{
    // Installed on the application, the filter sees the events of every widget. It notes a window
    // at its Show event, before the helper closes it, and returns false so that the event still
    // reaches the window.
    struct Recorder : QObject {
        QStringList shown;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Show events also come for child widgets and for windows that are not modal, such as
            // menus; these tests are about dialogs alone.
            if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
                widget->isModal()) {
                shown << QStringLiteral("%1: %2").arg(
                    QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle());
            }
            return false;
        }
    } recorder;
    qApp->installEventFilter(&recorder);
    WidgetTest::OpensModalWindow(action);
    qApp->removeEventFilter(&recorder);
    return recorder.shown;
}

// Runs the action, answering every question box that appears meanwhile with
// the button; returns the questions' texts.
QStringList AnsweringQuestions(QMessageBox::StandardButton button,
                               const std::function<void()>& action)
{
    struct Answerer : QObject {
        QMessageBox::StandardButton button = QMessageBox::No;
        QStringList texts;
        std::vector<std::unique_ptr<WidgetTest::AllowModal>> allowed;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* box = qobject_cast<QMessageBox*>(watched);
            if (event->type() == QEvent::Show && box != nullptr) {
                texts << box->text();
                // The permission has to last as long as the box is open, which is longer than this
                // event. The vector keeps it until the action has returned.
                allowed.push_back(std::make_unique<WidgetTest::AllowModal>(box));
                // The box is only being shown at this point and its event loop is not running yet,
                // so the click waits for the next turn of the loop. With the box as context, the
                // click is dropped if the box is gone by then.
                QTimer::singleShot(0, box, [box, b = button] { box->button(b)->click(); });
            }
            return false;
        }
    } answerer;
    answerer.button = button;
    qApp->installEventFilter(&answerer);
    action();
    qApp->removeEventFilter(&answerer);
    return answerer.texts;
}

// Gives "(none)" for a file that cannot be opened, so callers can tell a missing file from an
// empty one.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QMenuBar* Bar()
{
    return Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu"));
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MenuBarStyle::Install();  // as the program starts
        WidgetTest::CreateProgramWindows();
        // Needs the windows, as the menu goes into Form1. The window is then shown and activated
        // because the shortcut tests send their keys to an active window.
        MainMenu::Install(Form1);
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
        QVERIFY(dir_.isValid());
        // The dialogs' settings of this run only; read when a dialog first needs them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder());
    }

    // Each test starts from the project as at start.
    void init()
    {
        // One test switches to the full stop. Without this line the tests after it would show and
        // read their numbers under the wrong separator.
        Numbers::SetDecimalSeparator(U',');
        Project::Current().Reset();
    }

    // First, while no section was ever computed.
    void reportOfSectionsNeverComputedSaysSoAndShowsPlaceholders()
    {
        // Qt Test runs the slots in the order they are declared, which is what makes this the
        // first one to touch the project.
        const Document::Report report = ProjectReport::Of(Project::Current());
        QCOMPARE(report.Title, QStringLiteral("Расчет экономической части"));
        QCOMPARE(report.Date, QDate::currentDate());
        QCOMPARE(int(report.Sections.size()), 5);
        for (int i = 0; i < 5; ++i) {
            // Section names in the report follow the chooser's items, in the same order.
            QCOMPARE(report.Sections[std::size_t(i)].Name, Form1->ComboBox1->itemText(i));
            QVERIFY(!report.Sections[std::size_t(i)].Computed);
        }
        // The placeholders are the dashes of each window's own design, so their lengths differ
        // between sections.
        QCOMPARE(report.Sections[2].Tables[1].Rows[6].last(), QStringLiteral("-------"));
        QCOMPARE(report.Sections[3].Tables[0].Rows[6].last(), QStringLiteral("------------"));
        QVERIFY(!report.Charts[0].Note.isEmpty());
        QVERIFY(!report.Charts[1].Note.isEmpty());

        const QString path = dir_.filePath(QStringLiteral("never.odt"));
        Document::ReportWriter::Save(path, report);
        const QString text = ReadBack::OdtText(path);
        // One note for each of the five sections.
        QCOMPARE(text.count(Document::ReportDocument::NotComputedNote()), 5);
        const QStringList missing = ReadBack::Missing(ShownCaptions(), text);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(" | ")));
    }

    void reportHoldsEveryCaptionTheWindowsShowInEachFormat()
    {
        TypeAndCompute(SampleEntries());
        const Document::Report report = ProjectReport::Of(Project::Current());
        for (const auto& section : report.Sections) QVERIFY(section.Computed);
        // The durations 10 and 20 add up to 30 in the last cell of the row.
        QCOMPARE(report.Sections[0].Tables[0].Rows[9].last(), QStringLiteral("30"));
        QCOMPARE(report.Sections[1].Tables[0].Rows[9].last(), QStringLiteral("1000"));
        // QCOMPARE allows doubles a tiny relative difference; the next line pins the text that is
        // printed beside the bar.
        QCOMPARE(report.Charts[0].Bars[0].Value, 1000.0);
        QCOMPARE(report.Charts[0].Bars[0].ValueText, QStringLiteral("1000"));
        QCOMPARE(report.Charts[1].Bars[1].Value, CostData.CostTotal);

        const QStringList captions = ShownCaptions();
        // Makes sure the list really holds what was typed into the fields. An incomplete list
        // would let the search below pass too easily.
        QVERIFY(captions.contains(QStringLiteral("1692,3076923076926")));
        // The PDF's narrow columns break captions over lines, inside words too.
        const struct {
            const char* name;
            std::function<QString(const QString&)> read;
            bool blanksExact;
        } formats[] = {
            {"report.odt", ReadBack::OdtText, true},
            {"report.pdf", ReadBack::PdfText, false},
            {"report.html", ReadBack::HtmlText, true},
        };
        // The same report object is saved in three formats and read back as plain text. Where
        // blanks are not exact, as in the PDF, they are ignored in the search, so a caption broken
        // inside a word is still found.
        for (const auto& format : formats) {
            const QString path = dir_.filePath(QLatin1String(format.name));
            Document::ReportWriter::Save(path, report);
            const QString text = format.read(path);
            const QStringList missing = format.blanksExact
                                            ? ReadBack::Missing(captions, text)
                                            : ReadBack::MissingIgnoringBlanks(captions, text);
            QVERIFY2(missing.isEmpty(), qPrintable(format.name + (": " + missing.join(" | "))));
        }
    }

    // Sections follow each other on the pages: none is left holding the last
    // lines of a panel; the headings are the PDF's bookmarks.
    void standardReportPagesAreFullAndNumbered()
    {
        TypeAndCompute(SampleEntries());
        const QString path = dir_.filePath(QStringLiteral("standard.pdf"));
        Document::ReportWriter::Save(path, ProjectReport::Of(Project::Current()));
        // Needs the pdftotext tool. It writes to standard output and puts a form feed after each
        // page, which the split turns into one text per page.
        QStringList pages = ReadBack::Output("pdftotext", {"-layout", path, "-"}).split('\f');
        // The form feed after the last page leaves an empty piece at the end of the list, which is
        // not a page.
        if (pages.last().trimmed().isEmpty()) pages.removeLast();
        QVERIFY(pages.size() >= 3);
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
            // Counts lines that are not empty. A page left with three lines of a panel, for
            // instance, would fail here.
            QVERIFY2(lines.size() >= 10,
                     qPrintable(QStringLiteral("page %1: %2 lines").arg(p + 1).arg(lines.size())));
            QCOMPARE(lines.last().trimmed(), QString::number(p + 1));
        }
    }

    void savedEntriesOpenAgainWithEveryFieldAndResult()
    {
        TypeAndCompute(SampleEntries());
        const QStringList shown = Shown();
        const Records records;
        const QString path = dir_.filePath(QStringLiteral("проект.veltrano"));
        Document::DataFile::Save(path, ProjectFile::EntriesOf(Project::Current()));
        // The file gives back exactly the entries that were typed, with their separator and the
        // marks of the calculated sections.
        QCOMPARE(Document::DataFile::Load(path), SampleEntries());

        TypeAndCompute(OtherEntries());
        // The project must really have moved away from the sample. Otherwise the equality checked
        // after opening could come from values that never changed.
        QVERIFY(Shown() != shown);
        QVERIFY(!(Records() == records));

        WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([&] { QVERIFY(SessionCommands::Open(path)); });
        QVERIFY(!box.shown());
        QCOMPARE(Shown(), shown);
        QVERIFY(Records() == records);
    }

    void savedUnderOneSeparatorOpensUnderAnotherWithTheSameValues()
    {
        TypeAndCompute(SampleEntries());
        const Records records;
        const QString path = dir_.filePath(QStringLiteral("comma.veltrano"));
        Document::DataFile::Save(path, ProjectFile::EntriesOf(Project::Current()));

        TypeAndCompute(OtherEntries());
        // Switched after the file was written, so the file still holds commas. On opening, "3,4"
        // has to become "3.4" while job titles stay as typed and the computed records stay equal.
        Numbers::SetDecimalSeparator(U'.');
        QVERIFY(SessionCommands::Open(path));
        QCOMPARE(WidgetTest::Text(Form3->Edit10), QStringLiteral("1692.3076923076926"));
        QCOMPARE(WidgetTest::Text(Form4->Edit1), QStringLiteral("3.4"));
        QCOMPARE(WidgetTest::Text(Form3->Edit1), QStringLiteral("ведущий инженер"));
        QVERIFY(Records() == records);
    }

    void aBadFileIsRefusedWithItsReasonAndChangesNothing()
    {
        TypeAndCompute(OtherEntries());
        const QStringList shown = Shown();
        const Records records;

        const QString folder = dir_.filePath(QStringLiteral("папка.veltrano"));
        QVERIFY(QDir().mkpath(folder));
        // Takes its argument by value because replace() works in place and the valid bytes are
        // needed again. It relies on the exact spelling, blank included; if the encoder wrote the
        // version differently, nothing would be replaced.
        auto newer = [](QByteArray json) {
            return json.replace("\"version\": 2", "\"version\": 7");
        };
        const QByteArray valid = Document::DataFile::Encode(SampleEntries());
        const struct {
            QString name;
            QByteArray bytes;
            QString reason;
        } cases[] = {
            // No full stop is added after the closing parenthesis.
            {"text.veltrano", "Tpi = ti*Ri",
             "это не файл данных Veltrano: текст не в формате JSON (ошибка в строке 1, столбце "
             "1)"},

            {"newer.veltrano", newer(valid),
             "файл записан более новой версией программы (версия формата 7, эта программа читает "
             "версию 2)"},
            {"number.veltrano", QByteArray(valid).replace("\"3,4\"", "3.4"),
             "поле Form4.Edit1 — не текст"},
            {"big.veltrano", QByteArray(Document::DataFile::MaximumSize + 1, ' '),
             "файл больше 4 МБ"},
        };
        // The project is not reset between the cases, so all of them are checked against the one
        // state taken before the loop.
        for (const auto& c : cases) {
            const QString path = dir_.filePath(c.name);
            WriteFile(path, c.bytes);
            const WidgetTest::ErrorBox box =
                WidgetTest::ExpectErrorBox([&] { QVERIFY(!SessionCommands::Open(path)); });
            QCOMPARE(box.count, 1);
            const QString message =
                QStringLiteral("Не удалось открыть файл данных «%1»: %2").arg(path, c.reason);
            // The box ends its text with a full stop where one is due. The reasons end
            // differently, one of them in a parenthesis, so the expected text goes through the
            // same function.
            QCOMPARE(box.text, QString::fromStdString(
                                   Toolkit::TApplication::WithFullStop(message.toStdString())));
            QCOMPARE(box.title, QString::fromStdString(Toolkit::Application->Title()));
            QCOMPARE(Shown(), shown);
            QVERIFY(Records() == records);
        }
        // A folder may carry the data file's suffix too. It is refused with a reason of its own,
        // not with a reading error.
        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([&] { QVERIFY(!SessionCommands::Open(folder)); });
        QCOMPARE(box.text,
                 QStringLiteral("Не удалось открыть файл данных «%1»: это папка.").arg(folder));
        QCOMPARE(Shown(), shown);
    }

    void theFirstErrorStopsTheChainAndNamesItsSection()
    {
        TypeAndCompute(OtherEntries());
        Document::Entries entries = SampleEntries();
        // Index 11 is the third salary, 11 - 9 = 2 counted from zero, which is the field
        // Form3->Edit12 and the record MonthlySalary[2] checked below.
        entries.Salaries[11] = QStringLiteral("abc");
        const QString path = dir_.filePath(QStringLiteral("abc.veltrano"));
        Document::DataFile::Save(path, entries);

        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([&] { QVERIFY(!SessionCommands::Open(path)); });
        QCOMPARE(box.count, 1);
        QCOMPARE(box.text, QStringLiteral("Раздел «2. Расчет основной ЗП»: 'abc' is not a valid "
                                          "floating point value."));
        // Section 1 computed the new durations; Section 2 stored the fields
        // before the bad one; Sections 3 and 4 did not run, and nothing of
        // the project before the file is left.
        QCOMPARE(LaborData.WorkDaysTotal, 30);
        QCOMPARE(WidgetTest::Caption(Form2->Label26), QStringLiteral("30"));
        QCOMPARE(SalaryData.MonthlySalary[2], 0.0);
        QVERIFY(CostData == TCostData{});
        QCOMPARE(WidgetTest::Caption(Form4->Label38), QStringLiteral("-------"));
        QCOMPARE(WidgetTest::Caption(Form3->Label81), QStringLiteral("-------"));
        QCOMPARE(WidgetTest::Text(Form3->Edit12), QStringLiteral("abc"));
    }

    void reportFromTheCommandLine()
    {
        const QString data = dir_.filePath(QStringLiteral("cli.veltrano"));
        Document::DataFile::Save(data, SampleEntries());
        TypeAndCompute(OtherEntries());

        std::FILE* errors = std::tmpfile();
        const QString report = dir_.filePath(QStringLiteral("cli.pdf"));
        // Runs inside this process and on the same project, so the sample replaces the other
        // entries and the windows can be compared with the PDF.
        QCOMPARE(CommandLineReport::Run(report, data, errors), 0);
        QCOMPARE(WidgetTest::Text(Form3->Edit10), QStringLiteral("1692,3076923076926"));
        const QStringList missing =
            ReadBack::MissingIgnoringBlanks(ShownCaptions(), ReadBack::PdfText(report));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(" | ")));

        // Gives back the status together with what was written to the error stream, so one
        // comparison covers both.
        const auto failure = [&](const QString& out, const QString& in) {
            std::FILE* stream = std::tmpfile();
            const int status = CommandLineReport::Run(out, in, stream);
            // The stream is at its end after the writing; C also requires a repositioning between
            // writing and reading one stream.
            std::rewind(stream);
            char buffer[4096] = {};
            const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, stream);
            std::fclose(stream);
            return std::make_pair(status, QString::fromUtf8(buffer, qsizetype(read)));
        };
        const QString absent = dir_.filePath(QStringLiteral("нет.veltrano"));
        QCOMPARE(failure(report, absent),
                 std::make_pair(1, QStringLiteral("Не удалось открыть файл данных «%1»: файла "
                                                  "нет.\n")
                                       .arg(absent)));
        // Taken after the successful run. The refused .docx must leave it untouched, as its suffix
        // is judged before the data file is opened.
        const Records records;
        const QString docx = dir_.filePath(QStringLiteral("cli.docx"));
        QCOMPARE(failure(docx, data),
                 std::make_pair(1, QStringLiteral("Не удалось сохранить отчёт «%1»: отчёт "
                                                  "сохраняется в файлы .odt, .pdf и .html.\n")
                                       .arg(docx)));
        QVERIFY(Records() == records);  // refused before anything was read
        QVERIFY(!QFile::exists(docx));
        std::fclose(errors);
    }

    void aFileGivenAtStartOpensOnceTheLoopRuns()
    {
        const QString path = dir_.filePath(QStringLiteral("start.veltrano"));
        Document::DataFile::Save(path, SampleEntries());
        TypeAndCompute(OtherEntries());
        StartActions::OpenWhenShown(path);
        // Opening is put off to the event loop, which has not run since the call, so the field
        // still holds the first of the other durations. The waits below let the loop run.
        QCOMPARE(WidgetTest::Text(Form2->Edit1), QStringLiteral("1"));  // not yet
        QTRY_COMPARE(WidgetTest::Text(Form2->Edit1), QStringLiteral("10"));
        QTRY_COMPARE(WidgetTest::Caption(Form2->Label26), QStringLiteral("30"));
    }

    // Before any dialog of this run: what an earlier run left in the settings,
    // written after the program started. Settings read at start would not see it.
    void theDialogsStartWhereTheLastRunLeftAndSuggestAName()
    {
        // With no file of the project, the dialogs take their folder from the settings and the
        // window title stays plain.
        SessionCommands::SetCurrentFile(QString());
        const QString earlier = dir_.filePath(QStringLiteral("прошлый раз"));
        QVERIFY(QDir().mkpath(earlier));
        QVERIFY(QDir().mkpath(QDir(SettingsFolder()).filePath(QStringLiteral("Veltrano"))));
        // Written by hand in the layout QSettings uses for this organisation and program name
        // under the test's own settings folder.
        WriteFile(QDir(SettingsFolder()).filePath(QStringLiteral("Veltrano/Veltrano.conf")),
                  "[files]\nlastFolder=" + earlier.toUtf8() + "\nreportType=pdf\n");
        QStringList offered;
        // Notes three things about each dialog, its folder, its selected type and its suggested
        // file, and then rejects it so that nothing is saved. Two dialogs therefore give six
        // texts.
        const auto look = [&](QFileDialog* d) {
            offered << d->directory().absolutePath() << d->selectedNameFilter()
                    << d->selectedFiles().value(0);
            d->reject();
        };
        QVERIFY(WidgetTest::AnsweringFileDialog([] { SessionCommands::SaveReport(); }, look));
        QVERIFY(WidgetTest::AnsweringFileDialog([] { SessionCommands::SaveDataAs(); }, look));
        // The remembered type pdf decides both the filter and the suffix of the suggested report
        // name; the remembered folder serves both dialogs.
        QCOMPARE(offered, QStringList({earlier, QStringLiteral("Документ PDF (*.pdf)"),
                                       earlier + QStringLiteral("/отчёт.pdf"), earlier,
                                       QStringLiteral("Данные Veltrano (*.veltrano)"),
                                       earlier + QStringLiteral("/проект.veltrano")}));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Расчет экономической части"));
    }

    // A typed name is completed with the chosen type's suffix before the
    // dialog asks whether to replace a file: an existing file is never
    // replaced without the question, and "No" keeps it.
    void aTypedNameGetsItsSuffixBeforeTheReplaceQuestion()
    {
        TypeAndCompute(SampleEntries());
        const QString folder = dir_.filePath(QStringLiteral("имена"));
        QVERIFY(QDir().mkpath(folder));
        const auto in = [&](const char* name) {
            return QDir(folder).filePath(QString::fromUtf8(name));
        };
        // A name without the type's suffix gets it appended, even behind another suffix:
        // "otchet.txt" saved as PDF becomes "otchet.txt.pdf". A suffix the type already accepts is
        // kept, as "page.htm" for HTML.
        const struct {
            void (*command)();
            const char* filter;
            const char* typed;
            const char* existing;  // "" when none
            const char* saved;
        } cases[] = {
            {&SessionCommands::SaveDataAs, "Данные", "proekt1", "proekt1.veltrano",
             "proekt1.veltrano"},
            {&SessionCommands::SaveReport, "Документ OpenDocument", "otchet", "otchet.odt",
             "otchet.odt"},
            {&SessionCommands::SaveReport, "Страница HTML", "otchet", "otchet.html", "otchet.html"},
            {&SessionCommands::SaveReport, "Документ PDF", "otchet.txt", "", "otchet.txt.pdf"},
            {&SessionCommands::SaveReport, "Документ PDF", "otchet.txt", "otchet.txt.pdf",
             "otchet.txt.pdf"},
            {&SessionCommands::SaveDataAs, "Данные", "otchet.odt", "otchet.odt.veltrano",
             "otchet.odt.veltrano"},
            {&SessionCommands::SaveReport, "Страница HTML", "page.htm", "page.htm", "page.htm"},
        };
        for (const auto& c : cases) {
            const QString label = QStringLiteral("%1 as %2")
                                      .arg(QString::fromUtf8(c.typed), QString::fromUtf8(c.filter));
            const QString existing = in(c.existing);
            const bool exists = *c.existing != 0;
            // The word "earlier" marks the file, so later checks can tell whether it was replaced.
            if (exists) WriteFile(existing, "earlier");
            // "No": the dialog stays open with the completed name; nothing is written.
            QString shownName;
            QStringList questions;
            QVERIFY2(WidgetTest::AnsweringFileDialog(
                         c.command,
                         [&](QFileDialog* d) {
                             questions = AnsweringQuestions(QMessageBox::No, [&] {
                                 WidgetTest::Choose(d, c.filter, in(c.typed));
                             });
                             // fileNameEdit is the name Qt's own file dialog gives its name field,
                             // so this works with that dialog and not with a native one of the
                             // platform.
                             shownName =
                                 d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                             // After "No" the dialog is still open and has to be ended. Where no
                             // question came up, rejecting also withdraws the choice: the second
                             // pass expects no question there, so this pass must not leave a file.
                             d->reject();
                         }),
                     qPrintable(label));
            if (exists) {
                QCOMPARE(questions.size(), 1);
                QVERIFY2(questions[0].contains(QString::fromUtf8(c.saved)),
                         qPrintable(questions[0]));
                QCOMPARE(ReadFile(existing), QByteArray("earlier"));
                QCOMPARE(shownName, QString::fromUtf8(c.saved));
            } else {
                QVERIFY2(questions.isEmpty(), qPrintable(label));
            }
            // Nothing may be written under the bare name, except where the typed name was already
            // complete.
            QVERIFY2(!QFile::exists(in(c.typed)) ||
                         QString::fromUtf8(c.typed) == QString::fromUtf8(c.saved),
                     qPrintable(label));
            // "Yes" (or no question): the completed name gets the file.
            questions.clear();
            QVERIFY(WidgetTest::AnsweringFileDialog(c.command, [&](QFileDialog* d) {
                questions = AnsweringQuestions(
                    QMessageBox::Yes, [&] { WidgetTest::Choose(d, c.filter, in(c.typed)); });
            }));
            QCOMPARE(questions.size(), exists ? 1 : 0);
            // The file must exist and must no longer hold the marker, which shows that the command
            // really wrote it.
            QVERIFY2(ReadFile(in(c.saved)) != QByteArray("earlier") &&
                         ReadFile(in(c.saved)) != QByteArray("(none)"),
                     qPrintable(label));
            QVERIFY2(!QFile::exists(in(c.typed)) ||
                         QString::fromUtf8(c.typed) == QString::fromUtf8(c.saved),
                     qPrintable(label));
            // Several cases share names such as "otchet" and "otchet.txt.pdf". A file left over
            // would bring up a question the next case does not expect.
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                QFile::remove(QDir(folder).filePath(name));
        }
    }

    // Once the project has a file, "Сохранить данные" writes it without a
    // question, and the title names it; "Сохранить данные как…" always asks.
    void saveWritesTheProjectsFileSilentlyAndTheTitleNamesIt()
    {
        TypeAndCompute(SampleEntries());
        SessionCommands::SetCurrentFile(QString());
        const QString path = dir_.filePath(QStringLiteral("проект.veltrano"));
        QVERIFY(WidgetTest::AnsweringFileDialog([] { SessionCommands::SaveData(); },
                                                [&](QFileDialog* d) {
                                                    // An earlier test saves under this same name in the
                                                    // shared folder, so the dialog may ask whether to
                                                    // replace the file.
                                                    AnsweringQuestions(QMessageBox::Yes, [&] {
                                                        WidgetTest::Choose(d, "Данные", path);
                                                    });
                                                }));
        QCOMPARE(SessionCommands::CurrentFile(), path);
        QCOMPARE(Form1->windowTitle(),
                 QStringLiteral("проект.veltrano — Расчет экономической части"));
        // The file name is added to the window title alone. The stored caption and the report's
        // title stay as they were.
        QCOMPARE(SessionCommands::StoredCaption(), QStringLiteral("Расчет экономической части"));
        QCOMPARE(ProjectReport::Of(Project::Current()).Title,
                 QStringLiteral("Расчет экономической части"));

        Form3->Edit10->setText(QStringLiteral("2000"));
        Form1->activateWindow();
        QTRY_VERIFY(Form1->isActiveWindow());
        // An empty list means that Ctrl+S saved without a dialog or an error box; the next check
        // reads the new salary back from the file.
        const QStringList shown =
            ModalWindowsOf([] { QTest::keySequence(Form1, QKeySequence::Save); });
        QCOMPARE(shown, QStringList());
        QCOMPARE(Document::DataFile::Load(path).Salaries[9], QStringLiteral("2000"));
        // Saving uses a temporary file whose name starts with a dot, so hidden files must be
        // listed too. None may remain after a save.
        QCOMPARE(QDir(dir_.path())
                     .entryList({QStringLiteral(".*veltrano-save*")}, QDir::Files | QDir::Hidden),
                 QStringList());

        const QStringList asked = ModalWindowsOf(
            [] { QTest::keySequence(Form1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)); });
        QCOMPARE(asked, QStringList({"QFileDialog: Сохранить данные"}));

        // Another file saved as becomes the project's, and a file opened too.
        const QString other = dir_.filePath(QStringLiteral("другой.veltrano"));
        QVERIFY(WidgetTest::AnsweringFileDialog([] { SessionCommands::SaveDataAs(); },
                                                [&](QFileDialog* d) {
                                                    AnsweringQuestions(QMessageBox::Yes, [&] {
                                                        WidgetTest::Choose(d, "Данные", other);
                                                    });
                                                }));
        QCOMPARE(Form1->windowTitle(),
                 QStringLiteral("другой.veltrano — Расчет экономической части"));
        QVERIFY(SessionCommands::Open(path));
        QCOMPARE(SessionCommands::CurrentFile(), path);
        QCOMPARE(Form1->windowTitle(),
                 QStringLiteral("проект.veltrano — Расчет экономической части"));
        Form3->Edit10->setText(QStringLiteral("1692,3076923076926"));
    }

    // A disk that takes no more: the silent save shows its error and the
    // earlier file stays whole. The limit on the size of the files this
    // process writes fails the write as a full disk does.
    void aSaveTheDiskRefusesShowsTheErrorAndKeepsTheEarlierFile()
    {
        TypeAndCompute(SampleEntries());
        const QString path = dir_.filePath(QStringLiteral("полный диск.veltrano"));
        Document::DataFile::Save(path, SampleEntries());
        SessionCommands::SetCurrentFile(path);
        const QByteArray earlier = ReadFile(path);
        // The bounds make sure the file is longer than the 512 bytes allowed below, so that
        // writing it again cannot succeed.
        QVERIFY(earlier.size() > 900 && earlier.size() < 2000);
        Form2->Edit1->setText(QStringLiteral("11"));

        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write itself fail, and the program gets an error it can report.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        // Lowers the soft limit and leaves the hard one alone; a process may raise its soft limit
        // back up to the hard one without special rights.
        limited.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const WidgetTest::ErrorBox box =
            WidgetTest::ExpectErrorBox([] { SessionCommands::SaveData(); });
        // Restored before the checks that follow. A failed check returns at once, and the limit
        // would then break the writes of the later tests.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(box.count, 1);
        QCOMPARE(
            box.text,
            QStringLiteral("Не удалось сохранить файл «%1»: ошибка записи на диск.").arg(path));
        QCOMPARE(ReadFile(path), earlier);
        QCOMPARE(QDir(dir_.path())
                     .entryList({QStringLiteral(".*veltrano-save*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        Form2->Edit1->setText(QStringLiteral("10"));
    }

    void theDialogsRememberTheFolderAndTheReportTypeForTheNextRun()
    {
        TypeAndCompute(SampleEntries());
        SessionCommands::SetCurrentFile(QString());
        const QString folder = dir_.filePath(QStringLiteral("отчёты"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(WidgetTest::AnsweringFileDialog([] { SessionCommands::SaveReport(); },
                                                [&](QFileDialog* d) {
                                                    // The name is typed without a suffix; the chosen
                                                    // type makes it "итог.html" and is itself remembered
                                                    // as html.
                                                    WidgetTest::Choose(d, "Страница HTML",
                                                                       QDir(folder).filePath(
                                                                           QStringLiteral("итог")));
                                                }));
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("итог.html"))));
        // A new object with the program's names reads what the next run would find. The check
        // further down confirms that it lies in the test's folder and not in the user's own
        // settings.
        const QSettings nextRun(QSettings::NativeFormat, QSettings::UserScope,
                                QStringLiteral("Veltrano"), QStringLiteral("Veltrano"));
        QCOMPARE(nextRun.value(QStringLiteral("files/lastFolder")).toString(), folder);
        QCOMPARE(nextRun.value(QStringLiteral("files/reportType")).toString(),
                 QStringLiteral("html"));
        QVERIFY(QFile::exists(
            QDir(SettingsFolder()).filePath(QStringLiteral("Veltrano/Veltrano.conf"))));
    }

    // The preview is Qt's, on the same pages the printer gets: as many, and
    // titled as the menu says.
    void previewShowsThePagesThatArePrinted()
    {
        TypeAndCompute(SampleEntries());
        // Counted without any dialog, from the same project, as the number the preview has to
        // match.
        const int printed =
            Document::ReportPages(ProjectReport::Of(Project::Current())).PageCount();
        QVERIFY(printed >= 3);
        int shown = -1;
        QString title;
        // trigger() does not return while the preview is open, so a timer looks at the dialog from
        // inside its own event loop.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() != QLatin1String("ReportPreview")) return;
            auto* pages = dialog->findChild<QPrintPreviewWidget*>();
            // The preview may have no pages yet when the dialog first appears; the timer then
            // tries again 20 ms later.
            if (pages == nullptr || pages->pageCount() == 0) return;
            shown = pages->pageCount();
            title = dialog->windowTitle();
            // Ends the preview, which lets trigger() return. If it never showed pages, shown would
            // stay -1 and the last check would fail.
            dialog->reject();
        });
        poll.start();
        const WidgetTest::AllowModal allow(
            [](QWidget* modal) { return modal->objectName() == QLatin1String("ReportPreview"); });
        MainMenu::ActionsOf(Bar()).Preview->trigger();
        poll.stop();
        QCOMPARE(MainMenu::ActionsOf(Bar()).Preview->text(),
                 QStringLiteral("Пред&варительный просмотр…"));
        QCOMPARE(title, QStringLiteral("Предварительный просмотр отчёта"));
        QCOMPARE(shown, printed);
    }

    void theMenusDialogsSaveAndOpenWithTheChosenFormat()
    {
        TypeAndCompute(SampleEntries());
        const MainMenu::Actions actions = MainMenu::ActionsOf(Bar());
        const QString data = dir_.filePath(QStringLiteral("через меню"));
        // Relies on the project having no file of its own: with one, this command would write it
        // and no dialog would appear.
        QVERIFY(WidgetTest::AnsweringFileDialog(
            [&] { actions.SaveData->trigger(); },
            [&](QFileDialog* d) { WidgetTest::Choose(d, "Данные", data); }));
        QCOMPARE(Document::DataFile::Load(data + QStringLiteral(".veltrano")), SampleEntries());

        const QString report = dir_.filePath(QStringLiteral("отчёт через меню"));
        QVERIFY(WidgetTest::AnsweringFileDialog(
            [&] { actions.SaveReport->trigger(); },
            [&](QFileDialog* d) { WidgetTest::Choose(d, "Документ PDF", report); }));
        QFile pdf(report + QStringLiteral(".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so the chosen type decided the format and not
        // just the name.
        QVERIFY(pdf.read(5) == "%PDF-");

        // Replaces the sample, so that the values checked at the end can come only from the opened
        // file.
        TypeAndCompute(OtherEntries());
        QVERIFY(WidgetTest::AnsweringFileDialog(
            [&] { actions.OpenData->trigger(); },
            [&](QFileDialog* d) {
                WidgetTest::Choose(d, "Данные", data + QStringLiteral(".veltrano"));
            }));
        QCOMPARE(WidgetTest::Text(Form3->Edit10), QStringLiteral("1692,3076923076926"));
        QCOMPARE(WidgetTest::Caption(Form2->Label26), QStringLiteral("30"));
    }

    void menuSitsAboveTheControlsAtTheirStoredClientPositions()
    {
        QMenuBar* bar = Bar();
        QVERIFY(bar != nullptr);
        QCOMPARE(Form1->frameGeometry(), QRect(209, 118, 394, 213));
        QCOMPARE(bar->geometry(), QRect(0, 0, Form1->width(), bar->sizeHint().height()));
        // The bar takes its height from the top of the window and pushes the controls down.
        // Subtracting it gives their places below the menu: with a bar 20 pixels high, a label at
        // y = 68 gives 48.
        const QPoint client(0, bar->height());
        QCOMPARE(Form1->Label1->pos() - client, QPoint(56, 48));
        QCOMPARE(Form1->ComboBox1->geometry().translated(-client), QRect(56, 80, 273, 21));
        QCOMPARE(Form1->Button1->geometry().translated(-client), QRect(248, 136, 75, 25));
        // Moving the controls down must not push the button out of the window.
        QVERIFY(Form1->Button1->geometry().bottom() < Form1->height());
        for (QWidget* section : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                                 static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5),
                                 static_cast<QWidget*>(Form6)}) {
            QVERIFY(section->findChildren<QMenuBar*>().isEmpty());
        }
    }

    void theMenuTakesNoPlaceInTheTabOrder()
    {
        Form1->activateWindow();
        QTRY_VERIFY(Form1->isActiveWindow());
        Form1->ComboBox1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ComboBox1));
        // Two presses of Tab lead from the list to the button and back to the list, so the ring
        // holds these two controls and the bar is never a stop on the way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Button1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ComboBox1));
        QCOMPARE(Bar()->focusPolicy(), Qt::NoFocus);
    }

    void menuHasItsCommandsWithShortcutsAndMnemonics()
    {
        const QList<QAction*> titles = Bar()->actions();
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->text(), QStringLiteral("&Файл"));
        QCOMPARE(titles[1]->text(), QStringLiteral("&Справка"));
        QStringList file;
        for (QAction* action : titles[0]->menu()->actions()) {
            // Text and shortcut are joined by a tab. The portable form spells the keys the same in
            // every language, and a command without a shortcut, like the preview, ends in the tab.
            file << (action->isSeparator()
                         ? QStringLiteral("—")
                         : action->text() + QLatin1Char('\t') +
                               action->shortcut().toString(QKeySequence::PortableText));
        }
        QCOMPARE(file, QStringList({"&Открыть данные…\tCtrl+O", "&Сохранить данные…\tCtrl+S",
                                    "Сохранить данные &как…\tCtrl+Shift+S",
                                    "Сохранить о&тчёт…\tCtrl+E", "&Печать…\tCtrl+P",
                                    "Пред&варительный просмотр…\t", "—", "В&ыход\tCtrl+Q"}));
        QCOMPARE(titles[1]->menu()->actions().size(), 1);
        QCOMPARE(titles[1]->menu()->actions()[0]->text(), QStringLiteral("&О программе"));
    }

    void menuOpensByMouseAndByAlt()
    {
        QMenuBar* bar = Bar();
        QMenu* file = bar->actions()[0]->menu();
        QMenu* help = bar->actions()[1]->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[1]).center());
        QTRY_COMPARE(QApplication::activePopupWidget(), help);
        help->close();
        // Waits until the menu has gone; the next check would otherwise meet the old popup still
        // active.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

        Form1->activateWindow();
        // Through the window system's path, as a keyboard's Alt+Ф comes.
        QTest::sendKeyEvent(QTest::Click, Form1->windowHandle(),
                            static_cast<Qt::Key>(QChar(u'Ф').unicode()), QStringLiteral("Ф"),
                            Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        file->close();
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void shortcutsRunTheirCommands()
    {
        const struct {
            QKeySequence keys;
            QString window;
        } cases[] = {
            {QKeySequence::Open, "QFileDialog: Открыть данные"},
            {QKeySequence::Save, "QFileDialog: Сохранить данные"},  // no file yet
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "QFileDialog: Сохранить данные"},
            {QKeySequence(Qt::CTRL | Qt::Key_E), "QFileDialog: Сохранить отчёт"},
            {QKeySequence::Print, "QPrintDialog: Печать отчёта"},
        };
        // Needed for the second case: with a file set, Ctrl+S would save to it and open no dialog.
        SessionCommands::SetCurrentFile(QString());
        for (const auto& c : cases) {
            // The dialog of the case before took the activation, and a shortcut works only in the
            // active window.
            Form1->activateWindow();
            QTRY_VERIFY(Form1->isActiveWindow());
            const QStringList shown = ModalWindowsOf([&] { QTest::keySequence(Form1, c.keys); });
            QCOMPARE(shown, QStringList({c.window}));
        }
        const QStringList about =
            ModalWindowsOf([] { MainMenu::ActionsOf(Bar()).About->trigger(); });
        QCOMPARE(about, QStringList({"QMessageBox: О программе"}));
        QVERIFY(SessionCommands::AboutText().contains(QStringLiteral("Veltrano 1.0.0")));
        QVERIFY(SessionCommands::AboutText().contains(QStringLiteral("Лицензия")));
        QVERIFY(SessionCommands::AboutText().contains(QStringLiteral("(GPL-3.0-or-later)")));
    }

    void menuIsDisabledWithTheChooserWhileASectionIsOpen()
    {
        // A failed check inside the closure returns from the closure alone. The flag shows that it
        // ran to its end while the window was open.
        bool checked = false;
        QVERIFY(WidgetTest::WhileModal(
            Form2, [] { Form2->ShowModal(); },
            [&] {
                QVERIFY(!Form1->isEnabled());
                QVERIFY(!Bar()->isEnabled());
                QVERIFY(!MainMenu::ActionsOf(Bar()).OpenData->isEnabled() || !Bar()->isEnabled());
                // A file dialog opened now would meet the fixture's watchdog.
                QTest::keySequence(Form1, QKeySequence::Open);
                // Gives a dialog wrongly opened by the shortcut time to appear before the windows
                // are searched.
                QTest::qWait(20);
                for (QWidget* window : QApplication::topLevelWidgets())
                    QVERIFY(!(qobject_cast<QDialog*>(window) && window->isVisible()));
                checked = true;
            }));
        QVERIFY(checked);
        QVERIFY(Bar()->isEnabled());
    }

    // Last: the program's end.
    void quitClosesTheMainWindowAsItsCloseButtonDoes()
    {
        // Closing the main window ends what the other tests need, so a test declared after this
        // one would find Form1 hidden.
        QVERIFY(Form1->isVisible());
        Form1->activateWindow();
        QTRY_VERIFY(Form1->isActiveWindow());
        QTest::keySequence(Form1, QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTRY_VERIFY(!Form1->isVisible());
    }

private:
    QString SettingsFolder() const { return dir_.filePath(QStringLiteral("settings")); }
    // Shared by all tests of the class, so a file one test saves is still there for the next; the
    // settings folder lies in it as well and goes with it at the end.
    QTemporaryDir dir_;
};

VELTRANO_WIDGET_TEST_MAIN_WITH(SessionTest, WidgetTest::MainWindow::FromTests)

#include "Session_test.moc"
