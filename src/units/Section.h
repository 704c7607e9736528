// SPDX-License-Identifier: GPL-3.0-or-later
// A section as its unit describes it, once: its name (the chooser's entry),
// its entry fields and how each is read, its result cells, the tables of its
// report, the earlier sections whose records it takes, and its calculation.
// The project state, the windows, the data file and the report all read this
// description; none of them lists a section's labels or fields itself.
#pragma once

#include "toolkit/TFormLayout.h"

#include <QString>

#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sections {

inline constexpr int SectionCount = 5;

enum class EntryKind { Integer, Real, Text };

// One cell of a report table, by its place in the section's description: a
// fixed caption (a label the window never changes), an entry field's text,
// or a result cell's caption.
struct TableCell {
    enum class Kind { Caption, Entry, Result };
    Kind What = Kind::Caption;
    int Index = 0;            // the entry's or result's place
    std::string_view Text{};  // the fixed caption
};

struct TableLayout {
    std::vector<TableCell> Headings;  // may be empty
    std::vector<std::vector<TableCell>> Rows;
    int HeadingColumns = 1;
};

// A chart of a section's stored values: a bar per value, captioned as a result
// cell shows it; without the calculation of Section it says so.
struct ChartBarLayout {
    std::string_view Label;
    int Section = 0;  // whose result cell shows the value
    int Cell = 0;
    std::function<double()> Value;  // the stored value, once calculated
};

struct ChartLayout {
    std::string_view Title;
    int Section = 0;
    std::vector<ChartBarLayout> Bars;
};

// Where a calculation puts what it shows: a result cell by its place, and its
// new caption, in the order the window shows them.
using ShowResult = std::function<void(int cell, const std::string& caption)>;

// The description without its window's type, as the project reads it.
class SectionModel {
public:
    virtual ~SectionModel() = default;

    virtual std::string_view Name() const = 0;
    virtual int EntryCount() const = 0;
    // The field's name in the window, which the data file uses as its key.
    virtual std::string_view EntryKey(int entry) const = 0;
    virtual EntryKind EntryKindOf(int entry) const = 0;
    virtual int ResultCount() const = 0;
    // What a result cell shows before its first calculation.
    virtual std::string_view InitialCaption(int cell) const = 0;
    virtual std::vector<TableLayout> Tables() const = 0;
    virtual QString Panel() const = 0;
    // The earlier sections (1 to 5) whose records the calculation takes.
    virtual std::vector<int> Reads() const = 0;
    virtual std::vector<ChartLayout> Charts() const = 0;

    // Runs the calculation on the entries' texts: it stores into the unit's
    // record and shows its results step by step, and an error ends it there.
    virtual void Calculate(const std::vector<QString>& entries, const ShowResult& show) const = 0;
    // The record as at start: every value zero.
    virtual void ResetRecord() const = 0;
};

// A section's calculation sees its entries through this: each field's text,
// named by the window's member.
template <class Form>
class TInputs {
public:
    using Field = Toolkit::TEdit* Form::*;
    TInputs(const std::vector<Field>& fields, const std::vector<QString>& texts)
        : fields_(fields), texts_(texts)
    {}
    std::string Text(Field field) const
    {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i] == field) return texts_[i].toStdString();
        return {};
    }

private:
    const std::vector<Field>& fields_;
    const std::vector<QString>& texts_;
};

// ... and shows its results through this, naming each label by its member.
template <class Form>
class TShown {
public:
    using Label = Toolkit::TLabel* Form::*;
    TShown(const std::vector<Label>& cells, const ShowResult& show) : cells_(cells), show_(show) {}
    void operator()(Label label, const std::string& caption) const
    {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i] == label) {
                show_(static_cast<int>(i), caption);
                return;
            }
        }
    }

private:
    const std::vector<Label>& cells_;
    const ShowResult& show_;
};

// The description in the window's own terms: fields and cells are the
// window's members, fixed captions come from its layout.
template <class Form>
struct TSection {
    using Label = Toolkit::TLabel* Form::*;
    using Field = Toolkit::TEdit* Form::*;
    // A label, a field, or a text of the table's own (a blank cell).
    using Cell = std::variant<Label, Field, std::string_view>;
    struct Entry {
        Field Member;
        std::string Key;
        EntryKind Kind;
    };
    struct Table {
        std::vector<Label> Headings;
        std::vector<std::vector<Cell>> Rows;
        int HeadingColumns = 1;
    };

    std::string_view Name;
    const Toolkit::TFormLayout<Form>& Layout;
    std::vector<Entry> Entries;
    std::vector<Label> Results;
    std::vector<Table> Tables;
    std::vector<int> Reads;
    std::function<void(const TInputs<Form>&, const TShown<Form>&)> Calculate;
    std::function<void()> ResetRecord;
    std::function<std::vector<ChartLayout>()> Charts = {};
};

