// SPDX-License-Identifier: GPL-3.0-or-later
// The five section windows as the session's commands need them: with their
// controls, whether or not the user has opened them yet.
#pragma once

class SectionWindows {
public:
    // Builds the controls of every section window not yet built, as opening
    // it would, without showing it.
    static void EnsureControls();
};
