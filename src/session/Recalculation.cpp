// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Recalculation.h"

#include "numbers/Numbers.h"
#include "session/SectionWindows.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <exception>
#include <functional>

namespace {

// A typed text in a message can hold a NUL; what() would end there.
std::string MessageOf(const std::exception& error)
{
    // Message() is asked first because error.what() is read as a C string and would cut the text
    // at its first NUL.
    if (const auto* numbers = dynamic_cast<const Numbers::Exception*>(&error)) {
        return numbers->Message();
    }
    return error.what();
}

}  // namespace

QString Recalculation::SectionName(int section)
{
    // Sections count from 1 and the list from 0, so section 3 reads item 2.
    return Form1->ComboBox1->itemText(section - 1);
}

std::optional<Recalculation::Failure> Recalculation::Run()
{
    SectionWindows::EnsureControls();
    // The position in this array is the section number less one.
    const std::function<void()> steps[] = {
        [] { Form2->Button1Click(); }, [] { Form3->Button1Click(); }, [] { Form4->Button1Click(); },
        [] { Form5->Button1Click(); }, [] { Form6->FormShow(); },
    };
    for (int section = 1; section <= 5; ++section) {
        // The loop counter still holds the failing section here, so it names the section in the
        // message. An exception not derived from std::exception passes through to the caller.
        try {
            steps[section - 1]();
        } catch (const std::exception& error) {
            return Failure{section, "Раздел «" + SectionName(section).toStdString() +
                                        "»: " + MessageOf(error)};
        }
    }
    return std::nullopt;
}
