// The program's entry: the application object, then every window, hidden, in
// order (the first one is the main window), then the message loop.
#include "toolkit/Toolkit.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"
#include "Veltrano/WindowIconPixels.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace {

// Desktops match the windows to the installed entry org.veltrano.Veltrano by
// this name and show the entry's icon from the theme. The windows carry the
// same picture, built in as pixels, in the sizes of title bars and task bars
// only: a theme lookup, decoding a PNG and the large sizes would each add
// milliseconds to the start.
void SetDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("org.veltrano.Veltrano"));
    QIcon icon;
    for (int i = 0; i < WindowIconImageCount; ++i) {
        const WindowIconImage& image = WindowIconImages[i];
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.Pixels), image.Size,
                                      image.Size, QImage::Format_ARGB32_Premultiplied)));
    }
    QGuiApplication::setWindowIcon(icon);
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
