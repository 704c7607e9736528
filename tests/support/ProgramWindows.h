// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows for tests that use the units: created hidden, in the
// program's order. Header-only, so that the fixture itself needs no unit.
#pragma once

#include "toolkit/Toolkit.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

namespace WidgetTest {

// The five section windows, Form2 to Form6.
inline void CreateSectionWindows()
{
    Toolkit::Application->CreateForm(Form2);
    Toolkit::Application->CreateForm(Form3);
    Toolkit::Application->CreateForm(Form4);
    Toolkit::Application->CreateForm(Form5);
    Toolkit::Application->CreateForm(Form6);
}

// All six, the chooser first, as the program creates them.
inline void CreateProgramWindows()
{
    Toolkit::Application->CreateForm(Form1);
    CreateSectionWindows();
}

}  // namespace WidgetTest
