// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the two cost windows' tests (Section 3's development cost and
// Section 4's old-software cost): both read the earlier sections' records
// when their button is pressed, show six rows and a total rounded, and keep
// what they showed when a press faults. The behaviours they share are tested
// here once; each window's test gives its window, its figures and its own
// cases. Every test starts from a fresh project with the window shown.
#pragma once

#include "toolkit/Toolkit.h"

#include "Exact.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class CostWindowTest : public QObject {
    Q_OBJECT

public:
    // The earlier sections' results a press reads; the development cost only
    // where the window reads Section 3.
    struct Upstream {
        double baseSalaryTotal = 0;
        std::int32_t workDaysTotal = 0;
        double costTotal = 0;
    };

    // The earlier results set and the entry typed (when the window has one)
    // before the button is pressed.
    struct Press {
        Upstream upstream;
        QString entry;
    };

    struct PanelLine {
        int line;
        QString text;
    };

    struct Letter {
        int line, column;
    };

    struct Window {
        int section;  // its place in the project, 3 or 4
        Toolkit::TForm* form;
        Toolkit::TButton* button;
        Toolkit::TEdit* entry;  // nullptr when there is none
        Toolkit::TRichEdit* panel;
        QString caption;
        QStringList placeholders;        // what the cells show at start
        std::vector<QWidget*> tabOrder;  // from the button, which has the focus
        int panelLines;
        std::vector<PanelLine> panelSample;
        Letter latinT;  // in a formula, a Latin t among Cyrillic letters
        Press example;
        QStringList exampleShown;
        QStringList exampleStored;  // the record, field by field (see Stored)
        Press later;                // other earlier results, read only when pressed again
        QStringList laterShown;
    };

    // A record of doubles as Stored lists it: each field in the record's
    // order, to the last bit.
    template <class Record>
    static QStringList Fields(const Record& record)
    {
        constexpr std::size_t count = sizeof(Record) / sizeof(double);
        static_assert(sizeof(Record) == count * sizeof(double), "a record of doubles only");
        QStringList fields;
        for (double value : std::bit_cast<std::array<double, count>>(record))
            fields.append(Exact(value));
        return fields;
    }

protected:
    // The window's figures, once it is created.
    virtual Window Describe() const = 0;
    virtual void CreateWindow() = 0;
    // What the result cells show, cell by cell.
    virtual QStringList Shown() const = 0;
    // The window's record (see Fields).
    virtual QStringList Stored() const = 0;
    // Rows of aFaultKeepsWhatCameBefore (see AddFault).
    virtual void AddFaults() = 0;

    // A press that faults, from a fresh window or after the worked example:
    // the error box's text, and what the cells show and the record holds then.
    static void AddFault(const char* name, bool afterTheExample, const Press& press,
                         const QString& message, const QStringList& shown,
                         const QStringList& stored);

    void SetUpstream(const Upstream& upstream) const;
    void PressWith(const Press& press) const;
    // A press expected to fault: the text of its one error box.
    QString FailingPressWith(const Press& press) const;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithPlaceholders();
    void showsAndStoresTheWorkedExample();
    void readsTheEarlierSectionsOnlyWhenPressed();
    void aFaultKeepsWhatCameBefore_data();
    void aFaultKeepsWhatCameBefore();
    void tabOrderStartsAtTheButton();
    void panelHoldsItsLines();
    void reopeningKeepsTheEntryAndTheResults();

private:
    QString EntryText() const;
};