// The fields in the order given, all read alike; each keyed by its member's
// name, EditN, counting from the first field's number.
template <class Form, std::size_t N>
std::vector<typename TSection<Form>::Entry>
EntriesOf(const std::array<Toolkit::TEdit * Form::*, N>& fields, EntryKind kind,
          int firstNumber = 1)
{
    std::vector<typename TSection<Form>::Entry> entries;
    for (std::size_t i = 0; i < N; ++i)
        entries.push_back({fields[i], "Edit" + std::to_string(firstNumber + int(i)), kind});
    return entries;
}

// Lists of members joined in order.
template <class T>
std::vector<T> Joined(std::initializer_list<std::vector<T>> parts)
{
    std::vector<T> joined;
    for (const std::vector<T>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

template <class Form>
class TSectionModel final : public SectionModel {
public:
    using Label = typename TSection<Form>::Label;
    using Field = typename TSection<Form>::Field;
    using Cell = typename TSection<Form>::Cell;

    explicit TSectionModel(TSection<Form> section) : s_(std::move(section))
    {
        for (const auto& entry : s_.Entries) fields_.push_back(entry.Member);
    }

    const TSection<Form>& Description() const { return s_; }

    std::string_view Name() const override { return s_.Name; }
    int EntryCount() const override { return static_cast<int>(s_.Entries.size()); }
    std::string_view EntryKey(int entry) const override { return s_.Entries[Index(entry)].Key; }
    EntryKind EntryKindOf(int entry) const override { return s_.Entries[Index(entry)].Kind; }
    int ResultCount() const override { return static_cast<int>(s_.Results.size()); }
    std::string_view InitialCaption(int cell) const override
    {
        return CaptionOf(s_.Results[Index(cell)]);
    }
    std::vector<TableLayout> Tables() const override
    {
        std::vector<TableLayout> tables;
        for (const auto& table : s_.Tables) {
            TableLayout layout;
            layout.HeadingColumns = table.HeadingColumns;
            for (Label heading : table.Headings) layout.Headings.push_back(CellOf(heading));
            for (const auto& row : table.Rows) {
                std::vector<TableCell> cells;
                for (const Cell& cell : row) cells.push_back(CellOf(cell));
                layout.Rows.push_back(std::move(cells));
            }
            tables.push_back(std::move(layout));
        }
        return tables;
    }
    QString Panel() const override
    {
        QStringList lines;
        for (const auto& row : s_.Layout.Controls) {
            if (std::holds_alternative<Toolkit::TRichEdit * Form::*>(row.Control)) {
                for (std::string_view line : row.Options.Lines)
                    lines.append(QString::fromUtf8(line.data(), qsizetype(line.size())));
            }
        }
        return lines.join(QLatin1Char('\n'));
    }
    std::vector<int> Reads() const override { return s_.Reads; }
    std::vector<ChartLayout> Charts() const override
    {
        return s_.Charts ? s_.Charts() : std::vector<ChartLayout>{};
    }
    void Calculate(const std::vector<QString>& entries, const ShowResult& show) const override
    {
        s_.Calculate(TInputs<Form>(fields_, entries), TShown<Form>(s_.Results, show));
    }
    void ResetRecord() const override { s_.ResetRecord(); }

    int EntryOf(Field field) const { return Find(fields_, field); }
    int ResultOf(Label label) const { return Find(s_.Results, label); }

    // The caption the layout gives the label.
    std::string_view CaptionOf(Label label) const
    {
        for (const auto& row : s_.Layout.Controls) {
            const auto* member = std::get_if<Label>(&row.Control);
            if (member != nullptr && *member == label) return row.Text;
        }
        return {};
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    template <class Member>
    static int Find(const std::vector<Member>& members, Member member)
    {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i] == member) return static_cast<int>(i);
        return -1;
    }

    TableCell CellOf(const Cell& cell) const
    {
        if (const auto* field = std::get_if<Field>(&cell))
            return {TableCell::Kind::Entry, EntryOf(*field), {}};
        if (const auto* text = std::get_if<std::string_view>(&cell))
            return {TableCell::Kind::Caption, 0, *text};
        const Label label = std::get<Label>(cell);
        const int result = ResultOf(label);
        if (result >= 0) return {TableCell::Kind::Result, result, {}};
        return {TableCell::Kind::Caption, 0, CaptionOf(label)};
    }

    TSection<Form> s_;
    std::vector<Field> fields_;
};

}  // namespace Sections
