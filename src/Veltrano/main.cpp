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
#include <QImage>
#include <QPixmap>
#include <QString>

namespace {

// Desktops match the windows to the installed entry org.veltrano.Veltrano by
// this name and show the entry's icon from the theme. The windows carry the
// same picture, built in, in the sizes of title bars and task bars only: a
// theme lookup and the large sizes would each add milliseconds to the start.
void SetDesktopIdentity() {
    const QString id = QStringLiteral("org.veltrano.Veltrano");
    QGuiApplication::setDesktopFileName(id);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(
            QImage(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(id), "PNG")));
    QGuiApplication::setWindowIcon(icon);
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
