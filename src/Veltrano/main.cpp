// The program's entry: the application object, then every window, hidden, in
// order (the first one is the main window) and the main window's menu, then
// the message loop. A data file given opens once the main window shows; a
// report asked for is written without any window.
#include "Veltrano/WindowIcon.h"
#include "session/CommandLineReport.h"
#include "session/MainMenu.h"
#include "session/StartArguments.h"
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

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const StartArguments start = StartArguments::Read(arguments);
    if (start.What() == StartArguments::Kind::Usage) {
        std::fputs(StartArguments::UsageText().toUtf8().constData(), stderr);
        return 2;
    }
    if (start.What() == StartArguments::Kind::WriteReport) StartArguments::UseNoDisplay();

    Toolkit::TApplication application(argc, argv);
    SetDesktopIdentity();
    Toolkit::Application->CreateForm(Form1);
    Toolkit::Application->CreateForm(Form2);
    Toolkit::Application->CreateForm(Form3);
    Toolkit::Application->CreateForm(Form4);
    Toolkit::Application->CreateForm(Form5);
    Toolkit::Application->CreateForm(Form6);
    MainMenu::Install(Form1);
    if (start.What() == StartArguments::Kind::WriteReport) {
        return CommandLineReport::Run(start.ReportPath(), start.DataPath());
    }
    if (start.What() == StartArguments::Kind::OpenFile)
        StartArguments::OpenWhenShown(start.DataPath());
    return Toolkit::Application->Run();
}
