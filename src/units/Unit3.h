// SPDX-License-Identifier: GPL-3.0-or-later
// Section 2: the base salary of the engineers for each of the nine works.
#pragma once

#include "units/SalaryFormulas.h"
#include "units/Section.h"

#include "toolkit/Toolkit.h"

#include <string_view>

extern TSalaryData SalaryData;

inline constexpr std::string_view SalarySectionName = "2. Расчет основной ЗП";

class TForm3 : public Toolkit::TForm {
public:
    TForm3();

    // Column headers, work numbers and work names.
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
    // Engineer categories (never read) and monthly salaries.
    Toolkit::TEdit* Edit1 = nullptr;
    Toolkit::TEdit* Edit2 = nullptr;
    Toolkit::TEdit* Edit3 = nullptr;
    Toolkit::TEdit* Edit4 = nullptr;
    Toolkit::TEdit* Edit5 = nullptr;
    Toolkit::TEdit* Edit6 = nullptr;
    Toolkit::TEdit* Edit7 = nullptr;
    Toolkit::TEdit* Edit8 = nullptr;
    Toolkit::TEdit* Edit9 = nullptr;
    Toolkit::TEdit* Edit10 = nullptr;
    Toolkit::TEdit* Edit11 = nullptr;
    Toolkit::TEdit* Edit12 = nullptr;
    Toolkit::TEdit* Edit13 = nullptr;
    Toolkit::TEdit* Edit14 = nullptr;
    Toolkit::TEdit* Edit15 = nullptr;
    Toolkit::TEdit* Edit16 = nullptr;
    Toolkit::TEdit* Edit17 = nullptr;
    Toolkit::TEdit* Edit18 = nullptr;
    Toolkit::TLabel* Label26 = nullptr;
    Toolkit::TLabel* Label27 = nullptr;
    Toolkit::TLabel* Label28 = nullptr;
    Toolkit::TLabel* Label29 = nullptr;
    // Results: the monthly-salary total, then the daily rate, labor
    // intensity, time-based pay, bonus and base salary columns, rows 1..9
    // and the total of each.
    Toolkit::TLabel* Label31 = nullptr;
    Toolkit::TLabel* Label32 = nullptr;
    Toolkit::TLabel* Label33 = nullptr;
    Toolkit::TLabel* Label34 = nullptr;
    Toolkit::TLabel* Label35 = nullptr;
    Toolkit::TLabel* Label36 = nullptr;
    Toolkit::TLabel* Label37 = nullptr;
    Toolkit::TLabel* Label38 = nullptr;
    Toolkit::TLabel* Label39 = nullptr;
    Toolkit::TLabel* Label40 = nullptr;
    Toolkit::TLabel* Label41 = nullptr;
    Toolkit::TLabel* Label42 = nullptr;
    Toolkit::TLabel* Label43 = nullptr;
    Toolkit::TLabel* Label44 = nullptr;
    Toolkit::TLabel* Label45 = nullptr;
    Toolkit::TLabel* Label46 = nullptr;
    Toolkit::TLabel* Label47 = nullptr;
    Toolkit::TLabel* Label48 = nullptr;
    Toolkit::TLabel* Label49 = nullptr;
    Toolkit::TLabel* Label50 = nullptr;
    Toolkit::TLabel* Label51 = nullptr;
    Toolkit::TLabel* Label52 = nullptr;
    Toolkit::TLabel* Label53 = nullptr;
    Toolkit::TLabel* Label54 = nullptr;
    Toolkit::TLabel* Label55 = nullptr;
    Toolkit::TLabel* Label56 = nullptr;
    Toolkit::TLabel* Label57 = nullptr;
    Toolkit::TLabel* Label58 = nullptr;
    Toolkit::TLabel* Label59 = nullptr;
    Toolkit::TLabel* Label60 = nullptr;
    Toolkit::TLabel* Label61 = nullptr;
    Toolkit::TLabel* Label62 = nullptr;
    Toolkit::TLabel* Label63 = nullptr;
    Toolkit::TLabel* Label64 = nullptr;
    Toolkit::TLabel* Label65 = nullptr;
    Toolkit::TLabel* Label66 = nullptr;
    Toolkit::TLabel* Label67 = nullptr;
    Toolkit::TLabel* Label68 = nullptr;
    Toolkit::TLabel* Label69 = nullptr;
    Toolkit::TLabel* Label70 = nullptr;
    Toolkit::TLabel* Label71 = nullptr;
    Toolkit::TLabel* Label72 = nullptr;
    Toolkit::TLabel* Label73 = nullptr;
    Toolkit::TLabel* Label74 = nullptr;
    Toolkit::TLabel* Label75 = nullptr;
    Toolkit::TLabel* Label76 = nullptr;
    Toolkit::TLabel* Label77 = nullptr;
    Toolkit::TLabel* Label78 = nullptr;
    Toolkit::TLabel* Label79 = nullptr;
    Toolkit::TLabel* Label80 = nullptr;
    Toolkit::TLabel* Label81 = nullptr;
    Toolkit::TButton* Button1 = nullptr;
    Toolkit::TRichEdit* RichEdit1 = nullptr;

    void Button1Click();

protected:
    void ControlsCreated() override;
};

extern TForm3* Form3;

// Section 2's calculation: each monthly salary read and stored the moment its
// check passes, then column after column (daily rates, Section 1's labor
// intensities, time-based pay, bonuses, base salaries), each computed,
// totalled and shown before the next, so a fault leaves everything before it
// done and everything after it as it was.
void CalculateBaseSalary(const Sections::TInputs<TForm3>& entries, const TLaborData& labor,
                         TSalaryData& record, const Sections::TShown<TForm3>& show);

const Sections::TSectionModel<TForm3>& SalarySection();
