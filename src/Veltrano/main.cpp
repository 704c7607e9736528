// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: the application object, then every window, hidden, in order (the first
// one is the main window, the only one whose controls are built at once) and the main window's
// menu, then the message loop. Arguments, when there are any, are answered first, before any
// window system is needed. A data file given opens once the main window shows; a report asked
// for is written with no window, no widget and no display.
#include "Veltrano/CommandLine.h"
#include "Veltrano/PlatformStartWatch.h"
#include "Veltrano/WindowIcon.h"
#include "numbers/LocaleSeparator.h"
#include "numbers/Numbers.h"
#include "session/CommandLineReport.h"
#include "session/MainMenu.h"
#include "session/MenuBarStyle.h"
#include "session/StartActions.h"
#include "toolkit/Toolkit.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

// Desktops match the windows to the installed entry org.veltrano.Veltrano by
// this name and show the entry's icon from the theme; the windows carry the
// same picture.
void SetDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("org.veltrano.Veltrano"));
    QGuiApplication::setWindowIcon(WindowIcon());
}

void Print(const QString& text, std::FILE* stream)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A report needs no window: the project computed from the file, then the
// report laid out with Qt's fonts on the offscreen platform.
int WriteReport(int& argc, char** argv, const CommandLine::Answer& answer)
{
    StartActions::UseNoDisplay();
    QGuiApplication application(argc, argv);
    Numbers::ResetFloatEnvironment();
    Numbers::ReadSeparatorFromUserLocale();
    return CommandLineReport::Run(answer.ReportFile, answer.DataFile);
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine::Answer answer;
    if (argc > 1) {
        answer =
            CommandLine::Read(Arguments(argc, argv), CommandLine::UserLanguageFromEnvironment());
        if (!answer.StartWindows) {
            Print(answer.Output, stdout);
            Print(answer.Errors, stderr);
            return answer.ExitStatus;
        }
    }
    if (!answer.ReportFile.isEmpty()) return WriteReport(argc, argv, answer);
    PlatformStartWatch watch(answer.Display);
    Toolkit::TApplication application(argc, argv);
    watch.Release();
    MenuBarStyle::Install();
    SetDesktopIdentity();
    // A section window's controls are built when it is first opened or a
    // command needs them: the program starts with what the chooser shows.
    application.SetControlsBuiltOnFirstUse(true);
    Toolkit::Application->CreateForm(Form1);
    Toolkit::Application->CreateForm(Form2);
    Toolkit::Application->CreateForm(Form3);
    Toolkit::Application->CreateForm(Form4);
    Toolkit::Application->CreateForm(Form5);
    Toolkit::Application->CreateForm(Form6);
    MainMenu::Install(Form1);
    if (!answer.DataFile.isEmpty()) StartActions::OpenWhenShown(answer.DataFile);
    return Toolkit::Application->Run();
}
