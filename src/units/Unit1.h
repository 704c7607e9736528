// The main window: the chooser of the five calculation sections.
#pragma once

#include "toolkit/Toolkit.h"

class TForm1 : public Toolkit::TForm {
public:
    TForm1();

    Toolkit::TComboBox* ComboBox1;
    Toolkit::TLabel* Label1;
    Toolkit::TButton* Button1;

    void Button1Click();
};

extern TForm1* Form1;
