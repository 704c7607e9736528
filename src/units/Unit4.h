// SPDX-License-Identifier: GPL-3.0-or-later
// Section 3: the development cost, from the base salary, the total duration
// of the works and the price of electricity.
#pragma once

#include "units/CostFormulas.h"
#include "units/LaborFormulas.h"
#include "units/SalaryFormulas.h"
#include "units/Section.h"

#include "toolkit/Toolkit.h"

#include <string_view>

extern TCostData CostData;

inline constexpr std::string_view CostSectionName = "3. Расчет себестоимости";

class TForm4 : public Toolkit::TForm {
public:
    TForm4();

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
    // Results: base salary, the five cost rows and their total.
    Toolkit::TLabel* Label32 = nullptr;
    Toolkit::TLabel* Label33 = nullptr;
    Toolkit::TLabel* Label34 = nullptr;
    Toolkit::TLabel* Label35 = nullptr;
    Toolkit::TLabel* Label36 = nullptr;
    Toolkit::TLabel* Label37 = nullptr;
    Toolkit::TLabel* Label38 = nullptr;
    Toolkit::TButton* Button1 = nullptr;
    Toolkit::TRichEdit* RichEdit1 = nullptr;
    // The price of one kilowatt-hour.
    Toolkit::TLabel* Label4 = nullptr;
    Toolkit::TEdit* Edit1 = nullptr;

    void Button1Click();

protected:
    void ControlsCreated() override;
};

extern TForm4* Form4;

// Section 3's calculation: the price read and stored, then each row stored
// before the next is computed and all six shown before the total is formed,
// so a fault leaves the earlier steps done.
void CalculateCost(const Sections::TInputs<TForm4>& entries, const TLaborData& labor,
                   const TSalaryData& salary, TCostData& record,
                   const Sections::TShown<TForm4>& show);

const Sections::TSectionModel<TForm4>& CostSection();
