// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Unit1.h"

#include "units/Unit2.h"
#include "units/Unit3.h"
#include "units/Unit4.h"
#include "units/Unit5.h"
#include "units/Unit6.h"

#include <string_view>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

using Options = Toolkit::TControlOptions<TForm1>;

// All letters are Cyrillic; each entry begins with its digit, a full stop and a blank.
const std::vector<std::string_view> SectionNames = {
    LaborSectionName, SalarySectionName, CostSectionName, OldCostSectionName, PaybackSectionName,
};

// Creation order.
const Toolkit::TFormLayout<TForm1> Layout{
    .Caption = ChooserCaption,
    .Left = 209,
    .Top = 118,
    .Width = 394,
    .Height = 213,
    .Controls =
        {
            {&TForm1::Label1, 56, 48, 140, 20, "Выберите раздел:", Options{.FontHeight = 16}},
            {&TForm1::ComboBox1, 56, 80, 273, 21, "",
             Options{.TabOrder = 0,
                     .Items = SectionNames,
                     .ItemHeight = 13,
                     .DropDownCount = 8,
                     .AccessibleName = "Выберите раздел:"}},
            {&TForm1::Button1, 248, 136, 75, 25, "Открыть",
             Options{.TabOrder = 1, .OnClick = &TForm1::Button1Click}},
        },
};

}  // namespace

TForm1::TForm1()
{
    CreateFromLayout(Layout);
}

// The index is read again before each showing; the chooser is disabled while
// a section is open, so one click opens at most one window.
void TForm1::Button1Click()
{
    if (ComboBox1->ItemIndex() == 0) Form2->ShowModal();
    if (ComboBox1->ItemIndex() == 1) Form3->ShowModal();
    if (ComboBox1->ItemIndex() == 2) Form4->ShowModal();
    if (ComboBox1->ItemIndex() == 3) Form5->ShowModal();
    if (ComboBox1->ItemIndex() == 4) Form6->ShowModal();
}
