// SPDX-License-Identifier: GPL-3.0-or-later
// The entry fields of the first three section windows as a data file's
// record: read from the windows to be saved, written into them when a file
// is opened.
#pragma once

#include "document/Entries.h"

class SectionEntries {
public:
    // The texts as the fields hold them, with the separator in force.
    static Document::Entries FromWindows();
    // Each field gets its text, the real-number fields under the separator in
    // force; nothing is computed.
    static void IntoWindows(const Document::Entries& entries);
};
