// The program's entry: the application object, then every window, hidden, in
// order (the first one is the main window), then the message loop.
#include "Veltrano/WindowIcon.h"
#include "toolkit/Toolkit.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <QGuiApplication>
#include <QString>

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
    Toolkit::TApplication application(argc, argv);
    SetDesktopIdentity();
    Toolkit::Application->CreateForm(Form1);
    Toolkit::Application->CreateForm(Form2);
    Toolkit::Application->CreateForm(Form3);
    Toolkit::Application->CreateForm(Form4);
    Toolkit::Application->CreateForm(Form5);
    Toolkit::Application->CreateForm(Form6);
    return Toolkit::Application->Run();
}
