// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the chooser of the five calculation sections.
#pragma once

#include "toolkit/Toolkit.h"

#include <string_view>

// The main window's stored caption, which also titles the report.
inline constexpr std::string_view ChooserCaption = "Расчет экономической части";

class TForm1 : public Toolkit::TForm {
public:
    TForm1();

    Toolkit::TComboBox* ComboBox1 = nullptr;
    Toolkit::TLabel* Label1 = nullptr;
    Toolkit::TButton* Button1 = nullptr;

    void Button1Click();
};

extern TForm1* Form1;
