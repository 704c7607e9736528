// SPDX-License-Identifier: GPL-3.0-or-later
// A section window as a view of the project: its fields show the project's
// entries and write what the user types back into it, its result labels show
// the project's results, and both follow every change of the project.
#pragma once

#include "units/Project.h"
#include "units/Section.h"

#include "toolkit/TEdit.h"
#include "toolkit/TLabel.h"

#include <string>

namespace Sections {

template <class Form>
void ShowEntry(Form* form, const TSectionModel<Form>& model, int section, int entry)
{
    Toolkit::TEdit* field = form->*model.Description().Entries[std::size_t(entry)].Member;
    const QString& text = Project::Current().Entry(section, entry);
    if (field->text() != text) field->setText(text);
}

template <class Form>
void ShowResultCaption(Form* form, const TSectionModel<Form>& model, int section, int cell)
{
    Toolkit::TLabel* label = form->*model.Description().Results[std::size_t(cell)];
    const std::string& caption = Project::Current().Result(section, cell);
    if (label->Caption() != caption) label->SetCaption(caption);
}

// Called once the window's controls exist.
template <class Form>
void ShowProject(Form* form, int section, const TSectionModel<Form>& model)
{
    Project& project = Project::Current();
    for (int entry = 0; entry < model.EntryCount(); ++entry) {
        ShowEntry(form, model, section, entry);
        Toolkit::TEdit* field = form->*model.Description().Entries[std::size_t(entry)].Member;
        QObject::connect(field, &QLineEdit::textChanged, field,
                         [section, entry](const QString& text) {
                             Project::Current().SetEntry(section, entry, text);
                         });
    }
    for (int cell = 0; cell < model.ResultCount(); ++cell)
        ShowResultCaption(form, model, section, cell);
    project.Observe(section, form, [form, &model, section](Project::Change change, int index) {
        if (change == Project::Change::Entry)
            ShowEntry(form, model, section, index);
        else
            ShowResultCaption(form, model, section, index);
    });
}

}  // namespace Sections
