// SPDX-License-Identifier: GPL-3.0-or-later
// Section 5: the payback period, the development cost over the savings,
// worked out every time the window is shown.
#pragma once

#include "units/PaybackFormulas.h"

#include "toolkit/Toolkit.h"

extern TPaybackData PaybackData;

class TForm6 : public Toolkit::TForm {
public:
    TForm6();

    Toolkit::TLabel* Label1 = nullptr;
    Toolkit::TRichEdit* RichEdit1 = nullptr;
    Toolkit::TLabel* Label2 = nullptr;  // the period

    void FormShow();
};

extern TForm6* Form6;
