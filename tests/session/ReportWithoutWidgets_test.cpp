// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's report as the program writes it: from the data file,
// with a QGuiApplication alone. Qt stops the program if a widget is made
// without a QApplication, so a report that needed a window could not pass.
#include "document/DataFile.h"
#include "session/CommandLineReport.h"
#include "units/Project.h"
#include "units/Unit1.h"
#include "units/Unit2.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

Document::Entries Example()
{
    Document::Entries e;
    e.Durations = {"10", "20", "0", "0", "0", "0", "0", "0", "0"};
    e.Salaries[9] = QStringLiteral("1692.3076923076926");
    for (std::size_t i = 10; i < 18; ++i) e.Salaries[i] = QStringLiteral("0");
    e.PowerPrice = QStringLiteral("3.4");
    e.Calculated.fill(true);
    return e;
}

TEST(ReportWithoutWidgets, EveryFormatIsWrittenWithNoWindow)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("проект.veltrano"));
    Document::DataFile::Save(data, Example());
    for (const char* suffix : {"odt", "pdf", "html"}) {
        SCOPED_TRACE(suffix);
        const QString report = dir.filePath(QStringLiteral("отчёт.") + QLatin1String(suffix));
        EXPECT_EQ(CommandLineReport::Run(report, data), 0);
        EXPECT_GT(QFileInfo(report).size(), 1000);
    }
    EXPECT_EQ(Project::Current().Result(1, LaborSection().ResultOf(&TForm2::Label37)), "30");
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
