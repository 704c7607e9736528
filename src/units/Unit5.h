// SPDX-License-Identifier: GPL-3.0-or-later
// Section 4: the cost of the same work with outdated software, and the
// savings against the development cost.
#pragma once

#include "units/CostFormulas.h"
#include "units/LaborFormulas.h"
#include "units/OldCostFormulas.h"
#include "units/SalaryFormulas.h"
#include "units/Section.h"

#include "toolkit/Toolkit.h"

#include <string_view>

extern TOldCostData OldCostData;

inline constexpr std::string_view OldCostSectionName = "4. Определение экономической эффективности";

class TForm5 : public Toolkit::TForm {
public:
    TForm5();

    // Headers, row numbers and row captions.
    Toolkit::TLabel* Label1 = nullptr;
    Toolkit::TLabel* Label2 = nullptr;
    Toolkit::TLabel* Label6 = nullptr;
    Toolkit::TLabel* Label7 = nullptr;
    Toolkit::TLabel* Label8 = nullptr;
    Toolkit::TLabel* Label9 = nullptr;
    Toolkit::TLabel* Label10 = nullptr;
    Toolkit::TLabel* Label11 = nullptr;
    Toolkit::TLabel* Label12 = nullptr;
    Toolkit::TLabel* Label16 = nullptr;
    Toolkit::TLabel* Label17 = nullptr;
    Toolkit::TLabel* Label18 = nullptr;
    Toolkit::TLabel* Label19 = nullptr;
    Toolkit::TLabel* Label20 = nullptr;
    Toolkit::TLabel* Label21 = nullptr;
    Toolkit::TLabel* Label22 = nullptr;
    Toolkit::TLabel* Label3 = nullptr;
    // Results: the six cost rows and their total.
    Toolkit::TLabel* Label32 = nullptr;
    Toolkit::TLabel* Label33 = nullptr;
    Toolkit::TLabel* Label34 = nullptr;
    Toolkit::TLabel* Label35 = nullptr;
    Toolkit::TLabel* Label36 = nullptr;
    Toolkit::TLabel* Label37 = nullptr;
    Toolkit::TLabel* Label38 = nullptr;
    Toolkit::TButton* Button1 = nullptr;
    Toolkit::TRichEdit* RichEdit1 = nullptr;
    // The savings, after their formula caption.
    Toolkit::TLabel* Label4 = nullptr;
    Toolkit::TLabel* Label5 = nullptr;

    void Button1Click();

protected:
    void ControlsCreated() override;
};

extern TForm5* Form5;

// Section 4's calculation: each row stored before the next is computed, all
// six shown, then the total, then the savings against Section 3's cost.
void CalculateOldCost(const TLaborData& labor, const TSalaryData& salary, const TCostData& cost,
                      TOldCostData& record, const Sections::TShown<TForm5>& show);

const Sections::TSectionModel<TForm5>& OldCostSection();
