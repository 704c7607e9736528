// SPDX-License-Identifier: GPL-3.0-or-later
// Sections 1 to 4 computed in order as their buttons would compute them, and
// Section 5 as its showing would, without opening a window.
#pragma once

#include <QString>

#include <optional>
#include <string>

class Recalculation {
public:
    struct Failure {
        int Section = 0;      // 1 to 5
        std::string Message;  // the section named, then the error's own message
    };

    // The first error stops the chain: the sections before it keep what they
    // computed, the failing one what it had stored or shown before the error,
    // the later ones are not run.
    static std::optional<Failure> Run();

    // The chooser's list entry of a section, 1 to 5.
    static QString SectionName(int section);
};
