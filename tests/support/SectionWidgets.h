// SPDX-License-Identifier: GPL-3.0-or-later
// A section window's widgets as its section describes them: the result labels
// in the order of the description's cells, the entry fields in the order of
// its entries, so that no test lists a section's labels or fields itself.
// Header-only, so that the fixture itself needs no unit.
#pragma once

#include "support/WidgetTest.h"
#include "units/Section.h"

#include <QStringList>

#include <cstddef>
#include <variant>
#include <vector>

namespace WidgetTest {

template <class Form>
std::vector<Toolkit::TLabel*> ResultLabels(const Form* form,
                                           const Sections::TSectionModel<Form>& section)
{
    std::vector<Toolkit::TLabel*> labels;
    for (const auto member : section.Description().Results) labels.push_back(form->*member);
    return labels;
}

// What every result cell shows, cell by cell.
template <class Form>
QStringList ResultCaptions(const Form* form, const Sections::TSectionModel<Form>& section)
{
    QStringList captions;
    for (const Toolkit::TLabel* label : ResultLabels(form, section))
        captions.append(Caption(label));
    return captions;
}

// What a column of the section's first table shows, row by row.
template <class Form>
QStringList ColumnCaptions(const Form* form, const Sections::TSectionModel<Form>& section,
                           std::size_t column)
{
    QStringList captions;
    for (const auto& row : section.Description().Tables.front().Rows)
        captions.append(
            Caption(form->*std::get<typename Sections::TSection<Form>::Label>(row[column])));
    return captions;
}

// The fields read as the given kind, in the description's order.
template <class Form>
std::vector<Toolkit::TEdit*> EntryFields(const Form* form,
                                         const Sections::TSectionModel<Form>& section,
                                         Sections::EntryKind kind)
{
    std::vector<Toolkit::TEdit*> fields;
    for (const auto& entry : section.Description().Entries)
        if (entry.Kind == kind) fields.push_back(form->*entry.Member);
    return fields;
}

}  // namespace WidgetTest
