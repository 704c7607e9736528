// SPDX-License-Identifier: GPL-3.0-or-later
// Section 1: the labor intensity of the nine works of the development.
#pragma once

#include "units/LaborFormulas.h"
#include "units/Section.h"

#include "toolkit/Toolkit.h"

#include <string_view>

extern TLaborData LaborData;

inline constexpr std::string_view LaborSectionName = "1. Расчет трудоемкости разработки ИС";

class TForm2 : public Toolkit::TForm {
public:
    TForm2();

    // Column headers, work numbers, work names and the total row's title.
    Toolkit::TLabel* Label1 = nullptr;
    Toolkit::TLabel* Label2 = nullptr;
    Toolkit::TLabel* Label3 = nullptr;
    Toolkit::TLabel* Label4 = nullptr;
    Toolkit::TLabel* Label5 = nullptr;
    Toolkit::TLabel* Label6 = nullptr;
    Toolkit::TLabel* Label7 = nullptr;
    Toolkit::TLabel* Label8 = nullptr;
    Toolkit::TLabel* Label9 = nullptr;
    Toolkit::TLabel* Label10 = nullptr;
    Toolkit::TLabel* Label11 = nullptr;
    Toolkit::TLabel* Label12 = nullptr;
    Toolkit::TLabel* Label13 = nullptr;
    Toolkit::TLabel* Label14 = nullptr;
    Toolkit::TLabel* Label15 = nullptr;
    Toolkit::TLabel* Label16 = nullptr;
    Toolkit::TLabel* Label17 = nullptr;
    Toolkit::TLabel* Label18 = nullptr;
    Toolkit::TLabel* Label19 = nullptr;
    Toolkit::TLabel* Label20 = nullptr;
    Toolkit::TLabel* Label21 = nullptr;
    Toolkit::TLabel* Label22 = nullptr;
    Toolkit::TLabel* Label23 = nullptr;
    Toolkit::TLabel* Label24 = nullptr;
    Toolkit::TLabel* Label25 = nullptr;
    // Durations of the nine works.
    Toolkit::TEdit* Edit1 = nullptr;
    Toolkit::TEdit* Edit2 = nullptr;
    Toolkit::TEdit* Edit3 = nullptr;
    Toolkit::TEdit* Edit4 = nullptr;
    Toolkit::TEdit* Edit5 = nullptr;
    Toolkit::TEdit* Edit6 = nullptr;
    Toolkit::TEdit* Edit7 = nullptr;
    Toolkit::TEdit* Edit8 = nullptr;
    Toolkit::TEdit* Edit9 = nullptr;
    // The total duration, the total row's Ri, and the labor intensities.
    Toolkit::TLabel* Label26 = nullptr;
    Toolkit::TLabel* Label27 = nullptr;
    Toolkit::TLabel* Label28 = nullptr;
    Toolkit::TLabel* Label29 = nullptr;
    Toolkit::TLabel* Label30 = nullptr;
    Toolkit::TLabel* Label31 = nullptr;
    Toolkit::TLabel* Label32 = nullptr;
    Toolkit::TLabel* Label33 = nullptr;
    Toolkit::TLabel* Label34 = nullptr;
    Toolkit::TLabel* Label35 = nullptr;
    Toolkit::TLabel* Label36 = nullptr;
    Toolkit::TLabel* Label37 = nullptr;
    Toolkit::TButton* Button1 = nullptr;
    // The Ri column of the nine work rows.
    Toolkit::TLabel* Label38 = nullptr;
    Toolkit::TLabel* Label39 = nullptr;
    Toolkit::TLabel* Label40 = nullptr;
    Toolkit::TLabel* Label41 = nullptr;
    Toolkit::TLabel* Label42 = nullptr;
    Toolkit::TLabel* Label43 = nullptr;
    Toolkit::TLabel* Label44 = nullptr;
    Toolkit::TLabel* Label45 = nullptr;
    Toolkit::TLabel* Label46 = nullptr;
    Toolkit::TRichEdit* RichEdit1 = nullptr;

    void Button1Click();

protected:
    void ControlsCreated() override;
};

extern TForm2* Form2;

// Section 1's calculation: each duration read and stored in turn, then the
// total duration, the labor intensities and their total, each shown once
// stored. A rejected field leaves the earlier ones stored and nothing after
// it changed.
void CalculateLaborIntensity(const Sections::TInputs<TForm2>& entries, TLaborData& record,
                             const Sections::TShown<TForm2>& show);

const Sections::TSectionModel<TForm2>& LaborSection();
