// The program's entry: the application object, then every window, hidden, in
// order (the first one is the main window), then the message loop.
#include "Toolkit.h"
#include "Unit1.h"
#include "Unit2.h"

int main(int argc, char** argv) {
    Toolkit::TApplication application(argc, argv);
    Toolkit::Application->CreateForm(Form1);
    Toolkit::Application->CreateForm(Form2);
    // Form3 to Form6 are created here, in that order, as their sections join the chooser.
    return Toolkit::Application->Run();
}
