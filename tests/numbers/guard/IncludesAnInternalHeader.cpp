// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled without the numbers module's define: the internal header must
// refuse it.
#include "numbers/internal/X87.h"

int main()
{
    return Numbers::X87::ControlWord() != 0 ? 0 : 1;
}
