// The program's entry: the application object, then every window, hidden, in
// order (the first one is the main window), then the message loop.
#include "Toolkit.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace {

// Desktops match the windows to the installed entry org.veltrano.Veltrano and
// its icon by this name. The icon comes from the installed theme, else from the
// copy built into the program.
void SetDesktopIdentity() {
    const QString id = QStringLiteral("org.veltrano.Veltrano");
    QGuiApplication::setDesktopFileName(id);
    QIcon builtIn;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(id));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(id, builtIn));
}

} // namespace

int main(int argc, char** argv) {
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
