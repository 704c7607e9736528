// SPDX-License-Identifier: GPL-3.0-or-later
// The project as a data file's record and back: the entries of every section
// in the order its unit lists them, the separator in force, and which
// sections were asked to calculate.
#pragma once

#include "document/Entries.h"
#include "units/Project.h"

#include <optional>

namespace ProjectFile {

Document::Entries EntriesOf(const Project& project);

// A new project from the record: its texts under the separator in force,
// then its requested sections calculated in order, as opening a file does.
// The first error stops the chain and is returned.
std::optional<Project::Failure> Open(Project& project, const Document::Entries& entries);

}  // namespace ProjectFile
