// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of mixed use through the real windows and commands: the five
// sections calculated through the chooser, a field that cannot be read, the
// data saved (through the dialog and silently) and opened again, the report
// saved in each format. Every round checks what it did; the live heap is
// sampled as it goes and its growth reported.
//
//   VELTRANO_SOAK_SECONDS=1200 tests/session/Soak_test     (3 seconds unless given)
//   VELTRANO_SOAK_MAX_GROWTH=<KiB per minute>              fails a run that grows faster
//                                                          over its second half
//   VELTRANO_SOAK_END_HERE=1                               ends the process at once after the
//                                                          run, for heaptrack: its "leaked"
//                                                          is then what the run kept; two
//                                                          runs of different lengths compared
//                                                          with heaptrack_print --diff show
//                                                          what grows
#include "document/DataFile.h"
#include "numbers/Numbers.h"
#include "session/MainMenu.h"
#include "session/MenuBarStyle.h"
#include "session/SessionCommands.h"
#include "support/FileDialogs.h"
#include "support/ProgramWindows.h"
#include "support/WidgetTest.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using WidgetTest::AnsweringFileDialog;
using WidgetTest::Choose;

// A run may be longer than the five minutes Qt Test allows one function.
const bool LongRunAllowed = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    return true;
}();

// What malloc holds for the program now: its arenas' chunks in use and the
// large blocks it mapped on their own.
double LiveHeapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

struct Sample {
    double minutes;
    double kib;
};

// The least-squares slope of the samples, KiB per minute.
double Slope(const std::vector<Sample>& samples)
{
    if (samples.size() < 2) return 0;
    double mt = 0, mk = 0;
    for (const Sample& s : samples) {
        mt += s.minutes;
        mk += s.kib;
    }
    mt /= double(samples.size());
    mk /= double(samples.size());
    double num = 0, den = 0;
    for (const Sample& s : samples) {
        num += (s.minutes - mt) * (s.kib - mk);
        den += (s.minutes - mt) * (s.minutes - mt);
    }
    return den == 0 ? 0 : num / den;
}

// Opens a section through the chooser, as a user does, and runs `inside`
// while it is shown.
bool InSection(int index, Toolkit::TForm* form, const std::function<void()>& inside)
{
    Form1->ComboBox1->SetItemIndex(index);
    return WidgetTest::WhileModal(
        form, [] { WidgetTest::Click(Form1->Button1); }, inside);
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(LongRunAllowed && dir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir_.filePath(QStringLiteral("settings")));
        MenuBarStyle::Install();
        WidgetTest::CreateProgramWindows();
        MainMenu::Install(Form1);
        QVERIFY(WidgetTest::ShowAndActivate(Form1));
        Numbers::SetDecimalSeparator(U',');
    }

    void mixedUseStaysLevel()
    {
        const int seconds = qEnvironmentVariableIsSet("VELTRANO_SOAK_SECONDS")
                                ? qEnvironmentVariableIntValue("VELTRANO_SOAK_SECONDS")
                                : 3;
        QElapsedTimer clock;
        clock.start();
        std::vector<Sample> samples;
        qint64 nextSample = 0;
        int round = 0;
        while (clock.elapsed() < qint64(seconds) * 1000) {
            Round(round++);
            if (QTest::currentTestFailed()) return;
            // Back in the main loop, as after a user's action: the objects
            // that the round's nested loops left to be deleted go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            if (clock.elapsed() >= nextSample) {
                samples.push_back({double(clock.elapsed()) / 60000.0, LiveHeapKiB()});
                std::printf("soak: %7.2f min  round %5d  live heap %9.1f KiB\n",
                            samples.back().minutes, round, samples.back().kib);
                std::fflush(stdout);
                nextSample += seconds > 60 ? 15000 : 500;
            }
        }
        const std::vector<Sample> secondHalf(samples.begin() + qsizetype(samples.size() / 2),
                                             samples.end());
        const double growth = Slope(secondHalf);
        std::printf("soak: %d rounds in %.1f min; live heap from %.1f to %.1f KiB; second half "
                    "%.1f KiB/min, whole run %.1f KiB/min\n",
                    round, double(clock.elapsed()) / 60000.0, samples.front().kib,
                    samples.back().kib, growth, Slope(samples));
        QVERIFY(round > 0);
        // For a heap profiler: what is still allocated now is what the run kept.
        if (qEnvironmentVariableIsSet("VELTRANO_SOAK_END_HERE")) {
            std::fflush(stdout);
            _exit(0);
        }
        if (qEnvironmentVariableIsSet("VELTRANO_SOAK_MAX_GROWTH")) {
            QVERIFY2(growth <= qEnvironmentVariableIntValue("VELTRANO_SOAK_MAX_GROWTH"),
                     qPrintable(QStringLiteral("%1 KiB/min").arg(growth)));
        }
    }

