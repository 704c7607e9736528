// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ProjectFile.h"

#include "numbers/Numbers.h"

#include <array>
#include <vector>

namespace ProjectFile {

namespace {

// The record keeps the fields of the first three sections; the others have
// none.
template <std::size_t N>
std::vector<QString> Texts(const std::array<QString, N>& fields)
{
    // A vector gives sections with different numbers of fields one common type, which Open needs
    // to pass them together.
    return {fields.begin(), fields.end()};
}

template <std::size_t N>
void Take(const Project& project, int section, std::array<QString, N>& fields)
{
    // The index in the array is also the entry's index in the section, so both must list the
    // fields in the same order.
    for (std::size_t i = 0; i < N; ++i) fields[i] = project.Entry(section, static_cast<int>(i));
}

}  // namespace

Document::Entries EntriesOf(const Project& project)
{
    Document::Entries entries;
    Take(project, 1, entries.Durations);
    Take(project, 2, entries.Salaries);
    entries.PowerPrice = project.Entry(3, 0);
    entries.DecimalSeparator = Numbers::DecimalSeparator();
    // Sections count from 1 and the flags from 0: section 3 goes into slot 2.
    for (int section = 1; section <= Sections::SectionCount; ++section)
        entries.Calculated[static_cast<std::size_t>(section - 1)] = project.Requested(section);
    return entries;
}

std::optional<Project::Failure> Open(Project& project, const Document::Entries& saved)
{
    // The texts are converted before the project sees them, since the file may have been saved
    // under another separator.
    const Document::Entries entries = saved.WithDecimalSeparator(Numbers::DecimalSeparator());
    // The position is the section number less one, so the power price, section 3's single entry,
    // stands third.
    const std::array<std::vector<QString>, Sections::SectionCount> texts = {
        Texts(entries.Durations), Texts(entries.Salaries), {entries.PowerPrice}, {}, {}};
    return project.Open(texts, entries.Calculated);
}

}  // namespace ProjectFile
