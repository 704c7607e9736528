// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the chooser of the five calculation sections.
#pragma once

#include "toolkit/Toolkit.h"

class TForm1 : public Toolkit::TForm {
public:
    TForm1();

    Toolkit::TComboBox* ComboBox1 = nullptr;
    Toolkit::TLabel* Label1 = nullptr;
    Toolkit::TButton* Button1 = nullptr;

    void Button1Click();
};

extern TForm1* Form1;
