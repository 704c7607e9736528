// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Project.h"

#include "numbers/ErrorText.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <exception>

namespace {

// Sections count from 1 and the arrays from 0, so 1 to 5 become 0 to 4. Nothing checks the range
// here; callers must pass a valid section.
std::size_t Slot(int section)
{
    return static_cast<std::size_t>(section - 1);
}

}  // namespace

Project& Project::Current()
{
    // Built at the first call, which also zeroes the units' records through the constructor's
    // resets.
    static Project project;
    return project;
}

const Sections::SectionModel& Project::Model(int section)
{
    switch (section) {
    case 1: return LaborSection();
    case 2: return SalarySection();
    case 3: return CostSection();
    case 4: return OldCostSection();
    // Any number outside 1 to 4 ends up here, not just 5.
    default: return PaybackSection();
    }
}

QString Project::SectionName(int section)
{
    const std::string_view name = Model(section).Name();
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

Project::Project()
{
    // No notifications are needed here, since no view can have registered yet.
    for (int section = 1; section <= Sections::SectionCount; ++section) ResetSection(section);
}

Project::SectionState& Project::State(int section)
{
    return sections_[Slot(section)];
}

const Project::SectionState& Project::State(int section) const
{
    return sections_[Slot(section)];
}

const QString& Project::Entry(int section, int entry) const
{
    return State(section).Entries[static_cast<std::size_t>(entry)];
}

void Project::SetEntry(int section, int entry, const QString& text)
{
    QString& stored = State(section).Entries[static_cast<std::size_t>(entry)];
    // An unchanged text is not announced, so a view that writes back the text it was just told
    // ends here instead of looping.
    if (stored == text) return;
    stored = text;
    Notify(section, Change::Entry, entry);
}

const std::string& Project::Result(int section, int cell) const
{
    return State(section).Results[static_cast<std::size_t>(cell)];
}

Project::Status Project::StatusOf(int section) const
{
    // Changed is worked out on each call and never stored: typing the old text back makes the
    // section Calculated again. A failed section stays Failed whatever is typed, until it is
    // calculated or reset.
    const SectionState& s = State(section);
    if (s.Outcome == Status::Calculated && IsStale(section)) return Status::Changed;
    return s.Outcome;
}

const std::string& Project::FailureOf(int section) const
{
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    const SectionState& s = State(section);
    return s.Outcome == Status::Failed ? s.Message : none;
}

bool Project::Requested(int section) const
{
    return State(section).Requested;
}

// Stale: the entries differ from those it was calculated from, or a section
// it reads has been calculated again since.
bool Project::IsStale(int section) const
{
    const SectionState& s = State(section);
    if (s.Entries != s.EntriesUsed) return true;
    const std::vector<int> reads = Model(section).Reads();
    // InputsUsed holds one generation per section read, in the order of Reads(). It is filled only
    // by a calculation, so StatusOf checks for Calculated before asking here.
    for (std::size_t i = 0; i < reads.size(); ++i) {
        if (State(reads[i]).Generation != s.InputsUsed[i]) return true;
    }
    return false;
}

void Project::Calculate(int section)
{
    SectionState& s = State(section);
    const Sections::SectionModel& model = Model(section);
    s.Requested = true;
    // Entries and generations are noted before the run, so the later comparison is with what the
    // calculation started from.
    s.EntriesUsed = s.Entries;
    s.InputsUsed.clear();
    for (int read : model.Reads()) s.InputsUsed.push_back(State(read).Generation);
    // Raised before the run, so that a failed one counts too, as it may already have stored part
    // of its record. A section that noted generation 1 then finds 2 and turns Changed.
    ++s.Generation;
    try {
        model.Calculate(s.Entries, [this, section](int cell, const std::string& caption) {
            // Stored before the views are told, so an observer that reads the cell back finds the
            // new caption.
            State(section).Results[static_cast<std::size_t>(cell)] = caption;
            Notify(section, Change::Result, cell);
        });
    } catch (const std::exception& error) {
        s.Outcome = Status::Failed;
        s.Message = Numbers::MessageOf(error);
        throw;
    }
    s.Outcome = Status::Calculated;
    s.Message.clear();
}

std::optional<Project::Failure> Project::CalculateNamed(int section)
{
    try {
        Calculate(section);
    } catch (const std::exception&) {
        // Calculate has already put the error's text into Message before throwing it on.
        return Failure{section, "Раздел «" + SectionName(section).toStdString() +
                                    "»: " + State(section).Message};
    }
    return std::nullopt;
}

// Puts back everything but Views: windows that registered stay registered across a reset. It tells
// them nothing itself; Reset does that.
void Project::ResetSection(int section)
{
    SectionState& s = State(section);
    const Sections::SectionModel& model = Model(section);
    model.ResetRecord();
    s.Entries.assign(static_cast<std::size_t>(model.EntryCount()), QString());
    s.EntriesUsed = s.Entries;
    s.Results.clear();
    for (int cell = 0; cell < model.ResultCount(); ++cell)
        s.Results.emplace_back(model.InitialCaption(cell));
    s.Outcome = Status::NotCalculated;
    s.Message.clear();
    s.Requested = false;
    s.InputsUsed.clear();
    s.Generation = 0;
}

void Project::Reset()
{
    // Announced through Notify directly, since SetEntry would pass over fields whose stored text
    // is already empty.
    for (int section = 1; section <= Sections::SectionCount; ++section) {
        ResetSection(section);
        const SectionState& s = State(section);
        for (std::size_t i = 0; i < s.Entries.size(); ++i)
            Notify(section, Change::Entry, static_cast<int>(i));
        for (std::size_t i = 0; i < s.Results.size(); ++i)
            Notify(section, Change::Result, static_cast<int>(i));
    }
}

std::optional<Project::Failure>
Project::Open(const std::array<std::vector<QString>, Sections::SectionCount>& entries,
              const std::array<bool, Sections::SectionCount>& requested)
{
    Reset();
    for (int section = 1; section <= Sections::SectionCount; ++section) {
        const std::vector<QString>& texts = entries[Slot(section)];
        // Saved texts beyond the section's fields are ignored, and fields without a saved text
        // stay empty.
        for (std::size_t i = 0; i < texts.size() && i < State(section).Entries.size(); ++i)
            SetEntry(section, static_cast<int>(i), texts[i]);
    }
    std::optional<Failure> failure;
    // Starts only after the texts of all sections are in, so no later SetEntry turns a fresh
    // result Changed.
    for (int section = 1; section <= Sections::SectionCount; ++section) {
        if (!requested[Slot(section)]) continue;
        if (failure) {
            State(section).Requested = true;  // asked for, but stopped by the earlier error
            continue;
        }
        failure = CalculateNamed(section);
    }
    return failure;
}

std::optional<Project::Failure> Project::BringUpToDate()
{
    // Ascending order matters: recalculating a section raises its generation, and a later one that
    // reads it is then found Changed when its turn comes. Sections never calculated are passed
    // over.
    for (int section = 1; section <= Sections::SectionCount; ++section) {
        const Status status = StatusOf(section);
        if (status != Status::Changed && status != Status::Failed) continue;
        if (auto failure = CalculateNamed(section)) return failure;
    }
    return std::nullopt;
}

void Project::Observe(int section, QObject* owner, Observer observer)
{
    State(section).Views.emplace_back(owner, std::move(observer));
}

void Project::Notify(int section, Change change, int index)
{
    auto& views = State(section).Views;
    // A QPointer turns null when its object is destroyed, so views of dead owners are dropped
    // before any observer is called.
    std::erase_if(views, [](const auto& view) { return view.first.isNull(); });
    for (const auto& view : views) view.second(change, index);
}
