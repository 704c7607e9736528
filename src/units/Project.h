// SPDX-License-Identifier: GPL-3.0-or-later
// The project: what the user typed into every section, what every result
// cell shows, and for each section whether those results are its current
// entries' (calculated; changed since; never calculated; failed, with the
// message). The section windows show it and write their fields into it; the
// data file, the report, printing and the command line read and write it,
// never the widgets. The sections' records stay in their units; the project
// runs their calculations and zeroes them when it starts anew.
#pragma once

#include "units/Section.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Project {
public:
    enum class Status { NotCalculated, Calculated, Changed, Failed };

    struct Failure {
        int Section = 0;      // 1 to 5
        std::string Message;  // the section named, then the error's own message
    };

    // What a view is told: an entry's or a result's new text, by its place.
    enum class Change { Entry, Result };
    using Observer = std::function<void(Change change, int index)>;

    static Project& Current();

    static const Sections::SectionModel& Model(int section);
    static QString SectionName(int section);

    const QString& Entry(int section, int entry) const;
    void SetEntry(int section, int entry, const QString& text);
    const std::string& Result(int section, int cell) const;

    Status StatusOf(int section) const;
    // The message of the section's failed calculation; empty otherwise.
    const std::string& FailureOf(int section) const;
    // Whether the section was asked to calculate since the project began:
    // a press of its button, its showing, or a data file that says so.
    bool Requested(int section) const;

    // As the section's button (or showing) does: the calculation's results
    // are shown as they come; an error is recorded, then thrown on, so that
    // whatever the calculation did before it stays.
    void Calculate(int section);

    // Every section as at start: empty fields, placeholders, zero records.
    void Reset();
    // A new project from saved entries: reset, the texts filled in, then the
    // requested sections calculated in order; the first error stops the
    // chain and is returned, the later sections stay not calculated.
    std::optional<Failure>
    Open(const std::array<std::vector<QString>, Sections::SectionCount>& entries,
         const std::array<bool, Sections::SectionCount>& requested);
    // Before a report: every requested section whose entries, or the results
    // it takes from an earlier section, changed since its calculation (or
    // whose calculation failed) is calculated again, in order. The first
    // error stops it and is returned.
    std::optional<Failure> BringUpToDate();

    // A view of the section (its window) is told of every change while its
    // owner lives.
    void Observe(int section, QObject* owner, Observer observer);

private:
    Project();

    struct SectionState {
        std::vector<QString> Entries;
        std::vector<std::string> Results;
        Status Outcome = Status::NotCalculated;  // of the last calculation
        std::string Message;
        bool Requested = false;
        // What the last calculation was made from.
        std::vector<QString> EntriesUsed;
        std::vector<unsigned> InputsUsed;  // the generations of the sections it reads
        unsigned Generation = 0;           // counts the calculations that ran
        std::vector<std::pair<QPointer<QObject>, Observer>> Views;
    };

    SectionState& State(int section);
    const SectionState& State(int section) const;
    bool IsStale(int section) const;
    void ResetSection(int section);
    void Notify(int section, Change change, int index);
    std::optional<Failure> CalculateNamed(int section);

    std::array<SectionState, Sections::SectionCount> sections_;
};