private:
    // One round of use; each round differs a little from the last.
    void Round(int round)
    {
        const QString days = QString::number(5 + round % 7);
        QVERIFY(InSection(0, Form2, [&] {
            for (QLineEdit* e : Form2->findChildren<QLineEdit*>()) e->setText(QStringLiteral("3"));
            Form2->Edit1->setText(days);
            WidgetTest::Click(Form2->Button1);
        }));
        QVERIFY(InSection(1, Form3, [&] {
            for (QLineEdit* e : Form3->findChildren<QLineEdit*>())
                e->setText(QStringLiteral("25000,5"));
            // A field that cannot be read: the error box, then the right text.
            Form3->Edit12->setText(QStringLiteral("abc"));
            const WidgetTest::ErrorBox box =
                WidgetTest::ExpectErrorBox([] { WidgetTest::Click(Form3->Button1); });
            QCOMPARE(box.count, 1);
            Form3->Edit12->setText(QStringLiteral("25000,5"));
            WidgetTest::Click(Form3->Button1);
        }));
        QVERIFY(InSection(2, Form4, [&] {
            Form4->Edit1->setText(QStringLiteral("3,4"));
            WidgetTest::Click(Form4->Button1);
        }));
        QVERIFY(InSection(3, Form5, [] { WidgetTest::Click(Form5->Button1); }));
        QString payback;
        QVERIFY(InSection(4, Form6, [&] { payback = WidgetTest::Caption(Form6->Label2); }));

        const QString data = dir_.filePath(QStringLiteral("проект%1.veltrano").arg(round % 3));
        const MainMenu::Actions actions =
            MainMenu::ActionsOf(Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu")));
        if (round % 2 == 0) {
            QFile::remove(data);
            QVERIFY(WidgetTest::AnsweringFileDialog(
                [&] { actions.SaveDataAs->trigger(); },
                [&](QFileDialog* d) { WidgetTest::Choose(d, "Данные", data); }));
        } else {
            SessionCommands::SetCurrentFile(data);
            actions.SaveData->trigger();
        }
        QCOMPARE(Document::DataFile::Load(data).Durations[0], days);

        Form2->Edit1->setText(QStringLiteral("1"));
        if (round % 2 == 0) {
            const WidgetTest::ErrorBox box =
                WidgetTest::ExpectErrorBox([&] { QVERIFY(SessionCommands::Open(data)); });
            QVERIFY2(!box.shown(), qPrintable(box.text));
        } else {
            QVERIFY(WidgetTest::AnsweringFileDialog(
                [&] { actions.OpenData->trigger(); },
                [&](QFileDialog* d) { WidgetTest::Choose(d, "Данные", data); }));
        }
        QCOMPARE(WidgetTest::Text(Form2->Edit1), days);
        QVERIFY(
            InSection(4, Form6, [&] { QCOMPARE(WidgetTest::Caption(Form6->Label2), payback); }));

        static const char* const formats[][2] = {
            {"Документ OpenDocument", "odt"}, {"Документ PDF", "pdf"}, {"Страница HTML", "html"}};
        const auto& format = formats[round % 3];
        const QString report =
            dir_.filePath(QStringLiteral("отчёт.%1").arg(QLatin1String(format[1])));
        QFile::remove(report);
        QVERIFY(WidgetTest::AnsweringFileDialog(
            [&] { actions.SaveReport->trigger(); },
            [&](QFileDialog* d) { WidgetTest::Choose(d, QString::fromUtf8(format[0]), report); }));
        QVERIFY(QFileInfo(report).size() > 1000);
    }

    QTemporaryDir dir_;
};

VELTRANO_WIDGET_TEST_MAIN_WITH(SoakTest, WidgetTest::MainWindow::FromTests)

#include "Soak_test.moc"
