// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SectionWindows.h"

#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

void SectionWindows::EnsureControls()
{
    // The five form objects must exist by now, since each is dereferenced unchecked; only their
    // controls are built here.
    Form2->EnsureControls();
    Form3->EnsureControls();
    Form4->EnsureControls();
    Form5->EnsureControls();
    Form6->EnsureControls();
}
