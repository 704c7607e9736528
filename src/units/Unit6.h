// SPDX-License-Identifier: GPL-3.0-or-later
// Section 5: the payback period, the development cost over the savings,
// worked out every time the window is shown.
#pragma once

#include "units/CostFormulas.h"
#include "units/OldCostFormulas.h"
#include "units/PaybackFormulas.h"
#include "units/Section.h"

#include "toolkit/Toolkit.h"

#include <string_view>

extern TPaybackData PaybackData;

inline constexpr std::string_view PaybackSectionName = "5. Расчет срока окупаемости";

class TForm6 : public Toolkit::TForm {
public:
    TForm6();

    Toolkit::TLabel* Label1 = nullptr;
    Toolkit::TRichEdit* RichEdit1 = nullptr;
    Toolkit::TLabel* Label2 = nullptr;  // the period

    void FormShow();

protected:
    void ControlsCreated() override;
};

extern TForm6* Form6;

// Section 5's calculation: the period stored, then shown.
void CalculatePayback(const TCostData& cost, const TOldCostData& oldCost, TPaybackData& record,
                      const Sections::TShown<TForm6>& show);

const Sections::TSectionModel<TForm6>& PaybackSection();
