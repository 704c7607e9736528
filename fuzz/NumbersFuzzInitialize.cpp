// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up every target of the number rules shares: the program's
// floating-point environment, taken once before the first input, as the
// program sets it at start.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::ProgramEnvironment();
    return 0;
}
