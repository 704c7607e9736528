// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SectionEntries.h"

#include "numbers/Numbers.h"
#include "session/SectionWindows.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"

#include <array>

namespace {

// The order is part of the saved record: index 0 is Edit1 and index 8 is Edit9, for reading and
// writing alike. The pointers are taken at the call, so EnsureControls must have run before.
std::array<Toolkit::TEdit*, Document::Entries::DurationCount> DurationFields()
{
    return {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5,
            Form2->Edit6, Form2->Edit7, Form2->Edit8, Form2->Edit9};
}

// One flat list holds two columns of the window: indexes 0 to 8 are Edit1 to Edit9, and indexes 9
// to 17 are Edit10 to Edit18. Row i of the second column is therefore at i + 9.
std::array<Toolkit::TEdit*, Document::Entries::SalaryCount> SalaryFields()
{
    return {Form3->Edit1,  Form3->Edit2,  Form3->Edit3,  Form3->Edit4,  Form3->Edit5,
            Form3->Edit6,  Form3->Edit7,  Form3->Edit8,  Form3->Edit9,  Form3->Edit10,
            Form3->Edit11, Form3->Edit12, Form3->Edit13, Form3->Edit14, Form3->Edit15,
            Form3->Edit16, Form3->Edit17, Form3->Edit18};
}

QString TextOf(const Toolkit::TEdit* field)
{
    return QString::fromStdString(field->Text());
}

void SetText(Toolkit::TEdit* field, const QString& text)
{
    field->SetText(text.toStdString());
}

}  // namespace

Document::Entries SectionEntries::FromWindows()
{
    SectionWindows::EnsureControls();
    Document::Entries entries;
    const auto durations = DurationFields();
    for (std::size_t i = 0; i < durations.size(); ++i) entries.Durations[i] = TextOf(durations[i]);
    const auto salaries = SalaryFields();
    for (std::size_t i = 0; i < salaries.size(); ++i) entries.Salaries[i] = TextOf(salaries[i]);
    entries.PowerPrice = TextOf(Form4->Edit1);
    // The texts are stored as typed, so the separator they were typed under goes with them;
    // IntoWindows needs it to convert them.
    entries.DecimalSeparator = Numbers::DecimalSeparator();
    return entries;
}

void SectionEntries::IntoWindows(const Document::Entries& saved)
{
    SectionWindows::EnsureControls();
    // Converted into a separate record before any field is touched; the caller's record stays as
    // it was loaded.
    const Document::Entries entries = saved.WithDecimalSeparator(Numbers::DecimalSeparator());
    const auto durations = DurationFields();
    for (std::size_t i = 0; i < durations.size(); ++i) SetText(durations[i], entries.Durations[i]);
    const auto salaries = SalaryFields();
    for (std::size_t i = 0; i < salaries.size(); ++i) SetText(salaries[i], entries.Salaries[i]);
    SetText(Form4->Edit1, entries.PowerPrice);
}
