// Section 4: the cost of the same work with outdated software, and the
// savings against the development cost.
#pragma once

#include "units/OldCostFormulas.h"

#include "toolkit/Toolkit.h"

extern TOldCostData OldCostData;

class TForm5 : public Toolkit::TForm {
public:
    TForm5();

    // Headers, row numbers and row captions.
    Toolkit::TLabel* Label1;
    Toolkit::TLabel* Label2;
    Toolkit::TLabel* Label6;
    Toolkit::TLabel* Label7;
    Toolkit::TLabel* Label8;
    Toolkit::TLabel* Label9;
    Toolkit::TLabel* Label10;
    Toolkit::TLabel* Label11;
    Toolkit::TLabel* Label12;
    Toolkit::TLabel* Label16;
    Toolkit::TLabel* Label17;
    Toolkit::TLabel* Label18;
    Toolkit::TLabel* Label19;
    Toolkit::TLabel* Label20;
    Toolkit::TLabel* Label21;
    Toolkit::TLabel* Label22;
    Toolkit::TLabel* Label3;
    // Results: the six cost rows and their total.
    Toolkit::TLabel* Label32;
    Toolkit::TLabel* Label33;
    Toolkit::TLabel* Label34;
    Toolkit::TLabel* Label35;
    Toolkit::TLabel* Label36;
    Toolkit::TLabel* Label37;
    Toolkit::TLabel* Label38;
    Toolkit::TButton* Button1;
    Toolkit::TRichEdit* RichEdit1;
    // The savings, after their formula caption.
    Toolkit::TLabel* Label4;
    Toolkit::TLabel* Label5;

    void Button1Click();
};

extern TForm5* Form5;
